#pragma once
// The key binding screen, with which the two players who share the keyboard
// choose their keys: nine gameplay actions for each, the key bound to each
// shown on its row, a row rebound by the next key pressed within five
// seconds, and a reset to the authored keys. On closing, both players'
// keyboard maps go into the settings, from which they return at every start.

#include <array>
#include <string>
#include <vector>

#include "engine/input/input_mapping.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

class KeyBindingView : public MenuCommonView {
 public:
  static constexpr const char* InputMapCategoryMenu = "Menu";
  static constexpr const char* InputMapCategoryPlaying = "GamePlaying";
  static constexpr std::array<const char*, 2> InputLayouts{"Default", "P2Layout"};
  static constexpr float inputTimeout = 5.0f;
  static constexpr const char* ControlSettingResetDialogTextId = "MessageYesNoDialog_MessageControlSettingReset";
  static constexpr std::array<const char*, 2> selectedPlayerNames{"Player4", "Player5"};
  static constexpr int RowCount = 9;

  // The rows, the same for both players: an action and the half of it that the row binds.
  static constexpr std::array<const char*, RowCount> kRowActions{"PickUp",          "Harvest",         "Rotate Right",
                                                                 "Rotate Left",     "Move Vertical",   "Move Vertical",
                                                                 "Move Horizontal", "Move Horizontal", "Appeal"};
  static constexpr std::array<engine::input::AxisRange, RowCount> kRowRanges{
      engine::input::AxisRange::Positive, engine::input::AxisRange::Positive, engine::input::AxisRange::Positive,
      engine::input::AxisRange::Positive, engine::input::AxisRange::Positive, engine::input::AxisRange::Negative,
      engine::input::AxisRange::Positive, engine::input::AxisRange::Negative, engine::input::AxisRange::Positive};

  std::array<std::string, RowCount> actionNames = [] {
    std::array<std::string, RowCount> names;
    for (std::size_t i = 0; i < names.size(); ++i)
      names[i] = kRowActions[i];
    return names;
  }();
  std::array<engine::input::AxisRange, RowCount> actionRanges = kRowRanges;
  // Nine rows of keyboard player 0, then nine of keyboard player 1.
  std::vector<engine::Ref<MenuItemBase>> inputSettingItems;
  engine::Ref<MenuItemBase> inputSettingResetItem;
  // Shown while a row waits for its key.
  engine::Ref<engine::SceneObject> waitingPrompt;
  engine::input::ControllerType selectedControllerType = engine::input::ControllerType::Keyboard;
  int selectedControllerId = 0;

  // Makes the rows usable; called by the scene where keys can be bound.
  void SetupForSteam();
  void OnInputFieldClicked(int idx, const std::string& actionName, engine::input::AxisRange actionRange);
  void ResetSetting();

  engine::input::InputPlayer* Player(int idx) const;
  std::optional<engine::input::ControllerRef> Controller(int idx) const;
  engine::input::ControllerMap* ControllerMap(int idx) const;
  static const engine::input::ActionElementMap* GetActionElementMap(const engine::input::ControllerMap* controllerMap,
                                                                    const std::string& actionName,
                                                                    engine::input::AxisRange actionRange);
  // Each row's label shows its key; the binding being replaced shows none.
  void RedrawUI(const engine::input::ActionElementMap* replacingMap);

  // The key labels of each player's rows, in row order.
  const std::array<std::vector<engine::Ref<engine::ui::Text>>, 2>& TextLists() const { return textLists; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<KeyBindingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void OnInputMapped(const engine::input::MapperResult& data);
  void OnStopped(engine::input::MapperStop data);
  static engine::input::InputMapper* Mapper();
  static void SetMenuCategory(bool enabled);
  void StoreMaps();

  std::array<std::vector<engine::Ref<engine::ui::Text>>, 2> textLists;
  // Each player's map text as the screen found it.
  std::array<std::string, 2> mapTextsAtOpen;
  engine::rx::Disposables mapperDisposables{this};
  bool isSetUpForSteam = false;
};

}  // namespace CorvatApp
