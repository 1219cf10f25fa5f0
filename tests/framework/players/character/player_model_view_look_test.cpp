// The shipped playable characters, spawned as a pad player spawns them: from
// the "playablecharacter" bundle by the game player's saved avatar, with
// every motion the pad player and the world map play, the fishing rods that
// come with the fishing states, the faces and the attachment points; then
// moved, frozen and spun. With SPROUT_LOOK_PICTURES naming a folder every
// motion of all four is written there as a picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/subject.h"
#include "framework/players/character/playable_character_binder.h"
#include "framework/players/character/player_model_view.h"
#include "framework/save/game_data_repository.h"
#include "support/shipped_look_fixture.h"

namespace {

using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

// Every avatar is checked for these states by name, and the picture test plays them in this order.
// "Idle" is also the rest pose that the other pictures are compared with.
const char* const kStates[] = {"Idle",     "Run",        "PickUp",  "PickUpIdle", "PickUpRun",
                               "PutDown",  "FishingIn",  "Fishing", "FishingOut", "FishingPull",
                               "StunIdle", "StunPickUp", "Entry"};
// In catalogue order: the index is the avatar number, which the first test relies on when it
// expects kNames[3 - g].
const char* const kNames[] = {"Human_Male", "Human_Female", "Daskelin_Male", "Daskelin_Female"};

// Boots the shared parts of the game and sets up one main camera. The tests then spawn characters
// through Spawned and step frames themselves.
class CharacterModelsLook : public testing_support::ShippedLookTest {
 protected:
  CharacterModelsLook() : ShippedLookTest("characters", 960, 400) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    BootCommon();
    SceneObject& cam = World().CreateObject("Camera", nullptr);
    cam.SetLocalPosition({0, 1.3f, -5.6f});
    cam.SetLocalEuler({10, 0, 0});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 24;
    camera.backgroundColor = Color::FromHex(0xbfe6f5ff);
    camera.isMain = true;
  }
  // Puts the view on its own holder object at x and lets it spawn the character there. A function
  // that returns a value cannot use ASSERT, so a failed spawn is recorded and the view is still
  // returned; callers check the model or body before they rely on it.
  PlayerModelView& Spawned(int gamePlayer, float x) {
    SceneObject& holder = World().CreateObject(std::string("Player") + std::to_string(gamePlayer), nullptr);
    holder.SetLocalPosition({x, 0, 0});
    auto& view = holder.AddComponent<PlayerModelView>();
    EXPECT_TRUE(view.Spawn(gamePlayer));
    return view;
  }
};

