/*
 * Turns one game player's input and the game's events into what its character does on the field.
 * Initialize finds and wires the parts and ends in Subscribe, whose handlers last for the
 * component's lifetime; SetUp then readies state and parts for each play. Direction values go to
 * OnDirection, which walks and animates the character, while the pick-up, harvest and rotate keys
 * first pass a shared test of game mode, player state and pause. `state` links the paths: stuns,
 * fever and the lift and put-down motions write to it, and movement and those keys ask it before
 * acting.
 */
#include "framework/players/pad/player.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/players/character/player_animation.h"
#include "framework/players/character/player_model_view.h"
#include "framework/players/pad/player_companions.h"
#include "framework/players/pad/player_gimmick_affecter.h"
#include "framework/players/pad/player_harvest_proc.h"
#include "framework/players/pad/player_input.h"
#include "framework/players/pad/player_views.h"
#include "framework/save/system_data_repository.h"
#include "framework/sound/se_player.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp::Harvest {

namespace {
// The stick length above which the character walks. It is read again for every direction value, so
// a changed setting counts at once; 0.3 stands in when there is no settings repository.
float JoystickThreshold() {
  const SystemDataRepository* settings =
      SystemDataRepository::IsNullInstance() ? nullptr : SystemDataRepository::Instance();
  return settings ? settings->JoystickInputThresholdValue() : 0.3f;
}
}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// PlayerHarvestProc, and the unique_ptr that owns it needs the full type to delete it.
Player::Player() = default;

PlayerPickUpLayer* Player::PickUpLayer() const {
  return pickUpLayer.Get();
}
PlayerStateView* Player::StateView() const {
  return stateView.Get();
}
PlayerModelView* Player::PlayerView() const {
  return playerView.Get();
}
class PlayerInput* Player::PlayerInput() const {
  return playerInput.Get();
}
PlayerEmotionIcon* Player::EmotionIcon() const {
  const PlayerEmotionView* view = emotionView.Get();
  return view ? view->EmotionIcon() : nullptr;
}
PlayerActionRange* Player::ActionRange() const {
  return actionRange.Get();
}
PlayerGimmickAffecter* Player::GimmickAffecter() const {
  return playerGimmickAffecter.Get();
}
PlayerFieldObjectShaker* Player::FieldObjectShaker() const {
  return playerFieldObjShaker.Get();
}
Player::~Player() = default;

void Player::Describe(engine::Describer<Player>& d) {
  d.Field("player", &Player::player).Required();
  d.Field("pickUpLayer", &Player::pickUpLayer).Required();
  d.Field("pickUpGuide", &Player::pickUpGuide).Required();
  d.Field("actionRange", &Player::actionRange).Required();
  d.Field("cursorAffecter", &Player::cursorAffecter).Required();
  d.Field("stateView", &Player::stateView).Required();
  d.Field("emotionView", &Player::emotionView).Required();
}

// Must run before SetUp and only once: the handlers Subscribe adds are tied to the component's
// lifetime, which SetUp does not clear, so a second call would make every key act twice.
void Player::Initialize(int id, Stage& st, GameData& data) {
  gamePlayerID = id;
  stage = &st;
  gameData = &data;
  // Inside Player the method PlayerInput() hides the class of the same name, so the type has to be
  // written with `class` in front.
  playerInput = GetComponent<class PlayerInput>();
  if (class PlayerInput* input = playerInput.Get()) input->Initialize(id);
  playerView = player->GetComponent<PlayerModelView>();
  PlayerModelView& view = *playerView;
  // The model exists only after Spawn, and the gimmick affecter and the shaker are looked up on
  // it, so this comes before both.
  view.Spawn(id);
  view.SetState(state.IsPlayableAsObservable());
  engine::SceneObject* model = view.Model();
  // Without a model the action pointers follow the view's own object, and the affecter and shaker
  // stay unset; later uses of those two check for that.
  engine::SceneObject& follow = model ? *model : view.Object();
  if (model) {
    playerGimmickAffecter = model->GetComponent<PlayerGimmickAffecter>();
    playerFieldObjShaker = model->GetComponent<PlayerFieldObjectShaker>();
  }
  if (PlayerFieldObjectShaker* shaker = playerFieldObjShaker.Get()) shaker->Initialize(st);
  actionRange->Initialize(follow);
  pickUpLayer->Initialize(view);
  pickUpGuide->Initialize(*actionRange, *pickUpLayer, st);
  cursorAffecter->Initialize(st, *actionRange);
  stateView->Initialize(*this);
  emotionView->Initialize(view);
  playerHarvestProc = std::make_unique<PlayerHarvestProc>(data, *this, *actionRange);
  // Last, because the handlers use the input, the game data and the parts set above.
  Subscribe();
}

