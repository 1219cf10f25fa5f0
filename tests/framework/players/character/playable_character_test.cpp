// The character catalogue, the binding of player numbers to characters, the
// face table and the arithmetic of a character's movement, apart from scenes.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "framework/players/character/playable_character_data.h"
#include "framework/players/character/player_motion.h"

namespace {

using namespace CorvatApp::Harvest;
using CharaID = PlayableCharacterData::CharaID;

// The list points into chars, so a Catalogue has to stay where it was built and outlive whatever
// uses its list. It has room for four ids at most.
struct Catalogue {
  PlayableCharacterData chars[4];
  PlayableCharacterDataList list;
  explicit Catalogue(std::initializer_list<CharaID> ids) {
    int i = 0;
    for (CharaID id : ids) {
      chars[i].id = id;
      // The name carries the position, so model2 proves that a lookup returned the third record.
      chars[i].fileName = "model" + std::to_string(i);
      list.dataArray.push_back(&chars[i]);
      ++i;
    }
  }
};

TEST(PlayableCharacterCatalogue, LooksUpByIdentifierAndIndex) {
  Catalogue c{CharaID::Human_Male, CharaID::Human_Female, CharaID::Daskelin_Male};
  EXPECT_EQ(c.list.Count(), 3);
  EXPECT_EQ(c.list.GetID(2), CharaID::Daskelin_Male);
  EXPECT_EQ(c.list.GetID(3), CharaID::None) << "past the end";
  EXPECT_EQ(c.list.GetIndex(CharaID::Human_Female), 1);
  // An index of 0 can mean the first character or a missing one; only GetData tells them apart, by
  // throwing.
  EXPECT_EQ(c.list.GetIndex(CharaID::Daskelin_Female), 0) << "a missing character reads as the first";
  EXPECT_EQ(c.list.GetData(CharaID::Daskelin_Male).FileName(), "model2");
  EXPECT_THROW(c.list.GetData(CharaID::Daskelin_Female), std::out_of_range);
}

TEST(PlayableCharacterBinding, DefaultBindsPlayerNumbersInCatalogueOrder) {
  Catalogue c{CharaID::Human_Male, CharaID::Human_Female, CharaID::Daskelin_Male, CharaID::Daskelin_Female};
  PlayableCharacterBindDataList binds(c.list);
  ASSERT_EQ(binds.List().size(), 4u);
  EXPECT_EQ(binds.GetCharacterID(2), CharaID::Daskelin_Male);
  EXPECT_EQ(binds.GetPlayerNumber(CharaID::Human_Female), 1);
  EXPECT_FALSE(binds.IsValid()) << "all four differ";

  // Player 3 held Daskelin_Female, so this doubles Human_Male and also leaves Daskelin_Female
  // unbound, which is why looking it up throws further down.
  binds.SetCharacterID(3, CharaID::Human_Male);
  EXPECT_EQ(binds.GetCharacterID(3), CharaID::Human_Male);
  EXPECT_EQ(binds.GetPlayerNumber(CharaID::Human_Male), 0) << "the first binding with it";
  EXPECT_TRUE(binds.IsValid()) << "two bindings share a character";

  // Had this added a binding, both lookups below would succeed instead of throwing.
  binds.SetCharacterID(7, CharaID::Daskelin_Female);  // no such player number: ignored
  EXPECT_THROW(binds.GetCharacterID(7), std::out_of_range);
  EXPECT_THROW(binds.GetPlayerNumber(CharaID::Daskelin_Female), std::out_of_range);

  binds.SetDefault(c.list);
  EXPECT_EQ(binds.GetCharacterID(3), CharaID::Daskelin_Female);
}

TEST(TextureBindData, FindsTheFirstRecordOfExactlyThatId) {
  engine::Sprite a, b;
  TextureBindData faces;
  // Stun is listed twice with different sprites, so returning the later record would give &a and
  // fail. The sprites are compared by address only.
  faces.dataArray = {{"Default", &a}, {"Stun", &b}, {"Stun", &a}};
  EXPECT_EQ(faces.GetTexture("Stun"), &b);
  EXPECT_EQ(faces.GetTexture("stun"), nullptr);
  EXPECT_EQ(faces.GetTexture("Entry"), nullptr);
}

TEST(PlayerMotion, PushIsNotNormalised) {
  // Full push on both ground axes has length sqrt(2), so a force of 100 becomes 141.42, while a
  // stick at 0.3 gives 30.
  EXPECT_NEAR(glm::length(PlayerMotion::MoveForce({1, 0, 1}, 100)), 141.42f, 0.01f) << "a keyboard diagonal";
  EXPECT_NEAR(glm::length(PlayerMotion::MoveForce({0, 0, 1}, 100)), 100.0f, 1e-4f);
  EXPECT_NEAR(glm::length(PlayerMotion::MoveForce({0.3f, 0, 0}, 100)), 30.0f, 1e-4f);
}

TEST(PlayerMotion, TurnsTowardsTheStickAndNotWhenFacingIt) {
  engine::Quat facingX;
  // {2, 5, 0} flattens to the +x direction, so the rotation must carry the forward axis, +z, onto
  // +x.
  ASSERT_TRUE(PlayerMotion::FacingRotation({2, 5, 0}, facingX)) << "height is ignored";
  const engine::Vec3 forward = facingX * engine::Vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1, 1e-5f);
  EXPECT_NEAR(forward.z, 0, 1e-5f);

  engine::Quat out;
  // False means there is no turn to make, so a caller has to go by the result before using out.
  EXPECT_FALSE(PlayerMotion::TurnStep(facingX, {1, 0, 0}, 0.02f, out)) << "along the current facing";
  EXPECT_FALSE(PlayerMotion::TurnStep(facingX, {0, 0, 0}, 0.02f, out)) << "no direction";
  EXPECT_FALSE(PlayerMotion::TurnStep(facingX, {0, 3, 0}, 0.02f, out)) << "straight up has no ground part";

  // A fiftieth of the way from +x towards +z, by the physics step.
  ASSERT_TRUE(PlayerMotion::TurnStep(facingX, {0, 0, 1}, 0.02f, out));
  const engine::Vec3 turned = out * engine::Vec3(0, 0, 1);
  // atan2(x, z) measures the angle from +z, which puts +x at 90 degrees. A step of 0.02 covers 2%
  // of the right angle, 1.8 degrees, and leaves 88.2.
  EXPECT_NEAR(std::atan2(turned.x, turned.z), glm::radians(90.0f * 0.98f), 1e-4f);
}

TEST(PlayerMotion, PunchIsTheDirectionOfBothNumbersAtTheForce) {
  EXPECT_EQ(PlayerMotion::PunchVector(0, 0, 0.2f), engine::Vec3(0)) << "no displacement, no NaN";
  // Only the direction of (-0.5, 0.5) counts: its length of about 0.71 is replaced by the force,
  // 0.2.
  const engine::Vec3 p = PlayerMotion::PunchVector(-0.5f, 0.5f, 0.2f);
  EXPECT_NEAR(glm::length(p), 0.2f, 1e-6f);
  EXPECT_EQ(p.y, 0);
  EXPECT_LT(p.x, 0);
}

}  // namespace
