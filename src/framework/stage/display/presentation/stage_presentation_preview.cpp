/*
 * Runs the stage's presentations in an endless loop over a GameData of its own, so no real stage
 * is needed. OnStart builds the model and the fake carried group, hands them to whichever views
 * are assigned, and then starts the Run coroutine. Run is the one that sets the game mode and
 * counts the time down here; the views react to the model or are awaited directly. Every reference
 * is looked up again at each use, and an absent view just has its step skipped.
 */
#include "framework/stage/display/presentation/stage_presentation_preview.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/rx/observable.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/stage/display/presentation/bonus_badge.h"
#include "framework/stage/display/presentation/game_camera_controller.h"
#include "framework/stage/display/presentation/game_presentation_view.h"
#include "framework/stage/display/presentation/rotate_button_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {
namespace rx = engine::rx;

// The scene's stand-in for a carried group: carried while the round plays;
// each tap swings its pieces a quarter turn round the group's origin, as a
// carried group's blocks go round its picked cell, each staying upright.
class StagePresentationPreview::CarriedGroup final : public IRotateButtonTarget {
 public:
  engine::Ref<engine::SceneObject> group;
  std::vector<engine::Vec3> laidOut;
  bool carrying = false;

  // Each round picks the pair up as it was laid out.
  void Reset() {
    // The layout is recorded on the first call that finds children and is never taken again, so
    // later rounds undo the turns made by Rotate. The second bound on the loop leaves pieces added
    // after that recording where they are.
    engine::SceneObject* g = group.Get();
    if (!g) return;
    if (laidOut.empty()) {
      for (std::size_t i = 0; i < g->ChildCount(); ++i)
        laidOut.push_back(g->Child(i).LocalPosition());
    }
    for (std::size_t i = 0; i < g->ChildCount() && i < laidOut.size(); ++i)
      g->Child(i).SetLocalPosition(laidOut[i]);
  }

  bool IsOnPickUp() const override { return carrying; }
  // Never Drag, so the buttons' drag check does not block a tap here.
  GestureState TouchGestureState() const override { return GestureState::None; }
  void Rotate(int sign) override {
    engine::SceneObject* g = group.Get();
    if (!g) return;
    const float s = static_cast<float>(sign);
    for (std::size_t i = 0; i < g->ChildCount(); ++i) {
      engine::SceneObject& piece = g->Child(i);
      const engine::Vec3 p = piece.LocalPosition();
      // A quarter turn about the vertical axis, height kept. With sign 1 a piece at (1, 0, 0) goes
      // to (0, 0, -1) and then to (-1, 0, 0); with sign -1 it goes to (0, 0, 1) first. Only the
      // position changes, which is what keeps the piece upright.
      piece.SetLocalPosition({s * p.z, p.y, -s * p.x});
      engine::tween::PunchScale(piece, engine::Vec3(0.15f), 0.2f, 6, 1);
    }
  }
};

// Defined here and not in the header because the unique_ptr members need the full GameData and
// CarriedGroup types to destroy them.
StagePresentationPreview::StagePresentationPreview() = default;
StagePresentationPreview::~StagePresentationPreview() = default;

void StagePresentationPreview::Describe(engine::Describer<StagePresentationPreview>& d) {
  d.Field("presentation", &StagePresentationPreview::presentation).Required();
  d.Field("cameraRig", &StagePresentationPreview::cameraRig);
  d.Field("rotateButtons", &StagePresentationPreview::rotateButtons);
  d.Field("badges", &StagePresentationPreview::badges);
  d.Field("timer", &StagePresentationPreview::timer);
  d.Field("carried", &StagePresentationPreview::carried);
  d.Field("badgePoint", &StagePresentationPreview::badgePoint);
  d.Field("badgeIcons", &StagePresentationPreview::badgeIcons);
  d.Field("waitTime", &StagePresentationPreview::waitTime);
  d.Field("playTime", &StagePresentationPreview::playTime);
  d.Field("badgeInterval", &StagePresentationPreview::badgeInterval);
  d.Field("restTime", &StagePresentationPreview::restTime);
  d.Field("startChallenge", &StagePresentationPreview::startChallenge);
  d.Field("playOnStart", &StagePresentationPreview::playOnStart);
}

