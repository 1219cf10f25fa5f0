#pragma once
// The flying harvest icon and its pool. A harvested block hands its picture
// to an icon, which flies to the cage and comes back to the pool on landing.

#include <vector>

#include "engine/content/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/object_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_animator.h"

namespace CorvatApp::Harvest {

class FieldThrowObject : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  engine::Ref<TweenAnimator> animator;
  engine::Ref<engine::SceneObject> badgePoint;

  // The icon's own transform, which the thrown object places over its sprite.
  engine::SceneObject& Icon() const { return iconRenderer ? iconRenderer->Object() : Object(); }
  engine::SceneObject& BadgePoint() const { return badgePoint ? *badgePoint : Object(); }

  // A rented icon starts still, at the root, unturned and at scale one.
  void SetUp();
  // The pop-in of an animal's product.
  void SpawnAnimation();
  void SetIcon(const engine::Sprite* sprite);

  static void Describe(engine::Describer<FieldThrowObject>& d);
};

class FieldThrowObjectPool : public engine::rx::ObjectPool<FieldThrowObject> {
 public:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;

 protected:
  FieldThrowObject& CreateInstance() override;
};

class FieldThrowObjectPoolHolder : public engine::Component {
 public:
  int preloadCount = 50;
  // Icons made per frame while preloading.
  int thresholdCount = 1;
  Prefab prefab;

  // Once per stage scene: starts the preload.
  void Initalize();
  // Every play: icons still out come home.
  void SetUp();
  FieldThrowObject& Rent();
  void Return(FieldThrowObject& obj);

  std::size_t RentedCount() const { return throwList.size(); }
  FieldThrowObjectPool& Pool() { return pool; }

  static void Describe(engine::Describer<FieldThrowObjectPoolHolder>& d);

 private:
  std::vector<engine::Ref<FieldThrowObject>> throwList;
  FieldThrowObjectPool pool;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
