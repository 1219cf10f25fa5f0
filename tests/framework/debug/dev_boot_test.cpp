// The development tools in the booted game: the boot menu starts the chosen
// scene list, the save test drives the save manager, the debug window runs
// the debug actions on the live records, the host's buttons keep clear of the
// title's, the motion test's turntable follows the clock, and a release build
// offers none of it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/render/screen.h"
#include "engine/rx/disposable.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/debug/debug_log_canvas.h"
#include "framework/debug/debug_overlay.h"
#include "framework/debug/imgui_window_owner.h"
#include "framework/debug/motion_test.h"
#include "framework/debug/test_scenes.h"
#include "framework/debug_game_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/time_scale_manager.h"
#include "support/booted_game_fixture.h"
#include "support/content_dir.h"

namespace {

using namespace CorvatApp;
using Flag = HelperSproutlingEffectFlag;

// Boots the whole game with a saves folder of the fixture's own and plays it as a developer would:
// choose an entry of the boot menu, wait until its scene has settled, then work the tools by
// clicks and keys. BootAs comes first in every test, because the game and its managers do not
// exist before it. Buttons are found by the text the debug drawing recorded. Results are read from
// the live managers, so a test checks the effect of a button as well as its label.
class DevBootTest : public testing_support::BootedGameTest {
 protected:
  // The debug drawing host is added for a development build alone, which lets the release test
  // expect that there is none.
  void BootAs(bool development) {
    app::GameOptions options;
    options.deterministic = true;
    options.development = development;
    options.contentDir = testing_support::ContentDir();
    options.savesDir = saves_.string();
    game_ = std::make_unique<app::Game>(options);
    game_->Engine().SetDrawing(false);
    // Recorded only: the tests have no window to draw on.
    if (development) game_->Engine().AddSystem(std::make_unique<engine::debuggui::DebugGuiHost>());
  }
  static bool Drew(const std::string& text) {
    for (const auto& item : engine::debuggui::Drawn())
      if (item.text == text) return true;
    return false;
  }
  // Presses a debug button once it is drawn.
  bool Press(const std::string& label) {
    // Returns false when the label has not appeared within 600 frames, and leaves it to the caller
    // to assert. Labels match in full, so a button whose text carries its state can be pressed
    // only in that state.
    if (!Until([&] { return Drew(label); }, 600)) return false;
    engine::debuggui::Click(label);
    // The press, then a frame that draws what it changed.
    Frames(2);
    return true;
  }
  // An unassigned text reads as "(none)" instead of being dereferenced.
  std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : std::string("(none)"); }
};

TEST_F(DevBootTest, TheMenuStartsTheChosenListAndTheSaveTestDrivesTheSlots) {
  BootAs(true);
  // Thirty frames give the game time to leave the boot scene if it were going to start by itself.
  Frames(30);
  EXPECT_EQ(World().ActiveScene()->Name(), "Boot") << "a development build waits for the menu";
  for (const char* entry : {"GameStart", "Title", "WorldMap", "DebugCanvas", "StageSelect", "SoundTest", "SaveTest"})
    EXPECT_TRUE(Drew(entry)) << entry;
  ASSERT_TRUE(Press("SaveTest"));
  ASSERT_TRUE(Until([&] { return Settled("SaveTest"); }));
  EXPECT_FALSE(Drew("GameStart")) << "the menu goes once the game has started";
  // The overlay, made in the boot scene before the managers' fonts, writes in them.
  auto* info = World().FindObjectOfType<BuildInformationDrawer>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->text);
  EXPECT_NE(info->text->font, nullptr);

  SaveTest* test = World().FindObjectOfType<SaveTest>();
  ASSERT_NE(test, nullptr);
  SaveLoadManager& saves = *GlobalGameData::Instance()->SaveLoadManager();
  EXPECT_EQ(saves.SaveFileNumber(), 0);
  // The toggles are told apart by their parent's name. Slots count from zero, so "Save02" is the
  // third slot and selects file number 2.
  engine::ui::Toggle* third = nullptr;
  for (auto* toggle : World().FindObjectsOfType<engine::ui::Toggle>())
    if (toggle->Object().Parent() && toggle->Object().Parent()->Name() == "Save02") third = toggle;
  ASSERT_NE(third, nullptr);
  // Set through the toggle and not on the manager, so that the wiring between them is tested too.
  third->SetIsOn(true);
  EXPECT_EQ(saves.SaveFileNumber(), 2);

  test->StartSave();
  // Saving takes a number of frames that is not fixed, so this and the later steps wait for the
  // text to change.
  ASSERT_TRUE(Until([&] { return TextOf(test->loadText) == "SaveSuccess"; }));
  EXPECT_EQ(TextOf(test->summaryTexts[2]).front(), '{');
  test->LoadSummaries();
  // Nothing was ever saved in slot 0, and its summary says so while slot 2 has a file.
  ASSERT_TRUE(Until([&] { return TextOf(test->summaryTexts[0]) == "Not Find"; }));
  test->StartDelete();
  ASSERT_TRUE(Until([&] { return TextOf(test->summaryTexts[2]) == "Delete"; }));
  // Raised before the load, which must fail now that the selected slot has been deleted.
  expectedErrors_ += 1;  // the save manager's report of the missing file
  test->StartLoad();
  // The text still reads "SaveSuccess" from the save above, so any other text marks the end of the
  // load.
  ASSERT_TRUE(Until([&] { return TextOf(test->loadText) != "SaveSuccess"; }));
  EXPECT_FALSE(TextOf(test->loadText).empty()) << "a failed load shows its error";
  EXPECT_NE(TextOf(test->loadText).front(), '{');
}

