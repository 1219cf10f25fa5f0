// Creators rebuild only dirty blocks; a put-down's group is rebuilt as a
// ripple ring by ring from the put-down cell, its cells busy meanwhile.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "framework/field/creators/field_object_updater.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/objects/object_fixture.h"

namespace {

using namespace object_test;

// Each test draws a field with the legend, sets a creator up over it through a rig, and then reads
// the probes that the factory made. The fixture holds the items, so they outlive the field and
// grid records that a test body builds from them.
class CreatorTest : public testing_support::EngineTest {
 protected:
  // Must stay the first member: the initializers below call it, and members are initialized in the
  // order of their declaration. For the same reason tomatoKind comes before tomato.
  field_test::ItemBook book;
  const FieldItemCropType* tomatoKind = book.CropKind(CropType::Crop_01);
  const FieldItemCrop* tomato = book.Crop(tomatoKind, 1);
  const FieldItemCrop* carrot = book.Crop(book.CropKind(CropType::Crop_04), 1);
  const FieldItemData* empty = book.Plain(ItemType::Crop, -1, true);
  // Draw skips '.' and turns an upper-case letter to lower case before the lookup, so neither
  // needs an entry. Another letter missing here would make legend.at throw.
  std::map<char, const FieldItemData*> legend{{'t', tomato}, {'c', carrot}, {'e', empty}};
};

TEST_F(CreatorTest, SecondCreateFieldFindsNothingDirty) {
  DrawnField field({"tt.", "tt.", "e.c"}, legend);
  CreatorRig rig(field);
  rig.creator->CreateField(false);
  auto created = rig.creator->created;
  // Sorted by rank, largest first, so the comparison does not depend on the order in which the
  // creator visits the blocks.
  std::sort(created.begin(), created.end(), [](auto& a, auto& b) { return a.second > b.second; });
  EXPECT_EQ(created, (std::vector<std::pair<engine::Vec2i, int>>{{{0, 1}, 2}, {{2, 0}, 1}}));
  EXPECT_EQ(field.ObjectAt(1, 2), field.ObjectAt(0, 1));  // one object on all four cells
  EXPECT_EQ(field.ObjectAt(0, 0), nullptr);               // the empty planter gets none
  EXPECT_EQ(rig.factory->made[0]->shown, 0);
  // Asks for the animation this time, yet the count stays at two: the first pass left no block to
  // rebuild.
  rig.creator->CreateField(true);
  EXPECT_EQ(rig.creator->created.size(), 2u);
}

TEST_F(CreatorTest, MergedBlockReplacesBothSmallObjectsByOne) {
  DrawnField field({"..", "tt"}, legend);
  CreatorRig rig(field);
  rig.creator->CreateField(false);
  ASSERT_EQ(rig.factory->made.size(), 2u);
  // The dots leave the lower row as it was, so the new upper row completes a 2 x 2 square and the
  // two rank 1 blocks become one of rank 2.
  field.Draw({"tt", ".."}, legend);
  rig.creator->CreateField(true);
  // No frame has run since the rebuild, so the destroyed probes can still be read through the
  // factory's list. Once frames have run, such a reference tests false.
  EXPECT_EQ(rig.factory->made[0]->destroyed, 1);
  EXPECT_EQ(rig.factory->made[1]->destroyed, 1);
  ASSERT_EQ(rig.factory->made.size(), 3u);
  EXPECT_EQ(rig.factory->made[2]->Rank(), 2);
  EXPECT_EQ(rig.factory->made[2]->shown, 1);
  // The top right cell leads to the record shared by the whole block, which lists its four cells.
  EXPECT_EQ(field.Objects().GetCell(1, 1)->Offsets().size(), 4u);
}

TEST_F(CreatorTest, FrozenAnchorIsToldBeforeTheObjectIsRecorded) {
  DrawnField field({"T"}, legend);
  CreatorRig rig(field);
  rig.creator->CreateField(false);
  ASSERT_EQ(rig.factory->made.size(), 1u);
  const ProbeObject& o = *rig.factory->made[0];
  EXPECT_EQ(o.frosts, (std::vector<FreezeCondition::State>{FreezeCondition::State::Frozen_Fully}));
  // The probe looks its anchor up in the object grid at the moment Frost is called, so false means
  // that the record was stored only afterwards.
  EXPECT_FALSE(o.recordedAtFrost);
  EXPECT_EQ(field.ObjectAt(0, 0), &o);
}

// Playing an object's appearance runs its own show motion and neither makes
// nor records anything.
TEST_F(CreatorTest, PlayAnimationRunsTheObjectsShowMotionAlone) {
  DrawnField field({"t"}, legend);
  CreatorRig rig(field);
  rig.creator->CreateField(false);
  ASSERT_EQ(rig.factory->made.size(), 1u);
  ProbeObject& o = *rig.factory->made[0];
  // Held as a pointer so the later comparison also notices a record that was replaced by one with
  // equal values.
  const FieldGameObjectDataPtr record = field.Objects().GetCell(0, 0);
  rig.creator->PlayAnimation(o);
  rig.creator->PlayAnimation(o);
  EXPECT_EQ(o.shown, 2);
  EXPECT_EQ(rig.factory->made.size(), 1u);
  EXPECT_EQ(field.Objects().GetCell(0, 0), record);
  EXPECT_EQ(o.destroyed, 0);
}

TEST_F(CreatorTest, PutDownOnUpToDateObjectOnlyRefreshesEdges) {
  DrawnField field({"t"}, legend);
  CreatorRig rig(field);
  rig.creator->CreateField(false);
  // Taken after CreateField, which may already have set edges. The block has one cell, so the
  // refresh must add exactly one SetPanel call.
  const std::size_t edges = rig.factory->made[0]->panels.size();
  rig.creator->UpdateField(engine::Vec2i{0, 0});
  EXPECT_EQ(rig.creator->created.size(), 1u);
  EXPECT_EQ(rig.factory->made[0]->panels.size(), edges + 1);
  EXPECT_EQ(rig.creator->FieldUpdater()->RunningCount(), 0u);
  EXPECT_EQ(rig.creator->FieldUpdater()->IdleRecordCount(),
            static_cast<std::size_t>(FieldObjectUpdater::PreCreateDataCount));
}

// The put-down cell at the lower left, a 3 x 3 block beside it (nearest cell
// one away) and a lone cell on top of the block's far corner, three away.
TEST_F(CreatorTest, RippleBuildsRingByRingAndClearsItsMarksAfterTheLastWait) {
  DrawnField field({"...t", ".ttt", ".ttt", "tttt"}, legend);
  CreatorRig rig(field);
  const double start = engine::Time::Elapsed();
  // CreateField was not called first, so the three blocks all still need an object. Distance
  // counts the larger of the two axes: the cell at (3, 3) is in ring 3, not 6.
  rig.creator->UpdateField(engine::Vec2i{0, 0});
  // Ring 0 at once.
  EXPECT_EQ(rig.creator->created, (std::vector<std::pair<engine::Vec2i, int>>{{{0, 0}, 1}}));
  // The linked cells are marked from the start, those of rings still to come included, and not
  // ring by ring.
  for (const FieldCellPtr& cell : field.Map().GetLinkData({0, 0})->LinkedData)
    EXPECT_TRUE(cell->IsOnProcess());

  std::map<int, double> builtAt;  // ring -> time since the start
  double clearedAt = -1;
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    const double t = engine::Time::Elapsed() - start;
    if (rig.creator->created.size() >= 2 && !builtAt.count(1)) builtAt[1] = t;
    if (rig.creator->created.size() >= 3 && !builtAt.count(3)) builtAt[3] = t;
    // Watches the farthest cell, whose mark must outlast its own ring: built at 0.12 s, cleared at
    // 0.16 s.
    if (clearedAt < 0 && !field.Map().GetCell(3, 3)->IsOnProcess()) clearedAt = t;
  }
  ASSERT_EQ(rig.creator->created.size(), 3u);
  EXPECT_EQ(rig.creator->created[1], (std::pair<engine::Vec2i, int>{{1, 0}, 3}));
  EXPECT_EQ(rig.creator->created[2], (std::pair<engine::Vec2i, int>{{3, 3}, 1}));
  // Allows one frame of lateness in total. Due times count from the start: 0.12 s is 7.2 frames,
  // so ring 3 shows after frame 8, at 0.133 s. Restarting the 0.04 s wait at the frame of each
  // ring would take 3 frames a ring, 0.15 s for three, and fail.
  const double frame = 1.0 / 60 + 1e-6;
  EXPECT_GE(builtAt[1], 0.04 - 1e-6);
  EXPECT_LT(builtAt[1], 0.04 + frame);
  // Ring 2 is empty, yet it takes its wait.
  EXPECT_GE(builtAt[3], 0.12 - 1e-6);
  EXPECT_LT(builtAt[3], 0.12 + frame);
  EXPECT_GE(clearedAt, 0.16 - 1e-6);
  EXPECT_LT(clearedAt, 0.16 + frame);
  EXPECT_EQ(rig.creator->FieldUpdater()->IdleRecordCount(),
            static_cast<std::size_t>(FieldObjectUpdater::PreCreateDataCount));
}

