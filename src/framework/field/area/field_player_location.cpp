#include "framework/field/area/field_player_location.h"

#include "engine/core/log.h"
#include "framework/field/data/stage_data.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/stage/game_stage_holder.h"

namespace CorvatApp::Harvest {

bool FieldPlayerLocationHolder::IsExsistsPlayerPos(const StageData& stageData) {
  // Complete when it covers every player count a stage can have.
  return static_cast<int>(stageData.playerPositionData.size()) >= PlayerAssigner::MaxPlayer;
}

const std::vector<engine::Vec3>* FieldPlayerLocationHolder::GetPlayerPositions(const StageData& stageData,
                                                                               int playerCount) {
  for (const StagePlayerPositionData& p : stageData.playerPositionData) {
    if (p.playerCount == playerCount) return &p.positions;
  }
  return nullptr;
}

FieldPlayerLocation* FieldPlayerLocationHolder::GetDefaultLocationData(int count) const {
  for (const auto& l : localtions) {
    if (FieldPlayerLocation* location = l.Get(); location && location->Count() == count) return location;
  }
  return nullptr;
}

engine::Vec3 FieldPlayerLocationHolder::GetPlayerSpawnPos(int playerCount, int index) const {
  const StageData* stage = GameStageHolder::IsNullInstance() ? nullptr : GameStageHolder::Instance()->CurrentStage();
  if (stage && IsExsistsPlayerPos(*stage)) {
    const std::vector<engine::Vec3>* positions = GetPlayerPositions(*stage, playerCount);
    if (positions && index >= 0 && index < static_cast<int>(positions->size()))
      return (*positions)[static_cast<std::size_t>(index)];
    // Listed for four player counts but not for this one: the scene's points
    // stand in rather than nothing.
  }
  engine::Log::Info("StageData not set playerPositions. Use default playerPositions instead.");
  const FieldPlayerLocation* location = GetDefaultLocationData(playerCount);
  const engine::SceneObject* point = location && index >= 0 && index < location->Count()
                                         ? location->points[static_cast<std::size_t>(index)].Get()
                                         : nullptr;
  if (!point) {
    engine::Log::Error("no start point for player {} of {}", index, playerCount);
    return engine::Vec3(0);
  }
  return point->Position();
}

}  // namespace CorvatApp::Harvest
