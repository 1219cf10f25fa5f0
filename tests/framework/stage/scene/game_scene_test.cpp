// The stage scene booted in the real game: stage 1 entered as the stage list
// does, played from the count-down to the result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/camera/camera_helpers.h"
#include "framework/debug_game_data.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/check/field_consistency.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/creators/field_object_updater.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/dustbox/field_dust_box_layer.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/result/result_helper_sproutling_view.h"
#include "framework/menus/result/result_view.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_player.h"
#include "framework/players/touch/touch_player_input.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/orders/order_board_ui.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/display/presentation/rotate_button_view.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/score/game_score.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using CorvatApp::GameStageHolder;
using CorvatApp::SceneSequencer;

class GameSceneTest : public testing_support::BootedStageTest {
 protected:
  // Boots to the title, then enters the stage as the development list does, drawable.
  void EnterStage(const std::string& path, int index) {
    OpenDisplay(width_, height_);
    BootedStageTest::EnterStage(path, index, false);
  }
  // As a player entering from the map with helper effects reserved.
  void EnterStage(const std::string& path, int index, CorvatApp::HelperSproutlingEffectFlag flags) {
    OpenDisplay(width_, height_);
    Boot();
    engine::Screen::SetSurface(width_, height_, 96);
    engine::input::InputSystem::Current().SetScreenSize(width_, height_);
    ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
    const auto* stage = game_->Content().Load<StageData>(path);
    ASSERT_NE(stage, nullptr) << path;
    if (auto* debug = CorvatApp::DebugGameData::Instance()) debug->SetIsUseStageSelectView(true);
    GameStageHolder* holder = GameStageHolder::Instance();
    holder->SetStage(stage, index, "WorldMap_Stage", "x-x");
    holder->SetSproutlingEffectFlag(flags);
    SceneSequencer::Instance()->StartChangeScene(holder->GetScene(), true);
    ASSERT_TRUE(Until([&] { return Settled("Game"); }, 3600));
  }
  // Draws the frame at that size; written out when SPROUT_LOOK_PICTURES names a folder.
  void Shot(const std::string& name, int width = 0, int height = 0) {
    const int w = width_, h = height_;
    OpenDisplay(width ? width : w, height ? height : h);
    BootedStageTest::Shot(name);
    OpenDisplay(w, h);
  }
  const FieldItemData* ItemAt(engine::Vec2i cell) {
    const FieldCellPtr& c = World().FindObjectOfType<Stage>()->MapInfo().FieldDataMap().GetCell(cell.y, cell.x);
    return c ? c->ItemData() : nullptr;
  }
};

// The first farm, top row first:
//   y9 ..........
//   y8 .cc.......   carrots
//   y7 .c...RR.TT   a boulder; tomatoes that have sprouted
//   y6 .....RR..T
//   y5 ..........
//   y4 ...CC.tt..   sprouted carrots; tomatoes
//   y3 .......t..
//   y2 ..........
//   y1 .tt.......
//   y0 .t.....D..   the dust box, its area x 6 to 8
TEST_F(GameSceneTest, AFingerLiftsADraggedGroupCarriesItAboveItselfAndPutsItDown) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  auto* player = World().FindObjectOfType<TouchPlayer>();
  ASSERT_NE(player, nullptr);
  // The carrots at the back go two cells to the right; the finger ends one
  // cell below where the lifted cell lands.
  const FieldItemData* carrot = ItemAt({1, 8});
  ASSERT_NE(carrot, nullptr);
  Drag(ScreenOf({1, 8}), ScreenOf({3, 7}));
  EXPECT_FALSE(player->IsOnPickUp());
  EXPECT_EQ(ItemAt({1, 8}), nullptr);
  EXPECT_EQ(ItemAt({3, 8}), carrot);
  EXPECT_EQ(ItemAt({4, 8}), carrot);
  EXPECT_EQ(ItemAt({3, 7}), carrot);

  // A tap lifts them; a tap on the orders while they are unripe shakes them and keeps them carried.
  Tap(ScreenOf({3, 8}));
  EXPECT_TRUE(player->IsOnPickUp());
  EXPECT_EQ(ItemAt({3, 8}), nullptr);
  Tap({0.5f, 0.08f});
  EXPECT_TRUE(player->IsOnPickUp());
  // A tap on a free cell puts them down there.
  Tap(ScreenOf({1, 5}));
  EXPECT_FALSE(player->IsOnPickUp());
  EXPECT_EQ(ItemAt({1, 5}), carrot);
  EXPECT_EQ(ItemAt({1, 4}), carrot);
  // Put down in the dust box's area, they are thrown away.
  Drag(ScreenOf({1, 5}), ScreenOf({7, 0}));
  EXPECT_EQ(ItemAt({1, 5}), nullptr);
  EXPECT_EQ(ItemAt({7, 1}), nullptr);
  Shot("stage1_moved");
}

