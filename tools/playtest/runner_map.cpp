// The runner's world map lines and the map's part of the state line.
//
//   map tap NAME      taps the entry point of that name where the map's camera shows it
//   map progress M P  sets map M's cleared progress to P in the live record and saves
//   map energy N F    sets the helper energy count to N and the unlocked helper
//                     effects to the bits F, and saves
//   map select M P    stores the selection on map M at progress P (the map starts
//                     there when it is next loaded) and saves
//   map complete      every stage cleared with three stars, every seed found and
//                     every production already played, and saves
//   map replay NAME   that production counts as not yet played (the map plays it
//                     when it next opens), and saves
//   map settle        runs until the map takes input again: no walk, warp,
//                     production or touch request under way (fails after 60 s)
//   map reach         for every two shown entry points of one map, follows the
//                     touch walk's steps from one to the other and fails unless
//                     they arrive
//
// In the world map, `state` adds `map`: the point the avatar stands on, its
// map, whether a stage is being confirmed or entered, whether a warp or a
// production runs, whether the map takes input, the seed counter's figure,
// and the character of the avatar and of the avatar button.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_player.h"
#include "framework/worldmap/map_player_icons.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_stage_entry_point.h"
#include "framework/worldmap/world_map_view.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;

H::WorldMapView* MapView(engine::World& world) {
  return world.FindObjectOfType<H::WorldMapView>();
}

// The live progress record of the loaded slot, which the progress repository
// then saves; null, with `failure` set, while no slot is loaded.
CorvatApp::GameSaveData* LoadedRecord(const std::string& what, std::string& failure) {
  auto* global = CorvatApp::GlobalGameData::Instance();
  CorvatApp::SaveLoadManager* manager = global ? global->SaveLoadManager() : nullptr;
  if (!manager || !CorvatApp::GameDataRepository::Instance()) {
    failure = "map " + what + " needs a loaded slot";
    return nullptr;
  }
  return &manager->LiveGameSaveData();
}

}  // namespace

bool Runner::MapLine(const std::vector<std::string>& w, std::string& failure) {
  if (w.empty() || w[0] != "map") return false;
  engine::World& world = game_->Engine().GetWorld();
  if (w.size() == 3 && w[1] == "tap") {
    H::MapStageEntryPoint* target = nullptr;
    for (H::MapStageEntryPoint* p : world.FindObjectsOfType<H::MapStageEntryPoint>())
      if (p->Object().Name() == w[2] && p->Object().ActiveInHierarchy()) target = p;
    if (!target) {
      failure = "no shown entry point named " + w[2];
      return true;
    }
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) {
      failure = "no main camera";
      return true;
    }
    const engine::Vec3 s = cam->WorldToScreenPoint(target->Object().Position());
    const auto& input = engine::input::InputSystem::Current();
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(input.ScreenWidth()) ||
        s.y > static_cast<float>(input.ScreenHeight())) {
      failure = w[2] + " is off the screen";
      return true;
    }
    TapPixels({s.x, s.y});
    return true;
  }
  if (w.size() == 4 && (w[1] == "progress" || w[1] == "energy")) {
    // Set-up for a script, written into the live record as a played game
    // would have it, then saved as the progress repository saves.
    CorvatApp::GameSaveData* loaded = LoadedRecord(w[1], failure);
    if (!loaded) return true;
    CorvatApp::GameSaveData& record = *loaded;
    auto* progress = CorvatApp::GameDataRepository::Instance();
    const int a = std::stoi(w[2]);
    const int b = std::stoi(w[3]);
    if (w[1] == "progress") {
      if (a < 1 || a > static_cast<int>(record.gameProgress.size())) {
        failure = "no map " + w[2];
        return true;
      }
      record.gameProgress[a - 1] = b;
    } else {
      record.sproutlingEnergyCount = a;
      record.sproutlingUnlockFlag = static_cast<CorvatApp::HelperSproutlingEffectFlag>(b);
    }
    progress->FinishAllMapProduction();
    StepFrames(10);
    return true;
  }
  if ((w.size() == 4 && w[1] == "select") || (w.size() == 2 && w[1] == "complete")) {
    CorvatApp::GameSaveData* loaded = LoadedRecord(w[1], failure);
    if (!loaded) return true;
    CorvatApp::GameSaveData& record = *loaded;
    auto* progress = CorvatApp::GameDataRepository::Instance();
    if (w[1] == "select") {
      const int m = std::stoi(w[2]);
      const int p = std::stoi(w[3]);
      int stage = 0;
      for (H::MapStageEntryPoint* e : world.FindObjectsOfType<H::MapStageEntryPoint>(true))
        if (e->MapIndex() == m && e->MapProgress() == p && !e->IsWarp()) stage = e->StageIndex();
      progress->SetSelectStage(m, p, stage);
    } else {
      for (auto& p : record.gameProgress)
        p = 60;
      for (auto& s : record.starCount)
        s = 3;
      for (auto& k : record.keyItemFlag)
        k = 1;
      record.finishedMapProductionName.clear();
      if (const auto* view = MapView(world))
        if (const auto* production = view->mapModelProduction.Get())
          if (const auto* list = production->mapConditionListData)
            for (const H::MapConditionData* c : list->conditionData)
              record.finishedMapProductionName.push_back(c->Name());
    }
    progress->FinishAllMapProduction();
    StepFrames(10);
    return true;
  }
  if (w.size() == 3 && w[1] == "replay") {
    // map replay NAME: that production counts as not yet played, so that the
    // map plays it the next time it opens; saved as the repository saves.
    CorvatApp::GameSaveData* record = LoadedRecord(w[1], failure);
    if (!record) return true;
    auto* progress = CorvatApp::GameDataRepository::Instance();
    auto& names = record->finishedMapProductionName;
    const auto at = std::find(names.begin(), names.end(), w[2]);
    if (at == names.end()) {
      failure = "no production named " + w[2] + " has been played";
      return true;
    }
    names.erase(at);
    progress->FinishAllMapProduction();
    StepFrames(10);
    return true;
  }
  if (w.size() == 2 && w[1] == "settle") {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      H::WorldMapView* view = MapView(world);
      if (view && view->IsEnableControl() && !view->RequestPoint() && view->PendingFreeCamDir() == 0) return true;
      StepFrames(1);
    }
    failure = "the map did not settle within 60 s";
    return true;
  }
  if (w.size() == 2 && w[1] == "reach") {
    // Shown points: those the productions have not hidden, on any map.
    std::vector<H::MapStageEntryPoint*> points;
    for (H::MapStageEntryPoint* p : world.FindObjectsOfType<H::MapStageEntryPoint>(true))
      if (p->Object().ActiveSelf()) points.push_back(p);
    int pairs = 0;
    for (H::MapStageEntryPoint* from : points)
      for (H::MapStageEntryPoint* to : points) {
        if (from == to || from->MapIndex() != to->MapIndex()) continue;
        ++pairs;
        H::MapStageEntryPoint* at = from;
        for (int step = 0; step < 200 && at && at != to; ++step) {
          H::MapStageEntryPoint* next = H::WorldMapView::NextPointTowards(*at, *to);
          at = next && next->Object().ActiveSelf() ? next : nullptr;
        }
        if (at != to) {
          failure =
              "a tap on " + to->Object().Name() + " does not bring the avatar there from " + from->Object().Name();
          return true;
        }
      }
    if (pairs == 0) failure = "no shown entry points";
    return true;
  }
  failure = "unknown map line";
  return true;
}

