// The runner's option lines and the options' part of the state line.
//
//   restart       quits the game and starts it again on the same save folder:
//                 what was saved comes back, what was only live is gone
//   option open   adds the option screen over the screen in front, as the
//                 title's, the map's and the pause menu's buttons do
//
// `state` adds `keys`: for each keyboard player ("Player4", "Player5") the
// key bound to each row of the key binding screen, in row order ("" for
// none), `screen`: the window size, vertical sync and quality the screen
// runs with, and `focus`: the selected widget's name and path, whether its
// focus marker shows (`shown`) and whether it lies over the widget (`onItem`).

#include <nlohmann/json.hpp>

#include "engine/input/devices.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/asset_bundle_manager.h"
#include "framework/menus/option/key_binding_view.h"
#include "framework/scene_sequencer.h"
#include "runner.h"

namespace playtest {

bool Runner::OptionLine(const std::vector<std::string>& w, std::string& failure) {
  if (w.size() == 1 && w[0] == "restart") {
    pads_.clear();
    display_.reset();
    game_.reset();
    // The bundles stay open in the manager's table past the game.
    CorvatApp::AssetBundleManager::UnloadAll();
    Boot();
    return true;
  }
  if (w.empty() || w[0] != "option") return false;
  if (w.size() == 2 && w[1] == "open") {
    if (!CorvatApp::SceneSequencer::Instance()) {
      failure = "there is no scene sequencer";
      return true;
    }
    CorvatApp::SceneSequencer::AddScene("Option");
    return true;
  }
  failure = "usage: option open";
  return true;
}

void Runner::OptionState(nlohmann::json& state) const {
  using View = CorvatApp::KeyBindingView;
  engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  nlohmann::json keys = nlohmann::json::object();
  for (std::size_t idx = 0; idx < View::selectedPlayerNames.size(); ++idx) {
    engine::input::InputPlayer* player = mapping.GetPlayer(View::selectedPlayerNames[idx]);
    const engine::input::ControllerMap* map =
        player ? player->GetMap({engine::input::ControllerType::Keyboard, 0}, View::InputMapCategoryPlaying,
                                View::InputLayouts[idx])
               : nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t r = 0; r < View::kRowActions.size(); ++r) {
      const auto* binding = map ? map->FirstForAction(View::kRowActions[r], View::kRowRanges[r]) : nullptr;
      rows.push_back(binding ? binding->element : std::string());
    }
    keys[View::selectedPlayerNames[idx]] = rows;
  }
  state["keys"] = keys;
  const engine::DisplaySettings& screen = engine::Screen::Settings();
  state["screen"] = {{"width", screen.width},
                     {"height", screen.height},
                     {"fullScreen", screen.fullScreen},
                     {"vsync", screen.vsync},
                     {"textureQuality", screen.quality.textureQuality},
                     {"antiAliasing", screen.quality.antiAliasing},
                     {"softParticles", screen.quality.softParticles},
                     {"shadowResolution", screen.quality.shadowResolution}};

  // The selected widget's focus marker as the player sees it: shown (active,
  // not faded out) and lying over the middle of the widget.
  state["focus"] = nullptr;
  auto* events = engine::ui::EventSystem::Current();
  if (engine::SceneObject* selected = events ? events->CurrentSelected() : nullptr) {
    const auto* item = selected->GetComponent<engine::ui::Selectable>();
    engine::SceneObject* marker = item ? item->focusMarker.Get() : nullptr;
    const bool shown = marker && marker->ActiveInHierarchy() && engine::ui::GroupStateOf(*marker).alpha > 0.02f;
    bool onItem = false;
    const auto* itemRect = selected->GetComponent<engine::ui::RectTransform>();
    const auto* markerRect = marker ? marker->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (shown && itemRect && markerRect) {
      const engine::ui::UiRect& a = itemRect->ScreenRect();
      const engine::ui::UiRect& m = markerRect->ScreenRect();
      const float cx = a.x + a.width / 2, cy = a.y + a.height / 2;
      onItem = cx >= m.x && cx <= m.x + m.width && cy >= m.y && cy <= m.y + m.height;
    }
    state["focus"] = {{"item", selected->Name()}, {"path", selected->Path()}, {"shown", shown}, {"onItem", onItem}};
  }
}

}  // namespace playtest
