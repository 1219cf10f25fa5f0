// The road of a harvest from the field to the orders: one record per block
// booked as one batch, flights that rise for throwHeight / throwSpeed and land
// at the cage, delivery and the landing sound at each landing, badges by
// rank, and a new play that drops flights under way.

#include <gtest/gtest.h>

#include "framework/layers/harvest/map_item_thrower.h"
#include "framework/layers/layer_fixture.h"

namespace {

using namespace layer_test;

// The order board's part, as the thrower asks for it.
class BoardStandIn : public ICagePointPresenter, public IBonusBadgePresenter {
 public:
  void SetUp() override { ++setUps; }
  engine::Vec3 GetCagePos(const GameData&, const HarvestItemData&) override { return target; }
  void Initialize() override {}
  void ShowBadge(const engine::Vec3&, const engine::Sprite* icon) override { badges.push_back(icon); }
  engine::Vec3 target{-3, 0, 5};
  int setUps = 0;
  std::vector<const engine::Sprite*> badges;
};

class HarvestThrowTest : public ShippedLayerTest {
 protected:
  // The icons in flight: children of the thrower.
  std::vector<FieldThrowObject*> Flying() const {
    std::vector<FieldThrowObject*> out;
    for (std::size_t i = 0; i < thrower->Object().ChildCount(); ++i) {
      if (auto* icon = thrower->Object().Child(i).GetComponent<FieldThrowObject>()) out.push_back(icon);
    }
    return out;
  }
  // The distance from `point` of the icon nearest to it.
  float Nearest(const engine::Vec3& point) const {
    float best = 1e9f;
    for (FieldThrowObject* icon : Flying())
      best = std::min(best, glm::distance(icon->Object().Position(), point));
    return best;
  }
};

TEST(HarvestItemThrower, BadgeIconByRank) {
  struct Case {
    int rank, sprites, index;
  };
  for (const Case& c : {Case{2, 4, 0}, Case{3, 4, 1}, Case{5, 4, 3}, Case{10, 4, 3}, Case{2, 1, 0}, Case{4, 0, -1}})
    EXPECT_EQ(HarvestItemThrower::BadgeIconIndex(c.rank, c.sprites), c.index) << c.rank << "/" << c.sprites;
}

TEST_F(HarvestThrowTest, ThreeBlocksAreBookedTogetherAndLandAtTheCageOneByOne) {
  Draw({"ttt"}, {{'t', Crop("Tomato", 3)}});
  std::vector<std::size_t> batches;
  std::vector<HarvestItemPtr> delivered;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) { batches.push_back(b.size()); });
  auto got = gameData.Order().OnHarvest().Subscribe([&](const HarvestItemPtr& h) { delivered.push_back(h); });

  std::vector<float> landedAt;
  auto land = gameData.Order().OnHarvest().Subscribe(
      [&](const HarvestItemPtr&) { landedAt.push_back(Nearest(cage->Position())); });

  layer->Harvest({0, 0}, 0);
  EXPECT_EQ(batches, (std::vector<std::size_t>{3}));
  EXPECT_EQ(thrower->FlightCount(), 3u);
  std::vector<FieldThrowObject*> icons = Flying();
  ASSERT_EQ(icons.size(), 3u);
  std::vector<float> startY;
  for (FieldThrowObject* icon : icons)
    startY.push_back(icon->Object().Position().y);

  // The rise takes throwHeight / throwSpeed = 1 s, whatever the target: all at the apex, none landed.
  Seconds(1);
  for (std::size_t i = 0; i < icons.size(); ++i)
    EXPECT_NEAR(icons[i]->Object().Position().y, startY[i] + 3, 0.05f);
  EXPECT_TRUE(delivered.empty());
  Seconds(5);
  ASSERT_EQ(delivered.size(), 3u);
  for (float d : landedAt)
    EXPECT_NEAR(d, 0, 0.01f);
  EXPECT_EQ(std::count(records.sounds.begin(), records.sounds.end(), "SE_014"), 3);
  EXPECT_EQ(thrower->Pool().RentedCount(), 0u);
  EXPECT_TRUE(Flying().empty());
  for (const HarvestItemPtr& h : delivered)
    EXPECT_NE(h->resultData, nullptr);
}

