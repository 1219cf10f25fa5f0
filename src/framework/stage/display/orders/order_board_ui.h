#pragma once
// One order box on the display: the item's icon sitting in a crate chosen by
// item type, a frame in the item's colour, the delivered and needed counts,
// and the "done" stamp once the order is complete. Each delivery grows the
// crate to the largest rank delivered so far and punches it; on shipment the
// lid closes over it. Boards are pooled: every rent starts from SetUp.

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/content/describe.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_animator.h"
#include "framework/stage/orders/order_list_data.h"

namespace engine {
class Sprite;
}

namespace CorvatApp::Harvest {

// A sprite named by its content path; null when the path is empty or unknown.
const engine::Sprite* LoadDisplaySprite(const std::string& path);

class OrderBoardUI : public engine::Component, public IShakeAnimation {
 public:
  static inline const std::string CountLeftFormat = "{0}";
  static inline const std::string CountRightFormat = "{0}";
  static inline const std::string HarvestableAnimState = "Default";
  static inline const std::string ShipmentAnimState = "Shipment";

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float fadeAlpha = 0.3f;
  engine::Ref<engine::ui::Image> iconBox;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Image> frameImg;
  engine::Ref<engine::ui::Text> counterLeft;
  engine::Ref<engine::ui::Text> counterRight;
  engine::Ref<TweenAnimator> stampAnimator;
  engine::Ref<engine::ui::Image> lidImg;
  engine::Ref<engine::SceneObject> boxParent;
  engine::Ref<engine::SceneObject> boxRoot;
  engine::Vec3 shakePunch{0.2f, 0.2f, 0};
  float shakeDuration = 0.3f;
  int shakeVibrato = 2;
  engine::Ref<engine::SceneObject> bonusEffectSpawnPos;
  engine::Vec3 additionalScaleUnit{0.25f, 0.25f, 0};
  int maxSize = 4;
  engine::Ref<SimpleAnimationChanger> boxAnimator;
  engine::Ref<FieldObjectShaker> objectShaker;

  // Every rent: smallest crate, no pulse, lid hidden, shaker at rest.
  void SetUp();
  void PlayHarvestAnimation(int size);
  // Pulses in phase with `time` unless a pulse or the shipment already plays.
  void PlayHarvestableAnimation(float time);
  void StopHarvestableAnimation();
  // The lid closes; completes when the shipment state has played out.
  engine::rx::Observable<engine::rx::Unit> PlayShipmentAnimation();
  void SetBoxIcon(const HarvestBoxIconData::IconData* data);
  void SetIcon(const engine::Sprite* sprite);
  void SetFrameColor(const engine::Color& color);
  void SetCount(int numerator, int denominator);
  // Touches the stamp and the alpha only when the completed state changes.
  void SetIsCompleted(bool completed);
  void SetCheckMark(bool completed);
  void ResetTweener();
  engine::Vec3 BonusEffectSpawnOffset() const;
  void Contract() override;
  void Expand() override;

  int CurrentSize() const { return currentSize; }
  bool IsStamped() const;
  bool IsPlaying(const std::string& state) const;

  void OnDestroy() override { ResetTweener(); }
  static void Describe(engine::Describer<OrderBoardUI>& d);

 private:
  void SetScale();

  SimpleAnimationWaiter animationWaiter;
  int currentSize = 1;  // a cell rank
  engine::tween::Tween tweener;
};

// Rented boards are active, returned ones inactive and kept for reuse.
class OrderBoardUIPool : public engine::rx::ObjectPool<OrderBoardUI> {
 public:
  void SetInfo(engine::SceneObject* parentObject, Prefab boardPrefab) {
    parent = parentObject;
    prefab = boardPrefab;
  }

 protected:
  OrderBoardUI& CreateInstance() override;

 private:
  engine::Ref<engine::SceneObject> parent;
  Prefab prefab;
};

}  // namespace CorvatApp::Harvest
