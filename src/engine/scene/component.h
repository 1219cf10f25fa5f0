#pragma once
// The base of everything that does work on a scene object.
//
// The engine calls a component's hooks: OnCreate when its object first becomes
// active, OnEnable and OnDisable as it becomes active and enabled or stops
// being so, OnStart before its first frame, OnUpdate, OnFixedUpdate and
// OnLateUpdate while active and enabled, and OnDestroy before it is freed. Only
// the hooks a type overrides cost anything. What a component subscribes to
// through Lifetime() or starts with StartRoutine() ends with it.

#include <cstdint>
#include <string>

#include "engine/core/owner.h"
#include "engine/rx/disposable.h"
#include "engine/rx/routine.h"
#include "engine/scene/ref.h"

namespace engine {

class SceneObject;
class ComponentType;

class Component : public EngineObject, public Owner {
 public:
  ~Component() override;

  SceneObject& Object() const { return *object_; }
  const ComponentType& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Subscriptions that end when the component is destroyed.
  rx::Disposables& Lifetime() { return lifetime_; }
  // Starts a routine that ends with the component and stops while its object
  // is inactive.
  rx::RoutineHandle StartRoutine(rx::Routine routine);
  void StopAllRoutines();

  bool IsActiveOwner() const override;
  std::string OwnerPath() const override;

  // ---- hooks, called by the engine only ----
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t sequence_ = 0;  // creation order
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroying_ = false;
  int routineCount_ = 0;
  rx::Disposables lifetime_{this};
};

}  // namespace engine
