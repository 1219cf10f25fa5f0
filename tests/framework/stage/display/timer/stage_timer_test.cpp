#include "framework/stage/display/timer/stage_timer_ui.h"

#include "../display_fixture.h"
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "framework/presentation/particle_effects.h"
#include "framework/sound/sound_file_name_helper.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;

TEST(StageTimerRules, ShowsTheTimeLeftRoundedUpAndPicksTheLookByTheShownSeconds) {
  struct Case {
    float left;
    const char* text;
    const char* state;
  };
  const Case cases[] = {
      {125.0f, "02:05", "Default"}, {30.2f, "00:31", "Default"}, {30.0f, "00:30", "Alert01"},
      {10.2f, "00:11", "Alert01"},  {10.0f, "00:10", "Alert02"}, {0.01f, "00:01", "Alert02"},
      {0.0f, "00:00", "Alert02"},   {-0.4f, "00:00", "Alert02"}, {3599.5f, "60:00", "Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    const int seconds = StageTimerRules::DisplaySeconds(c.left);
    EXPECT_EQ(StageTimerRules::FormatTime(seconds), c.text);
    EXPECT_STREQ(StageTimerRules::StateFor(seconds, 30, 10), c.state);
  }
}

namespace {

class StageTimerTest : public display_testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    timer_ = &MakeWith<StageTimerUI>("Templates/Stage/Display/StageTimer");
    anim_ = timer_->Object().GetComponent<engine::anim::Animation>();
    ASSERT_NE(anim_, nullptr);
    timer_->Initialize(data_);
    data_.SetStageLimitTime(60);
  }
  void Left(float seconds) {
    data_.SetLeftTime(seconds);
    Frames(1);
  }
  std::string Text() const { return timer_->timeText->text; }
  bool AlertSounds() const {
    const SEPlayer::HolderPtr& held = timer_->TimerAlertSEAudioSource();
    return held && held->HasSource() && held->AudioSource()->IsPlaying() && held->AudioSource()->Loop();
  }

  StageTimerUI* timer_ = nullptr;
  engine::anim::Animation* anim_ = nullptr;
};

}  // namespace

TEST_F(StageTimerTest, TheLastHalfMinuteAsksForTheAlertMusicOnceAndTheLastTenSecondsTick) {
  Play(GameMode::Playing);
  Left(45);
  EXPECT_EQ(Text(), "00:45");
  EXPECT_TRUE(anim_->IsPlaying("Default"));
  EXPECT_NE(bgm_->CurrentClipName(), SoundFileNameHelper::GameTimerAlertBGM);

  Left(30.2f);
  EXPECT_EQ(Text(), "00:31");
  EXPECT_TRUE(anim_->IsPlaying("Default"));
  Left(30.0f);
  EXPECT_EQ(Text(), "00:30");
  EXPECT_TRUE(anim_->IsPlaying("Alert01"));
  Frames(30);
  EXPECT_EQ(bgm_->CurrentClipName(), SoundFileNameHelper::GameTimerAlertBGM);
  const int channel = bgm_->CurrentChannel();
  for (float s = 29; s > 10.5f; s -= 1)
    Left(s);
  EXPECT_EQ(bgm_->CurrentChannel(), channel) << "asked again every second, the music is not restarted";
  EXPECT_TRUE(bgm_->IsPlaying());
  EXPECT_FALSE(AlertSounds());

  Left(10.0f);
  Frames(2);
  EXPECT_TRUE(anim_->IsPlaying("Alert02"));
  EXPECT_TRUE(timer_->IsPlayTimeUpSE());
  EXPECT_TRUE(AlertSounds());

  data_.SetLeftTime(0);
  Play(GameMode::Finish);
  Frames(2);
  EXPECT_EQ(Text(), "00:00");
  EXPECT_FALSE(timer_->IsPlayTimeUpSE());
  EXPECT_FALSE(timer_->TimerAlertSEAudioSource()) << "the ticking stops at time-up";
  EXPECT_TRUE(se_->AudioClips().contains(StageTimerUI::timeUpSE));
  EXPECT_TRUE(se_->OneShotSource()->IsPlaying()) << "the whistle";
}

TEST_F(StageTimerTest, AFeverSilencesTheTickingAndFadesTheDigitsUntilItEnds) {
  Play(GameMode::Playing);
  Left(8);
  Frames(2);
  ASSERT_TRUE(AlertSounds());
  engine::AudioSource* source = timer_->TimerAlertSEAudioSource()->AudioSource();
  EXPECT_FLOAT_EQ(timer_->timeText->color.a, 1.0f);

  data_.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  Frames(2);
  EXPECT_FALSE(timer_->TimerAlertSEAudioSource());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(timer_->timeText->color.a, 0.5f);

  data_.FeverData().ReturnNormalMode();
  Frames(2);
  EXPECT_TRUE(AlertSounds()) << "the alert comes back when the fever ends before time-up";
  EXPECT_FLOAT_EQ(timer_->timeText->color.a, 1.0f);
}

TEST_F(StageTimerTest, TheAlertWaitsForPlayAndARetryStartsQuietWithTheStagesTime) {
  Play(GameMode::Ready);
  Left(9);
  Frames(2);
  EXPECT_TRUE(timer_->IsPlayTimeUpSE());
  EXPECT_FALSE(timer_->TimerAlertSEAudioSource()) << "silent until play";
  Play(GameMode::Playing);
  Frames(2);
  EXPECT_TRUE(AlertSounds());

  // A retry from the pause menu: back to Wait with the stage's own time.
  Play(GameMode::Wait);
  Left(60);
  Frames(2);
  EXPECT_FALSE(timer_->IsPlayTimeUpSE());
  EXPECT_FALSE(timer_->TimerAlertSEAudioSource());
  EXPECT_EQ(Text(), "01:00");
  EXPECT_TRUE(anim_->IsPlaying("Default"));
  Play(GameMode::Playing);
  Frames(2);
  EXPECT_FALSE(timer_->TimerAlertSEAudioSource());
}

TEST_F(StageTimerTest, TimerPlusCountsTheTimeLeftUpToTheExtendedLimitInHalfASecond) {
  SceneObject& effects = SceneObject::Create("UiEffects");
  ASSERT_TRUE(timer_->applyEffectPrefab) << "the timer has its arrival sparkles";
  Play(GameMode::HelperIntro);
  Left(60);
  data_.SetStageLimitTime(90);
  bool done = false;
  engine::rx::Disposables subs;
  engine::rx::FromRoutine([&] { return timer_->ApplyEffect(data_, &effects); }).Subscribe(subs, [&] { done = true; });
  ASSERT_EQ(effects.ChildCount(), 1u);
  EXPECT_EQ(effects.Child(0).Position(), timer_->Object().Position());
  EXPECT_TRUE(timer_->helperEffectAnimator->IsOnAnimation().Value()) << "the timer shakes";

  Seconds(0.25f);
  EXPECT_GT(data_.GameLeftTime().Value(), 65.0f);
  EXPECT_LT(data_.GameLeftTime().Value(), 85.0f);
  EXPECT_FALSE(done);
  Seconds(0.3f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(data_.GameLeftTime().Value(), 90.0f);
  EXPECT_EQ(Text(), "01:30");
  EXPECT_EQ(effects.ChildCount(), 1u) << "the sparkles outlast the count-up";
  Seconds(1.0f);
  EXPECT_EQ(effects.ChildCount(), 0u) << "the sparkles go once they have died out";
}
