// The runner's stage lines: entering a stage as the development stage list
// does, waiting for a mode of the play, drags that land a lifted cell where
// asked, the bots, the monkey (which on a stage checks after every frame that
// the field agrees with itself), and the stage's part of the state line.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bot/field_reader.h"
#include "bot/planner.h"
#include "engine/content/database.h"
#include "engine/input/devices.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/debug_game_data.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/check/field_consistency.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/menu/menu_items.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/touch/touch_position_converter.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/orders/game_order_holder.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;
namespace in = engine::input;

// Fever stops a stage's clock, so a play that keeps the gauge filling runs far
// past its time: the bot gives up only after half an hour of game time.
constexpr int kBotLimitFrames = 1800 * kFramesPerSecond;
// The development stage list's data: every shipped stage in its order.
constexpr const char* kStageListPath = "Stages/StageDataList";
// Fingers of the stage lines, apart from those a script holds down and the taps'.
constexpr int kDragFinger = 1100;
constexpr int kTurnFinger = 1101;
constexpr int kDragFrames = 18;  // 0.3 s

const H::GameData* FindGameData(const engine::World& world) {
  auto* presenter = world.FindObjectOfType<H::GameDataPresenter>();
  return presenter ? presenter->GameData() : nullptr;
}

H::IPickUpStage* FindStage(const engine::World& world) {
  return world.FindObjectOfType<H::IPickUpStage>();
}

std::string ModeName(H::GameMode mode) {
  for (const auto& e : EnumNames(mode))
    if (e.value == mode) return std::string(e.name);
  return std::to_string(static_cast<int>(mode));
}

// The world point under a screen pixel on the ground, as the touch player finds it.
engine::Vec3 FieldPos(const engine::Camera& camera, engine::Vec2 screen) {
  return H::TouchPositionConverter().GetFieldPos(camera, screen);
}

engine::Vec2 ToScreen(const engine::Camera& camera, engine::Vec3 world) {
  const engine::Vec3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

// What the stage lines need of the stage scene, found afresh for each use.
struct StageParts {
  const H::GameData* gameData = nullptr;
  H::IPickUpStage* stage = nullptr;
  H::FieldPlayableArea* area = nullptr;
  H::PickUpLayer* pickUp = nullptr;
  const engine::Camera* camera = nullptr;

  static StageParts Find(const engine::World& world) {
    StageParts p;
    p.gameData = FindGameData(world);
    p.stage = FindStage(world);
    p.area = world.FindObjectOfType<H::FieldPlayableArea>();
    p.pickUp = world.FindObjectOfType<H::PickUpLayer>();
    if (p.area && p.area->mainCamera) p.camera = p.area->mainCamera.Get();
    if (!p.camera) p.camera = engine::Camera::Main();
    return p;
  }
  bool Playable() const { return gameData && stage && area && camera; }
};

// Where a drag ends so that the group, or the finger, lets go over the
// harvest area, nearest the start. A group lifted by this drag rides one cell
// up from the finger.
std::optional<engine::Vec2> HarvestPoint(const StageParts& parts, engine::Vec2 start, bool lifted) {
  std::optional<engine::Vec2> best;
  const engine::Vec2 screen = ScreenSize();
  const engine::Vec3 ride = lifted ? engine::Vec3(0, 0, H::StageData::CellSize.y) : engine::Vec3(0.0f);
  for (int y = 1; y < 48; ++y) {
    for (int x = 1; x < 48; ++x) {
      const engine::Vec2 p{screen.x * static_cast<float>(x) / 48.0f, screen.y * static_cast<float>(y) / 48.0f};
      if (!parts.area->IsOnScreenPlayableArea(p)) continue;
      const engine::Vec3 finger = FieldPos(*parts.camera, p);
      if (!parts.area->IsOnFieldHarvestArea(finger + ride) && !parts.area->IsOnFieldHarvestArea(finger)) continue;
      if (!best || glm::distance(p, start) < glm::distance(*best, start)) best = p;
    }
  }
  return best;
}

}  // namespace

