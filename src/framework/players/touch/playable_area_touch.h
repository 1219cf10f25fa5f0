#pragma once
// One finger slot of the playable area: the finger bound to it, where its
// touch began and where it is, and its gesture. Stepped once per frame with
// the device touch of its finger, it publishes the touch's begin, tap, drag
// start and release.

#include "engine/core/math.h"
#include "engine/rx/subject.h"
#include "framework/players/touch/gesture_state.h"

namespace CorvatApp::Harvest {

class PlayableAreaTouch {
 public:
  static constexpr float Inch2Cm = 2.54f;
  // Centimetres: a touch that moves a millimetre of screen is a drag.
  static constexpr float TapThresholdRadius = 0.1f;

  PlayableAreaTouch() = default;
  PlayableAreaTouch(const PlayableAreaTouch&) = delete;
  PlayableAreaTouch& operator=(const PlayableAreaTouch&) = delete;

  int FingerID() const { return fingerID_; }
  bool HasFingerID() const { return hasFingerID_; }
  bool IsOnTouch() const { return isOnTouch_; }
  // Where the bound touch began; kept after the slot is freed.
  engine::Vec2 TouchPosition() const { return touchPosition_; }
  engine::Vec2 CurrentPosition() const { return currentPosition_; }
  bool IsStartPointerOverUI() const { return isStartPointerOverUI_; }
  GestureState State() const { return state_; }

  engine::rx::Observable<engine::Vec2> OnTouch() const { return onTouch_.AsObservable(); }
  engine::rx::Observable<engine::Vec2> OnTap() const { return onTap_.AsObservable(); }
  engine::rx::Observable<engine::Vec2> OnDrag() const { return onDrag_.AsObservable(); }
  engine::rx::Observable<engine::Vec2> OnRelease() const { return onRelease_.AsObservable(); }

  // Steps the slot with the device touch at `index` of this frame's touches.
  void Update(int index);
  // The bound finger is no longer inside the playable area: released there if
  // it is still down, and the slot is freed either way.
  void OnOutPlayableArea();
  // The index among this frame's device touches of that finger, or -1.
  static int GetTouchIndex(int fingerID);
  // Whether `releasePos` lies strictly within the tap radius of where the
  // touch began, on a screen of the platform's dots per inch.
  bool IsInTapRadius(engine::Vec2 releasePos) const;
  // The same rule on its own; a screen that reports no dots per inch has no
  // tap radius at all.
  static bool IsInTapRadius(engine::Vec2 from, engine::Vec2 to, float dotsPerInch);

  void Reset();
  void SetFingerID(int id);

 private:
  friend class PlayableAreaInput;
  // A finger taken up without a touch-began frame of its own (it slid in
  // from outside) is a drag from where it was taken up.
  void StartFromBinding(int index);

  int fingerID_ = -1;
  bool hasFingerID_ = false;
  bool isOnTouch_ = false;
  engine::Vec2 touchPosition_{0, 0};
  engine::Vec2 currentPosition_{0, 0};
  bool isStartPointerOverUI_ = false;
  GestureState state_ = GestureState::None;
  engine::rx::Subject<engine::Vec2> onTouch_;
  engine::rx::Subject<engine::Vec2> onTap_;
  engine::rx::Subject<engine::Vec2> onDrag_;
  engine::rx::Subject<engine::Vec2> onRelease_;
};

}  // namespace CorvatApp::Harvest
