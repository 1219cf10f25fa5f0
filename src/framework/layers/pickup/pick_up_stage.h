#pragma once
// What lifting, carrying and putting down ask of the stage field and of a sky
// stage's hazards. The stage field answers the first; the sky stage's gimmick
// layer installs the second while it exists.

#include <vector>

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class PickUpCellData;
class StageMapInfo;

class IPickUpStage {
 public:
  virtual StageMapInfo& MapInfo() = 0;
  // Whether the carried group may be put down with its picked cell at `offset`.
  virtual bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i offset) = 0;
  // Hands the put-down to the layer that owns it.
  virtual void Merge(const PickUpCellData& pickUpData, engine::Vec2i offset) = 0;

 protected:
  ~IPickUpStage() = default;
};

// The freezing rules of a sky stage as lifting and putting down need them.
class ISkyFreezeRules {
 public:
  // The thaw growth of one lifted cell that was frozen.
  virtual void ApplyPickUpDefrostGrow(FieldCellData& cell) = 0;
  // After a frozen cell was lifted: its four neighbours may thaw.
  virtual void CheckPickupDefrost(IPickUpStage& stage, engine::Vec2i pickUpOffset) = 0;
  // When a freezable cell connected to the cells is frozen, the whole connected
  // region freezes fully; true then, with the region in `frozen`.
  virtual bool LinkFrozen(FieldCellSpan cells, std::vector<FieldCellPtr>& frozen) = 0;

  // The rules of the running sky stage; null on other stages.
  static ISkyFreezeRules* Current() { return current; }
  static void Install(ISkyFreezeRules* rules) { current = rules; }

 protected:
  ~ISkyFreezeRules() = default;

 private:
  static inline ISkyFreezeRules* current = nullptr;
};

}  // namespace CorvatApp::Harvest
