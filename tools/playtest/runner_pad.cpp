// The runner's lines for pad and keyboard characters:
//
//   padstage NAME        from the development program's boot menu, or any
//                        settled screen, the development pad stage
//                        of that name (Farm, Beach, Fish, Cavern, Grove), as its
//                        boot menu entry starts it; pads plugged before join
//   stick P X Y          holds pad P's left stick at X (right) and Y (up)
//   hold P BUTTON        holds a pad button down; release P BUTTON lets go
//   keydown NAME         holds a key down; keyup NAME lets go
//   walk C WHERE         steers character C (by pad C, by the keys of its
//                        keyboard half, or, for the input player that the
//                        on-screen controls feed and that has no pad, by a
//                        finger on the on-screen stick) until its action
//                        cell is WHERE: "X Y", or the nearest "crop" it can
//                        lift, "spot" where it can put its group down,
//                        "ripe" cell it can harvest, "tank" it can fish,
//                        "shadow" of a falling hazard (one its carried group
//                        can go down under), or "boar" lane ahead of a
//                        running boar (there it stands and waits)
//   until pad C WHAT     until character C is stunned, playable, carrying,
//                        empty (hands) or fishing
//   setting pickup centre|ahead   the player setting of the action cell
//   fever                fills the fever gauge, as the development cheat does
//
// state: pads, one entry per character: cell, action (its action cell),
// carrying, carried (the carried cells from the lifted one, [dx, dy],
// sorted; empty when the hands are), stunned, playable, fishing, fished
// (how its last fishing ended: "Success", "Failed", "Cancel", or null before
// the first and while one runs).

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input_mapping.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/game_starter.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/gimmicks/boar/farm_field_gimmick_layer.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/players/character/player_model_view.h"
#include "framework/players/onscreen/touch_controller_joystick.h"
#include "framework/players/onscreen/touch_custom_controller.h"
#include "framework/players/pad/pad_player_stage.h"
#include "framework/players/pad/player.h"
#include "framework/players/pad/player_companions.h"
#include "framework/players/pad/player_harvest_proc.h"
#include "framework/players/pad/player_input.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;

constexpr int kWalkLimitFrames = 20 * kFramesPerSecond;
constexpr int kWaitLimitFrames = 120 * kFramesPerSecond;

H::PadPlayerStage* FindPadStage(const engine::World& world) {
  return world.FindObjectOfType<H::PadPlayerStage>();
}

H::Stage* FindStage(const engine::World& world) {
  return world.FindObjectOfType<H::Stage>();
}

engine::SceneObject* ModelOf(const H::Player& p) {
  const H::PlayerModelView* view = p.PlayerView();
  return view ? view->Model() : nullptr;
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The on-screen stick that feeds input player `id`: its plate's centre and
// the knob's reach, in pixels.
struct OnScreenStick {
  engine::Vec2 centre;
  float reach = 0;
};

std::optional<OnScreenStick> StickFor(const engine::World& world, int id) {
  for (const H::TouchCustomController* controls : world.FindObjectsOfType<H::TouchCustomController>()) {
    if (controls->playerId != id || !controls->Object().ActiveInHierarchy()) continue;
    for (H::TouchControllerJoystickArea* area : world.FindObjectsOfType<H::TouchControllerJoystickArea>()) {
      const H::TouchControllerJoystick* knob = area->touchControllerJoystick.Get();
      const auto* rect = area->Object().GetComponent<engine::ui::RectTransform>();
      if (!knob || !rect || rect->Rect().width <= 0) continue;
      bool under = false;
      for (const engine::SceneObject* at = &area->Object(); at && !under; at = at->Parent())
        under = at == &controls->Object();
      if (!under) continue;
      return OnScreenStick{rect->ScreenRect().Center(), static_cast<float>(knob->radius)};
    }
  }
  return std::nullopt;
}

const char* ResultName(H::FieldFishingProc::Result r) {
  switch (r) {
    case H::FieldFishingProc::Result::Success: return "Success";
    case H::FieldFishingProc::Result::Failed: return "Failed";
    case H::FieldFishingProc::Result::Cancel: return "Cancel";
  }
  return "?";
}

}  // namespace

