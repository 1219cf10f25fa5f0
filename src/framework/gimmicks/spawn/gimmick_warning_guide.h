#pragma once
// The warning sign on the order canvas over the place where a hazard is about
// to come in. It blinks out by fading its alpha, loop after loop, and can be
// mirrored for hazards that come from the other side. Its owner destroys it
// when the blink is over or the hazards are cleared.

#include "engine/rx/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace engine {
template <class T>
class Describer;
namespace ui {
class Image;
}
}  // namespace engine

namespace CorvatApp::Harvest {

class GameDataEffectTimeData;

class GimmickWarningGuide : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;

  engine::ui::Image* Icon() const;
  // Fades the icon from its alpha now to 0, `loopCount` times (-1: for ever);
  // the stream fires once when the last loop ends. The blink runs at once.
  engine::rx::Observable<engine::rx::Unit> PlayTween(float duration, int loopCount, engine::tween::Ease easeType);
  engine::rx::Observable<engine::rx::Unit> PlayTween(const GameDataEffectTimeData& data);
  // A half turn about the vertical axis before the icon's own rotation.
  void Flip();

  static void Describe(engine::Describer<GimmickWarningGuide>& d);

 private:
  void SetAlpha(float a);
};

}  // namespace CorvatApp::Harvest
