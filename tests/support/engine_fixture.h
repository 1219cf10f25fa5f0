#pragma once
// A fresh engine for each test, and the rule that a test fails on any logged
// error it did not announce with ExpectErrors.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace testing_support {

// An engine as the tests run it: the same random draws every run, nothing
// drawn, and a development build or not.
inline std::unique_ptr<engine::Engine> MakeTestEngine(bool development = false) {
  engine::EngineOptions options;
  options.deterministic = true;
  options.seed = 42;
  options.development = development;
  auto engine = std::make_unique<engine::Engine>(options);
  engine->SetDrawing(false);
  return engine;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetOutputEnabled(true);
    errorsAtStart_ = engine::Log::ErrorCount();
    engine_ = MakeTestEngine();
  }
  // The engine made again, as a development build or a release one.
  void Remake(bool development) {
    engine_.reset();
    engine_ = MakeTestEngine(development);
  }
  void TearDown() override {
    engine_.reset();
    EXPECT_EQ(engine::Log::ErrorCount() - errorsAtStart_, expectedErrors_) << "unexpected errors were logged";
  }

  void ExpectErrors(std::uint64_t n) { expectedErrors_ += n; }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine_->StepFixed();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  engine::World& World() { return engine_->GetWorld(); }

  std::unique_ptr<engine::Engine> engine_;

 private:
  std::uint64_t errorsAtStart_ = 0;
  std::uint64_t expectedErrors_ = 0;
};

}  // namespace testing_support
