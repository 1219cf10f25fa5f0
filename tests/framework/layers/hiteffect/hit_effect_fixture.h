/*
 * Builds in code the scene objects that hit effects need, so tests can run without shipped
 * content. Constructing EffectPools makes two inactive templates, gives them to a hit pool and a
 * smoke pool, and initializes the holder once its fields are set. Spawners then place effects
 * under the holder's effect layer, where Live and LiveHit find them, while HitPool and SmokePool
 * give access to the effects at rest. Affecter supplies the hazard for tests that strike an object
 * directly.
 */
#pragma once
// A stage's effect pools made in code: a hit effect and a lava smoke of one
// short burst each, in a holder that is the stage's instance.

#include "engine/anim/particle_system.h"
#include "engine/scene/scene_object.h"
#include "framework/camera/camera_helpers.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"
#include "framework/stage/effects/game_effect_pool_holder.h"

namespace hit_test {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

inline engine::anim::ParticleSystem& Burst(engine::SceneObject& o) {
  auto& p = o.AddComponent<engine::anim::ParticleSystem>();
  p.SetPlayOnAwake(false);
  p.SetLooping(false);
  p.SetDuration(0.1f);
  p.SetRate(0);
  p.SetLifetime(0.3f, 0.3f);
  p.AddBurst({0, 6, 1, 0.01f});
  return p;
}

// The struct does not delete the scene objects behind its raw pointers. Construct it inside a
// running engine test, before the first spawn that should show.
struct EffectPools {
  GameEffectPoolHolder* holder = nullptr;
  HitEffectParticlePoolHolder* hits = nullptr;
  engine::SceneObject* hitTemplate = nullptr;

  EffectPools() {
    engine::SceneObject& pools = engine::SceneObject::Create("Pools");
    hitTemplate = &engine::SceneObject::Create("HitTemplate");
    // A scale other than 1 lets tests tell multiplying from overwriting: rank 2 must give 0.5 * 2
    // = 1, and rank 1 must give 0.5.
    hitTemplate->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto& simulater = hitTemplate->AddComponent<ParticleSyncSimulater>();
    simulater.particles = {&Burst(*hitTemplate)};
    auto& billboard = hitTemplate->AddComponent<BillBoard>();
    billboard.isLookOnStart = false;
    auto& effect = hitTemplate->AddComponent<HitEffectParticle>();
    effect.simulater = &simulater;
    effect.billboard = &billboard;
    // The template stays inactive so that it does not run as an effect itself; the pool works from
    // it.
    hitTemplate->SetActive(false);

    engine::SceneObject& smoke = engine::SceneObject::Create("SmokeTemplate");
    smoke.AddComponent<ParticleSyncSimulater>().particles = {&Burst(smoke)};
    smoke.SetActive(false);

    hits = &engine::SceneObject::Create("Hits", &pools).AddComponent<HitEffectParticlePoolHolder>();
    hits->layer = &engine::SceneObject::Create("HitLayer", &pools);
    // The second member takes a template built in the scene; the first is for one loaded from the
    // content database.
    hits->effectPrefab = Prefab{nullptr, hitTemplate};
    holder = &pools.AddComponent<GameEffectPoolHolder>();
    holder->hitEffectPool = hits;
    holder->lavaSmokeEffectPool.layer = &engine::SceneObject::Create("SmokeLayer", &pools);
    holder->lavaSmokeEffectPool.prefab = Prefab{nullptr, &smoke};
    holder->effectLayerParent = &engine::SceneObject::Create("EffectLayer", &pools);
    holder->frostEffectLayer = &engine::SceneObject::Create("FrostLayer", &pools);
    // Must stay last, after the pools, prefabs and layers above have been assigned.
    holder->Initialize();
  }
  HitEffectParticlePool& HitPool() const { return *hits->EffectPool(); }
  // The effects standing on the field now, in the order they were placed.
  std::vector<engine::SceneObject*> Live() const {
    // A finished effect is moved back under its pool's layer and so drops out of this list.
    // Indices therefore hold only until the next effect returns.
    std::vector<engine::SceneObject*> out;
    engine::SceneObject* layer = holder->EffectLayerParent();
    for (std::size_t i = 0; i < layer->ChildCount(); ++i)
      out.push_back(&layer->Child(i));
    return out;
  }
  // Gives null past the end of the list, and also for an effect without a HitEffectParticle, such
  // as the lava smoke.
  HitEffectParticle* LiveHit(std::size_t i) const {
    std::vector<engine::SceneObject*> live = Live();
    return i < live.size() ? live[i]->GetComponent<HitEffectParticle>() : nullptr;
  }
  ParticleEffectPool& SmokePool() const { return *holder->LavaSmokeEffectPool().EffectPool; }
};

// A hazard of one kind.
struct Affecter : IGimmickAffecter {
  GameDataGimmickDataBase::GimmickType type;
  explicit Affecter(GameDataGimmickDataBase::GimmickType t) : type(t) {}
  GameDataGimmickDataBase::GimmickType GimmickType() const override { return type; }
  // The effect type is the same for every kind of hazard; just the gimmick type varies between
  // tests.
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }
};

}  // namespace hit_test
