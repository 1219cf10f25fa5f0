/*
 * Plays a timeline's tracks on scene objects. Build resolves each track to an object and prepares
 * its clips; Advance moves the playhead, lets Apply bring the objects to the new time, and has
 * FireMarkers call the markers in the span just crossed. Apply finds starts and stops by comparing
 * the time with each clip's active flag, and EndClips closes whatever is still flagged.
 * Activation, behaviours, markers and event streams can run code that stops, changes or destroys
 * the player, so several methods hold a Ref to it and test that after such calls.
 */
#include "engine/anim/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/component_walk.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {

struct TimelinePlayer::ClipRuntime {
  // Whether the clip was on at the last Apply. Comparing this with the present time gives the
  // moments of start and stop.
  bool active = false;
  // What BindClip returned for this clip, handed back to AddClip; filled only on animation tracks
  // that have a target.
  std::vector<int> slots;
  std::unique_ptr<TimelineBehaviour> behaviour;
};

struct TimelinePlayer::TrackRuntime {
  // Points into the timeline's own track list, so these runtimes must not outlive the use of that
  // timeline; SetTimeline clears them for this reason.
  const TimelineTrack* track = nullptr;
  Ref<SceneObject> target;
  AnimationTargets targets;
  std::vector<ClipRuntime> clips;
  // The target's state that PostPlayback::Revert restores. Build takes it and Play takes it again.
  bool initialActive = true;
};

namespace {

// Half open: a clip from 1 to 3 holds 1 but not 3, so of two clips that meet at 3 only the later
// one is on there.
bool Contains(const TimelineClip& c, float t) {
  return t >= c.start && t < c.End();
}

}  // namespace

// Gathers into the player's own lists while nobody else uses them, so that
// starting and stopping clips allocates nothing once the lists have grown; a
// start or stop reached from inside another gets lists of its own.
class TimelinePlayer::ControlListsLease {
 public:
  // Members are set in declaration order: own_ exists before lists_ may bind to it, and outer_
  // reads the busy flag before the body raises it.
  explicit ControlListsLease(TimelinePlayer& player)
      : player_(player),
        lists_(player.controlListsBusy_ ? own_ : player.controlLists_),
        outer_(!player.controlListsBusy_) {
    player_.controlListsBusy_ = true;
    lists_.particles.clear();
    lists_.players.clear();
    lists_.controlled.clear();
  }
  ~ControlListsLease() {
    // A nested lease leaves the flag raised, because the outer one is still walking the shared
    // lists.
    if (outer_) player_.controlListsBusy_ = false;
  }
  ControlListsLease(const ControlListsLease&) = delete;
  ControlListsLease& operator=(const ControlListsLease&) = delete;
  ControlLists& Lists() { return lists_; }

 private:
  TimelinePlayer& player_;
  ControlLists own_;
  ControlLists& lists_;
  bool outer_;
};

void TimelinePlayer::ControlStart(SceneObject& o, const TimelineClip& clip) {
  // Activated first, so that everything below is started on an object that is itself switched on.
  if (clip.activate && !o.ActiveSelf()) o.SetActive(true);
  Ref<SceneObject> keep(&o);
  ControlListsLease lease(*this);
  ControlLists& lists = lease.Lists();
  CollectInChildren(o, lists.particles, false);
  for (auto* p : lists.particles)
    p->Play(false);
  CollectInChildren(o, lists.players, false);
  for (auto* t : lists.players) {
    // The player may sit on or under the object it controls and must not start itself.
    if (t != this) t->Play();
  }
  // Anything played above may destroy the object, after which the reference o would dangle.
  if (!keep) return;
  o.GetComponents(lists.controlled);
  for (auto* c : lists.controlled)
    c->OnControlStart();
}

// Runs in the reverse order of ControlStart: components hear of the stop first, then particles and
// players are stopped, and deactivation comes last.
void TimelinePlayer::ControlStop(SceneObject& o, const TimelineClip& clip) {
  Ref<SceneObject> keep(&o);
  ControlListsLease lease(*this);
  ControlLists& lists = lease.Lists();
  o.GetComponents(lists.controlled);
  for (auto* c : lists.controlled)
    c->OnControlStop();
  if (!keep) return;
  CollectInChildren(o, lists.particles, true);
  for (auto* p : lists.particles)
    p->Stop(false, false);
  CollectInChildren(o, lists.players, true);
  for (auto* t : lists.players) {
    // Without this test a control clip reaching its own player would stop it in the middle of
    // Apply.
    if (t != this) t->Stop();
  }
  // The state before the clip is not remembered: with activate set, an object that was already
  // active when the clip began ends up inactive too.
  if (keep && clip.activate && o.ActiveSelf()) o.SetActive(false);
}

