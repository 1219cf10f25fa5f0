#pragma once
// Small helpers used across the game: random picks and shuffles on the rules
// generator, alpha setters, tween completion as streams and scene-tree
// searches. A random index is drawn uniformly from [0, count).

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/observable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace CorvatApp {

class Extenstions {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* array) {
    return !array || array->empty();
  }
  template <class T>
  static bool IsNullOrEmpty(std::span<const T> array) {
    return array.empty();
  }

  // Callers pass a non-empty list.
  template <class T>
  static const T& GetRandom(std::span<const T> list) {
    return list[static_cast<std::size_t>(engine::Random::Rules().Range(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static const T& GetRandom(const std::vector<T>& list) {
    return GetRandom(std::span<const T>(list));
  }
  // An element at a random position of the set's walking order.
  template <class T, class H, class E>
  static const T& GetRandom(const std::unordered_set<T, H, E>& set) {
    auto it = set.begin();
    std::advance(it, engine::Random::Rules().Range(0, static_cast<int>(set.size())));
    return *it;
  }

  // A new sequence ordered by a fresh random 128-bit key per element; the
  // source stays as it is, and every call gives a new order.
  template <class T>
  static std::vector<T> Shuffle(std::span<const T> source) {
    auto& random = engine::Random::Rules();
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      auto word = [&random] { return (std::uint64_t{random.Next()} << 32) | random.Next(); };
      Key k{word(), word()};
      keyed.emplace_back(k, i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(source.size());
    for (auto& [key, i] : keyed)
      out.push_back(source[i]);
    return out;
  }
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& source) {
    return Shuffle(std::span<const T>(source));
  }

  // In place: each element i is swapped with one drawn from the whole list.
  template <class T>
  static std::vector<T>& ShuffleDestructive(std::vector<T>& list) {
    auto& random = engine::Random::Rules();
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
      std::swap(list[i], list[random.Range(0, n)]);
    return list;
  }

  // Replaces the colour's alpha and keeps r, g, b.
  static void SetAlpha(engine::ui::Graphic& graphic, float alpha) { graphic.color.a = alpha; }
  static void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    engine::Color c = renderer.GetColor();
    c.a = alpha;
    renderer.SetColor(c);
  }

  // Back to time 0 and evaluated there, so that its first frame shows.
  static void Reset(engine::anim::TimelinePlayer& director) {
    director.SetTime(0);
    director.Evaluate();
  }
  // In its playing state and short of its end.
  static bool IsPlaying(const engine::anim::TimelinePlayer& director) {
    return director.IsPlaying() && director.Time() < director.Duration();
  }
};

class TweenObservableExtensions {
 public:
  // The tween once it completes, then the end of the stream. Subscribing sets
  // the tween's completion callback, replacing an earlier one; disposing the
  // subscription kills the tween without completing it.
  static engine::rx::Observable<engine::tween::Tween> OnCompleteAsObservable(engine::tween::Tween tween);
  // The same for a sequence, which is started once the callback is set.
  static engine::rx::Observable<engine::tween::Tween> PlayAsObservable(engine::tween::Tween sequence);
};

class Utility {
 public:
  // The camera's screen point of a world point, scaled from the screen to a
  // render texture of that size.
  static engine::Vec2 WorldToRenderScreenPoint(const engine::Camera& camera, engine::Vec3 worldPoint,
                                               float renderTextureW, float renderTextureH);
  // Depth first, a node before its descendants, siblings in order.
  static engine::SceneObject* FindDeepChild(engine::SceneObject& parent, std::string_view name, bool includeParent);

  // The object named like the component type (or `name`), then its T.
  template <class T>
  static T* FindComponent() {
    return FindComponent<T>(engine::ComponentTypeOf<T>().name);
  }
  template <class T>
  static T* FindComponent(std::string_view name) {
    engine::SceneObject* o = FindNamed(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindComponentInChildren(bool includeInactive) {
    return FindComponentInChildren<T>(engine::ComponentTypeOf<T>().name, includeInactive);
  }
  template <class T>
  static T* FindComponentInChildren(std::string_view name, bool includeInactive) {
    engine::SceneObject* o = FindNamed(name);
    return o ? o->GetComponentInChildren<T>(includeInactive) : nullptr;
  }

 private:
  // The first active object of that name in the loaded scenes.
  static engine::SceneObject* FindNamed(std::string_view name);
};

}  // namespace CorvatApp