bool Runner::PadLine(const std::vector<std::string>& w, std::string& failure) {
  namespace in = engine::input;
  const std::string& cmd = w[0];
  engine::World& world = game_->Engine().GetWorld();
  auto number = [&](const std::string& text, double& out) { return ParseNumber(text, out, failure); };
  auto index = [&](const std::string& text, int& out) {
    double v = 0;
    if (!number(text, v)) return false;
    if (v < 0 || v > 15) {
      failure = "pads and characters are numbered 0 to 15";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  };
  auto character = [&](int c) -> H::Player* {
    H::PadPlayerStage* stage = FindPadStage(world);
    if (!stage || c >= static_cast<int>(stage->Players().size())) {
      failure = fmt::format("there is no character {}", c);
      return nullptr;
    }
    H::Player* p = stage->Players()[static_cast<std::size_t>(c)].Get();
    if (!p || !ModelOf(*p)) failure = fmt::format("character {} has no model", c);
    return ModelOf(*p) ? p : nullptr;
  };

  if (cmd == "padstage") {
    if (w.size() != 2) {
      failure = "usage: padstage Farm|Beach|Fish|Cavern|Grove";
      return false;
    }
    const std::string path = "Scenes/Dev/PadStage/PadStage" + w[1] + "SceneList";
    const auto* list = engine::ContentDatabase::Current().Load<CorvatApp::SceneList>(path);
    if (!list) {
      failure = "there is no pad stage " + w[1];
      return false;
    }
    for (int i = 0; i < kUntilLimitFrames && !(world.ActiveScene() && Settled(world.ActiveScene()->Name())); ++i)
      StepFrames(1);
    auto* sequencer = CorvatApp::SceneSequencer::Instance();
    // The development program waits in its boot menu: the stage's entry there.
    CorvatApp::GameStarter* starter = world.FindObjectOfType<CorvatApp::GameStarter>();
    const bool fromMenu = starter && engine::Engine::Get().IsDevelopment() && !starter->GameStarted();
    if (fromMenu) {
      const std::vector<std::string> labels = starter->MenuLabels();
      const auto entry = std::find(labels.begin(), labels.end(), "PadStage" + w[1]);
      if (entry == labels.end()) {
        failure = "the boot menu has no entry PadStage" + w[1];
        return false;
      }
      starter->PressMenuEntry(static_cast<std::size_t>(entry - labels.begin()));
    } else if (!sequencer || sequencer->IsLoading()) {
      failure = "the screen did not settle";
      return false;
    } else {
      sequencer->StartChangeScene(list, true);
    }
    for (int i = 0; i < kUntilLimitFrames; ++i) {
      H::PadPlayerStage* stage = FindPadStage(world);
      if (stage && stage->IsSpawned() && Settled("Game")) return true;
      StepFrames(1);
    }
    failure = "the pad stage did not start within 600 s of game time";
    return false;
  }
  if (cmd == "stick") {
    int p = 0;
    double x = 0, y = 0;
    if (w.size() != 4) {
      failure = "usage: stick P X Y";
      return false;
    }
    if (!index(w[1], p) || !number(w[2], x) || !number(w[3], y)) return false;
    in::VirtualPad& pad = PadAt(static_cast<std::size_t>(p));
    // The platform's stick y grows downwards.
    pad.SetAxis("leftx", static_cast<float>(x));
    pad.SetAxis("lefty", static_cast<float>(-y));
    StepFrames(1);
    return true;
  }
  if (cmd == "hold" || cmd == "release") {
    int p = 0;
    if (w.size() != 3) {
      failure = "usage: hold|release P BUTTON";
      return false;
    }
    if (!index(w[1], p)) return false;
    if (!PadAt(static_cast<std::size_t>(p)).SetButton(w[2], cmd == "hold")) {
      failure = "pads have no button '" + w[2] + "'";
      return false;
    }
    StepFrames(1);
    return true;
  }
  if (cmd == "keydown" || cmd == "keyup") {
    if (w.size() != 2) {
      failure = "usage: keydown|keyup NAME";
      return false;
    }
    if (!in::inject::Key(w[1], cmd == "keydown")) {
      failure = "no key is named '" + w[1] + "'";
      return false;
    }
    StepFrames(1);
    return true;
  }
  if (cmd == "setting" && w.size() == 3 && w[1] == "pickup") {
    auto* settings = CorvatApp::SystemDataRepository::Instance();
    if (!settings || (w[2] != "centre" && w[2] != "ahead")) {
      failure = "usage: setting pickup centre|ahead";
      return false;
    }
    settings->SetIsPickUpCenter(w[2] == "centre");
    StepFrames(1);
    return true;
  }
  if (cmd == "fever" && w.size() == 1) {
    auto* presenter = world.FindObjectOfType<H::GamePresenter>();
    H::GameData* data = presenter ? presenter->GameData() : nullptr;
    if (!data || data->Mode().Value() != H::GameMode::Playing) {
      failure = "fever: no stage is being played";
      return false;
    }
    data->FeverData().SetFeverPoint(1000);
    StepFrames(1);
    return true;
  }
  if (cmd == "until" && w.size() == 4 && w[1] == "pad") {
    int c = 0;
    if (!index(w[2], c)) return false;
    const std::string& what = w[3];
    for (int i = 0; i < kWaitLimitFrames; ++i) {
      H::Player* p = character(c);
      if (!p) return false;
      const bool fishing = p->HarvestProc() && p->HarvestProc()->IsFishing();
      if ((what == "stunned" && p->IsStunned()) || (what == "playable" && p->State().IsPlayable()) ||
          (what == "carrying" && p->IsCarrying()) || (what == "empty" && !p->IsCarrying()) ||
          (what == "fishing" && fishing))
        return true;
      if (what != "stunned" && what != "playable" && what != "carrying" && what != "empty" && what != "fishing") {
        failure = "usage: until pad C stunned|playable|carrying|empty|fishing";
        return false;
      }
      StepFrames(1);
    }
    failure = fmt::format("character {} was not {} within 120 s of game time", c, what);
    return false;
  }
  if (cmd == "walk") {
    int c = 0;
    if (w.size() < 3 || !index(w[1], c)) {
      if (failure.empty()) failure = "usage: walk C X Y|crop|spot|ripe|tank|shadow|boar";
      return false;
    }
    return WalkCharacter(c, std::vector<std::string>(w.begin() + 2, w.end()), failure);
  }
  return false;
}

bool Runner::WalkCharacter(int c, const std::vector<std::string>& where, std::string& failure) {
  engine::World& world = game_->Engine().GetWorld();
  H::PadPlayerStage* padStage = FindPadStage(world);
  H::Stage* stage = FindStage(world);
  if (!padStage || !stage || c >= static_cast<int>(padStage->Players().size())) {
    failure = fmt::format("there is no character {}", c);
    return false;
  }
  const engine::Ref<H::Player> ref = padStage->Players()[static_cast<std::size_t>(c)];
  // A keyboard half's character is steered by its keys, any other by its pad.
  const H::Player* first = ref.Get();
  const engine::input::InputPlayer* input =
      first && first->PlayerInput() ? first->PlayerInput()->InputPlayer() : nullptr;
  // The on-screen stick steers the player it feeds while that one has no pad.
  const std::optional<OnScreenStick> stick =
      input && input->PadIds().empty() ? StickFor(world, input->Id()) : std::nullopt;
  const bool byKeys = !stick && input && input->PadIds().empty() && input->HasKeyboard();
  const bool secondHalf = byKeys && input->Name() == "Player5";
  const char* const keys[4] = {secondHalf ? "L" : "D", secondHalf ? "J" : "A", secondHalf ? "I" : "W",
                               secondHalf ? "K" : "S"};
  bool held[4] = {false, false, false, false};
  engine::input::VirtualPad* pad = byKeys || stick ? nullptr : &PadAt(static_cast<std::size_t>(c));
  // A finger of its own, apart from those a script holds and taps with.
  constexpr int kStickFinger = 900;
  bool fingerDown = false;
  const engine::Vec2 screen(static_cast<float>(engine::input::InputSystem::Current().ScreenWidth()),
                            static_cast<float>(engine::input::InputSystem::Current().ScreenHeight()));
  auto steer = [&](float x, float y) {
    if (stick) {
      // Lands on the plate's centre, then drags as far out as the push.
      if (std::hypot(x, y) < 0.05f) {
        if (fingerDown) engine::input::inject::FingerUp(kStickFinger);
        fingerDown = false;
        return;
      }
      if (!fingerDown) {
        engine::input::inject::FingerDown(kStickFinger, stick->centre / screen);
        fingerDown = true;
        return;
      }
      const engine::Vec2 at = stick->centre + engine::Vec2(x, y) * stick->reach;
      engine::input::inject::FingerMove(kStickFinger, at / screen);
      return;
    }
    if (pad) {
      pad->SetAxis("leftx", x);
      pad->SetAxis("lefty", -y);
      return;
    }
    // Keys push fully or not at all.
    const bool want[4] = {x > 0.3f, x<-0.3f, y> 0.3f, y < -0.3f};
    for (int k = 0; k < 4; ++k) {
      if (want[k] == held[k]) continue;
      engine::input::inject::Key(keys[k], want[k]);
      held[k] = want[k];
    }
  };
  const std::string& kind = where[0];
  const bool isCell = where.size() == 2;
  const bool standStill = kind == "shadow" || kind == "boar";

  // The target cell: the one chosen first while it still serves, else the
  // nearest that does (the field changes under a walk).
  std::optional<engine::Vec2i> chosen;
  auto target = [&](const H::Player& p, std::optional<engine::Vec3>& point) -> std::optional<engine::Vec2i> {
    H::StageMapInfo& map = stage->MapInfo();
    const H::FieldCellDataMap& cells = map.FieldDataMap();
    const engine::Vec3 at = ModelOf(p)->Position();
    if (isCell) return engine::Vec2i{std::atoi(where[0].c_str()), std::atoi(where[1].c_str())};
    std::optional<engine::Vec2i> best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](engine::Vec2i cell) {
      const float d = chosen && *chosen == cell ? -1.0f : Distance(map.OffsetToPos(cell, 1), at);
      if (d < bestDistance) {
        bestDistance = d;
        best = cell;
      }
    };
    if (kind == "shadow") {
      for (const auto* shadows : world.FindObjectsOfType<H::FieldDropShadowSpawner>()) {
        const engine::SceneObject& parent = shadows->Object();
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
          if (!parent.Child(i).ActiveSelf()) continue;
          const engine::Vec2i cell = map.PosToOffset(parent.Child(i).Position());
          if (!p.IsCarrying() || stage->CanPutDown(p.PickUpLayer()->PickUpData(), cell)) consider(cell);
        }
      }
      return best;
    }
    if (kind == "boar") {
      for (const auto* spawner : world.FindObjectsOfType<H::BoarGimmickSpawner>()) {
        for (const auto& boarRef : spawner->BoarList()) {
          const H::FieldGimmickBoar* boar = boarRef.Get();
          if (!boar) continue;
          // The point of its run nearest the character, a little ahead of it.
          const engine::Vec3 from = boar->Object().Position();
          const engine::Vec3 way = boar->Object().Forward();
          const float t = std::max(1.0f, (at.x - from.x) * way.x + (at.z - from.z) * way.z);
          const engine::Vec3 p3 = from + way * t;
          const engine::Vec2i cell = map.PosToOffset(p3);
          if (cells.IsLocatable(cell)) consider(cell);
        }
      }
      if (best) point = map.OffsetToPos(*best, 1);
      return best;
    }
    for (int y = 0; y < cells.Column(); ++y) {
      for (int x = 0; x < cells.Row(); ++x) {
        const engine::Vec2i cell{x, y};
        const H::FieldCellPtr& data = cells.GetCell(y, x);
        H::IHarvestableChecker* layer = nullptr;
        bool ok = false;
        if (kind == "crop")
          ok = data && data->ItemData() && data->ItemData()->GetItemType() == H::ItemType::Crop &&
               stage->CanPickUp(cell);
        else if (kind == "spot")
          ok = p.IsCarrying() && stage->CanPutDown(p.PickUpLayer()->PickUpData(), cell);
        else if (kind == "ripe")
          ok = stage->CanHarvest(cell, &layer) && !dynamic_cast<H::FieldFishLayer*>(layer);
        else if (kind == "tank")
          ok = stage->CanHarvest(cell, &layer) && dynamic_cast<H::FieldFishLayer*>(layer);
        if (ok) consider(cell);
      }
    }
    return best;
  };

  if (!isCell && kind != "crop" && kind != "spot" && kind != "ripe" && kind != "tank" && !standStill) {
    failure = "usage: walk C X Y|crop|spot|ripe|tank|shadow|boar";
    return false;
  }
  int settled = 0;
  // Acting ahead, the character stops one pointer's distance short of the
  // cell, facing it along the axis it came in on.
  engine::Vec3 approach{1, 0, 0};
  bool hasApproach = false;
  // A hazard may be a while coming; a walk to a cell is not.
  const int limit = standStill ? kWaitLimitFrames : kWalkLimitFrames;
  for (int i = 0; i < limit; ++i) {
    H::Player* p = ref.Get();
    if (!p || !ModelOf(*p)) {
      failure = fmt::format("character {} went away", c);
      return false;
    }
    std::optional<engine::Vec3> point;
    const std::optional<engine::Vec2i> cell = target(*p, point);
    if (cell != chosen) hasApproach = false;
    chosen = cell;
    if (!cell) {
      steer(0, 0);
      StepFrames(1);
      continue;
    }
    const H::StageMapInfo& map = stage->MapInfo();
    const engine::Vec2i bodyCell = map.PosToOffset(ModelOf(*p)->Position());
    const bool ahead = !standStill && !H::PlayerActionRange::IsPickUpCenter();
    // Acting ahead, it is there only from the cell before: a pointer that
    // still lies in the cell the character stands on shows nothing.
    const bool there = standStill ? bodyCell == *cell : p->ActionCell() == *cell && (!ahead || bodyCell != *cell);
    if (there) {
      steer(0, 0);
      // Arrived once it stays there with the stick let go.
      if (++settled >= 6) return true;
      StepFrames(1);
      continue;
    }
    settled = 0;
    const engine::Vec3 body = ModelOf(*p)->Position();
    const engine::Vec3 centre = point.value_or(map.OffsetToPos(*cell, 1));
    engine::Vec3 goal = centre;
    if (ahead) {
      if (!hasApproach) {
        hasApproach = true;
        approach = engine::Vec3(1, 0, 0);
        // The way in best lined up with where the character is, from a cell
        // that lies on the field.
        const engine::Vec3 d = centre - body;
        const H::FieldCellDataMap& cells = map.FieldDataMap();
        float best = -2;
        for (const engine::Vec2i step :
             {engine::Vec2i{1, 0}, engine::Vec2i{-1, 0}, engine::Vec2i{0, 1}, engine::Vec2i{0, -1}}) {
          const engine::Vec2i from = *cell - step;
          if (from.x < 0 || from.y < 0 || from.x >= cells.Row() || from.y >= cells.Column()) continue;
          const engine::Vec3 way = map.OffsetToPos(*cell, 1) - map.OffsetToPos(from, 1);
          const float len = std::hypot(way.x, way.z);
          const float dl = std::max(std::hypot(d.x, d.z), 1e-4f);
          const float score = (way.x * d.x + way.z * d.z) / (len * dl);
          if (score > best) {
            best = score;
            approach = engine::Vec3(way.x / len, 0, way.z / len);
          }
        }
      }
      goal = centre - approach * p->ActionRange()->forwardPointer->distance;
    }
    const engine::Vec3 to = goal - body;
    const float length = std::hypot(to.x, to.z);
    if (ahead && length < 0.06f) {
      // There: a light push along the way in turns it to face the cell.
      steer(approach.x * 0.35f, approach.z * 0.35f);
    } else if (length > 1e-4f) {
      // Slower over the last cell, so it stops on it.
      const float push = length < 0.3f ? 0.6f : 1.0f;
      steer(to.x / length * push, to.z / length * push);
    }
    StepFrames(1);
  }
  steer(0, 0);
  failure =
      fmt::format("character {} did not reach its {} within {} s of game time", c, kind, limit / kFramesPerSecond);
  return false;
}

