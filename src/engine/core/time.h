#pragma once
// The engine's clock: scaled and unscaled game time, real time and the frame
// count. Everything that asks what time it is asks here, so that a seed and a
// list of inputs fix a run.

#include <cstdint>

namespace engine {

struct Clock {
  static constexpr float kFixedDelta = 0.02f;    // 50 Hz physics
  static constexpr float kMaxDelta = 1.0f / 10;  // a long frame is cut to this

  float delta = 0;
  float unscaledDelta = 0;
  double elapsed = 0;
  double unscaledElapsed = 0;
  double realTime = 0;
  float scale = 1;
  std::uint64_t frame = 0;
  bool inFixedStep = false;
  double fixedElapsed = 0;

  // Advances by one frame of `unscaled` seconds, real time by `real`.
  void Advance(float unscaled, double real);
};

class Time {
 public:
  // Seconds of this frame: scaled (or the fixed step inside a fixed step) and unscaled.
  static float Delta();
  static float UnscaledDelta();
  static float FixedDelta() { return Clock::kFixedDelta; }
  static double Elapsed();
  static double UnscaledElapsed();
  // Real seconds since start-up. Under playtest it follows the stepped clock.
  static double RealSinceStartup();
  static float Scale();
  static void SetScale(float scale);
  static std::uint64_t FrameCount();
};

}  // namespace engine
