/*
 * Runs the falling lavas of an underground stage. SetUp ends the previous play, reads the stage's
 * lava data and starts the timer, whose callback Spawn picks a size and place and hands the
 * warning a callback to SpawnLava. From there the lava's own events lead on: hitting the ground
 * clears old pools, the end of its collision leaves a new one, and its finish destroys it.
 * Initialize must come before SetUp, since it binds the markers and shadows that the warning uses.
 */
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"

#include <stdexcept>
#include <string>

#include "engine/content/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/lava/field_gimmick_lava.h"
#include "framework/gimmicks/lava/field_gimmick_lava_effect.h"
#include "framework/gimmicks/spawn/field_gimmick_calculater.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"

namespace CorvatApp::Harvest {

namespace {
engine::Ref<UndergroundFieldGimmickLayer> instance;
}  // namespace

void UndergroundFieldGimmickLayer::LavaPatternData::Describe(engine::Describer<LavaPatternData>& d) {
  d.Field("size", &LavaPatternData::size).Required();
  d.Field("pattern", &LavaPatternData::pattern).Required();
}

void UndergroundFieldGimmickLayer::Describe(engine::Describer<UndergroundFieldGimmickLayer>& d) {
  d.Field("patternDataArray", &UndergroundFieldGimmickLayer::patternDataArray).Required();
  d.Field("lavaPrefab", &UndergroundFieldGimmickLayer::lavaPrefab).Required();
  d.Field("dropShadowSpawner", &UndergroundFieldGimmickLayer::dropShadowSpawner).Required();
  d.Field("lavaEffectSpawner", &UndergroundFieldGimmickLayer::lavaEffectSpawner).Required();
  d.Field("gridHolder", &UndergroundFieldGimmickLayer::gridHolder).Required();
  d.Field("colorData", &UndergroundFieldGimmickLayer::colorData).Required();
  d.Field("guideData", &UndergroundFieldGimmickLayer::guideData).Required();
}

UndergroundFieldGimmickLayer::UndergroundFieldGimmickLayer() : warning(*this) {}
UndergroundFieldGimmickLayer::~UndergroundFieldGimmickLayer() = default;

UndergroundFieldGimmickLayer* UndergroundFieldGimmickLayer::Instance() {
  return instance.Get();
}

// The newcomer wins: an earlier layer still registered is destroyed and this one takes its place.
void UndergroundFieldGimmickLayer::OnCreate() {
  if (UndergroundFieldGimmickLayer* earlier = instance.Get(); earlier && earlier != this) {
    engine::World::Get().Destroy(*earlier);
    instance = nullptr;
    engine::Log::Info("Instance is already exsists.");
  }
  instance = this;
}

void UndergroundFieldGimmickLayer::OnDestroy() {
  // The markers and shadows may be gone already: only the timer and the
  // pending falls end here.
  warning.Bind(nullptr, nullptr, nullptr, guideData);
  warning.Stop();
  // Only the registered layer clears the entry; one replaced in OnCreate may end after its
  // successor has registered and must leave that alone.
  if (instance.Get() == this) instance = nullptr;
}

void UndergroundFieldGimmickLayer::Initialize(Stage& stage) {
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->Initialize();
  if (FieldDropShadowSpawner* shadows = dropShadowSpawner.Get()) shadows->Initialize();
  if (FieldGimmickLavaEffectSpawner* pools = lavaEffectSpawner.Get())
    pools->Initialize(stage.MapInfo(), stage.SpawnEffectMap());
  warning.Bind(gridHolder.Get(), colorData, dropShadowSpawner.Get(), guideData);
}

void UndergroundFieldGimmickLayer::SetUp(GameData& gameData, Stage& stage, const PlayerList*) {
  // A retry reuses this layer, so the last play's subscription, timer and lavas go before anything
  // is read anew. A subscription left over would call OnResult again.
  disposables.Clear();
  warning.Stop();
  DestroyLavas();
  mapInfo = &stage.MapInfo();
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->SetUp();
  if (FieldDropShadowSpawner* shadows = dropShadowSpawner.Get()) shadows->SetUp();
  if (FieldGimmickLavaEffectSpawner* pools = lavaEffectSpawner.Get()) pools->SetUp();

  const StageData* stageData = mapInfo->RawStageData();
  // Stays null when the stage has no lava entry or one of another type, which switches the whole
  // layer off below.
  gimmickData = stageData ? dynamic_cast<const GameDataUndergroundGimmickData*>(
                                GetGimmickData(*stageData, GameDataGimmickDataBase::GimmickType::Lava))
                          : nullptr;
  lavaMapData = nullptr;
  spawnableMap.clear();
  if (stageData) {
    stagePosition = stageData->position;
    const SpawnableMapData& lava = stageData->spawnableMapListData.lavaMap;
    if (!lava.IsEmpty()) {
      // Points into the stage data, which must therefore outlive the play; the cell list beside it
      // is this layer's own, as the draw reorders it.
      lavaMapData = &lava;
      spawnableMap = lava.GetSpawnableList();
    }
  }

  isActive = gimmickData != nullptr;
  Object().SetActive(isActive);
  if (!isActive) return;

  gimmickTimeData = gimmickData->GetTimeData(gameData.PlayerCount());
  GameData* data = &gameData;
  Stage* at = &stage;
  // The callbacks keep bare pointers to the game data and the stage, so both must live until the
  // timer is stopped.
  warning.StartTimer(
      gameData, GetSpawnInterval(), [this] { return GetSpawnInterval(); }, [this, data, at] { Spawn(*data, *at); });
  // A lava goes on falling and burning after time up, until the result comes.
  gameData.Mode()
      .AsObservable()
      .DistinctUntilChanged()
      .Where([](GameMode mode) { return mode == GameMode::Result; })
      .Subscribe(disposables, [this](GameMode) { OnResult(); });
}

bool UndergroundFieldGimmickLayer::CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  for (const auto& ref : lavaList) {
    const FieldGimmickLava* lava = ref.Get();
    // A lava whose collision has ended no longer blocks, though it stays in the list until it
    // finishes.
    if (lava && !lava->IsCollisionDeactive() && lava->IsInRange(pickUpData, putDownOffset)) return false;
  }
  return true;
}

