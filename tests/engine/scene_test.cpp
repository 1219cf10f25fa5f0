/*
 * Builds small object trees, steps them through frames and checks the order of component hooks,
 * when destruction takes effect, and how transforms and searches behave. The recording components
 * append to a shared list that the fixture empties before each test, so a test can compare a whole
 * run of hooks. Destroy only marks an object; updates of that frame still run before the object
 * goes, which many of the expected sequences depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
 public:
  std::string tag;
  void OnCreate() override { calls.push_back(tag + ":create"); }
  void OnEnable() override { calls.push_back(tag + ":enable"); }
  void OnStart() override { calls.push_back(tag + ":start"); }
  void OnUpdate() override { calls.push_back(tag + ":update"); }
  void OnDisable() override { calls.push_back(tag + ":disable"); }
  void OnDestroy() override { calls.push_back(tag + ":destroy"); }
};

class Early : public Component {
 public:
  // Lower values run earlier, so this component updates before those that set no order, even ones
  // created before it.
  static constexpr int kExecutionOrder = -10;
  void OnUpdate() override { calls.push_back("early"); }
};

class Plain : public Component {};

// Starts a link more of the chain from its own start, up to `last`.
class Chain : public Component {
 public:
  int link = 0, last = 0;
  void OnStart() override {
    calls.push_back("link" + std::to_string(link) + ":start");
    if (link == last) return;
    // The new component's OnStart waits for the next frame, which leaves time to set link and last
    // after AddComponent returns. Were it to start at once, it would read both as 0 and end the
    // chain.
    Chain& next = SceneObject::Create("link").AddComponent<Chain>();
    next.link = link + 1;
    next.last = last;
  }
};

class SelfDestroyer : public Component {
 public:
  int updates = 0;
  void OnUpdate() override {
    ++updates;
    Destroy(Object());
    Destroy(Object());  // twice is harmless
  }
};

class Thrower : public Component {
 public:
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

struct SceneTest : testing_support::EngineTest {
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  Recorder& Make(const std::string& tag, SceneObject* parent = nullptr) {
    // On an active object AddComponent runs OnCreate and OnEnable before it returns, so the tag
    // comes too late for those two hooks.
    auto& r = SceneObject::Create(tag, parent).AddComponent<Recorder>();
    r.tag = tag;
    return r;
  }
};

}  // namespace

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
  Recorder& r = Make("a");
  Frames(1);
  Frames(1);
  r.Object().SetActive(false);
  // Enabling again does not repeat OnStart, which runs once in a component's life.
  r.Object().SetActive(true);
  Destroy(r.Object());
  Frames(1);
  // OnCreate ran before the tag was set, so it carries an empty tag.
  std::vector<std::string> want{":create",   ":enable",  "a:start",  "a:update",  "a:update",
                                "a:disable", "a:enable", "a:update", "a:disable", "a:destroy"};
  EXPECT_EQ(calls, want);
}

TEST_F(SceneTest, UpdatesFollowOrderThenCreation) {
  Make("first");
  SceneObject::Create("e").AddComponent<Early>();
  Make("second");
  // This frame uses up the starts, so that after the clear only updates are compared.
  Frames(1);
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "first:update", "second:update"}));
}

TEST_F(SceneTest, InactiveObjectsGetNoHooksAndKeepCreationForLater) {
  SceneObject& parent = SceneObject::Create("p");
  parent.SetActive(false);
  // Under an inactive parent OnCreate is put off as well. By the time it runs the tag is set, so
  // the entry reads "child:create" rather than ":create".
  Recorder& r = Make("child", &parent);
  Frames(2);
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"child:create", "child:enable", "child:start", "child:update"}));
  EXPECT_TRUE(r.IsActiveAndEnabled());
}

TEST_F(SceneTest, WhatIsMadeInAStartStartsOnTheNextFrame) {
  SceneObject::Create("link").AddComponent<Chain>().last = 3;
  // Frame 0 starts link 0, frame 1 starts link 1, and so on, so the list holds frame + 1 entries.
  // Link 3 equals last and makes no successor, which the extra frame below confirms.
  for (int frame = 0; frame <= 3; ++frame) {
    Frames(1);
    EXPECT_EQ(calls.size(), static_cast<std::size_t>(frame + 1));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"link0:start", "link1:start", "link2:start", "link3:start"}));
  Frames(1);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SceneTest, DestroyIsDeferredAndRefsGoStale) {
  SceneObject& o = SceneObject::Create("doomed");
  auto& child = SceneObject::Create("child", &o).AddComponent<Plain>();
  Ref<SceneObject> ro(&o);
  Ref<Plain> rc(&child);
  // Only the parent is destroyed here; the child's reference must go stale with it.
  Destroy(o);
  EXPECT_TRUE(ro);  // still there until the frame ends
  EXPECT_TRUE(o.IsDestroying());
  Frames(1);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc);
  EXPECT_EQ(rc.Get(), nullptr);
}

TEST_F(SceneTest, DestroyFromOwnHandlerIsSafe) {
  auto& s = SceneObject::Create("s").AddComponent<SelfDestroyer>();
  Ref<SelfDestroyer> r(&s);
  Frames(3);
  EXPECT_FALSE(r);
}

TEST_F(SceneTest, DisableAndDestroyHooksCoverTheSubtreeBeforeAnythingGoes) {
  Recorder& root = Make("root");
  Make("kid", &root.Object());
  Frames(1);
  calls.clear();
  Destroy(root.Object());
  Frames(1);
  // The frame's updates still run; then the whole subtree is disabled, then destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"root:update", "kid:update", "root:disable", "kid:disable", "root:destroy",
                                             "kid:destroy"}));
}

TEST_F(SceneTest, AHookThatThrowsIsLoggedWithItsPath) {
  std::vector<std::string> lines;
  auto listen = Log::Listen([&](const LogMessage& m) {
    if (m.level == LogLevel::Error) lines.push_back(m.text);
  });
  SceneObject& p = SceneObject::Create("Field");
  SceneObject::Create("Crop", &p).AddComponent<Thrower>();
  // Throwing does not switch the component off: it throws again on the second frame, so two frames
  // log two errors.
  ExpectErrors(2);
  Frames(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Field/Crop"), std::string::npos);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(SceneTest, TransformsCompose) {
  SceneObject& parent = SceneObject::Create("p");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEuler({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  SceneObject& child = SceneObject::Create("c", &parent);
  child.SetLocalPosition({0, 0, 1});
  // +90 about y takes +z to +x.
  Vec3 p = child.Position();
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's
  // 10, which gives x = 12.
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // Leaving the parent keeps the world placement, so the parent's scale of 2 moves into the
  // child's local scale.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.Position().x, 12, 1e-4);
  EXPECT_NEAR(child.LocalScale().x, 2, 1e-4);
  // None of the angles is near 90 degrees, where different Euler angles can describe the same
  // rotation and the round trip could return others.
  Vec3 e = QuatToEuler(EulerToQuat({30, 40, 50}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);
  EXPECT_NEAR(e.z, 50, 1e-3);
}

TEST_F(SceneTest, FindsByTypeAndInterfaceAcrossScenes) {
  struct Marker {
    virtual ~Marker() = default;
  };
  struct Tagged : Component, Marker {};
  SceneObject& a = SceneObject::Create("a");
  auto& t = SceneObject::Create("b", &a).AddComponent<Tagged>();
  EXPECT_EQ(World().FindObjectOfType<Tagged>(), &t);
  // Marker is not a Component, so the search must match any base of the object. The expected
  // pointer is the Marker part of t, hence the cast.
  EXPECT_EQ(World().FindObjectOfType<Marker>(), static_cast<Marker*>(&t));
  // The search skips objects made inactive by a parent unless its argument is true.
  a.SetActive(false);
  EXPECT_EQ(World().FindObjectOfType<Tagged>(), nullptr);
  EXPECT_EQ(World().FindObjectOfType<Tagged>(true), &t);
  World().KeepAcrossLoads(a);
  EXPECT_EQ(a.GetScene(), &World().PersistentScene());
  // The object now lives in the persistent scene, so finding it shows that the search is not
  // limited to one scene.
  EXPECT_EQ(World().FindObjectOfType<Tagged>(true), &t);
  Ref<Marker> rm(static_cast<Marker*>(&t));
  EXPECT_TRUE(rm);
}

TEST_F(SceneTest, DestroyFromATweenCompletionOrAStreamHandlerIsSafe) {
  SceneObject& a = SceneObject::Create("a");
  Ref<SceneObject> ra(&a);
  // The tween's target is destroyed from the tween's own completion, while the tween is still
  // being processed.
  tween::LocalMove(a, {1, 0, 0}, 0.1f).OnComplete([&a] { Destroy(a); });
  SceneObject& b = SceneObject::Create("b");
  Ref<SceneObject> rb(&b);
  auto& holder = b.AddComponent<Plain>();
  rx::Subject<int> s;
  // The subscription is tied to the component's lifetime. The handler holds b by reference, so it
  // must not run once b is gone.
  s.AsObservable().Subscribe(holder.Lifetime(), [&b](int) {
    Destroy(b);
    Destroy(b);
  });
  s.OnNext(1);
  // Long enough for the 0.1 s tween to complete and for both deferred destructions to take effect.
  Seconds(0.3f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  s.OnNext(2);  // the destroyed owner's subscription went with it
}
