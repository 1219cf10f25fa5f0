#pragma once
// The motion test: the playable characters one at a time on a turntable,
// each of their animation states played on key presses, with the game
// clock's speed stepped by F2 and F3.

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace CorvatApp {

class AnimationClipData;
class DebugTimeScaleController;
namespace Harvest {
class PlayerAnimation;
}

class MotionTestView : public engine::Component {
 public:
  // The stepper the view follows; the first one loaded when none is set.
  engine::Ref<DebugTimeScaleController> timeScaler;
  engine::Ref<engine::ui::Text> timeScaleText;
  engine::Ref<engine::ui::Text> playerAnimationText;
  engine::Ref<engine::SceneObject> playersParent;
  float rotateSpeed = 0.5f;

  void SetUpPlayerAnimations();
  void UpdatePlayerView();
  void UpdateAnimation();
  const AnimationClipData* GetPlayerAnimationClipData() const;
  int GetClipCount() const;
  int PlayerIndex() const { return playerIndex; }
  // The character shown now, or null.
  Harvest::PlayerAnimation* CurrentPlayer() const;
  int ClipIndex() const { return clipIndex; }
  // The keys' steps, as the arrow keys make them.
  void NextPlayer(int step);
  void NextClip(int step);

  void OnStart() override;
  static void Describe(engine::Describer<MotionTestView>& d);

 private:
  int clipIndex = 0;
  int playerIndex = 0;
  std::vector<engine::Ref<Harvest::PlayerAnimation>> playerAnimationList;
};

// Makes animated models of a test scene play a chosen clip on their own.
class MotionTestHelper : public engine::Component {
 public:
  struct AnimatorData {
    engine::Ref<engine::anim::Animator> animator;
    const engine::anim::AnimationClip* clip = nullptr;
    static void Describe(engine::Describer<AnimatorData>& d);
  };
  std::vector<AnimatorData> animatorDataList;

  // One record (no clip) for every animator among the children.
  void AnalysisModel();

  void OnStart() override;
  static void Describe(engine::Describer<MotionTestHelper>& d);
};

}  // namespace CorvatApp
