/*
 * Turns the input gate into action for a menu screen. At start it subscribes per-frame steps that
 * refresh the gate, poll the pad and watch the back action, then ties sounds to the items and
 * slides the head in. IsEnableControl works the gate out afresh at each call, and the canvas group
 * and the pad steps both ask it, so pointer and pad follow one answer. The head animations go
 * through the screen's own switch: input is off during a slide and returns when the slide in ends,
 * while the slide out ends by removing the scene.
 */
#include "framework/menu/menu_common_view.h"

#include "engine/rx/frame.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/menu/menu_services.h"
#include "framework/menu/message_dialog.h"
#include "framework/scene_sequencer.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

namespace {

// The head's x: a laid-out rectangle moves by its anchored position, since
// layout would put any other local position back.
float HeadX(engine::SceneObject& head) {
  if (auto* rt = head.GetComponent<engine::ui::RectTransform>()) return rt->anchoredPosition.x;
  return head.LocalPosition().x;
}

void SetHeadX(engine::SceneObject& head, float x) {
  if (auto* rt = head.GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition.x = x;
  engine::Vec3 p = head.LocalPosition();
  head.SetLocalPosition(engine::Vec3(x, p.y, p.z));
}

// The tween's callbacks hold a Ref, not the bare pointer, so once the head is destroyed they read
// 0 and write nothing. Unscaled time keeps the slide running while the game is paused.
engine::tween::Tween SlideHead(engine::SceneObject& head, float to) {
  engine::Ref<engine::SceneObject> ref = &head;
  return engine::tween::To(
             &head, [ref] { return ref ? HeadX(*ref.Get()) : 0.0f; },
             [ref](float x) {
               if (auto* h = ref.Get()) SetHeadX(*h, x);
             },
             to, MenuCommonView::HeadAnimDuration)
      .SetEase(engine::tween::Ease::OutQuad)
      .SetUnscaled();
}

void FadeHead(engine::SceneObject& head, float to) {
  auto* group = head.GetComponent<engine::ui::CanvasGroup>();
  // The fade is optional: a head without a canvas group just slides.
  if (!group) return;
  engine::Ref<engine::ui::CanvasGroup> ref = group;
  engine::tween::To(
      group, [ref] { return ref ? ref.Get()->alpha : 0.0f; },
      [ref](float a) {
        if (auto* g = ref.Get()) g->alpha = a;
      },
      to, MenuCommonView::HeadAnimDuration)
      .SetEase(engine::tween::Ease::OutQuad)
      .SetUnscaled();
}

}  // namespace

void MenuCommonView::SetIsEnableInput(bool on) {
  isEnableInput = on;
  // Applied at once, so the canvas group does not lag behind the switch until the next frame's
  // refresh.
  UpdateRootCanvasGroup();
}

int MenuCommonView::GetSelectIndex() const {
  // A result of 0 can mean the first item, no selection or no event system; callers cannot tell
  // these apart.
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  if (!selected) return 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (auto* item = items[i].Get(); item && &item->Object() == selected) return static_cast<int>(i);
  }
  return 0;
}

void MenuCommonView::Save() {
  if (auto& save = MenuServices::SaveRequest()) save(true);
}

void MenuCommonView::HideAnimationRemoveScene() {
  // Input goes off first, so no pad press reaches an item while the head slides out. The callback
  // holds a Ref because the view may be gone by the time the slide ends.
  SetIsEnableInput(false);
  auto remove = [self = engine::Ref<MenuCommonView>(this)] {
    MenuCommonView* view = self.Get();
    if (!view) return;
    if (engine::Scene* scene = view->Object().GetScene()) SceneSequencer::RemoveScene(scene->Name());
  };
  // Without a head there is nothing to wait for: the screen still goes, rather
  // than staying with its input off for good.
  if (!currentHead) {
    remove();
    return;
  }
  SetHideHeadAnimation(std::move(remove));
}

