// The world map's avatar as the shipped content builds it: each avatar's map
// model comes from the "playablecharacter" bundle with the character's own
// Idle, Run and Entry motions, a second spawn of the shown avatar keeps its
// model, and setting off into a stage pulls the entry face through the
// character's own face changer before the stage is entered.

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "framework/players/character/player_animation.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/worldmap/map_player.h"
#include "support/shipped_look_fixture.h"

namespace {

using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class MapAvatarTest : public testing_support::ShippedLookTest {
 protected:
  MapAvatarTest() : ShippedLookTest("map-avatar", 64, 64) {}
  MapPlayerController& Controller() {
    auto& player = World().CreateObject("Avatar", nullptr).AddComponent<MapPlayerController>();
    player.mapPlayerData = db_->Load<MapPlayerData>("Game/WorldMap/MapPlayerData");
    player.entryAnimFinishTimes = {0.5f, 0.5f, 0.5f, 0.5f};
    Frames(1);
    return player;
  }
};

TEST_F(MapAvatarTest, EachAvatarWalksAsItsCharacterFromTheBundle) {
  MapPlayerController& player = Controller();
  const char* const names[] = {"Human_Male", "Human_Female", "Daskelin_Male", "Daskelin_Female"};
  for (int a = 0; a < 4; ++a) {
    SCOPED_TRACE(a);
    player.Spawn(a);
    SceneObject* model = player.MapPlayer();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), std::string("MapAvatar_") + names[a]);
    auto* anim = model->GetComponentInChildren<MapPlayerAnimation>(true);
    ASSERT_TRUE(anim && anim->faceChanger);
    EXPECT_EQ(anim->faceChanger->Object().GetComponent<MapPlayerAnimation>(), anim)
        << "the face changer is the character's own";
    anim::Animation* clips = anim->GetComponent<SimpleAnimationChanger>()->SimpleAnim();
    for (const char* state : {"Idle", "Run", "Entry"})
      EXPECT_NE(clips->GetState(state), nullptr) << state;
    Frames(2);
    EXPECT_TRUE(clips->IsPlaying("Idle"));
  }
  SceneObject* shown = player.MapPlayer();
  player.Spawn(3);
  EXPECT_EQ(player.MapPlayer(), shown) << "the shown avatar is not made again";
  player.Spawn(-1);
  EXPECT_EQ(player.MapPlayer(), nullptr);
  EXPECT_FALSE(player.IsEnable());
}

TEST_F(MapAvatarTest, SettingOffPullsTheEntryFaceAndEntersAfterTheMotion) {
  MapPlayerController& player = Controller();
  player.Spawn(1);
  Seconds(0.6f);  // warmed
  ASSERT_TRUE(player.IsEnable());
  auto* anim = player.MapPlayer()->GetComponentInChildren<MapPlayerAnimation>(true);
  PlayerFaceChanger* face = anim->faceChanger.Get();
  ASSERT_TRUE(face && face->bindData);
  int entered = 0;
  player.Entry([&] { ++entered; });
  MeshTextureChanger* changer = face->textureChanger.Get();
  ASSERT_TRUE(changer && changer->meshRenderer);
  const int texId = ShaderProperty::ToId(changer->texturePropertyName);
  EXPECT_EQ(changer->meshRenderer->PropertyBlock().GetTexture(texId), face->bindData->GetTexture("Entry"));
  Seconds(0.4f);
  EXPECT_EQ(entered, 0);
  EXPECT_TRUE(anim->GetComponent<SimpleAnimationChanger>()->SimpleAnim()->IsPlaying("Entry"));
  Seconds(0.2f);
  EXPECT_EQ(entered, 1);
}

// The cross-fade's stream completes once its state has played out, and at
// once for a state the character does not have.
TEST_F(MapAvatarTest, CrossFadeStreamCompletesWhenTheStateHasPlayedOut) {
  MapPlayerController& player = Controller();
  player.Spawn(0);
  Frames(2);
  auto* anim = player.MapPlayer()->GetComponentInChildren<MapPlayerAnimation>(true);
  ASSERT_NE(anim, nullptr);
  anim::Animation* clips = anim->GetComponent<SimpleAnimationChanger>()->SimpleAnim();
  int entered = 0;
  auto entry = anim->CrossFadeAsObservable("Entry", 0.2f).Subscribe([&](rx::Unit) { ++entered; });
  Frames(1);
  EXPECT_TRUE(clips->IsPlaying("Entry"));
  Seconds(1.0f);  // the motion lasts 1.2 s
  EXPECT_EQ(entered, 0);
  Seconds(0.3f);
  EXPECT_EQ(entered, 1);
  Seconds(1.5f);
  EXPECT_EQ(entered, 1);

  int missing = 0;
  auto none = anim->CrossFadeAsObservable("NoSuchState", 0.2f).Subscribe([&](rx::Unit) { ++missing; });
  Frames(2);
  EXPECT_EQ(missing, 1);
}

}  // namespace
