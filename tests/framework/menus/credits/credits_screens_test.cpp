// The held scrolling of the long texts, and the shipped credits, licence
// notices and ending: what the credits drop and measure, notices that fit
// their boxes in every script, and the ending's roll, skip and way out.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "framework/menus/credits/credit_view.h"
#include "framework/menus/credits/ending_credit.h"
#include "framework/menus/credits/long_text_scroll.h"
#include "framework/save/system_data_repository.h"
#include "framework/sound/bgm_player.h"
#include "framework/text/locale_repository.h"
#include "support/booted_game_fixture.h"

namespace {

using namespace CorvatApp;

// Checks the scrolling arithmetic by itself, then the credits and licence notices opened over the
// title, and last the ending, which replaces the title through a scene change. The ending tests
// press through the story until the roll moves, then record the music's volume and the roll's
// position frame by frame. ListenToTheMusic has to run before the volumes are sampled, because it
// notes which channel to follow and how loud it starts. Times are turned into frames at 60 to the
// second.
TEST(LongTextScroll, HeldDirectionsMoveByAShareOfTheContentAndCancelOut) {
  // One step is 24 units as a share of the content's height, here 24 / 2400 = 0.01 of the bar's
  // range from 0 to 1.
  const float speed = LongTextScroll::Speed(2400);
  EXPECT_FLOAT_EQ(speed, 0.01f);
  struct Case {
    float value;
    bool up, down;
    float expected;
  } cases[] = {
      {0.5f, true, false, 0.51f}, {0.5f, false, true, 0.49f}, {0.995f, true, false, 1}, {0.005f, false, true, 0},
      {0.5f, true, true, 0.5f},   {1, true, true, 1},         {0, true, true, 0},       {0.3f, false, false, 0.3f},
  };
  // Results stay within 0 and 1: 0.995 + 0.01 stops at 1. With both directions held the value must
  // not move even at an end; adding, clamping and then subtracting would turn 1 into 0.99.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LongTextScroll::Step(c.value, c.up, c.down, speed), c.expected)
        << c.value << (c.up ? " up" : "") << (c.down ? " down" : "");
  }
  // A text no taller than one step goes from end to end at once.
  for (float h : {24.0f, 10.0f, 0.0f}) {
    // At a height of 24 the share is 24 / 24 = 1, the whole range. Smaller heights must land
    // exactly on the end too, and a height of 0 must not yield an unusable number.
    EXPECT_EQ(LongTextScroll::Step(1, false, true, LongTextScroll::Speed(h)), 0.0f) << h;
    EXPECT_EQ(LongTextScroll::Step(0, true, false, LongTextScroll::Speed(h)), 1.0f) << h;
  }
}

class LongTextScreenTest : public testing_support::BootedGameTest {
 protected:
  // Returns the view once it exists, its scene has settled and it accepts control, since keys sent
  // earlier might be lost. The checks are EXPECTs because gtest's ASSERTs cannot be used in a
  // function that returns a value; callers test for null themselves.
  template <class T>
  T* Open(const char* path, const char* scene) {
    Boot(nullptr, 5);
    EXPECT_TRUE(Until([&] { return Settled("Title"); }));
    SceneSequencer::AddScene(path);
    T* view = nullptr;
    EXPECT_TRUE(Until([&] {
      auto all = World().FindObjectsOfType<T>();
      view = all.empty() ? nullptr : all.front();
      return view && Settled(scene) && view->IsEnableControl();
    }));
    return view;
  }
  // The key stays down across the frames, so the screen scrolls by one step in each of them. The
  // last frame lets the release arrive.
  void Hold(const char* key, int frames) {
    engine::input::inject::Key(key, true);
    Frames(frames);
    engine::input::inject::Key(key, false);
    Frames(1);
  }
};

