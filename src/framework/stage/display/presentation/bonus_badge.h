#pragma once
// The badge that pops up on the order canvas over a big harvest as it leaves
// the field: a pooled picture with a "Show" tween. The holder serves the
// harvest thrower: it rents a badge, shows it over the harvest's world point
// and takes it back when the tween has played.

#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_animator.h"

namespace CorvatApp::Harvest {

class OrderCanvasGuideCreator;

class BonusBadge : public engine::Component {
 public:
  static constexpr const char* ShowTween = "Show";

  engine::Ref<engine::ui::Image> badge;
  engine::Ref<TweenAnimator> animator;

  TweenAnimator* Animator() const { return animator.Get(); }
  // The picture at its own size.
  void SetIcon(const engine::Sprite* sprite);

  static void Describe(engine::Describer<BonusBadge>& d);
};

class BonusBadgePool : public engine::rx::ObjectPool<BonusBadge> {
 public:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;

 protected:
  BonusBadge& CreateInstance() override;
};

class BonusBadgePoolHolder : public engine::Component, public IBonusBadgePresenter {
 public:
  int preloadCount = 10;
  // Badges made per frame while preloading.
  int thresholdCount = 1;
  // Where rented badges are shown; the stage's guide canvas when unset.
  engine::Ref<OrderCanvasGuideCreator> parent;
  Prefab prefab;

  // Once per stage scene.
  void Initialize() override;
  // Every play: badges still showing come home, and the pool fills up again.
  void SetUp() override;
  BonusBadge& Rent();
  void Return(BonusBadge& badge);
  void ShowBadge(const engine::Vec3& worldPos, const engine::Sprite* icon) override;

  const BonusBadgePool& Pool() const { return pool; }
  std::size_t ShownCount() const { return shown.size(); }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<BonusBadgePoolHolder>& d);

 private:
  OrderCanvasGuideCreator* Canvas() const;

  BonusBadgePool pool;
  std::vector<engine::Ref<BonusBadge>> shown;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