bool Runner::StageLine(const std::vector<std::string>& w, std::string& failure) {
  const std::string& cmd = w[0];
  if (cmd == "stage") {
    char* end = nullptr;
    long n = w.size() == 2 ? std::strtol(w[1].c_str(), &end, 10) : 0;
    // A stage may be named by its file (Stages/FarmField06), wherever the list puts it.
    if (w.size() == 2 && *end != 0) {
      n = StageNumberOf(w[1]);
      if (n == 0) {
        failure = "the stage list holds no " + w[1];
        return false;
      }
      return EnterStage(static_cast<int>(n), failure);
    }
    if (w.size() != 2) {
      failure = "usage: stage N | stage PATH";
      return false;
    }
    return EnterStage(static_cast<int>(n), failure);
  }
  if (cmd == "until" && w.size() == 3 && w[1] == "mode") return UntilMode(w[2], failure);
  if (cmd == "drag") return DragLine(w, failure);
  if (cmd == "bot") {
    const bool untilFever = w.size() == 4 && w[2] == "until" && w[3] == "fever";
    if ((w.size() != 2 && !untilFever) || (w[1] != "casual" && w[1] != "expert")) {
      failure = "usage: bot casual|expert [until fever]";
      return false;
    }
    return Bot(w[1], failure, untilFever);
  }
  if (cmd == "monkey") {
    double s = -1;
    if (w.size() != 2 || !ParseNumber(w[1], s, failure) || s < 0) {
      failure = "usage: monkey SECONDS";
      return false;
    }
    return Monkey(s, failure);
  }
  if (BeachLine(w, failure)) return failure.empty();
  return false;
}

int Runner::StageNumberOf(const std::string& path) const {
  const auto* list = engine::ContentDatabase::Current().Load<H::StageDataList>(kStageListPath);
  const auto* stage = engine::ContentDatabase::Current().Load<H::StageData>(path);
  if (!list || !stage) return 0;
  for (std::size_t i = 0; i < list->stageList.size(); ++i)
    if (list->stageList[i] == stage) return static_cast<int>(i) + 1;
  return 0;
}

// As a row of the development stage list: the stage at list position N - 1,
// numbered N, with the list's field name and label, and no progress written.
bool Runner::EnterStage(int number, std::string& failure) {
  const auto* list = engine::ContentDatabase::Current().Load<H::StageDataList>(kStageListPath);
  if (!list) {
    failure = fmt::format("there is no stage list at {}", kStageListPath);
    return false;
  }
  if (number < 1 || number > static_cast<int>(list->stageList.size()) || !list->stageList[number - 1]) {
    failure = fmt::format("there is no stage {} (the list holds {})", number, list->stageList.size());
    return false;
  }
  engine::World& world = game_->Engine().GetWorld();
  // From any settled screen: whatever is active, once nothing loads or covers it.
  for (int i = 0; i < kUntilLimitFrames; ++i) {
    if (world.ActiveScene() && Settled(world.ActiveScene()->Name())) break;
    StepFrames(1);
  }
  auto* holder = CorvatApp::GameStageHolder::Instance();
  auto* sequencer = CorvatApp::SceneSequencer::Instance();
  auto* debug = CorvatApp::DebugGameData::Instance();
  if (!holder || !sequencer || !debug) {
    failure = "the managers' scene is not loaded";
    return false;
  }
  if (sequencer->IsLoading()) {
    failure = "the screen did not settle within 600 s of game time";
    return false;
  }
  debug->SetStageSelectSelectIndex(number - 1);
  debug->SetIsUseStageSelectView(true);
  holder->SetStage(list->stageList[number - 1], number, "WorldMap_Stage", "x-x");
  sequencer->StartChangeScene(holder->GetScene(), true);
  StepFrames(1);
  return true;
}

std::optional<engine::Vec2> Runner::CenterIfTappable(const engine::SceneObject& o) const {
  if (!o.ActiveInHierarchy()) return std::nullopt;
  auto* rt = o.GetComponent<engine::ui::RectTransform>();
  if (!rt) return std::nullopt;
  if (auto* sel = o.GetComponent<engine::ui::Selectable>(); sel && !sel->IsInteractable()) return std::nullopt;
  if (engine::ui::GroupStateOf(o).alpha <= 0) return std::nullopt;
  const engine::Vec2 c = rt->ScreenRect().Center();
  for (engine::SceneObject* hit = engine::ui::RaycastUi(c); hit; hit = hit->Parent())
    if (hit == &o) return c;
  return std::nullopt;
}

