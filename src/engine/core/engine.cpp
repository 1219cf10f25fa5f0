/*
 * Creates the single engine instance, drives its frame and takes it down in a set order. The
 * file-level pointer is what Get, Exists and the two Random accessors go through. Step advances
 * the clock first, so everything later in the frame reads the same new time.
 */
#include "engine/core/engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

// The instance is published before the world is made, so the world's constructor can already call
// Engine::Get. The two generators get different seeds from one option, so a single seed fixes both
// sequences.
Engine::Engine(const EngineOptions& options)
    : options_(options),
      tweens_(std::make_unique<tween::TweenEngine>()),
      worker_(std::make_unique<ThreadPool>(options.workerThreads)),
      rules_(options.seed),
      visual_(options.seed ^ 0x9e3779b97f4a7c15ULL) {
  if (current) {
    std::fprintf(stderr, "fatal: a second engine was made while one exists\n");
    std::abort();
  }
  current = this;
  worker_->SetDeterministic(options.deterministic);
  world_ = std::make_unique<World>();
}

// The pointer is cleared last, so code run during teardown can still call Engine::Get. Systems are
// popped one by one to go in reverse order of adding.
Engine::~Engine() {
  // Results still owed by the worker arrive before anything they touch goes.
  worker_->Drain();
  world_->Clear();
  while (!systems_.empty())
    systems_.pop_back();
  tweens_->KillAll();
  routines_.StopAll();
  world_.reset();
  current = nullptr;
}

Engine& Engine::Get() {
  if (!current) {
    std::fprintf(stderr, "fatal: the engine was used before it was made\n");
    std::abort();
  }
  return *current;
}

bool Engine::Exists() {
  return current != nullptr;
}

Random& Random::Rules() {
  return Engine::Get().RulesRandom();
}
Random& Random::Visual() {
  return Engine::Get().VisualRandom();
}

void Engine::RunSystems(EnginePhase phase) {
  // Indexing stays valid if a system adds another while running; the new one then runs in this
  // same pass.
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->Run(phase);
}

void Engine::StepFixed() {
  constexpr float kFrame = 1.0f / 60;
  Step(kFrame, clock_.realTime + kFrame);
}

void Engine::Step(float seconds, double realTime) {
  clock_.Advance(seconds, realTime);
  RunSystems(EnginePhase::Input);
  world_->ProcessSceneOperations();
  world_->RunStarts();

  // Time left over carries into the next frame. At 50 Hz, a delta of 0.05 s runs two steps and
  // keeps 0.01 s, while a shorter delta may run none.
  fixedAccumulator_ += clock_.delta;
  while (fixedAccumulator_ >= Clock::kFixedDelta) {
    fixedAccumulator_ -= Clock::kFixedDelta;
    clock_.inFixedStep = true;
    clock_.fixedElapsed += Clock::kFixedDelta;
    RunSystems(EnginePhase::Physics);
    world_->RunFixedUpdates();
    streams_.Fire(rx::FramePhase::FixedUpdate);
    clock_.inFixedStep = false;
  }

  world_->RunUpdates();
  streams_.Fire(rx::FramePhase::Update);

  streams_.Fire(rx::FramePhase::Timers);
  routines_.Run(rx::WaitPhase::Timers, clock_.frame);
  worker_->Pump(clock_.frame);

  tweens_->Update(clock_.delta, clock_.unscaledDelta);
  RunSystems(EnginePhase::Animation);

  world_->RunLateUpdates();
  streams_.Fire(rx::FramePhase::LateUpdate);
  RunSystems(EnginePhase::Layout);

  if (drawing_) RunSystems(EnginePhase::Draw);

  streams_.Fire(rx::FramePhase::EndOfFrame);
  routines_.Run(rx::WaitPhase::EndOfFrame, clock_.frame);

  world_->ProcessDestroyed();
}

}  // namespace engine
