#pragma once
// Where sound is heard from: its object's position and facing. Of the enabled
// listeners on active objects, the one enabled last hears; with none, sound is
// heard from the world's origin, facing +z.

#include "engine/scene/component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  ~AudioListener() override;
  // The listener that hears, or null.
  static AudioListener* Active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
