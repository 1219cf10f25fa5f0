/*
 * Drives the stun effect with its sounds, and the appeal icon with its pop-up tween.
 * PlayerStateView reacts to the player's state property: each change first hides everything, then
 * a stun shows the effect and starts the sounds. PlayerEmotionView keeps its own object on the
 * model's position every frame, so the icon, its child, only needs a fixed offset. Initialize has
 * to run before either view shows anything.
 */
#include "framework/players/pad/player_views.h"

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/players/character/player_model_view.h"
#include "framework/players/pad/player.h"
#include "framework/presentation/view_helpers.h"

namespace CorvatApp::Harvest {

// ---- stun ----

void PlayerStateView::Describe(engine::Describer<PlayerStateView>& d) {
  d.Field("stunView", &PlayerStateView::stunView).Required();
}

void PlayerStateView::Initialize(Player& player) {
  PlayerModelView* view = player.PlayerView();
  Initialize(view ? view->PointHolder() : nullptr, player.State());
}

void PlayerStateView::Initialize(ModelPointHolder* points, const PlayerState& state) {
  pointHolder = points;
  // Drops the subscription to an earlier state, so a repeated call does not leave two observers.
  disposables.Clear();
  if (SimplePrefabSpawner* spawner = stunView.Get()) {
    spawner->Spawn();
    // The effect is spawned once up front and kept hidden; later stuns only switch it on and off.
    if (engine::SceneObject* effect = spawner->SpawnedObj()) effect->SetActive(false);
  }
  state.CurrentState().AsObservable().DistinctUntilChanged().Subscribe(
      disposables, [this](PlayerState::State s) { OnStateChanged(s); });
}

engine::SceneObject* PlayerStateView::StunEffect() const {
  const SimplePrefabSpawner* spawner = stunView.Get();
  return spawner ? spawner->SpawnedObj() : nullptr;
}

void PlayerStateView::HideAll() {
  if (engine::SceneObject* effect = StunEffect()) effect->SetActive(false);
  StopLoopAudio();
}

void PlayerStateView::StopLoopAudio() {
  if (!stunSEAudioSource) return;
  // The holder identifies the running loop, so it is released only after the stop request has used
  // it.
  if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(stunSEAudioSource, true);
  stunSEAudioSource.reset();
}

void PlayerStateView::OnStateChanged(PlayerState::State state) {
  HideAll();
  if (state != PlayerState::State::Stun) return;
  if (engine::SceneObject* effect = StunEffect()) {
    const ModelPointHolder* points = pointHolder.Get();
    // The head position is read once, when the stun begins. Without a head point the effect still
    // appears, at the position it already had.
    if (const engine::SceneObject* head = points ? points->GetPoint(ModelPointHolder::Point::HeadTop) : nullptr)
      effect->SetPosition(head->Position());
    effect->SetActive(true);
  }
  SEPlayer* se = SEPlayer::Instance();
  if (!se) return;
  if (!stunSEAudioSource) {
    // The looping sound's holder arrives through the callback and is kept, since StopLoopAudio
    // needs it to end the loop. The one-shot below plays on top and is not tracked.
    se->PlayClipSet(
        stunSE, true, [this](const SEPlayer::HolderPtr& holder) { stunSEAudioSource = holder; }, nullptr);
  }
  se->PlayOneShot(stunSE);
}

void PlayerStateView::OnDestroy() {
  // Unsubscribing first keeps a later state change from starting the loop again.
  disposables.Clear();
  StopLoopAudio();
}

// ---- emotion ----

void PlayerEmotionIcon::Describe(engine::Describer<PlayerEmotionIcon>& d) {
  d.Field("showEaseType", &PlayerEmotionIcon::showEaseType);
  d.Field("showDuration", &PlayerEmotionIcon::showDuration);
  d.Field("hideEaseType", &PlayerEmotionIcon::hideEaseType);
  d.Field("hideDuration", &PlayerEmotionIcon::hideDuration);
  d.Field("idleDuration", &PlayerEmotionIcon::idleDuration);
}

void PlayerEmotionIcon::SetUp() {
  StopSequence();
  Object().SetActive(false);
}

void PlayerEmotionIcon::StopSequence() {
  if (sequence.IsActive()) sequence.Kill();
  sequence = {};
}

void PlayerEmotionIcon::Show() {
  // Ends a running sequence, whose hide step would otherwise fight over the scale and switch the
  // icon off midway.
  StopSequence();
  engine::SceneObject& icon = Object();
  icon.SetLocalScale(engine::Vec3(0));
  icon.SetActive(true);
  // Owned by the view's own object, which stays active while the icon hides.
  engine::SceneObject* owner = icon.Parent() ? icon.Parent() : &icon;
  sequence = engine::tween::Sequence(owner);
  // With the default durations the icon grows for 0.5 s, rests for 0.5 s and shrinks for 0.5 s, so
  // it is switched off after 1.5 s.
  sequence.Append(engine::tween::Scale(icon, engine::Vec3(1), showDuration).SetEase(showEaseType))
      .AppendInterval(idleDuration)
      .Append(engine::tween::Scale(icon, engine::Vec3(0), hideDuration).SetEase(hideEaseType))
      .OnComplete([i = engine::Ref<engine::SceneObject>(&icon)] {
        if (engine::SceneObject* o = i.Get()) o->SetActive(false);
      });
}

void PlayerEmotionView::Describe(engine::Describer<PlayerEmotionView>& d) {
  d.Field("iconPrefab", &PlayerEmotionView::iconPrefab).Required();
}

void PlayerEmotionView::Initialize(PlayerModelView& playerView) {
  disposables.Clear();
  const engine::Ref<PlayerModelView> view(&playerView);
  engine::rx::EveryUpdate().Subscribe(disposables, [this, view] {
    const PlayerModelView* v = view.Get();
    if (const engine::SceneObject* model = v ? v->Model() : nullptr) Object().SetPosition(model->Position());
  });
  // A repeated call follows the new model but keeps the existing icon and its offset.
  if (emotionIcon || !iconPrefab) return;
  engine::SceneObject& icon = iconPrefab.Instantiate(&Object());
  emotionIcon = icon.GetComponent<PlayerEmotionIcon>();
  // Over the head: the head's height above the model's feet, whatever spot
  // on the field the player object itself stands on.
  const engine::SceneObject* model = playerView.Model();
  const ModelPointHolder* points = playerView.PointHolder();
  const engine::SceneObject* head = points ? points->GetPoint(ModelPointHolder::Point::HeadTop) : nullptr;
  // For example, a head at height 1.5 over a model at 0.2 puts the icon 1.3 above this object.
  if (model && head) icon.SetLocalPosition(head->Position() - model->Position());
  icon.SetActive(false);
}

void PlayerEmotionView::SetUp() {
  if (PlayerEmotionIcon* icon = emotionIcon.Get()) icon->SetUp();
}

// The sound plays even when there is no icon to show.
void PlayerEmotionView::ShowEmotion() {
  if (PlayerEmotionIcon* icon = emotionIcon.Get()) icon->Show();
  SEPlayer::Play(AppealSE);
}

}  // namespace CorvatApp::Harvest