TEST_F(DevBootTest, TheDebugWindowRunsTheActionsOnTheLiveRecords) {
  BootAs(true);
  ASSERT_TRUE(Press("WorldMap"));
  ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
  Key("F1");
  ASSERT_TRUE(Press("Debug"));
  ASSERT_TRUE(Until([] { return Drew("GameDebugWindow"); }, 5));

  ASSERT_TRUE(Press("IgnoreTime"));
  // The button keeps its label, and a separate line shows the state.
  EXPECT_TRUE(Drew("制限時間無視: True"));
  EXPECT_TRUE(DebugGameData::Instance()->IsIgnoreTimer());
  ASSERT_TRUE(Press("IgnoreTime"));
  EXPECT_TRUE(Drew("制限時間無視: False"));

  // The debug language steps through the ten, the settings following.
  auto* settings = SystemDataRepository::Instance();
  // From None the first press goes to Ja, index 0, the second to En, index 1, and the third to
  // index 2. The label pressed is the one shown before the step, so the index checked belongs to
  // the language after it.
  ASSERT_TRUE(Press("DebugLanguage : None"));
  ASSERT_TRUE(Press("DebugLanguage : Ja"));
  EXPECT_EQ(settings->LanguageIndex(), 1);
  ASSERT_TRUE(Press("DebugLanguage : En"));
  EXPECT_EQ(settings->LanguageIndex(), 2);
  // Eight more presses: seven go from index 2 to index 9, and the eighth wraps to 0, which is Ja.
  for (int i = 3; i <= 10; ++i) {
    std::string shown;
    // The label changes with each press, so it is looked up by its beginning; rfind from position
    // 0 matches only at the start of the text.
    for (const auto& item : engine::debuggui::Drawn())
      if (item.text.rfind("DebugLanguage : ", 0) == 0) shown = item.text;
    ASSERT_TRUE(Press(shown));
  }
  Frames(1);
  EXPECT_TRUE(Drew("DebugLanguage : Ja")) << "after nine it wraps to the first";

  // A helper: reserved against its cost, cancelled with a refund; locked and
  // unaffordable ones do nothing.
  auto* repo = GameDataRepository::Instance();
  auto* holder = GameStageHolder::Instance();
  const auto* helpers =
      game_->Content().Load<Harvest::GameDataSproutlingEffectData>("Game/Excel/GameDataSproutlingEffectData");
  ASSERT_NE(helpers, nullptr);
  // Read from the game's content, so the sums below hold whatever the helper costs.
  const int cost = helpers->GetEffectConsumption(Flag::TimerPlus);
  repo->DebugSproutlingUnlockFlag(Flag::TimerPlus);
  // Two more than the cost: reserving must leave 2, which tells a subtraction from a reset to
  // zero, and cancelling must bring back cost + 2.
  repo->DebugSproutlingEnergyCount(cost + 2);
  ASSERT_TRUE(Press("[Helper] TimerPlus : Off"));
  EXPECT_EQ(repo->SproutlingEnergyCount(), 2);
  EXPECT_EQ(holder->SproutlingEffectFlags(), Flag::TimerPlus);
  ASSERT_TRUE(Press("[Helper] TimerPlus : On"));
  EXPECT_EQ(repo->SproutlingEnergyCount(), cost + 2);
  EXPECT_EQ(holder->SproutlingEffectFlags(), Flag::None);
  ASSERT_TRUE(Press("[Helper] PowerPlus : Locked"));
  // One short of the cost. The press must change neither the energy nor the flags, and the flags
  // checked after it also cover the press on the locked helper above.
  repo->DebugSproutlingEnergyCount(cost - 1);
  ASSERT_TRUE(Press("[Helper] TimerPlus : Off"));
  EXPECT_EQ(repo->SproutlingEnergyCount(), cost - 1);
  EXPECT_EQ(holder->SproutlingEffectFlags(), Flag::None);

  ASSERT_TRUE(Press("UnlockAllHelper"));
  EXPECT_EQ(repo->SproutlingUnlockFlag(), Flag::TimerPlus | Flag::PowerPlus | Flag::GoddessBless);
  ASSERT_TRUE(Press("EnergyCountMax"));
  EXPECT_EQ(repo->SproutlingEnergyCount(), Harvest::GameDataSproutlingEffectData::EnergyCountMax);

  // Double speed, then the host's pause over it.
  ASSERT_TRUE(Press("HightSpeedMode"));
  EXPECT_EQ(TimeScaleManager::Instance()->Requests(), std::vector<float>{2.0f});
  ASSERT_TRUE(Press("Pause"));
  Frames(1);
  // The pause brings the clock to 0 without dropping the request for 2.0, which is why the second
  // press returns to double speed and not to 1.0.
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  ASSERT_TRUE(Press("Pause"));
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 2.0f);
}

