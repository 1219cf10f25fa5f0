/*
 * Tests the small animated creatures and the effect set that groups them around an icon. A
 * creature registers its clips once, plays states by label and passes on the events raised by a
 * clip. The effect set goes through a fixed course: SetUp places the hidden icon and hides the
 * creatures, ShowAsObservable brings both in, Somersault plays until the first event hides the
 * group, and ThrowItem sends the icon to the throw point. All clips and tweens have round lengths,
 * so the tests step the time to just before and just after each change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/register_types.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/content/node.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/save_flags.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"
#include "framework/stage/helpers/sproutling_animation.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;
using engine::Vec3;
using engine::anim::AnimationClip;
using engine::anim::Keyframe;

namespace {

// Creatures made in code with three clips: an endless idle bob, a one-second
// hop, and a one-second somersault raising "Throw" halfway and "Land" near its end.
class HelperSproutlingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The engine fixture is set up before the types are registered and anything is built on them.
    EngineTest::SetUp();
    app::RegisterTypes();
    idle_.SetLength(1);
    idle_.SetWrap(engine::anim::WrapMode::Loop);
    idle_.AddCurve("position.y", {Keyframe::At(0, 0), Keyframe::At(0.5f, 0.2f), Keyframe::At(1, 0)});
    hop_.SetLength(1);
    hop_.AddCurve("position.y", {Keyframe::At(0, 0), Keyframe::At(1, 1)});
    somersault_.SetLength(1);
    somersault_.AddCurve("rotation.x", {Keyframe::At(0, 0), Keyframe::At(1, 360)});
    // The events call the receiver by component and operation name, so both strings must match the
    // registered names letter for letter, spelling included.
    for (auto [time, name] : {std::pair{0.5f, "Throw"}, std::pair{0.8f, "Land"}}) {
      engine::anim::ClipEvent e;
      e.time = time;
      e.component = "SimpleEventReceiver";
      e.operation = "RecieveEvent";
      e.argument.node = engine::content::Node::String(name);
      somersault_.AddEvent(e);
    }
    // Each entry gives label, clip, fade length and speed. At speed 2 the one-second hop is over
    // in half a second.
    clips_.clipDataList = {{"Idle", &idle_, 0.2f, 1}, {"Hop", &hop_, 0.1f, 2}, {"Somersault", &somersault_, 0.25f, 1}};
  }

  // Builds a creature with all its parts on one object and wires the references by hand, as no
  // prefab does it here. It is not initialized yet, so a test can still swap clipData.
  SproutlingAnimationWithEvent& Creature(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.AddComponent<engine::anim::Animation>();
    auto& changer = o.AddComponent<SimpleAnimationChanger>();
    auto& receiver = o.AddComponent<SimpleEventReceiver>();
    auto& creature = o.AddComponent<SproutlingAnimationWithEvent>();
    creature.animationChanger = &changer;
    creature.clipData = &clips_;
    creature.eventReciever = &receiver;
    return creature;
  }
  engine::anim::Animation& Anim(SproutlingAnimation& c) { return *c.Object().GetComponent<engine::anim::Animation>(); }

  // An effect set of two creatures whose icon pops in over 0.3 s.
  HelperSproutlingEffectSet& EffectSet() {
    SceneObject& icon = SceneObject::Create("IconTemplate");
    auto& scale = icon.AddComponent<TweenScale>();
    TweenScaleInfo pop;
    pop.tweenName = "Show";
    pop.duration = 0.3f;
    pop.from = Vec3(0);
    pop.to = Vec3(1);
    pop.easeType = engine::tween::Ease::Linear;
    scale.tweens = {pop};
    icon.AddComponent<TweenAnimator>().tweeners = {&scale};
    // The template is inactive, and the icon made from it must be hidden as well until the set is
    // shown.
    icon.SetActive(false);

    SceneObject& root = SceneObject::Create("EffectSet");
    // The group stands away from the origin, so a mix-up of local and world positions would show
    // in the results.
    root.SetLocalPosition(Vec3(5, 0, 0));
    auto& set = root.AddComponent<HelperSproutlingEffectSet>();
    // Creatures and default labels belong together by index: the left one idles, the right one
    // hops.
    set.sproutlings = {&Creature("Left", &root), &Creature("Right", &root)};
    set.defaultStateLabels = {"Idle", "Hop"};
    set.iconPrefab = Prefab{nullptr, &icon};
    SceneObject& point = SceneObject::Create("IconPoint", &root);
    point.SetLocalPosition(Vec3(0, 1, 0));
    set.iconPoint = &point;
    return set;
  }

  // clips_ holds the addresses of the three clips, so they are kept as members for the whole test.
  AnimationClip idle_, hop_, somersault_;
  AnimationClipData clips_;
};

}  // namespace

TEST_F(HelperSproutlingTest, ClipsAreRegisteredOnceAtTheirSpeedAndAMissingLabelIsAFault) {
  SproutlingAnimationWithEvent& c = Creature("Sproutling");
  EXPECT_FALSE(c.IsInitialized());
  c.Initialize();
  // The second call must change nothing: the state count below stays at 3, one for each clip.
  c.Initialize();
  EXPECT_TRUE(c.IsInitialized());
  EXPECT_EQ(Anim(c).StateCount(), 3u);
  EXPECT_FLOAT_EQ(Anim(c).GetState("Hop")->Speed(), 2);
  EXPECT_FLOAT_EQ(c.GetClipData("Somersault").fadeLength, 0.25f);
  EXPECT_THROW(c.GetClipData("Dance"), std::invalid_argument);
}

TEST_F(HelperSproutlingTest, PlayingAgainRestartsAtTheGivenTimeAndCompletesAtItsNewEnd) {
  SproutlingAnimationWithEvent& c = Creature("Sproutling");
  c.clipData = nullptr;
  // The same hop at speed 1, so that it lasts its full second and its height can be read as its
  // time. It is assigned before Initialize, which registers the clips just once.
  AnimationClipData slow;
  slow.clipDataList = {{"Hop", &hop_, 0.1f, 1}};
  c.clipData = &slow;
  c.Initialize();
  bool first = false, second = false;
  engine::rx::Disposables subs;
  c.PlayAsObservable("Hop", 0).Subscribe(subs, [&] { first = true; });
  Seconds(0.6f);
  // 0.6 s into the first run the hop goes back to 0.2 s, which leaves 0.8 s to play. The wait of
  // 0.7 s below is thus still too short, although the first run would have ended by then, and the
  // further 0.2 s is enough.
  c.PlayAsObservable("Hop", 0.2f).Subscribe(subs, [&] { second = true; });
  Frames(1);
  // The tolerance covers the movement of the one frame that has been run.
  EXPECT_NEAR(c.Object().LocalPosition().y, 0.2f, 0.03f) << "restarted at 0.2 s";
  Seconds(0.7f);
  EXPECT_FALSE(second);
  Seconds(0.2f);
  EXPECT_TRUE(second);
  EXPECT_TRUE(first) << "the earlier wait ends with the state too";
  EXPECT_NEAR(c.Object().LocalPosition().y, 1, 1e-4f);
}

TEST_F(HelperSproutlingTest, AOneselfCreaturePlaysItsStateEachTimeItIsShown) {
  SproutlingAnimationWithEvent& c = Creature("DustBoxSproutling");
  auto& oneself = c.Object().AddComponent<SproutlingAnimationOneself>();
  oneself.sproutlingAnimation = &c;
  oneself.startState = "Hop";
  // From 0.25 s at speed 2 the hop has 0.75 / 2 = 0.375 s to go, well within the second waited
  // below.
  oneself.startTime = 0.25f;
  Frames(1);
  EXPECT_TRUE(c.IsInitialized());
  EXPECT_TRUE(Anim(c).IsPlaying("Hop"));
  Seconds(1);
  EXPECT_FALSE(Anim(c).IsPlaying("Hop"));
  c.Object().SetActive(false);
  Frames(1);
  c.Object().SetActive(true);
  // No frame is run after showing the object: the state starts during SetActive itself, so its
  // time is still exactly the start time.
  EXPECT_TRUE(Anim(c).IsPlaying("Hop"));
  EXPECT_NEAR(Anim(c).GetState("Hop")->Time(), 0.25f, 1e-4f);
}

TEST_F(HelperSproutlingTest, SetUpPlacesTheHiddenIconAndHidesTheCreatures) {
  HelperSproutlingEffectSet& set = EffectSet();
  SceneObject& canvas = SceneObject::Create("IntroCanvas");
  // The arguments are the icon's parent, its position there and the point it will later be thrown
  // to. The position has two coordinates and gets a z of 0.
  set.SetUp(&canvas, {120, -40}, Vec3(3, 2, 1));
  SceneObject* icon = set.iconObj.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Parent(), &canvas);
  EXPECT_EQ(icon->LocalPosition(), Vec3(120, -40, 0));
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_EQ(set.throwPoint, Vec3(3, 2, 1));
  for (const auto& s : set.sproutlings) {
    EXPECT_TRUE(s->IsInitialized());
    EXPECT_FALSE(s->Object().ActiveSelf());
  }
}

TEST_F(HelperSproutlingTest, ShowingPlaysEachCreaturesStateAndCompletesWithTheIcon) {
  HelperSproutlingEffectSet& set = EffectSet();
  set.SetUp(&SceneObject::Create("IntroCanvas"), {0, 0}, Vec3(0));
  bool shown = false;
  engine::rx::Disposables subs;
  // Completion follows the icon's 0.3 s pop and not the creatures, as the idle loop of the left
  // one never ends. So it is still open at 0.2 s and done at 0.4 s.
  set.ShowAsObservable().Subscribe(subs, [&] { shown = true; });
  EXPECT_TRUE(set.iconObj->ActiveSelf());
  EXPECT_TRUE(Anim(*set.sproutlings[0]).IsPlaying("Idle"));
  EXPECT_TRUE(Anim(*set.sproutlings[1]).IsPlaying("Hop"));
  EXPECT_TRUE(set.sproutlings[1]->Object().ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(shown);
  Seconds(0.2f);
  EXPECT_TRUE(shown);
}

TEST_F(HelperSproutlingTest, TheFirstSomersaultEventHidesTheCreaturesAndLaterOnesDoNothingMore) {
  HelperSproutlingEffectSet& set = EffectSet();
  set.SetUp(&SceneObject::Create("IntroCanvas"), {0, 0}, Vec3(0));
  engine::rx::Disposables subs;
  set.ShowAsObservable().Subscribe(subs, [] {});
  std::vector<std::string> events;
  set.Somersault().Subscribe(subs, [&](const std::string& e) {
    events.push_back(e);
    // Checked inside the subscriber, because the creatures must already be hidden when the event
    // is heard, not just some time later.
    if (e == "Throw") {
      for (const auto& s : set.sproutlings)
        EXPECT_FALSE(s->Object().ActiveSelf());
    }
  });
  // The somersault raises "Throw" at 0.5 s, so the two waits stop at 0.4 s and 0.6 s, on either
  // side of it.
  Seconds(0.4f);
  EXPECT_TRUE(set.sproutlings[0]->Object().ActiveSelf());
  Seconds(0.2f);
  ASSERT_EQ(events, (std::vector<std::string>{"Throw"}));
  for (const auto& s : set.sproutlings)
    EXPECT_FALSE(s->Object().ActiveSelf());

  // Later events of the first creature leave the group as it is.
  set.sproutlings[1]->Object().SetActive(true);
  // The event is sent by hand, as the hidden creature is no longer playing its clip. It must still
  // reach the stream, but without hiding the creature that was just shown again.
  set.sproutlings[0]->eventReciever->RecieveEvent("Land");
  EXPECT_EQ(events, (std::vector<std::string>{"Throw", "Land"}));
  EXPECT_TRUE(set.sproutlings[1]->Object().ActiveSelf());
}

TEST_F(HelperSproutlingTest, TheThrowLandsAtThePointScaledAndHiddenAndTheStreamIsShared) {
  HelperSproutlingEffectSet& set = EffectSet();
  set.SetUp(&SceneObject::Create("IntroCanvas"), {0, 0}, Vec3(-4, 6, 0));
  engine::rx::Disposables subs;
  set.ShowAsObservable().Subscribe(subs, [] {});
  // Lets the 0.3 s pop finish, so that the icon is at full scale when the throw begins.
  Seconds(0.5f);
  int landed = 0;
  // A flight of 1 second down to scale 0. The returned stream is kept so that it can be subscribed
  // twice.
  auto landing = set.ThrowItem(1, 0, engine::tween::Ease::InQuad);
  landing.Subscribe(subs, [&] { landed++; });
  Seconds(0.5f);
  EXPECT_TRUE(set.iconObj->ActiveSelf());
  EXPECT_LT(set.iconObj->LocalScale().x, 1);
  Seconds(0.6f);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(set.iconObj->ActiveSelf());
  // The landing is compared in world space, since the icon hangs under the canvas and not under
  // the group.
  EXPECT_NEAR(glm::length(set.iconObj->Position() - Vec3(-4, 6, 0)), 0, 1e-4f);
  EXPECT_EQ(set.iconObj->LocalScale(), Vec3(0));

  // Subscribing later neither throws again nor waits: it hears the landing.
  landing.Subscribe(subs, [&] { landed++; });
  EXPECT_EQ(landed, 2);
  // Waits as long as a whole throw would take, to show that the second subscription did not start
  // another one.
  Seconds(1);
  EXPECT_FALSE(set.iconObj->ActiveSelf());
}
