#pragma once
// The touch player's gesture source on its object: made over the stage's
// playable area, stepped once per frame, and disposed with the object. It
// always reads the fingers (on a desktop the platform presents the mouse as
// fingers); the mouse source is for development tools only.

#include <memory>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/players/touch/touch_input.h"

namespace CorvatApp::Harvest {

class FieldPlayableArea;

class TouchPlayerInput : public engine::Component {
 public:
  ~TouchPlayerInput() override;

  // Once, by the touch player.
  void Initialize(FieldPlayableArea& playableArea);

  bool IsOnTouch() const { return touchInput_ && touchInput_->IsOnTouch(); }
  engine::Vec2 TouchPos() const { return touchInput_ ? touchInput_->TouchPosition() : engine::Vec2(0); }
  engine::Vec2 CurrentPosition() const { return touchInput_ ? touchInput_->CurrentPosition() : engine::Vec2(0); }
  GestureState State() const { return touchInput_ ? touchInput_->State() : GestureState::None; }
  bool IsStartPointerOverUI() const { return touchInput_ && touchInput_->IsStartPointerOverUI(); }
  // Empty streams before Initialize.
  engine::rx::Observable<engine::Vec2> OnTouch() const;
  engine::rx::Observable<engine::Vec2> OnTap() const;
  engine::rx::Observable<engine::Vec2> OnDrag() const;
  engine::rx::Observable<engine::Vec2> OnRelease() const;
  engine::rx::Observable<int> OnRotate() const;

  FieldPlayableArea* PlayableArea() const;
  ITouchInput* Source() const { return touchInput_.get(); }

  void OnDestroy() override;
  static void Describe(engine::Describer<TouchPlayerInput>&) {}

 private:
  engine::Ref<FieldPlayableArea> playableArea_;
  std::unique_ptr<ITouchInput> touchInput_;
  engine::rx::Disposables disposables_{this};
};

}  // namespace CorvatApp::Harvest