// Defined here because destroying tracks_ needs the complete TrackRuntime, which only this file
// has.
TimelinePlayer::TimelinePlayer() = default;
TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::SetTimeline(const Timeline* timeline) {
  // Must come before the change, since ending clips still reads the old timeline through the track
  // runtimes.
  Stop();
  timeline_ = timeline;
  built_ = false;
  tracks_.clear();
}

void TimelinePlayer::SetBinding(std::string_view track, SceneObject* object) {
  // The rebuild discards the active flags, so running clips are stopped on the old object now. The
  // next Apply starts them afresh on the new one.
  EndClips();
  for (auto& b : bindings_) {
    if (b.track == track) {
      b.object = object;
      built_ = false;
      return;
    }
  }
  bindings_.push_back(TrackBinding{std::string(track), Ref<SceneObject>(object)});
  built_ = false;
}

// Null stands both for a track without a binding and for a binding that holds no object.
SceneObject* TimelinePlayer::GetBinding(std::string_view track) const {
  for (auto& b : bindings_) {
    if (b.track == track) return b.object.Get();
  }
  return nullptr;
}

void TimelinePlayer::Build() {
  // Set before the loop, so that a behaviour calling Prepare from OnBuild does not begin a second
  // build.
  built_ = true;
  tracks_.clear();
  if (!timeline_) return;
  for (const TimelineTrack& track : timeline_->Tracks()) {
    auto rt = std::make_unique<TrackRuntime>();
    rt->track = &track;
    SceneObject* target = nullptr;
    bool bound = false;
    for (auto& b : bindings_) {
      if (b.track == track.name) {
        target = b.object.Get();
        bound = true;
      }
    }
    // A binding wins over the track's path even when its object is null; the track then stays idle
    // without a warning. Unbound, an empty path means the player's own object.
    if (!bound) target = track.path.empty() ? &Object() : Object().Find(track.path);
    if (!target && !bound)
      Log::Warning("{}: the track '{}' has no object at '{}'", Object().Path(), track.name, track.path);
    rt->target = target;
    if (target) rt->initialActive = target->ActiveSelf();
    rt->clips.resize(track.clips.size());
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
      const TimelineClip& c = track.clips[i];
      if (track.kind == TrackKind::Animation && c.clip && target)
        rt->clips[i].slots = rt->targets.BindClip(*target, *c.clip);
      // Behaviours are made without regard to the target, so OnBuild can run for a clip on a track
      // that Apply will skip.
      if (track.kind == TrackKind::Custom && !c.behaviour.name.empty())
        rt->clips[i].behaviour = TimelineBehaviours::Create(c.behaviour.name, c.fields.node);
      if (rt->clips[i].behaviour) rt->clips[i].behaviour->OnBuild(*this);
    }
    tracks_.push_back(std::move(rt));
  }
}

void TimelinePlayer::Apply(float t) {
  Ref<Component> self(this);
  for (std::size_t k = 0; k < tracks_.size() && self; ++k) {
    TrackRuntime& rt = *tracks_[k];
    SceneObject* target = rt.target.Get();
    if (!target) continue;
    const TimelineTrack& track = *rt.track;
    switch (track.kind) {
      case TrackKind::Animation: {
        // The last clip in the list that contains t wins. A clip that has just ended counts only
        // until a containing one is found. With clips 0 to 2 and 3 to 5, a step from 1.9 to 2.1
        // poses the first at exactly 2; on the next frame it is no longer active and nothing is
        // applied in the gap.
        int chosen = -1;
        float at = 0;
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
          const TimelineClip& c = track.clips[i];
          ClipRuntime& cr = rt.clips[i];
          if (!c.clip) continue;
          if (Contains(c, t)) {
            chosen = static_cast<int>(i);
            at = t;
          } else if (cr.active && t >= c.End() && chosen < 0) {
            // A clip passed in this frame still shows its last pose.
            chosen = static_cast<int>(i);
            at = c.End();
          }
          cr.active = Contains(c, t);
        }
        if (chosen >= 0) {
          const TimelineClip& c = track.clips[static_cast<std::size_t>(chosen)];
          // Track time becomes clip time: with start 2, clipIn 0.5 and speed 2, track time 3 gives
          // 0.5 + 1 * 2 = 2.5.
          float local = c.clipIn + (at - c.start) * c.speed;
          rt.targets.AddClip(*c.clip, rt.clips[static_cast<std::size_t>(chosen)].slots, c.clip->LocalTime(local), 1);
          rt.targets.Apply();
        }
        break;
      }
      case TrackKind::Activation: {
        // The object is on exactly while some clip contains t, so a track without clips keeps it
        // off. SetActive is called only on a change.
        bool want = std::any_of(track.clips.begin(), track.clips.end(), [&](auto& c) { return Contains(c, t); });
        if (target->ActiveSelf() != want) target->SetActive(want);
        break;
      }
      case TrackKind::Control:
      case TrackKind::Custom: {
        // Target and player are tested again for each clip, as the calls for the previous one may
        // have destroyed either.
        for (std::size_t i = 0; i < track.clips.size() && self && rt.target; ++i) {
          const TimelineClip& c = track.clips[i];
          ClipRuntime& cr = rt.clips[i];
          bool on = Contains(c, t);
          if (on && !cr.active) {
            // Raised before the call, so that a Stop from inside it finds the clip on and ends it,
            // and a nested Apply does not start it twice.
            cr.active = true;
            if (track.kind == TrackKind::Control) {
              ControlStart(*target, c);
            } else if (cr.behaviour) {
              cr.behaviour->OnClipStart(target);
            }
          }
          if (!rt.target || !self) break;
          if (on) {
            if (track.kind == TrackKind::Control) {
              // By index: a component may add another to the object meanwhile.
              for (std::size_t k2 = 0; k2 < target->Components().size(); ++k2)
                if (auto* tc = dynamic_cast<TimelineControlled*>(target->Components()[k2].get()))
                  tc->OnControlTime(t - c.start);
            } else if (cr.behaviour) {
              // Follows OnClipStart within the same Apply and gets the true offset: a clip
              // starting at 2 and first seen at 2.1 is processed at about 0.1, not 0.
              cr.behaviour->OnClipProcess(target, t - c.start, c.duration);
            }
          } else if (cr.active) {
            // Lowered first, so that a Stop reached from the calls below does not end the clip
            // again. After a jump back before its start, a behaviour gets OnClipStop alone.
            cr.active = false;
            if (track.kind == TrackKind::Control) {
              ControlStop(*target, c);
            } else if (cr.behaviour) {
              // The clip's last frame is processed before it stops, so ramps reach their end.
              if (t >= c.End()) cr.behaviour->OnClipProcess(target, c.duration, c.duration);
              cr.behaviour->OnClipStop(target);
            }
          }
        }
        break;
      }
    }
  }
}

