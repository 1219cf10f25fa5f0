#include "bench_game.h"

#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/transition_screen.h"
#include "framework/worldmap/map_production.h"

namespace bench {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

BenchGame::BenchGame(const std::filesystem::path& saves, std::uint64_t seed, bool deterministic, int width,
                     int height) {
  app::GameOptions options;
  options.deterministic = deterministic;
  options.seed = seed;
  options.savesDir = saves.string();
  game_ = std::make_unique<app::Game>(options);
  game_->Engine().SetDrawing(false);
  engine::Screen::SetSurface(width, height, 96);
  engine::input::InputSystem::Current().SetScreenSize(width, height);
}

bool BenchGame::Until(const std::function<bool()>& condition, int frames) {
  for (int i = 0; i < frames && !condition(); ++i)
    Frame();
  return condition();
}

bool BenchGame::Settled(const char* scene) {
  engine::Scene* active = World().ActiveScene();
  auto* sequencer = SceneSequencer::Instance();
  auto* transition = TransitionScreen::Instance();
  return active && active->Name() == scene && !World().IsLoading() && !(sequencer && sequencer->IsLoading()) &&
         !(transition && !transition->finished());
}

GameData* BenchGame::Data() {
  auto* p = World().FindObjectOfType<GamePresenter>();
  return p ? p->GameData() : nullptr;
}

GameMode BenchGame::Mode() {
  return Data() ? Data()->Mode().Value() : GameMode::Wait;
}

bool BenchGame::EnterStage(const char* path) {
  if (!Until([&] { return Settled("Title"); }, 3600)) return false;
  if (auto* debug = DebugGameData::Instance()) debug->SetIsUseStageSelectView(true);
  GameStageHolder* holder = GameStageHolder::Instance();
  holder->SetStage(game_->Content().Load<StageData>(path), 1, "WorldMap_Stage", "x-x");
  SceneSequencer::Instance()->StartChangeScene(holder->GetScene(), true);
  return Until(
      [&] {
        if (auto* tips = World().FindObjectOfType<TipsView>(); tips && !tips->IsInvalid()) tips->CloseTips();
        return Mode() == GameMode::Playing;
      },
      60 * 60);
}

bool BenchGame::OpenIsland(int progress) {
  if (!Until([&] { return Settled("Title"); }, 3600)) return false;
  SaveLoadManager* manager = GlobalGameData::Instance()->SaveLoadManager();
  manager->SetSaveFileNumber(0);
  manager->NewGame();
  GameSaveData& record = manager->LiveGameSaveData();
  record.gameProgress.assign(9, 60);
  record.starCount.assign(100, 3);
  record.keyItemFlag.assign(8, 1);
  const auto* list = game_->Content().Load<MapConditionListData>("Game/WorldMap/MapConditionList");
  record.finishedMapProductionName.clear();
  for (const MapConditionData* c : list->conditionData)
    record.finishedMapProductionName.push_back(c->Name());
  GameDataRepository::Instance()->SetSelectStage(1, progress, 1);
  return true;
}

int StageNumber(app::Game& game, const char* path) {
  const auto* list = game.Content().Load<StageDataList>("Stages/StageDataList");
  const auto* stage = game.Content().Load<StageData>(path);
  if (!list || !stage) return 0;
  for (std::size_t i = 0; i < list->stageList.size(); ++i)
    if (list->stageList[i] == stage) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace bench
