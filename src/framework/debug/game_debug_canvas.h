/*
 * Declares the canvas component and the two row components it works with, one holding a text and
 * one holding a button with a text. The canvas keeps references to two labels and one button from
 * among its rows. Helper-effect calls go straight on to DebugActions, and SetHelperFlag adds this
 * canvas's own helperData.
 */
#pragma once
// The debug canvas: a development-build panel of labels and buttons in a
// scroll view that runs the debug actions on the spot, with the live
// information text of the overlay.

#include <functional>
#include <optional>
#include <string>

#include "engine/content/describe.h"
#include "engine/content/object_tree.h"
#include "engine/scene/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/debug/debug_actions.h"
#include "framework/debug/debug_overlay.h"

namespace CorvatApp {

// Forward declarations are enough here because these types are used only through pointers; code
// that reads their members has to include their headers.
class SceneList;
class LocaleListData;
namespace Harvest {
class GameDataSproutlingEffectData;
}

class GameDebugCanvasLabel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textLabel;
  void SetLabel(const std::string& label);
  std::string Label() const;
  static void Describe(engine::Describer<GameDebugCanvasLabel>& d);
};

class GameDebugCanvasButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Text> textLabel;
  engine::rx::Observable<engine::rx::Unit> OnClick() const;
  void SetLabel(const std::string& label);
  std::string Label() const;
  static void Describe(engine::Describer<GameDebugCanvasButton>& d);
};

class GameDebugCanvas : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> debugScrollView;
  const engine::ObjectTemplate* buttonPredab = nullptr;
  const engine::ObjectTemplate* labelPrefab = nullptr;
  const SceneList* mapSceneList = nullptr;
  const LocaleListData* localeListData = nullptr;
  const Harvest::GameDataSproutlingEffectData* helperData = nullptr;
  engine::Ref<engine::ui::Text> debugInfoView;
  bool showMemory = true;
  bool showFPS = true;

  GameDebugCanvasLabel* CreateLabel(const std::string& label);
  // The two overloads differ in who handles the click: this one takes the callback and returns
  // nothing, while the one below returns the row so that the caller can subscribe to OnClick
  // itself.
  void CreateButton(const std::string& label, std::function<void()> callback);
  GameDebugCanvasButton* CreateButton(const std::string& label);
  static std::string GetHelperStateLabel(HelperSproutlingEffectFlag flag) {
    return DebugActions::GetHelperStateLabel(flag);
  }
  // Not static, unlike the label getter above, because it passes on this instance's helperData,
  // which is null until it has been set.
  void SetHelperFlag(HelperSproutlingEffectFlag flag) { DebugActions::SetHelperFlag(flag, helperData); }
  void UpdateText();

  void OnCreate() override;
  void OnStart() override;
  static void Describe(engine::Describer<GameDebugCanvas>& d);

 private:
  // Empty until a value is assigned, so test it before reading.
  std::optional<BuildInformation> buildInformation;
  std::string buildInfoText;
  engine::Ref<CalculateFPS> calculateFPS;
  std::string stringBuilder;
  DebugActions actions;
  engine::Ref<GameDebugCanvasLabel> ignoreTimeLabel;
  engine::Ref<GameDebugCanvasLabel> energyCountLabel;
  engine::Ref<GameDebugCanvasButton> languageButton;
};

}  // namespace CorvatApp
