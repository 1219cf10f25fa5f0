#pragma once
// A fresh engine with the shipped content, compiled by the build, open in a
// content database and its asset bundles found beside it: for tests that load
// the game's own stages and items without drawing them.

#include <memory>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "framework/asset_bundle_manager.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace testing_support {

class ShippedContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db_->BundleDirectory() + "/");
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }

  engine::ContentDatabase* db_ = nullptr;
};

}  // namespace testing_support
