/*
 * Ties each stage field to a string key through the describer, and looks up start positions by
 * player count. The keys are plain strings paired with member pointers, so a renamed member and
 * its key have to be kept in step by hand.
 */
#include "framework/field/data/stage_data.h"

#include "framework/field/objects/field_item_prefabs.h"
#include "framework/field/respawn/respawn_block_pattern_data.h"
#include "framework/scene_list.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

void StageData::Describe(engine::Describer<StageData>& d) {
  d.Field("stageType", &StageData::stageType);
  d.Field("borderScore", &StageData::borderScore);
  d.Field("multiplierData", &StageData::multiplierData);
  d.Field("limitTime", &StageData::limitTime);
  d.Field("orderListData", &StageData::orderListData);
  d.Field("sproutlingChallengeData", &StageData::sproutlingChallengeData);
  d.Field("position", &StageData::position);
  d.Field("size", &StageData::size);
  d.Field("filedTileCount", &StageData::filedTileCount);
  d.Field("mapData", &StageData::mapData);
  d.Field("layoutData", &StageData::layoutData);
  d.Field("spawnableMapListData", &StageData::spawnableMapListData);
  d.Field("patternData", &StageData::patternData);
  d.Field("gimmickDataList", &StageData::gimmickDataList);
  d.Field("playerPositionData", &StageData::playerPositionData);
  d.Field("dustBoxOffset", &StageData::dustBoxOffset);
  d.Field("animalMapData", &StageData::animalMapData);
  d.Field("stageName", &StageData::stageName);
  d.Field("sceneListData", &StageData::sceneListData);
}

void StageData::AnimalMapData::Describe(engine::Describer<AnimalMapData>& d) {
  d.Field("offset", &AnimalMapData::offset);
  // Of the two fields, this one alone is marked required; an entry may leave out its offset.
  d.Field("animalData", &AnimalMapData::animalData).Required();
}

// Scans in list order and returns the first exact match, with no fall back to a nearby count: with
// entries for 1, 2 and 4 players, asking for 3 gives null. The pointer leads into the vector, so
// it is good only while that list is unchanged.
const StagePlayerPositionData* StageData::PlayerPositions(int playerCount) const {
  for (auto& p : playerPositionData) {
    if (p.playerCount == playerCount) return &p;
  }
  return nullptr;
}

}  // namespace CorvatApp::Harvest