void UndergroundFieldGimmickLayer::OnFever() {
  if (!isActive) return;
  // Markers, shadows, pending falls and the reports of live lavas; the pools stay.
  warning.ClearPending();
  // Comes after the reports are dropped, so a lava torn down here can neither leave a pool nor
  // change the list during the walk.
  DestroyLavas();
}

void UndergroundFieldGimmickLayer::OnResult() {
  if (!isActive) return;
  warning.ClearPending();
  DestroyLavas();
}

float UndergroundFieldGimmickLayer::GetSpawnInterval() const {
  return engine::Random::Rules().Range(gimmickTimeData.spawnIntervalMin, gimmickTimeData.spawnIntervalMax);
}

// The first row of the size wins. A row with a null pattern counts as a missing one for Spawn.
const BlockPatternData* UndergroundFieldGimmickLayer::GetPattern(int size) const {
  for (const LavaPatternData& p : patternDataArray) {
    if (p.size == size) return p.pattern;
  }
  return nullptr;
}

std::optional<engine::Vec2i> UndergroundFieldGimmickLayer::GetRandomOffsetFromMap(const BlockPatternData& pattern) {
  if (!lavaMapData || spawnableMap.empty()) return std::nullopt;
  const int n = static_cast<int>(spawnableMap.size());
  // Shuffling the whole list and then walking it tries each cell at most once, so an empty result
  // means that the pattern fits nowhere on the mask.
  for (int i = 0; i < n; ++i)
    std::swap(spawnableMap[static_cast<std::size_t>(i)],
              spawnableMap[static_cast<std::size_t>(engine::Random::Rules().Range(0, n))]);
  for (const engine::Vec2i c : spawnableMap) {
    if (lavaMapData->IsPatternSpawnable(c, pattern)) return lavaMapData->SpawnableToMapOffset(stagePosition, c.y, c.x);
  }
  return std::nullopt;
}

// A space of 1 gives 3 x 3 = 9 positions, from the upper right corner to the lower left.
std::vector<engine::Vec3> UndergroundFieldGimmickLayer::SpawnGuide(engine::Vec2i offset, int space) const {
  std::vector<engine::Vec3> cells;
  if (!mapInfo) return cells;
  for (int dy = space; dy >= -space; --dy) {
    for (int dx = space; dx >= -space; --dx)
      cells.push_back(mapInfo->OffsetToPos(offset + engine::Vec2i(dx, dy), 1));
  }
  return cells;
}

