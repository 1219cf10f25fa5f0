#pragma once
// A particle emitter and its simulation. Particles are born by a rate and by
// bursts within each cycle of `duration`, from a shape, with start values
// drawn from ranges, then fall by gravity, change colour and size over their
// lifetime and die. Everything lives in flat arrays sized once to
// `maxParticles`, so a frame allocates nothing. Randomness comes from the
// engine's visual generator (or a fixed seed), so a run is the same every time.
// The renderer reads Particles(); this component draws nothing.
//
// Shapes emit along +y: a cone from a disc of `radius` in the x-z plane,
// opening by `angle` degrees; a circle in the x-z plane, outwards; a box of
// `size` about the origin; a point, in every direction.
//
//   components:
//     - type: ParticleSystem
//       duration: 1
//       looping: false
//       maxParticles: 64
//       lifetime: [0.6, 1.0]        # ranges are [min, max]
//       startSpeed: [2, 3]
//       startSize: [0.2, 0.3]
//       startRotation: [0, 360]     # degrees
//       startColor: ["#ffffff", "#ffe080"]   # one colour, or two to pick between
//       gravity: 0.5                # times 9.81 down
//       rate: 0
//       bursts: [{time: 0, count: 12}]
//       shape: {type: Cone, radius: 0.2, angle: 30}
//       colorOverLifetime: [{t: 0, color: "#ffffffff"}, {t: 1, color: "#ffffff00"}]
//       sizeOverLifetime: [{t: 0, v: 1}, {t: 1, v: 0}]
//       simulationSpace: World

#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/anim/motion_system.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine::anim {

enum class ParticleShapeType : std::uint8_t { Point, Circle, Cone, Box };
constexpr auto EnumNames(ParticleShapeType) {
  return std::array{EnumName<ParticleShapeType>{"Point", ParticleShapeType::Point},
                    EnumName<ParticleShapeType>{"Circle", ParticleShapeType::Circle},
                    EnumName<ParticleShapeType>{"Cone", ParticleShapeType::Cone},
                    EnumName<ParticleShapeType>{"Box", ParticleShapeType::Box}};
}

enum class SimulationSpace : std::uint8_t { Local, World };
constexpr auto EnumNames(SimulationSpace) {
  return std::array{EnumName<SimulationSpace>{"Local", SimulationSpace::Local},
                    EnumName<SimulationSpace>{"World", SimulationSpace::World}};
}

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1;
  float angle = 25;
  Vec3 size{1, 1, 1};

  static void Describe(Describer<ParticleShape>& d) {
    d.Field("type", &ParticleShape::type);
    d.Field("radius", &ParticleShape::radius);
    d.Field("angle", &ParticleShape::angle);
    d.Field("size", &ParticleShape::size);
  }
};

// `count` particles at `time` of each cycle, `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;

  static void Describe(Describer<ParticleBurst>& d) {
    d.Field("time", &ParticleBurst::time);
    d.Field("count", &ParticleBurst::count);
    d.Field("cycles", &ParticleBurst::cycles);
    d.Field("interval", &ParticleBurst::interval);
  }
};

struct ColorKey {
  float t = 0;
  Color color;

  static void Describe(Describer<ColorKey>& d) {
    d.Field("t", &ColorKey::t);
    d.Field("color", &ColorKey::color);
  }
};

// What the renderer draws of one live particle, in world space.
struct ParticleView {
  Vec3 position{0};
  float size = 1;
  float rotation = 0;  // degrees about the view axis
  Color color;
};

class ParticleSystem final : public Component, private Animated {
 public:
  ParticleSystem() = default;

  // Starts emitting from the beginning of a cycle, or resumes a paused system.
  // Particles still alive from before live on.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Stops emitting; the particles alive live on unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Moves the simulation on by `seconds` at once, from the beginning with
  // `restart`, and leaves it paused there.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  // Emitting, or with particles alive (in its children too, with `withChildren`).
  bool IsAlive(bool withChildren = true) const;
  bool IsPlaying() const { return emitting_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return emitting_; }
  // Seconds into the present cycle.
  float Time() const { return time_; }
  std::size_t ParticleCount() const { return count_; }
  std::span<const ParticleView> Particles() const { return {view_.data(), count_}; }

