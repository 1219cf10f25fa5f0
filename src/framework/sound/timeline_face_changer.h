#pragma once
// The control-track component through which a timeline changes a model's
// face: one picture when its clip starts, another when it stops. A picture
// left empty keeps the face that is showing.

#include "engine/anim/timeline.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "framework/presentation/renderer_helpers.h"

namespace CorvatApp {

class TimelinePlayableChangeFace : public engine::Component, public engine::anim::TimelineControlled {
 public:
  engine::Ref<MeshTextureChanger> textureChanger;
  const engine::Sprite* inTexture = nullptr;
  const engine::Sprite* outTexture = nullptr;

  void OnControlStart() override;
  void OnControlStop() override;
  static void Describe(engine::Describer<TimelinePlayableChangeFace>& d) {
    d.Field("textureChanger", &TimelinePlayableChangeFace::textureChanger).Required();
    d.Field("inTexture", &TimelinePlayableChangeFace::inTexture);
    d.Field("outTexture", &TimelinePlayableChangeFace::outTexture);
  }
};

}  // namespace CorvatApp
