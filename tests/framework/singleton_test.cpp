/*
 * Checks how a single-instance manager registers, survives a scene unload and gives up its place,
 * with PauseManager as the sample, then a few device set-up components. The tests build scene
 * objects on the fixture's engine and step frames, since loading and some component work finish in
 * a later frame. Where a component reads its fields on creation, its object stays inactive until
 * they are set.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "fake_platform.h"
#include "framework/device_setup.h"
#include "framework/time_scale_manager.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

struct SingletonTest : testing_support::EngineTest {
  // A root object in a loaded scene, as a scene's content would make it.
  engine::Scene& LoadedScene() {
    struct Empty : engine::SceneSource {
      bool HasScene(std::string_view) const override { return true; }
      void BuildScene(std::string_view, engine::Scene&) override {}
    };
    static Empty source;
    // The world gets the address of the source and uses it after this call, so the source is
    // static and outlives the function.
    World().SetSceneSource(&source);
    auto op = World().LoadSceneAsync("Common");
    Frames(1);
    return *op->GetScene();
  }
};

}  // namespace

TEST_F(SingletonTest, TheFirstManagerRegistersAndIsKeptASecondCopyDestroysItself) {
  LoadedScene();
  auto& first = SceneObject::Create("PauseManager").AddComponent<PauseManager>();
  SceneObject& copy = SceneObject::Create("PauseManager (copy)");
  copy.AddComponent<PauseManager>();
  EXPECT_EQ(PauseManager::Instance(), &first);
  // The manager now belongs to the persistent scene, so unloading "Common" below leaves it alive
  // and registered.
  EXPECT_EQ(first.Object().GetScene(), &World().PersistentScene());
  EXPECT_TRUE(copy.IsDestroying());

  World().UnloadSceneAsync("Common");
  Frames(2);
  EXPECT_EQ(PauseManager::Instance(), &first);
}

TEST_F(SingletonTest, InstanceSearchesOnlyWhileEmptyAndADestroyedManagerReadsAsEmpty) {
  EXPECT_EQ(PauseManager::Instance(), nullptr);
  EXPECT_TRUE(PauseManager::IsNullInstance());

  SceneObject& holder = SceneObject::Create("Holder");
  // Components added to an inactive object are not created yet, so the manager stays unregistered
  // until the holder is switched on.
  holder.SetActive(false);
  auto& manager = holder.AddComponent<PauseManager>();
  EXPECT_TRUE(PauseManager::IsNullInstance());  // not created yet, and IsNullInstance never searches
  holder.SetActive(true);
  EXPECT_EQ(PauseManager::Instance(), &manager);

  World().Destroy(holder);
  EXPECT_TRUE(PauseManager::IsNullInstance());
  Frames(1);
  EXPECT_EQ(PauseManager::Instance(), nullptr);
  auto& next = SceneObject::Create("Next").AddComponent<PauseManager>();
  EXPECT_EQ(PauseManager::Instance(), &next);
}

TEST_F(SingletonTest, TheEngineMadeAgainStartsWithNoManagers) {
  SceneObject::Create("PauseManager").AddComponent<PauseManager>();
  ASSERT_FALSE(PauseManager::IsNullInstance());
  // The old engine is destroyed before the new one is built; a direct assignment would construct
  // the second while the first still lived. IsNullInstance is asked before Instance(), because the
  // latter searches.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  EXPECT_TRUE(PauseManager::IsNullInstance());
  EXPECT_EQ(PauseManager::Instance(), nullptr);
}

TEST_F(SingletonTest, CanvasScalerMatchesTheWidthOnTallScreensAndTheHeightOnWideOnes) {
  CanvasScalerController c;
  struct Case {
    bool matchWidth;
    engine::Vec2 screen;
    std::optional<float> match;
  };
  // Portrait alone is not enough to match the width: 1080x2400 (width/height 0.45) gives 0, while
  // 1536x2048 (0.75) gives no value.
  for (const Case& k :
       {Case{true, {1080, 2400}, 0.0f}, Case{true, {1536, 2048}, std::nullopt}, Case{true, {1920, 1080}, std::nullopt},
        Case{false, {1920, 1080}, 1.0f}, Case{false, {1080, 2400}, std::nullopt}}) {
    c.isMatchWidth = k.matchWidth;
    EXPECT_EQ(c.MatchFor(k.screen), k.match) << k.screen.x << "x" << k.screen.y << " matchWidth " << k.matchWidth;
  }
}

TEST_F(SingletonTest, PlatformArrangerActsWhenBeingListedEqualsIsHit) {
  auto platform = testing_support::FakePlatform::Install();
  struct Case {
    bool isHit;
    std::vector<RuntimePlatform> platforms;
    PlatformDependentArranger::Type type;
    bool activeAfter;
  };
  using T = PlatformDependentArranger::Type;
  // The fake platform counts as Android. With isHit true, listing Android switches the object off;
  // with isHit false, the list without Android does so, because "not listed" then equals isHit.
  for (const Case& k : {Case{true, {RuntimePlatform::Android}, T::Invalidate, false},
                        Case{true, {RuntimePlatform::LinuxPlayer}, T::Invalidate, true},
                        Case{false, {RuntimePlatform::LinuxPlayer}, T::Invalidate, false},
                        Case{false, {RuntimePlatform::Android}, T::Invalidate, true}}) {
    SceneObject& o = SceneObject::Create("Arranged");
    // The arranger acts in OnCreate, which runs on activation, so the fields must be filled while
    // the object is inactive.
    o.SetActive(false);
    auto& a = o.AddComponent<PlatformDependentArranger>();
    a.isHit = k.isHit;
    a.platforms = k.platforms;
    a.type = k.type;
    o.SetActive(true);
    EXPECT_EQ(o.ActiveSelf(), k.activeAfter) << "isHit " << k.isHit;
  }

  SceneObject& o = SceneObject::Create("Removed");
  o.SetActive(false);
  SceneObject& target = SceneObject::Create("Target");
  auto& label = target.AddComponent<engine::ui::Text>();
  auto& remover = o.AddComponent<PlatformDependentArranger>();
  remover.platforms = {RuntimePlatform::Android};
  remover.type = T::InvalidateComponents;
  remover.targetComponents = {engine::Ref<engine::Component>(&label)};
  o.SetActive(true);
  EXPECT_FALSE(label.Enabled());
  remover.type = T::Remove;
  // Activation has already run OnCreate once, so the changed type is applied by calling it
  // directly.
  remover.OnCreate();
  EXPECT_TRUE(o.IsDestroying());
}

TEST_F(SingletonTest, StartUpComponentsSetTheFrameRateAndTheVersionLabel) {
  auto platform = testing_support::FakePlatform::Install();
  SceneObject& o = SceneObject::Create("Setup");
  auto& rate = o.AddComponent<SetTargetFrameRate>();
  rate.frameRate = 30;
  auto& label = SceneObject::Create("Version").AddComponent<engine::ui::Text>();
  auto& version = o.AddComponent<AppVersionSetter>();
  version.text = &label;
  o.AddComponent<AppVersionSetter>();  // without a text it does nothing
  Frames(2);
  EXPECT_EQ(engine_->TargetFrameRate(), 30);
  // The component has removed itself after setting the rate, so the reference to it is no longer
  // valid and the check asks the object instead.
  EXPECT_EQ(o.GetComponent<SetTargetFrameRate>(), nullptr);
  EXPECT_EQ(label.text, "Ver. 1.2.3");
}
