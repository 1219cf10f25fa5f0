/*
 * Lets two keyboard players rebind their keys through the engine's input mapper. SetupForSteam
 * wires each row button to OnInputFieldClicked and collects the labels; a click starts a capture,
 * and the mapper's events lead back to RedrawUI, which reads the labels anew from the controller
 * maps. OnEnable keeps each map's text and subscribes to the mapper, while OnDisable stops the
 * capture and stores the maps whose text changed. The menu input category is off during a capture,
 * and each way out of it has to switch it on again.
 */
#include "framework/menus/option/key_binding_view.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/rx/routine.h"
#include "framework/menus/option/option_screen.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/system_data_repository.h"

namespace CorvatApp {

namespace {
using engine::input::ActionElementMap;
using engine::input::AxisRange;
}  // namespace

engine::input::InputMapper* KeyBindingView::Mapper() {
  if (!engine::Engine::Exists()) return nullptr;
  return &engine::input::InputSystem::Current().Mapping().Mapper();
}

// Static and free of the view's state, so the one-frame timer in OnStopped can call it without
// holding the view. Without an engine or that player it does nothing.
void KeyBindingView::SetMenuCategory(bool enabled) {
  if (!engine::Engine::Exists()) return;
  if (auto* menu = engine::input::InputSystem::Current().Mapping().GetPlayer(PlayerName))
    menu->SetCategoryEnabled(InputMapCategoryMenu, enabled);
}

engine::input::InputPlayer* KeyBindingView::Player(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(selectedPlayerNames.size()) || !engine::Engine::Exists()) return nullptr;
  return engine::input::InputSystem::Current().Mapping().GetPlayer(selectedPlayerNames[static_cast<std::size_t>(idx)]);
}

std::optional<engine::input::ControllerRef> KeyBindingView::Controller(int idx) const {
  engine::input::InputPlayer* player = Player(idx);
  const engine::input::ControllerRef ref{selectedControllerType, selectedControllerId};
  if (!player || !player->HasController(ref)) return std::nullopt;
  return ref;
}

engine::input::ControllerMap* KeyBindingView::ControllerMap(int idx) const {
  const auto controller = Controller(idx);
  if (!controller) return nullptr;
  // A controller was found, so Player(idx) is not null here and idx is 0 or 1, which keeps the
  // layout lookup within its two entries.
  return Player(idx)->GetMap(*controller, InputMapCategoryPlaying, InputLayouts[static_cast<std::size_t>(idx)]);
}

const ActionElementMap* KeyBindingView::GetActionElementMap(const engine::input::ControllerMap* controllerMap,
                                                            const std::string& actionName, AxisRange actionRange) {
  if (!controllerMap) return nullptr;
  return controllerMap->FirstForAction(actionName, actionRange);
}

// The selector, event system and item sounds are left to SetupForSteam, which fills items first.
void KeyBindingView::SetUpOnStart() {
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupCancelItem();
  SetShowHeadAnimation();
}

void KeyBindingView::SetupForSteam() {
  // A second call would subscribe the buttons again, and one click would then start a capture
  // twice.
  if (isSetUpForSteam) return;
  isSetUpForSteam = true;
  textLists = {};
  int i = 0;
  for (const auto& ref : inputSettingItems) {
    MenuItemBase* item = ref.Get();
    auto* button = item ? item->GetComponent<MenuItemSingleButton>() : nullptr;
    if (!button) continue;
    // i counts only items that carry a button, so a skipped item takes no row. Example: i = 11
    // gives idx 1 and row 2, the second player's "Rotate Right".
    const int idx = i < RowCount ? 0 : 1;
    const int row = i % RowCount;
    if (i >= RowCount * 2) break;  // the screen has nine rows a player
    if (EventInvoker* invoker = button->eventInvoker.Get()) {
      invoker->events.AsObservable().Subscribe(disposables, [this, idx, row] {
        OnInputFieldClicked(idx, actionNames[static_cast<std::size_t>(row)],
                            actionRanges[static_cast<std::size_t>(row)]);
      });
    }
    engine::SceneObject* parent = button->Object().Parent();
    engine::ui::Text* label = parent ? parent->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    // A missing label is stored too, as null, so that a label's position stays equal to its row;
    // RedrawUI skips it.
    textLists[static_cast<std::size_t>(idx)].push_back(label);
    ++i;
  }
  RedrawUI(nullptr);
  items = inputSettingItems;
  items.push_back(inputSettingResetItem);
  SetupSelector();
  SetupEventSystem();
  InsertItemsSEEvent();
}

// Rewrites both players' labels from the maps, so it also shows changes that a capture made to
// other rows. Without a map the labels go blank. Pass null to hide no binding.
void KeyBindingView::RedrawUI(const ActionElementMap* replacingMap) {
  for (int idx = 0; idx < 2; ++idx) {
    const engine::input::ControllerMap* map = ControllerMap(idx);
    const auto& labels = textLists[static_cast<std::size_t>(idx)];
    for (int r = 0; r < RowCount && r < static_cast<int>(labels.size()); ++r) {
      engine::ui::Text* label = labels[static_cast<std::size_t>(r)].Get();
      if (!label) continue;
      const ActionElementMap* binding =
          GetActionElementMap(map, actionNames[static_cast<std::size_t>(r)], actionRanges[static_cast<std::size_t>(r)]);
      // Compared by address: replacingMap has to point at the element inside the live map, not at
      // a copy of it.
      const bool shown = binding && binding != replacingMap;
      label->text = shown ? binding->element : std::string();
    }
  }
}

