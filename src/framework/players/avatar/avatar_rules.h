#pragma once
// The rules that keep players' avatars apart, on the saved list of avatars by
// game player and the confirmed flags, apart from any scene.

#include <cstdint>
#include <span>

namespace CorvatApp::Harvest::AvatarRules {

// False when one of game players 0 to idx - 1 (below the assigned count)
// already has `avatar`.
bool CheckDifferent(std::span<const std::int32_t> avatars, int assignedCount, int idx, int avatar);

// False when an assigned player (0 to assignedCount - 1) with a confirmed
// choice holds `avatar`.
bool IsFreeToConfirm(std::span<const std::int32_t> avatars, std::span<const bool> selected, int assignedCount,
                     int avatar);

// The avatar after `current` in a ring of `count`, or before it.
int NextAvatar(int current, int count);
int PrevAvatar(int current, int count);

}  // namespace CorvatApp::Harvest::AvatarRules
