/*
 * Advances the clock by a clamped step and answers Time's static queries from the Clock that
 * Engine holds.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void Clock::Advance(float unscaled, double real) {
  unscaled = std::clamp(unscaled, 0.0f, kMaxDelta);
  unscaledDelta = unscaled;
  // Scaling follows the clamp: at scale 2, a 0.5 s frame gives 0.1 unscaled and 0.2 scaled.
  delta = unscaled * scale;
  unscaledElapsed += unscaled;
  elapsed += delta;
  realTime = real;
  frame++;
}

float Time::Delta() {
  const Clock& c = Engine::Get().GetClock();
  return c.inFixedStep ? Clock::kFixedDelta : c.delta;
}
float Time::UnscaledDelta() {
  return Engine::Get().GetClock().unscaledDelta;
}
double Time::Elapsed() {
  return Engine::Get().GetClock().elapsed;
}
double Time::UnscaledElapsed() {
  return Engine::Get().GetClock().unscaledElapsed;
}
double Time::RealSinceStartup() {
  return Engine::Get().GetClock().realTime;
}
float Time::Scale() {
  return Engine::Get().GetClock().scale;
}
void Time::SetScale(float scale) {
  // A negative scale becomes 0, which stops scaled time instead of reversing it.
  Engine::Get().GetClock().scale = std::max(0.0f, scale);
}
std::uint64_t Time::FrameCount() {
  return Engine::Get().GetClock().frame;
}

}  // namespace engine
