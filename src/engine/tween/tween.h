#pragma once
// Tweens: a value driven from where it is at the start to an end over time,
// with an ease, a delay, loops and completion. A tween belongs to a target
// object and ends with it.
//
//   tween::LocalMove(icon, cagePoint, 0.4f).SetEase(Ease::InQuad).OnComplete([this] { Land(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/small_function.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace engine {
class SceneObject;
}

namespace engine::tween {

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

class TweenEngine;

// A handle; a handle to a tween that ended is harmless and reads as inactive.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // count -1 loops for ever.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // On unscaled time: runs while the game is paused.
  Tween& SetUnscaled(bool unscaled = true);
  // The object the callbacks belong to, when it is not the target. A tween
  // whose target or owner is gone ends at once, and its callbacks do not run.
  Tween& SetOwner(Ref<EngineObject> owner);
  Tween& OnComplete(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  void Pause();
  void Play();
  // Ends it; with complete, the value jumps to its end and completion runs.
  void Kill(bool complete = false);
  // Jumps to the end and completes; nothing for a tween that loops for ever.
  void Complete();
  // Seconds of one loop, and with loops (-1 when endless), delay excluded.
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;
  // Emits once when the tween completes, then completes; completes alone when killed.
  rx::Observable<rx::Unit> CompletedAsObservable() const;

  // ---- sequences (a tween made by Sequence()) ----
  Tween& Append(Tween t);
  Tween& Join(Tween t);
  Tween& Insert(float at, Tween t);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> f);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenEngine;
  friend Tween Sequence(Ref<EngineObject> owner);
  Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  struct Core* Get() const;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// A tween of anything with a getter and a setter. The start value is read when
// the tween starts, after its delay.
Tween To(Ref<EngineObject> target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween To(Ref<EngineObject> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(Ref<EngineObject> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(Ref<EngineObject> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration);
// From `from` to `to`, whatever the value is at the start.
Tween Value(Ref<EngineObject> owner, float from, float to, float duration, std::function<void(float)> set);

Tween Move(SceneObject& o, Vec3 to, float duration);
Tween LocalMove(SceneObject& o, Vec3 to, float duration);
Tween LocalRotate(SceneObject& o, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(SceneObject& o, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(SceneObject& o, Vec3 to, float duration);
// Springs the value away by `punch` and back, `vibrato` times; elasticity 0
// swings only outwards, 1 as far back as out.
Tween PunchScale(SceneObject& o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(SceneObject& o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// An empty sequence, owned by `owner`.
Tween Sequence(Ref<EngineObject> owner);

// Kills every tween of a target.
int KillTweensOf(const EngineObject& target, bool complete = false);

struct Core {
  std::uint32_t generation = 0;
  bool inUse = false;
  Ref<EngineObject> target;
  Ref<EngineObject> owner;
  // Applies eased progress p of loop `loop`. Kept in place, with the start
  // value in `from`, so that starting a tween allocates nothing.
  SmallFunction<void(float p, int loop), 80> apply;
  SmallFunction<void(), 64> capture;  // reads the start value
  alignas(16) float from[4] = {};
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool child = false;  // driven by a sequence
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::shared_ptr<rx::Subject<rx::Unit>> completed;
  // Sequences.
  struct Item {
    float at = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::function<void()> callback;
    bool fired = false;
  };
  bool sequence = false;
  std::vector<Item> items;
  float sequenceEnd = 0;
  float lastAppendAt = 0;
};

// The tweens of one engine, advanced once a frame.
class TweenEngine {
 public:
  Tween Create(Ref<EngineObject> target, float duration, SmallFunction<void(float, int), 80> apply,
               SmallFunction<void(), 64> capture);
  Core* Get(std::uint32_t slot, std::uint32_t generation);
  Core* Get(const Tween& t) { return Get(t.slot_, t.generation_); }
  Tween HandleOf(std::uint32_t slot);
  void Update(float delta, float unscaledDelta);
  void KillAll();
  int KillTweensOf(const EngineObject& target, bool complete);
  std::size_t ActiveCount() const;

  // Moves a tween to `time` seconds after its start (delay included); true
  // when it has reached its end.
  bool Goto(Core& c, float time);
  void Finish(Core& c, bool complete);
  // Ends a tween without running any of its callbacks.
  void FinishSilently(Core& c);
  // Whether its target or owner is gone.
  static bool Orphaned(const Core& c);

 private:
  void Free(std::uint32_t slot);
  std::vector<std::unique_ptr<Core>> cores_{};
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;
  std::uint32_t nextGeneration_ = 1;
  int depth_ = 0;
};

TweenEngine& CurrentTweens();

}  // namespace engine::tween
