#pragma once
// The two sources of the touch player's gestures. The mobile source reads the
// fingers inside the playable area through two slots: slot 0 is the main
// finger, and a second finger landing in slot 1 asks for a turn, +1 when it
// lands right of the main finger and -1 otherwise. The mouse source is for
// development: the primary button drags from the moment it goes down and the
// secondary button turns clockwise.

#include <memory>

#include "engine/rx/disposable.h"
#include "framework/players/touch/playable_area_input.h"
#include "framework/players/touch/touch_input.h"

namespace CorvatApp::Harvest {

class TouchPlayerInputMobile final : public ITouchInput {
 public:
  explicit TouchPlayerInputMobile(FieldPlayableArea& playableArea);
  ~TouchPlayerInputMobile() override;

  bool IsOnTouch() const override { return mainTouch_->IsOnTouch(); }
  engine::Vec2 TouchPosition() const override { return mainTouch_->TouchPosition(); }
  engine::Vec2 CurrentPosition() const override { return mainTouch_->CurrentPosition(); }
  GestureState State() const override { return mainTouch_->State(); }
  void UpdateInput() override { playableAreaInput_.Update(); }
  engine::rx::Observable<engine::Vec2> OnTouch() const override { return mainTouch_->OnTouch(); }
  engine::rx::Observable<engine::Vec2> OnTap() const override { return mainTouch_->OnTap(); }
  engine::rx::Observable<engine::Vec2> OnDrag() const override { return mainTouch_->OnDrag(); }
  engine::rx::Observable<engine::Vec2> OnRelease() const override { return mainTouch_->OnRelease(); }
  engine::rx::Observable<int> OnRotate() const override { return onRotate_.AsObservable(); }
  bool IsStartPointerOverUI() const override { return mainTouch_->IsStartPointerOverUI(); }
  void Dispose() override { disposables_.Clear(); }

  PlayableAreaInput& Binder() { return playableAreaInput_; }

 private:
  PlayableAreaInput playableAreaInput_;
  PlayableAreaTouch* mainTouch_;
  engine::rx::Subject<int> onRotate_;
  engine::rx::Disposables disposables_;
};

class TouchPlayerInputEditor final : public ITouchInput {
 public:
  TouchPlayerInputEditor() = default;

  bool IsOnTouch() const override { return isOnTouch_; }
  engine::Vec2 TouchPosition() const override { return touchPosition_; }
  engine::Vec2 CurrentPosition() const override { return currentPosition_; }
  GestureState State() const override { return state_; }
  void UpdateInput() override;
  engine::rx::Observable<engine::Vec2> OnTouch() const override { return onTouch_.AsObservable(); }
  // The mouse never taps: every press is a drag.
  engine::rx::Observable<engine::Vec2> OnTap() const override { return onTap_.AsObservable(); }
  engine::rx::Observable<engine::Vec2> OnDrag() const override { return onDrag_.AsObservable(); }
  engine::rx::Observable<engine::Vec2> OnRelease() const override { return onRelease_.AsObservable(); }
  engine::rx::Observable<int> OnRotate() const override { return onRotate_.AsObservable(); }
  bool IsStartPointerOverUI() const override { return isStartPointerOverUI_; }
  void Dispose() override {}

 private:
  bool isOnTouch_ = false;
  engine::Vec2 touchPosition_{0, 0};
  engine::Vec2 currentPosition_{0, 0};
  GestureState state_ = GestureState::None;
  bool isStartPointerOverUI_ = false;
  int primaryFinger_ = -1;  // the platform's finger of the primary button
  engine::rx::Subject<engine::Vec2> onTouch_;
  engine::rx::Subject<engine::Vec2> onTap_;
  engine::rx::Subject<engine::Vec2> onDrag_;
  engine::rx::Subject<engine::Vec2> onRelease_;
  engine::rx::Subject<int> onRotate_;
};

}  // namespace CorvatApp::Harvest
