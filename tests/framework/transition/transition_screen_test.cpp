/*
 * Runs a TransitionScreen over bare scene objects and checks what its callers see: when callbacks
 * run, what finished() says, which style root is shown and which values a style leaves behind.
 * StartFadeOut covers the screen and StartFadeIn uncovers it, through the styles chosen beforehand
 * with SetTransitionType, the uncover's style given first. The fixture makes all three styles last
 * half a second, so the tests step time to one side of 0.5 s and look.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/timeline.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/scene_sequencer.h"
#include "framework/transition/transition_fade.h"
#include "framework/transition/transition_screen_fade_param.h"
#include "framework/transition/transition_timeline.h"
#include "framework/transition/transition_wipe.h"
#include "framework/transition_screen.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;
using Type = TransitionScreen::TransitionType;

namespace {

// The transition screen as the persistent scene authors it: a fade over a
// black cover, a wipe with a mask and a timeline for each direction.
class TransitionScreenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& o = SceneObject::Create("TransitionScreen");
    screen = &o.AddComponent<TransitionScreen>();

    fadeRoot = &SceneObject::Create("Fade", &o);
    group = &fadeRoot->AddComponent<engine::ui::CanvasGroup>();
    cover = &SceneObject::Create("Cover", fadeRoot).AddComponent<engine::ui::Image>();
    cover->color = engine::Color{0, 0, 0, 1};
    fade = &o.AddComponent<TransitionFade>();
    fade->transitionRoot = fadeRoot;
    fade->image = cover;
    fade->defaultDuration = 0.5f;
    fade->defaultInDuration = 0.5f;
    fade->defaultOutDuration = 0.5f;

    wipeRoot = &SceneObject::Create("Wipe", &o);
    mask = &SceneObject::Create("Mask", wipeRoot);
    // Scale 4 is the mask's open size: a wipe's cover shrinks it to 0 and its uncover brings it
    // back to 4.
    mask->SetLocalScale(engine::Vec3(4, 4, 1));
    wipe = &o.AddComponent<TransitionWipe>();
    wipe->transitionRoot = wipeRoot;
    wipe->mask = mask;
    wipe->defaultDuration = 0.5f;

    timelineRoot = &SceneObject::Create("Timeline", &o);
    timelineRoot->AddComponent<engine::ui::CanvasGroup>();
    // One clip serves both players, which get only a raw pointer to it, so the fixture keeps it
    // alive for the whole test.
    clip = std::make_unique<engine::anim::Timeline>();
    clip->SetDuration(0.5f);
    auto& in = SceneObject::Create("In", &o).AddComponent<engine::anim::TimelinePlayer>();
    auto& out = SceneObject::Create("Out", &o).AddComponent<engine::anim::TimelinePlayer>();
    in.SetTimeline(clip.get());
    out.SetTimeline(clip.get());
    timeline = &o.AddComponent<TransitionTimeline>();
    timeline->transitionRoot = timelineRoot;
    timeline->inTimeline = &in;
    timeline->outTimeline = &out;
    Frames(1);
  }

  TransitionScreen* screen = nullptr;
  TransitionFade* fade = nullptr;
  TransitionWipe* wipe = nullptr;
  TransitionTimeline* timeline = nullptr;
  SceneObject *fadeRoot = nullptr, *wipeRoot = nullptr, *timelineRoot = nullptr, *mask = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  engine::ui::Image* cover = nullptr;
  std::unique_ptr<engine::anim::Timeline> clip;
};

TEST_F(TransitionScreenTest, AFadeCoversAndUncoversOnUnscaledTime) {
  EXPECT_TRUE(screen->finished()) << "nothing has run yet";
  EXPECT_FALSE(fadeRoot->ActiveSelf());
  // At scale 0 scaled time stands still, so only a move that counts unscaled time can end.
  engine::Time::SetScale(0);

  bool covered = false;
  // A duration of 0 does not mean at once: the default of 0.5 s is used, so 0.3 s is too short and
  // 0.3 + 0.25 = 0.55 s is enough.
  screen->StartFadeOut(0, [&] { covered = true; });
  EXPECT_FALSE(screen->finished());
  EXPECT_TRUE(fadeRoot->ActiveSelf());
  Seconds(0.3f);
  EXPECT_FALSE(covered);
  Seconds(0.25f);
  EXPECT_TRUE(covered) << "the default duration applies, paused or not";
  EXPECT_TRUE(screen->finished());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(fadeRoot->ActiveSelf()) << "a cover leaves the root shown";

  bool uncovered = false;
  screen->StartFadeIn(-1, [&] { uncovered = true; });
  EXPECT_TRUE(screen->IsFadeIn());
  Seconds(0.55f);
  EXPECT_TRUE(uncovered) << "a negative duration means the default";
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(fadeRoot->ActiveSelf());
  // The scale is set by a static call, so it is put back by hand; a failed EXPECT does not leave
  // the test early, so this line still runs.
  engine::Time::SetScale(1);
}

TEST_F(TransitionScreenTest, AnUncoverThroughAStyleFallsBackToFadeAndOneWithNoneDoesNot) {
  screen->SetTransitionType(Type::None, Type::Timeline);
  bool covered = false;
  screen->StartFadeOut(0, [&] { covered = true; });
  EXPECT_TRUE(timelineRoot->ActiveSelf());
  Seconds(0.6f);
  EXPECT_TRUE(covered) << "the out timeline has stopped";
  bool uncovered = false;
  screen->StartFadeIn(0, [&] { uncovered = true; });
  EXPECT_TRUE(uncovered) << "None runs the callback at once";
  EXPECT_EQ(screen->InTransitionType(), Type::None);
  EXPECT_EQ(screen->OutTransitionType(), Type::Timeline);

  screen->SetTransitionType(Type::Timeline, Type::None);
  covered = false;
  screen->StartFadeOut(0, [&] { covered = true; });
  EXPECT_TRUE(covered);
  EXPECT_TRUE(screen->finished());
  uncovered = false;
  screen->StartFadeIn(0, [&] { uncovered = true; });
  EXPECT_FALSE(screen->finished());
  Seconds(0.6f);
  EXPECT_TRUE(uncovered);
  EXPECT_FALSE(timelineRoot->ActiveSelf());
  // An uncover that ran through a style puts both styles back to Fade when it ends, so a caller
  // must choose again before its next cover.
  EXPECT_EQ(screen->InTransitionType(), Type::Fade);
  EXPECT_EQ(screen->OutTransitionType(), Type::Fade);
}

TEST_F(TransitionScreenTest, AWipeCentreServesOneMoveOnly) {
  screen->SetTransitionType(Type::Wipe, Type::Wipe);
  wipe->SetNextWipeOutCentar(engine::Vec2(100, 50));
  screen->StartFadeOut(0, nullptr);
  EXPECT_FLOAT_EQ(mask->LocalPosition().x, 100);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(mask->LocalScale().x, 0) << "a mask at scale 0 covers the screen";

  screen->StartFadeIn(0, nullptr);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(mask->LocalScale().x, 4);
  EXPECT_FALSE(wipeRoot->ActiveSelf());
  // Moving the mask to 7 tells the two cases apart: a centre still kept would pull it back to 100.
  mask->SetLocalPosition(engine::Vec3(7, 0, 0));
  screen->SetTransitionType(Type::Wipe, Type::Wipe);
  screen->StartFadeOut(0, nullptr);
  EXPECT_FLOAT_EQ(mask->LocalPosition().x, 7) << "the centre was used up";
}

TEST_F(TransitionScreenTest, ALoadersFadeSettingsLastUntilTheUncoverEnds) {
  SceneObject& loaderObject = SceneObject::Create("Loader");
  auto& param = loaderObject.AddComponent<TransitionScreenFadeParam>();
  param.useColor = true;
  // The 0.3 is dropped: the cover takes the red but stays opaque, or the group at alpha 1 would
  // still let the scene through.
  param.imageColor = engine::Color{1, 0, 0, 0.3f};
  param.useDuration = true;
  param.inDuration = 1;
  param.outDuration = 1;
  param.Apply();
  EXPECT_EQ(cover->color, (engine::Color{1, 0, 0, 1})) << "the visible alpha is the group's";

  bool covered = false;
  screen->StartFadeOut(0, [&] { covered = true; });
  // 0.6 s is past the default of 0.5 but short of the loader's 1; 0.6 + 0.45 = 1.05 s is past
  // both.
  Seconds(0.6f);
  EXPECT_FALSE(covered) << "the loader's out-duration applies";
  Seconds(0.45f);
  EXPECT_TRUE(covered);
  // The settings are given back in two steps: the out-duration once the cover ends, the
  // in-duration and the colour only after the uncover, which still needs them.
  EXPECT_FLOAT_EQ(fade->defaultOutDuration, 0.5f);
  EXPECT_FLOAT_EQ(fade->defaultInDuration, 1);

  screen->StartFadeIn(0, nullptr);
  Seconds(1.05f);
  EXPECT_EQ(cover->color, (engine::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(fade->defaultInDuration, 0.5f);
}

TEST_F(TransitionScreenTest, ALoaderAppliesItsFadeSettingsBeforeAskingForTheChange) {
  SceneObject& loaderObject = SceneObject::Create("Loader");
  loaderObject.AddComponent<SimpleSceneLoader>();
  auto& param = loaderObject.AddComponent<TransitionScreenFadeParam>();
  param.useEaseType = true;
  param.inEaseType = engine::tween::Ease::Linear;
  param.outEaseType = engine::tween::Ease::InQuad;
  // Apply is not called here, and no frame runs before the checks, so the values must reach the
  // fade by the time LoadSceneList returns.
  loaderObject.GetComponent<SimpleSceneLoader>()->LoadSceneList();
  EXPECT_EQ(fade->fadeInEaseType, engine::tween::Ease::Linear);
  EXPECT_EQ(fade->fadeOutEaseType, engine::tween::Ease::InQuad);
}

}  // namespace

TEST_F(TransitionScreenTest, ACoverAskedForDuringAnUncoverIsNotUndoneByIt) {
  bool covered = false;
  screen->StartFadeOut(0, [] {});
  Seconds(0.6f);
  screen->StartFadeIn(0, [] {});
  Seconds(0.25f);
  screen->StartFadeOut(0, [&] { covered = true; });
  // Past the moment the uncover would have ended: it must not hide the cover now rising.
  Seconds(0.3f);
  // 0.25 + 0.3 = 0.55 s have passed since the uncover began, but only 0.3 s of the new cover, so
  // the root has to be shown and the move still running.
  EXPECT_TRUE(fadeRoot->ActiveSelf());
  EXPECT_FALSE(screen->finished());
  Seconds(0.25f);
  EXPECT_TRUE(covered);
  EXPECT_TRUE(fadeRoot->ActiveSelf());
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(TransitionScreenTest, AMoveCutShortStillReportsToItsCaller) {
  for (Type style : {Type::Fade, Type::Wipe, Type::Timeline}) {
    SCOPED_TRACE(static_cast<int>(style));
    int covered = 0, uncovered = 0;
    screen->SetTransitionType(style, style);
    // Adding 1 and 10 shows who reported and how often: 11 is each caller once, while 2 or 21
    // would mean that one was called twice.
    screen->StartFadeOut(0, [&] { ++covered; });
    Seconds(0.2f);
    screen->StartFadeOut(0, [&] { covered += 10; });
    EXPECT_EQ(covered, 1) << "the first cover's caller hears of its end";
    Seconds(0.2f);
    screen->StartFadeIn(0, [&] { ++uncovered; });
    // Starting the uncover ends the second cover 0.2 s in, and its callback has run before
    // StartFadeIn returns.
    EXPECT_EQ(covered, 11);
    Seconds(0.6f);
    EXPECT_EQ(uncovered, 1);
    EXPECT_EQ(covered, 11) << "nothing reports twice";
    EXPECT_TRUE(screen->finished());
  }
}

TEST_F(TransitionScreenTest, AnUncoverCutShortLeavesTheStylesToTheMoveThatCutIt) {
  screen->SetTransitionType(Type::Wipe, Type::Wipe);
  screen->StartFadeOut(0, nullptr);
  Seconds(0.6f);
  screen->StartFadeIn(0, nullptr);
  Seconds(0.2f);
  // The new styles are set while the wipe's uncover still runs. Starting the cover then ends that
  // uncover, and its usual reset to Fade must not replace the Timeline chosen here.
  screen->SetTransitionType(Type::Wipe, Type::Timeline);
  screen->StartFadeOut(0, nullptr);
  EXPECT_EQ(screen->OutTransitionType(), Type::Timeline);
  EXPECT_FALSE(screen->finished()) << "the timeline's cover is what the screen waits on";
}

TEST_F(TransitionScreenTest, TheSweepSortsOverEverythingWhileItMovesAndBelowTheScreensOnceItCovers) {
  // The canvas comes after SetUp's frame, so the timeline cannot rely on having looked it up at
  // start-up.
  auto& canvas = timelineRoot->AddComponent<engine::ui::Canvas>();
  screen->SetTransitionType(Type::Timeline, Type::Timeline);
  screen->StartFadeOut(0, nullptr);
  EXPECT_EQ(canvas.sortingOrder, timeline->movingSortingOrder);
  Seconds(0.6f);
  EXPECT_EQ(canvas.sortingOrder, timeline->coveredSortingOrder);
  EXPECT_LT(timeline->coveredSortingOrder, 100) << "the slot screen opens over the title's sweep";
  screen->StartFadeIn(0, nullptr);
  EXPECT_EQ(canvas.sortingOrder, timeline->movingSortingOrder);
}
