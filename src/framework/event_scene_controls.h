#pragma once
// The controls of event scenes (the opening, the ending) and overlays: a skip
// that fades an image in and then changes the scene set, the message button
// whose tap advances the message and whose long press skips, and a canvas
// that stays hidden until the first scene set is on screen.

#include <string>

#include "engine/content/event_binding.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/menu/menu_input_names.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {

class SceneSkipFader : public engine::Component {
 public:
  static constexpr const char* PlayerName = MenuInputNames::PlayerName;
  static constexpr const char* InputActionBack = MenuInputNames::InputActionBack;

  engine::Ref<engine::ui::Image> image;
  engine::Ref<SimpleSceneLoader> sceneLoader;
  float duration = 1;
  float time = 0;
  bool skipInputed = false;

  // Asks for the skip, as the back action does.
  void SkipInput() { skipInputed = true; }

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<SceneSkipFader>& d);

 private:
  engine::rx::Disposables disposables_{this};
};

class EventSceneButton : public engine::ui::Selectable {
 public:
  static constexpr float longPressTime = 1;
  static constexpr float showIndicatorThreshold = 0.5f;

  engine::EventBinding skipEvents;
  engine::EventBinding nextMessageEvents;
  engine::Ref<engine::ui::Image> indicator;
  engine::Ref<engine::ui::CanvasGroup> indicatorCanvasGroup;
  engine::rx::ReactiveProperty<float> rpElapsedTime{0};
  bool IsSkipped = false;

  float ElapsedTime() const { return rpElapsedTime.Value() - showIndicatorThreshold; }

  void OnStart() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  static void Describe(engine::Describer<EventSceneButton>& d);

 private:
  void UpdateFill();
  engine::rx::Subscription longPressCheckDisposable;
  engine::rx::Disposables disposables_{this};
};

class CoverCanvasView : public engine::Component {
 public:
  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<CoverCanvasView>&) {}

 private:
  engine::rx::Disposables anySceneLoadedCheckDisposable{this};
};

}  // namespace CorvatApp
