#pragma once
// Runs the components that move things after the tweens of each frame: clip
// players, timelines and particle systems in the Animation phase, cameras in
// the Layout phase. A component adds itself while it is active and enabled;
// the system is made on first use and goes with the engine.

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/ref.h"

namespace engine {
class Component;
}

namespace engine::anim {

class Animated {
 public:
  // One frame of `delta` scaled and `unscaledDelta` unscaled seconds.
  virtual void Advance(float delta, float unscaledDelta) = 0;

 protected:
  ~Animated() = default;
};

// Within a phase lower stages run first: timelines drive clips and start
// particle effects, so they come before them.
enum class MotionStage : std::uint8_t { Timelines, Clips, Particles, Cameras };

class MotionSystem final : public EngineSystem {
 public:
  // The running engine's system, added on first use.
  static MotionSystem& Get();
  // The running engine's system when it has one; components leave through it,
  // so that going away never makes one.
  static MotionSystem* Find();

  void Add(Component& owner, Animated& animated, MotionStage stage);
  void Remove(const Component& owner);
  void Run(EnginePhase phase) override;
  std::size_t Count() const;

 private:
  struct Entry {
    Ref<Component> owner;
    Animated* animated = nullptr;
    MotionStage stage = MotionStage::Clips;
    std::uint64_t sequence = 0;
  };
  void Merge();
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  std::uint64_t nextSequence_ = 1;
  bool iterating_ = false;
  bool dirty_ = false;
};

}  // namespace engine::anim
