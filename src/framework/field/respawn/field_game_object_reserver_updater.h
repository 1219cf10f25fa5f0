#pragma once
// Checks every respawn reserver once a frame while the play runs. When any
// brought items back, the ranks, the objects of the respawning layers and
// the panel edges are brought up to date in one go and a sound plays.

#include <span>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace CorvatApp::Harvest {

class FieldGameObjectReserver;
class FieldLayerBase;
class GameData;
class StageMapInfo;

class FieldGameObjectReserverUpdater : public engine::Component {
 public:
  std::string respawnSE = "SE_021";

  // Every play, with the layers in the holder's order; those that respawn are checked.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, std::span<FieldLayerBase* const> layers);
  // One Playing frame.
  void UpdateRespawn();

  const std::vector<engine::Ref<FieldGameObjectReserver>>& ReserverList() const { return reserverList_; }

  static void Describe(engine::Describer<FieldGameObjectReserverUpdater>& d);

 private:
  StageMapInfo* mapInfo_ = nullptr;
  engine::rx::Disposables disposables_{this};
  std::vector<engine::Ref<FieldGameObjectReserver>> reserverList_;
  std::vector<FieldGameObjectReserver*> updateList_;
};

}  // namespace CorvatApp::Harvest
