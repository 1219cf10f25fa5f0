// The shipped stages as a whole, read through the content database: what no
// single stage file can show to the compiler. The first stage is the one small
// field the game is learnt on, every stage lasts one to three minutes, every
// challenge stage's challenges fit its field and its time, every crop on a
// field is one the orders ask for, every field opens with something to ship,
// and every kind's icon is a picture that exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/content/database.h"
#include "engine/render/sprite.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/field_item_type_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/scene_list.h"
#include "framework/stage/orders/order_list_data.h"
#include "support/shipped_content_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class ShippedStagesTest : public testing_support::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    const auto* list = db_->Load<StageDataList>("Stages/StageDataList");
    ASSERT_NE(list, nullptr);
    for (const StageData* s : list->stageList) {
      ASSERT_NE(s, nullptr);
      stages_.push_back(s);
    }
    ASSERT_GE(stages_.size(), 5u);
  }

  static int LayoutCells(const StageData& s) {
    int n = 0;
    for (int y = 0; y < s.size.y; ++y)
      for (int x = 0; x < s.size.x; ++x)
        n += s.layoutData && s.layoutData->layoutData.Item(y, x) ? 1 : 0;
    return n;
  }
  static std::set<const FieldItemTypeData*> CropKindsOnField(const StageData& s) {
    std::set<const FieldItemTypeData*> kinds;
    for (int y = 0; y < s.size.y; ++y)
      for (int x = 0; x < s.size.x; ++x)
        if (const FieldItemData* item = s.mapData.Item(y, x).itemData; item && item->GetItemType() == ItemType::Crop)
          kinds.insert(item->TypeData());
    return kinds;
  }
  // The kinds a player learns to tell apart on a field: its crops and the fish in its tanks.
  static std::set<const FieldItemTypeData*> KindsOnField(const StageData& s) {
    std::set<const FieldItemTypeData*> kinds = CropKindsOnField(s);
    for (int y = 0; y < s.size.y; ++y)
      for (int x = 0; x < s.size.x; ++x)
        if (const FieldItemData* item = s.mapData.Item(y, x).itemData;
            ItemDataUtility::IsHarvestable(item) && item->GetItemType() == ItemType::FishTank)
          kinds.insert(item->TypeData());
    return kinds;
  }
  static bool HasBoars(const StageData& s) {
    for (const BoarPatternCellData& cell : s.spawnableMapListData.boarPatternData.mapData.array)
      if (cell.vector != BoarPatternCellData::Vector::None) return true;
    return false;
  }
  // Whether a size x size square of layout cells stands free of anything that cannot be lifted.
  static bool HasFreeSquare(const StageData& s, int size) {
    for (int y0 = 0; y0 + size <= s.size.y; ++y0) {
      for (int x0 = 0; x0 + size <= s.size.x; ++x0) {
        bool free = true;
        for (int y = y0; y < y0 + size && free; ++y) {
          for (int x = x0; x < x0 + size && free; ++x) {
            const FieldItemData* item = s.mapData.Item(y, x).itemData;
            free = s.layoutData->layoutData.Item(y, x) && (!item || item->IsPickupable()) &&
                   engine::Vec2i(x, y) != s.dustBoxOffset;
          }
        }
        if (free) return true;
      }
    }
    return false;
  }

  std::vector<const StageData*> stages_;
};

TEST_F(ShippedStagesTest, EveryStageStandsOnItsFieldWithItsDustBoxAndLoadsInTheGameScene) {
  for (const StageData* s : stages_) {
    SCOPED_TRACE(s->stageName);
    ASSERT_NE(s->layoutData, nullptr);
    ASSERT_NE(s->orderListData, nullptr);
    // The dust box layer finds its item on its cell.
    const FieldItemData* box = s->mapData.Item(s->dustBoxOffset).itemData;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetItemType(), ItemType::DustBox);
    // The stage's scenes end with the stage scene, which becomes the active one.
    ASSERT_NE(s->sceneListData, nullptr);
    ASSERT_FALSE(s->sceneListData->ScenePaths().empty());
    EXPECT_EQ(std::filesystem::path(s->sceneListData->ScenePaths().back()).stem().stem(), "Game");
  }
}

