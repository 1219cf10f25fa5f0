#pragma once
// Which input players take part, and which game player (0 to 3) each one is.
// An input player joins with "JoinGame" while joining is open and leaves with
// "DisjoinGame" while leaving is open; joining and leaving switch its map
// categories, so only joined players drive menus and play. Game player ids
// stay dense: a leave moves the later players down by one. While counting is
// on, controller connections are counted, so a stage can notice a lost pad.

#include <optional>
#include <utility>
#include <vector>

#include "engine/content/describe.h"
#include "engine/input/input_mapping.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "framework/singleton_component.h"

namespace CorvatApp::Harvest {

class PlayerConsistencyCheck;

class PlayerAssigner : public SingletonComponent<PlayerAssigner> {
 public:
  static constexpr int NobodyID = -1;
  static constexpr int MaxPlayer = 4;
  static constexpr const char* AssignMapCategory = "GameAssign";
  static constexpr const char* UnAssignMapCategory = "GameUnAssign";
  static constexpr const char* MenuAvatarCategory = "MenuAvatar";
  static constexpr const char* GamingMapCategory = "GamePlaying";
  static constexpr const char* AnyMenuMapCategory = "AnyMenu";
  static constexpr const char* JoinGameAction = "JoinGame";
  static constexpr const char* DisjoinGameAction = "DisjoinGame";

  // Input player id -> game player id, in the order the players joined.
  using Assignment = std::vector<std::pair<int, int>>;
  const Assignment& AssignedPlayerIndexes() const { return assignedPlayerIndexes; }
  int AssignedPlayerCount() const { return static_cast<int>(assignedPlayerIndexes.size()); }
  // The game player of an input player, if it is assigned.
  std::optional<int> GamePlayerOf(int inputPlayerId) const;

  // The managers' assigned count, 0 without them.
  static int AssignedCount() {
    PlayerAssigner* assigner = Instance();
    return assigner ? assigner->AssignedPlayerCount() : 0;
  }
  // Pads join and leave while a screen that seats the players is up.
  static void AllowJoining(bool on) {
    if (PlayerAssigner* assigner = Instance()) {
      assigner->SetIsEnabledAssign(on);
      assigner->SetIsEnabledUnAssign(on);
    }
  }

  bool IsEnabledAssign() const { return isEnabledAssign; }
  void SetIsEnabledAssign(bool on) { isEnabledAssign = on; }
  bool IsEnabledUnAssign() const { return isEnabledUnAssign; }
  void SetIsEnabledUnAssign(bool on) { isEnabledUnAssign = on; }

  // Switching counting on starts both counts at the assigned count.
  bool IsAutoReAssign() const { return isAutoReAssign; }
  void SetIsAutoReAssign(bool on);
  int CurrentAssignPlayerCount() const { return currentAssignPlayerCount; }
  int AtStartAssignPlayerCount() const { return atStartAssignPlayerCount; }
  bool IsPlayerConsistencyChecking() const { return isPlayerConsistencyChecking; }
  // Fewer controllers counted than players assigned.
  bool IsDisconnected() const { return currentAssignPlayerCount < AssignedPlayerCount(); }

  // Null while the input mapping is not configured or nobody is that game player.
  engine::input::InputPlayer* GetInputPlayer(int gamePlayerId) const;

  // The game player id of each join, raised before the player is entered.
  engine::rx::Observable<int> OnAssignedAsObservable() const { return onAssigned.AsObservable(); }
  // The game player id that left, raised after the ids were compacted.
  engine::rx::Observable<int> OnUnAssignedAsObservable() const { return onUnAssigned.AsObservable(); }

  void ForceAssign(int inputPlayerId) { AssignNextPlayer(inputPlayerId, NobodyID); }
  // Nobody is assigned any more; no event is raised.
  void UnAssignAllPlayers();
  void UnmapGamingCategory();
  void RemapGamingCategory();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<PlayerAssigner>& d);

 private:
  friend class PlayerConsistencyCheck;

  static engine::input::InputMapping* Mapping();
  void AssignNextPlayer(int inputPlayerId, int requestGamePlayerId);
  void UnAssignPlayer(int inputPlayerId, bool isCompaction);
  void CheckAssign();
  // Everybody out, then every input player with a pad in, in id order.
  void ConnectedJoystickAssign();
  int GetNextGamePlayerId() const { return AssignedPlayerCount(); }
  void OnControllerConnected();
  void OnControllerDisconnected();

  engine::rx::Subject<int> onAssigned;
  engine::rx::Subject<int> onUnAssigned;
  engine::rx::Disposables disposables{this};
  engine::rx::Disposables connection{this};
  Assignment assignedPlayerIndexes;
  bool isEnabledAssign = false;
  bool isEnabledUnAssign = false;
  bool isAutoReAssign = false;
  int currentAssignPlayerCount = 0;
  int atStartAssignPlayerCount = 0;
  bool isPlayerConsistencyChecking = false;
};

}  // namespace CorvatApp::Harvest
