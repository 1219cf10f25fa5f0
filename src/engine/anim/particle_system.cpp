/*
 * Simulates particles in parallel arrays whose first count_ entries are the living ones, and fills
 * view_ with what the renderer reads. Time moves on only in Step, which ages and moves the living
 * and then emits from the rate and the bursts through Emit. Advance takes one Step per frame,
 * while Simulate and a prewarmed Restart take many short ones. Restart sizes the arrays through
 * Reserve, so it has to come before the first emission. RefreshView follows stepping, since view_
 * is not kept up to date by Step itself.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/component_walk.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegrees = 0.017453292f;
// Long simulations are stepped in slices of this, so bursts and deaths keep their order.
constexpr float kMaxStep = 1.0f / 30;

// Equal ends draw nothing from the generator, so making a range constant shifts the later draws of
// a seeded run. Reversed ends are put in order: {3, 2} draws from 2 to 3.
float RangeOf(Random& r, Vec2 range) {
  return range.x == range.y ? range.x : r.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// Equal steps of height on a sphere cover equal areas, so a uniform z and angle favour no
// direction. For z = 0.6 the ring has radius 0.8; the max keeps rounding from giving sqrt a
// negative value.
Vec3 RandomDirection(Random& r) {
  float z = r.Range(-1.0f, 1.0f);
  float a = r.Range(0.0f, 6.2831853f);
  float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return {s * std::cos(a), s * std::sin(a), z};
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (auto* p : Object().GetComponentsInChildren<ParticleSystem>(true))
    f(*p);
}

void ParticleSystem::Reserve() {
  auto n = static_cast<std::size_t>(std::max(0, maxParticles_));
  if (position_.size() == n) return;
  // A smaller limit drops the particles past it: with 80 alive and n = 50, 50 remain. count_ must
  // never exceed the size of the arrays.
  count_ = std::min(count_, n);
  position_.resize(n);
  velocity_.resize(n);
  age_.resize(n);
  life_.resize(n);
  size_.resize(n);
  color_.resize(n);
  view_.resize(n);
}

void ParticleSystem::Restart() {
  Reserve();
  started_ = true;
  time_ = 0;
  rateCarry_ = 0;
  delayLeft_ = startDelay_;
  random_.Seed(randomSeed_ != 0 ? randomSeed_ : Random::Visual().Next());
  // Set before prewarming, because Step emits nothing while this is false.
  emitting_ = true;
  paused_ = false;
  if (prewarm_ && looping_) {
    // A prewarmed loop starts as if it had run one whole cycle already.
    delayLeft_ = 0;
    for (float left = duration_; left > 0; left -= kMaxStep)
      Step(std::min(left, kMaxStep));
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Simulate leaves a system paused, so Play after it goes on from the simulated moment instead
    // of restarting.
    if (p.paused_) {
      p.paused_ = false;
      return;
    }
    if (!p.emitting_) p.Restart();
    p.RefreshView();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.paused_ = true; });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleSystem& p) {
    p.emitting_ = false;
    // Unpausing lets the remaining particles age and die; Advance would skip a paused system and
    // freeze them.
    p.paused_ = false;
    if (clear) p.count_ = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.count_ = 0; });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForEach(withChildren, [seconds, restart](ParticleSystem& p) {
    // A system that has run its course stays done when stepped onwards.
    if (restart) p.count_ = 0;
    if (restart || !p.started_) p.Restart();
    // Asked after Restart, as the answer depends on the delay and cycle time that Restart sets.
    float left = p.SkipSpan(seconds);
    for (; left > 0; left -= kMaxStep)
      p.Step(std::min(left, kMaxStep));
    p.paused_ = true;
    p.RefreshView();
  });
}

float ParticleSystem::SkipSpan(float seconds) {
  // What happened longer ago than the longest lifetime leaves nothing alive, so
  // whole cycles of a long span are skipped: a system played in phase with a
  // clock that has run for an hour costs no more than one started just now.
  const float oldest = std::max(lifetime_.x, lifetime_.y) + kMaxStep;
  if (delayLeft_ > 0 || duration_ <= 0 || seconds <= duration_ + oldest) return seconds;
  if (!looping_) {
    if (time_ > 0) return seconds;
    // From time 0 the single cycle and its last particle both end within the span, so the finished
    // state is set without stepping.
    count_ = 0;
    time_ = duration_;
    emitting_ = false;
    return 0;
  }
  // Only whole cycles go, which keeps the phase, and one more than needed is kept. With duration
  // 2, lifetime 1 and 3600 seconds, floor(1799.48) - 1 = 1798 cycles are skipped and 4 seconds are
  // stepped.
  float cycles = std::floor((seconds - oldest) / duration_) - 1;
  return cycles > 0 ? seconds - cycles * duration_ : seconds;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || count_ > 0) return true;
  if (!withChildren) return false;
  // Walked in place, not gathered: waiters ask this every frame.
  return AnyInChildren<ParticleSystem>(Object(), [](const ParticleSystem& p) { return p.emitting_ || p.count_ > 0; });
}

void ParticleSystem::Emit(int n, float age, float ageStep) {
  const bool world = space_ == SimulationSpace::World;
  const Mat4& toWorld = Object().LocalToWorld();
  const Quat rotation = Object().Rotation();
  // Once the arrays are full the rest of the batch is dropped, not queued.
  for (int i = 0; i < n && count_ < position_.size(); ++i) {
    Vec3 p{0};
    Vec3 dir{0, 1, 0};
    switch (shape_.type) {
      case ParticleShapeType::Point: dir = RandomDirection(random_); break;
      case ParticleShapeType::Circle: {
        float a = random_.Range(0.0f, 6.2831853f);
        // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        float r = shape_.radius * std::sqrt(random_.Value());
        dir = {std::cos(a), 0, std::sin(a)};
        p = dir * r;
        break;
      }
      case ParticleShapeType::Cone: {
        float a = random_.Range(0.0f, 6.2831853f);
        float u = std::sqrt(random_.Value());
        Vec3 radial{std::cos(a), 0, std::sin(a)};
        p = radial * (shape_.radius * u);
        // Particles from the rim open by the full angle, those from the centre go straight.
        float tilt = shape_.angle * kDegrees * (shape_.radius > 0 ? u : random_.Value());
        // With angle 30 and u = 0.5 the tilt is 15 degrees. The direction keeps unit length, so
        // the start speed holds at every tilt. A zero radius has no rim, so there the tilt is
        // drawn at random.
        dir = Vec3(0, std::cos(tilt), 0) + radial * std::sin(tilt);
        break;
      }
      case ParticleShapeType::Box:
        p = {random_.Range(-0.5f, 0.5f) * shape_.size.x, random_.Range(-0.5f, 0.5f) * shape_.size.y,
             random_.Range(-0.5f, 0.5f) * shape_.size.z};
        break;
    }
    Vec3 velocity = dir * RangeOf(random_, startSpeed_);
    if (world) {
      p = Vec3(toWorld * Vec4(p, 1));
      // Velocity is only rotated, so the object's scale spreads the birth positions but does not
      // change the speed.
      velocity = rotation * velocity;
    }
    std::size_t k = count_++;
    // Born inside the step: it has already moved on for the rest of it.
    float born = std::max(0.0f, age - ageStep * static_cast<float>(i));
    position_[k] = p + velocity * born;
    velocity_[k] = velocity;
    age_[k] = born;
    // The lower bound keeps RefreshView from dividing by a zero lifetime.
    life_[k] = std::max(1e-4f, RangeOf(random_, lifetime_));
    size_[k] = RangeOf(random_, startSize_);
    view_[k].rotation = RangeOf(random_, startRotation_);
    if (startColor_.empty()) {
      color_[k] = Color{};
    } else if (startColor_.size() == 1) {
      color_[k] = startColor_[0];
    } else {
      color_[k] = Color::Lerp(startColor_[0], startColor_[1], random_.Value());
    }
  }
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Those alive move on and die first, so a particle born now lives its whole lifetime from now.
  Vec3 fall{0, -kGravity * gravity_ * dt, 0};
  // Local velocities are in the object's axes, so world down is turned into them; gravity then
  // still pulls down under a rotated object.
  if (space_ == SimulationSpace::Local) fall = glm::inverse(Object().Rotation()) * fall;
  for (std::size_t i = 0; i < count_;) {
    age_[i] += dt;
    if (age_[i] >= life_[i]) {
      // The last particle fills the gap and i stays put, so the moved one is stepped next. Order
      // is not kept. Of view_ only the rotation moves, since RefreshView rewrites the rest.
      std::size_t last = --count_;
      position_[i] = position_[last];
      velocity_[i] = velocity_[last];
      age_[i] = age_[last];
      life_[i] = life_[last];
      size_[i] = size_[last];
      color_[i] = color_[last];
      view_[i].rotation = view_[last].rotation;
      continue;
    }
    velocity_[i] += fall;
    position_[i] += velocity_[i] * dt;
    ++i;
  }
  if (!emitting_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // What is left of the step after the delay is emitted: 0.01 of delay and a step of 0.03 leave
    // 0.02.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  // Emission within the window [time_, time_ + dt) of the cycle, wrapping into the next.
  const float stepLength = dt;
  float consumed = 0;  // of this step, before the present cycle's part of it
  float from = time_;
  float to = time_ + dt;
  // One pass per cycle touched. With duration 1, time_ 0.9 and dt 0.3, the first pass covers 0.9
  // to 1 and the second 0 to 0.2, where a particle born at 0 gets age 0.2.
  while (true) {
    float end = std::min(to, duration_);
    auto ageAt = [&](float at) { return stepLength - (consumed + (at - from)); };
    // The fraction is carried over: rate 10 at 60 frames a second adds about 0.17 a frame, so one
    // particle comes every six frames.
    rateCarry_ += rate_ * (end - from);
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    if (n > 0) {
      // Spread evenly over the window, the oldest first.
      float spacing = (end - from) / static_cast<float>(n);
      Emit(n, ageAt(from + spacing * 0.5f), spacing);
    }
    for (auto& b : bursts_) {
      int cycles = std::max(1, b.cycles);
      for (int c = 0; c < cycles; ++c) {
        float at = b.time + static_cast<float>(c) * b.interval;
        // The window excludes its end, so a burst on the border of two steps fires once, and one
        // timed at the duration itself does not fire.
        if (at >= from && at < end) Emit(b.count, ageAt(at), 0);
      }
    }
    if (to < duration_ || duration_ <= 0) {
      time_ = to;
      return;
    }
    if (!looping_) {
      time_ = duration_;
      emitting_ = false;
      return;
    }
    consumed += duration_ - from;
    from = 0;
    to -= duration_;
    time_ = 0;
    // A step that ends exactly with the cycle leaves the new cycle's burst at 0 to the next step.
    if (to <= 0) return;
  }
}

Color ParticleSystem::ColorAt(float life) const {
  const auto& keys = colorOverLifetime_;
  if (keys.empty()) return Color{};
  // Keys are taken to be in rising order of t; outside them the nearest end colour holds.
  if (life <= keys.front().t) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (life <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (life - keys[i - 1].t) / span : 1);
    }
  }
  return keys.back().color;
}

void ParticleSystem::RefreshView() {
  const bool local = space_ == SimulationSpace::Local;
  const Mat4& toWorld = Object().LocalToWorld();
  for (std::size_t i = 0; i < count_; ++i) {
    float life = age_[i] / life_[i];
    ParticleView& v = view_[i];
    // Local particles follow the object through its present matrix; world ones stay where they
    // were born and moved.
    v.position = local ? Vec3(toWorld * Vec4(position_[i], 1)) : position_[i];
    v.size = size_[i] * (sizeOverLifetime_.Empty() ? 1.0f : sizeOverLifetime_.Evaluate(life));
    Color tint = ColorAt(life);
    v.color = Color{color_[i].r * tint.r, color_[i].g * tint.g, color_[i].b * tint.b, color_[i].a * tint.a};
  }
}

void ParticleSystem::Advance(float delta, float unscaledDelta) {
  if (paused_ || (!emitting_ && count_ == 0)) return;
  Step((unscaledTime_ ? unscaledDelta : delta) * simulationSpeed_);
  RefreshView();
}

namespace {
std::vector<ParticleSystem*>& EnabledSystems() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
  return EnabledSystems();
}

void ParticleSystem::OnEnable() {
  EnabledSystems().push_back(this);
  MotionSystem::Get().Add(*this, *this, MotionStage::Particles);
  // Play(false) because each child system makes this choice in its own OnEnable. One still
  // emitting goes on where it was, and a finished one starts again.
  if (playOnAwake_ && !emitting_ && !paused_) Play(false);
}

void ParticleSystem::OnDisable() {
  auto& all = EnabledSystems();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (auto* s = MotionSystem::Find()) s->Remove(*this);
}

}  // namespace engine::anim
