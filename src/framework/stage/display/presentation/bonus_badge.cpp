/*
 * Lends pooled badges to the guide canvas and brings them home again. ShowBadge rents one, places
 * it and plays its tween, whose completion hands it to Return; SetUp collects those still out when
 * a new play starts. The shown list records what is out, and both ways home take the badge off it,
 * so none goes back twice. Initialize has to run before SetUp, as it gives the pool its template
 * and parent.
 */
#include "framework/stage/display/presentation/bonus_badge.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/tween_animator.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"

namespace CorvatApp::Harvest {

void BonusBadge::Describe(engine::Describer<BonusBadge>& d) {
  d.Field("badge", &BonusBadge::badge).Required();
  d.Field("animator", &BonusBadge::animator).Required();
}

void BonusBadge::SetIcon(const engine::Sprite* sprite) {
  engine::ui::Image* image = badge.Get();
  if (!image) return;
  image->sprite = sprite;
  // A null sprite clears the picture but keeps the rect's last size.
  if (!sprite) return;
  if (auto* rect = image->Object().GetComponent<engine::ui::RectTransform>()) rect->sizeDelta = sprite->size;
}

BonusBadge& BonusBadgePool::CreateInstance() {
  engine::SceneObject& o = prefab.Instantiate(parent.Get());
  auto* made = o.GetComponent<BonusBadge>();
  // Stops at the first instance made from a wrongly built template, since the pool needs a
  // reference and cannot be given null.
  if (!made) throw std::logic_error("the bonus badge template has no BonusBadge");
  return *made;
}

void BonusBadgePoolHolder::Describe(engine::Describer<BonusBadgePoolHolder>& d) {
  d.Field("preloadCount", &BonusBadgePoolHolder::preloadCount);
  d.Field("thresholdCount", &BonusBadgePoolHolder::thresholdCount);
  d.Field("parent", &BonusBadgePoolHolder::parent);
  d.Field("prefab", &BonusBadgePoolHolder::prefab).Required();
}

// Looked up at each use, so a canvas that registers late is still found. Null when neither is
// there, and Rent then keeps the badge under the holder.
OrderCanvasGuideCreator* BonusBadgePoolHolder::Canvas() const {
  if (OrderCanvasGuideCreator* p = parent.Get()) return p;
  return OrderCanvasGuideCreator::Instance();
}

void BonusBadgePoolHolder::Initialize() {
  pool.prefab = prefab;
  pool.parent = &Object();
}

void BonusBadgePoolHolder::SetUp() {
  // Cleared before the tweens are stopped, so no completion handler can call Return and erase from
  // the list while the loop walks it.
  disposables.Clear();
  // A retry cuts their tweens short; without this they would stay on the
  // canvas for good, and the canvas's own set-up would destroy them under the pool.
  for (const engine::Ref<BonusBadge>& b : shown) {
    if (BonusBadge* badge = b.Get()) {
      if (TweenAnimator* a = badge->Animator()) a->StopTween();
      badge->Object().SetParent(&Object(), false);
      pool.Return(*badge);
    }
  }
  shown.clear();
  // A thresholdCount of 0 or less is raised to 1, so preloading still moves forward.
  pool.PreloadAsync(preloadCount, std::max(1, thresholdCount)).Subscribe(disposables, [] {});
}

BonusBadge& BonusBadgePoolHolder::Rent() {
  BonusBadge& badge = pool.Rent();
  engine::SceneObject* canvas = Canvas() ? &Canvas()->Object() : &Object();
  badge.Object().SetParent(canvas, false);
  // Undoes any scale left from the badge's last use.
  badge.Object().SetLocalScale(engine::Vec3(1));
  shown.emplace_back(&badge);
  return badge;
}

void BonusBadgePoolHolder::Return(BonusBadge& badge) {
  // Also sweeps out references whose badge has since been destroyed.
  std::erase_if(shown, [&badge](const engine::Ref<BonusBadge>& b) { return !b || b.Get() == &badge; });
  badge.Object().SetParent(&Object(), false);
  pool.Return(badge);
}

void BonusBadgePoolHolder::ShowBadge(const engine::Vec3& worldPos, const engine::Sprite* icon) {
  BonusBadge& badge = Rent();
  badge.SetIcon(icon);
  engine::Vec2 local(0, 0);
  if (OrderCanvasGuideCreator* canvas = Canvas()) canvas->WorldToCanvasLocalPos(worldPos, local);
  SetDisplayLocalPosition(badge.Object(), engine::Vec3(local.x, local.y, 0));
  TweenAnimator* animator = badge.Animator();
  if (!animator) {
    // With no tween there is no completion to bring the badge home, so it goes back at once.
    Return(badge);
    return;
  }
  engine::Ref<BonusBadge> ref(&badge);
  // The holder's: a new play clears it and brings what is still showing home itself.
  animator->PlayTweenAsObservable(BonusBadge::ShowTween)
      .Subscribe(
          disposables, [] {},
          [this, ref] {
            if (BonusBadge* b = ref.Get()) Return(*b);
          });
}

}  // namespace CorvatApp::Harvest
