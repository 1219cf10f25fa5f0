#pragma once
// What a moving hazard does to a pad or keyboard player: it sits on the
// character's model, whose collider the boars, falling coconuts and lava
// touch. Boars, coconuts and lava stun the player for the tuning's stun
// time (a boar or coconut also with a hit puff); a stun is neither restarted
// nor lengthened by another hit, and every stun counts towards the unlucky
// player's achievement.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"

namespace CorvatApp::Harvest {

class GameDataPlayableData;
class HitEffectSpawner;
class Player;
class PlayerState;

class PlayerGimmickAffecter : public engine::Component, public ICollisionGimmickApplyer {
 public:
  static constexpr int UnluckyStunCount = 30;

  const GameDataPlayableData* playableData = nullptr;
  engine::Ref<HitEffectSpawner> effectSpawner;

  // At every set-up of the player: a pending stun is dropped.
  void SetUp(Player& player);
  // For a player that is not a full Player (tests): the state it stuns.
  void SetUp(PlayerState& state);
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3 affecterPos) override;
  void SetPlayerStun();
  bool IsStunPending() const { return stunPending; }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<PlayerGimmickAffecter>& d);

 private:
  PlayerState* State() const;

  engine::Ref<Player> player;
  PlayerState* state = nullptr;
  bool stunPending = false;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