TEST_F(DevBootTest, SelectStageClearFilesThreeStarsForTheHeldStageSavesAndReloadsTheMap) {
  BootAs(true);
  ASSERT_TRUE(Press("WorldMap"));
  ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
  SaveLoadManager& saves = *GlobalGameData::Instance()->SaveLoadManager();
  // Chosen before the clear, so that the file looked for at the end has a known number.
  saves.SetSaveFileNumber(1);
  // The map holds the stage its avatar stands at; the clear is told first.
  int cleared = 0, held = 0;
  // Declared after the counters that the callback captures by reference, so it is destroyed before
  // them.
  engine::rx::Disposables watch;
  DebugGameData::Instance()->OnSelectStageClearAsObservable().Subscribe(watch, [&](int) {
    ++cleared;
    // Noted inside the callback, because the reload that follows may change which stage is held.
    held = GameStageHolder::Instance()->CurrentStageIndex();
  });
  Key("F1");
  ASSERT_TRUE(Press("Debug"));
  ASSERT_TRUE(Press("SelectStageClear"));
  EXPECT_EQ(cleared, 1) << "the map hears of the clear";
  // Stage indices start at 1 and the records at 0. A held index of 0 would turn into a huge
  // unsigned position in the line below.
  ASSERT_GE(held, 1);
  const auto at = static_cast<std::size_t>(held - 1);
  auto* repo = GameDataRepository::Instance();
  EXPECT_EQ(repo->StarCount()[at], 3);
  EXPECT_EQ(repo->HighScore()[at].highScore[0], 99999) << "one player's best";
  EXPECT_EQ(repo->HighScore()[at].highScore[1], 0);
  EXPECT_EQ(repo->GetTotalStarCount(), 3) << "only the held stage";
  // The start of the load has to be seen first. The old map has already settled, so waiting for
  // that alone could end before the reload began.
  ASSERT_TRUE(Until([&] { return CorvatApp::SceneSequencer::Instance()->IsLoading(); }, 5)) << "the map reloads";
  ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
  // The file is looked for once the save has finished, since saving runs on over several frames.
  ASSERT_TRUE(Until([&] { return !saves.Saving(); }));
  EXPECT_TRUE(std::filesystem::exists(saves_ / SaveLoadManager::GetSaveFileName(1))) << "the result is saved";
}

