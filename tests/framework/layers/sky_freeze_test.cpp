// Lifting and putting down on a sky stage, with the freezing rules standing
// in for the sky stage's layer: a frozen cell thaws before the lift and its
// neighbours are checked after it; a group put down against ice freezes with
// it instead of growing; a respawn against ice comes up frozen.

#include <gtest/gtest.h>

#include "framework/field/geometry/cell_data_utility.h"
#include "framework/layers/layer_fixture.h"

namespace {

using namespace layer_test;
using State = FreezeCondition::State;

// Logs what the pick-up layer asks of the rules and answers the ice question from the real grid.
// The constructor installs the object and the destructor installs null, so the rules last exactly
// as long as this object does.
class SkyStandIn : public ISkyFreezeRules {
 public:
  explicit SkyStandIn(PickUpLayer& carrier) : carrier(&carrier) { Install(this); }
  ~SkyStandIn() { Install(nullptr); }

  void ApplyPickUpDefrostGrow(FieldCellData& cell) override {
    calls.push_back("thaw growth");
    // Sampled inside the call, because the order is what matters: this is true only if the cell
    // was already thawed when the growth hook ran.
    thawedFirst = cell.FreezeState() == State::Default;
  }
  void CheckPickupDefrost(IPickUpStage&, engine::Vec2i offset) override {
    calls.push_back("neighbours");
    checkedAt = offset;
    // Also sampled during the call; it shows that the lift had taken effect before the neighbours
    // were checked.
    carryingAtCheck = carrier->IsCarrying();
  }
  // Freezes the whole region as soon as one of its cells holds ice, and appends every cell of it
  // to `frozen`. Without ice it returns false and leaves both the cells and the list untouched.
  bool LinkFrozen(FieldCellSpan cells, std::vector<FieldCellPtr>& frozen) override {
    OrderedSet<FieldCellData> region;
    CellDataUtility::GetFreezableNeighboringCell(region, cells, *map);
    bool any = false;
    // A full pass comes before any write, since the iced cell may be visited after cells that have
    // to freeze with it.
    for (const FieldCellPtr& c : region)
      any |= c->IsOnFreeze();
    if (!any) return false;
    for (const FieldCellPtr& c : region) {
      c->SetFreezeCondition(State::Frozen_Fully);
      frozen.push_back(c);
    }
    return true;
  }

  PickUpLayer* carrier;
  // Set by the fixture after construction; LinkFrozen dereferences it, so it must be in place
  // before anything is put down.
  FieldCellDataMap* map = nullptr;
  std::vector<std::string> calls;
  bool thawedFirst = false;
  bool carryingAtCheck = false;
  // Starts off the grid, so an expected {0, 0} cannot match by default.
  engine::Vec2i checkedAt{-1, -1};
};

class SkyFreezeTest : public ShippedLayerTest {
 protected:
  void SetUp() override {
    ShippedLayerTest::SetUp();
    sky = std::make_unique<SkyStandIn>(*pickUp);
    sky->map = &mapInfo.FieldDataMap();
  }
  void TearDown() override {
    sky.reset();
    ShippedLayerTest::TearDown();
  }
  std::unique_ptr<SkyStandIn> sky;
};

TEST_F(SkyFreezeTest, FrozenCellThawsBeforeTheLiftAndItsNeighboursAreCheckedAfter) {
  Draw({"t."}, {{'t', Crop("Tomato", 2)}});
  mapInfo.FieldDataMap().GetCell(0, 0)->SetFreezeCondition(State::Frozen_Crack);
  pickUp->PickUp(fieldStage, {0, 0});
  EXPECT_EQ(sky->calls, (std::vector<std::string>{"thaw growth", "neighbours"}));
  EXPECT_TRUE(sky->thawedFirst);
  EXPECT_TRUE(sky->carryingAtCheck);
  EXPECT_EQ(sky->checkedAt, (engine::Vec2i{0, 0}));
  EXPECT_FALSE(pickUp->PickUpData().PickUpCell->IsOnFreeze());

  // An unfrozen lift asks nothing.
  sky->calls.clear();
  // The first lift left this tomato thawed, so putting it down and lifting it again gives the
  // unfrozen case.
  pickUp->PutDown(fieldStage, {1, 0});
  pickUp->PickUp(fieldStage, {1, 0});
  EXPECT_TRUE(sky->calls.empty());
}

TEST_F(SkyFreezeTest, GroupPutDownAgainstIceFreezesInsteadOfGrowing) {
  Draw({"m...s"}, {{'m', Crop("Tomato", 1)}, {'s', Crop("Tomato", 2)}});
  mapInfo.FieldDataMap().GetCell(0, 4)->SetFreezeCondition(State::Frozen_Fully);
  // Lands beside the frozen tomato at x = 4. The stages staying 1 and 2 show that neither cell
  // grew.
  Move({0, 0}, {3, 0});
  EXPECT_EQ(StageAt(3, 0), 1);
  EXPECT_EQ(StageAt(4, 0), 2);
  EXPECT_EQ(mapInfo.FieldDataMap().GetCell(0, 3)->FreezeState(), State::Frozen_Fully);
  // Frozen cells stand alone.
  EXPECT_NE(mapInfo.FieldDataMap().GetLinkData({3, 0}), mapInfo.FieldDataMap().GetLinkData({4, 0}));
  EXPECT_TRUE(records.sounds.empty());
}

TEST_F(SkyFreezeTest, RespawnAgainstIceComesUpFrozenAndAloneAndLeavesCracksCracked) {
  // Only one free cell, beside a tomato a drag has cracked.
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  const FieldItemData* rock = db->Load<FieldItemData>("Game/Items/Obstacles/BigRock");
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (map.IsLocatable({x, y})) map.SetData(y, x, std::make_shared<FieldCellData>(rock, 1, x, y));
    }
  }
  map.RemoveCellData(5, 5);
  // SetData takes y before x while the cell takes x before y, so (5, 6) and 6, 5 name the same
  // place.
  map.SetData(5, 6, std::make_shared<FieldCellData>(Crop("Tomato", 2), 1, 6, 5));
  map.GetCell(5, 6)->SetFreezeCondition(State::Frozen_Crack);
  map.UpdateLink();
  map.UpdateRank();
  auto freed = std::make_shared<FieldCellData>(Crop("Tomato", 3), 1, 0, 0);
  layer->ReserveRespawn(std::span<const FieldCellPtr>(&freed, 1));
  // Stops at the first frame that fills the hole, or after 600 frames, when the assertion below
  // ends the test before the cell is dereferenced.
  for (int i = 0; i < 600 && !map.GetCell(5, 5); ++i) {
    Frames(1);
    layer->Reserver()->CheckRespawn();
  }
  ASSERT_NE(map.GetCell(5, 5), nullptr);
  EXPECT_EQ(map.GetCell(5, 5)->FreezeState(), State::Frozen_Fully);
  EXPECT_EQ(map.GetCell(5, 6)->FreezeState(), State::Frozen_Crack) << "the player's crack is kept";
  EXPECT_EQ(StageAt(5, 5), 1);
  EXPECT_NE(map.GetLinkData({5, 5}), map.GetLinkData({6, 5}));
}

}  // namespace
