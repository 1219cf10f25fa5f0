/*
 * Runs the fall cycle through a chain of callbacks: the timer picks a landing cell, the warning
 * announces it, a snowflake is dropped, and its ground hit freezes the field and publishes the
 * result. SetUp has to run first, since it binds the warning and fills the map, layer and timing
 * data that the later steps read. Falling snowflakes live as children of the spawner's own object,
 * which is how they are counted and cleared. The fever subscription is held here, while the
 * landing subscriptions are held by the warning.
 */
#include "framework/gimmicks/sky/snowflake_gimmick_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_effect_data.h"

namespace CorvatApp::Harvest {

SnowflakeGimmickSpawner::SnowflakeGimmickSpawner() = default;

void SnowflakeGimmickSpawner::Describe(engine::Describer<SnowflakeGimmickSpawner>& d) {
  d.Field("prefab", &SnowflakeGimmickSpawner::prefab).Required();
  d.Field("dropShadowSpawner", &SnowflakeGimmickSpawner::dropShadowSpawner).Required();
  d.Field("gridHolder", &SnowflakeGimmickSpawner::gridHolder).Required();
  d.Field("colorData", &SnowflakeGimmickSpawner::colorData).Required();
  d.Field("guideData", &SnowflakeGimmickSpawner::guideData).Required();
}

void SnowflakeGimmickSpawner::OnCreate() {
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->Initialize();
}

void SnowflakeGimmickSpawner::OnDestroy() {
  // Only the subscriptions: the markers and shadows go with the scene.
  disposables.Clear();
  // Landing handlers capture this component, so they have to go with it.
  warning.SpawnDisposables().Clear();
}

void SnowflakeGimmickSpawner::SetUp(GameData& gameData, Stage& stage, const GameDataSkyGimmickData& gimmickData) {
  // SetUp runs again for every play: without this reset the fever handler would be subscribed once
  // more each time, and old snowflakes would land on the new field.
  warning.Stop();
  disposables.Clear();
  DestroySnowflakes();

  mapInfo = &stage.MapInfo();
  // The cast gives null for a missing layer or one of another type. Snowflakes then still fall,
  // but a landing freezes nothing and publishes an empty set.
  layer = dynamic_cast<FieldSnowflakeLayer*>(stage.GetLayer(ItemType::Snowflake));
  if (!layer) engine::Log::Error("snow: the stage has no snowflake layer");
  warning.Bind(gridHolder.Get(), colorData, dropShadowSpawner.Get(), guideData);
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->SetUp();
  if (FieldDropShadowSpawner* shadows = dropShadowSpawner.Get()) shadows->SetUp();

  gimmickTimeData = gimmickData.GetTimeData(gameData.PlayerCount());
  intervalDataList = gimmickTimeData.GetSortedIntervalDataList();

  // Cleared first, so that a stage without raw data falls back to the whole field and not to the
  // previous stage's mask.
  snowflakeMapData = nullptr;
  spawnableMap.clear();
  if (const StageData* data = mapInfo->RawStageData()) {
    stagePosition = data->position;
    snowflakeMapData = &data->spawnableMapListData.snowflakeMap;
    spawnableMap = snowflakeMapData->GetSpawnableList();
  }

  // The timer callback keeps this pointer, so the game data must outlive the timer. Each later
  // interval is worked out from the clock as it stands then.
  const GameData* game = &gameData;
  warning.StartTimer(
      gameData, GetSpawnInterval(gameData.GameLeftTime().Value()),
      [this, game] { return GetSpawnInterval(game->GameLeftTime().Value()); }, [this] { Spawn(); });

  gameData.FeverData()
      .FeverMode()
      .Changes()
      .DistinctUntilChanged()
      .Where([](FeverModeData::Mode mode) { return mode == FeverModeData::Mode::Fever; })
      .Subscribe(disposables, [this](FeverModeData::Mode) {
        warning.ClearPending();
        DestroySnowflakes();
      });
}

float SnowflakeGimmickSpawner::GetSpawnInterval(float leftTime) const {
  // Without a table the interval is drawn at random, and the two bounds may come in either order:
  // 8 and 5 still draw between 5 and 8.
  if (!intervalDataList || intervalDataList->empty()) {
    const float lo = std::min(gimmickTimeData.spawnIntervalMin, gimmickTimeData.spawnIntervalMax);
    const float hi = std::max(gimmickTimeData.spawnIntervalMin, gimmickTimeData.spawnIntervalMax);
    return engine::Random::Rules().Range(lo, hi);
  }
  // The first entry at or above the time left wins. With entries at 30, 60 and 120 in that order,
  // 45 seconds left takes the entry at 60, and 150 passes them all and takes the last.
  for (const GameDataSkyGimmickData::IntervalData& entry : *intervalDataList) {
    if (entry.leftTime >= leftTime) return entry.interval;
  }
  return intervalDataList->back().interval;
}

std::optional<engine::Vec2i> SnowflakeGimmickSpawner::PickLandingCell() const {
  if (!mapInfo) return std::nullopt;
  // A missing or zero-length mask opens the whole field, unlike a mask that has cells but marks
  // none for landing.
  if (!snowflakeMapData || snowflakeMapData->Length() == 0)
    return mapInfo->FieldDataMap().GetRandomLocatableCellOffset(true);
  // A mask with no landing cell leaves nothing to pick.
  if (spawnableMap.empty()) return std::nullopt;
  const engine::Vec2i m =
      spawnableMap[static_cast<std::size_t>(engine::Random::Rules().Range(0, static_cast<int>(spawnableMap.size())))];
  const engine::Vec2i at = snowflakeMapData->SpawnableToMapOffset(stagePosition, m.y, m.x);
  // A mask that reaches past the grid lands nothing there.
  if (!mapInfo->FieldDataMap().IsOnMap(at.y, at.x)) return std::nullopt;
  return at;
}

void SnowflakeGimmickSpawner::Spawn() {
  const std::optional<engine::Vec2i> offset = PickLandingCell();
  // With no cell to land on, this turn passes without a fall.
  if (!offset) return;
  SpawnGuide(*offset, mapInfo->OffsetToPos(*offset, 1));
}

void SnowflakeGimmickSpawner::SpawnGuide(engine::Vec2i offset, engine::Vec3 position) {
  const engine::Vec3 marker[] = {position};
  // The callback runs after this call has returned, so the offset is captured by value.
  warning.Announce(marker, position, [this, offset](engine::SceneObject* shadow) { SpawnSnowflake(offset, shadow); });
}

void SnowflakeGimmickSpawner::SpawnSnowflake(engine::Vec2i offset, engine::SceneObject* shadow) {
  if (!prefab || !mapInfo) return;
  // Parenting to the spawner is what lets FallingCount and DestroySnowflakes find it.
  engine::SceneObject& o = prefab.Instantiate(&Object());
  o.SetPosition(mapInfo->OffsetToPos(offset, 1));
  auto* drop = o.GetComponent<FieldDropGimmick>();
  // Without the drop component no landing would ever be reported, so the shadow is handed back
  // here instead of in the landing handler.
  if (!drop) {
    engine::Log::Error("snow: the falling snowflake template has no drop gimmick");
    engine::World::Get().Destroy(o);
    if (shadow && dropShadowSpawner) dropShadowSpawner->Return(*shadow);
    return;
  }
  drop->SetUp();
  drop->Drop();
  engine::Ref<engine::SceneObject> shadowRef = shadow;
  drop->OnHitGround().Subscribe(warning.SpawnDisposables(), [this, offset, shadowRef](engine::rx::Unit) {
    FrozenInfo info;
    if (engine::SceneObject* s = shadowRef.Get(); s && dropShadowSpawner) dropShadowSpawner->Return(*s);
    if (layer) layer->AddSnowflake(offset, info.interactCells);
    // The info is a local of this handler, so subscribers must copy what they want to keep beyond
    // the call.
    onAddSnowflake.OnNext(&info);
  });
}

int SnowflakeGimmickSpawner::FallingCount() const {
  int count = 0;
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    engine::SceneObject& child = Object().Child(i);
    // An object already marked for destruction can still be in the child list, so it is left out
    // of the count.
    if (!child.IsDestroying() && child.GetComponent<FieldDropGimmick>()) ++count;
  }
  return count;
}

void SnowflakeGimmickSpawner::DestroySnowflakes() {
  // Collected first and destroyed afterwards, so that the child list is not changed while it is
  // being walked by index.
  std::vector<engine::SceneObject*> falling;
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    engine::SceneObject& child = Object().Child(i);
    if (!child.IsDestroying() && child.GetComponent<FieldDropGimmick>()) falling.push_back(&child);
  }
  for (engine::SceneObject* o : falling)
    engine::World::Get().Destroy(*o);
}

}  // namespace CorvatApp::Harvest