void StagePresentationPreview::OnStart() {
  gameData = std::make_unique<GameData>();
  carriedGroup = std::make_unique<CarriedGroup>();
  carriedGroup->group = carried;
  challenge = startChallenge;
  GameData& data = *gameData;
  if (GameCameraController* rig = cameraRig.Get()) rig->Initialize(data);
  if (StageTimerUI* t = timer.Get()) t->Initialize(data);
  if (GamePresentationView* view = presentation.Get()) view->Initialize(data);
  if (RotateButtonView* buttons = rotateButtons.Get()) {
    CarriedGroup* group = carriedGroup.get();
    // The source must be in place because Initialize gets no controller; without it the buttons
    // would find no target and stay hidden. The lambda only borrows the group, which carriedGroup
    // goes on owning.
    buttons->SetTargetSource([group]() -> IRotateButtonTarget* { return group; });
    buttons->Initialize(data, nullptr);
  }
  if (BonusBadgePoolHolder* b = badges.Get()) b->Initialize();
  if (playOnStart) StartRoutine(Run());
}

rx::Routine StagePresentationPreview::Run() {
  GameData& data = *gameData;
  for (;;) {
    data.SetGameMode(GameMode::Wait);
    data.FeverData().ReturnNormalMode();
    data.SetStageLimitTime(playTime);
    data.SetLeftTime(playTime);
    if (GameCameraController* rig = cameraRig.Get()) rig->SetUp();
    if (GamePresentationView* view = presentation.Get()) view->SetUp(data);
    if (BonusBadgePoolHolder* b = badges.Get()) b->SetUp();
    co_await rx::WaitSeconds(waitTime);

    data.SetGameMode(GameMode::Ready);
    // The round waits here until the count-down ends. With no presentation view it goes straight
    // on to Playing.
    if (GamePresentationView* view = presentation.Get()) co_await rx::WaitFor(view->PlayReadyGoAnim(challenge));
    data.SetGameMode(GameMode::Playing);
    carriedGroup->Reset();
    carriedGroup->carrying = true;

    float nextBadge = badgeInterval;
    int rank = 2;
    while (data.GameLeftTime().Value() > 0) {
      co_await rx::NextFrame();
      // Clamped at zero so that a long frame ends the round exactly at 0: with 0.01 s left and a
      // 0.03 s frame, the result is 0 and not -0.02.
      const float left = std::max(0.0f, data.GameLeftTime().Value() - engine::Time::Delta());
      // The mode changes before the zero is written, so whoever reacts to the time reaching zero
      // already finds Finish.
      if (left <= 0) data.SetGameMode(GameMode::Finish);
      data.SetLeftTime(left);
      nextBadge -= engine::Time::Delta();
      BonusBadgePoolHolder* b = badges.Get();
      engine::SceneObject* at = badgePoint.Get();
      // While no badge can be shown the countdown keeps running below zero, so one pops on the
      // first frame that everything is there. The interval then restarts in full and the overshoot
      // is dropped; with the default 12 s and 1.6 s a round shows about seven.
      if (nextBadge <= 0 && b && at && badgeIcons && !badgeIcons->spriteArray.empty()) {
        nextBadge = badgeInterval;
        const int index = HarvestItemThrower::BadgeIconIndex(rank, static_cast<int>(badgeIcons->spriteArray.size()));
        b->ShowBadge(at->Position(), badgeIcons->spriteArray[index]);
        // Ranks run 2, 3, 4, 5 and then 2 again, starting from 2 each round.
        rank = rank >= 5 ? 2 : rank + 1;
      }
    }
    carriedGroup->carrying = false;

    if (GamePresentationView* view = presentation.Get()) co_await rx::WaitFor(view->PlayFinishAnim());
    data.SetGameMode(GameMode::Result);
    co_await rx::WaitSeconds(restTime);
    // Flipped only after the rest, so IsChallengeRound describes the current round to its very
    // end.
    challenge = !challenge;
  }
}

}  // namespace CorvatApp::Harvest
