/*
 * Implements small scene components whose fields are filled from content through Describe, and a
 * plain object pool that code sets up by calls. Objects held across frames are kept as Refs and
 * looked up with Get before use, since they may be gone by then. The tap view creates its ripples
 * once and reuses inactive ones; the pool creates an object only when its queue holds no live one.
 * A pool needs its layer set before Rent creates copies, because the layer is applied at creation.
 */
#include "framework/presentation/view_helpers.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/rx/routine.h"
#include "engine/scene/world.h"
#include "framework/presentation/screen_point.h"

namespace CorvatApp {

namespace rx = engine::rx;

// Found by argument-dependent lookup because it stands in the namespace around the enum's class.
constexpr auto EnumNames(ModelPointHolder::Point) {
  using P = ModelPointHolder::Point;
  using N = engine::EnumName<P>;
  return std::array{N{"HeadTop", P::HeadTop}, N{"MeshRoot", P::MeshRoot}};
}

void ModelPointHolder::BindData::Describe(engine::Describer<BindData>& d) {
  d.Field("point", &BindData::point);
  d.Field("transform", &BindData::transform);
}

// The first entry for the point ends the search even when its reference is empty, so the result
// can be null. The fallback covers only a point without an entry.
engine::SceneObject* ModelPointHolder::GetPoint(Point point) const {
  for (const BindData& b : pointData) {
    if (b.point == point) return b.transform.Get();
  }
  return &Object();
}

void ModelPointHolder::Describe(engine::Describer<ModelPointHolder>& d) {
  d.Field("pointData", &ModelPointHolder::pointData);
}

// ---- tap ripple ----

void TapEffectView::OnStart() {
  // Ripples go under the rectangle because TapCheck places them in its local coordinates.
  engine::SceneObject* under = rectTransform ? &rectTransform.Get()->Object() : &Object();
  if (tapEffectPrefab) {
    for (auto& slot : tapEffectPool) {
      engine::SceneObject& o = tapEffectPrefab.Instantiate(under);
      // PlayRipple takes an inactive ripple as free, so each one has to start inactive.
      o.SetActive(false);
      slot = o.GetComponent<TapEffect>();
    }
  }
  rx::EveryUpdate().Subscribe(disposables, [this] {
    engine::Scene* active = engine::World::Get().ActiveScene();
    // Tested at every update, so ripples stop and resume as the active scene changes.
    if (active && active->Name() == GameSceneName) return;
    TapCheck();
  });
}

// Handles one new touch per update: two fingers landing in the same frame give one ripple, for the
// first in the list.
void TapEffectView::TapCheck() {
  const auto& touches = engine::input::InputSystem::Current().GetTouches();
  for (const engine::input::Touch& t : touches.All()) {
    if (t.phase != engine::input::TouchPhase::Began) continue;
    const engine::ui::RectTransform* rect = rectTransform.Get();
    std::optional<engine::Vec2> local = rect ? ScreenToLocalPoint(*rect, t.position) : std::nullopt;
    // Without a rectangle, or when the point cannot be converted, the raw touch position serves as
    // the local point.
    PlayRipple(local.value_or(t.position));
    return;
  }
}

void TapEffectView::PlayRipple(engine::Vec2 localPoint) {
  for (const auto& slot : tapEffectPool) {
    TapEffect* effect = slot.Get();
    if (!effect || effect->Object().ActiveInHierarchy()) continue;
    engine::SceneObject& o = effect->Object();
    engine::Vec3 p = o.LocalPosition();
    o.SetLocalPosition(engine::Vec3(localPoint.x, localPoint.y, p.z));
    o.SetActive(true);
    // The object may be destroyed before its animation ends, so the callback holds a Ref.
    // Deactivating is also what frees the ripple for reuse.
    engine::Ref<engine::SceneObject> ref = &o;
    effect->WaitAnimation().Subscribe(disposables, [ref] {
      if (auto* obj = ref.Get()) obj->SetActive(false);
    });
    return;
  }
}

void TapEffectView::Describe(engine::Describer<TapEffectView>& d) {
  d.Field("tapEffectPrefab", &TapEffectView::tapEffectPrefab);
  d.Field("rectTransform", &TapEffectView::rectTransform);
}

void SwoonEffectInitializer::OnEnable() {
  for (const auto& r : stars) {
    if (auto* star = r.Get()) star->SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
}

void SwoonEffectInitializer::Describe(engine::Describer<SwoonEffectInitializer>& d) {
  d.Field("stars", &SwoonEffectInitializer::stars);
}

// ---- spawners ----

void SimplePrefabSpawner::Spawn() {
  if (spawnedObj || !prefab) return;
  const engine::SceneObject* source = prefab.Source();
  engine::SceneObject& copy = prefab.Instantiate(&Object());
  if (isUseLocalScale && source) {
    // The template's world placement, then its local position under this object.
    copy.SetPosition(source->Position());
    copy.SetRotation(source->Rotation());
    engine::Vec3 up = Object().LossyScale();
    // Divides out the scale inherited from this object: a template scale of 1 under a scale of 2
    // becomes 0.5. A zero component would divide by zero, so the copy's scale is then left alone.
    if (up.x != 0 && up.y != 0 && up.z != 0) copy.SetLocalScale(source->LocalScale() / up);
    copy.SetLocalPosition(source->LocalPosition());
  }
  spawnedObj = &copy;
}

void SimplePrefabSpawner::Describe(engine::Describer<SimplePrefabSpawner>& d) {
  d.Field("prefab", &SimplePrefabSpawner::prefab);
  d.Field("isUseLocalScale", &SimplePrefabSpawner::isUseLocalScale);
  d.Operation("Spawn", &SimplePrefabSpawner::Spawn);
}

namespace {

rx::Routine SpawnLater(ObjectSpawner* self, int frames) {
  // A delay of zero or less skips the loop and spawns without waiting a frame.
  for (int i = 0; i < frames; ++i)
    co_await rx::NextFrame();
  self->Spawn();
}

}  // namespace

void ObjectSpawner::OnStart() {
  // The routine ends with this component, so the plain pointer stays valid.
  StartRoutine(SpawnLater(this, delayFrame));
}

void ObjectSpawner::Spawn() {
  // The copy becomes a sibling, since a child would be destroyed along with this object.
  if (spawnObject) spawnObject.Instantiate(Object().Parent());
  engine::Destroy(Object());
}

void ObjectSpawner::Describe(engine::Describer<ObjectSpawner>& d) {
  d.Field("spawnObject", &ObjectSpawner::spawnObject);
  d.Field("delayFrame", &ObjectSpawner::delayFrame);
}

void SimpleEventReceiver::Describe(engine::Describer<SimpleEventReceiver>& d) {
  d.Operation("RecieveEvent", &SimpleEventReceiver::RecieveEvent);
}

// ---- pool ----

void GameObjectPool::SetLayer(const std::string& layerName) {
  if (layerName == "FieldGameObject") {
    layerIndex = FieldGameObjectLayer;
    return;
  }
  int index = 0;
  auto [end, ec] = std::from_chars(layerName.data(), layerName.data() + layerName.size(), index);
  // The whole text must be a number: "12" selects layer 12, while "12a" and an empty name are
  // logged and leave the layer as it was.
  if (ec != std::errc() || end != layerName.data() + layerName.size()) {
    engine::Log::Error("GameObjectPool: no layer '{}'", layerName);
    return;
  }
  layerIndex = index;
}

void GameObjectPool::Initialize(Prefab p, engine::SceneObject* parentObject) {
  prefab = p;
  parent = parentObject;
  isInitialized = true;
}

engine::SceneObject* GameObjectPool::Rent() {
  // Oldest first; references to objects destroyed while queued are dropped on the way.
  while (!queue.empty()) {
    engine::Ref<engine::SceneObject> r = queue.front();
    queue.pop_front();
    if (engine::SceneObject* o = r.Get()) {
      o->SetActive(true);
      return o;
    }
  }
  if (!isInitialized || !prefab) return nullptr;
  engine::SceneObject& made = prefab.Instantiate(parent.Get());
  made.SetLayer(layerIndex);
  made.SetActive(true);
  return &made;
}

// Return an object once per Rent: a second entry in the queue would hand it to two renters.
void GameObjectPool::Return(engine::SceneObject& object) {
  object.SetActive(false);
  queue.emplace_back(&object);
}

// Destroys only the queued objects. Rented ones live on, and Rent can still create copies
// afterwards.
void GameObjectPool::Clear() {
  for (const auto& r : queue) {
    if (engine::SceneObject* o = r.Get()) engine::Destroy(*o);
  }
  queue.clear();
}

}  // namespace CorvatApp