void Runner::MapState(nlohmann::json& state) const {
  state["map"] = nullptr;
  engine::World& world = game_->Engine().GetWorld();
  H::WorldMapView* view = MapView(world);
  if (!view) return;
  nlohmann::json m;
  const H::MapStageEntryPoint* p = view->CurrentPoint();
  m["point"] = p ? p->Object().Name() : "";
  m["mapIndex"] = view->CurrentMapIndex();
  m["open"] = p && p->Enabled();
  m["confirm"] = view->IsConfirm();
  m["entry"] = view->IsEntry();
  m["warp"] = view->IsWarping();
  m["control"] = view->IsEnableControl();
  const H::MapModelProduction* production = view->mapModelProduction.Get();
  m["production"] = production && production->IsRunning();
  // The character the avatar is shown as, and the one on the avatar button.
  m["avatar"] = view->mapPlayerController ? view->mapPlayerController->CurrentGamePlayerID() : -1;
  const H::MapAvaterSettingButtonIcon* button = world.FindObjectOfType<H::MapAvaterSettingButtonIcon>();
  m["avatarButton"] = button ? button->ShownAvatar() : -1;
  const H::MapKeyItemNumBoardView* seeds = world.FindObjectOfType<H::MapKeyItemNumBoardView>();
  m["seedCounter"] = seeds ? seeds->Shown() : -1;
  if (auto* progress = CorvatApp::GameDataRepository::Instance())
    m["reserve"] = {{"count", progress->HelperSproutlingReserve.count},
                    {"flags", static_cast<int>(progress->HelperSproutlingReserve.flags)}};
  // What the productions have shown or hidden of the map's models.
  nlohmann::json shown = nlohmann::json::object();
  if (const H::MapModelRepository* models =
          view->mapModelProduction ? view->mapModelProduction->mapModelRepository.Get() : nullptr) {
    for (const char* name : {"Field_0", "Tree_9", "Point_1_08", "Warp_1_01", "StarGate1", "LighthouseGlow1"})
      if (auto* o = const_cast<H::MapModelRepository*>(models)->Find(name)) shown[name] = o->ActiveSelf();
  }
  m["shown"] = shown;
  state["map"] = m;
}

}  // namespace playtest
