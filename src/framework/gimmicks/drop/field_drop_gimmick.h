#pragma once
// Something that falls from the sky onto a field cell: a snowflake, a lava
// flow. The spawner puts it over its cell and sets it up; it drops from its
// height to the ground, reports the moment it lands, once, and goes when its
// fall is over.

#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp::Harvest {

class GameDataDropEffectData;

class FieldDropGimmick : public engine::Component {
 public:
  // The fall's tuning; without one the defaults apply.
  const GameDataDropEffectData* effectData = nullptr;

  // Clears the landing and lifts the object to its drop height over its cell.
  virtual void SetUp();
  // Falls to the drop floor; the object destroys itself when the fall ends.
  void Drop();
  engine::rx::Observable<engine::rx::Unit> OnHitGround() const { return onHitGround.AsObservable(); }
  bool IsHit() const { return isHit; }
  const GameDataDropEffectData& EffectData() const;

  void OnUpdate() override { CheckHit(); }
  void OnDestroy() override;
  static void Describe(engine::Describer<FieldDropGimmick>& d);

 private:
  // Reports the landing the first time the object stands at height 0 or below.
  void CheckHit();

  bool isHit = false;
  engine::rx::Subject<engine::rx::Unit> onHitGround;
  engine::tween::Tween fall;
};

}  // namespace CorvatApp::Harvest
