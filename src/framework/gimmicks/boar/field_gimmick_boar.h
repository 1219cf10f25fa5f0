#pragma once
// One running boar, lent out by the boar spawner for each run along a lane.
// Whenever it enters a new cell it smashes the breakable items under its
// range (each item's layer decides what the hit does), and a player or an
// animal that its trigger touches is stunned. It carries its footstep loop
// and the dust it kicks up.

#include <memory>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/presentation/prefab.h"
#include "framework/sound/se_player.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp {
class ParticleEffectPool;
class ParticleSimulaterController;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class FieldMapSquareRange;
class GameData;
class SquareRange;
class Stage;
class StageMapInfo;

class FieldGimmickBoar : public engine::Component, public IGimmickAffecter, public engine::ITriggerListener {
 public:
  static constexpr const char* boarFootStepSE = "SE_036";
  static constexpr const char* boarAttackSE = "SE_037";

  // World units a second: one is two cells.
  float speed = 1;
  engine::Ref<ParticleSimulaterController> smokeParticle;
  engine::Ref<FieldMapSquareRange> squareRange;
  Prefab breakEffectPrefab;

  float Speed() const { return speed; }
  const SquareRange* Range() const;
  GameDataGimmickDataBase::GimmickType GimmickType() const override {
    return GameDataGimmickDataBase::GimmickType::Boar;
  }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }

  // Once, when the pool makes the boar.
  void Initialize(Stage& stage);
  // At every rent, before the spawner places it: `size` cells wide.
  void SetUp(GameData& gameData, int size);
  // Where the smash bursts come from; made one by one without it.
  void SetBreakEffectPool(std::weak_ptr<ParticleEffectPool> pool) { breakEffectPool = std::move(pool); }
  void PlayFootStep();
  void StopFootStep();
  bool IsFootStepPlaying() const { return static_cast<bool>(boarFootStepSEAudioSource); }

  void OnUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::Describer<FieldGimmickBoar>& d);

 private:
  void DestroyFieldObj(Stage& stage);
  void SpawnBreakEffect(engine::Vec3 pos, int size);

  engine::Ref<Stage> stage;
  std::weak_ptr<ParticleEffectPool> breakEffectPool;
  StageMapInfo* mapInfo = nullptr;
  SEPlayer::HolderPtr boarFootStepSEAudioSource;
  engine::rx::Disposables disposables{this};
  engine::Vec2i prevOffsetOnMap{0, 0};
  engine::Vec3 defaultScale{1, 1, 1};
};

}  // namespace CorvatApp::Harvest
