#pragma once
// The layers that harvest: at a cell of the field, or a group a player carries.

#include "engine/core/math.h"

namespace CorvatApp::Harvest {

class PickUpCellData;

class IHarvestableChecker {
 public:
  // Whether the layer would harvest at that cell now; changes nothing.
  virtual bool IsHarvestable(engine::Vec2i offset) = 0;

 protected:
  ~IHarvestableChecker() = default;
};

class IHarvestableLayer : public IHarvestableChecker {
 public:
  virtual void Harvest(engine::Vec2i harvestOffset, int playerID) = 0;
  // The carried cells already left the grid; the caller removes the objects' panels afterwards.
  virtual void HarvestPickUpObject(const PickUpCellData& pickUpData, int playerID) = 0;

 protected:
  ~IHarvestableLayer() = default;
};

}  // namespace CorvatApp::Harvest
