/*
 * Keeps the pairs of input player and game player, and switches each input player's map categories
 * to match: a free one has the join map, a joined one the leave, menu and gaming maps. Every frame
 * CheckAssign turns join and leave presses into changes of that list. Apart from the list,
 * controller events move a running count while automatic reassignment is on, to be compared with
 * the count at its start.
 */
#include "framework/players/assign/player_assigner.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "framework/save/game_data_repository.h"

namespace CorvatApp::Harvest {

namespace {
void DevLog(const std::string& line) {
  if (engine::Engine::Exists() && engine::Engine::Get().IsDevelopment()) engine::Log::Info("{}", line);
}
}  // namespace

engine::input::InputMapping* PlayerAssigner::Mapping() {
  if (!engine::Engine::Exists()) return nullptr;
  return &engine::input::InputSystem::Current().Mapping();
}

// Gives no value for an input player who has not joined, which AssignNextPlayer uses to refuse a
// second entry for the same one.
std::optional<int> PlayerAssigner::GamePlayerOf(int inputPlayerId) const {
  for (const auto& [input, game] : assignedPlayerIndexes) {
    if (input == inputPlayerId) return game;
  }
  return std::nullopt;
}

void PlayerAssigner::SetIsAutoReAssign(bool on) {
  // Only the step from off to on takes the counts. With two joined, both become 2; if a disconnect
  // then lowers the current one to 1, a repeated call with true leaves it at 1.
  if (on && !isAutoReAssign) {
    currentAssignPlayerCount = AssignedPlayerCount();
    atStartAssignPlayerCount = AssignedPlayerCount();
  }
  isAutoReAssign = on;
}

engine::input::InputPlayer* PlayerAssigner::GetInputPlayer(int gamePlayerId) const {
  engine::input::InputMapping* mapping = Mapping();
  if (!mapping || !mapping->IsReady()) return nullptr;
  for (const auto& [input, game] : assignedPlayerIndexes) {
    if (game == gamePlayerId) return mapping->GetPlayer(input);
  }
  return nullptr;
}

void PlayerAssigner::AssignNextPlayer(int inputPlayerId, int requestGamePlayerId) {
  // A full list or an input player already in it makes this a no-op, so callers need not check
  // first.
  if (AssignedPlayerCount() >= MaxPlayer || GamePlayerOf(inputPlayerId)) return;
  // NobodyID leaves the choice of number to GetNextGamePlayerId; another value is used as given.
  int gamePlayerId = requestGamePlayerId == NobodyID ? GetNextGamePlayerId() : requestGamePlayerId;
  if (engine::input::InputMapping* mapping = Mapping()) {
    if (engine::input::InputPlayer* player = mapping->GetPlayer(inputPlayerId)) {
      // The join map goes off as the leave map comes on, so an input player has one or the other.
      // The entry is recorded below even when there is no mapping.
      player->SetCategoryEnabled(AssignMapCategory, false);
      player->SetCategoryEnabled(UnAssignMapCategory, true);
      player->SetCategoryEnabled(MenuAvatarCategory, true);
      player->SetCategoryEnabled(AnyMenuMapCategory, true);
      player->SetCategoryEnabled(GamingMapCategory, true);
    }
  }
  // Raised before the entry goes in: handlers still see the old count.
  onAssigned.OnNext(gamePlayerId);
  DevLog(fmt::format("AssignPlayer InputPlayer: {} GamePlayer: {}", inputPlayerId, gamePlayerId));
  assignedPlayerIndexes.emplace_back(inputPlayerId, gamePlayerId);
}

void PlayerAssigner::UnAssignPlayer(int inputPlayerId, bool isCompaction) {
  auto it = std::find_if(assignedPlayerIndexes.begin(), assignedPlayerIndexes.end(),
                         [&](const auto& entry) { return entry.first == inputPlayerId; });
  if (it == assignedPlayerIndexes.end()) return;
  // Copied out first, because the erase makes the iterator invalid and the number is still needed
  // for compaction and the event.
  int removed = it->second;
  assignedPlayerIndexes.erase(it);
  if (engine::input::InputMapping* mapping = Mapping()) {
    if (engine::input::InputPlayer* player = mapping->GetPlayer(inputPlayerId)) {
      player->SetCategoryEnabled(AssignMapCategory, true);
      player->SetCategoryEnabled(UnAssignMapCategory, false);
      player->SetCategoryEnabled(MenuAvatarCategory, false);
      player->SetCategoryEnabled(GamingMapCategory, false);
      player->SetCategoryEnabled(AnyMenuMapCategory, false);
    }
  }
  DevLog(fmt::format("UnAssignPlayer InputPlayer: {}", inputPlayerId));
  // Closes the gap in the numbers. If game players 0, 1 and 2 are in and 1 leaves, 2 becomes 1 and
  // 0 stays. The repository is told the same removed number so that the avatars can follow.
  // Without compaction the others keep their numbers.
  if (isCompaction) {
    for (auto& entry : assignedPlayerIndexes) {
      if (entry.second > removed) entry.second--;
    }
    if (GameDataRepository* repository = GameDataRepository::Instance()) repository->CompactionPlayerAvatar(removed);
  }
  // Raised after the erase and the renumbering, so handlers see the new list, unlike with
  // onAssigned. The value is the number the player had before leaving, which another player may
  // hold by now.
  onUnAssigned.OnNext(removed);
}

// Resets in bulk: onUnAssigned is not raised and avatars are not compacted. The list is emptied
// even without a mapping, and the categories are reset for every input player, joined or not.
void PlayerAssigner::UnAssignAllPlayers() {
  assignedPlayerIndexes.clear();
  engine::input::InputMapping* mapping = Mapping();
  if (!mapping) return;
  for (int id = 0; id < mapping->PlayerCount(); ++id) {
    engine::input::InputPlayer* player = mapping->GetPlayer(id);
    player->SetCategoryEnabled(AssignMapCategory, true);
    player->SetCategoryEnabled(UnAssignMapCategory, false);
    player->SetCategoryEnabled(MenuAvatarCategory, false);
    player->SetCategoryEnabled(GamingMapCategory, false);
    player->SetCategoryEnabled(AnyMenuMapCategory, false);
  }
}

void PlayerAssigner::UnmapGamingCategory() {
  engine::input::InputMapping* mapping = Mapping();
  if (!mapping) return;
  for (int id = 0; id < mapping->PlayerCount(); ++id)
    mapping->GetPlayer(id)->SetCategoryEnabled(GamingMapCategory, false);
}

// Counterpart of UnmapGamingCategory, which turns the map off for all input players. Only joined
// ones get it back here, so a free one cannot end up with gaming input.
void PlayerAssigner::RemapGamingCategory() {
  engine::input::InputMapping* mapping = Mapping();
  if (!mapping) return;
  for (const auto& [input, game] : assignedPlayerIndexes) {
    if (engine::input::InputPlayer* player = mapping->GetPlayer(input))
      player->SetCategoryEnabled(GamingMapCategory, true);
  }
}

void PlayerAssigner::CheckAssign() {
  engine::input::InputMapping* mapping = Mapping();
  if (!mapping || !mapping->IsReady()) return;
  if (isEnabledAssign) {
    for (int id = 0; id < mapping->PlayerCount(); ++id) {
      // A press from somebody already joined is dropped inside AssignNextPlayer. Several presses
      // in one frame are taken in order of input player id.
      if (mapping->GetPlayer(id)->GetButtonDown(JoinGameAction)) AssignNextPlayer(id, NobodyID);
    }
  }
  if (isEnabledUnAssign) {
    for (int id = 0; id < mapping->PlayerCount(); ++id) {
      if (mapping->GetPlayer(id)->GetButtonDown(DisjoinGameAction)) UnAssignPlayer(id, true);
    }
  }
}

void PlayerAssigner::ConnectedJoystickAssign() {
  // Emptied first, since AssignNextPlayer would skip an input player still in the list. Those with
  // a pad then join in id order until MaxPlayer is reached.
  assignedPlayerIndexes.clear();
  engine::input::InputMapping* mapping = Mapping();
  if (!mapping) return;
  for (int id = 0; id < mapping->PlayerCount(); ++id) {
    if (!mapping->GetPlayer(id)->PadIds().empty()) AssignNextPlayer(id, NobodyID);
  }
}

void PlayerAssigner::OnControllerConnected() {
  // Only the count moves; the pairs stay as they are, so a returning controller finds its player
  // still joined. From 2, a disconnect gives 1 and a reconnect 2 again.
  if (isAutoReAssign) currentAssignPlayerCount++;
}

void PlayerAssigner::OnControllerDisconnected() {
  if (isAutoReAssign) currentAssignPlayerCount--;
}

void PlayerAssigner::OnStart() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { CheckAssign(); });
}

void PlayerAssigner::OnEnable() {
  engine::input::InputMapping* mapping = Mapping();
  // Only the registered instance listens to controller events.
  if (!mapping || !IsRegistered()) return;
  mapping->OnControllerConnected().Subscribe(connection, [this](const auto&) { OnControllerConnected(); });
  mapping->OnControllerDisconnected().Subscribe(connection, [this](const auto&) { OnControllerDisconnected(); });
}

void PlayerAssigner::OnDisable() {
  // Without this, each further OnEnable would add a second pair of subscriptions and one
  // controller event would count twice.
  connection.Clear();
}

void PlayerAssigner::Describe(engine::Describer<PlayerAssigner>&) {}

}  // namespace CorvatApp::Harvest