void Player::SetUp(const engine::Vec3& spawnPos) {
  // Drops the pending end of a lift or put-down from the last play. Left alive, a lift begun just
  // before a retry could pick up a group from the new field.
  disposables.Clear();
  state.SetUp();
  // This also cancels a stun timer still running from the last play.
  if (PlayerGimmickAffecter* affecter = playerGimmickAffecter.Get()) affecter->SetUp(*this);
  if (PlayerFieldObjectShaker* shaker = playerFieldObjShaker.Get()) shaker->SetUp();
  if (PlayerModelView* view = playerView.Get()) view->SetUp(spawnPos);
  pickUpLayer->SetUp();
  pickUpGuide->SetUp();
  if (playerHarvestProc) playerHarvestProc->SetUp();
  cursorAffecter->SetUp();
  emotionView->SetUp();
}

bool Player::IsHarvestButtonDown() const {
  const class PlayerInput* input = playerInput.Get();
  return input && input->IsHarvestButtonDown();
}

bool Player::IsCarrying() const {
  const PlayerPickUpLayer* layer = pickUpLayer.Get();
  return layer && layer->IsCarrying();
}

// Takes the position of the pointer that the player's setting selects and converts it to a cell,
// so the same spot in the world can give a different action cell after the setting changes.
// Without a stage or range the result is {0, 0}; PickUp and PutDown are reached only with a stage.
engine::Vec2i Player::ActionCell() const {
  const Stage* st = stage.Get();
  const PlayerActionRange* range = actionRange.Get();
  if (!st || !range) return {0, 0};
  return st->MapInfo().PosToOffset(range->Pointer().Object().Position());
}

bool Player::IsPaused() {
  const PauseManager* pause = PauseManager::IsNullInstance() ? nullptr : PauseManager::Instance();
  return pause && pause->IsPause();
}

bool Player::IsPlaying() const {
  return gameData && gameData->Mode().Value() == GameMode::Playing;
}

