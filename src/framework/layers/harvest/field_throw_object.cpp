/*
 * Lends out flying icons and takes them back. The holder gives its prefab and parent to the pool
 * and preloads it; Rent resets an icon and notes it in throwList, and Return or the next SetUp
 * brings it home. throwList thus tells which icons are still out.
 */
#include "framework/layers/harvest/field_throw_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

void FieldThrowObject::Describe(engine::Describer<FieldThrowObject>& d) {
  d.Field("iconRenderer", &FieldThrowObject::iconRenderer).Required();
  d.Field("animator", &FieldThrowObject::animator);
  d.Field("badgePoint", &FieldThrowObject::badgePoint);
}

// The tween stops first so that it cannot write over the reset. The reset applies to the sprite's
// object, or to the root when there is no renderer.
void FieldThrowObject::SetUp() {
  if (animator) animator->StopTween();
  engine::SceneObject& icon = Icon();
  icon.SetLocalPosition(engine::Vec3(0));
  icon.SetLocalRotation(engine::Quat(1, 0, 0, 0));
  icon.SetLocalScale(engine::Vec3(1));
}

void FieldThrowObject::SpawnAnimation() {
  if (animator) animator->PlayTween("Show");
}

void FieldThrowObject::SetIcon(const engine::Sprite* sprite) {
  if (iconRenderer) iconRenderer->SetSprite(sprite);
}

FieldThrowObject& FieldThrowObjectPool::CreateInstance() {
  engine::SceneObject& made = prefab.Instantiate(parent.Get());
  auto* icon = made.GetComponent<FieldThrowObject>();
  if (!icon) {
    // Destroyed before the throw, or the useless copy would stay in the scene.
    engine::Destroy(made);
    throw std::logic_error("the icon template has no FieldThrowObject");
  }
  return *icon;
}

void FieldThrowObjectPoolHolder::Describe(engine::Describer<FieldThrowObjectPoolHolder>& d) {
  d.Field("preloadCount", &FieldThrowObjectPoolHolder::preloadCount);
  d.Field("thresholdCount", &FieldThrowObjectPoolHolder::thresholdCount);
  d.Field("prefab", &FieldThrowObjectPoolHolder::prefab).Required();
}

void FieldThrowObjectPoolHolder::Initalize() {
  // CreateInstance reads both fields, so they are filled before the preload starts. A
  // thresholdCount of 0 still makes one icon per frame.
  pool.prefab = prefab;
  pool.parent = &Object();
  pool.PreloadAsync(preloadCount, std::max(1, thresholdCount)).Subscribe(disposables, [](engine::rx::Unit) {});
}

void FieldThrowObjectPoolHolder::SetUp() {
  for (const engine::Ref<FieldThrowObject>& icon : throwList) {
    if (!icon) continue;
    icon->Object().SetParent(&Object(), true);
    // Goes straight to the pool: the holder's own Return would erase from throwList while this
    // loop walks it.
    pool.Return(*icon);
  }
  throwList.clear();
}

FieldThrowObject& FieldThrowObjectPoolHolder::Rent() {
  FieldThrowObject& icon = pool.Rent();
  icon.SetUp();
  throwList.emplace_back(&icon);
  return icon;
}

void FieldThrowObjectPoolHolder::Return(FieldThrowObject& obj) {
  std::erase_if(throwList, [&](const engine::Ref<FieldThrowObject>& r) { return r.Get() == &obj; });
  obj.Object().SetParent(&Object(), true);
  pool.Return(obj);
}

}  // namespace CorvatApp::Harvest
