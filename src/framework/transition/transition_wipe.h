#pragma once
// The wipe: a mask that shrinks onto a point to cover the screen and grows
// from it to uncover, with a cover picture per area. A centre set for the next
// cover or uncover is used by that move only.

#include <vector>

#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tween_enum_names.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

class TransitionWipe : public TransitionBase {
 public:
  enum class SpriteType : int { Farm = 0, Beach = 1, Underground = 2, Sky = 3 };
  enum class MaskType : int { Circle = 0, Ground = 1, Underground = 2, Sky = 3 };

  engine::Ref<engine::SceneObject> mask;
  engine::Ref<engine::ui::Image> maskImage;
  engine::Ref<engine::ui::RawImage> screenImage;
  std::vector<const engine::Sprite*> screenImageSprites;
  std::vector<const engine::Sprite*> maskImageSprites;
  engine::tween::Ease easeType = engine::tween::Ease::OutQuad;

  void StartIn(float duration, std::function<void()> done) override;
  void StartOut(float duration, std::function<void()> done) override;
  void OnStart() override;

  void SetColor(engine::Color color);
  void ResetColor();
  void ReplaceScreenImageSprites(int spriteIdx);
  void ReplaceMaskImageSprites(int maskIdx);
  void SetNextWipeInCentar(engine::Vec2 pos);
  void SetNextWipeOutCentar(engine::Vec2 pos);
  // Moves the mask onto a screen point at once.
  void SetWipeCentarPosition(engine::Vec2 pos);

  float ScaleOrigin() const { return scaleOrigin; }

  static void Describe(engine::Describer<TransitionWipe>& d);

 private:
  void Prepare();
  void Start(Mode m, float duration, std::function<void()> done);

  float scaleOrigin = 1;
  engine::Vec2 centarWipeIn{0, 0};
  engine::Vec2 centarWipeOut{0, 0};
  bool isSetCentarWipeIn = false;
  bool isSetCentarWipeOut = false;
  engine::Color imageColorOrigin{0, 0, 0, 1};
  bool prepared = false;
  bool moved = false;
};

}  // namespace CorvatApp
