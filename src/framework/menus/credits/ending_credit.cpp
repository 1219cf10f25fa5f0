/*
 * Rolls the credits upwards until they reach an end position worked out once. Roll waits for the
 * start delay, fixes that position and subscribes RollFrame, which moves the content, starts the
 * speed tween near the end and leaves through Finish or Skip. isScrolling is true only from that
 * subscription until either exit, and both exits dispose it. EndingCreditScrollReset moves the
 * content below the view, which has to happen before Roll reads the position.
 */
#include "framework/menus/credits/ending_credit.h"

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/menu/menu_services.h"
#include "framework/presentation/tween_enum_names.h"
#include "framework/sound/bgm_player.h"

namespace CorvatApp {

namespace {

void StopMusic(float fadeout) {
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Stop(fadeout);
}

}  // namespace

// A laid-out rectangle moves by its anchored position, which layout keeps.
float EndingCredit::ContentY() const {
  const engine::ui::RectTransform* rt = content();
  return rt ? rt->anchoredPosition.y : 0.0f;
}

// Writes y to the anchored position, which ContentY reads back, and to the object's local
// position, whose x and z are kept.
void EndingCredit::SetContentY(float y) {
  engine::ui::RectTransform* rt = content();
  if (!rt) return;
  rt->anchoredPosition.y = y;
  engine::Vec3 p = rt->Object().LocalPosition();
  rt->Object().SetLocalPosition(engine::Vec3(p.x, y, p.z));
}

// The visible area's height: as laid out, or as authored before the first layout.
float EndingCredit::ViewHeight() const {
  const engine::ui::RectTransform* view = scrollView.Get();
  if (!view) return 0;
  return view->Size().y > 0 ? view->Size().y : view->sizeDelta.y;
}

void EndingCredit::ActivateScrollFrame() {
  if (auto* us = scrollFrameUS.Get()) us->SetActive(true);
  if (auto* eu = scrollFrameEU.Get()) eu->SetActive(false);
}

void EndingCredit::ResetScrollPositon() {
  ActivateScrollFrame();
  // Relative to the current position: from 0 with a view 270 high it gives -270, and each further
  // call lowers the content by another view height.
  SetContentY(ContentY() - ViewHeight());
}

void EndingCredit::OnStart() {
  StartRoutine(Roll());
}

engine::rx::Routine EndingCredit::Roll() {
  ActivateScrollFrame();
  co_await engine::rx::WaitSeconds(startDelay);
  const engine::ui::RectTransform* rt = content();
  // Starting at -270 with content 1000 high, a view of 270 and no offset, the end is -270 + 1000 +
  // 270 = 1000.
  endPosition = lastYPosOffset + ContentY() + (rt ? rt->sizeDelta.y : 0.0f) + ViewHeight();
  isScrolling = true;
  rolling = engine::rx::EveryUpdate().Subscribe([this] { RollFrame(); }, {}, this);
}

void EndingCredit::RollFrame() {
  SetContentY(ContentY() + scrollSpeed * engine::Time::Delta());
  // The tween starts one lastScrollTime of travel before the end: at speed 16 for 1 second and an
  // end of 1000, from 984 on. The flag keeps later frames from starting it again.
  if (!speedTweenStarted && ContentY() >= endPosition - scrollSpeed * lastScrollTime) {
    speedTweenStarted = true;
    // The tween's callbacks hold a Ref and test it at each use, so they do not touch the component
    // once it is gone.
    engine::Ref<EndingCredit> self(this);
    tweener = engine::tween::To(
                  this, [self] { return self ? self.Get()->scrollSpeed : 0.0f; },
                  [self](float v) {
                    if (EndingCredit* e = self.Get()) e->scrollSpeed = v;
                  },
                  lastScrollSpeed, lastScrollTime)
                  .SetEase(lastScrollTimeEaseType);
  }
  if (ContentY() >= endPosition) {
    Finish();
    return;
  }
  const IMenuActionSource* input = MenuServices::Actions(PlayerName);
  if (input && input->GetButtonDown(InputActionBack)) Skip();
}

void EndingCredit::Finish() {
  isScrolling = false;
  isFinished = true;
  rolling.Dispose();
  const float fadeout = bgmFadeoutDuration;
  // Both timers count from this moment, so loading does not wait for the music: with delays of 2
  // and 5 seconds the fade starts at 2 and the load at 5.
  musicLater = engine::rx::Timer(bgmFadeoutDelay).Subscribe([fadeout] { StopMusic(fadeout); }, {}, this);
  loadLater = engine::rx::Timer(sceneLoadWaitTime)
                  .Subscribe(
                      [this] {
                        if (SimpleSceneLoader* loader = sceneLoader.Get()) loader->LoadSceneList();
                      },
                      {}, this);
}

void EndingCredit::Skip() {
  if (!isScrolling) return;
  isScrolling = false;
  isSkipped = true;
  rolling.Dispose();
  // A skip fades the music at once, without bgmFadeoutDelay, and starts neither of Finish's
  // timers; what follows is left to the fader, whose object is activated before it is asked to
  // skip.
  StopMusic(bgmFadeoutDuration);
  if (SceneSkipFader* fader = sceneSkipFader.Get()) {
    fader->Object().SetActive(true);
    fader->SkipInput();
  }
}

void EndingCredit::Describe(engine::Describer<EndingCredit>& d) {
  d.Field("scrollSpeed", &EndingCredit::scrollSpeed);
  d.Field("lastScrollSpeed", &EndingCredit::lastScrollSpeed);
  d.Field("lastScrollTime", &EndingCredit::lastScrollTime);
  d.Field("lastScrollTimeEaseType", &EndingCredit::lastScrollTimeEaseType);
  d.Field("startDelay", &EndingCredit::startDelay);
  d.Field("lastYPosOffset", &EndingCredit::lastYPosOffset);
  d.Field("sceneLoadWaitTime", &EndingCredit::sceneLoadWaitTime);
  d.Field("bgmFadeoutDuration", &EndingCredit::bgmFadeoutDuration);
  d.Field("bgmFadeoutDelay", &EndingCredit::bgmFadeoutDelay);
  d.Field("scrollView", &EndingCredit::scrollView).Required();
  d.Field("scrollFrameUS", &EndingCredit::scrollFrameUS).Required();
  d.Field("scrollFrameEU", &EndingCredit::scrollFrameEU);
  d.Field("contentUS", &EndingCredit::contentUS).Required();
  d.Field("contentEU", &EndingCredit::contentEU);
  d.Field("sceneLoader", &EndingCredit::sceneLoader).Required();
  d.Field("sceneSkipFader", &EndingCredit::sceneSkipFader).Required();
  // Called by name, Skip still tests isScrolling, so a call during the start delay does nothing.
  d.Operation("Skip", &EndingCredit::Skip);
  d.Operation("ResetScrollPositon", &EndingCredit::ResetScrollPositon);
}

void EndingCreditScrollReset::OnStart() {
  if (EndingCredit* e = endingCredit.Get()) e->ResetScrollPositon();
}

void EndingCreditScrollReset::Describe(engine::Describer<EndingCreditScrollReset>& d) {
  d.Field("endingCredit", &EndingCreditScrollReset::endingCredit).Required();
}

}  // namespace CorvatApp