TEST_F(DevBootTest, TheHostsButtonsStandClearOfTheTitlesOptionsButtonOnEveryShapeOfScreen) {
  BootAs(true);
  ASSERT_TRUE(Press("Title"));
  ASSERT_TRUE(Until([&] { return Settled("Title"); }));
  struct Size {
    int width, height;
  };
  // 16:9, 4:3, 21:9 and upright.
  for (Size size : {Size{1920, 1080}, Size{1600, 1200}, Size{2520, 1080}, Size{1080, 1920}}) {
    engine::Screen::SetSurface(size.width, size.height, 96);
    // The input system keeps a screen size of its own and must be told along with the screen.
    engine::input::InputSystem::Current().SetScreenSize(size.width, size.height);
    // The title's canvas takes the screen's shape as the title opens.
    CorvatApp::SceneSequencer::Instance()->StartTitle();
    ASSERT_TRUE(Until([&] { return CorvatApp::SceneSequencer::Instance()->IsLoading(); }, 5));
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
    // Looked up again for each size, because loading the title anew replaces its objects.
    engine::ui::RectTransform* gear = nullptr;
    for (auto* rt : World().FindObjectsOfType<engine::ui::RectTransform>())
      if (rt->Object().Name() == "OptionButton") gear = rt;
    ASSERT_NE(gear, nullptr);
    const engine::ui::UiRect g = gear->ScreenRect();
    // A rect without width could pass as clear of the buttons when nothing had been laid out.
    EXPECT_GT(g.width, 0);
    const engine::Vec2 scale =
        IMGUIWindowOwner::ScaleFor({static_cast<float>(size.width), static_cast<float>(size.height)}, {1600, 900});
    for (const auto& r : {IMGUIWindowOwner::DebugButtonRect, IMGUIWindowOwner::PauseButtonRect}) {
      // From the top left in virtual units to the bottom left in pixels.
      const float left = r.x * scale.x, right = (r.x + r.width) * scale.x;
      // The debug GUI measures y downwards and ScreenRect upwards, so y is scaled and then taken
      // from the height. At 1600x1200 the scale is 1.333, and y = 90 becomes 1200 - 120 = 1080.
      // The top is therefore the larger number of the two.
      const float top = static_cast<float>(size.height) - r.y * scale.y;
      const float bottom = static_cast<float>(size.height) - (r.y + r.height) * scale.y;
      const bool apart = right <= g.x || left >= g.x + g.width || top <= g.y || bottom >= g.y + g.height;
      EXPECT_TRUE(apart) << size.width << "x" << size.height << ": the button at " << r.x << "," << r.y
                         << " covers the options button";
    }
  }
  // The screen size is global and would otherwise stay at the last shape tried.
  engine::Screen::Reset();
  // Nor does a window where it first opens cover them.
  auto* host = IMGUIWindowOwner::Instance();
  ASSERT_EQ(host->EntryCount(), 3u);
  for (int id = 0; id < 3; ++id) {
    // Windows and buttons are both in virtual units with y downwards, so they compare without
    // scaling.
    const auto& w = host->GetEntry(id)->rect;
    for (const auto& r : {IMGUIWindowOwner::DebugButtonRect, IMGUIWindowOwner::PauseButtonRect}) {
      const bool apart = r.x + r.width <= w.x || r.x >= w.x + w.width || r.y + r.height <= w.y || r.y >= w.y + w.height;
      EXPECT_TRUE(apart) << host->GetEntry(id)->name << " covers the button at " << r.x << "," << r.y;
    }
  }
}

TEST_F(DevBootTest, TheMotionTestsTurntableFollowsTheClocksSpeed) {
  BootAs(true);
  ASSERT_TRUE(Press("MotionTest"));
  ASSERT_TRUE(Until([&] { return Settled("MotionTest"); }));
  auto* view = World().FindObjectOfType<MotionTestView>();
  ASSERT_NE(view, nullptr);
  engine::SceneObject& turntable = *view->playersParent.Get();
  auto turn = [&] {
    const float y = engine::QuatToEuler(turntable.LocalRotation()).y;
    // Brings the angle into -180 to 180, so that a turn back reads as -30 and not as 330.
    return y > 180 ? y - 360 : y;
  };
  auto hold = [&](const char* key, int frames) {
    engine::input::inject::Key(key, true);
    Frames(frames);
    engine::input::inject::Key(key, false);
    Frames(1);
  };
  // Half a turn a second: 3 degrees a frame, the left key turning back.
  hold("Left Ctrl", 10);
  // Ten frames of 3 degrees. The tolerance of 0.5 is smaller than one frame's turn, so a single
  // frame too many or too few would fail.
  EXPECT_NEAR(turn(), -30, 0.5);
  hold("Right Ctrl", 10);
  EXPECT_NEAR(turn(), 0, 0.5);
  // Two steps down: 1.0 to 0.5 to 0.25.
  Key("F2");
  Key("F2");
  ASSERT_EQ(engine::Time::Scale(), 0.25f);
  hold("Right Ctrl", 10);
  // The turntable was back at 0, so 10 x 3 x 0.25 = 7.5 degrees.
  EXPECT_NEAR(turn(), 7.5, 0.5) << "a quarter as fast at a quarter of the speed";
}

TEST_F(DevBootTest, AReleaseBuildStartsTheTitleWithNoToolToReach) {
  BootAs(false);
  // No button is pressed here: without the menu the game goes on to the title by itself.
  ASSERT_TRUE(Until([&] { return Settled("Title"); }));
  EXPECT_EQ(World().FindObjectOfType<BuildInformationDrawer>(), nullptr);
  EXPECT_EQ(World().FindObjectOfType<DebugLogCanvas>(), nullptr);
  EXPECT_FALSE(IMGUIWindowOwner::IsEnabled());
  EXPECT_EQ(game_->Engine().FindSystem<engine::debuggui::DebugGuiHost>(), nullptr);
  Key("F1");
  Key("F2");
  Key("F3");
  // The keys that open the tools and step the speed in a development build must leave no request
  // behind and the clock at 1.0.
  EXPECT_TRUE(TimeScaleManager::Instance()->Requests().empty());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

}  // namespace
