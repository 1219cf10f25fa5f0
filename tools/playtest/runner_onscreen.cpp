// The runner's lines for screens that no game flow reaches, and the actions
// of the menu player in the state line.
//
//   open LIST         changes to the scene list at that content path (such as
//                     Scenes/Dev/OnScreenControllerSceneList), behind the
//                     transition, as the development boot menu does
//
// `state` adds `actions`: what input player "Player0" reads of the gameplay
// actions this frame: `horizontal` and `vertical` ("Move Horizontal" and
// "Move Vertical", raw, to two decimals) and `held`, the button actions held,
// in the configuration's order.

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "runner.h"

namespace playtest {

bool Runner::OnScreenLine(const std::vector<std::string>& w, std::string& failure) {
  if (w.empty() || w[0] != "open") return false;
  if (w.size() != 2) {
    failure = "usage: open SCENELIST";
    return true;
  }
  const auto* list = engine::ContentDatabase::Current().Load<CorvatApp::SceneList>(w[1]);
  if (!list) {
    failure = "there is no scene list at " + w[1];
    return true;
  }
  auto* sequencer = CorvatApp::SceneSequencer::Instance();
  if (!sequencer) {
    failure = "there is no scene sequencer";
    return true;
  }
  sequencer->StartChangeScene(list, true);
  StepFrames(1);
  return true;
}

void Runner::ActionsState(nlohmann::json& state) const {
  state["actions"] = nullptr;
  engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  const engine::input::InputPlayer* player = mapping.IsReady() ? mapping.GetPlayer("Player0") : nullptr;
  const engine::input::InputConfig* config = mapping.Config();
  if (!player || !config) return;
  auto rounded = [](float v) { return std::round(v * 100.0f) / 100.0f; };
  nlohmann::json held = nlohmann::json::array();
  for (const auto& action : config->actions) {
    if (action.type == engine::input::ActionType::Button && player->GetButton(action.name)) held.push_back(action.name);
  }
  state["actions"] = {{"horizontal", rounded(player->GetAxisRaw("Move Horizontal"))},
                      {"vertical", rounded(player->GetAxisRaw("Move Vertical"))},
                      {"held", held}};
}

}  // namespace playtest
