#pragma once
// Keeps the key focus on the screen beside it: when nothing is selected while
// the screen takes input (a finger closed a screen above it, or touched
// nothing), the item that had the focus last, or else the first, takes it, so
// that keys and pads always have something to move from.

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace CorvatApp {

class FocusKeeper : public engine::Component {
 public:
  void OnUpdate() override;
  static void Describe(engine::Describer<FocusKeeper>&) {}

 private:
  engine::Ref<engine::SceneObject> last_;
};

}  // namespace CorvatApp
