/*
 * Answers from the arguments alone, by short scans and ring arithmetic, and keeps no state between
 * calls.
 */
#include "framework/players/avatar/avatar_rules.h"

#include <algorithm>

namespace CorvatApp::Harvest::AvatarRules {

bool CheckDifferent(std::span<const std::int32_t> avatars, int assignedCount, int idx, int avatar) {
  // The smallest bound ends the scan: idx 3 with two players assigned looks at players 0 and 1,
  // and idx 0 looks at nobody.
  const int n = std::min({idx, assignedCount, static_cast<int>(avatars.size())});
  for (int k = 0; k < n; ++k) {
    if (avatars[static_cast<std::size_t>(k)] == avatar) return false;
  }
  return true;
}

bool IsFreeToConfirm(std::span<const std::int32_t> avatars, std::span<const bool> selected, int assignedCount,
                     int avatar) {
  const int n = std::min({assignedCount, static_cast<int>(avatars.size()), static_cast<int>(selected.size())});
  for (int k = 0; k < n; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (selected[at] && avatars[at] == avatar) return false;
  }
  return true;
}

int NextAvatar(int current, int count) {
  if (count <= 0) return 0;
  const int next = current + 1;
  return next > count - 1 || next < 0 ? 0 : next;
}

int PrevAvatar(int current, int count) {
  if (count <= 0) return 0;
  const int prev = current - 1;
  // A value outside the ring is brought back into it: with a count of 4, both 0 and 9 give 3.
  return prev < 0 || prev > count - 1 ? count - 1 : prev;
}

}  // namespace CorvatApp::Harvest::AvatarRules
