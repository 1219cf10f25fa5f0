#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/save/save_settings.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/stage/display/helpers/field_bless_effect_view.h"
#include "framework/stage/display/helpers/helper_sproutling_effect_view.h"
#include "framework/stage/display/helpers/stage_display_preview.h"
#include "framework/stage/display/timer/count_down_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/game_data.h"
#include "support/shipped_look_fixture.h"

// The development scene of the stage display with the shipped content and the
// game's managers, played through real frames from the helper intro to
// time-up. With SPROUT_LOOK_PICTURES naming a folder the frames are
// written there as pictures.

namespace {
using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class StageDisplayLook : public testing_support::ShippedLookTest {
 protected:
  StageDisplayLook() : ShippedLookTest("display", 960, 540) {}
  void SetUp() override {
    SetUpWithScene("StageDisplay");
    preview_ = World().FindObjectOfType<StageDisplayPreview>();
    ASSERT_NE(preview_, nullptr);
    timer_ = World().FindObjectOfType<StageTimerUI>();
    intro_ = World().FindObjectOfType<HelperSproutlingEffectView>();
    bless_ = World().FindObjectOfType<FieldBlessEffectView>(true);
    announce_ = World().FindObjectOfType<CountDownAnnounceView>(true);
    ASSERT_TRUE(timer_ && intro_ && bless_ && announce_);
  }
  GameData& Data() { return *preview_->Data(); }
  std::string TimeText() const { return timer_->timeText->text; }

  StageDisplayPreview* preview_ = nullptr;
  StageTimerUI* timer_ = nullptr;
  HelperSproutlingEffectView* intro_ = nullptr;
  FieldBlessEffectView* bless_ = nullptr;
  CountDownAnnounceView* announce_ = nullptr;
};

}  // namespace

TEST_F(StageDisplayLook, TheIntroThrowsEachBadgeThenTheCountDownStartsPlayAndTheTimerRunsOutWithItsAlerts) {
  ASSERT_EQ(intro_->UseHelperDataList().size(), 3u) << "every effect is reserved in the scene";
  EXPECT_EQ(Data().Mode().Value(), GameMode::HelperIntro);
  EXPECT_EQ(TimeText(), "00:35");
  Seconds(1.2f);
  Shot("display_1_intro");

  // Time plus lands first: the timer counts up to the limit with the bonus.
  for (int i = 0; i < 600 && TimeText() != "01:05"; ++i)
    Frames(1);
  EXPECT_EQ(TimeText(), "01:05");
  Shot("display_2_timerplus");

  for (int i = 0; i < 900 && !bless_->goddessGroundEndEffect->Object().ActiveSelf(); ++i)
    Frames(1);
  EXPECT_TRUE(bless_->goddessGroundEndEffect->Object().ActiveSelf()) << "the lasting blessing settles";
  Shot("display_3_blessed");

  for (int i = 0; i < 600 && Data().Mode().Value() != GameMode::Ready; ++i)
    Frames(1);
  EXPECT_EQ(Data().Mode().Value(), GameMode::Ready);
  Seconds(0.3f);
  Shot("display_4_ready");
  for (int i = 0; i < 600 && Data().Mode().Value() != GameMode::Playing; ++i)
    Frames(1);
  EXPECT_EQ(Data().Mode().Value(), GameMode::Playing);
  Seconds(0.3f);
  Shot("display_5_go");

  // 65 s of play: the first alert from 30 s, the alert music, the ticking from 10 s.
  Seconds(36.5f);
  EXPECT_EQ(TimeText(), "00:29");
  EXPECT_EQ(BGMPlayer::Instance()->CurrentClipName(), "BGM_10");
  Shot("display_6_alert");
  Seconds(21.0f);
  EXPECT_TRUE(timer_->IsPlayTimeUpSE());
  ASSERT_TRUE(timer_->TimerAlertSEAudioSource());
  EXPECT_TRUE(announce_->Object().ActiveSelf()) << "the last nine seconds are announced";
  Shot("display_7_lastseconds");
  Seconds(9.0f);
  EXPECT_EQ(Data().Mode().Value(), GameMode::Finish);
  EXPECT_EQ(TimeText(), "00:00");
  EXPECT_FALSE(timer_->TimerAlertSEAudioSource()) << "the ticking stops at time-up";
  EXPECT_FALSE(announce_->Object().ActiveSelf());
}

struct ScreenSize {
  int w, h;
  const char* name;
};

class StageDisplayShapes : public StageDisplayLook, public testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    width_ = GetParam().w;
    height_ = GetParam().h;
    StageDisplayLook::SetUp();
  }
};

TEST_P(StageDisplayShapes, TheTimerAndTheNumeralsStayWholeAndReadableOnScreen) {
  for (int i = 0; i < 900 && Data().Mode().Value() != GameMode::Playing; ++i)
    Frames(1);
  ASSERT_EQ(Data().Mode().Value(), GameMode::Playing);
  Seconds(1.2f);  // past the start call
  Data().SetLeftTime(8.5f);
  Frames(20);
  ASSERT_TRUE(announce_->Object().ActiveSelf());
  const ui::UiRect inside{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  for (SceneObject* o : {&timer_->Object(), &announce_->Object()}) {
    const ui::UiRect r = o->GetComponent<ui::RectTransform>()->ScreenRect();
    EXPECT_GT(r.width, 0) << o->Name();
    EXPECT_TRUE(inside.Contains({r.x, r.y}) && inside.Contains({r.x + r.width, r.y + r.height})) << o->Name();
  }
  // Text is at least 28 px high on a 1080 px screen: the shown digits' box is well above that.
  const float scale = static_cast<float>(std::min(width_, height_)) / 1080.0f;
  const ui::UiRect time = timer_->timeText->Object().GetComponent<ui::RectTransform>()->ScreenRect();
  EXPECT_GE(time.height, 56.0f * scale);
  Shot(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StageDisplayShapes,
                         testing::Values(ScreenSize{720, 540, "display_4x3"}, ScreenSize{1260, 540, "display_21x9"},
                                         ScreenSize{540, 960, "display_portrait"}),
                         [](const testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.name); });
