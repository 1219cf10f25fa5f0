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
//   dragged    the carrots at the back went from (1, 8) to (3, 8)
//   ripe       the young tomatoes laid by the sprouted ones have ripened
//   harvested  the ripe group reached the orders and scored
//   lifted     the group to be turned is carried
//   quarter    the carried group has turned
//   turned     a group was lifted and turned a quarter while carried
// It exits 0 once a group has turned while carried and every finger is up
// again, and 1 after 120 seconds without.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

#include "app/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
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
    const FieldItemData* carrot = nullptr;
    bool wasCarrying = false;
    std::set<std::pair<int, int>> lifted, carriedShape;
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
      TouchPlayer* player = world.FindObjectOfType<TouchPlayer>();
      if (step == Step::Title && settled && world.ActiveScene()->Name() == "Title") {
        if (auto* debug = DebugGameData::Instance()) debug->SetIsUseStageSelectView(true);
        GameStageHolder* holder = GameStageHolder::Instance();
        holder->SetStage(game.Content().Load<StageData>("Stages/FarmField01"), 1, "WorldMap_Stage", "x-x");
        sequencer->StartChangeScene(holder->GetScene(), true);
        step = Step::Stage;
      } else if (step == Step::Stage && data) {
        if (auto* tips = world.FindObjectOfType<TipsView>(); tips && !tips->IsInvalid()) tips->CloseTips();
        if (data->Mode().Value() == GameMode::Playing) {
          carrot = ItemAt(*stage, {1, 8});
          std::printf("size %d %d\n", engine::Screen::Width(), engine::Screen::Height());
          PrintCell(*stage, "carrot", {1, 8});
          PrintCell(*stage, "carrotTo", {3, 7});
          PrintCell(*stage, "young", {6, 4});
          PrintCell(*stage, "youngTo", {8, 4});
          PrintCell(*stage, "ripe", {8, 7});
          PrintCell(*stage, "turn", {3, 8});
          PrintCell(*stage, "turnTo", {5, 1});
          std::printf("cell orders %d %d\nready\n", engine::Screen::Width() / 2,
                      engine::Screen::Height() - engine::Screen::Height() / 12);
          std::fflush(stdout);
          step = Step::Playing;
        }
      } else if (step == Step::Playing && stage && !ItemAt(*stage, {1, 8}) && ItemAt(*stage, {3, 8}) == carrot) {
        std::printf("dragged\n");
        std::fflush(stdout);
        step = Step::Dragged;
      } else if (step == Step::Dragged && stage && GrowthAt(*stage, {8, 7}) == 3 && GrowthAt(*stage, {9, 4}) == 3) {
        std::printf("ripe\n");
        std::fflush(stdout);
        step = Step::Ripe;
      } else if (step == Step::Ripe && data && data->Score().GetTotalScore() > 0) {
        std::printf("harvested\n");
        std::fflush(stdout);
        step = Step::Harvested;
      } else if (step == Step::Harvested && player) {
        // The carried group's cells relative to the lifted one, as lifted and as last carried.
        if (player->IsOnPickUp()) {
          const PickUpCellData& carried = player->PickUpLayer()->PickUpData();
          std::set<std::pair<int, int>> shape;
          for (const FieldCellPtr& c : carried.LinkedData.LinkedData) {
            const engine::Vec2i d = c->Offset() - carried.PickUpCell->Offset();
            shape.insert({d.x, d.y});
          }
          if (!wasCarrying) {
            lifted = shape;
            std::printf("lifted\n");
            std::fflush(stdout);
          } else if (shape != carriedShape) {
            // Turned while carried: what the right button is for.
            std::printf("quarter\nturned\n");
            std::fflush(stdout);
            status = 0;
          }
          carriedShape = shape;
          wasCarrying = true;
        } else if (wasCarrying) {
          wasCarrying = false;
          // A quarter turn clockwise seen from above takes (x, y) to (y, -x); the
          // second finger may land more than once, so any number of quarters counts.
          bool wasTurned = false;
          std::set<std::pair<int, int>> turned = lifted;
          for (int quarter = 1; quarter < 4; ++quarter) {
            std::set<std::pair<int, int>> next;
            for (const auto& [x, y] : turned)
              next.insert({y, -x});
            turned = next;
            if (carriedShape == turned && turned != lifted) wasTurned = true;
          }
          if (wasTurned) {
            std::printf("turned\n");
            std::fflush(stdout);
            status = 0;
            break;
          }
        }
      }
      // Turned while carried, and every finger up again: there is nothing more to see.
      if (status == 0 && engine::input::InputSystem::Current().GetTouches().TouchCount() == 0) break;
      engine::PlatformSleepUntil(now + 1.0 / 60.0);
    }
  }
  std::filesystem::remove_all(saves);
  return status;
}
