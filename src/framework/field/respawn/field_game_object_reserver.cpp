/*
 * Keeps a list of pending respawns, counts down their times and finds places where their shapes
 * fit. SetUp must come first, since it supplies the map, the stage's shapes and the spawn mask
 * that the later calls read. CheckRespawn is the per-frame step and leaves the actual creation to
 * CreateRespawnData; GetRandomSpawnableOffset picks the place for a shape.
 */
#include "framework/field/respawn/field_game_object_reserver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/extenstions.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

FieldGameObjectReserver::FieldGameObjectReserver() = default;
FieldGameObjectReserver::~FieldGameObjectReserver() = default;

FieldCellDataMap& FieldGameObjectReserver::DataMap() const {
  return mapInfo_->FieldDataMap();
}

// Starts afresh: pending records and subscriptions from an earlier stage are dropped. The
// arguments are kept as pointers, so they must outlive their use here. A null mask is allowed and
// leaves the offset list empty.
void FieldGameObjectReserver::SetUp(GameData& gameData, StageMapInfo& mapInfo, const SpawnableMapData* spawnableMap,
                                    FieldCreatorBase* creator) {
  disposables.Clear();
  reserveList_.clear();
  gameData_ = &gameData;
  mapInfo_ = &mapInfo;
  spawnableAreaMap_ = spawnableMap;
  creator_ = creator;
  stageData_ = mapInfo.RawStageData();
  patternCreator_.emplace(stageData_ ? stageData_->patternData : nullptr);
  respawnableOffsetList_ = spawnableMap ? spawnableMap->GetSpawnableList() : std::vector<engine::Vec2i>{};
  if (respawnableOffsetList_.empty()) engine::Log::Info("SpawnableMapData is Empty.");
}

// The member pointer selects which of the stage's masks applies. Without stage data there is no
// mask.
void FieldGameObjectReserver::SetUpWithStageMask(GameData& gameData, StageMapInfo& mapInfo,
                                                 SpawnableMapData SpawnableMapListData::*mask,
                                                 FieldCreatorBase* creator) {
  const StageData* stage = mapInfo.RawStageData();
  SetUp(gameData, mapInfo, stage ? &(stage->spawnableMapListData.*mask) : nullptr, creator);
}

bool FieldGameObjectReserver::CheckRespawn() {
  if (reserveList_.empty()) return false;
  // Shuffled in place once per check, so all masked searches made during this check go through the
  // same random order.
  Extenstions::ShuffleDestructive(respawnableOffsetList_);
  const float delta = engine::Time::Delta();
  int successCount = 0;
  // By index, over the records there were when the check began: a concrete reserver's hooks
  // may reserve again, and what they add waits for the next frame.
  const std::size_t due = reserveList_.size();
  for (std::size_t i = 0; i < due; ++i) {
    // Time runs for every record, even after the frame's limit is reached. Those held back stay
    // due and are tried at the next check. Only successes count towards the limit.
    reserveList_[i].leftTime -= delta;
    if (reserveList_[i].leftTime > 0 || successCount >= maxRespawnCountPerFrame) continue;
    // Works on a copy because a hook that reserves again can make the vector reallocate, which
    // would leave a reference dangling. The copy is written back even on failure, and the record
    // is then retried.
    RespawnData record = reserveList_[i];
    record.isRespawned = CreateRespawnData(record);
    reserveList_[i] = record;
    if (record.isRespawned) ++successCount;
  }
  // Removal waits until the loop is over, so that the indices stay valid.
  std::erase_if(reserveList_, [](const RespawnData& r) { return r.isRespawned; });
  return successCount > 0;
}

bool FieldGameObjectReserver::IsPatternSetable(engine::Vec2i offset_lb, const BlockPatternData& pattern) const {
  const FieldCellDataMap& map = mapInfo_->FieldDataMap();
  return std::all_of(pattern.Offsets.begin(), pattern.Offsets.end(),
                     [&](engine::Vec2i o) { return map.IsLocatableEmptyCell(offset_lb + o); });
}

// Returns the first fitting place in a shuffled order, or nothing if none fits. Fever mode, or a
// missing or empty mask, searches the whole layout; otherwise only the mask's offsets are tried.
std::optional<engine::Vec2i> FieldGameObjectReserver::GetRandomSpawnableOffset(const BlockPatternData& pattern) {
  if (!mapInfo_) return std::nullopt;
  const bool fever = gameData_ && gameData_->FeverData().IsOnFeverMode();
  // Live lava pools only count on an underground stage.
  const ISpawnEffectArea* lava = UndergroundFieldGimmickLayer::IsNullInstance() ? nullptr : mapInfo_->SpawnEffectMap();
  FieldCellDataMap& map = DataMap();
  const bool noMask = !spawnableAreaMap_ || respawnableOffsetList_.empty();
  if (fever || noMask) {
    FieldLayoutDataMap& layout = map.LayoutMap();
    for (const engine::Vec2i l : layout.GetShuffledLocatableList()) {
      const engine::Vec2i g = layout.LayoutToMapOffset(l.y, l.x);
      if (!IsPatternSetable(g, pattern)) continue;
      if (lava && lava->IsExsists(g, pattern)) continue;
      // Fever mode also lifts the ban on cells of the player's pick-up map, which the masked
      // search below always applies.
      if (!fever && map.IsOnPlayerPickUpMap(g, pattern)) continue;
      return g;
    }
    return std::nullopt;
  }
  const engine::Vec3i stagePos = stageData_ ? stageData_->position : engine::Vec3i{0, 0, 0};
  for (const engine::Vec2i s : respawnableOffsetList_) {
    if (!spawnableAreaMap_->IsPatternSpawnable(s, pattern)) continue;
    // The mask has its own coordinates, so the shape is tested against the mask with s, and
    // against lava, pick-up map and cells with the converted g.
    const engine::Vec2i g = spawnableAreaMap_->SpawnableToMapOffset(stagePos, s.y, s.x);
    if (lava && lava->IsExsists(g, pattern)) continue;
    if (map.IsOnPlayerPickUpMap(g, pattern)) continue;
    if (!IsPatternSetable(g, pattern)) continue;
    return g;
  }
  return std::nullopt;
}

// Null cells are skipped, so a block's span with missing cells can be passed as it is.
int FieldGameObjectReserver::GetRespawnCount(FieldCellSpan cells) {
  return static_cast<int>(
      std::count_if(cells.begin(), cells.end(), [](const FieldCellPtr& c) { return c && c->IsRespawnable(); }));
}

}  // namespace CorvatApp::Harvest
