/*
 * Forwards the gestures of one touch source to its callers. Initialize builds the source over a
 * playable area and starts a step per frame, and the stream getters hand out the source's own
 * streams. A stream taken before Initialize stays empty and is not connected later, so subscribers
 * have to come after it.
 */
#include "framework/players/touch/touch_player_input.h"

#include "engine/rx/frame.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/players/touch/touch_player_input_sources.h"

namespace CorvatApp::Harvest {

TouchPlayerInput::~TouchPlayerInput() = default;

void TouchPlayerInput::Initialize(FieldPlayableArea& playableArea) {
  // The old step is dropped before a new one is subscribed; otherwise a repeated Initialize would
  // step the source twice a frame.
  disposables_.Clear();
  if (touchInput_) touchInput_->Dispose();
  playableArea_ = engine::Ref<FieldPlayableArea>(&playableArea);
  touchInput_ = std::make_unique<TouchPlayerInputMobile>(playableArea);
  // touchInput_ needs no check in the step: it is set just above, and no method here resets it to
  // null.
  engine::rx::EveryUpdate().Subscribe(disposables_, [this] {
    // The area goes with the stage scene; without it no finger is inside.
    if (playableArea_) touchInput_->UpdateInput();
  });
}

engine::rx::Observable<engine::Vec2> TouchPlayerInput::OnTouch() const {
  return touchInput_ ? touchInput_->OnTouch() : engine::rx::Observable<engine::Vec2>();
}
engine::rx::Observable<engine::Vec2> TouchPlayerInput::OnTap() const {
  return touchInput_ ? touchInput_->OnTap() : engine::rx::Observable<engine::Vec2>();
}
engine::rx::Observable<engine::Vec2> TouchPlayerInput::OnDrag() const {
  return touchInput_ ? touchInput_->OnDrag() : engine::rx::Observable<engine::Vec2>();
}
engine::rx::Observable<engine::Vec2> TouchPlayerInput::OnRelease() const {
  return touchInput_ ? touchInput_->OnRelease() : engine::rx::Observable<engine::Vec2>();
}
engine::rx::Observable<int> TouchPlayerInput::OnRotate() const {
  return touchInput_ ? touchInput_->OnRotate() : engine::rx::Observable<int>();
}

FieldPlayableArea* TouchPlayerInput::PlayableArea() const {
  return playableArea_.Get();
}

void TouchPlayerInput::OnDestroy() {
  // The step ends before the source is disposed, so a disposed source is not updated. The source
  // itself is kept, and the getters go on answering from it.
  disposables_.Clear();
  if (touchInput_) touchInput_->Dispose();
}

}  // namespace CorvatApp::Harvest
