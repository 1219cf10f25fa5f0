// Where the beach's coconuts land: on the cells of the stage's coconut mask,
// or, when the stage draws no mask, on any cell of the layout but the dust
// box's; a mask over the field that marks no cell lets nothing land.

#include <gtest/gtest.h>

#include <set>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/beach/beach_field_gimmick_layer.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class BeachLandingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    stage = db->Load<StageData>("Stages/BeachField01");
    ASSERT_NE(stage, nullptr);
    mapInfo.SetUp({0, 0, 0}, *stage);
  }
  std::set<std::pair<int, int>> Draws(std::span<const engine::Vec2i> spawnable, const SpawnableMapData* mask) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 2000; ++i) {
      const std::optional<engine::Vec2i> c = BeachFieldGimmickLayer::GetLandingCell(spawnable, mask, mapInfo);
      EXPECT_TRUE(c.has_value());
      if (!c) break;
      EXPECT_TRUE(mapInfo.FieldDataMap().IsLocatable(*c)) << c->x << " " << c->y;
      cells.insert({c->x, c->y});
    }
    return cells;
  }

  engine::ContentDatabase* db = nullptr;
  const StageData* stage = nullptr;
  StageMapInfo mapInfo;
};

TEST_F(BeachLandingTest, CoconutsLandOnEveryCellOfTheMaskAndNowhereElse) {
  const SpawnableMapData& mask = stage->spawnableMapListData.coconutMap;
  const std::vector<engine::Vec2i> spawnable = mask.GetSpawnableList();
  ASSERT_EQ(spawnable.size(), 48u);  // 8 x 6, drawn in the stage file
  const auto cells = Draws(spawnable, &mask);
  EXPECT_EQ(cells.size(), 48u);
  for (const auto& [x, y] : cells) {
    EXPECT_TRUE(x >= 2 && x <= 9 && y >= 2 && y <= 7) << x << " " << y;
  }
}

TEST_F(BeachLandingTest, WithoutAMaskTheWholeLayoutButTheDustBoxIsUsed) {
  // No mask at all, and the mask a stage without one is given: no cells.
  const SpawnableMapData none;
  ASSERT_TRUE(none.IsEmpty());
  const SpawnableMapData* masks[] = {nullptr, &none};
  for (const SpawnableMapData* mask : masks) {
    const auto cells = Draws({}, mask);
    EXPECT_GT(cells.size(), 48u) << "beyond the middle of the field";
    EXPECT_EQ(cells.count({4, 0}), 0u) << "the dust box";
    EXPECT_EQ(cells.count({0, 0}), 0u) << "a corner off the layout";
  }
}

TEST_F(BeachLandingTest, AMaskThatMarksNoCellLetsNothingLand) {
  // A mask of the field's size with nothing marked: the fall is called off,
  // not moved to cells the mask leaves out.
  SpawnableMapData blank(stage->position, stage->size);
  blank.Create(stage->size.x, stage->size.y);
  ASSERT_FALSE(blank.IsEmpty());
  ASSERT_TRUE(blank.GetSpawnableList().empty());
  EXPECT_FALSE(BeachFieldGimmickLayer::GetLandingCell({}, &blank, mapInfo).has_value());
}

}  // namespace
