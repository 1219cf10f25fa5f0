#include "framework/extenstions.h"

#include <memory>

#include "engine/render/screen.h"

namespace CorvatApp {
namespace rx = engine::rx;
using engine::tween::Tween;

namespace {

rx::Observable<Tween> CompletionOf(Tween tween, bool play) {
  return rx::Observable<Tween>([tween, play](const rx::ObserverPtr<Tween>& down) -> rx::DisposablePtr {
    Tween t = tween;
    t.OnComplete([down, t] {
      down->Next(t);
      down->Complete();
    });
    if (play) t.Play();
    struct Kill final : rx::Disposable {
      explicit Kill(Tween t) : tween(t) {}
      void Dispose() override {
        if (done) return;
        done = true;
        if (tween.IsActive()) tween.Kill(false);
      }
      bool Finished() const override { return done || !tween.IsActive(); }
      Tween tween;
      bool done = false;
    };
    return std::make_shared<Kill>(t);
  });
}

engine::SceneObject* Search(engine::SceneObject& o, std::string_view name) {
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    engine::SceneObject& child = o.Child(i);
    if (child.Name() == name) return &child;
    if (auto* found = Search(child, name)) return found;
  }
  return nullptr;
}

engine::SceneObject* SearchActive(engine::SceneObject& o, std::string_view name) {
  if (!o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == name) return &o;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    if (auto* found = SearchActive(o.Child(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

rx::Observable<Tween> TweenObservableExtensions::OnCompleteAsObservable(Tween tween) {
  return CompletionOf(tween, false);
}

rx::Observable<Tween> TweenObservableExtensions::PlayAsObservable(Tween sequence) {
  return CompletionOf(sequence, true);
}

engine::SceneObject* Utility::FindDeepChild(engine::SceneObject& parent, std::string_view name, bool includeParent) {
  if (includeParent && parent.Name() == name) return &parent;
  return Search(parent, name);
}

engine::SceneObject* Utility::FindNamed(std::string_view name) {
  auto& world = engine::World::Get();
  auto scan = [&](engine::Scene& s) -> engine::SceneObject* {
    for (std::size_t i = 0; i < s.RootCount(); ++i) {
      if (auto* found = SearchActive(s.Root(i), name)) return found;
    }
    return nullptr;
  };
  for (std::size_t i = 0; i < world.SceneCount(); ++i) {
    if (auto* found = scan(world.SceneAt(i))) return found;
  }
  return scan(world.PersistentScene());
}

engine::Vec2 Utility::WorldToRenderScreenPoint(const engine::Camera& camera, engine::Vec3 worldPoint,
                                               float renderTextureW, float renderTextureH) {
  const engine::Vec3 p = camera.WorldToScreenPoint(worldPoint);
  return {p.x * static_cast<float>(engine::Screen::Width()) / renderTextureW,
          p.y * static_cast<float>(engine::Screen::Height()) / renderTextureH};
}

}  // namespace CorvatApp