TEST_F(CreatorTest, OldObjectOverTwoRingsRebuildsBothInTheEarlier) {
  // An old tomato object of rank 2 over x 2..3; a carrot now breaks its square.
  DrawnField field({"..tt", "..tt"}, legend);
  CreatorRig rig(field);
  rig.creator->CreateField(false);
  ASSERT_EQ(rig.creator->created.size(), 1u);
  // A drawing of one row lands on y = 0, so only the cell (3, 0) changes. The square falls apart
  // into four blocks of rank 1: those at x = 2 lie in ring 2, those at x = 3 in ring 3.
  field.Draw({"...c"}, legend);
  rig.creator->created.clear();
  const std::vector<RankBindCellPtr> blocks = field.Map().RankList().Items();
  ASSERT_EQ(blocks.size(), 4u);
  rig.creator->UpdateField(blocks, engine::Vec2i{0, 0});
  Frames(4);  // rings 0 and 1 are empty
  EXPECT_EQ(rig.creator->created.size(), 0u);
  Frames(1);  // ring 2, due at 0.08 s: the whole old object's cells, carrot included
  EXPECT_EQ(rig.creator->created.size(), 4u);
  EXPECT_FALSE(rig.factory->made[0]);  // the old object is gone
  Frames(10);
  // Ring 3 has passed by now and found its two blocks already built.
  EXPECT_EQ(rig.creator->created.size(), 4u);
  // The old object and its four successors.
  EXPECT_EQ(rig.factory->made.size(), 5u);
}