void UndergroundFieldGimmickLayer::Spawn(GameData& gameData, Stage& stage) {
  if (!gimmickData || !mapInfo) return;
  const int size = FieldGimmickCalculater::GetSpawnSize(gimmickData->spawnRate);
  const BlockPatternData* pattern = GetPattern(size);
  if (!pattern) {
    engine::Log::Error("UndergroundFieldGimmickLayer: no lava pattern for size {}", size);
    return;
  }
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  std::optional<engine::Vec2i> corner = GetRandomOffsetFromMap(*pattern);
  // Without a fit on the lava mask, a place for the same pattern is sought on the whole field.
  if (!corner) corner = map.GetRandomLocatableCellOffset(*pattern);
  engine::Vec2i offset;
  if (corner) {
    // From the corner to the centre: corner (4, 4) with size 3 gives (5, 5), the form that the
    // markers and pools expect.
    offset = *corner + engine::Vec2i(size / 2, size / 2);
  } else if (const auto any = map.GetRandomLocatableCellOffset(false)) {
    // Last resort: a single free cell becomes the centre, though the pattern as a whole found no
    // place.
    offset = *any;
  } else {
    return;
  }
  const engine::Vec3 pos = mapInfo->OffsetToPos(offset, 1);
  GameData* data = &gameData;
  Stage* at = &stage;
  // Place and size are captured by value, since the fall comes after this call has returned.
  warning.Announce(SpawnGuide(offset, size / 2), pos, [this, data, at, offset, pos, size](engine::SceneObject* shadow) {
    SpawnLava(*data, *at, offset, pos, size, shadow);
  });
}

void UndergroundFieldGimmickLayer::SpawnLava(GameData& gameData, Stage& stage, engine::Vec2i offset, engine::Vec3 pos,
                                             int size, engine::SceneObject* dropShadow) {
  engine::SceneObject& obj = lavaPrefab.Instantiate(&Object());
  obj.SetPosition(pos);
  engine::Vec3 local = obj.LocalPosition();
  // Height is reset relative to the layer's object, while x and z keep the landing position.
  local.y = 0;
  obj.SetLocalPosition(local);
  FieldGimmickLava* lava = obj.GetComponent<FieldGimmickLava>();
  if (!lava) {
    engine::Destroy(obj);
    // With no lava there is no ground hit to hand the shadow back, so it is returned here.
    if (dropShadow && dropShadowSpawner) dropShadowSpawner->Return(*dropShadow);
    return;
  }
  lavaList.emplace_back(lava);
  lava->SetUp(gameData, stage);
  lava->PlayTween(stage, size);

  // Held by the warning, so its ClearPending also silences lavas that have already fallen.
  engine::rx::Disposables& reports = warning.SpawnDisposables();
  engine::Ref<engine::SceneObject> shadow = dropShadow;
  Stage* at = &stage;
  lava->OnHitGround().Subscribe(reports, [this, shadow, at, offset, size] {
    if (engine::SceneObject* s = shadow.Get(); s && dropShadowSpawner) dropShadowSpawner->Return(*s);
    // Pools overlapping the landing square go now, before this lava leaves its own there;
    // AddEffect relies on that.
    at->SpawnEffectMap().RemoveEffect(offset, size);
  });
  lava->OnCollisionDeactive().Subscribe(reports, [this, offset, pos, size] {
    if (lavaEffectSpawner && gimmickData)
      lavaEffectSpawner->SpawnEffectArea(offset, pos, size, gimmickData->spawnAreaDuration);
  });
  engine::Ref<FieldGimmickLava> ref = lava;
  lava->OnFinished().Subscribe(reports, [this, ref] {
    // Taken off the list before the object is destroyed; entries whose lava is already gone are
    // swept out too.
    std::erase_if(lavaList, [&](const engine::Ref<FieldGimmickLava>& l) { return l.Get() == ref.Get() || !l; });
    if (FieldGimmickLava* l = ref.Get()) engine::Destroy(l->Object());
  });
}

void UndergroundFieldGimmickLayer::DestroyLavas() {
  for (const auto& ref : lavaList) {
    // Switched off first: a burning ground must not strike the field of the
    // play that follows in the frame before it goes.
    if (FieldGimmickLava* lava = ref.Get()) {
      lava->Object().SetActive(false);
      engine::Destroy(lava->Object());
    }
  }
  lavaList.clear();
}

}  // namespace CorvatApp::Harvest