TEST_F(LongTextScreenTest, TheCreditsDropTheEndingsClosingButKeepItsRoom) {
  auto* view = Open<CreditView>("Scenes/Credits/Credit.scene.yaml", "Credit");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->scrollFrameUS.Get()->ActiveSelf());
  EXPECT_FALSE(view->scrollFrameEU.Get()->ActiveSelf());
  engine::SceneObject& roll = view->content()->Object();
  const engine::SceneObject& other = view->contentEU.Get()->Object();
  // The inactive EU column still has all its entries and serves as the measure for what the shown
  // one dropped.
  ASSERT_EQ(roll.ChildCount() + CreditView::EndingOnlyEntries, other.ChildCount());
  for (std::size_t i = 0; i < roll.ChildCount(); ++i)
    EXPECT_NE(roll.Child(i).Name(), "TheEnd");
  // The roll runs on past its last line by the height of the closing it dropped.
  float dropped = 0;
  // The dropped entries are the last ones, so they start in the other column at the index where
  // the shown roll ends.
  for (std::size_t i = roll.ChildCount(); i < other.ChildCount(); ++i)
    dropped += other.Child(i).GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
  EXPECT_GT(dropped, 0);
  EXPECT_FLOAT_EQ(view->ContentHeight(), ColumnHeight(roll) + dropped);
  EXPECT_FLOAT_EQ(view->content()->sizeDelta.y, ColumnHeight(roll) + dropped);
  EXPECT_FLOAT_EQ(view->ScrollSpeed(), 24 / (ColumnHeight(roll) + dropped));

  engine::ui::Scrollbar& bar = *view->scrollbar();
  ASSERT_FLOAT_EQ(bar.Value(), 1);
  Hold("Down", 10);
  const float down = bar.Value();
  // Ten frames should move the bar by ten steps; two steps of slack cover the frames in which the
  // key goes down and up.
  EXPECT_NEAR(down, 1 - 10 * view->ScrollSpeed(), 2 * view->ScrollSpeed());
  engine::input::inject::Key("Up", true);
  engine::input::inject::Key("Down", true);
  Frames(10);
  engine::input::inject::Key("Up", false);
  engine::input::inject::Key("Down", false);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.Value(), down) << "both held leave it where it is";
  // The bar is about ten steps below the top, so 200 frames of Up run well past it and must stop
  // at 1.
  Hold("Up", 200);
  EXPECT_FLOAT_EQ(bar.Value(), 1);
}

TEST_F(LongTextScreenTest, EveryNoticeFitsItsBoxInEveryScript) {
  auto* view = Open<LicenseView>("Scenes/Credits/License.scene.yaml", "License");
  ASSERT_NE(view, nullptr);
  engine::SceneObject& column = view->content.Get()->Object();
  EXPECT_FLOAT_EQ(view->ContentHeight(), ColumnHeight(column));
  EXPECT_GT(column.ChildCount(), 5u);
  for (const char* language : {"En", "De", "Ko", "Zh_tw"}) {
    // The language is set by its position in the list, so the position is looked up by name and
    // does not depend on the list's order.
    const auto& names = LocaleRepository::Instance()->localeListData->languages;
    const auto at = std::find(names.begin(), names.end(), language);
    ASSERT_NE(at, names.end());
    SystemDataRepository::Instance()->SetLanguageIndex(static_cast<int>(at - names.begin()));
    // The notices get time to be laid out again in the new language before their layouts are read.
    Frames(120);
    for (std::size_t i = 0; i < column.ChildCount(); ++i) {
      auto* text = column.Child(i).GetComponent<engine::ui::Text>();
      ASSERT_NE(text, nullptr) << column.Child(i).Name();
      const engine::text::TextLayout* layout = text->Layout();
      ASSERT_NE(layout, nullptr) << language << " " << column.Child(i).Name();
      EXPECT_FALSE(layout->overflow) << language << ": " << column.Child(i).Name() << " is clipped";
    }
  }
}