TEST_F(CreatorTest, BlockChangedBeforeItsRingIsSkipped) {
  DrawnField field({"ttt"}, legend);
  CreatorRig rig(field);
  rig.creator->UpdateField(engine::Vec2i{0, 0});
  ASSERT_EQ(rig.creator->created.size(), 1u);
  // The middle block is lifted before its ring.
  const RankBindCellPtr middle = field.Map().GetRankData({1, 0});
  // Keeps the cell alive after it leaves the map, so its busy mark can still be checked at the
  // end. A skipped block must have its mark cleared too.
  const FieldCellPtr cell = field.Map().GetCell(0, 1);
  field.Map().RemoveBindData(middle);
  Frames(20);
  EXPECT_EQ(rig.creator->created, (std::vector<std::pair<engine::Vec2i, int>>{{{0, 0}, 1}, {{2, 0}, 1}}));
  EXPECT_FALSE(cell->IsOnProcess());
}

TEST_F(CreatorTest, SetUpEndsARunningRippleAndPauseHoldsIt) {
  DrawnField field({"tttt"}, legend);
  CreatorRig rig(field);
  rig.creator->UpdateField(engine::Vec2i{0, 0});
  // Thirty frames would be 0.5 s, enough for the whole ripple, so a count still at one shows that
  // the waits follow scaled time.
  engine::Time::SetScale(0);
  Frames(30);
  EXPECT_EQ(rig.creator->created.size(), 1u);
  engine::Time::SetScale(1);
  // Three frames are 0.05 s, past the 0.04 s of ring 1 and short of the 0.08 s of ring 2.
  Frames(3);
  EXPECT_EQ(rig.creator->created.size(), 2u);
  // Rings 2 and 3 are still due here. They must not be built later on a field that has been set up
  // anew.
  rig.creator->SetUp(field.gameData, field.mapInfo);
  EXPECT_EQ(rig.creator->FieldUpdater()->RunningCount(), 0u);
  Frames(20);
  EXPECT_EQ(rig.creator->created.size(), 2u);
}

TEST(FieldLayerBase, MergedPutDownHasABlockAboveTheSmallestRank) {
  field_test::ItemBook book;
  const FieldItemData* item = book.Plain(ItemType::Crop);
  std::vector<RankBindCellPtr> small{std::make_shared<RankBindCellData>(item, 1, engine::Vec2i{0, 0}),
                                     std::make_shared<RankBindCellData>(item, 1, engine::Vec2i{1, 0})};
  // Rank decides, not the number of blocks: two of rank 1 give false, and adding a single block of
  // rank 2 gives true.
  EXPECT_FALSE(FieldLayerBase::CheckIsLarge(small));
  small.push_back(std::make_shared<RankBindCellData>(item, 2, engine::Vec2i{0, 1}));
  EXPECT_TRUE(FieldLayerBase::CheckIsLarge(small));
  EXPECT_FALSE(FieldLayerBase::CheckIsLarge({}));
}

}  // namespace