void Player::Subscribe() {
  engine::rx::Disposables& life = Lifetime();
  class PlayerInput& input = *playerInput;

  if (engine::Engine::Get().IsDevelopment()) {
    engine::rx::EveryUpdate().Subscribe(life, [this] {
      if (!engine::input::InputSystem::Current().GetKeyboard().GetKeyDown("Left Ctrl")) return;
      if (Stage* st = stage.Get()) {
        StageMapInfo& map = st->MapInfo();
        map.FieldDataMap().DebugDataMap("DataMap");
        map.FieldObjMap().DebugDataMap("ObjMap");
        map.FieldDataMap().DebugRankMapData("RankMap");
      }
    });
  }

  // Not filtered here: OnDirection makes its own checks and also needs the short values, since
  // they bring the character back to idle.
  input.Direction().Subscribe(life, [this](const engine::Vec3& d) { OnDirection(d); });

  gameData->Mode().AsObservable().DistinctUntilChanged().Subscribe(life, [this](GameMode mode) {
    if (mode != GameMode::Playing) {
      if (PlayerStateView* view = stateView.Get()) view->StopLoopAudio();
    }
    // OnDirection ignores input once the mode is no longer Playing, so a character caught running
    // at the finish would otherwise keep its run animation.
    if (mode == GameMode::Finish) IdleAnimation();
  });

  // Not behind a pause either: the button that closes the disconnect dialog
  // must not also put a carried group down.
  auto acting = [this] { return IsPlaying() && state.IsPlayable() && !IsPaused(); };
  input.OnPickUpKeyDownAsObservable().Subscribe(life, [this, acting](engine::rx::Unit) {
    Stage* st = stage.Get();
    if (!acting() || !st) return;
    IsCarrying() ? PutDown(*st) : PickUp(*st);
  });
  input.OnHarvestKeyDownAsObservable().Subscribe(life, [this, acting](engine::rx::Unit) {
    Stage* st = stage.Get();
    if (acting() && st && !IsCarrying()) Harvest(*st);
  });
  input.OnRightRotateKeyDownAsObservable().Subscribe(life, [this, acting](engine::rx::Unit) {
    // The sign gives the direction of the turn: 1 for the right key, -1 for the left.
    if (acting() && IsCarrying()) Rotate(1);
  });
  input.OnLeftRotateKeyDownAsObservable().Subscribe(life, [this, acting](engine::rx::Unit) {
    if (acting() && IsCarrying()) Rotate(-1);
  });

  state.CurrentState().AsObservable().DistinctUntilChanged().Subscribe(
      life, [this](PlayerState::State s) { OnStateChanged(s); });

  gameData->FeverData().FeverMode().AsObservable().DistinctUntilChanged().Subscribe(
      life, [this](FeverModeData::Mode mode) {
        // Fever ends a stun at once; the stun's own timer still fires later
        // and sets the same values.
        if (!IsPlaying() || mode != FeverModeData::Mode::Fever) return;
        // Leaving Stun reaches OnStateChanged, which restores the default face. For a player who
        // was not stunned the state is None already, and DistinctUntilChanged lets no repeat
        // through.
        state.SetState(PlayerState::State::None);
        state.SetIsOnPlayable(true);
      });

  // Looser than the other keys: an appeal also works in Ready, and it does not ask whether the
  // player is playable, so a stunned player can still appeal.
  input.OnAppealKeyDownAsObservable().Subscribe(life, [this](engine::rx::Unit) {
    const GameMode mode = gameData->Mode().Value();
    // Not while paused: the pop-up's motion runs on the game's clock, which a
    // pause stops, so an appeal then would play its sound and show nothing.
    if ((mode != GameMode::Ready && mode != GameMode::Playing) || IsPaused()) return;
    if (PlayerEmotionView* view = emotionView.Get()) view->ShowEmotion();
  });
}

void Player::OnDirection(const engine::Vec3& direction) {
  if (!IsPlaying() || !state.IsPlayable()) return;
  PlayerModelView* view = playerView.Get();
  if (!view) return;
  // The length must exceed the threshold. With 0.3, a direction of (0.2, 0, 0.2) has length of
  // about 0.28 and leaves the character idle, while (0.3, 0, 0.3), about 0.42, walks it.
  const bool moving = glm::length(direction) > JoystickThreshold();
  if (moving) {
    // Turning and moving get the same direction, so the character faces the way it walks and the
    // forward pointer swings round with it.
    view->Rotate(direction);
    view->Move(direction);
  }
  PlayerAnimation* anim = view->Animator();
  if (!anim) return;
  if (IsCarrying()) {
    anim->CrossFade(moving ? PlayerAnimation::StatePickUpRun : PlayerAnimation::StatePickUpIdle);
  } else {
    anim->CrossFade(moving ? PlayerAnimation::StateRun : PlayerAnimation::StateIdle);
  }
}

void Player::IdleAnimation() {
  const PlayerModelView* view = playerView.Get();
  if (PlayerAnimation* anim = view ? view->Animator() : nullptr)
    anim->CrossFade(IsCarrying() ? PlayerAnimation::StatePickUpIdle : PlayerAnimation::StateIdle);
}