TEST_F(GameSceneTest, PutTogetherTomatoesRipenAndAThrowToTheOrdersScores) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  auto stageOf = [&](engine::Vec2i c) {
    const auto* crop = dynamic_cast<const FieldItemCrop*>(ItemAt(c));
    return crop ? crop->GrowthStage() : 0;
  };
  ASSERT_EQ(stageOf({6, 4}), 1);
  ASSERT_EQ(stageOf({8, 7}), 2);
  // The young tomatoes laid beside the sprouted ones: all ripen.
  Drag(ScreenOf({6, 4}), ScreenOf({8, 4}));
  EXPECT_EQ(stageOf({8, 7}), 3);
  EXPECT_EQ(stageOf({9, 4}), 3);
  ASSERT_TRUE(ItemDataUtility::IsHarvestable(ItemAt({8, 7})));
  // While the grown crops come up they cannot be lifted.
  Drag(ScreenOf({8, 7}), ScreenOf({3, 1}));
  EXPECT_NE(ItemAt({8, 7}), nullptr);
  EXPECT_EQ(ItemAt({3, 2}), nullptr);
  // Ripe, it sparkles with an effect rented from the stage's preloaded pools.
  Seconds(1);
  const FieldGameObjectDataPtr& shown = World().FindObjectOfType<Stage>()->MapInfo().FieldObjMap().GetCell(7, 8);
  auto* ripe = shown ? dynamic_cast<FieldCropObjectHarvestable*>(shown->FieldObject()) : nullptr;
  ASSERT_NE(ripe, nullptr);
  ASSERT_TRUE(ripe->harvestableParticle);
  const auto* sparkle = ripe->harvestableParticle->Simulater.Get();
  ASSERT_NE(sparkle, nullptr) << "the ripe crop found no pool of its sparkle";
  EXPECT_TRUE(sparkle->Object().ActiveInHierarchy());
  // Thrown to the orders, the ripe group leaves the field and scores once it lands.
  Drag(ScreenOf({8, 7}), {0.5f, 0.1f});
  EXPECT_EQ(ItemAt({8, 7}), nullptr);
  EXPECT_TRUE(Until([&] { return Data()->Score().GetTotalScore() > 0; }, 180));
  Shot("stage1_harvested");
}

// A ripe group held by the finger in play pulses the order boards: the row
// reads the main touch player each frame.
TEST_F(GameSceneTest, ARipeGroupHeldInPlayPulsesTheOrderBoards) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Drag(ScreenOf({6, 4}), ScreenOf({8, 4}));
  Seconds(1.5f);
  ASSERT_TRUE(ItemDataUtility::IsHarvestable(ItemAt({8, 7})));
  auto pulsing = [&] {
    int n = 0;
    for (OrderBoardUI* board : World().FindObjectsOfType<OrderBoardUI>())
      n += board->IsPlaying(OrderBoardUI::HarvestableAnimState);
    return n;
  };
  EXPECT_EQ(pulsing(), 0);
  // Lifted and held below the field, away from the boards.
  const engine::Vec2 from = ScreenOf({8, 7});
  engine::input::inject::FingerDown(0, from);
  for (int i = 1; i <= 10; ++i) {
    engine::input::inject::FingerMove(0, from + engine::Vec2(0, 0.02f * static_cast<float>(i)));
    Frames(1);
  }
  Frames(2);
  EXPECT_GT(pulsing(), 0);
  engine::input::inject::FingerUp(0);
}

// Of the managers' listener and the stage camera's, only the camera's hears.
TEST_F(GameSceneTest, TheStageCameraIsTheOneListener) {
  EnterStage("Stages/FarmField01", 1);
  int on = 0;
  engine::AudioListener* heard = nullptr;
  for (auto* listener : World().FindObjectsOfType<engine::AudioListener>()) {
    if (listener->Enabled() && listener->Object().ActiveInHierarchy()) {
      ++on;
      heard = listener;
    }
  }
  EXPECT_EQ(on, 1);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->Object().Name(), "Main Camera");
}