TEST_F(HarvestThrowTest, TargetIsFixedWhenTheFlightStartsAndBigBlocksGetABadge) {
  BoardStandIn board;
  thrower->SetCagePointPresenter(&board);
  thrower->SetBadgePresenter(&board);
  CorvatApp::SpriteData badges;
  badges.spriteArray = {db->Load<engine::Sprite>("Art/Field/Markers/Marker_Allowed"),
                        db->Load<engine::Sprite>("Art/Field/Markers/Marker_Refused")};
  ASSERT_TRUE(badges.spriteArray[0] && badges.spriteArray[1]);
  thrower->badgeIconData = &badges;
  Play();
  EXPECT_EQ(board.setUps, 2);  // as cage point and as badge pool
  Draw({"tt..c", "tt..."}, {{'t', Crop("Tomato", 4)}, {'c', Crop("Carrot", 3)}});
  ASSERT_EQ(mapInfo.FieldDataMap().GetRankData({0, 0})->Rank(), 2);

  layer->Harvest({0, 0}, 0);
  layer->Harvest({4, 0}, 0);
  // Only the rank-2 block shows a badge, with the first picture.
  EXPECT_EQ(board.badges, (std::vector<const engine::Sprite*>{badges.spriteArray[0]}));
  const engine::Vec3 first = board.target;
  board.target = {40, 0, 40};
  std::vector<float> landings;
  auto land =
      gameData.Order().OnHarvest().Subscribe([&](const HarvestItemPtr&) { landings.push_back(Nearest(first)); });
  Seconds(6);
  ASSERT_EQ(landings.size(), 2u);
  for (float d : landings)
    EXPECT_NEAR(d, 0, 0.01f);
  EXPECT_EQ(std::count(records.sounds.begin(), records.sounds.end(), "SE_015"), 1);
  EXPECT_EQ(std::count(records.sounds.begin(), records.sounds.end(), "SE_014"), 1);
  thrower->SetCagePointPresenter(nullptr);
  thrower->SetBadgePresenter(nullptr);
}

TEST_F(HarvestThrowTest, NewPlayDropsFlightsUnderWayUndelivered) {
  Draw({"tt"}, {{'t', Crop("Tomato", 3)}});
  int delivered = 0;
  layer->Harvest({0, 0}, 0);
  ASSERT_EQ(thrower->Pool().RentedCount(), 2u);
  Seconds(0.5f);
  Play();
  auto got = gameData.Order().OnHarvest().Subscribe([&](const HarvestItemPtr&) { ++delivered; });
  EXPECT_EQ(thrower->FlightCount(), 0u);
  EXPECT_EQ(thrower->Pool().RentedCount(), 0u);
  Seconds(5);
  EXPECT_EQ(delivered, 0);
}

TEST_F(HarvestThrowTest, CarriedGroupIsThrownFromTheCarrier) {
  Draw({"tt"}, {{'t', Crop("Tomato", 3)}});
  player->SetPosition({1, 1, 1});
  pickUp->PickUp(fieldStage, {0, 0});
  std::vector<std::size_t> batches;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) { batches.push_back(b.size()); });
  int delivered = 0;
  auto got = gameData.Order().OnHarvest().Subscribe([&](const HarvestItemPtr&) { ++delivered; });
  layer->HarvestPickUpObject(pickUp->PickUpData(), 0);
  pickUp->Clear();
  EXPECT_EQ(batches, (std::vector<std::size_t>{2}));
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_012"}));
  Seconds(6);
  EXPECT_EQ(delivered, 2);
  EXPECT_GE(layer->Reserver()->ReserveList().size(), 1u);
}

}  // namespace