TEST_F(ShippedStagesTest, EveryCropOnAFieldIsOrderedAndEveryOrderedKindIsListed) {
  for (const StageData* s : stages_) {
    SCOPED_TRACE(s->stageName);
    const OrderListData& orders = *s->orderListData;
    std::set<const FieldItemTypeData*> ordered;
    for (int rank = 1; rank <= 3; ++rank) {
      const OrderSet* set = orders.GetOrderSet(rank);
      ASSERT_NE(set, nullptr) << rank;
      for (const OrderData& o : set->orders) {
        ASSERT_NE(o.item, nullptr);
        EXPECT_GT(o.count, 0);
        ordered.insert(o.item);
        // The result screen sorts shipments by the listed item types.
        const auto& types = orders.orderTypeList;
        EXPECT_NE(std::find(types.begin(), types.end(), o.item->itemType), types.end()) << rank;
      }
    }
    // Respawns bring only ordered kinds back, so a crop no deck asks for is dead weight.
    for (const FieldItemTypeData* kind : CropKindsOnField(*s))
      EXPECT_TRUE(ordered.count(kind)) << kind->icon;
  }
}

TEST_F(ShippedStagesTest, TheFirstStageAloneIsTheSmallGentleFieldTheGameIsLearntOn) {
  const StageData& first = *stages_.front();
  EXPECT_LE(CropKindsOnField(first).size(), 2u);
  EXPECT_FALSE(HasBoars(first));
  EXPECT_FALSE(first.IsChallengeMode());
  for (std::size_t i = 1; i < stages_.size(); ++i) {
    const StageData& s = *stages_[i];
    SCOPED_TRACE(s.stageName);
    EXPECT_LT(LayoutCells(first), LayoutCells(s));
    for (int b = 0; b < StageData::ScoreBorderCount; ++b)
      EXPECT_LT(first.borderScore[b], s.borderScore[b]) << b;
    EXPECT_GT(KindsOnField(s).size(), CropKindsOnField(first).size());
  }
}

// Nothing in the timer, the records or the hazards' timetables depends on a
// stage's length; the campaign keeps them between a one-minute sprint and a
// three-minute field, and has both.
TEST_F(ShippedStagesTest, EveryStageLastsOneToThreeMinutesAndTheCampaignHasSprintsAndLongFields) {
  int sprints = 0, longFields = 0;
  for (const StageData* s : stages_) {
    SCOPED_TRACE(s->stageName);
    EXPECT_GE(s->limitTime, 60);
    EXPECT_LE(s->limitTime, 180);
    sprints += s->limitTime <= 75;
    longFields += s->limitTime >= 150;
  }
  EXPECT_GT(sprints, 0);
  EXPECT_GT(longFields, 0);
}

TEST_F(ShippedStagesTest, EveryChallengeStagesChallengesFitItsFieldAndTime) {
  std::vector<const StageData*> challenges;
  for (const StageData* s : stages_) {
    if (s->IsChallengeMode()) {
      challenges.push_back(s);
    } else {
      // A normal stage with sizes would have the helpers call challenges all the same.
      EXPECT_TRUE(s->sproutlingChallengeData.SizeDataList().empty()) << s->stageName;
    }
  }
  ASSERT_FALSE(challenges.empty());
  for (const StageData* stage : challenges) {
    const StageData& s = *stage;
    SCOPED_TRACE(s.stageName);
    const SproutlingChallengeData& c = s.sproutlingChallengeData;
    ASSERT_FALSE(c.SizeDataList().empty());
    float rates = 0;
    for (const auto& size : c.SizeDataList()) {
      EXPECT_GE(size.size, SproutlingChallengeData::ChallengeSizeMin);
      EXPECT_LE(size.size, SproutlingChallengeData::ChallengeSizeMax);
      EXPECT_GE(size.rate, 0.0f);
      rates += size.rate;
      // A square of that size can be built somewhere on the field.
      if (size.rate > 0) {
        EXPECT_TRUE(HasFreeSquare(s, size.size)) << size.size;
      }
    }
    EXPECT_GT(rates, 0.0f);
    EXPECT_GT(c.ChallengeCountMax(), 0);
    EXPECT_GT(c.ChallengeLotProbability(), 0.0f);
    EXPECT_LE(c.ChallengeLotProbability(), SproutlingChallengeData::LotProbabilityDenominator);
    EXPECT_GT(c.ChallengeOrderDuration(), 0.0f);
    EXPECT_GT(c.ChallengeLotInterval(), 0.0f);
    // At least one challenge is called and runs its whole time before the play ends.
    EXPECT_LE(SproutlingChallengeData::ChallengeWaitDuration + c.ChallengeLotInterval() + c.ChallengeOrderDuration(),
              static_cast<float>(s.limitTime));
  }
}

