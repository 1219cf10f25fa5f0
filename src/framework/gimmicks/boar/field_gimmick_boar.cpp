/*
 * Follows a boar's position and applies its hits by two separate paths. On the grid, OnUpdate
 * notices a new cell and DestroyFieldObj hits the breakable items in range; in physics,
 * OnTriggerEnter hits whatever collider carries an ICollisionGimmickApplyer. Initialize comes
 * first, as it stores the stage, the map and the unscaled size; SetUp then readies the same boar
 * for each run. The footstep loop lasts until play ends, or until the boar is stopped or
 * destroyed.
 */
#include "framework/gimmicks/boar/field_gimmick_boar.h"

#include "engine/content/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/square_range.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/gimmicks/frost/frost_cell_utility.h"
#include "framework/presentation/particle_effects.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"

namespace CorvatApp::Harvest {

void FieldGimmickBoar::Describe(engine::Describer<FieldGimmickBoar>& d) {
  d.Field("speed", &FieldGimmickBoar::speed);
  d.Field("smokeParticle", &FieldGimmickBoar::smokeParticle);
  d.Field("squareRange", &FieldGimmickBoar::squareRange).Required();
  d.Field("breakEffectPrefab", &FieldGimmickBoar::breakEffectPrefab);
}

const SquareRange* FieldGimmickBoar::Range() const {
  return squareRange.Get();
}

// defaultScale has to be read before the first SetUp scales the object, since every later size is
// worked out from it.
void FieldGimmickBoar::Initialize(Stage& owner) {
  defaultScale = Object().LocalScale();
  stage = &owner;
  mapInfo = &owner.MapInfo();
  prevOffsetOnMap = mapInfo->PosToOffset(Object().Position());
}

// The smash check follows the boar's position for as long as it is shown,
// whatever the game mode: a boar keeps running to the end of its lane.
void FieldGimmickBoar::OnUpdate() {
  Stage* s = stage.Get();
  if (!s || !mapInfo) return;
  const engine::Vec2i c = mapInfo->PosToOffset(Object().Position());
  // Staying within a cell costs nothing: going from (4, 2) to (5, 2) over many updates triggers a
  // single sweep.
  if (c == prevOffsetOnMap) return;
  DestroyFieldObj(*s);
  prevOffsetOnMap = c;
}

void FieldGimmickBoar::SetUp(GameData& gameData, int size) {
  // Ends the mode subscription of the previous run; otherwise every rent would add one more.
  disposables.Clear();
  // Scaled from the stored default, not the current scale, so a run of size 2 followed by one of
  // size 3 ends at 3 times, not 6.
  Object().SetLocalScale(defaultScale * static_cast<float>(size));
  if (mapInfo) prevOffsetOnMap = mapInfo->PosToOffset(Object().Position());
  if (ParticleSimulaterController* smoke = smokeParticle.Get()) smoke->Play();
  // Started before the subscription below, so that a mode reported there finds a loop to stop.
  PlayFootStep();
  // Time up or any other end of play silences the run; it stays silent to
  // the end of the lane.
  gameData.Mode().AsObservable().DistinctUntilChanged().Subscribe(disposables, [this](GameMode mode) {
    if (mode != GameMode::Playing) StopFootStep();
  });
}

void FieldGimmickBoar::PlayFootStep() {
  // A held loop is kept, so repeated calls don't stack a second one.
  if (boarFootStepSEAudioSource) return;
  SEPlayer* se = SEPlayer::Instance();
  if (!se) return;
  // The holder comes back at once, its source once the clip has loaded.
  se->PlayClipSet(
      boarFootStepSE, true, [this](const SEPlayer::HolderPtr& holder) { boarFootStepSEAudioSource = holder; },
      [](const SEPlayer::HolderPtr&) {});
}

void FieldGimmickBoar::StopFootStep() {
  if (!boarFootStepSEAudioSource) return;
  // The member is emptied before StopPlay runs, so a further call returns at the check above.
  SEPlayer::HolderPtr holder = std::move(boarFootStepSEAudioSource);
  boarFootStepSEAudioSource.reset();
  if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(holder, true);
}

void FieldGimmickBoar::DestroyFieldObj(Stage& s) {
  const FieldMapSquareRange* range = squareRange.Get();
  if (!range || !mapInfo) return;
  FieldCellDataMap& cells = mapInfo->FieldDataMap();
  const int r = range->GetCellRange();
  const engine::Vec2i c = mapInfo->PosToOffset(range->Center());
  const engine::Vec3 affecterPos = Object().Position();
  bool isDestroyed = false;
  // Walks the square around the range's centre, 3 by 3 cells for r = 1, and leaves the exact shape
  // to IsInRangeXZ.
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const engine::Vec2i o = c + engine::Vec2i(dx, dy);
      const FieldCellPtr cell = cells.GetCell(o.y, o.x);
      if (!cell) continue;
      const engine::Vec3 p = mapInfo->OffsetToPos(o, 1);
      if (!range->IsInRangeXZ(p)) continue;
      // The rank and the frozen state are read before ApplyGimmick, because the hit may change the
      // cell. The rank sizes the burst; a cell without rank data counts as RankMin.
      const RankBindCellPtr block = cells.GetRankData(o);
      const FieldItemData* item = cell->ItemData();
      if (!item || !item->IsBreakable()) continue;
      const bool wasFrozen = cell->IsOnFreeze();
      if (auto* applyer = dynamic_cast<ICellGimmickApplyer*>(s.GetLayer(item->GetItemType()))) {
        const int rank = block ? block->Rank() : FieldCellData::RankMin;
        applyer->ApplyGimmick(*this, o, affecterPos);
        SpawnBreakEffect(p, rank);
        isDestroyed = true;
      }
      // Depends on the state before the hit, and runs even when the item's layer takes no gimmick
      // hits.
      if (wasFrozen) FrostCellUtility::CheckPickupDefrost(*mapInfo, o);
    }
  }
  if (!isDestroyed) return;
  // Links, ranks and panel edges are rebuilt once for the whole sweep, not per cell. A sweep that
  // hit nothing has returned by now, without rebuild or sound.
  cells.UpdateLink();
  cells.UpdateRank();
  mapInfo->UpdatePanelEdge();
  if (SEPlayer* se = SEPlayer::Instance()) se->PlayOneShotOverlap(boarAttackSE, 0.5f, 0.5f);
}

