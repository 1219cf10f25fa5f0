// The pause menu over a stand-in stage: when the stage's pause button takes
// a press, opening and closing by touch and by keys with the game clock
// stopped, retry and quit through their questions, the volumes, and any
// player's pause-close button.

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "framework/debug_game_data.h"
#include "framework/menu/menu_services.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/menus/pause/stand_in_stage_fixture.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/system_data_repository.h"

namespace {

using namespace CorvatApp;
using Harvest::GameMode;
using stand_in_stage::StandInStageTest;

// Gives an empty string when there is no event system or nothing is selected, so a lost focus
// shows up as a failed comparison and not as a crash.
std::string Selected() {
  auto* es = engine::ui::EventSystem::Current();
  return es && es->CurrentSelected() ? es->CurrentSelected()->Name() : "";
}

bool PauseSceneLoaded() {
  return engine::World::Get().FindScene("Pause") != nullptr;
}

TEST_F(StandInStageTest, ThePauseButtonTakesAPressOnlyWhileThereIsPlayToPause) {
  Enter(stand_in_stage::kStageScene);
  struct Case {
    const char* what;
    GameMode mode;
    float timeLeft;
    bool dialog;
    bool accepted;
  };
  // The limit on the time left is strict: with 0.11 seconds the button still takes a press, with
  // exactly 0.1 it does not. Outside Playing the answer is no, even with 60 seconds left.
  const Case cases[] = {
      {"waiting for the tips", GameMode::Wait, 60, false, false},
      {"the count-down", GameMode::Ready, 60, false, false},
      {"the helpers' intro", GameMode::HelperIntro, 60, false, false},
      {"play", GameMode::Playing, 60, false, true},
      {"just over the last moment", GameMode::Playing, 0.11f, false, true},
      {"the last tenth of a second", GameMode::Playing, 0.1f, false, false},
      {"a dialog in front", GameMode::Playing, 60, true, false},
      {"time up", GameMode::Finish, 0, false, false},
      {"the result", GameMode::Result, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standIn_.game.SetGameMode(c.mode);
    standIn_.game.SetLeftTime(c.timeLeft);
    MessageDialogView* dialog = c.dialog ? MessageDialogManager::Instance()->CreateMessageDialog() : nullptr;
    Frames(2);
    EXPECT_EQ(PauseButton().IsInteractable(), c.accepted);
    if (dialog) {
      // A dialog left standing would refuse the press in the cases after it for the wrong reason,
      // and would still be in front when the pause menu is opened below.
      engine::Destroy(dialog->Object());
      Frames(2);
    }
  }
  // With the pause menu on top, the stage is no longer the active scene.
  Play();
  OpenPause();
  EXPECT_FALSE(PauseButton().IsInteractable());
}

TEST_F(StandInStageTest, OpenedByTouchItStopsTheClockAndTheGameInputAndKeysMoveAndCloseIt) {
  Enter(stand_in_stage::kStageScene);
  Harvest::PlayerAssigner& assigner = *Harvest::PlayerAssigner::Instance();
  // A player has to be assigned for there to be game input to switch off. The assertion on
  // GamePlaying below shows that it was on before the pause.
  assigner.ForceAssign(0);
  engine::input::InputPlayer& player = *engine::input::InputSystem::Current().Mapping().GetPlayer(0);
  ASSERT_TRUE(player.IsCategoryEnabled("GamePlaying"));
  Play();

  OpenPause();
  Frames(1);
  EXPECT_TRUE(PausedClock());
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  EXPECT_FALSE(player.IsCategoryEnabled("GamePlaying"));
  EXPECT_TRUE(Pause()->IsNaviFrameShown());
  EXPECT_EQ(NaviFrameManager::Instance()->CurrentNaviFrame() & 1, 1) << "the Back hint";
  // Keys start on resuming and walk the menu round.
  EXPECT_EQ(Selected(), "Resume");
  Key("Down");
  EXPECT_EQ(Selected(), "Retry");
  Key("Up");
  // The first Up goes back from Retry to Resume, the second goes past the top and comes round to
  // Sound.
  Key("Up");
  EXPECT_EQ(Selected(), "Sound");
  Key("Down");

  Key("Escape");
  ASSERT_TRUE(Until([] { return !PauseSceneLoaded(); }));
  Frames(2);
  EXPECT_FALSE(PausedClock());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_TRUE(player.IsCategoryEnabled("GamePlaying"));
  EXPECT_EQ(NaviFrameManager::Instance()->CurrentNaviFrame() & 1, 0);
  // The pause scene was the active one while it was open, so the stage has to be made active again
  // on closing.
  EXPECT_EQ(World().ActiveScene()->Name(), stand_in_stage::kStageScene);

  // Open again; the decision key on the selected Resume closes it, and so
  // does a tap on it.
  OpenPause();
  Key("Return");
  ASSERT_TRUE(Until([] { return !PauseSceneLoaded(); }));
  OpenPause();
  Tap(*Named("Resume"));
  ASSERT_TRUE(Until([] { return !PauseSceneLoaded(); }));
  Frames(1);
  EXPECT_FALSE(PausedClock());
}

TEST_F(StandInStageTest, AnyPlayersPauseCloseResumesWhileTheMenuKeysAreTheMenuPlayers) {
  Enter(stand_in_stage::kStageScene);
  Play();
  OpenPause();
  // A pad of a fourth player, who has not joined, presses its pause-close button.
  struct Pressed : IMenuActionSource {
    std::string action;
    // Reports the press on every query and not just for one frame, so the button counts as pressed
    // for as long as this source is installed.
    bool GetButtonDown(std::string_view a) const override { return a == action; }
    bool GetButton(std::string_view) const override { return false; }
    bool GetButtonUp(std::string_view) const override { return false; }
  };
  Pressed pauseClose, back, none;
  pauseClose.action = PauseView::InputActionPauseClose;
  back.action = MenuCommonView::InputActionBack;
  const char* backFrom = "Player3";
  // The lambda hands out pointers to locals of this test and holds them by reference, so it must
  // be replaced or reset before the test returns.
  MenuServices::ActionSource() = [&](std::string_view name) -> const IMenuActionSource* {
    if (name == backFrom) return &back;
    return &none;
  };
  Frames(3);
  EXPECT_TRUE(PauseSceneLoaded()) << "Back counts only from the menu player";
  // The same unjoined player as before, now with the other action, so the action alone makes the
  // difference.
  MenuServices::ActionSource() = [&](std::string_view name) -> const IMenuActionSource* {
    return name == "Player3" ? &pauseClose : &none;
  };
  Frames(1);
  // One frame with the press is enough. The sources are put back before the wait, so the closing
  // runs without a button that stays down.
  MenuServices::Reset();
  ASSERT_TRUE(Until([] { return !PauseSceneLoaded(); }));
  Frames(1);
  EXPECT_FALSE(PausedClock());
}

TEST_F(StandInStageTest, RetryAsksAndAYesSetsTheStageUpBeforeTheMenuGoesAndTheClockRunsAfter) {
  Enter(stand_in_stage::kStageScene);
  Play();
  OpenPause();
  Tap(*Named("Retry"));
  Frames(2);
  EXPECT_EQ(Dialog(), PauseView::ReTryGameDialogTextId);
  EXPECT_FALSE(Pause()->IsEnableInput());
  Answer(false);
  ASSERT_TRUE(Until([&] { return Pause()->IsEnableControl(); }));
  // The question alone must not raise the event; only a Yes does.
  EXPECT_EQ(standIn_.retries, 0);
  EXPECT_TRUE(PauseSceneLoaded());
  EXPECT_EQ(Selected(), "Retry") << "keys go on from where they were";

  // Works only because the focus came back to Retry after the No, as checked just above.
  Key("Return");
  Frames(2);
  EXPECT_EQ(Dialog(), PauseView::ReTryGameDialogTextId);
  // The answer: the retry is raised while the menu still stands and the game is still paused.
  bool seenWhilePaused = false;
  // The state is noted inside the event itself, since the menu has gone by the time the wait below
  // ends. The subscription is held in watch and has to last until the answer is handled.
  auto watch = PauseEventHolder::Instance()->RetryAsObservable().Subscribe(
      [&](int) { seenWhilePaused = PauseSceneLoaded() && PausedClock(); });
  Answer(true);
  ASSERT_TRUE(Until([] { return !PauseSceneLoaded(); }));
  // Exactly one: the No before added nothing, and the Yes must not raise the retry twice.
  EXPECT_EQ(standIn_.retries, 1);
  EXPECT_TRUE(seenWhilePaused);
  Frames(2);
  EXPECT_FALSE(PausedClock());
  EXPECT_EQ(World().ActiveScene()->Name(), stand_in_stage::kStageScene);
}

TEST_F(StandInStageTest, QuitAsksAndAYesLeavesForTheMapWithoutARetry) {
  // Play from the debug stage list goes to the map too outside a development build.
  DebugGameData::Instance()->SetIsUseStageSelectView(true);
  Enter(stand_in_stage::kStageScene);
  Play();
  OpenPause();
  Tap(*Named("Quit"));
  Frames(2);
  EXPECT_EQ(Dialog(), PauseView::QuitGameDialogTextId);
  Answer(false);
  ASSERT_TRUE(Until([&] { return Pause()->IsEnableControl(); }));
  // After a No the pause menu is still on top, so the stage must not have become the active scene
  // again.
  EXPECT_EQ(World().ActiveScene()->Name(), "Pause");
  Frames(1);  // the widgets follow the gate on the next frame

  Tap(*Named("Quit"));
  Answer(true);
  ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
  EXPECT_EQ(World().FindScene(stand_in_stage::kStageScene), nullptr);
  // Leaving must not go through the retry event, which would set up a stage that is about to be
  // unloaded.
  EXPECT_EQ(standIn_.retries, 0);
  // The clock has to run again on this way out too, though the menu goes together with the stage
  // and not back to it.
  EXPECT_FALSE(PausedClock());
}

TEST_F(StandInStageTest, TheSlidersShowTheVolumesAndStoreOnlyAChange) {
  SystemDataRepository& settings = *SystemDataRepository::Instance();
  // Two different values set before the menu opens, so a slider showing a default, or the other
  // one's volume, would be noticed.
  settings.SetBGMMasterVolume(0.3f);
  settings.SetSEMasterVolume(0.6f);
  Enter(stand_in_stage::kStageScene);
  Play();
  OpenPause();
  PauseView& view = *Pause();
  EXPECT_FLOAT_EQ(view.bgmVolumeSlider.Get()->SliderValue(), 0.3f);
  EXPECT_FLOAT_EQ(view.seVolumeSlider.Get()->SliderValue(), 0.6f);

  // Setting the volumes above may itself have marked the data as changed, so the flag is cleared
  // before the unchanged value is tried.
  Saves().SetIsDirtySystemSaveData(false);
  view.bgmVolumeSlider.Get()->Run(0.3f);
  EXPECT_FALSE(Saves().IsDirtySystemSaveData()) << "the same value stores nothing";
  view.bgmVolumeSlider.Get()->Run(0.8f);
  view.seVolumeSlider.Get()->Run(0.1f);
  EXPECT_TRUE(Saves().IsDirtySystemSaveData());
  EXPECT_FLOAT_EQ(settings.BGMMasterVolume(), 0.8f);
  EXPECT_FLOAT_EQ(settings.SEMasterVolume(), 0.1f);
}

}  // namespace
