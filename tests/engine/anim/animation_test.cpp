/*
 * Plays clips, built in code or read from authored YAML, on small scene objects and checks what
 * reaches transforms, active flags and Probe's fields. A clip is added to an Animation or Animator
 * as a named state and played by that name. The fixture then steps frames of a sixtieth of a
 * second, while subscribers collect the names of events and ended states. Two tests play nothing:
 * one parses property paths, the other runs the content check over a YAML node.
 */
#include <gtest/gtest.h>

#include "anim_support.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::anim;
using anim_support::Probe;
using anim_support::ReadAsset;

namespace {

struct AnimTest : testing_support::EngineTest {
  void SetUp() override {
    EngineTest::SetUp();
    // Curves and events refer to the component by the text "Probe", so the type is registered
    // before a test plays or checks a clip that names it.
    Probe::Register();
  }
  // A clip holding `value` on Probe.value for `length` seconds.
  std::unique_ptr<AnimationClip> Constant(float value, float length, WrapMode wrap = WrapMode::Clamp) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetLength(length);
    clip->SetWrap(wrap);
    // Equal keys at both ends keep the curve flat, so the value a test expects does not depend on
    // the moment it samples.
    clip->AddCurve("Probe.value", {Keyframe::At(0, value), Keyframe::At(length, value)});
    return clip;
  }
};
using AnimClipTest = AnimTest;
using AnimatorTest = AnimTest;

}  // namespace

TEST_F(AnimClipTest, PropertyPathsParseOrRefuse) {
  struct Case {
    const char* text;
    bool ok;
    // In the refused rows this field and the two after it are fillers: the loop moves on before
    // comparing them.
    PropertyPath::Kind kind;
    const char* path;
    // Counted from 0, so y is 1, z is 2 and a is 3; a property with a single value, such as
    // active, gives 0.
    int channel;
  };
  const Case cases[] = {
      {"position.y", true, PropertyPath::Kind::Position, "", 1},
      {"Arm/Hand:rotation.z", true, PropertyPath::Kind::Rotation, "Arm/Hand", 2},
      {"Body:scale.x", true, PropertyPath::Kind::Scale, "Body", 0},
      {"Effect:active", true, PropertyPath::Kind::Active, "Effect", 0},
      {"Face:MeshFader.color.a", true, PropertyPath::Kind::Field, "Face", 3},
      {"Probe.value", true, PropertyPath::Kind::Field, "", 0},
      {"position", false, {}, "", 0},
      {"position.w", false, {}, "", 0},
      {"active.x", false, {}, "", 0},
      {"Probe", false, {}, "", 0},
      {"Probe.tint.q", false, {}, "", 0},
      {"Arm:", false, {}, "", 0},
  };
  for (auto& c : cases) {
    auto p = PropertyPath::Parse(c.text);
    ASSERT_EQ(p.has_value(), c.ok) << c.text;
    if (!p) continue;
    EXPECT_EQ(p->kind, c.kind) << c.text;
    EXPECT_EQ(p->path, c.path) << c.text;
    EXPECT_EQ(p->channel, c.channel) << c.text;
  }
}

