/*
 * Readies the effect pools of a stage scene and clears the effect layer between plays;
 * DirectorHolder, independent of that, switches presentation objects on. Initialize has to run
 * before SetUp, since it publishes the instance and initializes the pools that SetUp fills. SetUp
 * sweeps the layer first, asking the pools which children are theirs, and then starts the
 * preloads, which go on under the preloads subscriptions.
 */
#include "framework/stage/effects/game_effect_pool_holder.h"

#include "framework/field/data/stage_data.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"

namespace CorvatApp::Harvest {

void GameEffectPoolHolder::Describe(engine::Describer<GameEffectPoolHolder>& d) {
  d.Field("threshold", &GameEffectPoolHolder::threshold);
  d.Field("preloadParticlePool", &GameEffectPoolHolder::preloadParticlePool);
  d.Field("lavaSmokeEffectPool", &GameEffectPoolHolder::lavaSmokeEffectPool);
  d.Field("hitEffectPool", &GameEffectPoolHolder::hitEffectPool);
  d.Field("effectLayerParent", &GameEffectPoolHolder::effectLayerParent).Required();
  d.Field("frostEffectLayer", &GameEffectPoolHolder::frostEffectLayer).Required();
  d.Operation("Initialize", &GameEffectPoolHolder::Initialize);
}

void GameEffectPoolHolder::Initialize() {
  instance = this;
  if (PreloadParticleEffectPoolHolder* common = preloadParticlePool.Get()) common->Initialize();
  lavaSmokeEffectPool.Initialize();
  if (HitEffectParticlePoolHolder* hits = hitEffectPool.Get()) hits->Initialize();
}

HitEffectParticlePoolHolder* GameEffectPoolHolder::HitEffectPool() const {
  return hitEffectPool.Get();
}

void GameEffectPoolHolder::SetUp(const StageData& stageData) {
  RemoveLooseEffects();
  // The hit effect pool is only initialized, not filled here.
  if (PreloadParticleEffectPoolHolder* common = preloadParticlePool.Get()) common->SetUp(stageData, threshold);
  SetUpGimmickEffects(stageData);
}

void GameEffectPoolHolder::RemoveLooseEffects() {
  engine::SceneObject* layer = effectLayerParent.Get();
  if (!layer) return;
  // Destroying waits for the end of the frame, so the children stay in place meanwhile.
  for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
    engine::SceneObject& effect = layer->Child(i);
    if (!IsPooled(effect)) engine::Destroy(effect);
  }
}

// Asks the pools themselves, because a loose effect can carry the same component as a pooled one.
// A further pool whose effects are placed under effectLayerParent must be asked here too, or SetUp
// destroys its effects while the pool still counts on them.
bool GameEffectPoolHolder::IsPooled(const engine::SceneObject& effect) const {
  auto ownedBy = [&effect](const ParticleEffectHolder& h) {
    const ParticleSyncSimulater* s = effect.GetComponent<ParticleSyncSimulater>();
    return s && h.EffectPool && h.EffectPool->Owns(*s);
  };
  if (ownedBy(lavaSmokeEffectPool)) return true;
  if (const PreloadParticleEffectPoolHolder* common = preloadParticlePool.Get()) {
    for (const ParticleEffectHolder& h : common->commonEffectList) {
      if (ownedBy(h)) return true;
    }
  }
  const HitEffectParticlePoolHolder* hits = hitEffectPool.Get();
  const HitEffectParticlePool* hitPool = hits ? hits->EffectPool() : nullptr;
  const HitEffectParticle* hit = effect.GetComponent<HitEffectParticle>();
  return hitPool && hit && hitPool->Owns(*hit);
}

void GameEffectPoolHolder::SetUpGimmickEffects(const StageData& stageData) {
  // Null entries are skipped, and each matching gimmick asks for the same count, the stage's tile
  // count.
  for (const GameDataGimmickDataBase* gimmick : stageData.gimmickDataList) {
    if (gimmick && gimmick->IsGimmickMatchStage(GameStageType::Underground))
      SetUpUndergroundGimmickEffects(stageData.filedTileCount);
  }
}

void GameEffectPoolHolder::SetUpUndergroundGimmickEffects(int preloadCount) {
  if (!lavaSmokeEffectPool.EffectPool) return;
  // Owned by the holder: the filling stops when it is destroyed.
  lavaSmokeEffectPool.EffectPool->PreloadAsync(preloadCount, threshold).Subscribe(preloads, [] {});
}

void GameEffectPoolHolder::OnDestroy() {
  preloads.Clear();
  // Another holder may have registered before this one is destroyed; its entry must stay.
  if (instance.Get() == this) instance = nullptr;
}

void DirectorHolder::Describe(engine::Describer<DirectorHolder>& d) {
  d.Field("bindObjList", &DirectorHolder::bindObjList);
  d.Operation("SetUp", &DirectorHolder::SetUp);
  d.Operation("Play", &DirectorHolder::Play);
}

// Has to run before each change of the shown object: Play(0) followed by Play(2) alone leaves both
// visible.
void DirectorHolder::SetUp() {
  for (const auto& o : bindObjList) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(false);
  }
}

void DirectorHolder::Play(int index) {
  // The negative test comes first, as a negative index would turn into a huge one in the cast.
  if (index < 0 || static_cast<std::size_t>(index) >= bindObjList.size()) return;
  if (engine::SceneObject* obj = bindObjList[static_cast<std::size_t>(index)].Get()) obj->SetActive(true);
}

}  // namespace CorvatApp::Harvest
