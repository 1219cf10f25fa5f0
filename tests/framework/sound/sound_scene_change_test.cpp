// The sequencer's change of scene set releases the players' clips.

#include "app/register_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/save/save_settings.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/transition_screen.h"
#include "sound_fixture.h"
#include "support/content_dir.h"

using namespace CorvatApp;

namespace {

// Builds scenes in code instead of from shipped content. "Common" gets the sequencer, the
// transition screen and both players, each on a root of its own; any other name yields one empty
// object of that name, which is enough to be a destination for the change.
struct Scenes : engine::SceneSource {
  bool HasScene(std::string_view) const override { return true; }
  void BuildScene(std::string_view name, engine::Scene& scene) override {
    auto& world = engine::World::Get();
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    if (name == "Common") {
      roots.push_back(world.CreateDetached("SceneSequencer"));
      roots.back()->AddComponent<SceneSequencer>();
      roots.push_back(world.CreateDetached("TransitionScreen"));
      roots.back()->AddComponent<TransitionScreen>();
      roots.push_back(world.CreateDetached("BGMPlayer"));
      roots.back()->AddComponent<BGMPlayer>();
      roots.push_back(world.CreateDetached("SEPlayer"));
      // Preloaded by the player itself. Nothing in the test plays this effect, yet it is expected
      // to outlast the scene change, unlike "Hit", which is loaded by an explicit call.
      roots.back()->AddComponent<SEPlayer>().preLoadFileNames = {"SE_001"};
    } else {
      roots.push_back(world.CreateDetached(std::string(name)));
    }
    world.AttachRoots(std::move(roots), scene);
  }
};

struct SoundSceneChangeTest : sound_testing::SoundTest {};

}  // namespace

TEST_F(SoundSceneChangeTest, ASceneChangeReleasesClipsThatNothingHolds) {
  WriteBundle("bgm", {{"A", 4}, {"B", 4}, {"C", 4}});
  WriteBundle("se", {{"SE_001", 0.2}, {"Loop", 1}, {"Hit", 0.2}});
  Scenes source;
  World().SetSceneSource(&source);
  World().LoadSceneAsync("Common");
  Frames(5);
  auto* bgm = BGMPlayer::Instance();
  auto* se = SEPlayer::Instance();
  ASSERT_TRUE(bgm && se);
  // Loaded but not played, so no channel refers to C when the scenes change.
  bgm->LoadAudioClip("C");
  bgm->Play("A", 0, 0.1f, 0, true);
  se->LoadAudioClip("Hit");
  SEPlayer::HolderPtr held;
  // The callback copies the holder into a local, which keeps the rented source alive across the
  // scene change.
  se->PlayClipSet(
      "Loop", true, [&](const SEPlayer::HolderPtr& h) { held = h; }, nullptr);
  Frames(3);
  // Starting B while A still plays puts both clips on channels: B as the current music and A as
  // the one fading out.
  bgm->Play("B", 0, 0.1f, 0, true);
  Frames(3);

  SceneList next;
  next.scenePaths = {"Map"};
  SceneSequencer::Instance()->StartChangeScene(&next, false);
  // The wait is bounded to 60 frames, so a change that never completes fails the assertion below
  // instead of hanging the run.
  for (int i = 0; i < 60 && SceneSequencer::Instance()->IsLoading(); ++i)
    Frames(1);
  ASSERT_FALSE(SceneSequencer::Instance()->IsLoading());

  EXPECT_TRUE(bgm->IsLoadedAudioClip("A"));  // faded out last, still on its channel
  EXPECT_TRUE(bgm->IsLoadedAudioClip("B"));
  EXPECT_FALSE(bgm->IsLoadedAudioClip("C"));
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_TRUE(se->AudioClips().contains("SE_001"));
  EXPECT_FALSE(se->AudioClips().contains("Hit"));
  // The clip leaves the player's table even though the held source is still there; the table and
  // the holder are separate claims.
  EXPECT_FALSE(se->AudioClips().contains("Loop"));
  ASSERT_TRUE(held && held->HasSource());  // a held source stays with its holder
  EXPECT_TRUE(held->AudioSource()->Object().ActiveSelf());
}

TEST_F(SoundSceneChangeTest, TheShippedCommonSceneCarriesBothPlayers) {
  app::RegisterTypes();
  // The save manager of "Common" wants a folder; this test saves nothing there.
  SaveFolder::Set(std::filesystem::temp_directory_path().string());
  auto& db = engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
  World().SetSceneSource(&db);
  AssetBundleManager::SetAssetBundleDirectoryPath(db.BundleDirectory());
  World().LoadSceneAsync("Common");
  Frames(6);
  auto* bgm = BGMPlayer::Instance();
  auto* se = SEPlayer::Instance();
  ASSERT_TRUE(bgm && se);
  for (const char* name :
       {SoundFileNameHelper::DecisionSE, SoundFileNameHelper::CancelSE, SoundFileNameHelper::SelectSE})
    EXPECT_TRUE(se->AudioClips().contains(name)) << name;
  EXPECT_NE(se->SourcePoolObject(), nullptr);
  // The pool must be an object other than the player's own.
  EXPECT_NE(se->SourcePoolObject(), &se->Object());
  bgm->Play(SoundFileNameHelper::MenuBGM, 0, 0.5f, 0, true);
  Frames(2);
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_TRUE(bgm->Channel(bgm->CurrentChannel())->Clip()->IsStreamed());
}
