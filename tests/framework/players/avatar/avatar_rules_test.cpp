// The rules that keep avatars apart and the browsing ring.

#include <gtest/gtest.h>

#include <array>

#include "framework/players/avatar/avatar_rules.h"

namespace {

using namespace CorvatApp::Harvest;

TEST(AvatarRules, CheckDifferentLooksOnlyAtEarlierAssignedPlayers) {
  // The numbers after the array are how many players are assigned, who asks, and the avatar
  // wanted. With nobody assigned, even the clash between players 0 and 2 no longer counts.
  const std::array<std::int32_t, 4> avatars{2, 0, 2, 1};
  EXPECT_TRUE(AvatarRules::CheckDifferent(avatars, 4, 0, 2)) << "the first player keeps its avatar";
  EXPECT_FALSE(AvatarRules::CheckDifferent(avatars, 4, 2, 2)) << "player 0 has it";
  EXPECT_TRUE(AvatarRules::CheckDifferent(avatars, 4, 2, 1)) << "player 3 is later";
  EXPECT_TRUE(AvatarRules::CheckDifferent(avatars, 0, 2, 2)) << "nobody assigned";
}

TEST(AvatarRules, OnlyConfirmedAssignedPlayersHoldAnAvatar) {
  const std::array<std::int32_t, 4> avatars{1, 1, 3, 0};
  // Players 0 and 1 both point at avatar 1, but only player 0 has confirmed it. Avatar 2 is free
  // with all four in, since nobody points at it.
  std::array<bool, 4> selected{true, false, true, true};
  EXPECT_FALSE(AvatarRules::IsFreeToConfirm(avatars, selected, 2, 1)) << "player 0 confirmed it";
  EXPECT_TRUE(AvatarRules::IsFreeToConfirm(avatars, selected, 2, 3)) << "player 2 is not assigned";
  EXPECT_TRUE(AvatarRules::IsFreeToConfirm(avatars, selected, 4, 2));
  selected[0] = false;
  EXPECT_TRUE(AvatarRules::IsFreeToConfirm(avatars, selected, 2, 1)) << "two browsing players may share";
}

TEST(AvatarRules, BrowsingWrapsBothWays) {
  EXPECT_EQ(AvatarRules::NextAvatar(3, 4), 0);
  EXPECT_EQ(AvatarRules::NextAvatar(1, 4), 2);
  EXPECT_EQ(AvatarRules::PrevAvatar(0, 4), 3);
  EXPECT_EQ(AvatarRules::PrevAvatar(2, 4), 1);
  // A plain remainder would give 10 % 4 = 2. Instead a step that lands outside the ring wraps:
  // forward to 10 gives 0, back to 8 gives 3.
  EXPECT_EQ(AvatarRules::NextAvatar(9, 4), 0) << "a saved number out of range comes back into the ring";
  EXPECT_EQ(AvatarRules::PrevAvatar(9, 4), 3);
}

}  // namespace
