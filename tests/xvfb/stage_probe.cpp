// The real game in a real window, for the test that plays the first stage
// with a real mouse through an X server (tests/xvfb/stage_mouse.sh). It boots
// to the title, enters stage 1 as the development stage list does and, once
// the play runs, prints the window points of the cells the script uses:
//
//   size W H
//   cell NAME X Y        (window pixels from the top left)
//   ready
//
// Then it watches the field and prints, in order, as each comes true:
//   dragged    the lone tomato went from (10, 6) to (4, 6)
//   ripe       the tomatoes put together have ripened
//   harvested  the ripe group reached the orders and scored
//   turned     the carrot group at (12, 2) was turned a quarter and put down
// It exits 0 after "turned" and 1 after 120 seconds without.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

#include "app/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/score/game_score.h"
#include "framework/transition_screen.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

namespace {

const FieldItemData* ItemAt(Stage& stage, engine::Vec2i c) {
  const FieldCellPtr& cell = stage.MapInfo().FieldDataMap().GetCell(c.y, c.x);
  return cell ? cell->ItemData() : nullptr;
}

int GrowthAt(Stage& stage, engine::Vec2i c) {
  const auto* crop = dynamic_cast<const FieldItemCrop*>(ItemAt(stage, c));
  return crop ? crop->GrowthStage() : 0;
}

void PrintCell(Stage& stage, const char* name, engine::Vec2i c) {
  const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(stage.MapInfo().OffsetToPos(c, 1));
  std::printf("cell %s %d %d\n", name, static_cast<int>(p.x), engine::Screen::Height() - static_cast<int>(p.y));
}

}  // namespace

int main() {
  engine::Log::SetOutputEnabled(true);
  const auto saves = std::filesystem::temp_directory_path() / ("sprout-stage-probe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  int status = 1;
  {
    app::GameOptions options;
    options.window = true;
    options.savesDir = saves.string();
    app::Game game(options);
    auto* display = game.Engine().FindSystem<engine::Display>();
    enum class Step { Title, Stage, Playing, Dragged, Ripe, Harvested } step = Step::Title;
    const double start = engine::PlatformSeconds();
    double last = start;
    const FieldItemData* tomato = nullptr;
    while (!display->QuitRequested() && engine::PlatformSeconds() - start < 120) {
      const double now = engine::PlatformSeconds();
      game.Engine().Step(static_cast<float>(now - last), now);
      last = now;
      engine::World& world = game.Engine().GetWorld();
      auto* sequencer = SceneSequencer::Instance();
      auto* transition = TransitionScreen::Instance();
      const bool settled = world.ActiveScene() && !world.IsLoading() && !(sequencer && sequencer->IsLoading()) &&
                           !(transition && !transition->finished());
      auto* presenter = world.FindObjectOfType<GamePresenter>();
      auto* stage = world.FindObjectOfType<Stage>();
      GameData* data = presenter ? presenter->GameData() : nullptr;
      if (step == Step::Title && settled && world.ActiveScene()->Name() == "Title") {
        if (auto* debug = DebugGameData::Instance()) debug->SetIsUseStageSelectView(true);
        GameStageHolder* holder = GameStageHolder::Instance();
        holder->SetStage(game.Content().Load<StageData>("Stages/FarmField01"), 1, "WorldMap_Stage", "x-x");
        sequencer->StartChangeScene(holder->GetScene(), true);
        step = Step::Stage;
      } else if (step == Step::Stage && data) {
        if (auto* tips = world.FindObjectOfType<TipsView>(); tips && !tips->IsInvalid()) tips->CloseTips();
        if (data->Mode().Value() == GameMode::Playing) {
          tomato = ItemAt(*stage, {10, 6});
          std::printf("size %d %d\n", engine::Screen::Width(), engine::Screen::Height());
          PrintCell(*stage, "tomato", {10, 6});
          PrintCell(*stage, "tomatoTo", {4, 5});
          PrintCell(*stage, "single", {2, 4});
          PrintCell(*stage, "singleTo", {2, 2});
          PrintCell(*stage, "far", {12, 9});
          PrintCell(*stage, "farTo", {4, 1});
          PrintCell(*stage, "ripe", {2, 2});
          PrintCell(*stage, "carrot", {12, 2});
          PrintCell(*stage, "carrotTo", {8, 8});
          std::printf("cell orders %d %d\nready\n", engine::Screen::Width() / 2,
                      engine::Screen::Height() - engine::Screen::Height() / 12);
          std::fflush(stdout);
          step = Step::Playing;
        }
      } else if (step == Step::Playing && stage && !ItemAt(*stage, {10, 6}) && ItemAt(*stage, {4, 6}) == tomato) {
        std::printf("dragged\n");
        std::fflush(stdout);
        step = Step::Dragged;
      } else if (step == Step::Dragged && stage && GrowthAt(*stage, {2, 2}) == 3 && GrowthAt(*stage, {5, 3}) == 3) {
        std::printf("ripe\n");
        std::fflush(stdout);
        step = Step::Ripe;
      } else if (step == Step::Ripe && data && data->Score().GetTotalScore() > 0) {
        std::printf("harvested\n");
        std::fflush(stdout);
        step = Step::Harvested;
      } else if (step == Step::Harvested && stage) {
        // The turned group: a quarter turn clockwise lays (12,2) (13,2) (12,1) down as (8,9) (8,8) (7,9).
        const FieldItemData* carrot = ItemAt(*stage, {8, 9});
        if (carrot && ItemAt(*stage, {8, 8}) == carrot && ItemAt(*stage, {7, 9}) == carrot &&
            !ItemAt(*stage, {12, 2})) {
          std::printf("turned\n");
          std::fflush(stdout);
          status = 0;
          break;
        }
      }
      engine::PlatformSleepUntil(now + 1.0 / 60.0);
    }
  }
  std::filesystem::remove_all(saves);
  return status;
}