void Runner::PadState(nlohmann::json& state) const {
  const engine::World& world = game_->Engine().GetWorld();
  const H::PadPlayerStage* padStage = FindPadStage(world);
  const H::Stage* stage = FindStage(world);
  if (!padStage || !stage) {
    state["pads"] = nullptr;
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& ref : padStage->Players()) {
    const H::Player* p = ref.Get();
    const engine::SceneObject* model = p ? ModelOf(*p) : nullptr;
    if (!model) continue;
    const engine::Vec2i cell = stage->MapInfo().PosToOffset(model->Position());
    const engine::Vec2i action = p->ActionCell();
    // The carried group's shape as it stands now, turns included.
    std::vector<std::array<int, 2>> carried;
    if (p->IsCarrying()) {
      const H::PickUpCellData& data = p->PickUpLayer()->PickUpData();
      const engine::Vec2i from = data.PickUpCell ? data.PickUpCell->Offset() : engine::Vec2i{0, 0};
      for (const H::FieldCellPtr& c : data.LinkedData.LinkedData)
        if (c) carried.push_back({c->Offset().x - from.x, c->Offset().y - from.y});
      std::sort(carried.begin(), carried.end());
    }
    const H::PlayerHarvestProc* harvest = p->HarvestProc();
    const auto fished = harvest ? harvest->LastFishingResult() : std::nullopt;
    list.push_back({{"cell", {cell.x, cell.y}},
                    {"action", {action.x, action.y}},
                    {"carrying", p->IsCarrying()},
                    {"carried", carried},
                    {"stunned", p->IsStunned()},
                    {"playable", p->State().IsPlayable()},
                    {"fishing", harvest && harvest->IsFishing()},
                    {"fished", fished ? nlohmann::json(ResultName(*fished)) : nlohmann::json(nullptr)}});
  }
  state["pads"] = list;
}

}  // namespace playtest
