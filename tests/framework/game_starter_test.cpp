/*
 * Boots the game from scenes built in memory and checks when the starter leaves the boot scene: at
 * once in a release build, on a menu press in a development build. Boot fills the shared scene
 * lists, gives the world its source and loads "Boot"; the tests then run frames and look at which
 * scenes remain. The last test boots nothing and checks the window size and link opening.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "framework/game_starter.h"
#include "framework/platform_hooks.h"
#include "framework/scene_sequencer.h"
#include "framework/transition_screen.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

// At namespace scope because the components get their addresses; Boot sets the paths again for
// each test that uses them.
SceneList title{};
SceneList map{};

// The boot scene with its starter, "Common" with the managers, and the screens.
struct BootScenes : engine::SceneSource {
  // Every name exists, so the title and map scenes need no files: BuildScene gives them one bare
  // root object.
  bool HasScene(std::string_view) const override { return true; }
  void BuildScene(std::string_view name, engine::Scene& scene) override {
    auto& world = engine::World::Get();
    std::vector<std::unique_ptr<SceneObject>> roots;
    auto o = world.CreateDetached(std::string(name));
    if (name == "Boot") {
      o->AddComponent<GameStarter>().scenes = {&map};
    } else if (name == "Common") {
      o->AddComponent<SceneSequencer>().titleScene = &title;
      o->AddComponent<TransitionScreen>();
    }
    roots.push_back(std::move(o));
    world.AttachRoots(std::move(roots), scene);
  }
};

struct GameStarterTest : testing_support::EngineTest {
  BootScenes source;
  void Boot(bool development) {
    title.scenePaths = {"Scenes/Title/Title.scene.yaml"};
    map.scenePaths = {"Scenes/WorldMap/WorldMap.scene.yaml"};
    Remake(development);
    World().SetSceneSource(&source);
    World().LoadSceneAsync("Boot");
    Frames(1);
  }
  // Null once the boot scene's root object has gone, so check it before use.
  GameStarter* Starter() {
    SceneObject* boot = World().FindRootObject("Boot");
    return boot ? boot->GetComponent<GameStarter>() : nullptr;
  }
  std::string Active() { return World().ActiveScene() ? World().ActiveScene()->Name() : ""; }
  void TearDown() override {
    engine::Log::SetOutputEnabled(true);
    EngineTest::TearDown();
  }
};

}  // namespace

TEST_F(GameStarterTest, AReleaseBuildLoadsCommonAndGoesToTheTitleOnce) {
  Boot(false);
  ASSERT_NE(Starter(), nullptr);
  EXPECT_TRUE(Starter()->GameStarted());
  Frames(10);
  EXPECT_EQ(Active(), "Title");
  // Common and Title remain; the boot scene has gone.
  ASSERT_EQ(World().SceneCount(), 2u);
  EXPECT_EQ(World().SceneAt(0).Name(), "Common");
  EXPECT_FALSE(SceneSequencer::Instance()->IsLoading());
}

TEST_F(GameStarterTest, ADevelopmentBuildWaitsForItsMenu) {
  Boot(true);
  GameStarter* starter = Starter();
  ASSERT_NE(starter, nullptr);
  Frames(10);
  EXPECT_FALSE(starter->GameStarted());
  EXPECT_EQ(World().SceneCount(), 1u);
  EXPECT_EQ(starter->MenuLabels(), (std::vector<std::string>{"GameStart", "WorldMap"}));
  // The index follows MenuLabels: 1 is "WorldMap", 0 is "GameStart".
  starter->PressMenuEntry(1);
  starter->PressMenuEntry(0);  // started already: ignored
  Frames(10);
  EXPECT_EQ(Active(), "WorldMap");
  EXPECT_EQ(SceneSequencer::Instance()->CurrenSceneList(), &map);
}

TEST_F(GameStarterTest, TheDesktopWindowIsSixteenByNineAndLinksOpenThroughThePlatform) {
  // 1080 * 16 / 9 = 1920.
  EXPECT_EQ(GameStarter::DesktopWindowSize(1080), engine::Vec2i(1920, 1080));
  auto platform = testing_support::FakePlatform::Install();
  auto& link = SceneObject::Create("Link").AddComponent<OpenURL>();
  link.urlNameForIOS = "https://example.org/ios";
  link.urlNameForAndroid = "https://example.org/android";
  link.Run();
  // With the Android address empty, the empty string is opened; the iOS one does not stand in.
  link.urlNameForAndroid.clear();
  link.Run();
  EXPECT_EQ(platform.fake->opened, (std::vector<std::string>{"https://example.org/android", ""}));
}
