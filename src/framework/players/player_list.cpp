/*
 * Keeps references in the order of adding, without checking for duplicates.
 */
#include "framework/players/player_list.h"

#include <algorithm>

#include "framework/players/touch/touch_player.h"

namespace CorvatApp::Harvest {

TouchPlayer* PlayerList::Main() const {
  return list_.empty() ? nullptr : list_.front().Get();
}

void PlayerList::Add(TouchPlayer& player) {
  list_.emplace_back(&player);
}

void PlayerList::Remove(TouchPlayer& player) {
  // Removing the front entry makes the next one the main player; an unlisted player changes
  // nothing.
  auto it = std::find(list_.begin(), list_.end(), engine::Ref<TouchPlayer>(&player));
  if (it != list_.end()) list_.erase(it);
}

}  // namespace CorvatApp::Harvest