engine::Vec2 ScreenSize() {
  const auto& input = in::InputSystem::Current();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void Runner::TapPixels(engine::Vec2 at) {
  constexpr int kTapFinger = 1000;
  in::inject::FingerDown(kTapFinger, at / ScreenSize());
  StepFrames(1);
  in::inject::FingerUp(kTapFinger);
  StepFrames(1);
}

bool Runner::CloseTipsInTheWay() {
  engine::World& world = game_->Engine().GetWorld();
  for (CorvatApp::TipsView* tips : world.FindObjectsOfType<CorvatApp::TipsView>()) {
    if (tips->IsInvalid()) continue;
    // The forward arrow pages on; on the last page the close button takes its place.
    for (const engine::Ref<CorvatApp::MenuItemBase>& button : {tips->nextButton, tips->cancelItem}) {
      if (!button) continue;
      if (auto at = CenterIfTappable(button->Object())) {
        TapPixels(*at);
        return true;
      }
    }
  }
  return false;
}

bool Runner::UntilMode(const std::string& name, std::string& failure) {
  engine::World& world = game_->Engine().GetWorld();
  bool known = false;
  for (const auto& e : EnumNames(H::GameMode{}))
    known = known || e.name == name;
  if (!known) {
    failure = "no mode is named '" + name + "'";
    return false;
  }
  for (int i = 0; i < kUntilLimitFrames; ++i) {
    const H::GameData* data = FindGameData(world);
    if (data && ModeName(data->Mode().Value()) == name) return true;
    if (!CloseTipsInTheWay()) StepFrames(1);
  }
  const H::GameData* data = FindGameData(world);
  failure = fmt::format("the mode did not become {} within 600 s of game time (it is {})", name,
                        data ? ModeName(data->Mode().Value()) : std::string("not in a stage"));
  return false;
}

void Runner::DragPixels(engine::Vec2 from, engine::Vec2 to, int frames, const std::vector<int>& turns) {
  const engine::Vec2 screen = ScreenSize();
  in::inject::FingerDown(kDragFinger, from / screen);
  StepFrames(1);
  // A few pixels towards the end at once, past the tap radius, so that the
  // drag starts and lifts the group before any turn is asked for.
  const float length = glm::distance(from, to);
  const engine::Vec2 way = length > 0.5f ? (to - from) / length : engine::Vec2(0, 1);
  const engine::Vec2 nudge = from + way * 12.0f;
  in::inject::FingerMove(kDragFinger, nudge / screen);
  StepFrames(1);
  for (int sign : turns) {
    // A second finger to the right of the main one turns clockwise, to its left back.
    const float dx = screen.x * 0.08f * static_cast<float>(sign);
    const engine::Vec2 second{std::clamp(nudge.x + dx, 1.0f, screen.x - 1.0f), nudge.y};
    in::inject::FingerDown(kTurnFinger, second / screen);
    StepFrames(1);
    in::inject::FingerUp(kTurnFinger);
    StepFrames(1);
  }
  const int steps = std::max(frames - 2, 1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    in::inject::FingerMove(kDragFinger, (nudge + (to - nudge) * t) / screen);
    StepFrames(1);
  }
  in::inject::FingerUp(kDragFinger);
  StepFrames(1);
}

bool Runner::DragLine(const std::vector<std::string>& w, std::string& failure) {
  if (w.size() != 5) {
    failure = "usage: drag X1 Y1 X2 Y2";
    return false;
  }
  float v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    double number = 0;
    if (!ParseNumber(w[i + 1], number, failure)) return false;
    v[i] = static_cast<float>(number);
  }
  const engine::Vec2 screen = ScreenSize();
  const engine::Vec2 from = engine::Vec2(v[0], v[1]) * screen;
  engine::Vec2 to = engine::Vec2(v[2], v[3]) * screen;
  const StageParts parts = StageParts::Find(game_->Engine().GetWorld());
  if (parts.Playable()) {
    // The carried group rides one cell up the field from the finger: aim the
    // finger one cell below the target cell's centre, as the camera shows it.
    // A group carried before the drag began goes down under the finger itself.
    const H::StageMapInfo& map = parts.stage->MapInfo();
    const engine::Vec2i cell = map.PosToOffset(FieldPos(*parts.camera, to));
    const engine::Vec3 centre = map.OffsetToPos(cell, 1);
    const bool carrying = parts.pickUp && parts.pickUp->IsOnPickUp().Value();
    to = ToScreen(*parts.camera, centre - engine::Vec3(0, 0, carrying ? 0.0f : H::StageData::CellSize.y));
  }
  DragPixels(from, to, kDragFrames, {});
  return true;
}

