#pragma once
// The pool shape shared by the crop, fish-tank and fodder-roll factories: a
// new instance is made from the template under the factory and prepared by
// the concrete pool; a returned one stays active but is moved under the
// factory to a park point far above the field, so that it comes back ready
// without being woken again.

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/scene/scene_object.h"
#include "framework/field/pool/custom_object_pool.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

template <class T>
class ParkedObjectPool : public CustomObjectPool<T> {
 public:
  static inline const engine::Vec3 DefaultParkPoint{0, 200, 0};

  ParkedObjectPool(Prefab objectTemplate, engine::SceneObject* parent, engine::Vec3 parkPoint = DefaultParkPoint)
      : prefab(objectTemplate), parent(parent), parkPoint(parkPoint) {}

  engine::SceneObject* Parent() const { return parent.Get(); }
  const engine::Vec3& ParkPoint() const { return parkPoint; }

 protected:
  // Gives a new instance what it needs (its factory, effect pools) and initialises it.
  virtual void SetUpInstance(T& instance) = 0;

  T& CreateInstance() override {
    engine::SceneObject& made = prefab.Instantiate(parent.Get());
    T* instance = made.GetComponent<T>();
    if (!instance) {
      engine::Destroy(made);
      throw std::logic_error("the pool's template has no " + std::string(typeid(T).name()));
    }
    SetUpInstance(*instance);
    return *instance;
  }
  void OnBeforeRent(T&) override {}
  void OnBeforeReturn(T& instance) override {
    engine::SceneObject& o = instance.Object();
    o.SetParent(parent.Get(), false);
    o.SetLocalPosition(parkPoint);
  }

 private:
  Prefab prefab;
  engine::Ref<engine::SceneObject> parent;
  engine::Vec3 parkPoint;
};

}  // namespace CorvatApp::Harvest
