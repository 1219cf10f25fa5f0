// The harvest thrower as the stage scene authors it: its cage point
// presenter and badge pool are scene components that it takes for its
// interfaces, set up with every play, and refused with an error when they
// serve neither.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "framework/asset_bundle_manager.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/stage/display/presentation/bonus_badge.h"
#include "framework/stage/display/presentation/cage_point_presenter.h"
#include "framework/stage/game_data.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class AuthoredThrower : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    thrower = db->LoadTemplate("Templates/Layers/HarvestItemThrower")
                  ->Instantiate(nullptr)
                  .GetComponent<HarvestItemThrower>();
    badges = db->LoadTemplate("Templates/Stage/Display/BonusBadgePool")
                 ->Instantiate(nullptr)
                 .GetComponent<BonusBadgePoolHolder>();
    cagePoints = &engine::SceneObject::Create("CagePoints").AddComponent<CagePointPresenter>();
    ASSERT_TRUE(thrower && badges);
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }

  engine::ContentDatabase* db = nullptr;
  HarvestItemThrower* thrower = nullptr;
  BonusBadgePoolHolder* badges = nullptr;
  CagePointPresenter* cagePoints = nullptr;
  GameData gameData;
};

TEST_F(AuthoredThrower, TakesTheScenesPresentersAndSetsThemUpWithEveryPlay) {
  thrower->cagePointPresenter = cagePoints;
  thrower->badgePool = badges;
  thrower->Initialize();
  thrower->SetUp(gameData);
  Frames(12);
  EXPECT_EQ(badges->Pool().Count(), badges->preloadCount) << "the badge pool was set up by the thrower";
  // The first throw of a play takes the points; the next play forgets them.
  const HarvestItemData block(nullptr, 1, 0, true);
  thrower->GetCagePos(block);
  EXPECT_TRUE(cagePoints->HasCagePositions());
  thrower->SetUp(gameData);
  EXPECT_FALSE(cagePoints->HasCagePositions());
}

TEST_F(AuthoredThrower, AComponentThatServesNeitherIsRefused) {
  thrower->cagePointPresenter = &thrower->Pool();
  thrower->badgePool = cagePoints;
  ExpectErrors(2);
  thrower->Initialize();
  thrower->SetUp(gameData);
  const HarvestItemData block(nullptr, 1, 0, true);
  EXPECT_EQ(thrower->GetCagePos(block), thrower->Object().Position()) << "no presenter: the thrower's own point";
}

}  // namespace
