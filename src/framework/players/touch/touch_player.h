#pragma once
// The stage's touch player as the player controller sees it: built from an
// authored template, initialised once per stage scene and set up again for
// every play. The cursor, carrying and harvest behaviour derive from here.

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace CorvatApp::Harvest {

class GameData;
class Stage;

class TouchPlayer : public engine::Component {
 public:
  // Once per stage scene. `harvestLayer` is where harvested objects are
  // re-parented while they fly to the cage.
  virtual void Initialize(Stage* stage, engine::SceneObject& harvestLayer, GameData& gameData) = 0;
  // At spawning, and at every stage start or retry: drops what is carried.
  virtual void SetUp() = 0;
};

}  // namespace CorvatApp::Harvest
