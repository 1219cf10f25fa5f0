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

TEST(LongTextScroll, HeldDirectionsMoveByAShareOfTheContentAndCancelOut) {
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
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LongTextScroll::Step(c.value, c.up, c.down, speed), c.expected)
        << c.value << (c.up ? " up" : "") << (c.down ? " down" : "");
  }
  // A text no taller than one step goes from end to end at once.
  for (float h : {24.0f, 10.0f, 0.0f}) {
    EXPECT_EQ(LongTextScroll::Step(1, false, true, LongTextScroll::Speed(h)), 0.0f) << h;
    EXPECT_EQ(LongTextScroll::Step(0, true, false, LongTextScroll::Speed(h)), 1.0f) << h;
  }
}

class LongTextScreenTest : public testing_support::BootedGameTest {
 protected:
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
  void Hold(const char* key, int frames) {
    engine::input::inject::Key(key, true);
    Frames(frames);
    engine::input::inject::Key(key, false);
    Frames(1);
  }
};

TEST_F(LongTextScreenTest, TheCreditsDropTheEndingsClosingAndScrollOverWhatIsLeft) {
  auto* view = Open<CreditView>("Scenes/Credits/Credit.scene.yaml", "Credit");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->scrollFrameUS.Get()->ActiveSelf());
  EXPECT_FALSE(view->scrollFrameEU.Get()->ActiveSelf());
  engine::SceneObject& roll = view->content()->Object();
  const engine::SceneObject& other = view->contentEU.Get()->Object();
  ASSERT_EQ(roll.ChildCount() + CreditView::EndingOnlyEntries, other.ChildCount());
  for (std::size_t i = 0; i < roll.ChildCount(); ++i)
    EXPECT_NE(roll.Child(i).Name(), "TheEnd");
  // The roll ends on its last line: no blank space where the closing was.
  EXPECT_FLOAT_EQ(view->ContentHeight(), ColumnHeight(roll));
  EXPECT_FLOAT_EQ(view->content()->sizeDelta.y, ColumnHeight(roll));
  EXPECT_FLOAT_EQ(view->ScrollSpeed(), 24 / ColumnHeight(roll));

  engine::ui::Scrollbar& bar = *view->scrollbar();
  ASSERT_FLOAT_EQ(bar.Value(), 1);
  Hold("Down", 10);
  const float down = bar.Value();
  EXPECT_NEAR(down, 1 - 10 * view->ScrollSpeed(), 2 * view->ScrollSpeed());
  engine::input::inject::Key("Up", true);
  engine::input::inject::Key("Down", true);
  Frames(10);
  engine::input::inject::Key("Up", false);
  engine::input::inject::Key("Down", false);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.Value(), down) << "both held leave it where it is";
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
    const auto& names = LocaleRepository::Instance()->localeListData->languages;
    const auto at = std::find(names.begin(), names.end(), language);
    ASSERT_NE(at, names.end());
    SystemDataRepository::Instance()->SetLanguageIndex(static_cast<int>(at - names.begin()));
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
    list_.scenePaths = {"Scenes/Ending/Ending.scene.yaml"};
    SceneSequencer::Instance()->StartChangeScene(&list_, true);
    EndingCredit* ending = nullptr;
    EXPECT_TRUE(Until([&] {
      auto all = World().FindObjectsOfType<EndingCredit>();
      ending = all.empty() ? nullptr : all.front();
      return ending && Settled("Ending");
    }));
    return ending;
  }
  void TearDown() override {
    // The sequencer keeps the list it changed to; it goes before the list does.
    game_.reset();
    BootedGameTest::TearDown();
  }
  SceneList list_;
};

TEST_F(EndingTest, BackDuringTheStartDelayDoesNothingAndAfterItSkipsWithTheMusicFading) {
  EndingCredit* ending = Start();
  ASSERT_NE(ending, nullptr);
  ASSERT_FALSE(ending->IsScrolling());
  Key("Escape", 10);
  EXPECT_FALSE(ending->IsSkipped());
  EXPECT_FALSE(ending->sceneSkipFader.Get()->Object().ActiveSelf());

  ASSERT_TRUE(Until([&] { return ending->IsScrolling(); }, 60 * 10));
  const float y = ending->content()->anchoredPosition.y;
  Frames(30);
  EXPECT_NEAR(ending->content()->anchoredPosition.y - y, ending->scrollSpeed * 0.5f, 2);
  Key("Escape", 1);
  EXPECT_TRUE(ending->IsSkipped());
  EXPECT_TRUE(ending->sceneSkipFader.Get()->Object().ActiveSelf());
  const float stopped = ending->content()->anchoredPosition.y;
  Frames(5);
  EXPECT_EQ(ending->content()->anchoredPosition.y, stopped) << "the roll stops";
  ASSERT_TRUE(Until([&] { return Settled("Title"); }));
}

TEST_F(EndingTest, TheRollStartsBelowTheViewEasesIntoItsCloseAndThenGoesToTheTitle) {
  EndingCredit* ending = Start();
  ASSERT_NE(ending, nullptr);
  const float view = ending->scrollView.Get()->Size().y;
  ASSERT_TRUE(Until([&] { return ending->IsScrolling(); }, 60 * 10));
  EXPECT_NEAR(ending->EndPosition(), ending->lastYPosOffset - view + ending->content()->sizeDelta.y + view, 1.0f);
  ASSERT_TRUE(Until([&] { return ending->HasSpeedTween(); }, 60 * 120));
  EXPECT_FALSE(ending->IsFinished());
  ASSERT_TRUE(Until([&] { return ending->IsFinished(); }, 60 * 30));
  EXPECT_FLOAT_EQ(ending->scrollSpeed, ending->lastScrollSpeed);
  EXPECT_GE(ending->content()->anchoredPosition.y, ending->EndPosition());
  const float rest = ending->content()->anchoredPosition.y;
  Frames(60);
  EXPECT_EQ(ending->content()->anchoredPosition.y, rest) << "the roll rests at its end";
  ASSERT_TRUE(Until([&] { return Settled("Title"); }, 60 * 30));
}

}  // namespace
