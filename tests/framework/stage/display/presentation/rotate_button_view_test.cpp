// The shipped rotate buttons through real frames: shown only while the main
// player carries a group during play, a tap turning it left or right unless
// the finger drags it, the game is paused or play is not on; and their hints
// following the guide setting within a frame.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/players/player_controller.h"
#include "framework/save/system_data_repository.h"
#include "framework/stage/display/display_fixture.h"
#include "framework/stage/display/presentation/rotate_button_view.h"
#include "framework/time_scale_manager.h"

namespace {

using namespace CorvatApp::Harvest;

// The main player as the buttons see it.
class Carrier : public IRotateButtonTarget {
 public:
  bool carrying = false;
  GestureState gesture = GestureState::None;
  // The sign of every turn asked for, in order: -1 from the left button and 1 from the right.
  std::vector<int> turns;
  bool IsOnPickUp() const override { return carrying; }
  GestureState TouchGestureState() const override { return gesture; }
  void Rotate(int sign) override { turns.push_back(sign); }
};

class RotateButtons : public display_testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>([] { return engine::Vec2(1920, 1080); }));
    view_ = &MakeWith<RotateButtonView>("Templates/Stage/Display/RotateButtons");
    ASSERT_TRUE(view_->canvas && view_->rotateButtonLeft && view_->rotateButtonRight);
    ASSERT_EQ(view_->guides.size(), 2u);
  }
  // The source is set before Initialize, which gets no player controller here, so the carrier is
  // what the view finds as its target.
  void WithCarrier() {
    view_->SetTargetSource([this]() -> IRotateButtonTarget* { return &carrier_; });
    view_->Initialize(data_, nullptr);
  }
  bool Shown() const { return view_->canvas->Enabled(); }
  // Presses the button itself without a pointer event, so a test can tap even while the canvas is
  // hidden.
  void TapLeft() { view_->rotateButtonLeft->Press(); }
  void TapRight() { view_->rotateButtonRight->Press(); }

  RotateButtonView* view_ = nullptr;
  Carrier carrier_;
};

TEST_F(RotateButtons, HiddenWithoutAPlayerEvenWhilePlaying) {
  auto& controller = engine::SceneObject::Create("Players").AddComponent<PlayerController>();
  view_->Initialize(data_, &controller);  // a controller whose list is not made yet
  Play(GameMode::Playing);
  Frames(2);
  EXPECT_FALSE(Shown());
  TapLeft();  // nothing to turn, nothing fails
  view_->Initialize(data_, nullptr);
  Frames(2);
  EXPECT_FALSE(Shown());
}

TEST_F(RotateButtons, ShownExactlyWhileAGroupIsCarriedDuringPlay) {
  WithCarrier();
  struct Case {
    GameMode mode;
    bool carrying;
    bool shown;
  };
  // The cases run one after another on the same view, so they also cover the changes between them:
  // Playing with a group comes both before and after Finish, and the buttons must come back.
  for (const Case& c : {Case{GameMode::Ready, true, false}, Case{GameMode::Playing, false, false},
                        Case{GameMode::Playing, true, true}, Case{GameMode::Finish, true, false},
                        Case{GameMode::Playing, true, true}, Case{GameMode::Playing, false, false}}) {
    Play(c.mode);
    carrier_.carrying = c.carrying;
    Frames(1);
    EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.mode) << " carrying " << c.carrying;
  }
}

TEST_F(RotateButtons, ATapTurnsTheCarriedGroupUnlessTheFingerDragsItOrPlayIsHeld) {
  WithCarrier();
  carrier_.carrying = true;
  Play(GameMode::Playing);
  Frames(1);
  TapLeft();
  TapRight();
  TapRight();
  EXPECT_EQ(carrier_.turns, (std::vector<int>{-1, 1, 1}));

  carrier_.turns.clear();
  carrier_.gesture = GestureState::Drag;
  TapLeft();
  TapRight();
  EXPECT_TRUE(carrier_.turns.empty()) << "a dragging finger turns with a second finger, not the buttons";
  // The drag ends before the pause begins, so the pause alone can be what stops the next tap.
  carrier_.gesture = GestureState::None;

  auto& pause = engine::SceneObject::Create("PauseManager").AddComponent<CorvatApp::PauseManager>();
  pause.Pause();
  TapLeft();
  EXPECT_TRUE(carrier_.turns.empty()) << "paused";
  pause.UnPause();
  Play(GameMode::Finish);
  TapRight();
  EXPECT_TRUE(carrier_.turns.empty()) << "time is up";
  Play(GameMode::Playing);
  TapRight();
  // Exactly one turn: the taps made while dragging, paused or finished were dropped, not kept for
  // later.
  EXPECT_EQ(carrier_.turns, (std::vector<int>{1}));
}

TEST_F(RotateButtons, TheHintsFollowTheGuideSettingWithinAFrame) {
  auto& settings = engine::SceneObject::Create("Settings").AddComponent<CorvatApp::SystemDataRepository>();
  // Switched off before the view is initialized, so the first check shows that Initialize reads
  // the setting itself, without waiting for a frame.
  settings.SetIsShowGuide(false);
  WithCarrier();
  // Gives 1 when all hints are on, 0 when all are off and -1 for a mix, so hints that disagree
  // fail either expectation. An empty list would count as 1, which the fixture's check for two
  // guides rules out.
  auto hintsShown = [&] {
    bool all = true, none = true;
    for (const auto& g : view_->guides) {
      all = all && g->Enabled();
      none = none && !g->Enabled();
    }
    return all ? 1 : none ? 0 : -1;
  };
  EXPECT_EQ(hintsShown(), 0) << "taken at once";
  EXPECT_FALSE(view_->IsGuideActive());
  settings.SetIsShowGuide(true);
  Frames(1);
  EXPECT_EQ(hintsShown(), 1);
  EXPECT_TRUE(view_->IsGuideActive());
  settings.SetIsShowGuide(false);
  Frames(1);
  EXPECT_EQ(hintsShown(), 0);
}

}  // namespace