class EndingTest : public testing_support::BootedGameTest {
 protected:
  EndingCredit* Start() {
    Boot(nullptr, 5);
    EXPECT_TRUE(Until([&] { return Settled("Title"); }));
    // The list is a member because the sequencer goes on using it after this method has returned.
    list_.scenePaths = {"Scenes/Ending/Ending.scene.yaml"};
    SceneSequencer::Instance()->StartChangeScene(&list_, true);
    EndingCredit* ending = nullptr;
    EXPECT_TRUE(Until([&] {
      auto all = World().FindObjectsOfType<EndingCredit>(true);
      ending = all.empty() ? nullptr : all.front();
      return ending && Settled("Ending");
    }));
    return ending;
  }
  // The story holds at the end of each line: Decision goes on, until the
  // roll begins.
  bool ThroughTheStory(EndingCredit& ending) {
    for (int i = 0; i < 20 && !ending.IsScrolling(); ++i) {
      Key("Return", 30);
    }
    // The roll may begin a little after the last press, so it gets up to three more seconds.
    return Until([&] { return ending.IsScrolling(); }, 60 * 3);
  }
  // The music as heard: the volume of the channel that played when the
  // ending began, 0 once that channel has stopped.
  float Heard() const {
    // No player, no such channel and a stopped channel all read as 0, so silence needs no special
    // case in the tests.
    const BGMPlayer* bgm = BGMPlayer::Instance();
    const engine::AudioSource* source = bgm ? bgm->Channel(channel_) : nullptr;
    return source && source->IsPlaying() ? source->Volume() : 0.0f;
  }
  void ListenToTheMusic() {
    const BGMPlayer* bgm = BGMPlayer::Instance();
    ASSERT_NE(bgm, nullptr);
    ASSERT_TRUE(bgm->IsPlaying());
    channel_ = bgm->CurrentChannel();
    master_ = bgm->MasterVolume();
    // The volumes are later compared with a tolerance of 0.05, which would say little about music
    // that is nearly silent to begin with.
    ASSERT_GT(master_, 0.2f);
    ASSERT_FLOAT_EQ(Heard(), master_);
  }
  void TearDown() override {
    // The sequencer keeps the list it changed to; it goes before the list does.
    game_.reset();
    BootedGameTest::TearDown();
  }
  SceneList list_;
  int channel_ = 0;
  float master_ = 1;
};

TEST_F(EndingTest, BackDuringTheStartDelayDoesNothingAndAfterItSkipsWithTheMusicFading) {
  EndingCredit* ending = Start();
  ASSERT_NE(ending, nullptr);
  ASSERT_FALSE(ending->IsScrolling());
  Key("Escape", 10);
  EXPECT_FALSE(ending->IsSkipped());
  EXPECT_FALSE(ending->sceneSkipFader.Get()->Object().ActiveSelf());

  ASSERT_TRUE(ThroughTheStory(*ending));
  const float y = ending->content()->anchoredPosition.y;
  Frames(30);
  // Thirty frames are half a second, so the roll moves by half of its speed per second.
  EXPECT_NEAR(ending->content()->anchoredPosition.y - y, ending->scrollSpeed * 0.5f, 2);
  ListenToTheMusic();
  // The key is injected by hand rather than through Key, so that just one frame passes before the
  // skip is checked and the sampling can start at once.
  ASSERT_TRUE(engine::input::inject::Key("Escape", true));
  Frames(1);
  engine::input::inject::Key("Escape", false);
  EXPECT_TRUE(ending->IsSkipped());
  EXPECT_TRUE(ending->sceneSkipFader.Get()->Object().ActiveSelf());
  const float stopped = ending->content()->anchoredPosition.y;
  // The music fades from the skip on, never louder from one frame to the
  // next, and is gone once its fade-out has run, the title's own music
  // taking over on the other channel.
  const float fade = ending->bgmFadeoutDuration;
  ASSERT_GT(fade, 0.5f);
  // The skip's own fade may change the scene before the music has died
  // away; the roll is looked at only while the ending is there.
  std::vector<float> heard;
  bool rollStopped = true;
  // Samples half a second beyond the fade, so that music coming back after it has died away is
  // caught.
  for (int i = 0; i < static_cast<int>((fade + 0.5f) * 60); ++i) {
    Frames(1);
    heard.push_back(Heard());
    if (World().ActiveScene() && World().ActiveScene()->Name() == "Ending")
      rollStopped = rollStopped && ending->content()->anchoredPosition.y == stopped;
  }
  EXPECT_TRUE(rollStopped) << "the roll stops";
  EXPECT_LT(heard[1], master_) << "the fade begins with the skip";
  // Three frames have passed since the key went down. A fade longer than half a second loses at
  // most a tenth of the volume in that time.
  EXPECT_GT(heard[1], master_ * 0.9f) << "the music fades rather than cuts off";
  // The fade is linear: with a duration of 2 s, half a second in leaves 1 - 0.5 / 2 = 0.75 of the
  // volume.
  EXPECT_NEAR(heard[29], master_ * (1 - 0.5f / fade), 0.05f) << "half a second into the fade";
  for (std::size_t i = 1; i < heard.size(); ++i)
    ASSERT_LE(heard[i], heard[i - 1] + 1e-5f) << "frame " << i << " is louder than the one before";
  const auto silent = std::find(heard.begin(), heard.end(), 0.0f);
  ASSERT_NE(silent, heard.end()) << "the music still plays " << fade + 0.5f << " s after the skip";
  // Two frames of slack: a fade of 2 s must be silent by sample 122.
  EXPECT_LE(silent - heard.begin(), static_cast<long>(fade * 60) + 2);
  EXPECT_TRUE(std::all_of(silent, heard.end(), [](float v) { return v == 0; })) << "the old music comes back";
  ASSERT_TRUE(Until([&] { return Settled("Title"); }));
  // The music alternates between channels 0 and 1, so the title's plays on the one the ending did
  // not use.
  EXPECT_EQ(BGMPlayer::Instance()->CurrentChannel(), 1 - channel_);
  EXPECT_TRUE(BGMPlayer::Instance()->IsPlaying()) << "the title has its music";
}