bool Runner::Bot(const std::string& skillName, std::string& failure, bool untilFever) {
  const bot::Skill skill = skillName == "expert" ? bot::Skill::Expert : bot::Skill::Casual;
  const int interval = skill == bot::Skill::Expert ? 48 : 120;  // 0.8 s, 2 s
  engine::World& world = game_->Engine().GetWorld();
  if (!UntilMode("Playing", failure)) return false;
  for (int frames = 0; frames < kBotLimitFrames;) {
    const StageParts parts = StageParts::Find(world);
    if (!parts.Playable()) {
      failure = "the stage left before its time was up";
      return false;
    }
    const H::GameMode mode = parts.gameData->Mode().Value();
    if (untilFever && parts.gameData->FeverData().IsOnFeverMode()) return true;
    if (mode == H::GameMode::Finish || mode == H::GameMode::Result) {
      if (!untilFever) return true;
      failure = "the stage's time was up before a fever";
      return false;
    }
    if (mode != H::GameMode::Playing) {
      if (!CloseTipsInTheWay()) StepFrames(1);
      ++frames;
      continue;
    }
    const std::uint64_t started = engine::Time::FrameCount();
    const H::StageMapInfo& map = parts.stage->MapInfo();
    const bool carrying = parts.pickUp && parts.pickUp->IsOnPickUp().Value();
    if (CareForAnimals(*parts.camera, carrying)) {
      const int spent = static_cast<int>(engine::Time::FrameCount() - started);
      if (spent < interval) StepFrames(interval - spent);
      frames += std::max(spent, interval);
      continue;
    }
    bot::FieldView view =
        bot::ReadField(map, &parts.gameData->Order(), carrying ? &parts.pickUp->PickUpData() : nullptr);
    MarkAnimals(view);
    view.fever = parts.gameData->FeverData().IsOnFeverMode();
    view.timeLeft = parts.gameData->GameLeftTime().Value();
    // Played up to a fever, the bot leaves withered crops where they are, for the fever box.
    if (untilFever)
      for (bot::Cell& c : view.cells)
        if (c.withered) c.movable = c.harvestable = false;
    const bot::Plan plan = bot::PlanMove(view, skill);
    const engine::Camera& camera = *parts.camera;
    auto cellScreen = [&](bot::Vec2i c) { return ToScreen(camera, map.OffsetToPos(c, 1)); };
    // Where the finger ends so that the carried group lands with its picked cell on `c`.
    auto dropScreen = [&](bot::Vec2i c) {
      return ToScreen(camera, map.OffsetToPos(c, 1) - engine::Vec3(0, 0, H::StageData::CellSize.y));
    };
    std::vector<int> turns;
    if (plan.turns == 2) turns = {1, 1};
    if (plan.turns == 1 || plan.turns == -1) turns = {plan.turns};
    switch (plan.kind) {
      case bot::Plan::Kind::Wait: StepFrames(1); break;
      case bot::Plan::Kind::Crack: {
        // One finger from cell to cell, a sixth of a second a leg.
        const engine::Vec2 screen = ScreenSize();
        in::inject::FingerDown(kDragFinger, cellScreen(plan.path.front()) / screen);
        StepFrames(1);
        for (std::size_t leg = 1; leg < plan.path.size(); ++leg) {
          const engine::Vec2 from = cellScreen(plan.path[leg - 1]), to = cellScreen(plan.path[leg]);
          for (int i = 1; i <= 10; ++i) {
            in::inject::FingerMove(kDragFinger, (from + (to - from) * (static_cast<float>(i) / 10.0f)) / screen);
            StepFrames(1);
          }
        }
        in::inject::FingerUp(kDragFinger);
        StepFrames(1);
        bool cracked = true;
        for (std::size_t i = 1; i < plan.path.size(); ++i) {
          const H::FieldCellPtr& cell = map.FieldDataMap().GetCell(plan.path[i].y, plan.path[i].x);
          cracked &= !cell || cell->FreezeState() != H::FreezeCondition::State::Frozen_Fully;
        }
        iceCracks_ += cracked;
        break;
      }
      case bot::Plan::Kind::Move: DragPixels(cellScreen(plan.pick), dropScreen(plan.target), kDragFrames, turns); break;
      case bot::Plan::Kind::PutDown:
      case bot::Plan::Kind::Discard:
        // A carried group is dragged from wherever the finger lands: no touch
        // offset then, so it goes down under the finger's end.
        DragPixels(cellScreen({view.width / 2, view.height / 2}), cellScreen(plan.target), kDragFrames, turns);
        break;
      case bot::Plan::Kind::Sweep: {
        std::string missed;
        if (!SweepFeverBox(plan.pick, missed)) StepFrames(1);
        break;
      }
      case bot::Plan::Kind::Harvest: {
        const engine::Vec2 start = carrying ? cellScreen({view.width / 2, view.height / 2}) : cellScreen(plan.pick);
        if (auto end = HarvestPoint(parts, start, !carrying)) {
          DragPixels(start, *end, kDragFrames, {});
        } else {
          StepFrames(1);
        }
        break;
      }
    }
    const int spent = static_cast<int>(engine::Time::FrameCount() - started);
    if (spent < interval) StepFrames(interval - spent);
    frames += std::max(spent, interval);
  }
  failure = "the stage's time was not up within 1800 s of game time";
  return false;
}

