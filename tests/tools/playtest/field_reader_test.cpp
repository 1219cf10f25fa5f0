// The bot reads the shipped first farm as the field holds it.

#include <gtest/gtest.h>

#include "bot/field_reader.h"
#include "engine/content/database.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "support/shipped_content_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class BotFieldReaderTest : public testing_support::ShippedContentTest {};

TEST_F(BotFieldReaderTest, ReadsTheFirstFarmCellByCell) {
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
  ASSERT_EQ(v.width, stage->size.x);
  ASSERT_EQ(v.height, stage->size.y);
  // Every cell as the stage file draws it: where items may stand, crops of
  // their kind at their stage, fixed items that cannot be lifted, and link
  // groups of one item each.
  int crops = 0, fixed = 0;
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      const playtest::bot::Cell& c = v.At({x, y});
      EXPECT_EQ(c.locatable, map.IsLocatable({x, y}));
      const FieldCellPtr& cell = map.GetCell(y, x);
      const FieldItemData* item = cell ? cell->ItemData() : nullptr;
      if (!item || item->IsEmpty()) {
        EXPECT_TRUE(c.Empty());
        continue;
      }
      EXPECT_EQ(c.movable, item->IsPickupable());
      if (const auto* crop = dynamic_cast<const FieldItemCrop*>(item)) {
        ++crops;
        EXPECT_TRUE(c.crop);
        EXPECT_EQ(c.kind, static_cast<int>(crop->GetCropType()));
        EXPECT_EQ(c.stage, crop->GrowthStage());
        EXPECT_EQ(c.harvestable, crop->IsHarvestable());
      } else {
        fixed += c.movable ? 0 : 1;
      }
      for (engine::Vec2i d : {engine::Vec2i{1, 0}, engine::Vec2i{0, 1}}) {
        const engine::Vec2i n{x + d.x, y + d.y};
        if (!v.OnGrid(n) || v.At(n).Empty()) continue;
        EXPECT_EQ(v.At(n).group == c.group, map.GetLinkData(n) == map.GetLinkData({x, y}));
      }
    }
  }
  EXPECT_GT(crops, 0);
  EXPECT_GT(fixed, 0);  // the dust box at least
  EXPECT_FALSE(v.At(box).movable);
  // Around the dust box a put-down throws the group away.
  EXPECT_TRUE(v.At(box).discard);
  for (engine::Vec2i d : {engine::Vec2i{-1, -1}, engine::Vec2i{1, 1}, engine::Vec2i{-1, 1}})
    if (v.OnGrid(box + d)) {
      EXPECT_TRUE(v.At(box + d).discard);
    }
  for (engine::Vec2i d : {engine::Vec2i{2, 0}, engine::Vec2i{0, 2}})
    if (v.OnGrid(box + d)) {
      EXPECT_FALSE(v.At(box + d).discard);
    }
}

}  // namespace
