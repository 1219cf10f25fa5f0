#pragma once
// The two small views over a pad or keyboard player's head: the stun view,
// shown with a looping stun sound while the player is stunned, and the
// emotion icon that pops up when the player appeals.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "framework/players/pad/player_state.h"
#include "framework/presentation/prefab.h"
#include "framework/sound/se_player.h"

namespace CorvatApp {
class ModelPointHolder;
class SimplePrefabSpawner;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class Player;
class PlayerModelView;

class PlayerStateView : public engine::Component {
 public:
  static constexpr const char* stunSE = "SE_034";

  engine::Ref<SimplePrefabSpawner> stunView;

  void Initialize(Player& player);
  // For a model and state without a full Player (tests).
  void Initialize(ModelPointHolder* points, const PlayerState& state);
  // The stun effect hidden and the loop stopped.
  void HideAll();
  // The player asks for this whenever the stage leaves Playing.
  void StopLoopAudio();

  engine::SceneObject* StunEffect() const;
  bool IsLoopAudioHeld() const { return static_cast<bool>(stunSEAudioSource); }

  void OnDestroy() override;
  static void Describe(engine::Describer<PlayerStateView>& d);

 private:
  void OnStateChanged(PlayerState::State state);

  engine::Ref<ModelPointHolder> pointHolder;
  SEPlayer::HolderPtr stunSEAudioSource;
  engine::rx::Disposables disposables{this};
};

class PlayerEmotionIcon : public engine::Component {
 public:
  engine::tween::Ease showEaseType = engine::tween::Ease::OutBack;
  float showDuration = 0.5f;
  engine::tween::Ease hideEaseType = engine::tween::Ease::InBack;
  float hideDuration = 0.5f;
  float idleDuration = 0.5f;

  void SetUp();
  // Pops up from nothing, stays a moment and shrinks away; a new call starts over.
  void Show();
  void StopSequence();
  bool IsShowing() const { return sequence.IsActive(); }

  void OnDestroy() override { StopSequence(); }
  static void Describe(engine::Describer<PlayerEmotionIcon>& d);

 private:
  engine::tween::Tween sequence;
};

class PlayerEmotionView : public engine::Component {
 public:
  static constexpr const char* AppealSE = "SE_079";

  Prefab iconPrefab;

  void Initialize(PlayerModelView& playerView);
  void SetUp();
  void ShowEmotion();
  PlayerEmotionIcon* EmotionIcon() const { return emotionIcon.Get(); }

  static void Describe(engine::Describer<PlayerEmotionView>& d);

 private:
  engine::Ref<PlayerEmotionIcon> emotionIcon;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
