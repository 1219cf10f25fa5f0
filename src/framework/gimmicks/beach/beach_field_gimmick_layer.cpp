/*
 * Drops coconuts onto a beach stage on a repeating random timer. Initialize binds the warning to
 * its grid, colours and shadows, and SetUp then reads the stage data, decides whether the layer is
 * active and starts the warning's timer. That timer calls Spawn, which draws a cell and announces
 * it, with SpawnCoconut as the callback. SpawnCoconut creates the coconut as a child of this
 * object and tweens it down; on landing it goes to the coconut layer. Falling coconuts are found
 * again through the child list, so no separate list is kept.
 */
#include "framework/gimmicks/beach/beach_field_gimmick_layer.h"

#include <array>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/layers/coconut/field_coconut_layer.h"
#include "framework/layers/coconut/field_coconut_object.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_effect_data.h"

namespace CorvatApp::Harvest {

BeachFieldGimmickLayer::BeachFieldGimmickLayer() : warning(*this) {}

void BeachFieldGimmickLayer::Describe(engine::Describer<BeachFieldGimmickLayer>& d) {
  d.Field("coconutPrefab", &BeachFieldGimmickLayer::coconutPrefab).Required();
  d.Field("dropShadowSpawner", &BeachFieldGimmickLayer::dropShadowSpawner).Required();
  d.Field("effectData", &BeachFieldGimmickLayer::effectData);
  d.Field("gridHolder", &BeachFieldGimmickLayer::gridHolder).Required();
  d.Field("colorData", &BeachFieldGimmickLayer::colorData).Required();
  d.Field("guideData", &BeachFieldGimmickLayer::guideData);
}

const GameDataDropEffectData& BeachFieldGimmickLayer::DropData() const {
  static const GameDataDropEffectData defaults;
  return effectData ? *effectData : defaults;
}

void BeachFieldGimmickLayer::Initialize(Stage&) {
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->Initialize();
  warning.Bind(gridHolder.Get(), colorData, dropShadowSpawner.Get(), guideData);
}

// Can run again on a layer already in play: the old timer and the coconuts still falling go first,
// before the map and layer pointers they use are replaced.
void BeachFieldGimmickLayer::SetUp(GameData& gameData, Stage& stage, const PlayerList*) {
  warning.Stop();
  DestroyCoconuts();
  mapInfo = &stage.MapInfo();
  coconutLayer = dynamic_cast<FieldCoconutLayer*>(stage.GetLayer(ItemType::Coconut));
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->SetUp();
  if (FieldDropShadowSpawner* shadows = dropShadowSpawner.Get()) shadows->SetUp();

  const StageData* stageData = mapInfo->RawStageData();
  const auto* data = stageData ? dynamic_cast<const GameDataBeachGimmickData*>(
                                     GetGimmickData(*stageData, GameDataGimmickDataBase::GimmickType::Coconut))
                               : nullptr;
  // The pointer and the list are kept together because they answer different questions: the
  // pointer tells whether the stage has a mask, the list which cells it marks. GetLandingCell
  // treats a missing mask and an empty list differently.
  coconutMapData = stageData ? &stageData->spawnableMapListData.coconutMap : nullptr;
  spawnableMap = coconutMapData ? coconutMapData->GetSpawnableList() : std::vector<engine::Vec2i>{};

  // Both the gimmick data and a coconut layer to land in are needed. An inactive layer returns
  // before StartTimer, so the timer stopped above stays stopped.
  isActive = data != nullptr && coconutLayer != nullptr;
  Object().SetActive(isActive);
  if (!isActive) return;

  // Must be filled before StartTimer, since GetSpawnInterval reads it for the first wait while the
  // arguments are evaluated.
  intervalData = data->GetIntervalData(gameData.PlayerCount());
  Stage* s = &stage;
  warning.StartTimer(
      gameData, GetSpawnInterval(), [this] { return GetSpawnInterval(); }, [this, s] { Spawn(*s); });
}

void BeachFieldGimmickLayer::OnFever() {
  if (!isActive) return;
  warning.ClearPending();
  DestroyCoconuts();
}

float BeachFieldGimmickLayer::GetSpawnInterval() const {
  return engine::Random::Rules().Range(intervalData.spawnIntervalMin, intervalData.spawnIntervalMax);
}

std::optional<engine::Vec2i> BeachFieldGimmickLayer::GetLandingCell(std::span<const engine::Vec2i> spawnableMap,
                                                                    const SpawnableMapData* coconutMapData,
                                                                    const StageMapInfo& mapInfo) {
  if (!coconutMapData || coconutMapData->IsEmpty()) return mapInfo.FieldDataMap().GetRandomLocatableCellOffset(true);
  // A mask drawn over the field that marks no cell keeps every coconut off
  // it: nothing falls, rather than falling where the mask forbids.
  if (spawnableMap.empty()) return std::nullopt;
  // The upper end of the whole-number Range is excluded, so five cells give an index from 0 to 4.
  // The empty check above keeps the index valid.
  const engine::Vec2i cell =
      spawnableMap[static_cast<std::size_t>(engine::Random::Rules().Range(0, static_cast<int>(spawnableMap.size())))];
  const StageData* stageData = mapInfo.RawStageData();
  // The mask takes y before x; swapping them would transpose the landing cells.
  return coconutMapData->SpawnableToMapOffset(stageData ? stageData->position : engine::Vec3i{0, 0, 0}, cell.y, cell.x);
}

void BeachFieldGimmickLayer::Spawn(Stage& stage) {
  const std::optional<engine::Vec2i> offset = GetLandingCell(spawnableMap, coconutMapData, stage.MapInfo());
  if (!offset) return;
  SpawnGuide(stage.MapInfo().OffsetToPos(*offset, 1), *offset);
}

void BeachFieldGimmickLayer::SpawnGuide(engine::Vec3 position, engine::Vec2i offset) {
  const std::array<engine::Vec3, 1> markers{position};
  warning.Announce(markers, position, [this, offset](engine::SceneObject* shadow) { SpawnCoconut(offset, shadow); });
}

// The shadow is on loan from the spawner: both early exits give it back at once, and otherwise the
// landing callback does.
void BeachFieldGimmickLayer::SpawnCoconut(engine::Vec2i offset, engine::SceneObject* shadow) {
  engine::Ref<engine::SceneObject> shadowRef = shadow;
  if (!mapInfo || !coconutPrefab) {
    if (shadow && dropShadowSpawner) dropShadowSpawner->Return(*shadow);
    return;
  }
  const engine::Vec3 end = mapInfo->OffsetToPos(offset, 1);
  // The start is straight above the cell. DropHeight is used as an absolute y and is not added to
  // the cell's own height.
  const engine::Vec3 start{end.x, DropData().DropHeight(), end.z};
  engine::SceneObject& o = coconutPrefab.Instantiate(&Object());
  auto* coconut = o.GetComponent<FieldCoconutObject>();
  if (!coconut) {
    engine::World::Get().Destroy(o);
    if (shadow && dropShadowSpawner) dropShadowSpawner->Return(*shadow);
    return;
  }
  coconut->SetRank(FieldCellData::RankMin);
  o.SetPosition(start);
  const float speed = DropData().DropSpeed();
  // Falling from y 10 to y 0 at speed 5 takes 2 seconds. A speed of zero or less gives duration 0
  // and avoids the division.
  const float duration = speed > 0 ? glm::length(end - start) / speed : 0.0f;
  engine::Ref<FieldCoconutObject> ref = coconut;
  coconut->StartDrop();
  // The tween belongs to the coconut: destroying a falling coconut ends its fall.
  engine::tween::To(
      coconut, [&o] { return o.Position(); }, [&o](engine::Vec3 p) { o.SetPosition(p); }, end, duration)
      .SetEase(DropData().EaseType())
      .SetOwner(this)
      .OnComplete([this, ref, shadowRef, offset] {
        FieldCoconutObject* c = ref.Get();
        // Fever or a retry took it in this very frame: it lands nowhere.
        if (!c || c->Object().IsDestroying()) return;
        if (engine::SceneObject* s = shadowRef.Get(); s && dropShadowSpawner) dropShadowSpawner->Return(*s);
        c->FinishDrop();
        if (coconutLayer)
          coconutLayer->AddCoconut(offset, *c);
        else
          c->Burst();
      });
}

// Only children carrying a FieldCoconutObject are taken. Those already being destroyed are
// skipped, so a second call in the same frame does not destroy them twice.
void BeachFieldGimmickLayer::DestroyCoconuts() {
  engine::SceneObject& self = Object();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::SceneObject& child = self.Child(i);
    if (!child.IsDestroying() && child.GetComponent<FieldCoconutObject>()) engine::World::Get().Destroy(child);
  }
}

}  // namespace CorvatApp::Harvest