bool Runner::UntilIce(std::string& failure) {
  auto iced = [&] {
    H::IPickUpStage* stage = FindStage(game_->Engine().GetWorld());
    if (!stage) return false;
    for (const H::RankBindCellPtr& block : stage->MapInfo().FieldDataMap().RankList())
      for (const H::FieldCellPtr& cell : block->BindCells())
        if (cell && cell->FreezeState() == H::FreezeCondition::State::Frozen_Fully) return true;
    return false;
  };
  for (int i = 0; i < kUntilLimitFrames; ++i) {
    if (iced()) return true;
    if (!CloseTipsInTheWay()) StepFrames(1);
  }
  failure = "no ice within 600 s of game time";
  return false;
}

bool Runner::Monkey(double seconds, std::string& failure) {
  static const char* const kKeys[] = {"Return",    "Escape", "Space", "Up",     "Down", "Left", "Right", "Tab",
                                      "Backspace", "Delete", "A",     "D",      "S",    "W",    "Q",     "E",
                                      "Z",         "X",      "F1",    "PageUp", "1",    "2"};
  static const char* const kButtons[] = {
      "a",    "b",      "x",      "y",       "back",      "start",     "leftshoulder", "rightshoulder",
      "dpup", "dpdown", "dpleft", "dpright", "leftstick", "rightstick"};
  static const engine::Vec2i kSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}, {2400, 1080}, {640, 360}};
  auto pick = [&](auto& list) -> decltype(auto) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random_)];
  };
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> choice(0, 99);
  bool down[3] = {false, false, false};
  const int frames = static_cast<int>(std::lround(seconds * kFramesPerSecond));
  // How long the monkey stays on one screen: a screen it cannot leave keeps it
  // there for the rest of the run.
  std::string scene, longestScene;
  int sceneFrames = 0, longestFrames = 0, changes = 0;
  auto noteScene = [&] {
    const engine::Scene* active = game_->Engine().GetWorld().ActiveScene();
    const std::string name = active ? active->Name() : "";
    if (name != scene) {
      scene = name;
      sceneFrames = 0;
      ++changes;
    }
    if (++sceneFrames > longestFrames) longestFrames = sceneFrames, longestScene = scene;
  };
  for (int i = 0; i < frames; ++i) {
    noteScene();
    const int c = choice(random_);
    if (c < 40) {
      const int f = std::uniform_int_distribution<int>(0, 2)(random_);
      const engine::Vec2 at{unit(random_), unit(random_)};
      if (!down[f]) {
        in::inject::FingerDown(f, at);
        down[f] = true;
      } else if (c < 30) {
        in::inject::FingerMove(f, at);
      } else {
        in::inject::FingerUp(f);
        down[f] = false;
      }
    } else if (c < 50) {
      const char* key = pick(kKeys);
      in::inject::Key(key, true);
      StepFrames(1);
      ++i;
      in::inject::Key(key, false);
    } else if (c < 58) {
      in::VirtualPad& pad = PadAt(std::uniform_int_distribution<std::size_t>(0, 1)(random_));
      if (!pad.Plugged()) {
        pad.Plug();
      } else if (c < 57) {
        const char* button = pick(kButtons);
        pad.SetButton(button, true);
        StepFrames(1);
        ++i;
        pad.SetButton(button, false);
      } else {
        pad.Unplug();
      }
    } else if (c == 58 && choice(random_) < 20) {
      const engine::Vec2i size = pick(kSizes);
      engine::Screen::SetSurface(size.x, size.y, 96);
      in::InputSystem::Current().SetScreenSize(size.x, size.y);
    }
    StepFrames(1);
    // On a stage the field must agree with itself after every frame.
    if (const auto* stage = game_->Engine().GetWorld().FindObjectOfType<H::Stage>()) {
      const auto faults = H::FindFieldFaults(stage->MapInfo());
      if (!faults.empty()) {
        failure = fmt::format("after {:.2f} s of the monkey the field disagrees with itself: {}",
                              static_cast<double>(i) / kFramesPerSecond, fmt::join(faults, "; "));
        break;
      }
    }
  }
  std::printf("monkey: %.0f s, %d screens entered, at most %.0f s on one (%s)\n", seconds, changes,
              static_cast<double>(longestFrames) / kFramesPerSecond, longestScene.c_str());
  std::fflush(stdout);
  // Leave the run as the script's other lines expect it: no finger down and the surface of --size.
  for (int f = 0; f < 3; ++f)
    if (down[f]) in::inject::FingerUp(f);
  engine::Screen::SetSurface(options_.width, options_.height, 96);
  in::InputSystem::Current().SetScreenSize(options_.width, options_.height);
  // An ended touch is still reported in the frame after it ended.
  StepFrames(2);
  return failure.empty();
}

