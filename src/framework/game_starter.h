#pragma once
// The boot scene's component that starts the game: it loads the persistent
// scene "Common", which holds the managers, and then asks the scene sequencer
// for the first scene set. A release build starts at once; a development build
// waits for a button of "Player0" or a choice from its menu of scene lists.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/rx/routine.h"
#include "engine/scene/component.h"
#include "framework/menu/menu_input_names.h"
#include "framework/scene_list.h"

namespace CorvatApp {

class GameStarter : public engine::Component {
 public:
  static constexpr float Aspect = 16.0f / 9.0f;
  static constexpr const char* PlayerName = MenuInputNames::PlayerName;

  engine::Vec2 guiScreenSize{1600, 900};
  engine::Vec2 screenSize{0, 0};
  engine::Vec2 screenScale{1, 1};
  std::vector<const SceneList*> scenes;

  // The start-up routine; a null list means the title.
  engine::rx::Routine GameStart(const SceneList* sceneList);
  bool GameStarted() const { return gameStarted; }

  // The development menu: "GameStart", then one entry per scene list, named
  // after its first scene. Pressing entry i starts with it.
  std::vector<std::string> MenuLabels() const;
  void PressMenuEntry(std::size_t index);
  // The desktop window for a screen height: the 16:9 width, truncated.
  static engine::Vec2i DesktopWindowSize(int screenHeight);
  // Where the menu's entries stand on the 1600 x 900 screen: down a column
  // from the top left of the centred area, spread over its height, and in
  // more columns when one cannot hold them all.
  static std::vector<engine::debuggui::GuiRect> MenuLayout(std::size_t count);
  // One pass of the development menu, while nothing has started.
  void OnGUI();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override { OnGUI(); }
  static void Describe(engine::Describer<GameStarter>& d);

 private:
  void Begin(const SceneList* sceneList);
  bool gameStarted = false;
};

}  // namespace CorvatApp