TEST_F(AnimClipTest, AuthoredClipDrivesTheObjectItsJointsAndFields) {
  auto clip = ReadAsset<AnimationClip>(R"(
length: 2
curves:
  - property: position.y
    keys: [{t: 0, v: 0}, {t: 2, v: 4}]
  - property: Arm/Hand:rotation.z
    keys: [{t: 0, v: 0, ease: InQuad}, {t: 2, v: 90}]
  - property: Arm:Probe.value
    keys: [{t: 1, v: 1, in: 0, out: 0}, {t: 0, v: 0, out: 0}, {t: 2, v: 0, in: 0}]
  - property: Arm:Probe.tint.a
    keys: [{t: 0, v: 1, ease: Step}, {t: 0.9, v: 0.25}]
  - property: Arm/Hand:active
    keys: [{t: 0, v: 1, ease: Step}, {t: 1.5, v: 0}]
)");
  EXPECT_FLOAT_EQ(clip->Length(), 2);
  // Keys out of order are sorted; flat tangents make a smooth hump.
  const Curve& hump = clip->Curves()[2].keys;
  // Zero tangents give 3s^2 - 2s^3, which at s = 0.5 is 0.75 - 0.25 = 0.5. Past the last key, at
  // 3, that key's value holds.
  EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(hump.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(hump.Evaluate(3), 0);

  SceneObject& root = SceneObject::Create("Model");
  SceneObject& arm = SceneObject::Create("Arm", &root);
  SceneObject& hand = SceneObject::Create("Hand", &arm);
  Probe& probe = arm.AddComponent<Probe>();
  auto& player = root.AddComponent<Animation>();
  player.AddState(*clip, "Wave");
  ASSERT_TRUE(player.Play("Wave"));
  // At 1 s the Step curve on tint.a has passed its key at 0.9, while the one on active still holds
  // 1 until 1.5. The 0.6 s further down carries the clock past that key.
  Seconds(1);
  EXPECT_NEAR(root.LocalPosition().y, 2, 1e-3);
  EXPECT_NEAR(hand.LocalEuler().z, 22.5f, 0.05f);  // in-quad at half way: a quarter
  EXPECT_NEAR(probe.value, 1, 1e-3);
  EXPECT_FLOAT_EQ(probe.tint.a, 0.25f);
  EXPECT_TRUE(hand.ActiveSelf());
  Seconds(0.6f);
  EXPECT_FALSE(hand.ActiveSelf());
}

TEST_F(AnimClipTest, EventsFireOnceAcrossFramesAndLoops) {
  // "half" is written before "start" yet expected after it: events fire by time, not by their
  // place in the list.
  auto clip = ReadAsset<AnimationClip>(R"(
length: 1
wrap: Loop
events:
  - {time: 0.5, component: Probe, operation: Say, argument: half}
  - {time: 0, component: Probe, operation: Say, argument: start}
  - {time: 0.9, name: Step}
)");
  SceneObject& o = SceneObject::Create("o");
  Probe& probe = o.AddComponent<Probe>();
  auto& player = o.AddComponent<Animation>();
  player.AddState(*clip, "Loop");
  std::vector<std::string> heard;
  player.EventFired().Subscribe(player.Lifetime(), [&](const ClipEventFired& f) {
    heard.push_back(f.state + ":" + (f.event->name.empty() ? f.event->operation : f.event->name));
  });
  player.Play("Loop");
  // The clip passes 0, 0.5 and 0.9 twice, then 0 once more, and stops short of the third 0.5. That
  // makes five calls of Say and, with the two Steps, seven notices.
  Frames(147);  // 2.45 s
  std::vector<std::string> want{"start", "half", "start", "half", "start"};
  EXPECT_EQ(probe.said, want);
  // Listeners hear every event, those that only have a name too.
  EXPECT_EQ(heard.size(), 7u);
  EXPECT_EQ(heard[2], "Loop:Step");

  // A frame that crosses several loops fires each occurrence once, in order.
  probe.said.clear();
  player.Stop("Loop");
  player.SetSpeed("Loop", 90);  // 1.5 s of clip a frame
  player.Play("Loop");
  // The frame runs from 0 to 1.5 with both ends counted. The Step at 0.9 is crossed as well but
  // calls nothing on Probe, so it leaves no word.
  Frames(1);
  want = {"start", "half", "start", "half"};
  EXPECT_EQ(probe.said, want);
}

TEST_F(AnimClipTest, AClampedStateEndsOnceAndCanRestartFromATime) {
  auto clip = Constant(1, 1);
  // The event sits on the clip's last moment, so it must still fire in the frame that ends the
  // state.
  clip->AddEvent(ClipEvent{1, "", "Probe", "Hit", {}});
  SceneObject& o = SceneObject::Create("o");
  Probe& probe = o.AddComponent<Probe>();
  auto& player = o.AddComponent<Animation>();
  player.AddState(*clip, "Jump");
  std::vector<std::string> ended;
  player.Ended().Subscribe(player.Lifetime(), [&](const std::string& s) { ended.push_back(s); });
  player.Play("Jump");
  Seconds(0.5f);
  // Set back to 0.2 s and played again: it ends 0.8 s later, not 0.5 s.
  player.SetTime("Jump", 0.2f);
  player.Play("Jump");
  // The clock is now at about 0.9. Had the second Play gone on from 0.5, the state would have
  // ended 0.2 s ago.
  Seconds(0.7f);
  EXPECT_TRUE(player.IsPlaying("Jump"));
  EXPECT_TRUE(ended.empty());
  Seconds(0.2f);
  EXPECT_FALSE(player.IsPlaying("Jump"));
  EXPECT_EQ(ended, std::vector<std::string>{"Jump"});
  EXPECT_EQ(probe.hits, 1);
  EXPECT_FLOAT_EQ(probe.value, 1);
  // Ending takes the state's time back to 0, though the field keeps the last value written.
  EXPECT_FLOAT_EQ(player.GetState("Jump")->NormalizedTime(), 0);
  Seconds(0.5f);
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(probe.hits, 1);
}

TEST_F(AnimTest, CrossFadeMovesWeightAndStopsTheOldState) {
  // Both clips drive the same field, so the result shows the weights: at 0.5 each it is 0 * 0.5 +
  // 10 * 0.5 = 5, and a weight off by 0.02 moves it by 0.2.
  auto low = Constant(0, 5, WrapMode::Loop);
  auto high = Constant(10, 5, WrapMode::Loop);
  SceneObject& o = SceneObject::Create("o");
  Probe& probe = o.AddComponent<Probe>();
  auto& player = o.AddComponent<Animation>();
  player.AddState(*low, "Low");
  player.AddState(*high, "High");
  player.Play("Low");
  Frames(1);
  EXPECT_FLOAT_EQ(probe.value, 0);
  ASSERT_TRUE(player.CrossFade("High", 0.5f));
  Seconds(0.25f);
  EXPECT_NEAR(player.GetState("High")->Weight(), 0.5f, 0.02f);
  EXPECT_NEAR(player.GetState("Low")->Weight(), 0.5f, 0.02f);
  EXPECT_NEAR(probe.value, 5, 0.2f);
  Seconds(0.3f);
  EXPECT_FALSE(player.IsPlaying("Low"));
  EXPECT_FLOAT_EQ(player.GetState("High")->Weight(), 1);
  EXPECT_FLOAT_EQ(probe.value, 10);
  // Unknown names change nothing.
  EXPECT_FALSE(player.CrossFade("Missing", 0.2f));
  player.SetSpeed("Missing", 3);
  EXPECT_TRUE(player.IsPlaying("High"));
}

TEST_F(AnimatorTest, ReportsMotionEndAndCountsPastOne) {
  auto jump = Constant(1, 0.5f);
  auto run = Constant(2, 1, WrapMode::Loop);
  SceneObject& o = SceneObject::Create("o");
  Probe& probe = o.AddComponent<Probe>();
  auto& animator = o.AddComponent<Animator>();
  animator.AddState(*jump, "Jump");
  animator.AddState(*run, "Run", 2);
  std::vector<std::string> ended;
  animator.MotionEnded().Subscribe(animator.Lifetime(), [&](const std::string& s) { ended.push_back(s); });

  animator.Play("Jump");
  Seconds(0.4f);
  EXPECT_TRUE(ended.empty());
  Seconds(0.2f);
  EXPECT_EQ(ended, std::vector<std::string>{"Jump"});
  // It holds its last pose and stays current, its time running on.
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  // 0.6 s on a clip of 0.5 s gives about 1.2.
  EXPECT_GT(animator.CurrentNormalizedTime(), 1);
  EXPECT_FLOAT_EQ(probe.value, 1);

  animator.CrossFade("Run", 0.2f);
  Frames(1);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.CurrentStateName(), "Run");
  Seconds(0.3f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(probe.value, 2);
  // At speed 2 the one-second loop goes round in half a second.
  EXPECT_EQ(ended.size(), 1u);
  // Run has had about 0.57 s, or 1.13 rounds at its speed. A looping state reports its end on
  // going round, and its normalized time counts on instead of wrapping.
  Seconds(0.25f);
  EXPECT_EQ(ended, (std::vector<std::string>{"Jump", "Run"}));
  EXPECT_GT(animator.CurrentNormalizedTime(), 1);

  animator.Play("Run", 0);  // restarts from the beginning
  EXPECT_FLOAT_EQ(animator.CurrentNormalizedTime(), 0);
  EXPECT_FALSE(animator.Play("Fly"));
}

TEST_F(AnimClipTest, TheCompilerRefusesPropertiesThatNameNothing) {
  // Keeps just the line of each error. The checks of refs, assets and templates answer yes, so
  // they add nothing to the list.
  struct Collect final : CheckContext {
    std::vector<int> lines;
    void Error(const content::Node& at, std::string) override { lines.push_back(at.line); }
    bool RefAccepts(const content::Node&, bool (*)(EngineObject*)) override { return true; }
    bool AssetAccepts(const content::Node&, bool (*)(const DataAsset*)) override { return true; }
    bool TemplateExists(const content::Node&) override { return true; }
    const OperationInfo* FindOperation(const content::Node&, const std::string&) override { return nullptr; }
  } check;
  auto node = content_compiler::ReadYamlText(R"(curves:
  - {property: Probe.value}
  - {property: positon.y}
  - {property: Probe.missing}
  - {property: Nobody.value}
  - {property: Arm:rotation.z, keys: [{t: 0, v: 1, ease: Wobbly}]}
)",
                                             "clip");
  detail::CheckRecord(DescriptionOf<AnimationClip>(), node, check);
  EXPECT_EQ(check.lines, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(AnimatorTest, ShownAgainItStartsOverFromItsDefaultState) {
  auto ripple = Constant(1, 0.3f);
  SceneObject& o = SceneObject::Create("Ripple");
  o.SetActive(false);
  auto& animator = o.AddComponent<Animator>();
  animator.AddState(*ripple, "Tap");
  // Read while the object is hidden, so the default state is set before the first showing starts
  // it.
  anim_support::ReadFields(animator, "defaultState: Tap");
  o.SetActive(true);
  Seconds(0.5f);
  EXPECT_GE(animator.CurrentNormalizedTime(), 1);
  o.SetActive(false);
  o.SetActive(true);
  // No frame has run since the object was shown, so showing it must itself reset the time from
  // about 1.67.
  EXPECT_FLOAT_EQ(animator.CurrentNormalizedTime(), 0);
  EXPECT_EQ(animator.CurrentStateName(), "Tap");
}