void Runner::StageState(nlohmann::json& state) const {
  const engine::World& world = game_->Engine().GetWorld();
  const H::GameData* data = FindGameData(world);
  for (const char* key : {"mode", "score", "stars", "timeLeft", "fever", "grid", "shipped", "cues"})
    state[key] = nullptr;
  state["bot"] = {{"iceCracked", iceCracks_ > 0}};
  BeachState(state);
  if (!data) return;
  state["mode"] = ModeName(data->Mode().Value());
  state["score"] = data->Score().GetTotalScore();
  state["stars"] = data->Score().CurrentRank().Value();
  state["timeLeft"] = std::round(static_cast<double>(data->GameLeftTime().Value()) * 100.0) / 100.0;
  const auto& fever = data->FeverData();
  LavaState(state);
  state["fever"] = {{"on", fever.IsOnFeverMode()},
                    {"gauge", std::round(static_cast<double>(fever.FeverPoint().Value()) * 100.0) / 100.0},
                    {"timeLeft", std::round(static_cast<double>(fever.LeftTime().Value()) * 100.0) / 100.0},
                    {"count", fever.FeverCount()}};
  const H::ShipmentOrderRepository& shipped = data->Order().GameOrder().ShipmentOrder();
  state["shipped"] = {{"crop", shipped.PlantOrderCount()}, {"animal", shipped.AnimalOrderCount()}};
  // The tutorial's cues: the harvest area's marker and the pointing hand.
  if (const auto* animator = world.FindObjectOfType<H::OrderListViewAnimator>()) {
    const engine::SceneObject* area = animator->harvestableAreaEffect.Get();
    const H::OrderTapFingerView* finger = animator->tapFingerView.Get();
    state["cues"] = {{"area", area && area->ActiveSelf()}, {"finger", finger && finger->Object().ActiveSelf()}};
  }
  if (H::IPickUpStage* stage = FindStage(world)) {
    nlohmann::json rows = nlohmann::json::array();
    const std::string drawn = bot::ReadField(stage->MapInfo(), &data->Order(), nullptr).ToString();
    for (std::size_t at = 0; at < drawn.size();) {
      const std::size_t end = drawn.find('\n', at);
      rows.push_back(drawn.substr(at, end - at));
      at = end + 1;
    }
    state["grid"] = rows;
  }
}

}  // namespace playtest
