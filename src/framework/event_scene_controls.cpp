#include "framework/event_scene_controls.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp {

void SceneSkipFader::Describe(engine::Describer<SceneSkipFader>& d) {
  d.Field("image", &SceneSkipFader::image);
  d.Field("sceneLoader", &SceneSkipFader::sceneLoader);
  d.Field("duration", &SceneSkipFader::duration);
  d.Operation("SkipInput", &SceneSkipFader::SkipInput);
}

void SceneSkipFader::OnStart() {
  // Only the first press of the back action counts.
  engine::rx::EveryUpdate()
      .Where([](const engine::rx::Unit&) {
        auto* player = engine::input::InputSystem::Current().Mapping().GetPlayer(PlayerName);
        return player && player->GetButtonDown(InputActionBack);
      })
      .Take(1)
      .Subscribe(disposables_, [this](const engine::rx::Unit&) { skipInputed = true; });
}

void SceneSkipFader::OnUpdate() {
  if (!skipInputed) return;
  engine::ui::Image* img = image.Get();
  if (!img || time >= duration) {
    // Asked again each frame; the sequencer drops the repeats while it loads.
    if (SimpleSceneLoader* loader = sceneLoader.Get()) loader->LoadSceneList();
    return;
  }
  time += engine::Time::Delta();
  img->color.a = duration > 0 ? std::min(time / duration, 1.0f) : 1.0f;
}

// ---------------------------------------------------------------------------

void EventSceneButton::Describe(engine::Describer<EventSceneButton>& d) {
  engine::ui::Selectable::Describe(d);
  d.Field("skipEvents", &EventSceneButton::skipEvents);
  d.Field("nextMessageEvents", &EventSceneButton::nextMessageEvents);
  d.Field("indicator", &EventSceneButton::indicator);
  d.Field("indicatorCanvasGroup", &EventSceneButton::indicatorCanvasGroup);
}

void EventSceneButton::UpdateFill() {
  if (engine::ui::Image* fill = indicator.Get())
    fill->fillAmount = ElapsedTime() <= 0 ? 0.0f : std::clamp(ElapsedTime() / longPressTime, 0.0f, 1.0f);
}

void EventSceneButton::OnStart() {
  if (engine::ui::Image* fill = indicator.Get()) fill->fillAmount = 0;
  rpElapsedTime.AsObservable().Subscribe(disposables_, [this](float held) {
    if (engine::ui::CanvasGroup* group = indicatorCanvasGroup.Get()) group->alpha = held > 0.5f ? 1.0f : 0.0f;
  });
}

void EventSceneButton::OnPointerDown(engine::ui::PointerEventData& e) {
  engine::ui::Selectable::OnPointerDown(e);
  rpElapsedTime.SetValue(0);
  longPressCheckDisposable = engine::rx::EveryUpdate().Subscribe(
      [this](const engine::rx::Unit&) {
        rpElapsedTime.SetValue(rpElapsedTime.Value() + engine::Time::Delta());
        UpdateFill();
        if (ElapsedTime() > longPressTime) {
          skipEvents.Invoke();
          IsSkipped = true;
          longPressCheckDisposable.Dispose();
        }
      },
      {}, this);
}

void EventSceneButton::OnPointerUp(engine::ui::PointerEventData& e) {
  engine::ui::Selectable::OnPointerUp(e);
  if (IsSkipped) return;
  longPressCheckDisposable = engine::rx::EveryUpdate().Subscribe(
      [this](const engine::rx::Unit&) {
        rpElapsedTime.SetValue(rpElapsedTime.Value() - engine::Time::Delta());
        UpdateFill();
        if (ElapsedTime() <= 0) longPressCheckDisposable.Dispose();
      },
      {}, this);
  nextMessageEvents.Invoke();
}

// ---------------------------------------------------------------------------

void CoverCanvasView::OnStart() {
  auto* group = Object().GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = &Object().AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0;
  engine::Ref<engine::ui::CanvasGroup> ref = group;
  engine::rx::EveryUpdate()
      .Where([](const engine::rx::Unit&) {
        SceneSequencer* sequencer = SceneSequencer::Instance();
        return sequencer && sequencer->IsAnySceneLoaded();
      })
      .Take(1)
      .Subscribe(anySceneLoadedCheckDisposable, [ref](const engine::rx::Unit&) {
        if (auto* g = ref.Get()) g->alpha = 1;
      });
}

void CoverCanvasView::OnDestroy() {
  anySceneLoadedCheckDisposable.Clear();
}

}  // namespace CorvatApp