// On a tall screen the order boards are a thin strip at its foot: a ripe
// group let go with the finger over them is shipped, though the group rides
// above the finger.
TEST_F(GameSceneTest, OnATallScreenAGroupLetGoOverTheOrderBoardsIsShipped) {
  width_ = 720;
  height_ = 1280;
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Drag(ScreenOf({6, 4}), ScreenOf({8, 4}));
  Seconds(1.5f);
  ASSERT_TRUE(ItemDataUtility::IsHarvestable(ItemAt({8, 7})));
  Drag(ScreenOf({8, 7}), {0.5f, 0.02f});
  EXPECT_EQ(ItemAt({8, 7}), nullptr);
  EXPECT_TRUE(Until([&] { return Data()->Score().GetTotalScore() > 0; }, 180));
}

// Retries from the pause menu in every busy state of a play: each leaves a
// fresh field of the stage's start, nothing carried, and no object behind.
TEST_F(GameSceneTest, RetriesLeaveACleanFieldAndNoObjectBehind) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  auto* stage = World().FindObjectOfType<Stage>();
  auto* player = World().FindObjectOfType<TouchPlayer>();
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  const std::size_t blocks = stage->MapInfo().FieldDataMap().RankList().size();
  // The ripples that re-create objects ring by ring, of every item kind.
  auto ripples = [&] {
    std::size_t running = 0;
    for (auto* creator : World().FindObjectsOfType<FieldCreatorBase>())
      if (const FieldObjectUpdater* updater = creator->FieldUpdater()) running += updater->RunningCount();
    return running;
  };
  auto retried = [&](const char* what) {
    retry->Retry();
    EXPECT_EQ(Mode(), GameMode::Wait) << what;
    EXPECT_FALSE(player->IsOnPickUp()) << what;
    EXPECT_EQ(ripples(), 0u) << what;
    EXPECT_EQ(stage->MapInfo().FieldDataMap().RankList().size(), blocks) << what;
    EXPECT_EQ(Data()->Score().GetTotalScore(), 0) << what;
    ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60)) << what;
    const std::vector<std::string> faults = FindFieldFaults(stage->MapInfo());
    EXPECT_TRUE(faults.empty()) << what << ": " << (faults.empty() ? "" : faults.front());
  };

  // Carrying a group.
  Tap(ScreenOf({1, 8}));
  ASSERT_TRUE(player->IsOnPickUp());
  retried("while carrying");

  // During a ripple: the young tomatoes laid beside the sprouted ones ripen
  // together, and their objects are being re-created ring by ring. The
  // first round grows the pools; after that the objects come back to their
  // count.
  std::vector<std::size_t> liveAfterRipple;
  for (int round = 0; round < 3; ++round) {
    Drag(ScreenOf({6, 4}), ScreenOf({8, 4}));
    ASSERT_GT(ripples(), 0u) << "the put-down started no ripple";
    retried("during a ripple");
    Frames(60);
    liveAfterRipple.push_back(engine::ObjectTable::LiveCount());
  }
  EXPECT_EQ(liveAfterRipple[2], liveAfterRipple[1]);

  // While a ripe group flies to the orders.
  Drag(ScreenOf({6, 4}), ScreenOf({8, 4}));
  Seconds(1);
  Drag(ScreenOf({8, 7}), {0.5f, 0.1f});
  retried("during the flight");
  Seconds(2.5f);

  // In fever.
  Data()->FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  retried("in fever");
  EXPECT_FALSE(Data()->FeverData().IsOnFeverMode());

  // Many retries leave the number of live objects where it was.
  Frames(60);
  const std::size_t live = engine::ObjectTable::LiveCount();
  for (int i = 0; i < 50; ++i) {
    retry->Retry();
    Frames(3);
  }
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Frames(60);
  EXPECT_EQ(engine::ObjectTable::LiveCount(), live);
}

