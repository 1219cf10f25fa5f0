// The development tools as parts: the information text, the frame counter,
// the log lines, the speed stepper, the window host's scale and pause, the
// map presets' stars, the stage list's rows and the sound test's scrolling.

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/memory.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text.h"
#include "framework/debug/debug_log_canvas.h"
#include "framework/debug/debug_overlay.h"
#include "framework/debug/debug_time_scale_controller.h"
#include "framework/debug/debug_windows.h"
#include "framework/debug/imgui_window_owner.h"
#include "framework/debug/sound_test.h"
#include "framework/debug/stage_select_view.h"
#include "framework/debug/test_scenes.h"
#include "framework/field/data/stage_data.h"
#include "framework/game_starter.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/save_settings.h"
#include "framework/time_scale_manager.h"
#include "framework/worldmap/map_production.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;

// Builds the smallest set of objects each tool needs on a bare test engine, steps a few frames and
// reads the outcome back through the tool's accessors, the text it wrote or the recorded debug
// drawing. Where a test calls Remake, it does so before it creates objects, since the kind of
// build decides what the tools do when they start. Tools driven by keys get them through Press.
// The pure helpers for layout, scrolling, scaling and star sharing are called directly with worked
// numbers.
class DebugToolsTest : public testing_support::EngineTest {
 protected:
  // A development build, or a release one.
  void Remake(bool development) {
    EngineTest::Remake(development);
    engine::input::InputSystem::Current();
  }
  // Each call makes a new object, so two components added this way never share one and destroying
  // one object leaves the other tools alone.
  template <class T>
  T& Add(const char* name = "Tool") {
    return engine::SceneObject::Create(name).AddComponent<T>();
  }
  // Holds the key for one frame and releases it for one, so two presses of the same key in a row
  // count as two. A failed assertion in here ends this helper and not the test that called it.
  void Press(const char* key) {
    ASSERT_TRUE(engine::input::inject::Key(key, true));
    Frames(1);
    engine::input::inject::Key(key, false);
    Frames(1);
  }
};

TEST_F(DebugToolsTest, TheInformationTextShowsMemoryOnlyInDevelopmentBuilds) {
  engine::MemoryCounters m;
  // 1048576 bytes are one MB in the text: 3 of 4 gives 75.0%, and 1 of 8 gives 12.5%.
  m.heapInUse = 3 * 1048576;
  m.heapSize = 4 * 1048576;
  m.totalAllocated = 1048576;
  m.totalReserved = 8 * 1048576;
  // The old content must vanish, which shows that the function replaces the string and does not
  // append to it.
  std::string out = "left over";
  Remake(true);
  FormatDebugInfo(out, true, m, nullptr, "2026/01/02 main abc123");
  EXPECT_EQ(out, "heap: 3.0 / 4.0 MB (75.0%)\ntotal: 1.0 / 8.0 MB (12.5%)\n2026/01/02 main abc123");
  FormatDebugInfo(out, false, m, nullptr, "line");
  EXPECT_EQ(out, "line");
  // The flag asks for memory again, but the release build wins and leaves the line alone. The kind
  // of build comes from the engine, as it is not among the arguments.
  Remake(false);
  FormatDebugInfo(out, true, m, nullptr, "line");
  EXPECT_EQ(out, "line");
}

