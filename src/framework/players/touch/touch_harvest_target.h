#pragma once
// What the touch player's ray finds on the balloon layer: an icon over a farm
// animal whose produce is ready. Touching it harvests the produce for the
// touching player.

namespace CorvatApp::Harvest {

class Stage;

class ITouchHarvestTarget {
 public:
  // The owner hands its produce to the stage's animal thrower for that player.
  virtual void HarvestByTouch(Stage& stage, int gamePlayerID) = 0;

 protected:
  ~ITouchHarvestTarget() = default;
};

}  // namespace CorvatApp::Harvest
