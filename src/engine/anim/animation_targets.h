#pragma once
// The properties that one player animates, each resolved once against the
// player's object: transforms of it and its descendants, active flags and
// described fields of components. Players add weighted samples during a frame
// and Apply writes their weighted mean, so cross-fading states blend.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
class Component;
struct FieldInfo;
}  // namespace engine

namespace engine::anim {

class AnimationTargets {
 public:
  // The slot of a property below `root`, or -1 (with a warning) when it names
  // nothing there. The same property gives the same slot.
  int Bind(SceneObject& root, const std::string& property);
  // Slots for every curve of a clip, in the clip's order.
  std::vector<int> BindClip(SceneObject& root, const AnimationClip& clip);

  void Add(int slot, float value, float weight);
  // Adds the clip sampled at clip-local `time`, curves bound by `slots`.
  void AddClip(const AnimationClip& clip, const std::vector<int>& slots, float time, float weight);
  // Writes every slot that received samples since the last Apply, then clears them.
  void Apply();
  void Clear();
  std::size_t Size() const { return slots_.size(); }

 private:
  struct Slot {
    std::string key;
    PropertyPath property;
    Ref<SceneObject> object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    int group = -1;  // transform group
    float sum = 0;
    float weight = 0;
  };
  // The three channels of one object's position, rotation or scale, written together.
  struct Group {
    Ref<SceneObject> object;
    PropertyPath::Kind kind;
    std::array<int, 3> slots{-1, -1, -1};
  };
  std::vector<Slot> slots_;
  std::vector<Group> groups_;
  std::vector<int> touched_;
  std::vector<std::uint8_t> groupDone_;
};

}  // namespace engine::anim
