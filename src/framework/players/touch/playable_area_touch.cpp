#include "framework/players/touch/playable_area_touch.h"

#include <cmath>

#include "engine/input/input_system.h"

namespace CorvatApp::Harvest {
namespace {

using engine::input::TouchPhase;

const engine::input::Touches& DeviceTouches() {
  return engine::input::InputSystem::Current().GetTouches();
}

}  // namespace

bool PlayableAreaTouch::IsInTapRadius(engine::Vec2 from, engine::Vec2 to, float dotsPerInch) {
  const float cm = glm::length(to - from) / dotsPerInch * Inch2Cm;
  // Not a number (no movement on a screen of 0 dpi) counts as outside, as
  // does infinity.
  return cm < TapThresholdRadius;
}

bool PlayableAreaTouch::IsInTapRadius(engine::Vec2 releasePos) const {
  return IsInTapRadius(touchPosition_, releasePos, DeviceTouches().Dpi());
}

int PlayableAreaTouch::GetTouchIndex(int fingerID) {
  const auto all = DeviceTouches().All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].fingerId == fingerID) return static_cast<int>(i);
  }
  return -1;
}

void PlayableAreaTouch::Reset() {
  hasFingerID_ = false;
  isOnTouch_ = false;
  fingerID_ = -1;
  state_ = GestureState::None;
}

void PlayableAreaTouch::SetFingerID(int id) {
  fingerID_ = id;
  hasFingerID_ = true;
}

void PlayableAreaTouch::Update(int index) {
  const engine::input::Touch& touch = DeviceTouches().GetTouch(index);
  currentPosition_ = touch.position;
  switch (touch.phase) {
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // A cancelled touch was taken away from the player (focus lost, the
      // system took the screen): it lets go, and is never a tap.
      if (touch.phase == TouchPhase::Canceled || state_ == GestureState::Drag || !IsInTapRadius(touch.position)) {
        onRelease_.OnNext(touch.position);
      } else {
        onTap_.OnNext(touch.position);
      }
      Reset();
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (state_ == GestureState::Drag || IsInTapRadius(touch.position)) break;
      state_ = GestureState::Drag;
      onDrag_.OnNext(touchPosition_);
      break;
    case TouchPhase::Began:
      isStartPointerOverUI_ = DeviceTouches().IsPointerOverUi(touch.fingerId);
      isOnTouch_ = true;
      state_ = GestureState::None;
      touchPosition_ = touch.position;
      onTouch_.OnNext(touch.position);
      break;
  }
}

void PlayableAreaTouch::StartFromBinding(int index) {
  const engine::input::Touch& touch = DeviceTouches().GetTouch(index);
  if (touch.phase == TouchPhase::Began) return;  // its own begin frame starts it
  isStartPointerOverUI_ = DeviceTouches().IsPointerOverUi(touch.fingerId);
  isOnTouch_ = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
  // A drag that began elsewhere: it carries and lets go, but lifts nothing
  // and never taps.
  state_ = GestureState::Drag;
  touchPosition_ = touch.position;
}

void PlayableAreaTouch::OnOutPlayableArea() {
  const int index = GetTouchIndex(fingerID_);
  if (index >= 0) onRelease_.OnNext(DeviceTouches().GetTouch(index).position);
  Reset();
}

}  // namespace CorvatApp::Harvest
