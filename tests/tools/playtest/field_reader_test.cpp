// The bot reads the shipped first farm as it is drawn in its stage file.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "bot/field_reader.h"
#include "engine/content/database.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class BotFieldReaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(SPROUT_CONTENT_DIR));
    AssetBundleManager::SetAssetBundleDirectoryPath(db_->BundleDirectory() + "/");
  }
  void TearDown() override {
    AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }
  engine::ContentDatabase* db_ = nullptr;
};

TEST_F(BotFieldReaderTest, ReadsTheFirstFarmAsItsStageFileDrawsIt) {
  const auto* stage = db_->Load<StageData>("Stages/FarmField01");
  ASSERT_NE(stage, nullptr);
  StageMapInfo mapInfo;
  mapInfo.SetUp({0, 0, 0}, *stage);
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  for (int y = 0; y < stage->size.y; ++y) {
    for (int x = 0; x < stage->size.x; ++x) {
      if (const FieldItemData* item = stage->mapData.Item(y, x).itemData)
        map.SetData(y, x, std::make_shared<FieldCellData>(item, 1, x, y));
    }
  }
  const auto* dustBox = db_->Load<FieldItemData>("Game/Items/DustBox/DustBox");
  ASSERT_NE(dustBox, nullptr);
  const engine::Vec2i box = stage->dustBoxOffset;
  map.SetData(box, std::make_shared<FieldCellData>(dustBox, 1, box.x, box.y));
  map.UpdateLink();
  map.UpdateRank();

  const playtest::bot::FieldView v = playtest::bot::ReadField(mapInfo, nullptr, nullptr);
  ASSERT_EQ(v.width, 16);
  ASSERT_EQ(v.height, 12);
  // Carrots and tomatoes at their first stage, the boulder and the dust box
  // fixed, the corners of the layout without cells.
  const std::string top = v.ToString().substr(0, v.ToString().find('\n'));
  EXPECT_EQ(top, "xx xx .. .. .. .. .. .. .. .. .. .. .. .. xx xx");
  const playtest::bot::Cell& carrot = v.At({2, 10});
  const playtest::bot::Cell& tomato = v.At({13, 10});
  EXPECT_TRUE(carrot.crop && carrot.movable && !carrot.harvestable);
  EXPECT_EQ(carrot.stage, 1);
  EXPECT_NE(carrot.kind, tomato.kind);
  EXPECT_EQ(v.At({3, 9}).kind, carrot.kind);
  // "c" over "cc": one group of three.
  EXPECT_EQ(v.GroupCells(carrot.group).size(), 3u);
  EXPECT_EQ(v.At({3, 9}).group, carrot.group);
  const playtest::bot::Cell& rock = v.At({5, 7});
  EXPECT_FALSE(rock.Empty());
  EXPECT_FALSE(rock.movable);
  // Around the dust box a put-down throws the group away.
  EXPECT_TRUE(v.At(box + engine::Vec2i(-1, -1)).discard);
  EXPECT_TRUE(v.At(box + engine::Vec2i(1, 1)).discard);
  EXPECT_FALSE(v.At(box + engine::Vec2i(2, 0)).discard);
  EXPECT_FALSE(v.At(box).movable);
}

}  // namespace