TEST_F(DebugToolsTest, TheBuildRecordReadsItsKeysAndIsMissingWithoutAny) {
  // The second line ends in \r\n and must lose the \r as well. The date holds a colon of its own,
  // so a value runs from the first colon to the end of its line.
  auto info = BuildInformation::Parse("branchName: main\nrevision: 1a2b3c\r\ndate: 2026/12/29 17:04\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->branchName, "main");
  EXPECT_EQ(info->revision, "1a2b3c");
  EXPECT_EQ(info->date, "2026/12/29 17:04");
  // Text without a known key gives no record at all, rather than one with empty fields.
  EXPECT_FALSE(BuildInformation::Parse("not a record"));
  // The test engine has no content beside it, so the drawer says the record is missing.
  Remake(true);
  auto& drawer = Add<BuildInformationDrawer>();
  Frames(1);
  EXPECT_EQ(drawer.BuildInfoText(), "BuildInformation not find");
}

TEST_F(DebugToolsTest, TheFrameRateCountsOverHalfSecondsOfRealTime) {
  auto& fps = Add<CalculateFPS>();
  double real = 10.0;
  engine_->Step(1.0f / 120, real);  // starts the window: it ends at 10.5
  // The 60th frame after it is the first past 10.5: 61 frames in half a second.
  for (int i = 1; i <= 60; ++i)
    engine_->Step(1.0f / 120, real + 0.5 * i / 59.5);
  EXPECT_EQ(fps.Current(), 122);
}

TEST_F(DebugToolsTest, LogLinesKeepTheLastTenAndTrimTracesByKind) {
  Remake(true);
  auto& canvas =
      engine::SceneObject::Create("Log", &engine::SceneObject::Create("LogCanvas")).AddComponent<DebugLogCanvas>();
  using Type = DebugLogCanvas::LogType;
  struct Case {
    Type type;
    const char* trace;
    const char* line;
  };
  // A log, error or assert keeps the second line of its trace, or the single line when there is no
  // second. An exception keeps the whole trace, line break included.
  const Case cases[] = {
      {Type::Log, "first\nsecond", "<color=white>m</color> <color=white>on second</color>"},
      {Type::Error, "first\nsecond", "<color=red>m</color> <color=white>on second</color>"},
      {Type::Assert, "only", "<color=red>m</color> <color=white>on only</color>"},
      {Type::Exception, "first\nsecond", "<color=red>m</color> <color=white>on first\nsecond</color>"},
  };
  for (const Case& c : cases) {
    canvas.LogCallback("m", c.trace, c.type);
    EXPECT_EQ(canvas.Lines().back(), c.line);
  }
  // The text shows the colours an error's line names, without their markup.
  const std::string& error = canvas.Lines()[1];
  // Widening the string char by char is enough here because the line is plain ASCII.
  engine::text::RichText shown = engine::text::ParseRichText(std::u32string(error.begin(), error.end()), {});
  EXPECT_EQ(shown.chars, U"m on second");
  EXPECT_EQ(shown.colors.front(), engine::Color::FromHex(0xff0000ff));
  EXPECT_EQ(shown.colors.back(), engine::Color::FromHex(0xffffffff));
  // A warning adds no line, so the count stays at the four cases.
  canvas.LogCallback("ignored", "", Type::Warning);
  EXPECT_EQ(canvas.Lines().size(), 4u);
  // Four lines and seven more make eleven, one above the limit of ten.
  for (int i = 0; i < 7; ++i)
    canvas.LogCallback("line " + std::to_string(i), "", Type::Log);
  ASSERT_EQ(canvas.Lines().size(), 10u);
  // The eleventh line pushed out the first.
  EXPECT_EQ(canvas.Lines().front(), cases[1].line);
}

TEST_F(DebugToolsTest, LogLinesComeFromTheEngineLogWhileTheCanvasIsEnabled) {
  Remake(true);
  engine::SceneObject& log = engine::SceneObject::Create("Log", &engine::SceneObject::Create("LogCanvas"));
  auto& text = log.AddComponent<engine::ui::Text>();
  auto& canvas = log.AddComponent<DebugLogCanvas>();
  canvas.logText = engine::Ref<engine::ui::Text>(&text);
  // The canvas needs a frame to start before the engine's log reaches it.
  Frames(1);
  // A closing line break stays out of the entry, so that it keeps to one line.
  engine::Log::Info("Select {:02}\n", 2);
  engine::Log::Warning("not shown");
  // Announced before the error is logged, because the error is deliberate.
  ExpectErrors(1);
  engine::Log::Error("broken");
  ASSERT_EQ(canvas.Lines().size(), 2u);
  EXPECT_EQ(canvas.Lines()[0], "<color=white>Select 02</color> <color=white>on </color>");
  EXPECT_EQ(canvas.Lines()[1], "<color=red>broken</color> <color=white>on </color>");
  // The text component gets every kept line, each closed by a line break, the last one too.
  EXPECT_EQ(text.text, canvas.Lines()[0] + "\n" + canvas.Lines()[1] + "\n");
  // Nor from another thread.
  std::thread([] { engine::Log::Info("from the worker"); }).join();
  // The worker was joined above, so its message has been logged by now and cannot arrive late and
  // blur the count.
  canvas.SetEnabled(false);
  engine::Log::Info("while disabled");
  canvas.SetEnabled(true);
  engine::Log::Info("back");
  // Two lines from before and "back" make three: the worker's message and the disabled one left no
  // entry, and disabling did not clear the earlier lines.
  ASSERT_EQ(canvas.Lines().size(), 3u);
  EXPECT_EQ(canvas.Lines()[2], "<color=white>back</color> <color=white>on </color>");
}

// The steps are 0.25, 0.5, 1 and 2. F3 goes up and F2 goes down, and either wraps at its end: 2 is
// followed by 0.25, and 0.25 going down by 2.
TEST_F(DebugToolsTest, TheStepperWrapsAndTradesItsRequest) {
  Remake(true);
  auto& scales = Add<TimeScaleManager>("TimeScaleManager");
  auto& stepper = Add<DebugTimeScaleController>();
  Frames(1);
  EXPECT_EQ(stepper.CurrentValue(), 1.0f);
  EXPECT_TRUE(scales.Requests().empty()) << "starting asks for nothing";
  // The first step withdraws a 1.0 it never made: here another's.
  scales.AddTimeScale(1.0f);
  Press("F3");
  EXPECT_EQ(stepper.CurrentValue(), 2.0f);
  // One entry is left because a step removes the request for its old value, found by that value,
  // before adding the new one.
  EXPECT_EQ(scales.Requests(), std::vector<float>{2.0f});
  Press("F3");
  EXPECT_EQ(stepper.CurrentValue(), 0.25f);
  EXPECT_EQ(scales.Requests(), std::vector<float>{0.25f});
  Press("F2");
  EXPECT_EQ(stepper.CurrentValue(), 2.0f);
  Press("F2");
  EXPECT_EQ(stepper.CurrentValue(), 1.0f);
  Press("F2");
  EXPECT_EQ(stepper.CurrentValue(), 0.5f);
  EXPECT_EQ(scales.Requests(), std::vector<float>{0.5f});
}

TEST_F(DebugToolsTest, OutsideDevelopmentBuildsTheToolsAreGoneOrInert) {
  Remake(false);
  auto& scales = Add<TimeScaleManager>("TimeScaleManager");
  auto& stepper = Add<DebugTimeScaleController>();
  engine::SceneObject& overlay = engine::SceneObject::Create("Overlay");
  overlay.AddComponent<BuildInformationDrawer>();
  engine::SceneObject& logCanvas = engine::SceneObject::Create("LogCanvas");
  engine::SceneObject::Create("Log", &logCanvas).AddComponent<DebugLogCanvas>();
  // Taken before the first frame, as the tools destroy these objects when they start. A Ref then
  // turns false, where a plain reference would dangle. The log component sits on a child, yet its
  // parent canvas is what goes.
  engine::Ref<engine::SceneObject> overlayRef(&overlay), logRef(&logCanvas);
  Frames(1);
  Press("F2");
  Press("F3");
  // The development build starts at 1.0. Here the value stays at zero and neither key moves it.
  EXPECT_EQ(stepper.CurrentValue(), 0.0f);
  EXPECT_TRUE(scales.Requests().empty());
  EXPECT_FALSE(overlayRef);
  EXPECT_FALSE(logRef);
}

TEST_F(DebugToolsTest, TheSaveTestSaysAtOnceWhenTheSavesHaveNoFolder) {
  // Has to be set before the save manager is created below.
  SaveFolder::Set("");
  ExpectErrors(1);  // the save manager's own report
  engine::SceneObject& saves = engine::SceneObject::Create("Saves");
  saves.AddComponent<SaveLoadManager>();
  saves.AddComponent<GlobalGameData>();
  engine::SceneObject& scene = engine::SceneObject::Create("SaveTest");
  auto& text = engine::SceneObject::Create("LoadText", &scene).AddComponent<engine::ui::Text>();
  // Inactive while the parts are wired up, so that SaveTest starts with its text already assigned.
  scene.SetActive(false);
  auto& test = scene.AddComponent<SaveTest>();
  test.loadText = &text;
  scene.SetActive(true);
  Frames(1);
  EXPECT_EQ(text.text, "No save folder");
  // Cleared so that the second check can pass only if StartSave writes the message again.
  text.text.clear();
  test.StartSave();
  Frames(2);
  EXPECT_EQ(text.text, "No save folder") << "a save that can never run is not passed over in silence";
}

TEST_F(DebugToolsTest, TheHostScalesEachAxisOnItsOwn) {
  const engine::Vec2 gui{1600, 900};
  EXPECT_EQ(IMGUIWindowOwner::ScaleFor({1920, 1080}, gui), engine::Vec2(1.2f, 1.2f));
  // 2048 / 1600 = 1.28 across and 1536 / 900 = 1.7067 down. The axes do not share the smaller
  // factor, so a 4:3 screen stretches the tools.
  engine::Vec2 tall = IMGUIWindowOwner::ScaleFor({2048, 1536}, gui);
  EXPECT_FLOAT_EQ(tall.x, 1.28f);
  EXPECT_NEAR(tall.y, 1.7067f, 1e-4);
}

TEST_F(DebugToolsTest, ThePauseButtonLiftsOneLevelOfSomeoneElsesPause) {
  Add<TimeScaleManager>("TimeScaleManager");
  auto& pause = Add<PauseManager>("PauseManager");
  IMGUIWindowOwner::PressPause();
  EXPECT_EQ(pause.PauseCount(), 1);
  pause.Pause();  // the pause menu on top
  // With two levels held the press removes one, giving 1 rather than 3 or 0, and the game stays
  // paused.
  IMGUIWindowOwner::PressPause();
  EXPECT_EQ(pause.PauseCount(), 1);
  EXPECT_TRUE(pause.IsPause());
}

TEST_F(DebugToolsTest, TheHostShowsItsWindowsByItsButtonAndDropsThoseWhoseComponentWent) {
  Remake(true);
  engine_->AddSystem(std::make_unique<engine::debuggui::DebugGuiHost>());
  auto& host = Add<IMGUIWindowOwner>("Host");
  engine::SceneObject& windows = engine::SceneObject::Create("Windows");
  windows.AddComponent<GameTimeScaleMonitor>();
  Frames(1);
  ASSERT_EQ(host.EntryCount(), 1u);
  // Matches whole texts, so "Debug" is not found inside a longer label.
  auto drew = [](const std::string& text) {
    for (const auto& item : engine::debuggui::Drawn())
      if (item.text == text) return true;
    return false;
  };
  Frames(1);
  EXPECT_FALSE(drew("Debug")) << "nothing shows before F1";
  Press("F1");
  EXPECT_TRUE(drew("Debug"));
  EXPECT_FALSE(drew("GameTimeScale"));
  engine::debuggui::Click("Debug");
  // One frame takes the click and the next draws the window it opened.
  Frames(2);
  EXPECT_TRUE(drew("GameTimeScale"));
  EXPECT_TRUE(drew("TimeScale: 1.0"));
  EXPECT_TRUE(drew("Pause"));
  // The host must let go of the entry once its component is gone, or it would go on drawing a
  // destroyed window.
  World().Destroy(windows);
  Frames(2);
  EXPECT_EQ(host.EntryCount(), 0u);
  EXPECT_FALSE(drew("GameTimeScale"));
}

TEST_F(DebugToolsTest, APresetsAreaTotalGivesThreeStarsAStageUntilItIsUsedUp) {
  Harvest::MapAreaData areas;
  areas.areaData = {{1, 5}, {6, 8}};
  // Areas count stages from 1 and include both ends. Stages 1 to 5 share 7 as 3, 3, 1, 0, 0, and
  // stages 6 to 8 share 9 as 3, 3, 3. Stages 9 and 10 lie in no area and get none.
  EXPECT_EQ(DistributeAreaStars(areas, {7, 9}, 10), (std::vector<int>{3, 3, 1, 0, 0, 3, 3, 3, 0, 0}));
}

TEST_F(DebugToolsTest, StageRowsAndTheListsScrollPositions) {
  Harvest::StageData named;
  named.stageName = "Morning Farm";
  named.stageType = Harvest::GameStageType::Farm;
  EXPECT_EQ(StageSelectView::RowText(named), "Morning Farm\n(Farm)");
  EXPECT_EQ(StageSelectView::ScrollValue(0, 40), 1.0f);
  EXPECT_EQ(StageSelectView::ScrollValue(39, 40), 0.0f);
  // The position is 1 - index / (count - 1), so a single row would divide by zero and needs its
  // own answer.
  EXPECT_EQ(StageSelectView::ScrollValue(0, 1), 1.0f) << "a single row stays at the top";
  EXPECT_EQ(SoundTestView::ScrollTarget(0, 1), 1.0f);
  EXPECT_FLOAT_EQ(SoundTestView::ScrollTarget(2, 11), 0.8f);
  // From 1.0 towards 0.8 the bar moves 0.06, then 0.042, ... and snaps in the ninth frame.
  float value = 1.0f;
  EXPECT_TRUE(SoundTestView::ScrollStep(value, 0.8f));
  EXPECT_FLOAT_EQ(value, 0.94f);
  int frames = 1;
  // Each step covers 30% of what is left and returns true while the bar still moves. Eight steps
  // leave about 0.0115. The ninth sets the target exactly and returns false, which the loop does
  // not count, hence the added one.
  while (SoundTestView::ScrollStep(value, 0.8f))
    ++frames;
  EXPECT_EQ(frames + 1, 9);
  EXPECT_EQ(value, 0.8f);
}

TEST_F(DebugToolsTest, TheBootMenuLaysItsEntriesInsideTheAreaWithoutOverlap) {
  for (std::size_t count : {1u, 2u, 6u, 14u}) {
    auto rects = GameStarter::MenuLayout(count);
    ASSERT_EQ(rects.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const auto& r = rects[i];
      EXPECT_GE(r.x, 150);
      EXPECT_GE(r.y, 150);
      EXPECT_LE(r.x + r.width, 1450.01f);
      // The hundredth above 1450 and 750 leaves room for float rounding.
      EXPECT_LE(r.y + r.height, 750.01f);
      EXPECT_LE(r.width, 480);
      for (std::size_t j = 0; j < i; ++j) {
        const auto& o = rects[j];
        // Edges that merely touch count as apart.
        bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
        EXPECT_TRUE(apart) << count << " entries: " << i << " overlaps " << j;
      }
    }
  }
}

}  // namespace
