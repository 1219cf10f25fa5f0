/*
 * Carries components from OnCreate to OnDestroy as their objects enter a scene, switch on and off,
 * and leave. Activation flows down the tree: Propagate settles an object's flag, Activate or
 * Deactivate runs the hooks of its components, and the children follow. EnableComponent enters a
 * component in the hook lists and the start queue, from which RunStarts and the update walks call
 * it. Scene operations and Destroy calls are queued, then carried out by ProcessSceneOperations
 * and ProcessDestroyed. Hooks may call back into this code, so created_, live_ and started_ are
 * switched on before the hook they belong to.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// An exception derived from std::exception is reported against its component and ends here, so one
// failing hook does not keep the remaining components from their turn.
template <class F>
void Guarded(Component& c, F f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportHandlerError(&c, e.what());
  }
}

}  // namespace

// ---- hook lists -------------------------------------------------------------

std::uint64_t World::HookList::Key(const Component* c) {
  // Order first (biased so that negative orders sort first), then creation.
  auto order = static_cast<std::uint64_t>(static_cast<std::int64_t>(c->Type().order) + 0x8000);
  // The biased order fills the top 16 bits and the sequence the lower 48, so one integer
  // comparison sorts by both. Order -1 becomes 0x7FFF and order 0 becomes 0x8000, which puts -1
  // first. Orders must lie within -32768 to 32767, and must not change while the component is
  // listed, or Remove cannot find it by its key.
  return (order << 48) | c->sequence_;
}

void World::HookList::Add(Component* c) {
  Entry e{Key(c), c};
  // During a walk the entry waits in pending_, because an insertion would shift the entries under
  // ForEach's index. The component gets its first call in the next walk.
  if (iterating_) {
    pending_.push_back(e);
    return;
  }
  auto it = std::lower_bound(entries_.begin(), entries_.end(), e.key,
                             [](const Entry& a, std::uint64_t k) { return a.key < k; });
  entries_.insert(it, e);
}

void World::HookList::Remove(Component* c) {
  std::uint64_t key = Key(c);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& a, std::uint64_t k) { return a.key < k; });
  if (it != entries_.end() && it->key == key && it->component == c) {
    if (iterating_) {
      // The slot is emptied but keeps its key, so the list stays sorted for further searches and
      // ForEach's index still points at the same entry.
      it->component = nullptr;
      dirty_ = true;
    } else {
      entries_.erase(it);
    }
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [c](const Entry& e) { return e.component == c; }),
                 pending_.end());
}

template <class F>
void World::HookList::ForEach(F f) {
  iterating_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (Component* c = entries_[i].component) f(*c);
  }
  iterating_ = false;
  // Emptied slots go before the pending entries are merged: a component removed and added again
  // during one walk has one of each, under the same key.
  if (dirty_) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                   entries_.end());
    dirty_ = false;
  }
  if (!pending_.empty()) {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& e : pending)
      Add(e.component);
  }
}

// ---- scenes ----------------------------------------------------------------

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_) {
    if (r->Name() == name) return r.get();
  }
  return nullptr;
}

// Held apart from scenes_, so FindScene does not return it and an unload by name cannot reach it.
World::World() : persistent_(std::make_unique<Scene>()) {
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->loaded_ = true;
}

World::~World() {
  Clear();
}

World& World::Get() {
  return Engine::Get().GetWorld();
}

std::shared_ptr<SceneOperation> World::LoadSceneAsync(std::string name) {
  auto op = std::make_shared<SceneOperation>();
  op->name_ = std::move(name);
  pendingOps_.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> World::UnloadSceneAsync(std::string name) {
  auto op = std::make_shared<SceneOperation>();
  op->name_ = std::move(name);
  op->unload_ = true;
  // The scene is flagged at once, so FindScene passes over it from here on. A second unload of the
  // same name takes another scene of that name, or fails when there is none.
  if (Scene* s = FindScene(op->name_)) {
    s->unloading_ = true;
    op->scene_ = s;
  }
  pendingOps_.push_back(op);
  return op;
}

Scene* World::FindScene(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name_ == name && !s->unloading_) return s.get();
  }
  return nullptr;
}

bool World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_ || scene == persistent_.get()) return false;
  active_ = scene;
  return true;
}

void World::KeepAcrossLoads(SceneObject& object) {
  // Only a root that belongs to another scene can move; for a child, a detached object or one
  // already kept, the call does nothing. No hooks run, as the active state does not change.
  if (object.parent_ || object.scene_ == persistent_.get() || !object.scene_) return;
  auto& roots = object.scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &object; });
  if (it == roots.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots.erase(it);
  Rehome(*owned, persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
}

SceneObject* World::FindRootObject(std::string_view name) const {
  SceneObject* found = nullptr;
  ForEachScene([&](const Scene& s) {
    found = s.FindRoot(name);
    return found == nullptr;
  });
  return found;
}

void World::ProcessSceneOperations() {
  // The queue is taken over first, so an operation that a hook asks for during this pass waits for
  // the next call.
  auto ops = std::move(pendingOps_);
  pendingOps_.clear();
  for (auto& op : ops) {
    if (op->unload_) {
      // The scene named when the unload was asked for, if it is still loaded.
      Scene* s = nullptr;
      // The pointers are compared but op->scene_ is not followed, since the scene may have been
      // freed after the request.
      for (auto& sc : scenes_) {
        if (sc.get() == op->scene_) s = sc.get();
      }
      op->scene_ = nullptr;
      if (s) {
        UnloadNow(*s);
      } else {
        op->failed_ = true;
      }
      op->done_ = true;
      continue;
    }
    if (!source_ || !source_->HasScene(op->name_)) {
      op->failed_ = true;
      op->done_ = true;
      continue;
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = op->name_;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    // With no other scene active, this one becomes active before it is built, so objects made
    // meanwhile without a parent or scene land in it. SetActiveScene refuses it until loaded_ is
    // set.
    if (!active_) active_ = &ref;
    try {
      source_->BuildScene(op->name_, ref);
      ref.loaded_ = true;
      op->scene_ = &ref;
    } catch (const std::exception& e) {
      // Half a scene is worse than none: what was built goes again.
      Log::Error("scene '{}' could not be loaded: {}", op->name_, e.what());
      op->failed_ = true;
      op->error_ = e.what();
      ref.loaded_ = true;
      // This emits SceneUnloaded for the name too, before SceneLoadFailed. The operation's scene
      // stays null.
      UnloadNow(ref);
      sceneLoadFailed_.OnNext(SceneLoadFailure{op->name_, op->error_});
    }
    op->done_ = true;
  }
}

void World::UnloadNow(Scene& scene) {
  scene.unloading_ = true;
  // The size is read again on each turn, because a hook may append roots; those are marked and get
  // their hooks as well.
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
    SceneObject& r = *scene.roots_[i];
    MarkDestroying(r);
    RunDestroyHooks(r);
  }
  // Copied, because erasing the scene below destroys the original before the name is emitted.
  std::string name = scene.name_;
  // Hooks may have created objects in the scene going away; they go with it.
  scene.roots_.clear();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (active_ == &scene) active_ = nullptr;
  if (it != scenes_.end()) scenes_.erase(it);
  if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
  sceneUnloaded_.OnNext(name);
}

// ---- objects ---------------------------------------------------------------

void World::Rehome(SceneObject& o, Scene* scene) {
  o.scene_ = scene;
  for (auto& c : o.children_)
    Rehome(*c, scene);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
  auto o = CreateDetached(std::move(name));
  return Attach(std::move(o), parent, scene);
}

std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
  std::unique_ptr<SceneObject> o(new SceneObject());
  o->name_ = std::move(name);
  return o;
}

SceneObject& World::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene) {
  SceneObject& o = *object;
  // A parent's scene wins over the scene argument, then comes the active scene, then the
  // persistent one. Under a detached parent the target is null, and since that parent is not
  // active in the hierarchy, nothing runs yet.
  Scene* target = parent ? parent->scene_ : (scene ? scene : (active_ ? active_ : persistent_.get()));
  Rehome(o, target);
  o.parent_ = parent;
  o.worldDirty_ = true;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    target->roots_.push_back(std::move(object));
  }
  // Made under an object on its way out: it goes with it and never starts.
  if (parent && parent->destroying_) {
    MarkDestroying(o);
    return o;
  }
  Propagate(o, parent ? parent->activeInHierarchy_ : true);
  return o;
}

void World::AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
  std::vector<SceneObject*> added;
  for (auto& r : roots) {
    Rehome(*r, &scene);
    added.push_back(r.get());
    scene.roots_.push_back(std::move(r));
  }
  for (SceneObject* r : added) {
    Ref<SceneObject> alive(r);
    if (alive) Propagate(*r, true);
  }
}

void World::Propagate(SceneObject& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_ && !o.destroying_;
  // An unchanged flag ends the descent, as the objects below depend on nothing else from above.
  // Switching on a child of an inactive parent therefore runs no hooks.
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  if (now) {
    Activate(o);
  } else {
    Deactivate(o);
  }
  // Hooks may move children; walk a snapshot (kept on a shared stack, so that
  // this allocates nothing once warm) and skip those that moved away. Nothing
  // is freed before the frame ends, so the pointers stay good.
  std::size_t base = scratch_.size();
  for (auto& c : o.children_)
    scratch_.push_back(c.get());
  std::size_t end = scratch_.size();
  // Nested calls push above end and shrink back to their own base, so this range stays intact. It
  // is walked by index because the stack may reallocate. The flag is read again for each child,
  // since a hook may have switched o off meanwhile.
  for (std::size_t i = base; i < end; ++i) {
    SceneObject* child = scratch_[i];
    if (child->parent_ == &o) Propagate(*child, o.activeInHierarchy_);
  }
  scratch_.resize(base);
}

void World::OnActiveChanged(SceneObject& o) {
  if (!o.scene_) return;  // detached: nothing runs until it is attached
  Propagate(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void World::Activate(SceneObject& o) {
  // Walked by index, because OnCreate may add components. Such a component is created and enabled
  // by OnComponentAdded at once; when the loop reaches it, created_ and live_ make both steps do
  // nothing.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    if (!c.created_) {
      c.created_ = true;
      Guarded(c, [&] { c.OnCreate(); });
    }
    if (c.enabled_ && o.activeInHierarchy_) EnableComponent(c);
    if (!o.activeInHierarchy_) return;  // a hook deactivated it
  }
}

void World::Deactivate(SceneObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    DisableComponent(c);
    // Routines end with the object's activity, not with the component's: DisableComponent leaves
    // them running when only enabled_ is cleared.
    if (c.routineCount_ > 0) c.StopAllRoutines();
  }
}

void World::EnableComponent(Component& c) {
  if (c.live_ || c.destroying_) return;
  c.live_ = true;
  const ComponentType& t = c.Type();
  if (t.hasUpdate) updates_.Add(&c);
  if (t.hasFixedUpdate) fixedUpdates_.Add(&c);
  if (t.hasLateUpdate) lateUpdates_.Add(&c);
  // A component switched off and on before its start is queued twice; RunStarts skips the second
  // entry by started_.
  if (!c.started_) pendingStarts_.emplace_back(&c);
  // Called last, so that a component which disables itself in OnEnable is already in the lists and
  // DisableComponent can take it out.
  Guarded(c, [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  const ComponentType& t = c.Type();
  if (t.hasUpdate) updates_.Remove(&c);
  if (t.hasFixedUpdate) fixedUpdates_.Remove(&c);
  if (t.hasLateUpdate) lateUpdates_.Remove(&c);
  Guarded(c, [&] { c.OnDisable(); });
}

void World::OnEnabledChanged(Component& c) {
  // Before OnCreate has run there is nothing to switch; Activate reads enabled_ when the time
  // comes.
  if (!c.object_->activeInHierarchy_ || !c.created_) return;
  if (c.enabled_) {
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void World::OnComponentAdded(Component& c) {
  // Added to an object on its way out (from a disable or destroy hook): it goes with it, unstarted.
  if (c.object_->destroying_) {
    c.destroying_ = true;
    return;
  }
  // On an inactive object OnCreate waits for Activate.
  if (!c.object_->activeInHierarchy_) return;
  c.created_ = true;
  Guarded(c, [&] { c.OnCreate(); });
  if (c.enabled_ && c.object_->activeInHierarchy_) EnableComponent(c);
}

void World::Destroy(SceneObject& o) {
  // An object below one already destroyed carries the flag too, so it is not queued again; its
  // ancestor's entry covers it.
  if (o.destroying_) return;
  MarkDestroying(o);
  destroyedObjects_.emplace_back(&o);
}

void World::Destroy(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  destroyedComponents_.emplace_back(&c);
}

void World::MarkDestroying(SceneObject& o) {
  o.destroying_ = true;
  for (auto& c : o.components_)
    c->destroying_ = true;
  for (auto& c : o.children_)
    MarkDestroying(*c);
}

void World::RunDestroyHooks(Component& c) {
  DisableComponent(c);
  if (c.created_) Guarded(c, [&] { c.OnDestroy(); });
  // Cleared so that a second pass does not repeat OnDestroy, as when a child and then its parent
  // are destroyed in one frame and both are queued.
  c.created_ = false;
  if (c.routineCount_ > 0) c.StopAllRoutines();
  c.lifetime_.Clear();
}

void World::RunDestroyHooks(SceneObject& o) {
  // Every disable hook of the subtree runs before any destroy hook, and all of
  // them before anything is freed.
  std::vector<Ref<Component>> all;
  std::function<void(SceneObject&)> collect = [&](SceneObject& x) {
    for (auto& c : x.components_)
      all.emplace_back(c.get());
    for (auto& ch : x.children_)
      collect(*ch);
  };
  collect(o);
  std::function<void(SceneObject&)> off = [&](SceneObject& x) {
    x.activeInHierarchy_ = false;
    for (auto& ch : x.children_)
      off(*ch);
  };
  for (auto& r : all) {
    if (Component* c = r.Get()) DisableComponent(*c);
  }
  // Done between the two passes: OnDisable still sees the object as active in the hierarchy,
  // OnDestroy no longer does.
  off(o);
  for (auto& r : all) {
    if (Component* c = r.Get()) RunDestroyHooks(*c);
  }
}

void World::FreeObject(SceneObject& o) {
  std::vector<std::unique_ptr<SceneObject>>* owner =
      o.parent_ ? &o.parent_->children_ : (o.scene_ ? &o.scene_->roots_ : nullptr);
  if (!owner) return;
  auto it = std::find_if(owner->begin(), owner->end(), [&](auto& p) { return p.get() == &o; });
  if (it == owner->end()) return;
  // Taken out of the vector before it dies, so the list is whole again when the object's
  // destructor runs at the end of this function.
  std::unique_ptr<SceneObject> doomed = std::move(*it);
  owner->erase(it);
}

void World::ProcessDestroyed() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  for (int round = 0; round < 64 && (!destroyedObjects_.empty() || !destroyedComponents_.empty()); ++round) {
    auto components = std::move(destroyedComponents_);
    destroyedComponents_.clear();
    auto objects = std::move(destroyedObjects_);
    destroyedObjects_.clear();
    for (auto& r : components) {
      Component* c = r.Get();
      if (!c) continue;
      RunDestroyHooks(*c);
      SceneObject& o = c->Object();
      auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == c; });
      if (it != o.components_.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        o.components_.erase(it);
      }
    }
    for (auto& r : objects) {
      if (SceneObject* o = r.Get()) RunDestroyHooks(*o);
    }
    // Each Ref is read again, since freeing a parent also frees a queued child below it. Freeing
    // waits until the hooks of the whole batch have run.
    for (auto& r : objects) {
      if (SceneObject* o = r.Get()) FreeObject(*o);
    }
  }
}

void World::RunStarts() {
  if (pendingStarts_.empty()) return;
  // Run from a spare list, so that both keep their room from one frame to the
  // next; starts asked for meanwhile wait for the next round.
  std::vector<Ref<Component>> starts = std::move(spareStarts_);
  starts.swap(pendingStarts_);
  for (auto& r : starts) {
    Component* c = r.Get();
    // A component disabled before its turn is dropped here and queued again by EnableComponent
    // when it comes back.
    if (!c || c->started_ || !c->live_) continue;
    c->started_ = true;
    Guarded(*c, [&] { c->OnStart(); });
  }
  starts.clear();
  spareStarts_ = std::move(starts);
}

void World::RunFixedUpdates() {
  fixedUpdates_.ForEach([](Component& c) {
    // A live component is listed before OnStart has run; until then it is passed over.
    if (c.started_) Guarded(c, [&] { c.OnFixedUpdate(); });
  });
}

void World::RunUpdates() {
  updates_.ForEach([](Component& c) {
    if (c.started_) Guarded(c, [&] { c.OnUpdate(); });
  });
}

void World::RunLateUpdates() {
  lateUpdates_.ForEach([](Component& c) {
    if (c.started_) Guarded(c, [&] { c.OnLateUpdate(); });
  });
}

void World::Clear() {
  while (!scenes_.empty())
    UnloadNow(*scenes_.back());
  for (std::size_t i = 0; i < persistent_->roots_.size(); ++i) {
    MarkDestroying(*persistent_->roots_[i]);
    RunDestroyHooks(*persistent_->roots_[i]);
  }
  persistent_->roots_.clear();
  // The queues are emptied last, because the hooks above may still have added to them. The
  // persistent scene itself stays, without roots.
  destroyedObjects_.clear();
  destroyedComponents_.clear();
  pendingStarts_.clear();
  spareStarts_.clear();
  pendingOps_.clear();
  active_ = nullptr;
}

}  // namespace engine
