#pragma once
// One lava of an underground stage: a flow that pours down onto a square of
// the field and the burning ground it spreads into there. While the ground
// burns it destroys the items under it, every frame, and stuns whoever steps
// into it; then it dies down (the spot becomes a lava pool, which the owner
// makes) and the lava is over. The owner hears of three moments: the flow
// hitting the ground, the burning ending, and the spreading animation ending.

#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/geometry/square_range.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/view_helpers.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp::Harvest {

class GameData;
class GameDataLavaEffectData;
class PickUpCellData;
class Stage;
class StageMapInfo;

// The burning ground: its spreading animation, particles, the square of the
// field it covers and, below it, its collision volume.
class FieldGimmickLavaGround : public engine::Component, public IGimmickAffecter {
 public:
  static constexpr const char* StateSpread = "Default";
  // The size in cells that the ground's template is built for.
  static constexpr int BaseSize = 3;

  const GameDataLavaEffectData* effectData = nullptr;
  engine::Ref<SimpleAnimationChanger> animationChanger;
  std::vector<engine::Ref<engine::anim::ParticleSystem>> particles;
  engine::Ref<FieldMapSquareRange> squareRange;
  engine::Ref<SimpleEventReceiver> eventReceiver;

  // Hidden until the flow lands.
  void SetUp(Stage& stage);
  void SetSize(int size);
  // Shows the ground, spreads it and burns every frame until the animation's
  // first event; completes when the spreading animation has stopped.
  engine::rx::Observable<engine::rx::Unit> StartSpread(Stage& stage, int size);
  engine::rx::Observable<engine::rx::Unit> SpreadAnimation();
  // The cell's centre lies inside the ground's square, borders included.
  bool IsInRange(engine::Vec2i offset) const;
  // Every event that the spreading animation sends.
  engine::rx::Observable<std::string> OnCollisionDeactive() const;
  // One burning step: every item in the square but obstacles is struck.
  void DestroyFieldObj(Stage& stage);

  float SpreadSpeed() const;
  bool IsCollisionDeactive() const { return isCollisionDeactive; }
  GameDataGimmickDataBase::GimmickType GimmickType() const override {
    return GameDataGimmickDataBase::GimmickType::Lava;
  }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }

  static void Describe(engine::Describer<FieldGimmickLavaGround>& d);

 private:
  StageMapInfo* mapInfo = nullptr;
  SimpleAnimationWaiter animationWaiter;
  bool isCollisionDeactive = false;
  engine::rx::Disposables disposables{this};
};

// The ground's collision volume: stuns the players and animals that touch it.
class FieldGimmickLavaGroundCollision : public engine::Component,
                                        public IGimmickAffecter,
                                        public engine::ITriggerListener {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  GameDataGimmickDataBase::GimmickType GimmickType() const override {
    return GameDataGimmickDataBase::GimmickType::Lava;
  }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }

  static void Describe(engine::Describer<FieldGimmickLavaGroundCollision>&) {}
};

class FieldGimmickLava : public engine::Component {
 public:
  static constexpr const char* lavaFlowSE = "SE_044";
  static constexpr const char* lavaGroundSE = "SE_045";

  Prefab flowPrefab;
  Prefab groundPrefab;

  FieldGimmickLava();

  // The flow at its drop height over the lava, the ground hidden under it.
  void SetUp(GameData& gameData, Stage& stage);
  // The flow falls; at its landing the ground spreads to `size` cells across.
  void PlayTween(Stage& stage, int size);
  // Whether the carried group, put down there, would touch the ground; false
  // until the flow has landed.
  bool IsInRange(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) const;

  bool IsCollisionDeactive() const;
  engine::rx::Observable<engine::rx::Unit> OnHitGround() const;
  engine::rx::Observable<engine::rx::Unit> OnCollisionDeactive() const { return onCollisionDeactive.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnFinished() const { return onFinished.AsObservable(); }
  FieldDropGimmick* Flow() const { return flowObj.Get(); }
  FieldGimmickLavaGround* Ground() const { return groundObj.Get(); }

  void OnDestroy() override;
  static void Describe(engine::Describer<FieldGimmickLava>& d);

 private:
  engine::Ref<FieldDropGimmick> flowObj;
  engine::Ref<FieldGimmickLavaGround> groundObj;
  engine::rx::Subject<engine::rx::Unit> onCollisionDeactive;
  engine::rx::Subject<engine::rx::Unit> onFinished;
  bool isCollisionReported = false;
  bool isFinishReported = false;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
