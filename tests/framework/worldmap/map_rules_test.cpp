// The world map's rules without a scene: entry point states and labels, the
// helper reservation, when productions are due and how they are ordered, and
// the camera sums.

#include <gtest/gtest.h>

#include "framework/achievement/achievement_id.h"
#include "framework/worldmap/map_rules.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

// The position in the list is the map number, so map 4 is checked against Underground and map 5
// against Sky. Map 0 counts as ground.
TEST(MapRulesTest, FieldTypeOfEveryMap) {
  const MapFieldType want[] = {MapFieldType::Ground,      MapFieldType::Ground,      MapFieldType::Underground,
                               MapFieldType::Sky,         MapFieldType::Underground, MapFieldType::Sky,
                               MapFieldType::Underground, MapFieldType::Sky,         MapFieldType::Underground,
                               MapFieldType::Sky,         MapFieldType::Ground};
  for (int m = 0; m <= 10; ++m)
    EXPECT_EQ(CheckMapFieldType(m), want[m]) << "map " << m;
  // A negative number has no row of its own and falls back to ground.
  EXPECT_EQ(CheckMapFieldType(-3), MapFieldType::Ground);
}

// A point is open while its progress is at most one above the highest cleared: with 3 cleared, 4
// is open and 5 is locked. A warp map of 0 marks an ordinary point. Any other number makes the
// status follow that map's field type, so 4 gives WarpUnderground and 5 WarpSky, but only once the
// point is open. The star marker equals the star count of a cleared point and is 0 otherwise.
TEST(MapRulesTest, EntryPointStates) {
  struct Case {
    int mapProgress, progress, stars, warpMap;
    bool open;
    EntryPointStatus status;
    int marker;
  } cases[] = {
      {1, 0, 0, 0, true, EntryPointStatus::NotClear, 0},  // a new game: progress 1 is open
      {2, 0, 0, 0, false, EntryPointStatus::Disable, 0},  // and progress 2 locked
      {4, 3, 0, 0, true, EntryPointStatus::NotClear, 0},  // one past the highest cleared
      {5, 3, 3, 0, false, EntryPointStatus::Disable, 0},  // locked whatever its stars
      {2, 3, 2, 0, true, EntryPointStatus::Cleared, 2},   // the two-star marker
      {2, 3, 0, 0, true, EntryPointStatus::NotClear, 0},  // cleared without stars: no marker
      {3, 3, 0, 4, true, EntryPointStatus::WarpUnderground, 0},
      {3, 3, 0, 5, true, EntryPointStatus::WarpSky, 0},
      {3, 3, 0, 1, true, EntryPointStatus::WarpGround, 0},
      {6, 3, 0, 4, false, EntryPointStatus::Disable, 0},  // warps lock too
  };
  for (const Case& c : cases) {
    EntryPointState s = EntryPointStateOf(c.mapProgress, c.progress, c.stars, c.warpMap);
    EXPECT_EQ(s.open, c.open) << c.mapProgress << "/" << c.progress;
    EXPECT_EQ(s.status, c.status) << c.mapProgress << "/" << c.progress;
    EXPECT_EQ(s.starMarker, c.marker) << c.mapProgress << "/" << c.progress;
  }
}

// A second argument of zero leaves the bare stage number, a nonzero one is put before it with a
// dash, and the final flag empties the label whatever the numbers are.
TEST(MapRulesTest, LabelsAndStartSelection) {
  EXPECT_EQ(StageIndexText(1, 0, 7, false), "7");
  EXPECT_EQ(StageIndexText(4, 3, 2, false), "3-2");
  EXPECT_EQ(StageIndexText(4, 3, 2, true), "");
  EXPECT_STREQ(StageFieldTextId(MapFieldType::Sky), "WorldMap_StageSky");
  EXPECT_STREQ(StageFieldTextId(MapFieldType::Underground), "WorldMap_StageUnderGround");
  EXPECT_STREQ(StageFieldTextId(MapFieldType::Ground), "WorldMap_Stage");
  // A selection of zeros means nothing has been chosen yet and becomes map 1, progress 1, while a
  // real selection passes through unchanged.
  MapSelection empty = StartSelection(0, 0);
  EXPECT_EQ(empty.mapIndex, 1);
  EXPECT_EQ(empty.mapProgress, 1);
  MapSelection kept = StartSelection(3, 4);
  EXPECT_EQ(kept.mapIndex, 3);
  EXPECT_EQ(kept.mapProgress, 4);
}

