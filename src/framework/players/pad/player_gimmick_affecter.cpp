/*
 * Applies hazard hits to a player: ApplyGimmick picks the reaction by hazard type, and
 * SetPlayerStun stuns the player and starts the timer that ends it. SetUp must come first, since
 * without a state no stun is applied.
 */
#include "framework/players/pad/player_gimmick_affecter.h"

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/achievement/achievement_service.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"
#include "framework/players/pad/player.h"
#include "framework/players/pad/player_state.h"
#include "framework/save/game_data_repository.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

using GimmickType = GameDataGimmickDataBase::GimmickType;

void PlayerGimmickAffecter::Describe(engine::Describer<PlayerGimmickAffecter>& d) {
  d.Field("playableData", &PlayerGimmickAffecter::playableData).Required();
  d.Field("effectSpawner", &PlayerGimmickAffecter::effectSpawner);
}

void PlayerGimmickAffecter::SetUp(Player& owner) {
  player = &owner;
  SetUp(owner.State());
}

// Cancels the last play's timer, which would otherwise write None and playable into the state in
// the middle of the new play. The state is kept as a plain pointer, so its owner must outlive its
// use here.
void PlayerGimmickAffecter::SetUp(PlayerState& playerState) {
  disposables.Clear();
  stunPending = false;
  state = &playerState;
}

PlayerState* PlayerGimmickAffecter::State() const {
  return state;
}

// `affecterPos` matters only for the boar, whose effect is turned using it. The effect appears
// even when the player is already stunned and SetPlayerStun does nothing.
void PlayerGimmickAffecter::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3 affecterPos) {
  HitEffectSpawner* effects = effectSpawner.Get();
  const engine::Vec3 at = Object().Position();
  switch (affecter.GimmickType()) {
    case GimmickType::Boar:
      SetPlayerStun();
      if (effects) effects->SpawnHitEffectWithRotate(at, affecterPos, 1);
      break;
    case GimmickType::Coconut:
      SetPlayerStun();
      if (effects) effects->SpawnHitEffect(at, 1);
      break;
    case GimmickType::Lava: SetPlayerStun(); break;
    default: break;
  }
}

void PlayerGimmickAffecter::SetPlayerStun() {
  PlayerState* s = State();
  // A hit during a stun neither lengthens it nor adds to the stun count.
  if (!s || s->IsStunned()) return;
  s->SetState(PlayerState::State::Stun);
  s->SetIsOnPlayable(false);
  GameDataRepository* progress = GameDataRepository::IsNullInstance() ? nullptr : GameDataRepository::Instance();
  if (progress) progress->AddStunCount();

  // Fever can end a stun while its timer still runs. With 3 seconds, a stun at 0, fever at 1 and a
  // new stun at 2, the old timer would end the new stun at 3; cleared here, it lasts until 5.
  disposables.Clear();
  stunPending = true;
  const float duration = playableData ? playableData->PlayerStunDuration() : 3.0f;
  engine::rx::Timer(duration).Subscribe(disposables, [this] {
    stunPending = false;
    if (PlayerState* st = State()) {
      st->SetState(PlayerState::State::None);
      st->SetIsOnPlayable(true);
    }
  });

  AchievementService* achievements = AchievementService::IsNullInstance() ? nullptr : AchievementService::Instance();
  // Checked after AddStunCount, so the stun that reaches the limit is already counted.
  if (progress && achievements && progress->GameStunCount() >= UnluckyStunCount &&
      !achievements->IsUnlocked(AchievementID::UnluckyPeople))
    achievements->Unlock(AchievementID::UnluckyPeople, -1);
}

}  // namespace CorvatApp::Harvest
