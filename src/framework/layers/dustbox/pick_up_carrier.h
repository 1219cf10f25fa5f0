#pragma once
// What the dust box's cage watches of the main touch player each frame:
// whether it carries a group, and where on the field it is. The touch player
// implements it; a player that does not counts as carrying nothing.

#include "engine/core/math.h"

namespace CorvatApp::Harvest {

class IPickUpCarrier {
 public:
  virtual bool IsOnPickUp() const = 0;
  virtual engine::Vec3 TouchPlayerPosition() const = 0;

 protected:
  ~IPickUpCarrier() = default;
};

}  // namespace CorvatApp::Harvest
