/*
 * Turns a harvest request into a lift followed by the harvest, or into a fishing session.
 * ExecuteHarvestProc picks the branch from the layer the stage reports under the action pointer.
 * Outside fever both branches raise the non-playable flag on PlayerState, and whichever path ends
 * the action has to lower it, or the player stays blocked. Pending completions sit in three
 * disposable groups: a pull replaces just the awaited fishing animation, the end of a fishing
 * clears both fishing groups, and SetUp clears them all.
 */
#include "framework/players/pad/player_harvest_proc.h"

#include <memory>

#include "engine/rx/frame.h"
#include "engine/scene/component.h"
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/fish/field_fishing_proc.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/players/character/player_animation.h"
#include "framework/players/character/player_model_view.h"
#include "framework/players/pad/player.h"
#include "framework/players/pad/player_companions.h"
#include "framework/players/pad/player_input.h"
#include "framework/players/pad/player_state.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"

namespace CorvatApp::Harvest {

PlayerHarvestProc::PlayerHarvestProc(GameData& data, Player& owner, PlayerActionRange& range)
    : gameData(&data), player(&owner), actionRange(&range) {}

PlayerModelView* PlayerHarvestProc::PlayerView() const {
  return player->PlayerView();
}

PlayerState& PlayerHarvestProc::State() const {
  return player->State();
}

// Dropping a completion also drops its lowering of the non-playable flag. This method leaves that
// flag alone; PlayerState::SetUp is what resets it.
void PlayerHarvestProc::SetUp() {
  ClearFishing();
  disposables.Clear();
}

void PlayerHarvestProc::ClearFishing() {
  fishingAnimation.Clear();
  fishingDisposables.Clear();
  isFishing = false;
}

bool PlayerHarvestProc::IsHarvestButtonDown() const {
  const PlayerInput* input = player->PlayerInput();
  return gameData->Mode().Value() == GameMode::Playing && input && input->IsHarvestButtonDown();
}

// Rewinds the named state to time 0, so a state that has played before starts over. Without a
// view, animator or changer it does nothing.
void PlayerHarvestProc::RestartState(const char* state) const {
  const PlayerModelView* view = PlayerView();
  PlayerAnimation* anim = view ? view->Animator() : nullptr;
  if (SimpleAnimationChanger* changer = anim ? anim->AnimationChanger() : nullptr) changer->SetTime(state, 0);
}

void PlayerHarvestProc::ExecuteHarvestProc(Stage& stage) {
  IHarvestableChecker* layer = nullptr;
  engine::Vec2i cell{0, 0};
  if (!stage.CanHarvest(actionRange->Pointer().Object().Position(), &layer, &cell) || !layer) return;
  // The layer's runtime type decides: a fish layer leads to fishing, whatever else can be
  // harvested to the lift.
  if (dynamic_cast<FieldFishLayer*>(layer)) {
    FishHarvestProc(*layer, cell);
  } else {
    DefaultHarvestProc(*layer, cell);
  }
}

void PlayerHarvestProc::DefaultHarvestProc(IHarvestableChecker& layer, engine::Vec2i cell) {
  RestartState(PlayerAnimation::StatePickUp);
  PlayerModelView* view = PlayerView();
  PlayerAnimation* anim = view ? view->Animator() : nullptr;
  if (gameData->FeverData().IsOnFeverMode()) {
    if (anim) anim->CrossFade(PlayerAnimation::StatePickUp);
    ExecuteHarvest(layer, cell);
    return;
  }
  State().SetIsOnNonPlayableAnim(true);
  // The harvest may come many frames later, so the layer is held by reference object and looked up
  // again then, while the cell is copied.
  const engine::Ref<engine::Component> layerRef(dynamic_cast<engine::Component*>(&layer));
  auto done = [this, layerRef, cell] {
    if (auto* l = dynamic_cast<IHarvestableChecker*>(layerRef.Get())) ExecuteHarvest(*l, cell);
    State().SetIsOnNonPlayableAnim(false);
  };
  // With no animator nothing would ever report the end of the lift, so the harvest and the release
  // happen at once.
  if (!anim) {
    done();
    return;
  }
  anim->CrossFadeAsObservable(PlayerAnimation::StatePickUp)
      .Subscribe(
          disposables, [](engine::rx::Unit) {}, done);
}

void PlayerHarvestProc::ExecuteHarvest(IHarvestableChecker& layer, engine::Vec2i cell) {
  auto* harvestable = dynamic_cast<IHarvestableLayer*>(&layer);
  // Asked again here because the cell may have changed during the lift. A failed check skips the
  // harvest only; the caller's completion still releases the player.
  if (!harvestable || !harvestable->IsHarvestable(cell)) return;
  harvestable->Harvest(cell, player->GamePlayerID());
}

void PlayerHarvestProc::FishHarvestProc(IHarvestableChecker& layer, engine::Vec2i cell) {
  auto& fishLayer = dynamic_cast<FieldFishLayer&>(layer);
  const bool isFever = gameData->FeverData().IsOnFeverMode();
  PlayerModelView* view = PlayerView();
  PlayerAnimation* anim = view ? view->Animator() : nullptr;
  if (isFever) {
    RestartState(PlayerAnimation::StatePickUp);
    if (anim) anim->CrossFade(PlayerAnimation::StatePickUp);
  } else {
    // The block and the fishing pose start before the layer is asked, which is why a null answer
    // below has to undo both.
    State().SetIsOnNonPlayableAnim(true);
    PlayerFishingProc();
  }
  lastFishingResult.reset();
  const std::shared_ptr<FieldFishingProc> proc = fishLayer.HarvestProc(*player, cell);
  if (!proc) {
    // Nothing to fish after all: let the player go again.
    ClearFishing();
    if (!isFever) State().SetIsOnNonPlayableAnim(false);
    return;
  }
  proc->OnFinished().Subscribe(disposables, [this, isFever](FieldFishingProc::Result result) {
    ClearFishing();
    lastFishingResult = result;
    // Only a success outside fever keeps the player blocked, until the fishing-out animation
    // completes. In fever, or after another result, control returns at once.
    if (isFever || result != FieldFishingProc::Result::Success) {
      State().SetIsOnNonPlayableAnim(false);
      return;
    }
    RestartState(PlayerAnimation::StateFishingOut);
    PlayerModelView* v = PlayerView();
    PlayerAnimation* a = v ? v->Animator() : nullptr;
    if (!a) {
      State().SetIsOnNonPlayableAnim(false);
      return;
    }
    a->CrossFadeAsObservable(PlayerAnimation::StateFishingOut)
        .Subscribe(
            disposables, [](engine::rx::Unit) {}, [this] { State().SetIsOnNonPlayableAnim(false); });
  });
}

void PlayerHarvestProc::PlayerFishingProc() {
  ClearFishing();
  isFishing = true;
  PlayerModelView* view = PlayerView();
  PlayerAnimation* anim = view ? view->Animator() : nullptr;
  // Without an animator the fishing still counts as running, but presses are not watched, as they
  // only drive animations here.
  if (!anim) return;
  const engine::Ref<PlayerAnimation> animRef(anim);
  auto backToFishing = [animRef] {
    if (PlayerAnimation* a = animRef.Get()) a->CrossFade(PlayerAnimation::StateFishing);
  };
  anim->CrossFadeAsObservable(PlayerAnimation::StateFishingIn)
      .Subscribe(
          fishingAnimation, [](engine::rx::Unit) {}, backToFishing);
  // From the next frame on, every press pulls from the start of the pull: this runs inside a frame's
  // update, whose emission has already taken its list of observers, so the first tick is the next frame's.
  engine::rx::EveryUpdate().Subscribe(fishingDisposables, [this, animRef, backToFishing](engine::rx::Unit) {
    if (!IsHarvestButtonDown()) return;
    PlayerAnimation* a = animRef.Get();
    if (!a) return;
    // Drops the completion of the animation being interrupted. Otherwise its return to the idle
    // fishing state could cut into the new pull.
    fishingAnimation.Clear();
    RestartState(PlayerAnimation::StateFishingPull);
    a->CrossFadeAsObservable(PlayerAnimation::StateFishingPull)
        .Subscribe(
            fishingAnimation, [](engine::rx::Unit) {}, backToFishing);
  });
}

}  // namespace CorvatApp::Harvest