// A missing manager never closes the gate: no sequencer counts as not loading, no transition as
// finished and uncovered, no dialog manager as no dialog. The flags waive just their own test.
// With IsAllowDialog set, an open dialog is ignored, but a running load still gives false.
bool MenuCommonView::IsEnableControl() const {
  SceneSequencer* sequencer = SceneSequencer::Instance();
  TransitionScreen* transition = TransitionScreen::Instance();
  bool open = false;
  if (isEnableInput && !(sequencer && sequencer->IsLoading())) open = !transition || transition->finished();
  if (!IsAllowUnBelongActiveScene) open = open && SceneSequencer::IsBelongActiveScene(Object());
  if (!IsAllowDialog) {
    MessageDialogManager* dialogs = MessageDialogManager::Instance();
    open = open && !(dialogs && dialogs->IsExistDialog());
  }
  if (!IsAllowTransitionFadeIn) open = open && (!transition || transition->IsFadeIn());
  return open;
}

void MenuCommonView::UpdateRootCanvasGroup() {
  engine::ui::CanvasGroup* group = rootCanvasGroup.Get();
  if (!group) return;
  const bool open = IsEnableControl();
  // The group's interactable flag doubles as the memory of the last gate state, so the invokers
  // are switched on a change and not every frame. It must therefore be written after this test.
  // Without a root canvas group the invokers are left alone, though the pad still obeys the gate.
  if (group->interactable != open) {
    for (const auto& r : items) {
      MenuItemBase* item = r.Get();
      if (!item) continue;
      if (auto* invoker = item->GetComponent<EventInvoker>()) invoker->SetEnabled(open);
    }
  }
  group->interactable = open;
  group->blocksRaycasts = open;
}

void MenuCommonView::SetUpOnStart() {
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupEventSystem();
  SetupSelector();
  SetupCancelItem();
  InsertItemsSEEvent();
  // Comes last, as it turns input off until the slide ends; a screen without a head keeps its
  // input as it was.
  SetShowHeadAnimation();
}

void MenuCommonView::ReplaceHeadCaptionTextId() {
  auto* target = dynamic_cast<ITextIdTarget*>(headCaption.Get());
  auto& caption = MenuServices::RootHeadCaption();
  if (!target || !caption) return;
  // A screen opened outside a menu root keeps the caption it was authored with.
  if (std::string id = caption(); !id.empty()) target->ReplaceTextId(id);
}

void MenuCommonView::SetupViewRootActivate() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    engine::SceneObject* root = viewRoot.Get();
    auto* group = root ? root->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    // The root is hidden by alpha and stays active. IsAllowUnBelongActiveScene opens the gate for
    // a screen outside the active scene but does not make its root visible.
    if (group) group->alpha = SceneSequencer::IsBelongActiveScene(Object()) ? 1.0f : 0.0f;
  });
}

void MenuCommonView::SetupEventSystem() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { UpdateRootCanvasGroup(); });
}

void MenuCommonView::SetupSelector() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { PadInput(); });
}

void MenuCommonView::PadInput() {
  if (!IsEnableControl()) return;
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  if (!selected) return;
  // The item comes from the selected object itself, so it need not be listed in `items`.
  auto* item = selected->GetComponent<MenuItemBase>();
  const IMenuActionSource* input = MenuServices::Actions(PlayerName);
  if (!item || !input) return;
  if (input->GetButtonDown(InputActionDecision)) item->Decision();
  // Single steps and held steps are both sent, and each kind of item overrides the ones it needs:
  // a selector moves on the press, a slider on each held frame. Left wins when both directions are
  // down. At 0.01 a frame, ten held frames take a slider from 0.5 to about 0.6.
  if (input->GetButtonDown(InputActionMoveLeft)) {
    item->Prev();
  } else if (input->GetButtonDown(InputActionMoveRight)) {
    item->Next();
  }
  if (input->GetButton(InputActionMoveLeft)) {
    item->ContinuousPrev(ContinuousStep);
  } else if (input->GetButton(InputActionMoveRight)) {
    item->ContinuousNext(ContinuousStep);
  }
  if (input->GetButtonUp(InputActionMoveLeft)) {
    item->ContinuousPrevEnd();
  } else if (input->GetButtonUp(InputActionMoveRight)) {
    item->ContinuousNextEnd();
  }
}