// One reservation is carried through every outcome, so each step depends on the count left by the
// one before: 3 less 1 is 2, less 2 is 0, and giving the first back makes 1.
TEST(MapRulesTest, HelperReservationPaysAndRefunds) {
  using F = HelperSproutlingEffectFlag;
  const F all = F::TimerPlus | F::PowerPlus | F::GoddessBless;
  HelperReserve r{3, F::None};
  EXPECT_EQ(ToggleHelperReserve(r, F::TimerPlus, all, 1), ReserveResult::Added);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(ToggleHelperReserve(r, F::PowerPlus, all, 2), ReserveResult::Added);
  EXPECT_EQ(r.count, 0);
  // A refusal must change neither the count nor the flags, otherwise a helper could be held
  // without being paid for.
  EXPECT_EQ(ToggleHelperReserve(r, F::GoddessBless, all, 3), ReserveResult::TooExpensive);
  EXPECT_EQ(r.count, 0);
  EXPECT_FALSE(HasFlag(r.flags, F::GoddessBless));
  // Toggling a flag that is already held gives its cost back and leaves the other reservation
  // alone.
  EXPECT_EQ(ToggleHelperReserve(r, F::TimerPlus, all, 1), ReserveResult::Removed);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.flags, F::PowerPlus);
  // A locked effect is refused even when it is affordable.
  EXPECT_EQ(ToggleHelperReserve(r, F::GoddessBless, F::TimerPlus, 0), ReserveResult::Locked);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(HelperFlagOfIndex(0), F::TimerPlus);
  EXPECT_EQ(HelperFlagOfIndex(1), F::PowerPlus);
  // Index 7 lies well past the three flags used here and still maps onto GoddessBless.
  EXPECT_EQ(HelperFlagOfIndex(7), F::GoddessBless);
}

// Holds the save data that a progress view is built from. The view keeps a pointer to the counts
// in here, so the fixture has to outlive it, and a later View call overwrites the counts an
// earlier view points to.
struct ProgressFixture {
  std::vector<std::int32_t> gameProgress = std::vector<std::int32_t>(9, 0);
  std::vector<std::int32_t> stars = std::vector<std::int32_t>(100, 0);
  std::vector<std::int32_t> seeds = std::vector<std::int32_t>(8, 0);
  std::vector<std::string> finished;
  // Both ends of an area are included and stages count from 1, so the second area covers stars[12]
  // to stars[23].
  std::vector<AreaLimits> areas{{1, 12}, {13, 24}};
  int selectMap = 1;
  ProgressCounts counts;

  ProgressView View() {
    // Counting anew on every call lets a test change a star or seed and simply ask for another
    // view.
    counts = CountProgress(stars, seeds, areas);
    return {gameProgress, seeds, finished, selectMap, &counts};
  }
};

TEST(MapRulesTest, ProductionConditions) {
  ProgressFixture p;
  ProductionCondition c;
  c.name = "Bridge";
  c.mapIndex = 2;
  c.mapProgress = 3;
  c.totalStarCount = 20;
  c.isMainMapOnly = false;
  // Maps count from 1 and this list from 0, so entry 1 is the progress of map 2.
  p.gameProgress[1] = 2;
  // Ten stages at two stars make exactly the 20 required, so taking away a single star is enough
  // to miss it.
  for (int i = 0; i < 10; ++i)
    p.stars[i] = 2;
  EXPECT_FALSE(IsProductionDue(c, p.View()));  // progress short
  p.gameProgress[1] = 3;
  EXPECT_TRUE(IsProductionDue(c, p.View()));
  p.stars[0] = 1;
  EXPECT_FALSE(IsProductionDue(c, p.View()));  // 19 stars
  p.stars[0] = 2;
  p.finished.push_back("Bridge");
  EXPECT_FALSE(IsProductionDue(c, p.View()));  // never twice
  p.finished.clear();
  c.isMainMapOnly = true;
  // The restriction concerns the selected map, which has to be map 1. Selecting the production's
  // own map 2 does not make it due.
  p.selectMap = 2;
  EXPECT_FALSE(IsProductionDue(c, p.View()));
  p.selectMap = 1;
  EXPECT_TRUE(IsProductionDue(c, p.View()));

  // Area 2 counts the stages 13 to 24 only.
  ProductionCondition area;
  area.name = "Area";
  area.mapIndex = 1;
  area.areaIndex = 2;
  area.areaStarCount = 3;
  EXPECT_FALSE(IsProductionDue(area, p.View()));
  p.stars[12] = 2;
  // Entry 24 is stage 25, just outside the area, so the area still has 2 of its 3 stars. Stage 24
  // below brings the third.
  p.stars[24] = 3;
  EXPECT_FALSE(IsProductionDue(area, p.View()));
  p.stars[23] = 1;
  EXPECT_TRUE(IsProductionDue(area, p.View()));
  area.areaIndex = 5;  // an area the table lacks has no stars
  EXPECT_FALSE(IsProductionDue(area, p.View()));

  // Seeds 1 and 3 needed, seed 2 ignored.
  ProductionCondition seeds;
  seeds.name = "Seeds";
  seeds.mapIndex = 1;
  // The flags may be fewer than the eight seeds.
  seeds.seedFlag = {1, 0, 1};
  p.seeds[0] = 1;
  EXPECT_FALSE(IsProductionDue(seeds, p.View()));
  p.seeds[2] = 1;
  EXPECT_TRUE(IsProductionDue(seeds, p.View()));
  // The total is required on top of the flags: both named seeds are held, but two are fewer than
  // three.
  seeds.totalSeedCount = 3;
  EXPECT_FALSE(IsProductionDue(seeds, p.View()));
}

