#include "framework/stage/display/timer/count_down_view.h"

#include "../display_fixture.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;

TEST(CustomSpriteFontSetter, EachPlaceShowsItsDigitAndPlacesBeyondTheNumberShowZero) {
  SpriteData digits;
  std::vector<engine::Sprite> sprites(10);
  for (auto& s : sprites)
    digits.spriteArray.push_back(&s);
  struct Case {
    int number;
    std::vector<int> places;  // units first
  };
  const Case cases[] = {{7, {7, 0, 0}}, {105, {5, 0, 1}}, {0, {0, 0, 0}}, {1234, {4, 3, 2}}, {-42, {2, 4, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    CustomSpriteFontSetter setter;
    std::vector<engine::ui::Image> images(3);
    setter.fontData = &digits;
    for (auto& image : images)
      setter.placeImageList.push_back(&image);
    setter.SetNumber(c.number);
    for (std::size_t i = 0; i < images.size(); ++i)
      EXPECT_EQ(images[i].sprite, &sprites[c.places[i]]) << i;
  }
}

namespace {

class CountDownTest : public display_testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    view_ = &MakeWith<CountDownAnnounceView>("Templates/Stage/Display/CountDownAnnounce");
    digits_ = db_->Load<SpriteData>("Templates/Stage/Display/CountdownDigits");
    ASSERT_NE(digits_, nullptr);
    view_->Initialize(data_);
    Start(60);
  }
  // A new play of a stage of `limit` seconds, up to the start of play.
  void Start(float limit) {
    Play(GameMode::Wait);
    data_.SetStageLimitTime(limit);
    data_.SetLeftTime(limit);
    view_->SetUp(data_);
    Play(GameMode::Playing);
    Frames(1);
  }
  void Left(float seconds) {
    data_.SetLeftTime(seconds);
    Frames(1);
  }
  bool Shown() const { return view_->Object().ActiveSelf(); }
  const engine::Sprite* Number() const { return view_->fontSetter->placeImageList[0]->sprite; }
  engine::anim::TimelinePlayer& Director() const { return *view_->director; }

  CountDownAnnounceView* view_ = nullptr;
  const SpriteData* digits_ = nullptr;
};

}  // namespace

TEST_F(CountDownTest, TheLastNineSecondsShowOneNumeralASecondUntilPlayEnds) {
  EXPECT_FALSE(Shown());
  Left(9.5f);
  EXPECT_FALSE(Shown());
  Left(9.0f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Director().IsPlaying());
  EXPECT_EQ(Number(), digits_->spriteArray[9]);
  Seconds(1.1f);
  EXPECT_EQ(Number(), digits_->spriteArray[8]);
  Seconds(3.0f);
  EXPECT_EQ(Number(), digits_->spriteArray[5]);

  Left(0);
  Play(GameMode::Finish);
  Frames(1);
  EXPECT_FALSE(Shown()) << "time-up hides it";
}

TEST_F(CountDownTest, AFeverPausesAResumableAnnouncementWhichGoesOnFromThereWhenItEnds) {
  Left(9.0f);
  Seconds(1.5f);
  Left(8.0f);
  const float at = Director().Time();
  data_.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  Frames(1);
  EXPECT_FALSE(Shown());
  EXPECT_NEAR(view_->PauseTime(), at, 0.05);
  Seconds(2.0f);  // the play timer stands during fever

  data_.FeverData().ReturnNormalMode();
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Director().IsPlaying());
  EXPECT_NEAR(Director().Time(), view_->PauseTime(), 0.05) << "resumed from where it paused";
  EXPECT_EQ(Number(), digits_->spriteArray[8]);
}

TEST_F(CountDownTest, AnAnnouncementThatDoesNotResumeIsHiddenForGoodByAFever) {
  view_->isResume = false;
  Left(6.0f);
  ASSERT_TRUE(Shown());
  data_.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  Frames(1);
  data_.FeverData().ReturnNormalMode();
  Frames(1);
  EXPECT_FALSE(Shown());
}

TEST_F(CountDownTest, AStageOfNineSecondsOrLessGetsNoAnnouncement) {
  Start(9);
  for (float s = 9; s > 0; s -= 0.5f)
    Left(s);
  EXPECT_FALSE(Shown());
}

TEST_F(CountDownTest, ARetryInTheMiddleOfTheCountDownStartsTheNextOneFromNine) {
  Left(9.0f);
  Seconds(3.2f);
  ASSERT_EQ(Number(), digits_->spriteArray[6]);
  Start(60);
  EXPECT_FALSE(Shown()) << "hidden at each set-up";
  Left(30);
  EXPECT_FALSE(Shown());
  Left(9.0f);
  EXPECT_TRUE(Shown());
  EXPECT_LT(Director().Time(), 0.1f);
  EXPECT_EQ(Number(), digits_->spriteArray[9]);
}
