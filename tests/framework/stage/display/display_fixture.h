#pragma once
// An engine with the shipped content, silent sound and the music and effect
// players, for the stage display's views made from their shipped templates
// and driven through real frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/content/database.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
#include "framework/presentation/prefab.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/stage/game_data.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace display_testing {

class DisplayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    engine::AudioOptions audio;
    audio.backend = engine::AudioBackend::Silent;
    engine_->AddSystem(std::make_unique<engine::AudioSystem>(audio));
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db_->BundleDirectory() + "/");
    World().SetSceneSource(db_);
    bgm_ = &engine::SceneObject::Create("BGMPlayer").AddComponent<CorvatApp::BGMPlayer>();
    se_ = &engine::SceneObject::Create("SEPlayer").AddComponent<CorvatApp::SEPlayer>();
    Frames(2);
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }
  // A copy of a shipped template, at the top of the scene.
  engine::SceneObject& Make(const std::string& path) {
    const engine::ObjectTemplate* t = db_->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return CorvatApp::Prefab{t, {}}.Instantiate(nullptr);
  }
  template <class T>
  T& MakeWith(const std::string& path) {
    T* c = Make(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  void Play(CorvatApp::Harvest::GameMode mode) { data_.SetGameMode(mode); }

  engine::ContentDatabase* db_ = nullptr;
  CorvatApp::BGMPlayer* bgm_ = nullptr;
  CorvatApp::SEPlayer* se_ = nullptr;
  CorvatApp::Harvest::GameData data_;
};

}  // namespace display_testing
