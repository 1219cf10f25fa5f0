/*
 * Works out the map's decisions from plain values, without touching the scene or keeping state
 * between calls. For productions the functions form a chain: CountProgress sums stars and seeds,
 * DueProductions filters the list through IsProductionDue, SortByPriority orders the result, and
 * IsRestoreCamera reads that order. The chain passes indexes into the condition list, so each step
 * must be given the same, unchanged list. ProgressView::counts must be set before the due check,
 * which reads it without a null test.
 */
#include "framework/worldmap/map_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/achievement/achievement_id.h"

namespace CorvatApp::Harvest {

MapFieldType CheckMapFieldType(int mapIndex) {
  if (mapIndex < 2 || mapIndex > 9) return MapFieldType::Ground;
  return mapIndex % 2 == 0 ? MapFieldType::Underground : MapFieldType::Sky;
}

EntryPointState EntryPointStateOf(int mapProgress, int progress, int stars, int warpTargetMap) {
  EntryPointState s;
  // With progress 3, points 1 to 4 are open and 5 is locked.
  if (mapProgress > progress + 1) return s;  // locked: warps too
  s.open = true;
  if (warpTargetMap != 0) {
    switch (CheckMapFieldType(warpTargetMap)) {
      case MapFieldType::Sky: s.status = EntryPointStatus::WarpSky; break;
      case MapFieldType::Underground: s.status = EntryPointStatus::WarpUnderground; break;
      default: s.status = EntryPointStatus::WarpGround; break;
    }
    return s;
  }
  if (stars >= 1) {
    s.status = EntryPointStatus::Cleared;
    // There are markers for one to three stars, so a higher count shows the third.
    s.starMarker = std::min(stars, 3);
  } else {
    s.status = EntryPointStatus::NotClear;
  }
  return s;
}

MapSelection StartSelection(int selectMapIndex, int selectMapProgress) {
  return {selectMapIndex == 0 ? 1 : selectMapIndex, selectMapProgress == 0 ? 1 : selectMapProgress};
}

const char* StageFieldTextId(MapFieldType fieldType) {
  switch (fieldType) {
    case MapFieldType::Sky: return "WorldMap_StageSky";
    case MapFieldType::Underground: return "WorldMap_StageUnderGround";
    default: return "WorldMap_Stage";
  }
}

std::string StageIndexText(int mapIndex, int displayedMapIndex, int mapProgress, bool isWarp) {
  if (isWarp) return {};
  if (mapIndex < 2) return fmt::format("{}", mapProgress);
  return fmt::format("{}-{}", displayedMapIndex, mapProgress);
}

ReserveResult ToggleHelperReserve(HelperReserve& reserve, HelperSproutlingEffectFlag flag,
                                  HelperSproutlingEffectFlag unlocked, int cost) {
  // Tested before the removal, so an effect that is not unlocked cannot be toggled in either
  // direction.
  if (!HasFlag(unlocked, flag)) return ReserveResult::Locked;
  // Giving back comes before the price test, so it works with a count of 0 too. With count 5 and
  // cost 3, adding leaves 2 and removing restores 5, provided both calls pass the same cost.
  if (HasFlag(reserve.flags, flag)) {
    reserve.count += cost;
    reserve.flags = reserve.flags & ~flag;
    return ReserveResult::Removed;
  }
  if (reserve.count < cost) return ReserveResult::TooExpensive;
  reserve.count -= cost;
  reserve.flags = reserve.flags | flag;
  return ReserveResult::Added;
}

HelperSproutlingEffectFlag HelperFlagOfIndex(int idx) {
  if (idx == 0) return HelperSproutlingEffectFlag::TimerPlus;
  if (idx == 1) return HelperSproutlingEffectFlag::PowerPlus;
  return HelperSproutlingEffectFlag::GoddessBless;
}

ProgressCounts CountProgress(std::span<const std::int32_t> starCount, std::span<const std::int32_t> keyItemFlag,
                             std::span<const AreaLimits> areas) {
  ProgressCounts c;
  for (std::int32_t s : starCount)
    c.totalStarCount += s;
  c.areaStarCount.assign(areas.size(), 0);
  // Slot s - 1 holds the stars of stage s. The lower limit is raised to 1 to keep the index from
  // going negative, and the upper one stops at the recorded stages. Areas are summed separately,
  // so a stage lying in two of them counts in both.
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (int s = std::max(areas[i].stageIndexLowerLimit, 1);
         s <= areas[i].stageIndexUpperLimit && s <= static_cast<int>(starCount.size()); ++s)
      c.areaStarCount[i] += starCount[s - 1];
  for (std::int32_t k : keyItemFlag)
    if (k > 0) ++c.totalSeedCount;
  return c;
}

bool IsProductionDue(const ProductionCondition& c, const ProgressView& p) {
  if (std::find(p.finished.begin(), p.finished.end(), c.name) != p.finished.end()) return false;
  if (c.isMainMapOnly && p.selectMapIndex != 1) return false;
  const int m = c.mapIndex;
  // Also guards the index below against a map the progress does not record.
  if (m < 1 || m > static_cast<int>(p.gameProgress.size())) return false;
  if (p.gameProgress[m - 1] < c.mapProgress) return false;
  const ProgressCounts& n = *p.counts;
  if (n.totalStarCount < c.totalStarCount) return false;
  if (n.totalSeedCount < c.totalSeedCount) return false;
  if (c.areaIndex >= 1) {
    // An area the area table lacks has no stars to count.
    int stars = c.areaIndex <= static_cast<int>(n.areaStarCount.size()) ? n.areaStarCount[c.areaIndex - 1] : 0;
    if (stars < c.areaStarCount) return false;
  }
  for (std::size_t i = 0; i < c.seedFlag.size(); ++i) {
    int have = i < p.keyItemFlag.size() ? p.keyItemFlag[i] : 0;
    if (have < c.seedFlag[i]) return false;
  }
  return true;
}

// A production whose map is outside 1 to 9 is left out here, whatever its other conditions say.
std::vector<std::size_t> DueProductions(std::span<const ProductionCondition> list, const ProgressView& progress) {
  std::vector<std::size_t> due;
  for (int m = 1; m <= 9; ++m)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].mapIndex == m && IsProductionDue(list[i], progress)) due.push_back(i);
  return due;
}

