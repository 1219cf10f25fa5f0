#pragma once
// Creates the stage's players and hands them out. A stage has one player,
// the touch player, whatever the number of assigned game players; the
// stage's player count, and with it the order amounts, comes from its list.

#include <optional>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/players/player_list.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

class GameData;
class Stage;
class TouchPlayer;

class PlayerController : public engine::Component {
 public:
  // The touch player's template.
  Prefab playerPrefab;

  // Once per stage scene, after the stage field: a new list and one player,
  // spawned under this object, initialised and set up.
  void Initialize(Stage* stage, GameData& gameData);
  // Every play: each listed player is set up again, in order.
  void SetUp();

  // Null before Initialize.
  const PlayerList* List() const { return list_ ? &*list_ : nullptr; }
  // The list's main player; null while there is no list or no player.
  TouchPlayer* Main() const { return list_ ? list_->Main() : nullptr; }

  static void Describe(engine::Describer<PlayerController>& d);

 private:
  std::optional<PlayerList> list_;
};

}  // namespace CorvatApp::Harvest
