#pragma once
// The world map's rules, free of scene objects: which picture an entry point
// shows, the labels of the index board, the helper reservation, when an
// unlock production is due and how its steps are timed, and the sums the
// camera helpers need. The components of the map are thin over these.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/save/save_flags.h"

namespace CorvatApp::Harvest {

// The kind of a map, which its music, labels, warp pictures and wipes follow.
enum class MapFieldType : std::int32_t { Ground = 0, Sky = 1, Underground = 2 };

// Maps 2, 4, 6 and 8 lie underground, 3, 5, 7 and 9 in the sky; every other
// number is ground.
MapFieldType CheckMapFieldType(int mapIndex);

// The picture of an entry point, in the order of the picture asset.
enum class EntryPointStatus : std::int32_t {
  Cleared = 0,
  WarpGround = 1,
  WarpSky = 2,
  WarpUnderground = 3,
  NotClear = 4,
  Disable = 5,
};

struct EntryPointState {
  bool open = false;
  EntryPointStatus status = EntryPointStatus::Disable;
  int starMarker = 0;  // 1 to 3: the marker of that many stars; 0: none
};

// mapProgress is the point's place on its map's progress line; progress the
// highest cleared there. A point is open up to one past the highest cleared.
// warpTargetMap is 0 for a stage point.
EntryPointState EntryPointStateOf(int mapProgress, int progress, int stars, int warpTargetMap);

// The selection the avatar starts on: an empty one (0) means map 1,
// progress 1.
struct MapSelection {
  int mapIndex = 1;
  int mapProgress = 1;
};
MapSelection StartSelection(int selectMapIndex, int selectMapProgress);

// The index board's caption text id for a field type.
const char* StageFieldTextId(MapFieldType fieldType);
// "7" on map 1, "2-3" elsewhere (the displayed map number first), "" for a warp.
std::string StageIndexText(int mapIndex, int displayedMapIndex, int mapProgress, bool isWarp);

// The helper reservation of the stage info panel. What it did, for the sound.
enum class ReserveResult { Locked, Removed, Added, TooExpensive };
struct HelperReserve {
  int count = 0;
  HelperSproutlingEffectFlag flags = HelperSproutlingEffectFlag::None;
};
// Toggles one effect: a reserved one gives its cost back, an unreserved one
// is taken when it is unlocked and affordable.
ReserveResult ToggleHelperReserve(HelperReserve& reserve, HelperSproutlingEffectFlag flag,
                                  HelperSproutlingEffectFlag unlocked, int cost);
// The button index of the panel: 0 TimerPlus, 1 PowerPlus, anything else GoddessBless.
HelperSproutlingEffectFlag HelperFlagOfIndex(int idx);

// ---- unlock productions ----

// What a production asks for, and what the progress holds.
struct ProductionCondition {
  std::string name;
  int mapIndex = 0;
  int mapProgress = 0;
  int areaIndex = 0;  // 1-based; 0 or less: no area condition
  int totalStarCount = 0;
  int areaStarCount = 0;
  std::vector<int> seedFlag;
  int totalSeedCount = 0;
  int priority = 0;
  bool isMainMapOnly = true;
  bool hasCameraRide = false;
};

struct AreaLimits {
  int stageIndexLowerLimit = 0;
  int stageIndexUpperLimit = 0;
};

struct ProgressCounts {
  int totalStarCount = 0;
  std::vector<int> areaStarCount;
  int totalSeedCount = 0;
};

ProgressCounts CountProgress(std::span<const std::int32_t> starCount, std::span<const std::int32_t> keyItemFlag,
                             std::span<const AreaLimits> areas);

struct ProgressView {
  std::span<const std::int32_t> gameProgress;
  std::span<const std::int32_t> keyItemFlag;
  std::span<const std::string> finished;
  int selectMapIndex = 0;
  const ProgressCounts* counts = nullptr;
};

bool IsProductionDue(const ProductionCondition& c, const ProgressView& progress);
// The indexes of the due productions: map 1 to 9 in turn, each in list order.
std::vector<std::size_t> DueProductions(std::span<const ProductionCondition> list, const ProgressView& progress);
// The due list in playing order: by priority, equal priorities in list order.
std::vector<std::size_t> SortByPriority(std::span<const ProductionCondition> list, std::vector<std::size_t> due);
// Whether the production at `position` of the sorted list hands its camera
// back, or leaves it for the next group's camera ride to blend from.
bool IsRestoreCamera(std::span<const ProductionCondition> list, std::span<const std::size_t> sorted,
                     std::size_t position);
// The start times of a list of steps whose delays add up, and their total.
std::vector<float> CumulativeDelays(std::span<const float> delays);

// The seed achievements a map earns after a result: 21 from one seed, 22
// from four, 23 from all eight.
std::vector<int> SeedAchievements(int totalSeedCount);

// ---- cameras ----

// The pixels lost at each side of a screen wider than 16:9.
int InsideCameraMargin(int pixelWidth, int pixelHeight);
bool IsInsideCameraX(float screenX, int pixelWidth, int pixelHeight);
// The free camera's slide: a fixed share of the way to the goal, x kept in
// [xMin, xMax]. Returns the new x.
float FreeCameraStep(float x, float dir, float xMin, float xMax, float rate);
// The pending slide of touch drags: a drag in the same direction replaces
// it, a drag back reduces it.
float AccumulateFreeCamDir(float pending, float request);

// ---- culling ----
constexpr float kCullingRange = 10;
inline bool IsInCullingRange(float cameraX, float x, float range = kCullingRange) {
  return cameraX - range <= x && x <= cameraX + range;
}

}  // namespace CorvatApp::Harvest
