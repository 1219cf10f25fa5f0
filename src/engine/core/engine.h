#pragma once
// The engine: one instance owns the clock, the scenes, streams, routines,
// tweens, generators, the worker and the systems that later layers add, and
// runs one frame at a time in a fixed order:
//
//   input and widget events, scene loads, start hooks, fixed physics steps
//   (50 Hz) with their hooks and streams, per-frame hooks and streams, timers
//   and routines, worker results, tweens, clips, timelines and particles,
//   cameras and layout, drawing, end-of-frame routines, destruction.
//
// It can be torn down and made again in one process.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/thread_pool.h"
#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/rx/routine.h"
#include "engine/rx/subject.h"

namespace engine {

class World;
namespace tween {
class TweenEngine;
}

enum class EnginePhase : std::uint8_t {
  Input,      // platform events, then widget events
  Physics,    // once per fixed step, before the fixed hooks
  Animation,  // after tweens: clips, timelines, particles
  Layout,     // after the late hooks: cameras, canvases
  Draw,
  Count
};

// A part of the engine that runs in some phases of every frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Run(EnginePhase phase) = 0;
};

struct EngineOptions {
  std::uint64_t seed = 1;
  // A deterministic run: worker results arrive on fixed frames.
  bool deterministic = false;
  bool development = false;
  int workerThreads = 1;
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // Runs one frame of `seconds` (capped); real time becomes `realTime`.
  void Step(float seconds, double realTime);
  // Runs a frame of 1/60 s on the stepped clock, real time following it.
  void StepFixed();
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }

  Clock& GetClock() { return clock_; }
  World& GetWorld() { return *world_; }
  rx::FrameStreams& Streams() { return streams_; }
  rx::RoutineRunner& Routines() { return routines_; }
  tween::TweenEngine& Tweens() { return *tweens_; }
  ThreadPool& Worker() { return *worker_; }
  Random& RulesRandom() { return rules_; }
  Random& VisualRandom() { return visual_; }
  const EngineOptions& Options() const { return options_; }
  bool IsDevelopment() const { return options_.development; }
  // The frames a second the main loop holds to.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int rate) { targetFrameRate_ = rate > 0 ? rate : 60; }

  // The application was paused (true) or resumed (false), as when minimised.
  rx::Observable<bool> ApplicationPause() const { return pause_.AsObservable(); }
  void RaiseApplicationPause(bool paused) { pause_.OnNext(paused); }

  // Adds a system; systems run in the order added and go in reverse order.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

 private:
  void RunSystems(EnginePhase phase);

  EngineOptions options_;
  Clock clock_;
  rx::FrameStreams streams_;
  rx::RoutineRunner routines_;
  std::unique_ptr<tween::TweenEngine> tweens_;
  std::unique_ptr<ThreadPool> worker_;
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  rx::Subject<bool> pause_;
  Random rules_;
  Random visual_;
  double fixedAccumulator_ = 0;
  bool drawing_ = true;
  int targetFrameRate_ = 60;
};

}  // namespace engine
