#pragma once
// The ending: after the last stage the credits roll up by themselves at a
// fixed speed, ease into their last part and rest there; the music fades and
// the next scene set follows. Back (or a long press) skips it once the roll
// has begun, fading the music and the picture out.

#include "engine/rx/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/event_scene_controls.h"
#include "framework/menu/menu_input_names.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {

class EndingCredit : public engine::Component {
 public:
  static constexpr const char* PlayerName = MenuInputNames::PlayerName;
  static constexpr const char* InputActionBack = MenuInputNames::InputActionBack;

  // Units of the content's local position per second.
  float scrollSpeed = 16;
  float lastScrollSpeed = 16;
  float lastScrollTime = 1;
  engine::tween::Ease lastScrollTimeEaseType = engine::tween::Ease::OutQuad;
  float startDelay = 0;
  float lastYPosOffset = 0;
  float sceneLoadWaitTime = 0;
  float bgmFadeoutDuration = 0;
  float bgmFadeoutDelay = 0;
  engine::Ref<engine::ui::RectTransform> scrollView;
  engine::Ref<engine::SceneObject> scrollFrameUS;
  engine::Ref<engine::SceneObject> scrollFrameEU;
  engine::Ref<engine::ui::RectTransform> contentUS;
  engine::Ref<engine::ui::RectTransform> contentEU;
  engine::Ref<SimpleSceneLoader> sceneLoader;
  engine::Ref<SceneSkipFader> sceneSkipFader;

  engine::ui::RectTransform* content() const { return contentUS.Get(); }
  // The credits start just below the visible area.
  void ResetScrollPositon();
  void ActivateScrollFrame();
  // The skip that Back asks for; nothing before the roll has begun or after
  // it has ended.
  void Skip();

  float ScrollSpeed() const { return scrollSpeed; }
  bool IsScrolling() const { return isScrolling; }
  bool IsFinished() const { return isFinished; }
  bool IsSkipped() const { return isSkipped; }
  bool HasSpeedTween() const { return speedTweenStarted; }
  float EndPosition() const { return endPosition; }

  void OnStart() override;
  static void Describe(engine::Describer<EndingCredit>& d);

 private:
  engine::rx::Routine Roll();
  void RollFrame();
  void Finish();
  float ContentY() const;
  float ViewHeight() const;
  void SetContentY(float y);

  engine::tween::Tween tweener;
  bool speedTweenStarted = false;
  bool isScrolling = false;
  bool isFinished = false;
  bool isSkipped = false;
  float endPosition = 0;
  engine::rx::Subscription rolling;
  engine::rx::Subscription musicLater;
  engine::rx::Subscription loadLater;
};

class EndingCreditScrollReset : public engine::Component {
 public:
  engine::Ref<EndingCredit> endingCredit;

  void OnStart() override;
  static void Describe(engine::Describer<EndingCreditScrollReset>& d);
};

}  // namespace CorvatApp