// Nothing respawns until something is shipped or broken, so a field whose
// crops cannot ripen by merging alone leaves the player waiting on a hazard's
// luck. Each field opens with a kind whose groups merge up to ripeness, or with
// tanks to fill or bales to feed.
TEST_F(ShippedStagesTest, EveryFieldOpensWithSomethingAPlayerCanBringToShipping) {
  for (const StageData* stage : stages_) {
    const StageData& s = *stage;
    SCOPED_TRACE(s.stageName);
    bool shippable = false;
    // Per crop kind: the highest opening stage and the number of groups, a
    // group being the cells of one item joined side by side.
    std::map<const FieldItemTypeData*, std::pair<int, int>> kinds;
    std::set<std::pair<int, int>> seen;
    for (int y = 0; y < s.size.y; ++y) {
      for (int x = 0; x < s.size.x; ++x) {
        const FieldItemData* item = s.mapData.Item(y, x).itemData;
        if (!item) continue;
        const ItemType type = item->GetItemType();
        shippable |= type == ItemType::FishTank || type == ItemType::FodderRoll || ItemDataUtility::IsHarvestable(item);
        const auto* crop = dynamic_cast<const FieldItemCrop*>(item);
        if (!crop || crop->IsWithered() || !seen.insert({x, y}).second) continue;
        std::vector<std::pair<int, int>> open{{x, y}};
        while (!open.empty()) {
          const auto [cx, cy] = open.back();
          open.pop_back();
          for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= s.size.x || ny >= s.size.y || s.mapData.Item(ny, nx).itemData != item)
              continue;
            if (seen.insert({nx, ny}).second) open.push_back({nx, ny});
          }
        }
        auto& [highest, groups] = kinds[item->TypeData()];
        highest = std::max(highest, crop->GrowthStage());
        ++groups;
      }
    }
    for (const auto& [kind, opening] : kinds) {
      const auto* cropKind = dynamic_cast<const FieldItemCropType*>(kind);
      // Each group merged in lifts the joined group one stage.
      if (cropKind && opening.first + opening.second - 1 >= cropKind->growthMax) shippable = true;
    }
    EXPECT_TRUE(shippable);
  }
}

TEST_F(ShippedStagesTest, EveryKindsIconIsAPictureThatExists) {
  int kinds = 0;
  for (const char* type : {"FieldItemTypeData", "FieldItemCropType", "FieldItemFishTankType", "FieldItemCoconutType"}) {
    for (const std::string& path : db_->AssetPaths(type)) {
      const auto* kind = db_->Load<FieldItemTypeData>(path);
      ASSERT_NE(kind, nullptr) << path;
      ++kinds;
      if (kind->icon.empty()) continue;
      ASSERT_TRUE(db_->HasAsset(kind->icon)) << path << ": " << kind->icon;
      EXPECT_NE(db_->Load<engine::Sprite>(kind->icon), nullptr) << path;
    }
  }
  EXPECT_GE(kinds, 12);
}

}  // namespace
