/*
 * Connects option views to the yes/no dialog and to the value events of their menu items. The
 * subscriptions go into the caller's owner, so their callbacks last no longer than it keeps them.
 */
#include "framework/menus/option/option_screen.h"

#include <memory>

#include "engine/ui/event_system.h"
#include "framework/menu/message_dialog.h"

namespace CorvatApp::OptionScreen {

void Ask(MenuCommonView& view, const char* textId, engine::rx::Disposables& owner, std::function<void(bool)> answered) {
  // Input stays off after the answer: the callback has to switch it on again if the view lives on.
  view.SetIsEnableInput(false);
  MessageDialogManager* dialogs = MessageDialogManager::Instance();
  MessageDialogView* dialog = dialogs ? dialogs->CreateMessageYesNoDialog() : nullptr;
  if (!dialog) {
    // Called straight from Ask, so the callback must not count on a delay.
    answered(false);
    return;
  }
  auto* es = engine::ui::EventSystem::Current();
  engine::Ref<engine::SceneObject> selectedBefore = es ? es->CurrentSelected() : nullptr;
  dialog->ReplaceTextId(textId);
  dialog->OnClosedAsObservable().First().Subscribe(owner, [answered = std::move(answered), selectedBefore](bool yes) {
    answered(yes);
    if (yes) return;
    // The dialog took the key focus with it.
    auto* system = engine::ui::EventSystem::Current();
    if (engine::SceneObject* back = selectedBefore.Get(); back && system) system->SetSelected(back);
  });
}

void BindValue(MenuItemSelector* selector, engine::rx::Disposables& owner, std::function<void(int)> apply) {
  EventInvoker* invoker = selector ? selector->eventInvoker.Get() : nullptr;
  // A missing selector or invoker leaves the value unbound, without an error.
  if (!invoker) return;
  invoker->intValueEvents.AsObservable().Subscribe(owner, [apply = std::move(apply)](int v) { apply(v); });
}

void BindValue(MenuItemSlider* slider, engine::rx::Disposables& owner, std::function<void(float)> apply) {
  if (!slider) return;
  // Two subscriptions need the same callable, and a std::function can be moved into only one of
  // them.
  auto shared = std::make_shared<std::function<void(float)>>(std::move(apply));
  // Keys and pads step the item, which raises its value event; a finger drags
  // the slider itself, which raises only its own change.
  if (EventInvoker* invoker = slider->eventInvoker.Get())
    invoker->floatValueEvents.AsObservable().Subscribe(owner, [shared](float v) { (*shared)(v); });
  if (engine::ui::Slider* widget = slider->Slider())
    widget->OnValueChangedAsObservable().Subscribe(owner, [shared](float v) { (*shared)(v); });
}

}  // namespace CorvatApp::OptionScreen