// Covers from (exclusive unless includeFrom) up to and including to. Frames 0 to 0.5 and 0.5 to 1
// thus fire a marker at 0.5 once.
void TimelinePlayer::FireMarkers(float from, float to, bool includeFrom) {
  struct Due {
    float at;
    Ref<SceneObject> target;
    const TimelineMarker* marker;
  };
  std::vector<Due> due;
  for (auto& rt : tracks_) {
    for (auto& m : rt->track->markers) {
      bool inside = (includeFrom ? m.time >= from : m.time > from) && m.time <= to;
      if (inside && rt->target) due.push_back(Due{m.time, rt->target, &m});
    }
  }
  if (due.empty()) return;
  // Stable, so markers of equal time fire in track order and then in list order.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  // Markers are copied out first: one may stop this player or change its timeline.
  const Timeline* playing = timeline_;
  Ref<Component> self(this);
  for (auto& d : due) {
    // The marker pointers belong to the timeline they were gathered from, so a swap ends the
    // round. A marker that merely stops the player does not hold back the others already due.
    if (!self || timeline_ != playing) return;
    if (SceneObject* o = d.target.Get())
      InvokeOperation(*o, d.marker->component, d.marker->operation, d.marker->argument.node);
  }
}

void TimelinePlayer::EndClips() {
  Ref<Component> self(this);
  for (auto& rt : tracks_) {
    SceneObject* target = rt->target.Get();
    const TimelineTrack& track = *rt->track;
    for (std::size_t i = 0; i < rt->clips.size(); ++i) {
      ClipRuntime& cr = rt->clips[i];
      if (!cr.active) continue;
      // Lowered for all kinds of track and even without a target; only control and custom clips
      // have something to stop.
      cr.active = false;
      if (!target || !self) continue;
      if (track.kind == TrackKind::Control) {
        ControlStop(*target, track.clips[i]);
      } else if (track.kind == TrackKind::Custom && cr.behaviour) {
        cr.behaviour->OnClipStop(target);
      }
    }
  }
}

void TimelinePlayer::Play() {
  if (!timeline_) {
    Log::Warning("{}: a timeline player without a timeline was asked to play", Object().Path());
    return;
  }
  if (state_ == PlayState::Playing) return;
  if (state_ == PlayState::Paused) {
    Resume();
    return;
  }
  if (!built_) Build();
  // Build may have run much earlier, through Prepare for instance, so Revert needs the state as it
  // is at this start.
  for (auto& rt : tracks_) {
    if (SceneObject* o = rt->target.Get()) rt->initialActive = o->ActiveSelf();
  }
  state_ = PlayState::Playing;
  markersFromIncluded_ = true;
  Ref<Component> self(this);
  // Starts at time_, which is 0 after a Stop unless SetTime has moved it. Markers at that time
  // wait for the first Advance.
  Apply(time_);
  if (self) played_.OnNext();
}