  // Settings made in code; content sets them through Describe.
  float Duration() const { return duration_; }
  void SetDuration(float d) { duration_ = d; }
  void SetLooping(bool on) { looping_ = on; }
  void SetPrewarm(bool on) { prewarm_ = on; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  void SetMaxParticles(int n) {
    maxParticles_ = n;
    if (!position_.empty()) Reserve();
  }
  void SetLifetime(float min, float max) { lifetime_ = {min, max}; }
  void SetStartSpeed(float min, float max) { startSpeed_ = {min, max}; }
  void SetStartSize(float min, float max) { startSize_ = {min, max}; }
  void SetRate(float perSecond) { rate_ = perSecond; }
  void SetGravity(float factor) { gravity_ = factor; }
  void SetShape(const ParticleShape& shape) { shape_ = shape; }
  void SetSimulationSpace(SimulationSpace space) { space_ = space; }
  void SetRandomSeed(std::uint32_t seed) { randomSeed_ = seed; }
  // How fast the system runs against the clock: 2 plays it at double speed.
  float SimulationSpeed() const { return simulationSpeed_; }
  void SetSimulationSpeed(float speed) { simulationSpeed_ = speed > 0 ? speed : 0; }
  void AddBurst(const ParticleBurst& burst) { bursts_.push_back(burst); }

  void OnEnable() override;
  void OnDisable() override;

  // The picture each particle shows (none: a soft round dot), and whether
  // particles add their light instead of covering.
  const Sprite* sprite = nullptr;
  bool additive = false;
  int sortingOrder = 0;
  // Drawn by the canvas it is laid out on (its object has a rect), among that
  // canvas's graphics in hierarchy order, instead of by the cameras: so an
  // effect shows on an overlay canvas, which every camera draws under. There
  // the quads face the canvas and grow with the object's scale; a local
  // system moves in its object's canvas units, a world one in screen pixels.
  bool drawOnCanvas = false;
  // The systems enabled now, for the renderer.
  static const std::vector<ParticleSystem*>& Enabled();

  static void Describe(Describer<ParticleSystem>& d) {
    d.Field("sprite", &ParticleSystem::sprite);
    d.Field("additive", &ParticleSystem::additive);
    d.Field("sortingOrder", &ParticleSystem::sortingOrder);
    d.Field("drawOnCanvas", &ParticleSystem::drawOnCanvas);
    d.Field("duration", &ParticleSystem::duration_);
    d.Field("looping", &ParticleSystem::looping_);
    d.Field("prewarm", &ParticleSystem::prewarm_);
    d.Field("startDelay", &ParticleSystem::startDelay_);
    d.Field("playOnAwake", &ParticleSystem::playOnAwake_);
    d.Field("maxParticles", &ParticleSystem::maxParticles_);
    d.Field("lifetime", &ParticleSystem::lifetime_);
    d.Field("startSpeed", &ParticleSystem::startSpeed_);
    d.Field("startSize", &ParticleSystem::startSize_);
    d.Field("startRotation", &ParticleSystem::startRotation_);
    d.Field("startColor", &ParticleSystem::startColor_);
    d.Field("gravity", &ParticleSystem::gravity_);
    d.Field("rate", &ParticleSystem::rate_);
    d.Field("bursts", &ParticleSystem::bursts_);
    d.Field("shape", &ParticleSystem::shape_);
    d.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
    d.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);
    d.Field("simulationSpace", &ParticleSystem::space_);
    d.Field("randomSeed", &ParticleSystem::randomSeed_);
    d.Field("unscaledTime", &ParticleSystem::unscaledTime_);
    d.Field("simulationSpeed", &ParticleSystem::simulationSpeed_);
    d.Operation("Play", &ParticleSystem::PlayAll);
    d.Operation("Stop", &ParticleSystem::StopAll);
  }

 private:
  void Advance(float delta, float unscaledDelta) override;
  void PlayAll() { Play(true); }
  void StopAll() { Stop(true, false); }
  template <class F>
  void ForEach(bool withChildren, F f);
  void Restart();
  // The part of a simulated span that still matters.
  float SkipSpan(float seconds);
  void Reserve();
  void Step(float dt);
  // Particles born `age` seconds before the end of the present step.
  void Emit(int n, float age, float ageStep);
  void RefreshView();
  Color ColorAt(float life) const;

  // ---- authored ----
  float duration_ = 5;
  bool looping_ = true;
  bool prewarm_ = false;
  float startDelay_ = 0;
  bool playOnAwake_ = true;
  int maxParticles_ = 100;
  Vec2 lifetime_{1, 1};
  Vec2 startSpeed_{1, 1};
  Vec2 startSize_{1, 1};
  Vec2 startRotation_{0, 0};
  std::vector<Color> startColor_;
  float gravity_ = 0;
  float rate_ = 10;
  std::vector<ParticleBurst> bursts_;
  ParticleShape shape_;
  std::vector<ColorKey> colorOverLifetime_;
  Curve sizeOverLifetime_;
  SimulationSpace space_ = SimulationSpace::Local;
  std::uint32_t randomSeed_ = 0;  // 0: drawn from the visual generator at each start
  bool unscaledTime_ = false;
  float simulationSpeed_ = 1;

  // ---- running ----
  Random random_;
  bool emitting_ = false;
  bool paused_ = false;
  bool started_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float rateCarry_ = 0;
  std::size_t count_ = 0;
  // One entry per particle, index for index.
  std::vector<Vec3> position_;
  std::vector<Vec3> velocity_;
  std::vector<float> age_;
  std::vector<float> life_;
  std::vector<float> size_;
  std::vector<Color> color_;
  std::vector<ParticleView> view_;
};

}  // namespace engine::anim