void MenuCommonView::SetupCancelItem() {
  // The back action reaches the cancel item whatever is selected. The item is looked up each
  // frame, so it may be replaced while the screen is open.
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    MenuItemBase* cancel = cancelItem.Get();
    if (!cancel || !IsEnableControl()) return;
    const IMenuActionSource* input = MenuServices::Actions(PlayerName);
    if (input && input->GetButtonDown(InputActionBack)) cancel->Decision();
  });
}

// Sounds hang on the events the items raise, so an action that raises nothing stays silent, such
// as a selector without looping pushed past its end. This covers the items listed at the time of
// the call; a second call would play each sound twice.
void MenuCommonView::InsertItemsSEEvent() {
  auto play = [](MenuSoundCue cue) { return [cue] { MenuServices::PlaySound(cue); }; };
  for (const auto& r : items) {
    MenuItemBase* item = r.Get();
    if (!item) continue;
    auto* invoker = item->GetComponent<EventInvoker>();
    if (invoker && item->GetComponent<MenuItemSingleButton>()) {
      invoker->events.AsObservable().Subscribe(disposables, play(MenuSoundCue::Decision));
    }
    // A slider sounds on release, since a held direction can change its value every frame. The
    // pad's release reaches the same relay through MenuItemSlider's RaiseUp.
    if (auto* sliderItem = item->GetComponent<MenuItemSlider>()) {
      engine::ui::Slider* slider = sliderItem->Slider();
      if (auto* relay = slider ? slider->GetComponent<SliderDownUpEvent>() : nullptr) {
        relay->upEvents.AsObservable().Subscribe(disposables, play(MenuSoundCue::Select));
      }
    }
    if (invoker && item->GetComponent<MenuItemSelector>()) {
      invoker->intValueEvents.AsObservable().Subscribe(disposables, play(MenuSoundCue::Select));
    }
  }
  if (MenuItemBase* cancel = cancelItem.Get()) {
    auto* invoker = cancel->GetComponent<EventInvoker>();
    if (invoker && cancel->GetComponent<MenuItemSingleButton>()) {
      invoker->events.AsObservable().Subscribe(disposables, play(MenuSoundCue::Cancel));
    }
  }
}

void MenuCommonView::SetShowHeadAnimation() {
  engine::SceneObject* head = currentHead.Get();
  if (!head) return;
  SetIsEnableInput(false);
  // The authored position is read before the head is moved, as it is where the slide must end. A
  // head authored at x 100 starts at 60 and reaches 100 after 0.2 seconds.
  const float end = HeadX(*head);
  SetHeadX(*head, end - HeadAnimDiff);
  SlideHead(*head, end).OnComplete([self = engine::Ref<MenuCommonView>(this)] {
    if (MenuCommonView* view = self.Get()) view->SetIsEnableInput(true);
  });
  if (auto* group = head->GetComponent<engine::ui::CanvasGroup>()) {
    group->alpha = 0;
    FadeHead(*head, 1);
  }
}

void MenuCommonView::SetHideHeadAnimation(std::function<void()> action) {
  engine::SceneObject* head = currentHead.Get();
  if (!head) return;
  // The action hangs on the slide and not on the fade, because a head without a canvas group has
  // no fade. With no head the action is not run, so HideAnimationRemoveScene handles that case
  // before calling.
  SlideHead(*head, HeadX(*head) - HeadAnimDiff).OnComplete(std::move(action));
  FadeHead(*head, 0);
}

void MenuCommonView::ObserveSceneLoad() {
  SceneSequencer* sequencer = SceneSequencer::Instance();
  if (!sequencer) return;
  // Refreshes the gate at the signal itself instead of at the next frame. The signal's value is
  // ignored, as the gate asks the sequencer directly.
  sequencer->OnLoadAsObservable().Subscribe(disposables, [this](bool) { UpdateRootCanvasGroup(); });
}

}  // namespace CorvatApp
