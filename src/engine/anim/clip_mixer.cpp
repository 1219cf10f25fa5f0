/*
 * Keeps named clip states and, each frame, moves their fades and times on, fires the events
 * passed, blends the poses and tells which motions ended. Play, CrossFade and Stop only change a
 * state's fields; Advance acts on them later. Handlers called from Advance may change the mixer,
 * so its steps are ordered to leave the states consistent whenever outside code runs. A state is
 * allocated on its own and reused under its name, which keeps pointers to it valid.
 */
#include "engine/anim/clip_mixer.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine::anim {

void AnimationState::SetTime(float time) {
  time_ = time;
  fresh_ = true;
  // A looping or holding state placed at or past its end counts as told already, so only a later
  // arrival is news.
  endReported_ = NormalizedTime() >= 1;
}

float AnimationState::NormalizedTime() const {
  float length = Length();
  // A clip without length counts as finished, which also avoids dividing by zero.
  return length > 0 ? time_ / length : 1.0f;
}

AnimationState& ClipMixer::AddState(SceneObject& root, const AnimationClip& clip, std::string name) {
  AnimationState* s = Find(name);
  if (!s) {
    states_.push_back(std::make_unique<AnimationState>());
    s = states_.back().get();
    s->name_ = std::move(name);
  } else {
    // The old clip's time, weight and fade must not carry over to the new one. The speed is kept,
    // and the state stays current if it was.
    Disable(*s);
  }
  s->clip_ = &clip;
  s->slots_ = targets_.BindClip(root, clip);
  endedNow_.reserve(states_.size());
  endedTold_.reserve(states_.size());
  return *s;
}

AnimationState* ClipMixer::Find(std::string_view name) const {
  for (auto& s : states_) {
    if (s->name_ == name) return s.get();
  }
  return nullptr;
}

// Puts the state back to its beginning, so the next Play or CrossFade starts it from time 0. The
// current state is left as it is, so Current may return a state that is no longer enabled.
void ClipMixer::Disable(AnimationState& s) {
  s.enabled_ = false;
  s.weight_ = 0;
  s.time_ = 0;
  s.fadeDuration_ = 0;
  s.fresh_ = true;
  s.endReported_ = false;
}

bool ClipMixer::Play(std::string_view name) {
  AnimationState* target = Find(name);
  if (!target) return false;
  for (auto& s : states_) {
    if (s.get() != target && s->enabled_) Disable(*s);
  }
  if (!target->enabled_) {
    target->enabled_ = true;
    target->fresh_ = true;
    target->endReported_ = target->NormalizedTime() >= 1;
  }
  target->weight_ = 1;
  target->fadeDuration_ = 0;
  current_ = target;
  return true;
}

bool ClipMixer::CrossFade(std::string_view name, float fade) {
  if (fade <= 0) return Play(name);
  AnimationState* target = Find(name);
  if (!target) return false;
  if (target == current_ && target->enabled_ && target->weight_ >= 1 && target->fadeDuration_ == 0) return true;
  for (auto& s : states_) {
    AnimationState& o = *s;
    if (&o == target) continue;
    if (!o.enabled_) continue;
    // Fading from the present weight avoids a jump when a fade is interrupted. With two states at
    // 0.5 each and a new fade of 0.4 s, after 0.1 s both stand at 0.375 and the target at 0.25.
    o.fadeFrom_ = o.weight_;
    o.fadeTo_ = 0;
    o.fadeElapsed_ = 0;
    o.fadeDuration_ = fade;
  }
  if (!target->enabled_) {
    target->enabled_ = true;
    target->weight_ = 0;
    target->fresh_ = true;
    target->endReported_ = target->NormalizedTime() >= 1;
  }
  target->fadeFrom_ = target->weight_;
  target->fadeTo_ = 1;
  target->fadeElapsed_ = 0;
  target->fadeDuration_ = fade;
  current_ = target;
  return true;
}

bool ClipMixer::Stop(std::string_view name) {
  AnimationState* s = Find(name);
  if (!s) return false;
  Disable(*s);
  return true;
}

void ClipMixer::StopAll() {
  for (auto& s : states_)
    Disable(*s);
}