std::vector<std::size_t> SortByPriority(std::span<const ProductionCondition> list, std::vector<std::size_t> due) {
  // The sort must be stable to keep equal priorities in due order: priorities 5, 1, 5 at indexes
  // 0, 1, 2 come out as 1, 0, 2.
  std::stable_sort(due.begin(), due.end(),
                   [&](std::size_t a, std::size_t b) { return list[a].priority < list[b].priority; });
  return due;
}

bool IsRestoreCamera(std::span<const ProductionCondition> list, std::span<const std::size_t> sorted,
                     std::size_t position) {
  const int own = list[sorted[position]].priority;
  int next = own;
  // Relies on ascending order: the first higher priority found is the next group. Members of the
  // own group are passed over.
  for (std::size_t j = position + 1; j < sorted.size(); ++j)
    if (list[sorted[j]].priority > own) {
      next = list[sorted[j]].priority;
      break;
    }
  if (next <= own) return true;
  // One camera ride anywhere in the next group is enough. With sorted priorities 1, 1, 2 and a
  // ride in the last, the first two return false and the last, having no group after it, returns
  // true.
  for (std::size_t j : sorted)
    if (list[j].priority == next && list[j].hasCameraRide) return false;
  return true;
}

// Each delay counts from the step before: 0.5, 0, 1 gives starts 0.5, 0.5, 1.5 and then the total
// 1.5. The result is one longer than the input, so an empty list gives a single 0.
std::vector<float> CumulativeDelays(std::span<const float> delays) {
  std::vector<float> at;
  at.reserve(delays.size() + 1);
  float sum = 0;
  for (float d : delays) {
    sum += d;
    at.push_back(sum);
  }
  at.push_back(sum);  // the total
  return at;
}

std::vector<int> SeedAchievements(int totalSeedCount) {
  std::vector<int> ids;
  // The thresholds add up instead of excluding each other: five seeds return the first two ids.
  if (totalSeedCount >= 1) ids.push_back(static_cast<int>(AchievementID::LighthouseShiningFaintly));
  if (totalSeedCount >= 4) ids.push_back(static_cast<int>(AchievementID::LighthouseShining));
  if (totalSeedCount > 7) ids.push_back(static_cast<int>(AchievementID::LighthouseRegainedLight));
  return ids;
}

int InsideCameraMargin(int pixelWidth, int pixelHeight) {
  const float aspect = 1920.0f / 1080.0f;
  // A 2400 by 1080 screen is 480 pixels wider than 16:9, so 240 are lost at each side. A narrower
  // screen would give a negative number, which becomes 0.
  int margin = static_cast<int>(
      std::floor(std::max(static_cast<float>(pixelWidth) - aspect * static_cast<float>(pixelHeight), 0.0f)));
  return margin / 2;
}

bool IsInsideCameraX(float screenX, int pixelWidth, int pixelHeight) {
  const int margin = InsideCameraMargin(pixelWidth, pixelHeight);
  return screenX >= static_cast<float>(margin) && screenX <= static_cast<float>(pixelWidth - margin);
}

float FreeCameraStep(float x, float dir, float xMin, float xMax, float rate) {
  // The goal is clamped before the step is taken: from x 0 with dir 10, xMax 4 and rate 0.25 the
  // result is 1. std::clamp needs xMin to be no greater than xMax.
  float goal = std::clamp(x + dir, xMin, xMax);
  return x + (goal - x) * rate;
}

float AccumulateFreeCamDir(float pending, float request) {
  // With 2 pending, a request of 1 would grow the slide, so the result is 1, not 3. A request of
  // -1 shrinks it to 1, and one of -5 overshoots the other way and replaces it with -5.
  if (std::fabs(pending + request) > std::fabs(pending)) pending = 0;
  return pending + request;
}

}  // namespace CorvatApp::Harvest