TEST_F(CharacterModelsLook, EachAvatarSpawnsItsCharacterWithEveryMotionRodFaceAndPoint) {
  auto* binder = PlayableCharacterBinder::Instance();
  ASSERT_NE(binder, nullptr);
  auto& avatars = GameDataRepository::Instance()->PlayerAvatar();
  // Reversed on purpose: player 0 has avatar 3 and must become "Daskelin_Female". Were the
  // character picked by player number instead of saved avatar, player 0 would come out as
  // "Human_Male".
  avatars = {3, 2, 1, 0};
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    PlayerModelView& view = Spawned(g, 0);
    ASSERT_NE(view.Model(), nullptr);
    EXPECT_EQ(view.Model()->Name(), kNames[3 - g]) << "avatar a is the catalogue's a-th character";
    ASSERT_TRUE(view.Animator() && view.FaceChanger() && view.PointHolder() && view.Body());
    anim::Animation* anim = view.Animator()->AnimationChanger()->SimpleAnim();
    for (const char* state : kStates) {
      EXPECT_NE(anim->GetState(state), nullptr) << state;
      EXPECT_GT(view.Animator()->FadeLength(state), 0) << state;
    }
    EXPECT_EQ(view.Animator()->FadeLength("Wave"), 0) << "an unknown state switches at once";
    EXPECT_EQ(view.PointHolder()->GetPoint(ModelPointHolder::Point::HeadTop)->Name(), "HeadTop");
    EXPECT_EQ(view.PointHolder()->GetPoint(ModelPointHolder::Point::MeshRoot)->Name(), "MeshRoot");
    // Masked, because the default constraints may hold other bits too; only the rotation bits have
    // to be set in full.
    EXPECT_EQ(view.DefaultConstraints() & constraints::FreezeRotation, constraints::FreezeRotation);

    auto* attach = view.Model()->GetComponentInChildren<PlayerAttachmentAnimation>(true);
    ASSERT_TRUE(attach && attach->FishingAnim() && attach->FishingInAnim() && attach->FishingOutAnim() &&
                attach->FishingPullAnim());
    EXPECT_EQ(attach->FishingAnim()->Parent()->Name(), "HandR") << "the rod is held in the hand";

    // The position given to SetUp is local to the holder. The same call must leave the rod hidden
    // and, as the end of the loop shows, put the default face back.
    view.SetUp({0.5f, 0, 0.25f});
    EXPECT_EQ(view.Model()->LocalPosition(), Vec3(0.5f, 0, 0.25f));
    EXPECT_FALSE(attach->FishingAnim()->ActiveSelf());
    // The rod is shown and hidden within the CrossFade call: no frame runs between the call and
    // the check.
    view.Animator()->CrossFade("Fishing");
    EXPECT_TRUE(attach->FishingAnim()->ActiveSelf());
    view.Animator()->CrossFade("PickUpRun");
    EXPECT_FALSE(attach->FishingAnim()->ActiveSelf()) << "leaving fishing puts the rod away";
    Frames(20);
    EXPECT_TRUE(anim->IsPlaying("PickUpRun"));

    // Faces swap on the model's own face, by id; an unknown id keeps the face.
    const auto* faces = view.FaceChanger()->bindData;
    view.FaceChanger()->ChangeFace("Stun");
    MeshTextureChanger* changer = view.FaceChanger()->textureChanger.Get();
    ASSERT_TRUE(changer && changer->meshRenderer);
    const int texId = ShaderProperty::ToId(changer->texturePropertyName);
    EXPECT_EQ(changer->meshRenderer->PropertyBlock().GetTexture(texId), faces->GetTexture("Stun"));
    view.FaceChanger()->ChangeFace("Sleepy");
    EXPECT_EQ(changer->meshRenderer->PropertyBlock().GetTexture(texId), faces->GetTexture("Stun"));
    // The stun face is still on at this point, so finding "Default" here proves that SetUp resets
    // it.
    view.SetUp({0, 0, 0});
    EXPECT_EQ(changer->meshRenderer->PropertyBlock().GetTexture(texId), faces->GetTexture("Default"));
    // Removes this player before the next one is spawned on the same spot.
    World().Destroy(view.Object());
    Frames(1);
  }
}

TEST_F(CharacterModelsLook, MovesFreezesAndSpins) {
  PlayerModelView& view = Spawned(0, 0);
  ASSERT_NE(view.Body(), nullptr);
  view.SetUp({0, 0, 0});
  // The dot product of two equal unit quaternions is 1, so this compares the rotations with a
  // small tolerance.
  EXPECT_NEAR(glm::dot(view.Model()->LocalRotation(), PlayerModelView::StartQuaternion()), 1, 1e-5f)
      << "starts facing the camera";

  // The view follows this stream from SetState on. The constraints change inside OnNext, without a
  // frame in between.
  rx::Subject<bool> playable;
  view.SetState(playable.AsObservable());
  playable.OnNext(false);
  EXPECT_EQ(view.Body()->Constraints(), constraints::FreezeAll) << "a stunned player stands fast";
  playable.OnNext(true);
  EXPECT_EQ(view.Body()->Constraints(), view.DefaultConstraints());

  view.Move({1, 0, 1});
  // A straight push gives 100, so (1, 0, 1) becomes (100, 0, 100), whose length is 141.42. A
  // diagonal is not cut down to the length of a straight push.
  EXPECT_NEAR(glm::length(view.MoveVec()), 141.42f, 0.01f);
  for (int i = 0; i < 10; ++i) {
    view.Move({1, 0, 0});
    Frames(1);
  }
  EXPECT_GT(view.Model()->Position().x, 0.05f) << "pushed along +x";
  EXPECT_NEAR(view.Model()->Position().y, 0, 1e-4f) << "kept on the ground";

  view.SpinPunch();
  EXPECT_TRUE(view.IsSpinning());
  SceneObject* meshRoot = view.PointHolder()->GetPoint(ModelPointHolder::Point::MeshRoot);
  Frames(20);
  // The dot product is the cosine of half the angle between the rotations: below 0.999 means
  // turned by more than about 5 degrees. The absolute value is taken because a quaternion and its
  // negative are the same rotation.
  EXPECT_LT(std::abs(glm::dot(meshRoot->LocalRotation(), Quat(1, 0, 0, 0))), 0.999f) << "turning";
  Seconds(0.8f);
  EXPECT_FALSE(view.IsSpinning());
  // Compared exactly: the spin has to set the rotation back, not just come close to it.
  EXPECT_EQ(meshRoot->LocalRotation(), Quat(1, 0, 0, 0)) << "upright again once the spin ends";
}

