#pragma once
// The loaded scenes and the life of everything in them: creation, activation,
// the hook lists that the frame walks, and destruction at the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Scene {
 public:
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  std::size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(std::size_t i) const { return *roots_[i]; }
  // The root object of that name, or null.
  SceneObject* FindRoot(std::string_view name) const;

 private:
  friend class World;
  friend class SceneObject;
  std::string name_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

// An asynchronous scene load or unload; done on a later frame.
class SceneOperation {
 public:
  bool Done() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  Scene* GetScene() const { return scene_; }
  bool Failed() const { return failed_; }
  // Why a load failed: empty for a scene that is not in the build.
  const std::string& Error() const { return error_; }

 private:
  friend class World;
  std::string name_;
  bool unload_ = false;
  bool done_ = false;
  bool failed_ = false;
  Scene* scene_ = nullptr;
  std::string error_;
};

// Fills a new scene with its authored objects; the content database is one.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool HasScene(std::string_view name) const = 0;
  virtual void BuildScene(std::string_view name, Scene& scene) = 0;
};

struct SceneLoadFailure {
  std::string name;
  std::string error;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Get();

  // ---- scenes ----
  void SetSceneSource(SceneSource* source) { source_ = source; }
  // Loads a scene beside those loaded; it is there from a later frame on.
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string name);
  std::size_t SceneCount() const { return scenes_.size(); }
  Scene& SceneAt(std::size_t i) const { return *scenes_[i]; }
  Scene* FindScene(std::string_view name) const;
  Scene* ActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  bool IsLoading() const { return !pendingOps_.empty(); }
  // Moves a root object to the scene that is never unloaded.
  void KeepAcrossLoads(SceneObject& object);
  Scene& PersistentScene() { return *persistent_; }
  // Emits the name of each scene after it was unloaded.
  rx::Observable<std::string> SceneUnloaded() const { return sceneUnloaded_.AsObservable(); }
  // Emits each scene whose content could not be built.
  rx::Observable<SceneLoadFailure> SceneLoadFailed() const { return sceneLoadFailed_.AsObservable(); }

  // ---- lookup ----
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachScene([&](const Scene& s) {
      for (auto& r : s.roots_) {
        if (!found) found = r->GetComponentInChildren<T>(includeInactive);
      }
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachScene([&](const Scene& s) {
      for (auto& r : s.roots_) {
        auto v = r->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
      }
      return true;
    });
    return out;
  }
  // The first root object of that name in any loaded scene.
  SceneObject* FindRootObject(std::string_view name) const;

  // ---- objects ----
  SceneObject& CreateObject(std::string name, SceneObject* parent, Scene* scene = nullptr);
  // A detached object that belongs to no scene, for template prototypes.
  std::unique_ptr<SceneObject> CreateDetached(std::string name);
  // Gives a detached tree to a parent or to a scene's roots, then activates it.
  SceneObject& Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene = nullptr);
  // Gives detached trees to a scene's roots, then activates them, so that the
  // hooks of each see all the others.
  void AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // ---- the frame ----
  void ProcessSceneOperations();
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroyed();
  // Unloads every scene, the persistent one included, and frees everything.
  void Clear();

  // Puts an object and its subtree in `scene`.
  static void Rehome(SceneObject& o, Scene* scene);

  // Called by SceneObject and Component as their state changes.
  void OnActiveChanged(SceneObject& object);
  void OnEnabledChanged(Component& component);
  void OnComponentAdded(Component& component);
  // Creation order of components, which orders hooks of one type order.
  std::uint64_t NextSequence() { return nextSequence_++; }

 private:
  class HookList {
   public:
    void Add(Component* c);
    void Remove(Component* c);
    template <class F>
    void ForEach(F f);
    std::size_t Size() const { return entries_.size(); }

   private:
    struct Entry {
      std::uint64_t key;
      Component* component;
    };
    static std::uint64_t Key(const Component* c);
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    bool iterating_ = false;
    bool dirty_ = false;
  };

  template <class F>
  void ForEachScene(F f) const {
    for (auto& s : scenes_) {
      if (!f(*s)) return;
    }
    f(*persistent_);
  }
  void Activate(SceneObject& o);
  void Deactivate(SceneObject& o);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void Propagate(SceneObject& o, bool parentActive);
  void MarkDestroying(SceneObject& o);
  void RunDestroyHooks(SceneObject& o);
  void RunDestroyHooks(Component& c);
  void UnloadNow(Scene& scene);
  void FreeObject(SceneObject& o);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  SceneSource* source_ = nullptr;
  std::vector<std::shared_ptr<SceneOperation>> pendingOps_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> spareStarts_;
  std::vector<Ref<SceneObject>> destroyedObjects_;
  std::vector<Ref<Component>> destroyedComponents_;
  HookList updates_, fixedUpdates_, lateUpdates_;
  rx::Subject<std::string> sceneUnloaded_;
  rx::Subject<SceneLoadFailure> sceneLoadFailed_;
  std::uint64_t nextSequence_ = 1;
  std::vector<SceneObject*> scratch_;
};

}  // namespace engine