// The stage music waits for the end of the count-down, gives way to the
// fever music and comes back after it; a retry in fever starts the new play
// in Normal and quiet until its own count-down has ended.
TEST_F(GameSceneTest, TheStageMusicFollowsThePlayAndItsFever) {
  EnterStage("Stages/FarmField01", 1);
  CorvatApp::BGMPlayer* bgm = CorvatApp::BGMPlayer::Instance();
  ASSERT_NE(bgm, nullptr);
  const std::string farm = CorvatApp::SoundFileNameHelper::GameFarmBGM;
  const std::string fever = CorvatApp::SoundFileNameHelper::GameFeverModeBGM;
  // Whether the stage or fever music was heard before the play began.
  auto quietUntilPlaying = [&] {
    bool early = false;
    const bool playing = Until(
        [&] {
          if (auto* tips = World().FindObjectOfType<CorvatApp::TipsView>(); tips && !tips->IsInvalid())
            tips->CloseTips();
          if (Mode() != GameMode::Playing && (bgm->CurrentClipName() == farm || bgm->CurrentClipName() == fever))
            early = true;
          return Mode() == GameMode::Playing;
        },
        60 * 60);
    return playing && !early;
  };
  auto startFever = [&] {
    Data()->FeverData().SetFeverPoint(1000);
    return Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60);
  };
  ASSERT_TRUE(quietUntilPlaying());
  EXPECT_EQ(bgm->CurrentClipName(), farm);
  ASSERT_TRUE(startFever());
  EXPECT_EQ(bgm->CurrentClipName(), fever);
  Data()->FeverData().SetLeftTime(0.1f);
  ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 120));
  EXPECT_EQ(bgm->CurrentClipName(), farm);

  ASSERT_TRUE(startFever());
  CorvatApp::PauseEventHolder::Instance()->Retry();
  EXPECT_FALSE(Data()->FeverData().IsOnFeverMode());
  EXPECT_EQ(bgm->CurrentClipName(), "");
  ASSERT_TRUE(quietUntilPlaying());
  EXPECT_EQ(bgm->CurrentClipName(), farm);
  // The new play's fever remembers the stage music again.
  ASSERT_TRUE(startFever());
  Data()->FeverData().SetLeftTime(0.1f);
  ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 120));
  EXPECT_EQ(bgm->CurrentClipName(), farm);
}

// The play timer stands still through fever, even when the time would run
// out in it, and runs out once fever has ended.
TEST_F(GameSceneTest, TheTimerHoldsThroughFever) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  const float start = Data()->GameLeftTime().Value();
  Frames(30);
  EXPECT_NEAR(Data()->GameLeftTime().Value(), start - 0.5f, 0.02f);
  Data()->FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  Data()->SetLeftTime(0.05f);
  Frames(120);
  EXPECT_EQ(Mode(), GameMode::Playing);
  EXPECT_EQ(Data()->GameLeftTime().Value(), 0.05f);
  float leftAtFinish = -1;
  auto sub = Data()->Mode().Changes().Subscribe([&](GameMode m) {
    if (m == GameMode::Finish) leftAtFinish = Data()->GameLeftTime().Value();
  });
  Data()->FeverData().SetLeftTime(0.1f);
  ASSERT_TRUE(Until([&] { return Mode() == GameMode::Finish; }, 60));
  EXPECT_FALSE(Data()->FeverData().IsOnFeverMode());
  EXPECT_GT(leftAtFinish, 0) << "Finish is told before the time left shows 0";
  EXPECT_EQ(Data()->GameLeftTime().Value(), 0);
}

// Fever lays its warm wash over the whole view while it lasts.
TEST_F(GameSceneTest, FeverWarmsTheWholeViewWhileItLasts) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  auto* board = World().FindObjectOfType<CorvatApp::ColorGradingBoard>();
  ASSERT_NE(board, nullptr);
  engine::SpriteRenderer* wash = board->sr.Get();
  ASSERT_NE(wash, nullptr);
  EXPECT_FALSE(wash->Enabled());
  Data()->FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  Frames(30);
  EXPECT_TRUE(wash->Enabled());
  EXPECT_GT(board->defaultAlpha, 0.1f);
  EXPECT_NEAR(wash->GetColor().a, board->defaultAlpha, 1e-3f);
  Data()->FeverData().SetLeftTime(0.1f);
  ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 120));
  Frames(30);
  EXPECT_FALSE(wash->Enabled());
}

// Every state of a play on screen, from the count-down through fever, the
// pause menu and time-up to the result and energy screens.
// The challenge farm shows its challenge display and intro.
TEST_F(GameSceneTest, TheChallengeFarmShowsItsChallenge) {
  EnterStage("Stages/FarmField04", 4);
  ASSERT_TRUE(Data()->IsChallengeMode());
  ASSERT_TRUE(UntilMode(GameMode::Ready, 60 * 60));
  Frames(60);
  Shot("state_challenge_intro");
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Seconds(15);
  Shot("state_challenge_playing");
}