void TimelinePlayer::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused_.OnNext();
}

// Leaves markersFromIncluded_ alone, so a marker fired on the frame of the pause does not fire
// again.
void TimelinePlayer::Resume() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  played_.OnNext();
}

void TimelinePlayer::Stop() {
  if (state_ == PlayState::Stopped) return;
  // Set first, so that a Stop called from a clip's end returns at once.
  state_ = PlayState::Stopped;
  Ref<Component> self(this);
  EndClips();
  if (!self) return;
  for (auto& rt : tracks_) {
    SceneObject* o = rt->target.Get();
    if (!o || rt->track->kind != TrackKind::Activation) continue;
    switch (rt->track->postPlayback) {
      case PostPlayback::LeaveAsIs: break;
      case PostPlayback::Active: o->SetActive(true); break;
      case PostPlayback::Inactive: o->SetActive(false); break;
      case PostPlayback::Revert: o->SetActive(rt->initialActive); break;
    }
  }
  time_ = 0;
  markersFromIncluded_ = true;
  // Told last: a listener that calls Play again finds state and time already reset.
  stopped_.OnNext();
}

void TimelinePlayer::SetTime(float time) {
  // Negative values and NaN become 0, but there is no upper limit. Objects do not move until the
  // next Apply.
  time_ = std::max(0.0f, time);
  markersFromIncluded_ = true;
}

void TimelinePlayer::Prepare() {
  if (timeline_ && !built_) Build();
}

// Works in any play state; it neither changes that state nor fires markers.
void TimelinePlayer::Evaluate() {
  if (!timeline_) return;
  if (!built_) Build();
  Apply(time_);
}

void TimelinePlayer::Advance(float delta, float unscaledDelta) {
  if (state_ != PlayState::Playing || !timeline_) return;
  if (!built_) Build();
  const float step = updateMode_ == TimelineUpdate::UnscaledGameTime ? unscaledDelta : delta;
  const float duration = Duration();
  const float from = time_;
  const bool includeFrom = markersFromIncluded_;
  // Cleared before any outside call, so that a SetTime made during this frame can raise it again
  // for the next.
  markersFromIncluded_ = false;
  float to = time_ + step;
  Ref<Component> self(this);
  const Timeline* playing = timeline_;
  // Paused counts as still playing, so a pause made during Apply does not swallow this frame's
  // markers.
  auto stillPlaying = [&] { return self && timeline_ == playing && state_ != PlayState::Stopped; };

  if (to < duration || duration <= 0) {
    // An empty timeline stops at once under None. Under Hold and Loop it is applied at 0 each
    // frame, and fmod below never gets a zero divisor.
    if (duration <= 0 && wrap_ == TimelineWrap::None) {
      Stop();
      return;
    }
    time_ = duration <= 0 ? 0 : to;
    Apply(time_);
    if (stillPlaying()) FireMarkers(from, time_, includeFrom);
    return;
  }
  switch (wrap_) {
    // The state stays Playing. Later frames come here with from equal to duration, an empty span,
    // so markers at the end fire once.
    case TimelineWrap::Hold:
      time_ = duration;
      Apply(time_);
      if (stillPlaying()) FireMarkers(from, time_, includeFrom);
      break;
    case TimelineWrap::None:
      time_ = duration;
      Apply(time_);
      if (stillPlaying()) FireMarkers(from, duration, includeFrom);
      // After the markers, so that those at the very end run before the rewind and the Stopped
      // event.
      if (stillPlaying()) Stop();
      break;
    // The tail's markers fire before the playhead wraps. With duration 4, a step of 0.3 from 3.9
    // fires those after 3.9 up to 4, wraps to about 0.2, applies that, then fires those from 0 to
    // 0.2 with 0 included.
    case TimelineWrap::Loop: {
      FireMarkers(from, duration, includeFrom);
      if (!stillPlaying()) return;
      time_ = std::fmod(to, duration);
      Apply(time_);
      if (stillPlaying()) FireMarkers(0, time_, true);
      break;
    }
  }
}

void TimelinePlayer::OnEnable() {
  MotionSystem::Get().Add(*this, *this, MotionStage::Timelines);
}

void TimelinePlayer::OnStart() {
  // The state test matters when something paused the player before its start: Play would resume
  // it.
  if (playOnAwake_ && timeline_ && state_ == PlayState::Stopped) Play();
}

// Only leaves the motion system. State, time and running clips are kept, so playback goes on from
// the same place when enabled again.
void TimelinePlayer::OnDisable() {
  if (auto* s = MotionSystem::Find()) s->Remove(*this);
}

void TimelinePlayer::OnDestroy() {
  // Running clips are ended, but no post-playback state is applied and no Stopped event is sent.
  EndClips();
}

}  // namespace engine::anim
