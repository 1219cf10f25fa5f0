/*
 * Enters three components in the engine's type registry, each under a string equal to its class
 * name.
 */
#include "framework/players/assign/register_assign_types.h"

#include "engine/content/types.h"
#include "framework/players/assign/player_assign_checks.h"
#include "framework/players/assign/player_assigner.h"

namespace CorvatApp::Harvest {

void RegisterPlayerAssignTypes() {
  using engine::Types;
  Types::AddComponent<PlayerAssigner>("PlayerAssigner");
  Types::AddComponent<PlayerConsistencyCheck>("PlayerConsistencyCheck");
  Types::AddComponent<AnyPlayerAssignChecker>("AnyPlayerAssignChecker");
}

}  // namespace CorvatApp::Harvest
