/*
 * Spawns the touch player from its template and keeps it in a list that SetUp walks at every play.
 */
#include "framework/players/player_controller.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/players/touch/touch_player.h"

namespace CorvatApp::Harvest {

void PlayerController::Describe(engine::Describer<PlayerController>& d) {
  d.Field("playerPrefab", &PlayerController::playerPrefab).Required();
}

void PlayerController::Initialize(Stage* stage, GameData& gameData) {
  list_.emplace();
  engine::SceneObject& spawned = playerPrefab.Instantiate(&Object());
  auto* player = spawned.GetComponent<TouchPlayer>();
  if (!player) {
    // Removes the useless instance before throwing, so it does not stay under this object. The
    // list then exists but is empty, and Main gives null.
    engine::World::Get().Destroy(spawned);
    throw std::runtime_error("the player template has no touch player");
  }
  player->Initialize(stage, Object(), gameData);
  player->SetUp();
  list_->Add(*player);
}

void PlayerController::SetUp() {
  if (!list_) return;
  for (const engine::Ref<TouchPlayer>& player : list_->List()) {
    if (TouchPlayer* p = player.Get()) p->SetUp();
  }
}

}  // namespace CorvatApp::Harvest