// The first stage booted on screens of every shape the game holds: wide,
// 4:3, 21:9 and portrait. Each boots at its own size, as a device would.
class GameSceneShapeTest : public GameSceneTest,
                           public testing::WithParamInterface<std::tuple<int, int, const char*>> {};

TEST_P(GameSceneShapeTest, TheFieldAndTheDisplayFitTheScreen) {
  const auto [width, height, name] = GetParam();
  width_ = width;
  height_ = height;
  EnterStage("Stages/FarmField01", 1);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  // Every cell of the field is on screen.
  auto* stage = World().FindObjectOfType<Stage>();
  const engine::Camera* camera = engine::Camera::Main();
  const int right = stage->MapInfo().FieldDataMap().Row() - 1, top = stage->MapInfo().FieldDataMap().Column() - 1;
  for (engine::Vec2i corner :
       {engine::Vec2i{0, 0}, engine::Vec2i{right, 0}, engine::Vec2i{0, top}, engine::Vec2i{right, top}}) {
    const engine::Vec3 p = camera->WorldToScreenPoint(stage->MapInfo().OffsetToPos(corner, 1));
    EXPECT_GT(p.x, 0) << name;
    EXPECT_LT(p.x, static_cast<float>(width)) << name;
    EXPECT_GT(p.y, 0) << name;
    EXPECT_LT(p.y, static_cast<float>(height)) << name;
  }
  Shot(std::string("stage1_") + name, width, height);
}

TEST_P(GameSceneShapeTest, EveryStateOfAPlayIsOnScreen) {
  const auto [width, height, name] = GetParam();
  width_ = width;
  height_ = height;
  const std::string shape = std::string("_") + name;
  // Entered with all three helper effects reserved, so that their intro plays.
  EnterStage("Stages/FarmField01", 1,
             CorvatApp::HelperSproutlingEffectFlag::TimerPlus | CorvatApp::HelperSproutlingEffectFlag::PowerPlus |
                 CorvatApp::HelperSproutlingEffectFlag::GoddessBless);
  // The stage's tips, every page with its picture.
  ASSERT_TRUE(Until([&] { return World().FindObjectOfType<CorvatApp::TipsView>() != nullptr; }, 600));
  auto* tips = World().FindObjectOfType<CorvatApp::TipsView>();
  const std::size_t pages = tips->Dialogs().size();
  ASSERT_GT(pages, 0u);
  for (std::size_t page = 0; page < pages; ++page) {
    ASSERT_TRUE(Until([&] { return !tips->IsInvalid(); }, 120));
    Frames(10);
    Shot("state_tips" + std::to_string(page + 1) + shape);
    if (page + 1 < pages) tips->NextPage();
  }
  tips->CloseTips();
  // The helpers come in, somersault and throw their effects to the display.
  ASSERT_TRUE(UntilMode(GameMode::HelperIntro, 60 * 60));
  Frames(50);
  Shot("state_helper_intro" + shape);
  Frames(70);
  Shot("state_helper_throw" + shape);
  ASSERT_TRUE(UntilMode(GameMode::Ready, 60 * 60));
  Frames(40);
  Shot("state_countdown" + shape);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Frames(20);
  Shot("state_go" + shape);
  Seconds(1);
  // Carrying, with the rotate buttons and the footprint guide; then turned.
  auto* player = World().FindObjectOfType<TouchPlayer>();
  Tap(ScreenOf({1, 8}));
  ASSERT_TRUE(player->IsOnPickUp());
  Frames(10);
  Shot("state_carrying" + shape);
  // The rotate buttons stand clear of the order boards.
  auto overlap = [](const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  auto* buttons = World().FindObjectOfType<RotateButtonView>();
  auto* boards = World().FindObjectOfType<OrderListView>();
  ASSERT_TRUE(buttons && boards);
  for (const auto& button : {buttons->rotateButtonLeft, buttons->rotateButtonRight}) {
    const engine::ui::UiRect b = button->Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    for (const auto& board : boards->VisibleBoards()) {
      if (!board) continue;
      EXPECT_FALSE(overlap(b, board->Object().GetComponent<engine::ui::RectTransform>()->ScreenRect()))
          << button->Object().Name() << " over " << board->Object().Path();
    }
  }
  player->Rotate(1);
  Frames(10);
  Shot("state_turned" + shape);
  player->Rotate(-1);
  Tap(ScreenOf({1, 8}));
  ASSERT_FALSE(player->IsOnPickUp());
  // Young tomatoes laid beside sprouted ones merge and ripen.
  Drag(ScreenOf({6, 4}), ScreenOf({8, 4}));
  Frames(4);
  Shot("state_merging" + shape);
  Seconds(1);
  ASSERT_TRUE(ItemDataUtility::IsHarvestable(ItemAt({8, 7})));
  // Thrown to their order, in flight.
  Drag(ScreenOf({8, 7}), {0.5f, 0.03f});
  ASSERT_EQ(ItemAt({8, 7}), nullptr);
  Frames(35);
  Shot("state_throwing" + shape);
  ASSERT_TRUE(Until([&] { return Data()->Score().GetTotalScore() > 0; }, 180));
  // Fever.
  Data()->FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  Frames(90);
  Shot("state_fever" + shape);
  ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 60 * 30));
  // The pause menu, then back to play.
  CorvatApp::SceneSequencer::AddScene("Pause");
  ASSERT_TRUE(Until([&] { return World().FindScene("Pause") != nullptr; }, 600));
  Frames(40);
  Shot("state_pause" + shape);
  CorvatApp::SceneSequencer::RemoveScene("Pause");
  ASSERT_TRUE(Until([&] { return World().FindScene("Pause") == nullptr; }, 600));
  Frames(10);
  // Time-up, the result and the energy screen.
  Data()->SetLeftTime(0.05f);
  ASSERT_TRUE(Until([&] { return Mode() == GameMode::Finish; }, 60));
  Frames(30);
  Shot("state_timeup" + shape);
  ASSERT_TRUE(Until([&] { return World().FindObjectOfType<ResultView>() && Settled("Result"); }, 60 * 20));
  auto* result = World().FindObjectOfType<ResultView>();
  ASSERT_TRUE(
      Until([&] { return result->IsPlayedPreviousBGM() && result->IsEnableClose() && !result->IsCountingUp(); }, 900));
  Seconds(1);
  Shot("state_result" + shape);
  result->Quit();
  ASSERT_TRUE(
      Until([&] { return World().FindObjectOfType<ResultHelperSproutlingView>() && !World().IsLoading(); }, 900));
  Seconds(3);
  Shot("state_energy" + shape);
}

