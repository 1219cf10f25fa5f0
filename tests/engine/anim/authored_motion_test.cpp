/*
 * Writes YAML assets to a temporary folder, runs the content compiler over them and checks either
 * the loaded scene in motion or the errors reported. Write and Compile share the folder in root_,
 * with sources under assets and results under out/content, so the files must be written before
 * Compile. The playing test then hands the compiled folder to a ContentDatabase, makes that the
 * world's scene source and steps frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/register_types.h"
#include "compiler.h"
#include "engine/anim/animation.h"
#include "engine/anim/timeline_player.h"
#include "engine/camera/camera_brain.h"
#include "engine/content/database.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A behaviour that takes no fields at all.
struct FadeTo final : anim::TimelineBehaviour {
  static void Describe(Describer<FadeTo>&) {}
};

// Authored clips, a timeline and cameras compiled as the game's content is,
// then loaded and played.
struct AnimAuthoredTest : testing_support::EngineTest {
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    // The process id and test name keep runs side by side out of each other's files. The folder is
    // cleared here too, in case an earlier run left one behind.
    root_ = fs::temp_directory_path() / ("motion-content-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override {
    // The engine goes first, since the database it was given reads from the folder removed next.
    EngineTest::TearDown();
    fs::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::path p = root_ / "assets" / rel;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before Compile reads it.
    std::ofstream(p) << text;
  }
  content_compiler::CompileResult Compile() {
    content_compiler::CompileOptions o;
    o.assetsDir = (root_ / "assets").string();
    o.outDir = (root_ / "out" / "content").string();
    o.jobs = 1;
    o.force = true;
    return content_compiler::CompileContent(o);
  }
  fs::path root_;
};

}  // namespace

TEST_F(AnimAuthoredTest, CompiledClipsTimelinesAndCamerasPlay) {
  Write("Anim/Hop.asset.yaml", R"(type: AnimationClip
length: 1
curves:
  - property: position.y
    keys: [{t: 0, v: 0}, {t: 1, v: 2}]
)");
  Write("Timelines/Show.asset.yaml", R"(type: Timeline
duration: 1
tracks:
  - {name: Badge, kind: Activation, clips: [{start: 0.25, duration: 0.5}]}
)");
  Write("Scenes/Stage/Stage.scene.yaml", R"(objects:
  - name: Hero
    components:
      - {type: Animation, clips: [{name: Hop, clip: Anim/Hop}], playAutomatically: Hop}
  - name: Badge
  - name: Director
    components:
      - type: TimelinePlayer
        timeline: Timelines/Show
        bindings: [{track: Badge, object: {ref: Badge}}]
        playOnAwake: true
  - name: Follow
    components:
      - {type: VirtualCamera, priority: 10, follow: {ref: Hero}, followOffset: [0, 0, -10], fieldOfView: 30}
  - name: Main Camera
    components:
      - {type: CameraBrain, defaultBlendTime: 0.5}
)");
  auto result = Compile();
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());

  auto db = std::make_unique<ContentDatabase>((root_ / "out" / "content").string());
  // Taken before the pointer is moved into the engine. The move changes the owner, not the
  // object's address, so the reference stays good while the engine keeps the system.
  ContentDatabase& content = *db;
  engine_->AddSystem(std::move(db));
  World().SetSceneSource(&content);
  World().LoadSceneAsync("Stage");
  Frames(2);
  Scene* scene = World().FindScene("Stage");
  ASSERT_TRUE(scene);
  SceneObject* hero = scene->FindRoot("Hero");
  SceneObject* badge = scene->FindRoot("Badge");
  SceneObject* camera = scene->FindRoot("Main Camera");
  ASSERT_TRUE(hero && badge && camera);
  Seconds(0.5f);
  // The clip climbs 2 units in its second, so half a second gives 1. The tolerance takes in the
  // two frames spent on loading, worth about 0.07.
  EXPECT_NEAR(hero->LocalPosition().y, 1, 0.1f);
  EXPECT_TRUE(badge->ActiveSelf());
  // The camera has to follow after the clip has moved Hero in the same frame: a frame's lag would
  // show as about 0.03, far over this tolerance.
  EXPECT_NEAR(camera->Position().y, hero->Position().y, 1e-4f);
  EXPECT_FLOAT_EQ(camera->Position().z, -10);
  EXPECT_FLOAT_EQ(camera->GetComponent<camera::CameraBrain>()->FieldOfView(), 30);
  // About 1.1 s in total, past the Badge clip's end at 0.75 and the timeline's at 1. Hero keeps
  // the height of the last key.
  Seconds(0.6f);
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_FLOAT_EQ(hero->LocalPosition().y, 2);
  EXPECT_EQ(scene->FindRoot("Director")->GetComponent<anim::TimelinePlayer>()->State(), anim::PlayState::Stopped);
}

TEST_F(AnimAuthoredTest, TheCompilerNamesTheLineOfAWrongProperty) {
  Write("Anim/Bad.asset.yaml", R"(type: AnimationClip
curves:
  - property: position.y
    keys: [{t: 0, v: 0}]
  - property: Arm:rotaton.z
    keys: [{t: 0, v: 0}]
)");
  Write("Anim/BadEvent.asset.yaml", R"(type: AnimationClip
events:
  - {time: 0, component: TimelinePlayer, operation: Rewind}
)");
  Write("Timelines/Bad.asset.yaml", R"(type: Timeline
tracks:
  - {name: Sound, kind: Custom, clips: [{start: 0, duration: 1, behaviour: NoSuchThing}]}
  - name: Pauser
    markers: [{time: 1, component: Nobody, operation: Pause}]
  - {name: Fade, kind: Custom, clips: [{start: 0, duration: 1, behaviour: FadeTo, fields: {snd: SE_045}}]}
)");
  // Registered before compiling, so that the Fade track is refused for its field 'snd' and not for
  // an unknown behaviour.
  anim::TimelineBehaviours::Add<FadeTo>("FadeTo");
  auto result = Compile();
  EXPECT_FALSE(result.ok);
  std::string all;
  for (auto& e : result.errors)
    all.append(e).push_back('\n');
  // One run reports the mistakes of all three files, so the first error does not end the compile.
  // The valid position.y curve adds none.
  EXPECT_EQ(result.errors.size(), 5u) << all;
  EXPECT_NE(all.find("Bad.asset.yaml:6: unknown field 'snd'"), std::string::npos) << all;
  EXPECT_NE(all.find("Bad.asset.yaml:5: 'Arm:rotaton.z'"), std::string::npos) << all;
  EXPECT_NE(all.find("BadEvent.asset.yaml:3: TimelinePlayer has no operation 'Rewind'"), std::string::npos) << all;
  EXPECT_NE(all.find("Bad.asset.yaml:3: no timeline behaviour 'NoSuchThing'"), std::string::npos) << all;
  EXPECT_NE(all.find("Bad.asset.yaml:5: unknown component 'Nobody'"), std::string::npos) << all;
}