TEST_F(CharacterModelsLook, AnAvatarOutsideTheCatalogueShowsTheFirstCharacter) {
  // Index 9 lies past the four characters, so the spawn has to fall back to index 0.
  GameDataRepository::Instance()->PlayerAvatar()[1] = 9;
  PlayerModelView& view = Spawned(1, 0);
  ASSERT_NE(view.Model(), nullptr);
  EXPECT_EQ(view.Model()->Name(), "Human_Male");
}

TEST_F(CharacterModelsLook, EveryMotionOfAllFour) {
  std::vector<PlayerModelView*> views;
  for (int g = 0; g < 4; ++g) {
    // Gives x = -1.5, -0.5, 0.5 and 1.5, a row centred before the camera.
    views.push_back(&Spawned(g, -1.5f + static_cast<float>(g)));
    views.back()->SetUp({0, 0, 0});
  }
  SceneObject& ground = World().CreateObject("Ground", nullptr);
  // A sprite stands upright in its own plane; the quarter turn about x lays it flat under the
  // feet.
  ground.SetLocalEuler({90, 0, 0});
  auto& grass = ground.AddComponent<SpriteRenderer>();
  grass.SetSprite(db_->Load<Sprite>("Art/Field/Ground/Ground_Grass"));
  grass.SetDrawMode(SpriteDrawMode::Sliced);
  grass.SetSize({9, 5});
  grass.SetSortingOrder(-10);
  Frames(2);
  // Kept as the reference that each later motion is compared with.
  const std::vector<std::uint8_t> idle = Shot("characters_Idle");
  for (const char* state : kStates) {
    for (PlayerModelView* v : views) {
      // A fade of 0 switches at once, so the picture taken 0.3 seconds later shows the motion
      // itself and no blend with the last one.
      v->Animator()->CrossFade(state, 0);
      // rfind from position 0 tests for a prefix, so this matches "StunIdle" and "StunPickUp".
      if (std::string(state).rfind("Stun", 0) == 0) v->FaceChanger()->ChangeFace("Stun");
      if (std::string(state) == "Entry") v->FaceChanger()->ChangeFace("Entry");
    }
    Seconds(0.3f);
    const std::vector<std::uint8_t> shot = Shot(std::string("characters_") + state);
    if (std::string(state) != "Idle") {
      int changed = 0;
      // Four bytes make a pixel, and red and green are compared. A pixel counts when the two
      // differences add up to more than 30: red 200 to 180 and green 100 to 88 give 20 + 12 = 32.
      // The bytes are widened to int before subtracting, so a darker pixel does not wrap around.
      for (std::size_t i = 0; i < shot.size(); i += 4)
        changed += std::abs(shot[i] - idle[i]) + std::abs(shot[i + 1] - idle[i + 1]) > 30;
      EXPECT_GT(changed, 400) << state << " moves the characters away from their rest pose";
    }
    // Without this the stun face would stay on through the motions that follow.
    for (PlayerModelView* v : views)
      v->FaceChanger()->ChangeFace("Default");
  }
}

}  // namespace
