#pragma once
// One group of helper Sproutlings in the stage's helper intro, one group per
// reserved effect: the creatures and the effect's icon come in, the creatures
// somersault and vanish, and the icon flies to the display element that
// applies the effect (an IHelperEffectView), which then plays its arrival.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/rx/routine.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "framework/presentation/prefab.h"
#include "framework/stage/helpers/sproutling_animation.h"

namespace CorvatApp::Harvest {

class GameData;

// A display element that a helper effect acts on: the timer, the fever gauge,
// the field's blessing.
class IHelperEffectView {
 public:
  virtual ~IHelperEffectView() = default;
  // Plays the effect's arrival on the view and ends when it is done.
  virtual engine::rx::Routine ApplyEffect(GameData& gameData, engine::SceneObject* uiEffectParent) = 0;
};

class HelperSproutlingEffectSet : public engine::Component {
 public:
  static constexpr const char* AnimationLabel = "Somersault";
  static constexpr const char* SomersaultSE = "SE_RINGSELECT";

  std::vector<engine::Ref<SproutlingAnimationWithEvent>> sproutlings;
  // Per creature, the state it plays while the group is shown.
  std::vector<std::string> defaultStateLabels;
  Prefab iconPrefab;
  engine::Ref<engine::SceneObject> iconPoint;
  engine::Vec3 throwPoint{0};
  engine::Ref<engine::SceneObject> iconObj;

  // Makes the hidden icon under iconParent, first at iconPoint and then at
  // the local position iconPos; keeps the throw point; hides the creatures.
  void SetUp(engine::SceneObject* iconParent, engine::Vec2 iconPos, engine::Vec3 throwPoint);
  // The creatures and the icon come in; completes with the icon's "Show".
  engine::rx::Observable<engine::rx::Unit> ShowAsObservable();
  // Every creature somersaults; the first animation event of the first one
  // hides them all. The stream is that creature's animation events.
  engine::rx::Observable<std::string> Somersault();
  // Flies the icon to the throw point while scaling it, then hides it. The
  // flight starts at once; the stream emits once it has landed, also to a
  // subscriber that comes late, and starts nothing itself.
  engine::rx::Observable<engine::rx::Unit> ThrowItem(float duration, float scaleTo, engine::tween::Ease easeType);

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<HelperSproutlingEffectSet>& d);

 private:
  void HideSproutlings();

  engine::tween::Tween throwSequence;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