bool ClipMixer::IsPlaying(std::string_view name) const {
  AnimationState* s = Find(name);
  return s && s->enabled_;
}

bool ClipMixer::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled_; });
}

bool ClipMixer::InTransition() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled_ && s->fadeDuration_ > 0; });
}

void ClipMixer::Advance(SceneObject& root, float delta) {
  Ref<SceneObject> keep(&root);
  endedNow_.clear();
  // By index: an event may add states or play others.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled_ || !s.clip_) continue;
    if (s.fadeDuration_ > 0) {
      s.fadeElapsed_ += delta;
      float p = std::min(1.0f, s.fadeElapsed_ / s.fadeDuration_);
      s.weight_ = s.fadeFrom_ + (s.fadeTo_ - s.fadeFrom_) * p;
      if (p >= 1) {
        s.fadeDuration_ = 0;
        // A state that has faded out leaves here, before its time moves, so it fires no events and
        // adds no pose this frame.
        if (s.fadeTo_ <= 0) {
          Disable(s);
          continue;
        }
      }
    }
    const float length = s.Length();
    const float previous = s.time_;
    const bool fresh = s.fresh_;
    // Cleared before events fire, so that a handler which moves or restarts this state can set it
    // again for the next frame.
    s.fresh_ = false;
    s.time_ += delta * s.speed_;
    bool clamped = s.clip_->Wrap() == WrapMode::Clamp;
    bool reachedEnd = s.speed_ >= 0 ? s.time_ >= length : s.time_ <= 0;
    if (s.speed_ >= 0) {
      // A clamped window is cut at the clip's end. With length 1, going from 0.9 to 1.15 covers
      // 0.9 to 1; a held state then gets 1 to 1, which is empty, so its last events do not repeat.
      // States running backwards fire none.
      float to = clamped ? std::min(s.time_, length) : s.time_;
      float from = clamped ? std::min(previous, length) : previous;
      if (to > from || fresh) {
        FireEvents(*s.clip_, root, from, to, fresh, [&](const ClipEvent& e) {
          if (events_.HasObservers()) events_.OnNext(ClipEventFired{s.name_, &e});
        });
      }
      // A handler may have destroyed the root; nothing more can be written to it.
      if (!keep) return;
    }
    if (clamped && reachedEnd && !holdAtEnd_) {
      // Pinned to its end but left enabled, so the blend below still writes the last pose.
      s.time_ = s.speed_ >= 0 ? length : 0;
      endedNow_.push_back(&s);
    } else if (!s.endReported_ && (reachedEnd || s.NormalizedTime() >= 1)) {
      s.endReported_ = true;
      endedNow_.push_back(&s);
    }
  }
  for (auto& s : states_) {
    if (s->enabled_ && s->weight_ > 0 && s->clip_)
      targets_.AddClip(*s->clip_, s->slots_, s->clip_->LocalTime(s->time_), s->weight_);
  }
  targets_.Apply();
  if (endedNow_.empty()) return;
  // Stopped after the last pose was written, and told after the frame's states are settled.
  // The list is taken over by a buffer kept for it, so that a frame's ends
  // cost no allocation; a handler that advances this mixer again meanwhile
  // gets a list of its own. States live as long as the mixer, and one added
  // again under its name is the same state.
  std::vector<AnimationState*> own;
  std::vector<AnimationState*>& ended = telling_ ? own : endedTold_;
  ended.clear();
  ended.swap(endedNow_);
  const bool outer = !telling_;
  telling_ = true;
  // Resets the flag on every way out, exceptions included. A nested call leaves it set, since the
  // outer one is still walking the shared list.
  struct Done {
    bool& flag;
    bool outer;
    ~Done() {
      if (outer) flag = false;
    }
  } done{telling_, outer};
  for (AnimationState* s : ended) {
    // All are stopped before the first handler hears of it, so a handler can play one of them
    // again without this loop stopping it afterwards.
    if (!holdAtEnd_ && s->clip_->Wrap() == WrapMode::Clamp && s->enabled_) {
      Disable(*s);
      s->endReported_ = true;
    }
  }
  for (AnimationState* s : ended)
    ended_.OnNext(s->name_);
}

}  // namespace engine::anim