// A challenge stage's Sproutling with the balloon of its challenge order.
TEST_P(GameSceneShapeTest, TheChallengeBalloonIsOnScreen) {
  const auto [width, height, name] = GetParam();
  width_ = width;
  height_ = height;
  EnterStage("Stages/FarmField04", 4);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  ASSERT_TRUE(Until(
      [&] {
        auto* balloon = World().FindObjectOfType<ChallengeOrderBaloon>();
        return balloon && balloon->Object().ActiveInHierarchy();
      },
      60 * 60));
  Seconds(1);
  Shot(std::string("state_challenge_balloon_") + name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameSceneShapeTest,
                         testing::Values(std::make_tuple(1920, 1080, "16x9"), std::make_tuple(1440, 1080, "4x3"),
                                         std::make_tuple(2520, 1080, "21x9"), std::make_tuple(1080, 1920, "portrait")),
                         [](const auto& info) { return std::string(std::get<2>(info.param)); });

TEST_F(GameSceneTest, StageOnePlaysFromTheCountDownToTheResult) {
  EnterStage("Stages/FarmField01", 1);
  ASSERT_NE(Presenter(), nullptr);
  ASSERT_NE(Data(), nullptr);
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60)) << static_cast<int>(Mode());
  auto* stage = World().FindObjectOfType<Stage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_GT(stage->MapInfo().FieldDataMap().RankList().size(), 0u);
  EXPECT_TRUE(UndergroundFieldGimmickLayer::IsNullInstance()) << "only the underground's scene brings lava";
  Shot("stage1_playing");
  ASSERT_TRUE(Until([&] { return Mode() == GameMode::Result; }, 60 * 200));
  EXPECT_TRUE(Until([&] { return Settled("Result") || World().FindScene("Result"); }, 600));
}

}  // namespace
