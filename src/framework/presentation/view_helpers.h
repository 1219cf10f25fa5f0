#pragma once
// Small view components: named attachment points on a model, the menus' touch
// ripple, swoon stars, spawn-once and delayed self-replacing spawners, a
// string relay for animation events and a pool of objects on a layer.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp {

class ModelPointHolder : public engine::Component {
 public:
  enum class Point : int { HeadTop = 0, MeshRoot = 1 };
  struct BindData {
    Point point = Point::HeadTop;
    engine::Ref<engine::SceneObject> transform;
    static void Describe(engine::Describer<BindData>& d);
  };

  std::vector<BindData> pointData;

  // The first binding of that point; the holder's own object when there is none.
  engine::SceneObject* GetPoint(Point point) const;

  static void Describe(engine::Describer<ModelPointHolder>& d);
};

// A ripple where a touch begins, outside stages; at most three at once.
class TapEffectView : public engine::Component {
 public:
  static constexpr const char* GameSceneName = "Game";
  static constexpr int TapEffectMax = 3;

  Prefab tapEffectPrefab;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void OnStart() override;
  void OnDestroy() override { disposables.Clear(); }
  // Plays a ripple at a local point of the rectangle; nothing when all are busy.
  void PlayRipple(engine::Vec2 localPoint);

  static void Describe(engine::Describer<TapEffectView>& d);

 private:
  void TapCheck();

  std::array<engine::Ref<TapEffect>, TapEffectMax> tapEffectPool{};
  engine::rx::Disposables disposables{this};
};

class SwoonEffectInitializer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> stars;

  void OnEnable() override;
  static void Describe(engine::Describer<SwoonEffectInitializer>& d);
};

class SimplePrefabSpawner : public engine::Component {
 public:
  Prefab prefab;
  bool isUseLocalScale = false;

  // One copy at most.
  void Spawn();
  engine::SceneObject* SpawnedObj() const { return spawnedObj.Get(); }

  static void Describe(engine::Describer<SimplePrefabSpawner>& d);

 private:
  engine::Ref<engine::SceneObject> spawnedObj;
};

// Waits some frames, then puts a copy of its object under its parent and goes.
class ObjectSpawner : public engine::Component {
 public:
  Prefab spawnObject;
  int delayFrame = 0;

  void OnStart() override;
  void Spawn();

  static void Describe(engine::Describer<ObjectSpawner>& d);
};

class SimpleEventReceiver : public engine::Component {
 public:
  void RecieveEvent(const std::string& eventName) { onEventRecieved.OnNext(eventName); }
  engine::rx::Observable<std::string> OnEventRecieved() const { return onEventRecieved.AsObservable(); }

  static void Describe(engine::Describer<SimpleEventReceiver>& d);

 private:
  engine::rx::Subject<std::string> onEventRecieved;
};

// Renting activates, returning deactivates; copies go on the pool's layer.
class GameObjectPool {
 public:
  // The layer of the objects that stand on the field.
  static constexpr int FieldGameObjectLayer = 8;

  // Layers are numbered; a name is the layer's number, or "FieldGameObject".
  void SetLayer(const std::string& layerName);
  void SetLayerIndex(int index) { layerIndex = index; }
  void Initialize(Prefab prefab, engine::SceneObject* parent);
  bool IsInitialized() const { return isInitialized; }

  // Null before Initialize.
  engine::SceneObject* Rent();
  void Return(engine::SceneObject& object);
  void Clear();
  int Count() const { return static_cast<int>(queue.size()); }

 private:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;
  int layerIndex = 0;
  bool isInitialized = false;
  std::deque<engine::Ref<engine::SceneObject>> queue;
};

}  // namespace CorvatApp
