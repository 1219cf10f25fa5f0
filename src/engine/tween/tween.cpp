/*
 * Runs timed value changes on engine objects and groups them into sequences. The makers take a
 * pooled Core from TweenEngine::Create and give it apply and capture closures. Update adds frame
 * time to each top-level tween and calls Goto, which turns a time into loop, progress and a setter
 * call, or walks a sequence's items. A Tween handle holds a slot and a generation, so calls on one
 * whose slot was freed do nothing. Ending takes two steps: Finish marks the core killed and runs
 * its callbacks, and a later sweep returns the slot.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::tween {
namespace {

// A sine of `vibrato` half swings under a fading factor 1 - p, with the negative swings scaled by
// elasticity. With vibrato 2 and elasticity 0.5, p = 0.25 gives 0.75 and p = 0.75 gives -0.125.
// Returning a plain 0 at the end puts the object back exactly where it started.
float PunchCurve(float p, int vibrato, float elasticity) {
  if (p >= 1) return 0;
  float s = std::sin(p * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)));
  if (s < 0) s *= elasticity;
  return s * (1 - p);
}

// The start value lives in the tween's own storage, so that neither step allocates.
template <class T, class Get, class Set>
Tween ToImpl(Ref<EngineObject> target, Get get, Set set, T end, float duration) {
  static_assert(sizeof(T) <= sizeof(Core::from) && alignof(T) <= alignof(Core));
  TweenEngine& tweens = CurrentTweens();
  // Created without closures first, because they need the address of c.from. Each core is its own
  // heap object, so that address stays valid while cores_ grows.
  Tween t = tweens.Create(target, duration, nullptr, nullptr);
  Core& c = *tweens.Get(t);
  T* from = ::new (static_cast<void*>(c.from)) T();
  // Incremental loops pass the loop's number, so each starts where the last ended.
  c.apply = [from, set = std::move(set), end](float p, int loop) {
    set(*from + (end - *from) * (static_cast<float>(loop) + p));
  };
  // Goto runs this when the delay is over, not when the tween is made, so the tween starts from
  // whatever the value is by then.
  c.capture = [from, get = std::move(get)] { *from = get(); };
  return t;
}

}  // namespace

// ---- handle ----------------------------------------------------------------

Core* Tween::Get() const {
  // A killed tween still resolves here until its slot is freed, which is why many callers test
  // `killed` as well.
  return generation_ ? CurrentTweens().Get(slot_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (Core* c = Get()) c->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (Core* c = Get()) c->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (Core* c = Get()) {
    // Zero becomes one loop, and every negative count becomes -1, the mark for endless that Kill
    // and Complete compare with.
    c->loops = count < 0 ? -1 : std::max(1, count);
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (Core* c = Get()) c->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetOwner(Ref<EngineObject> owner) {
  if (Core* c = Get()) c->owner = owner;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  if (Core* c = Get()) c->onComplete = std::move(f);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  if (Core* c = Get()) c->onKill = std::move(f);
  return *this;
}

bool Tween::IsActive() const {
  Core* c = Get();
  return c && !c->killed;
}
bool Tween::IsPlaying() const {
  Core* c = Get();
  return c && !c->killed && c->playing;
}
bool Tween::IsComplete() const {
  Core* c = Get();
  return c && c->complete;
}
void Tween::Pause() {
  if (Core* c = Get()) c->playing = false;
}
void Tween::Play() {
  if (Core* c = Get()) c->playing = true;
}

void Tween::Kill(bool complete) {
  Core* c = Get();
  if (!c || c->killed) return;
  // An endless tween has no end to jump to, so it is finished as not completed instead.
  if (complete && c->loops != -1) {
    Complete();
    return;
  }
  CurrentTweens().Finish(*c, false);
}

void Tween::Complete() {
  Core* c = Get();
  if (!c || c->killed || c->loops == -1) return;
  TweenEngine& e = CurrentTweens();
  // The small margin is there against rounding that would leave the time just short of the end.
  // With delay 1, duration 2 and 3 loops the time is 7.0001, so Goto sees 6.0001 >= 6 and takes
  // its final-loop branch.
  e.Goto(*c, c->delay + c->duration * static_cast<float>(c->loops) + 1e-4f);
  // A setter or callback run by Goto may have killed this tween, so the handle is looked up again.
  if (Core* again = Get(); again && !again->killed) e.Finish(*again, true);
}

float Tween::Duration(bool includeLoops) const {
  Core* c = Get();
  if (!c) return 0;
  if (!includeLoops) return c->duration;
  // The delay is left out, while Elapsed counts it; -1 means endless.
  return c->loops < 0 ? -1 : c->duration * static_cast<float>(c->loops);
}

float Tween::Elapsed() const {
  Core* c = Get();
  return c ? c->elapsed : 0;
}

rx::Observable<rx::Unit> Tween::CompletedAsObservable() const {
  Core* c = Get();
  // A completed tween answers with one value only until its slot is freed. After that, or after a
  // plain kill, the stream is empty.
  if (!c || c->killed) {
    bool done = c && c->complete;
    return done ? rx::Observable<rx::Unit>::Return(rx::Unit{}) : rx::Observable<rx::Unit>::Empty();
  }
  // Made on the first request, so a tween that nobody observes carries no subject.
  if (!c->completed) c->completed = std::make_shared<rx::Subject<rx::Unit>>();
  return c->completed->AsObservable();
}

namespace {
// An endless child counts as one loop, which keeps the sequence's length finite.
float TotalOf(const Core& c) {
  return c.delay + c.duration * static_cast<float>(c.loops < 0 ? 1 : c.loops);
}
}  // namespace

Tween& Tween::Insert(float at, Tween t) {
  Core* s = Get();
  Core* child = t.Get();
  if (!s || !s->sequence || !child || child == s) return *this;
  // From here on Update passes the child over, and only the sequence's Goto moves it.
  child->child = true;
  s->items.push_back(Core::Item{at, t.slot_, t.generation_, {}, false});
  // The child's length is read once, here, so its delay and loops must be set before it is
  // inserted. With the end at 2, appending a child with delay 0.5, duration 1 and 2 loops moves
  // the end to 4.5.
  s->sequenceEnd = std::max(s->sequenceEnd, at + TotalOf(*child));
  s->duration = s->sequenceEnd;
  s->lastAppendAt = at;
  return *this;
}
Tween& Tween::Append(Tween t) {
  Core* s = Get();
  if (!s) return *this;
  return Insert(s->sequenceEnd, t);
}
Tween& Tween::Join(Tween t) {
  Core* s = Get();
  if (!s) return *this;
  // AppendInterval leaves lastAppendAt alone, so a Join after an interval still starts beside the
  // last tween or callback.
  float at = s->lastAppendAt;
  Insert(at, t);
  return *this;
}
Tween& Tween::AppendInterval(float seconds) {
  if (Core* s = Get(); s && s->sequence) {
    s->sequenceEnd += std::max(0.0f, seconds);
    s->duration = s->sequenceEnd;
  }
  return *this;
}
Tween& Tween::AppendCallback(std::function<void()> f) {
  if (Core* s = Get(); s && s->sequence) {
    // Slot and generation can stay 0, as Goto tests the callback before it looks for a child.
    s->items.push_back(Core::Item{s->sequenceEnd, 0, 0, std::move(f), false});
    s->lastAppendAt = s->sequenceEnd;
  }
  return *this;
}

// ---- makers ----------------------------------------------------------------

Tween To(Ref<EngineObject> target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
  return ToImpl<float>(target, std::move(get), std::move(set), end, duration);
}
Tween To(Ref<EngineObject> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return ToImpl<Vec2>(target, std::move(get), std::move(set), end, duration);
}
Tween To(Ref<EngineObject> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return ToImpl<Vec3>(target, std::move(get), std::move(set), end, duration);
}
Tween To(Ref<EngineObject> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration) {
  TweenEngine& tweens = CurrentTweens();
  Tween t = tweens.Create(target, duration, nullptr, nullptr);
  Core& c = *tweens.Get(t);
  Color* from = ::new (static_cast<void*>(c.from)) Color();
  // The loop number is not used, so Incremental loops of a colour start over from the captured
  // one.
  c.apply = [from, set = std::move(set), end](float p, int) { set(Color::Lerp(*from, end, p)); };
  c.capture = [from, get = std::move(get)] { *from = get(); };
  return t;
}

Tween Value(Ref<EngineObject> owner, float from, float to, float duration, std::function<void(float)> set) {
  // The owner is passed as the target, so KillTweensOf on it finds this tween too. There is no
  // capture, as the start value is given.
  return CurrentTweens().Create(
      owner, duration, [from, to, set = std::move(set)](float p, int) { set(from + (to - from) * p); }, nullptr);
}

Tween Move(SceneObject& o, Vec3 to, float duration) {
  Ref<SceneObject> r(&o);
  return ToImpl<Vec3>(
      r, [r] { return r->Position(); }, [r](Vec3 v) { r->SetPosition(v); }, to, duration);
}
Tween LocalMove(SceneObject& o, Vec3 to, float duration) {
  Ref<SceneObject> r(&o);
  return ToImpl<Vec3>(
      r, [r] { return r->LocalPosition(); }, [r](Vec3 v) { r->SetLocalPosition(v); }, to, duration);
}
Tween Scale(SceneObject& o, Vec3 to, float duration) {
  Ref<SceneObject> r(&o);
  return ToImpl<Vec3>(
      r, [r] { return r->LocalScale(); }, [r](Vec3 v) { r->SetLocalScale(v); }, to, duration);
}

namespace {
Tween RotateImpl(SceneObject& o, Vec3 euler, float duration, RotateMode mode, bool local) {
  Ref<SceneObject> r(&o);
  auto get = [r, local] { return local ? r->LocalRotation() : r->Rotation(); };
  auto set = [r, local](const Quat& q) {
    if (local) {
      r->SetLocalRotation(q);
    } else {
      r->SetRotation(q);
    }
  };
  TweenEngine& tweens = CurrentTweens();
  Tween t = tweens.Create(r, duration, nullptr, nullptr);
  Core& c = *tweens.Get(t);
  // Slerp takes the shorter arc between two orientations, so a full turn would show no motion in
  // this mode.
  if (mode == RotateMode::Fast) {
    Quat* from = ::new (static_cast<void*>(c.from)) Quat();
    Quat to = EulerToQuat(euler);
    c.apply = [from, to, set](float p, int) { set(glm::slerp(*from, to, p)); };
    c.capture = [from, get] { *from = get(); };
    return t;
  }
  // Here the three angles are blended one by one, so a full turn is really swept. The given angles
  // are the end, not an amount to add.
  Vec3* from = ::new (static_cast<void*>(c.from)) Vec3();
  c.apply = [from, euler, set](float p, int) { set(EulerToQuat(*from + (euler - *from) * p)); };
  c.capture = [from, get] { *from = QuatToEuler(get()); };
  return t;
}
}  // namespace

Tween LocalRotate(SceneObject& o, Vec3 euler, float duration, RotateMode mode) {
  return RotateImpl(o, euler, duration, mode, true);
}
Tween Rotate(SceneObject& o, Vec3 euler, float duration, RotateMode mode) {
  return RotateImpl(o, euler, duration, mode, false);
}

namespace {
// Shakes a local vector of the object about its start by `punch` x the punch curve.
Tween PunchImpl(SceneObject& o, Vec3 punch, float duration, int vibrato, float elasticity,
                const Vec3& (SceneObject::*get)() const, void (SceneObject::*set)(const Vec3&)) {
  Ref<SceneObject> r(&o);
  TweenEngine& tweens = CurrentTweens();
  Tween t = tweens.Create(r, duration, nullptr, nullptr);
  Core& c = *tweens.Get(t);
  Vec3* from = ::new (static_cast<void*>(c.from)) Vec3();
  c.apply = [r, from, punch, vibrato, elasticity, set](float p, int) {
    (r.Get()->*set)(*from + punch * PunchCurve(p, vibrato, elasticity));
  };
  c.capture = [r, from, get] { *from = (r.Get()->*get)(); };
  // PunchCurve already shapes the motion; another ease would distort its swings.
  return t.SetEase(Ease::Linear);
}
}  // namespace

Tween PunchScale(SceneObject& o, Vec3 punch, float duration, int vibrato, float elasticity) {
  return PunchImpl(o, punch, duration, vibrato, elasticity, &SceneObject::LocalScale, &SceneObject::SetLocalScale);
}

Tween PunchPosition(SceneObject& o, Vec3 punch, float duration, int vibrato, float elasticity) {
  return PunchImpl(o, punch, duration, vibrato, elasticity, &SceneObject::LocalPosition,
                   &SceneObject::SetLocalPosition);
}

Tween Sequence(Ref<EngineObject> owner) {
  // The length starts at 0 and grows with each item. Left empty, a sequence is done on its first
  // update unless it loops for ever.
  Tween t = CurrentTweens().Create(owner, 0, nullptr, nullptr);
  if (Core* c = CurrentTweens().Get(t.slot_, t.generation_)) {
    c->sequence = true;
    c->ease = Ease::Linear;
  }
  return t;
}

namespace {
// Who a failing tween belongs to, for the message.
std::string PathOf(const Core& c) {
  // The owner is preferred to the target. If neither resolves, both casts give null and the plain
  // text is used.
  const EngineObject* o = c.owner.Get() ? c.owner.Get() : c.target.Get();
  if (auto* so = dynamic_cast<const SceneObject*>(o)) return so->Path();
  if (auto* ow = dynamic_cast<const Owner*>(o)) return ow->OwnerPath();
  return "a tween";
}
}  // namespace

int KillTweensOf(const EngineObject& target, bool complete) {
  return CurrentTweens().KillTweensOf(target, complete);
}

TweenEngine& CurrentTweens() {
  return Engine::Get().Tweens();
}

// ---- engine ----------------------------------------------------------------

Tween TweenEngine::Create(Ref<EngineObject> target, float duration, SmallFunction<void(float, int), 80> apply,
                          SmallFunction<void(), 64> capture) {
  std::uint32_t slot;
  // Reusing a freed slot saves an allocation and keeps cores_ as small as the largest number of
  // tweens held at once.
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(cores_.size());
    cores_.push_back(std::make_unique<Core>());
  }
  Core& c = *cores_[slot];
  // A new number for each use of a slot makes handles to its former tween fail in Get.
  std::uint32_t generation = nextGeneration_++;
  // A core is used again as new, keeping only the room of its sequence's items.
  std::vector<Core::Item> items = std::move(c.items);
  items.clear();
  c = Core{};
  c.items = std::move(items);
  c.generation = generation;
  c.inUse = true;
  c.target = target;
  c.duration = std::max(0.0f, duration);
  c.apply = std::move(apply);
  c.capture = std::move(capture);
  active_.push_back(slot);
  return Tween(slot, generation);
}

Core* TweenEngine::Get(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= cores_.size()) return nullptr;
  Core& c = *cores_[slot];
  return c.inUse && c.generation == generation ? &c : nullptr;
}

Tween TweenEngine::HandleOf(std::uint32_t slot) {
  return Tween(slot, cores_[slot]->generation);
}

// Puts the tween at `time`, counted from the start of its delay, and returns whether its last loop
// is over. It does not end the tween itself: Update and Complete call Finish, while a sequence
// only marks its child complete.
bool TweenEngine::Goto(Core& c, float time) {
  if (time < c.delay) return false;
  if (!c.started) {
    c.started = true;
    if (c.capture) c.capture();  // once: a looping sequence rewinds its children to this
  }
  float t = time - c.delay;
  float length = c.sequence ? c.sequenceEnd : c.duration;
  bool done = false;
  int loop = 0;
  float local;
  // With no length there is nothing to divide by; progress becomes 1 below, so the end value is
  // set at once.
  if (length <= 0) {
    local = length;
    done = c.loops != -1;
  } else if (c.loops >= 0 && t >= length * static_cast<float>(c.loops)) {
    loop = c.loops - 1;
    local = length;
    done = true;
  } else {  // looping for ever (loops < 0), or not through the last loop yet
    // With length 2 and t = 2.5 this gives loop 1 and local 0.5.
    loop = static_cast<int>(std::floor(t / length));
    local = t - static_cast<float>(loop) * length;
  }

  // A sequence returns from this branch, so its own ease, loop type and apply play no part.
  if (c.sequence) {
    depth_++;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      Core::Item& item = c.items[i];
      if (item.callback) {
        if (!item.fired && local >= item.at) {
          item.fired = true;
          // Called through a copy, because the callback may add items and so move the vector that
          // holds the original.
          auto f = item.callback;
          f();
        }
        continue;
      }
      Core* child = Get(item.slot, item.generation);
      // Items are visited in the order they were added, so of two started children that set the
      // same value, the later one wins.
      if (!child || child->killed || local < item.at) continue;
      if (Orphaned(*child)) {
        FinishSilently(*child);
        continue;
      }
      // A child that reaches its end completes but lives on with the
      // sequence, so that a looping sequence can play it again.
      if (Goto(*child, local - item.at) && !child->complete) {
        // Goto keeps running after the child's end and holds its last value; this flag limits
        // onComplete to once per loop of the sequence.
        child->complete = true;
        if (auto f = child->onComplete) f();
      }
    }
    depth_--;
    return done;
  }

  float p = length > 0 ? local / length : 1.0f;
  // Mirrored before easing, so the way back retraces the same curve: in loop 1, p = 0.25 becomes
  // 0.75. An even number of loops ends at the start value.
  if (c.loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1 - p;
  // In loop 2 at eased progress 0.5, an Incremental tween made by ToImpl from 0 to 10 sets 25;
  // other loop types get loop 0 and stay on the way from 0 to 10.
  if (c.apply) c.apply(Evaluate(c.ease, p), c.loopType == LoopType::Incremental ? loop : 0);
  return done;
}

void TweenEngine::Finish(Core& c, bool complete) {
  if (c.killed) return;
  // Set before any callback runs, so one that kills this tween again returns at once and nothing
  // fires twice.
  c.killed = true;
  c.complete = complete;
  auto completed = c.completed;
  auto onComplete = std::move(c.onComplete);
  auto onKill = std::move(c.onKill);
  // Children of a sequence end with it.
  for (auto& item : c.items) {
    if (Core* child = Get(item.slot, item.generation)) {
      // Children end as not completed even when the sequence completes: their onKill runs, their
      // onComplete does not.
      if (!child->killed) Finish(*child, false);
    }
  }
  try {
    // The order is onComplete, observers, onKill. An exception from one skips those after it and
    // is logged.
    if (complete && onComplete) onComplete();
    if (completed) {
      if (complete) completed->OnNext(rx::Unit{});
      completed->OnCompleted();
    }
    if (onKill) onKill();
  } catch (const std::exception& e) {
    Log::Error("{}: {}", PathOf(c), e.what());
  }
}

bool TweenEngine::Orphaned(const Core& c) {
  // A reference that was never set does not count; only one that was set and no longer resolves
  // makes an orphan.
  return (c.target.IsSet() && !c.target) || (c.owner.IsSet() && !c.owner);
}

void TweenEngine::FinishSilently(Core& c) {
  // Callbacks are dropped before Finish, so nothing that may rely on the dead object runs.
  // Children are silenced first, as Finish would otherwise run their onKill.
  c.onComplete = nullptr;
  c.onKill = nullptr;
  c.completed.reset();
  for (auto& item : c.items)
    item.callback = nullptr;
  for (auto& item : c.items) {
    if (Core* child = Get(item.slot, item.generation)) {
      if (!child->killed) FinishSilently(*child);
    }
  }
  Finish(c, false);
}

void TweenEngine::Update(float delta, float unscaledDelta) {
  depth_++;
  // The count is fixed here, so tweens created by callbacks during this pass get their first step
  // in the next one.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Core& c = *cores_[active_[i]];
    // A child follows its sequence's clock, so its own playing, unscaled and elapsed have no say.
    if (!c.inUse || c.killed || c.child) continue;
    if (Orphaned(c)) {
      FinishSilently(c);
      continue;
    }
    if (!c.playing) continue;
    c.elapsed += c.unscaled ? unscaledDelta : delta;
    float length = c.sequence ? c.sequenceEnd : c.duration;
    if (c.sequence && c.loops != 1 && length > 0) {
      float t = c.elapsed - c.delay;
      int loop = t > 0 ? static_cast<int>(std::floor(t / length)) : 0;
      float prevT = c.elapsed - c.delay - (c.unscaled ? unscaledDelta : delta);
      int prevLoop = prevT > 0 ? static_cast<int>(std::floor(prevT / length)) : 0;
      // With length 2, no delay and 3 loops, a step from 3.9 to 4.1 goes from loop 1 to loop 2:
      // the children are first brought to the end of loop 1, then rearmed. The end of the last
      // loop is left to the Goto below.
      if (loop != prevLoop && (c.loops < 0 || loop < c.loops)) {
        // Finish the loop that ended, then start the children afresh.
        Goto(c, c.delay + static_cast<float>(loop) * length - 1e-5f);
        for (auto& item : c.items) {
          item.fired = false;
          if (Core* child = Get(item.slot, item.generation)) child->complete = false;
        }
      }
    }
    // What a tween runs (its setter, a callback) may throw: that ends this
    // tween, logged with its owner's path, and the others go on.
    try {
      if (Goto(c, c.elapsed)) Finish(c, true);
    } catch (const std::exception& e) {
      Log::Error("{}: {}", PathOf(c), e.what());
      FinishSilently(c);
    }
  }
  depth_--;
  // Slots are freed only by the outermost pass. An Update called from within a callback must not
  // shrink active_ while the outer loop still indexes it.
  if (depth_ == 0) {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](std::uint32_t s) {
                                   Core& c = *cores_[s];
                                   if (!c.killed) return false;
                                   Free(s);
                                   return true;
                                 }),
                  active_.end());
  }
}

void TweenEngine::Free(std::uint32_t slot) {
  Core& c = *cores_[slot];
  c.inUse = false;
  // Dropping the closures releases what they captured now, not when the slot is next used.
  c.apply = nullptr;
  c.capture = nullptr;
  c.items.clear();
  c.completed.reset();
  free_.push_back(slot);
}

void TweenEngine::KillAll() {
  for (std::uint32_t s : active_) {
    Core& c = *cores_[s];
    if (!c.inUse || c.killed) continue;
    // At teardown the targets may be gone already; their callbacks belong to the dead.
    if (Orphaned(c)) {
      FinishSilently(c);
    } else {
      Finish(c, false);
    }
  }
  // Freed in a second pass, because finishing a sequence still looks up its children by slot and
  // generation.
  for (std::uint32_t s : active_)
    Free(s);
  active_.clear();
}

int TweenEngine::KillTweensOf(const EngineObject& target, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Core& c = *cores_[active_[i]];
    // Matches the target, not the owner set by SetOwner. Children are skipped and stay with their
    // sequence.
    if (!c.inUse || c.killed || c.child || c.target.Get() != &target) continue;
    Tween h(active_[i], c.generation);
    h.Kill(complete);
    n++;
  }
  return n;
}

std::size_t TweenEngine::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [this](std::uint32_t s) {
    const Core& c = *cores_[s];
    // A sequence counts as one, whatever it holds.
    return c.inUse && !c.killed && !c.child;
  }));
}

}  // namespace engine::tween