// Starts the lift motion at the current action cell; the group itself leaves the field when the
// motion ends. The check here keeps the sound and the motion from starting over a cell with
// nothing to lift.
void Player::PickUp(Stage& st) {
  const engine::Vec2i cell = ActionCell();
  if (!st.CanPickUp(cell)) return;
  state.SetIsOnNonPlayableAnim(true);
  SEPlayer::Play(pickUpSE);
  // The cell is captured at the key press, so the lift takes the group that was aimed at even if
  // the pointer has shifted by the end of the motion.
  auto lift = [this, cell] {
    // Lifted only at the end of the motion, and not at all when the group
    // went meanwhile (another player took it, a hazard struck it).
    if (Stage* s = stage.Get(); s && s->CanPickUp(cell)) pickUpLayer->PickUp(*s, cell);
    // Cleared whether or not a group was lifted, or a failed lift would leave the player marked as
    // animating.
    state.SetIsOnNonPlayableAnim(false);
  };
  const PlayerModelView* view = playerView.Get();
  PlayerAnimation* anim = view ? view->Animator() : nullptr;
  // With no animator there is no end to wait for, so the lift happens at once.
  if (!anim) {
    lift();
    return;
  }
  // `lift` is the completion handler and the values in between are ignored. The subscription sits
  // in `disposables`, so SetUp and OnDestroy can cancel it.
  anim->CrossFadeAsObservable(PlayerAnimation::StatePickUp)
      .Subscribe(
          disposables, [](engine::rx::Unit) {}, lift);
}

// The reverse order of PickUp: the group is placed first and the motion plays afterwards, so
// cancelling the motion cannot lose the group. If it does not fit at the action cell, nothing
// happens and the player goes on carrying it.
void Player::PutDown(Stage& st) {
  const engine::Vec2i cell = ActionCell();
  if (!st.CanPutDown(pickUpLayer->PickUpData(), cell)) return;
  state.SetIsOnNonPlayableAnim(true);
  pickUpLayer->PutDown(st, cell);
  SEPlayer::Play(putDownSE);
  const PlayerModelView* view = playerView.Get();
  PlayerAnimation* anim = view ? view->Animator() : nullptr;
  if (!anim) {
    state.SetIsOnNonPlayableAnim(false);
    return;
  }
  anim->CrossFadeAsObservable(PlayerAnimation::StatePutDown)
      .Subscribe(
          disposables, [](engine::rx::Unit) {}, [this] { state.SetIsOnNonPlayableAnim(false); });
}

void Player::Harvest(Stage& st) {
  if (playerHarvestProc) playerHarvestProc->ExecuteHarvestProc(st);
}

void Player::Rotate(int sign) {
  pickUpLayer->Rotate(sign);
  // Turning does not change whether the player is carrying, which is what makes the guide redraw
  // its shape by itself, so the footprint has to be redrawn here.
  pickUpGuide->UpdateGuide(*pickUpLayer);
}

// Shows a change of state on the model. A stun does not drop a carried group, hence the two stun
// animations. Leaving the stun restores only the face here; the body's animation is set by the
// next direction value OnDirection accepts.
void Player::OnStateChanged(PlayerState::State s) {
  PlayerModelView* view = playerView.Get();
  if (!view) return;
  PlayerFaceChanger* face = view->FaceChanger();
  if (s == PlayerState::State::Stun) {
    if (face) face->ChangeFace(PlayerFaceChanger::FaceStun);
    view->SpinPunch();
    if (PlayerAnimation* anim = view->Animator())
      anim->CrossFade(IsCarrying() ? PlayerAnimation::StateStunPickUp : PlayerAnimation::StateStunIdle);
    return;
  }
  if (face) face->ChangeFace(PlayerFaceChanger::FaceDefault);
}

// Cancels animation ends that would call back into this object, then lets the harvest process
// release what it holds.
void Player::OnDestroy() {
  disposables.Clear();
  if (playerHarvestProc) playerHarvestProc->Dispose();
}

}  // namespace CorvatApp::Harvest
