#pragma once
// Gives the key focus back, when this screen goes, to what had it when the
// screen came: closing a screen opened over another leaves keys and pads on
// the button that opened it.

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace CorvatApp {

class FocusReturn : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<FocusReturn>&) {}

 private:
  engine::Ref<engine::SceneObject> before_;
};

}  // namespace CorvatApp