TEST(MapRulesTest, DueOrderGroupsAndCameraHandOver) {
  ProgressFixture p;
  p.gameProgress.assign(9, 5);
  std::vector<ProductionCondition> list(5);
  const int maps[] = {2, 1, 1, 1, 3};
  const int priorities[] = {0, 1, 0, 0, 1};
  for (int i = 0; i < 5; ++i) {
    list[i].name = "P" + std::to_string(i);
    list[i].mapIndex = maps[i];
    list[i].priority = priorities[i];
    list[i].isMainMapOnly = false;
  }
  // P1 belongs to the priority 1 group, which makes it the ride that follows the priority 0 group.
  list[1].hasCameraRide = true;
  std::vector<std::size_t> due = DueProductions(list, p.View());
  EXPECT_EQ(due, (std::vector<std::size_t>{1, 2, 3, 0, 4}));  // map first, then list order
  std::vector<std::size_t> sorted = SortByPriority(list, due);
  EXPECT_EQ(sorted, (std::vector<std::size_t>{2, 3, 0, 1, 4}));  // equal priorities keep their order
  // The priority-0 group hands its camera straight to the next group's ride.
  EXPECT_FALSE(IsRestoreCamera(list, sorted, 0));
  EXPECT_FALSE(IsRestoreCamera(list, sorted, 2));
  // The last argument is a position in the sorted order. Position 3 is in the last group, so no
  // later ride can take the camera over.
  EXPECT_TRUE(IsRestoreCamera(list, sorted, 3));
  list[1].hasCameraRide = false;
  EXPECT_TRUE(IsRestoreCamera(list, sorted, 0));
}

TEST(MapRulesTest, DelaysAddUp) {
  const float delays[] = {0.5f, 0, 1.25f};
  EXPECT_EQ(CumulativeDelays(delays), (std::vector<float>{0.5f, 0.5f, 1.75f, 1.75f}));
  EXPECT_EQ(CumulativeDelays({}), (std::vector<float>{0}));
}

// The list is cumulative, and 23 joins at the eighth seed, not the seventh.
TEST(MapRulesTest, SeedAchievements) {
  EXPECT_TRUE(SeedAchievements(0).empty());
  EXPECT_EQ(SeedAchievements(1), (std::vector<int>{21}));
  EXPECT_EQ(SeedAchievements(4), (std::vector<int>{21, 22}));
  EXPECT_EQ(SeedAchievements(7), (std::vector<int>{21, 22}));
  EXPECT_EQ(SeedAchievements(8), (std::vector<int>{21, 22, 23}));
}

TEST(MapRulesTest, CameraSums) {
  // The margin is half of what the screen has beyond 16:9. At height 1080 that shape is 1920 wide,
  // so 2400 leaves 480, or 240 a side, and narrower screens get 0 rather than a negative margin.
  EXPECT_EQ(InsideCameraMargin(2400, 1080), 240);
  EXPECT_EQ(InsideCameraMargin(1920, 1080), 0);
  EXPECT_EQ(InsideCameraMargin(1440, 1080), 0);
  EXPECT_TRUE(IsInsideCameraX(240, 2400, 1080));
  EXPECT_TRUE(IsInsideCameraX(2160, 2400, 1080));
  EXPECT_FALSE(IsInsideCameraX(239, 2400, 1080));
  EXPECT_FALSE(IsInsideCameraX(2161, 2400, 1080));
  // The free camera slides a sixtieth of the way and stops at the border.
  EXPECT_FLOAT_EQ(FreeCameraStep(10, 1, 0, 42, 1.0f / 60), 10 + 1.0f / 60);
  EXPECT_FLOAT_EQ(FreeCameraStep(42, 1, 0, 42, 1.0f / 60), 42);
  // The slide is cut to the border before it is scaled: only 0.01 of the 5 units is left, and a
  // sixtieth of that is added.
  EXPECT_FLOAT_EQ(FreeCameraStep(41.99f, 5, 0, 42, 1.0f / 60), 41.99f + 0.01f / 60);
  // A drag on in the same direction replaces the pending slide; a drag back reduces it.
  EXPECT_FLOAT_EQ(AccumulateFreeCamDir(0, 2), 2);
  EXPECT_FLOAT_EQ(AccumulateFreeCamDir(2, 3), 3);
  EXPECT_FLOAT_EQ(AccumulateFreeCamDir(3, -1), 2);
  // Culling keeps what lies within ten units sideways.
  EXPECT_TRUE(IsInCullingRange(0, 10.0f));
  EXPECT_FALSE(IsInCullingRange(0, 10.01f));
  EXPECT_TRUE(IsInCullingRange(0, -10.0f));
}

}  // namespace
