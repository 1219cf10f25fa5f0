// The development scene of the stage's presentations with the shipped
// content and the game's managers, through real frames: the camera waits out
// and comes in for the count-down beside the challenge intro, "GO!" starts
// play with the rotate buttons up for the carried pair and badges popping,
// and time-up brings the banner and the jingle as the camera goes out. With
// SPROUT_LOOK_PICTURES naming a folder the frames are written there.

#include <gtest/gtest.h>

#include "engine/anim/timeline_player.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "framework/save/system_data_repository.h"
#include "framework/sound/bgm_player.h"
#include "framework/stage/display/presentation/bonus_badge.h"
#include "framework/stage/display/presentation/game_camera_controller.h"
#include "framework/stage/display/presentation/game_presentation_view.h"
#include "framework/stage/display/presentation/rotate_button_view.h"
#include "framework/stage/display/presentation/stage_presentation_preview.h"
#include "framework/stage/game_data.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"
#include "support/shipped_look_fixture.h"

namespace {
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

// Opens the development scene and watches it run by itself: its preview component moves the game
// through the modes, round after round, while the tests step frames, wait for a mode and then look
// at the view, the camera rig, the buttons and the badges. The waits must follow the order of the
// round, since each starts from where the last one stopped. The language test leaves the round
// aside and shows the texts directly.
class StagePresentationLook : public testing_support::ShippedLookTest {
 protected:
  StagePresentationLook() : ShippedLookTest("presentation", 960, 540) {}
  void SetUp() override {
    SetUpWithScene("StagePresentation");
    preview_ = World().FindObjectOfType<StagePresentationPreview>();
    ASSERT_NE(preview_, nullptr);
    view_ = preview_->presentation.Get();
    rig_ = preview_->cameraRig.Get();
    buttons_ = preview_->rotateButtons.Get();
    // The scene's references are checked once here, as the tests use them without asking again.
    ASSERT_TRUE(view_ && rig_ && buttons_ && preview_->badges);
  }
  GameMode Mode() const { return preview_->Data()->Mode().Value(); }
  // Runs at most limit * 60 frames, so 5 seconds are 300, and stops at the first one in the wanted
  // mode. If that mode is already on, it returns true without running a frame. The result is false
  // when time runs out, which the callers assert on so that later checks don't run in the wrong
  // mode.
  bool StepUntil(GameMode mode, float limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && Mode() != mode; ++i)
      Frames(1);
    return Mode() == mode;
  }
  engine::Vec3 CameraAt() const { return rig_->Object().Position(); }

  StagePresentationPreview* preview_ = nullptr;
  GamePresentationView* view_ = nullptr;
  GameCameraController* rig_ = nullptr;
  RotateButtonView* buttons_ = nullptr;
};

TEST_F(StagePresentationLook, CountDownGoAndTimeUpOverTheField) {
  EXPECT_EQ(CameraAt(), rig_->outPosition) << "the camera waits out";
  ASSERT_TRUE(StepUntil(GameMode::Ready, 5));
  EXPECT_TRUE(preview_->IsChallengeRound());
  // Long enough for the camera to finish coming in, so its position can be compared exactly, yet
  // short enough for the count-down to be still on.
  Seconds(1.1f);
  EXPECT_EQ(CameraAt(), rig_->basePosition) << "in for the count-down";
  EXPECT_TRUE(view_->startCountDownDirector->Object().ActiveInHierarchy());
  EXPECT_TRUE(view_->challengeStageDirector->Object().ActiveInHierarchy());
  Shot("presentation_1_countdown");

  ASSERT_TRUE(StepUntil(GameMode::Playing, 5));
  Seconds(0.3f);
  EXPECT_TRUE(view_->gameGoDirector->Object().ActiveInHierarchy());
  EXPECT_TRUE(buttons_->canvas->Enabled()) << "the carried pair brings the buttons up";
  Shot("presentation_2_go");

  // Nothing is thrown by the test: the preview pops the badges itself, and by now at least one has
  // to be showing.
  Seconds(1.6f);
  EXPECT_GE(preview_->badges->ShownCount(), 1u);
  buttons_->rotateButtonRight->Press();
  Seconds(0.3f);
  Shot("presentation_3_playing");

  ASSERT_TRUE(StepUntil(GameMode::Finish, 15));
  // The buttons follow the mode on the next frame, so one is run before they are checked.
  Frames(1);
  EXPECT_FALSE(buttons_->canvas->Enabled());
  // Gives the camera time to complete its way out before the exact comparison.
  Seconds(0.9f);
  EXPECT_EQ(BGMPlayer::Instance()->CurrentClipName(), GamePresentationView::StageFinishJingle);
  EXPECT_EQ(CameraAt(), rig_->outPosition) << "out again at time-up";
  Shot("presentation_4_timeup");
  // The mode turns to Result only when the finish presentation is over, so reaching it shows that
  // the finish was signalled.
  ASSERT_TRUE(StepUntil(GameMode::Result, 10)) << "the finish ends with the jingle";

  // The next round is a normal stage's: the count-down without the intro.
  ASSERT_TRUE(StepUntil(GameMode::Ready, 10));
  EXPECT_FALSE(preview_->IsChallengeRound());
  Seconds(0.5f);
  EXPECT_FALSE(view_->challengeStageDirector->Object().ActiveInHierarchy());
  Shot("presentation_5_countdown_normal");
}

TEST_F(StagePresentationLook, TheCallsFitTheirBoxesInEveryLanguage) {
  engine::SceneObject& intro = view_->challengeStageDirector->Object();
  engine::SceneObject& timeUp = view_->timeUpDirector->Object();
  // Both are hidden until played. They are switched on by hand so that their texts are laid out
  // without running the timelines.
  intro.SetActive(true);
  timeUp.SetActive(true);
  const LocaleListData& list = *LocaleRepository::Instance()->localeListData;
  for (const char* lang : {"En", "De", "Fr", "It", "Es", "pt", "Ko", "Zh_ch", "Zh_tw"}) {
    SCOPED_TRACE(lang);
    for (std::size_t i = 0; i < list.languages.size(); ++i)
      if (list.languages[i] == lang) SystemDataRepository::Instance()->SetLanguageIndex(static_cast<int>(i));
    // A language change loads over several frames; the wait gives up after 600 of them, 10 seconds
    // at 60 a second.
    for (int i = 0; i < 600 && IsLocalizationLoading(); ++i)
      Frames(1);
    // Lets the texts take the new strings and lay themselves out before the layouts are read.
    Frames(3);
    for (engine::SceneObject* root : {&intro, &timeUp}) {
      for (auto* text : root->GetComponentsInChildren<engine::ui::Text>()) {
        // An empty text would fit any box, so it has to be ruled out before the fit means
        // anything.
        ASSERT_FALSE(text->text.empty()) << text->Object().Path();
        const engine::text::TextLayout* layout = text->Layout();
        ASSERT_NE(layout, nullptr) << text->Object().Path();
        EXPECT_FALSE(layout->overflow) << text->text;
        // Not overflowing isn't enough: a call that fits only at a size below 28 fails as well.
        EXPECT_GE(layout->size, 28) << text->text;
      }
    }
  }
}

}  // namespace