void KeyBindingView::OnInputFieldClicked(int idx, const std::string& actionName, AxisRange actionRange) {
  engine::input::ControllerMap* map = ControllerMap(idx);
  engine::input::InputMapper* mapper = Mapper();
  // A map here means that Controller(idx) has a value and idx is in range, on which the
  // dereference and the array lookups below rely.
  if (!map || !mapper) return;
  const ActionElementMap* found = GetActionElementMap(map, actionName, actionRange);
  const ActionElementMap* replace = found ? map->Find(found->id) : nullptr;
  engine::input::MapperContext context;
  context.playerName = selectedPlayerNames[static_cast<std::size_t>(idx)];
  context.controller = *Controller(idx);
  context.category = InputMapCategoryPlaying;
  context.layout = InputLayouts[static_cast<std::size_t>(idx)];
  context.action = actionName;
  context.range = actionRange;
  // -1 when the row has no binding yet, so there is none to replace.
  context.replaceBindingId = replace ? replace->id : -1;
  // When the mapper refuses, nothing has been touched yet: the menu keeps its input and the labels
  // their keys.
  if (!mapper->Start(context)) return;
  // The key pressed for the binding must not also move through the menu.
  SetMenuCategory(false);
  RedrawUI(replace);
  if (engine::SceneObject* prompt = waitingPrompt.Get()) prompt->SetActive(true);
}

void KeyBindingView::OnInputMapped(const engine::input::MapperResult&) {
  RedrawUI(nullptr);
}

void KeyBindingView::OnStopped(engine::input::MapperStop) {
  // Also needed when no key was taken: OnInputFieldClicked blanked the row's label, and this
  // brings the old key back.
  RedrawUI(nullptr);
  if (engine::SceneObject* prompt = waitingPrompt.Get()) prompt->SetActive(false);
  // A frame later, so that the key that ended the capture does not reach the menu.
  engine::rx::TimerFrame(1).Subscribe(mapperDisposables, [] { SetMenuCategory(true); });
}

// Changes only the live maps; the defaults reach the settings when OnDisable finds the text
// changed. Input comes back on either answer, since Ask leaves it off.
void KeyBindingView::ResetSetting() {
  OptionScreen::Ask(*this, ControlSettingResetDialogTextId, disposables, [this](bool yes) {
    if (yes) {
      for (int idx = 0; idx < 2; ++idx) {
        if (engine::input::InputPlayer* player = Player(idx)) player->LoadDefaultMaps(selectedControllerType);
      }
      RedrawUI(nullptr);
    }
    SetIsEnableInput(true);
  });
}

void KeyBindingView::OnEnable() {
  for (int idx = 0; idx < 2; ++idx) {
    const engine::input::ControllerMap* map = ControllerMap(idx);
    mapTextsAtOpen[static_cast<std::size_t>(idx)] = map ? map->ToJson() : std::string();
  }
  engine::input::InputMapper* mapper = Mapper();
  if (!mapper) return;
  // The mapper reads the keyboard only: moving the mouse never binds anything.
  mapper->timeoutSeconds = inputTimeout;
  mapper->OnInputMapped().Subscribe(mapperDisposables,
                                    [this](const engine::input::MapperResult& r) { OnInputMapped(r); });
  mapper->OnStopped().Subscribe(mapperDisposables, [this](engine::input::MapperStop why) { OnStopped(why); });
}

void KeyBindingView::OnDisable() {
  if (engine::input::InputMapper* mapper = Mapper()) mapper->Stop();
  // This also drops a one-frame timer still pending from OnStopped, so the menu category has to be
  // switched on directly afterwards.
  mapperDisposables.Clear();
  // A capture cut short by closing leaves the menu player as it found it.
  SetMenuCategory(true);
  StoreMaps();
}

void KeyBindingView::StoreMaps() {
  GlobalGameData* global = GlobalGameData::Instance();
  SaveLoadManager* manager = global ? global->SaveLoadManager() : nullptr;
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (!manager || !settings) return;
  for (int idx = 0; idx < 2; ++idx) {
    const engine::input::ControllerMap* map = ControllerMap(idx);
    if (!map) continue;
    std::string json = map->ToJson();
    // Keys left as the screen found them are already what the settings give;
    // storing their text would only make a clean record dirty.
    if (json == mapTextsAtOpen[static_cast<std::size_t>(idx)]) continue;
    if (idx == 0 && json != settings->KeyboardP1ReplaceMapJson())
      settings->SetKeyboardP1ReplaceMapJson(std::move(json));
    else if (idx == 1 && json != settings->KeyboardP2ReplaceMapJson())
      settings->SetKeyboardP2ReplaceMapJson(std::move(json));
  }
  manager->Save(true);
}

void KeyBindingView::Describe(engine::Describer<KeyBindingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("inputSettingItems", &KeyBindingView::inputSettingItems);
  d.Field("inputSettingResetItem", &KeyBindingView::inputSettingResetItem);
  d.Field("waitingPrompt", &KeyBindingView::waitingPrompt);
  d.Field("selectedControllerType", &KeyBindingView::selectedControllerType);
  d.Field("selectedControllerId", &KeyBindingView::selectedControllerId);
  d.Operation("SetupForSteam", &KeyBindingView::SetupForSteam);
  d.Operation("ResetSetting", &KeyBindingView::ResetSetting);
}

}  // namespace CorvatApp
