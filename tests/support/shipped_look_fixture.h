#pragma once
// The shipped content, compiled by the build, drawn on a hidden window of a
// fixed size: for tests that look at the game's own pictures and models.

#include <memory>
#include <string>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

namespace testing_support {

class ShippedLookTest : public EngineTest {
 protected:
  ShippedLookTest(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    engine::Screen::Reset();
    display_ = std::make_unique<engine::Display>(engine::DisplayOptions{name_, width_, height_, true});
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(SPROUT_CONTENT_DIR));
  }
  void TearDown() override {
    engine_.reset();
    display_.reset();
    engine::Screen::Reset();
    EngineTest::TearDown();
  }

  std::unique_ptr<engine::Display> display_;
  engine::ContentDatabase* db_ = nullptr;

 private:
  std::string name_;
  int width_, height_;
};

}  // namespace testing_support