void FieldGimmickBoar::SpawnBreakEffect(engine::Vec3 pos, int size) {
  if (std::shared_ptr<ParticleEffectPool> pool = breakEffectPool.lock()) {
    ParticleSyncSimulater& burst = pool->Rent();
    burst.Object().SetPosition(pos);
    burst.Object().SetLocalScale(burst.Object().LocalScale() * static_cast<float>(size));
    // The callback holds the pool weakly, so a burst still playing doesn't keep it alive; if the
    // pool is gone, nothing is returned.
    std::weak_ptr<ParticleEffectPool> home = pool;
    ParticleSyncSimulater* b = &burst;
    // It goes back by itself once it has died out, whatever became of the boar.
    burst.PlayUnSyncAsObservable().Subscribe(burst.Lifetime(), [home, b](engine::rx::Unit) {
      if (auto p = home.lock()) p->ReturnObj(*b);
    });
    return;
  }
  // Without a pool a single effect is made and destroyed after playing; without a prefab the smash
  // has no burst.
  if (!breakEffectPrefab) return;
  GameEffectPoolHolder* holder = GameEffectPoolHolder::Instance();
  engine::SceneObject* parent = holder ? holder->EffectLayerParent() : nullptr;
  engine::SceneObject& effect = breakEffectPrefab.Instantiate(parent);
  effect.SetPosition(pos);
  effect.SetLocalScale(effect.LocalScale() * static_cast<float>(size));
  PlayOnceAndDestroy(effect);
}

void FieldGimmickBoar::OnTriggerEnter(engine::Collider& other) {
  auto* target = other.Object().GetComponent<ICollisionGimmickApplyer>();
  if (!target) return;
  target->ApplyGimmick(*this, Object().Position());
  if (SEPlayer* se = SEPlayer::Instance()) se->PlayOneShotOverlap(boarAttackSE, 0.5f, 0.5f);
}

void FieldGimmickBoar::OnDestroy() {
  // The loop plays through SEPlayer, so it has to be stopped explicitly when the boar goes.
  StopFootStep();
  disposables.Clear();
}

}  // namespace CorvatApp::Harvest