TEST_F(EndingTest, TheRollStartsBelowTheViewEasesIntoItsCloseAndThenGoesToTheTitle) {
  EndingCredit* ending = Start();
  ASSERT_NE(ending, nullptr);
  const float view = ending->scrollView.Get()->Size().y;
  ASSERT_TRUE(ThroughTheStory(*ending));
  // The view's height is subtracted and added again, so the expected end comes to lastYPosOffset
  // plus the content's height.
  EXPECT_NEAR(ending->EndPosition(), ending->lastYPosOffset - view + ending->content()->sizeDelta.y + view, 1.0f);
  ASSERT_TRUE(Until([&] { return ending->HasSpeedTween(); }, 60 * 120));
  // The speed tween marks the easing before the close, so it must be seen while the roll is still
  // under way.
  EXPECT_FALSE(ending->IsFinished());
  ListenToTheMusic();
  ASSERT_TRUE(Until([&] { return ending->IsFinished(); }, 60 * 30));
  EXPECT_FLOAT_EQ(Heard(), master_) << "the music plays on to the end of the roll";
  EXPECT_FLOAT_EQ(ending->scrollSpeed, ending->lastScrollSpeed);
  // The last step may carry the roll slightly past its end, so the position is not compared for
  // equality.
  EXPECT_GE(ending->content()->anchoredPosition.y, ending->EndPosition());
  const float rest = ending->content()->anchoredPosition.y;
  // After the roll the music keeps its volume for the fade-out's delay, then
  // fades over its duration and has died away before the title comes.
  const float delay = ending->bgmFadeoutDelay;
  const float fade = ending->bgmFadeoutDuration;
  ASSERT_GT(fade, 0.5f);
  // The fade has to fit into the wait before the title loads; otherwise the samples would end
  // before the silence checked below.
  ASSERT_LT(delay + fade, ending->sceneLoadWaitTime);
  std::vector<float> heard;
  bool rested = true;
  while (!Settled("Title") && heard.size() < 60 * 30) {
    Frames(1);
    // Once another scene is active the ending may be gone, so neither its position nor the music
    // is sampled any more.
    if (!World().ActiveScene() || World().ActiveScene()->Name() != "Ending") continue;
    heard.push_back(Heard());
    rested = rested && ending->content()->anchoredPosition.y == rest;
  }
  ASSERT_TRUE(Settled("Title"));
  EXPECT_TRUE(rested) << "the roll rests at its end";
  const int fadeFrom = static_cast<int>(delay * 60);
  // Makes sure that the highest index read below exists. With a delay of 1 s and a fade of 2 s
  // that is 3 * 60 + 2 = 182.
  ASSERT_GT(heard.size(), static_cast<std::size_t>((delay + fade) * 60) + 2);
  for (int i = 0; i < fadeFrom - 1; ++i)
    ASSERT_FLOAT_EQ(heard[i], master_) << "the music fades early, at frame " << i;
  // fade * 30 is half of the fade in frames. With the same numbers this reads sample 60 + 60 =
  // 120, where half of the volume is left.
  EXPECT_NEAR(heard[fadeFrom + static_cast<int>(fade * 30)], master_ * 0.5f, 0.05f) << "half-way through the fade";
  for (std::size_t i = 1; i < heard.size(); ++i)
    ASSERT_LE(heard[i], heard[i - 1] + 1e-5f) << "frame " << i << " is louder than the one before";
  EXPECT_EQ(heard[static_cast<int>((delay + fade) * 60) + 2], 0.0f) << "the fade has ended";
  EXPECT_EQ(heard.back(), 0.0f) << "the ending leaves in silence";
}

}  // namespace
