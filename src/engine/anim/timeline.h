#pragma once
// An authored sequence of tracks over time, played by a TimelinePlayer on the
// objects its tracks are bound to:
//   Animation   samples its clips on the bound object;
//   Activation  keeps the bound object active during its clips, inactive outside them;
//   Control     activates the bound object during each clip, plays its timeline players and
//               particle systems, and tells its TimelineControlled components start, time and stop;
//   Custom      runs a registered behaviour per clip with its authored fields.
// Markers on any track call an operation of a component on the bound object
// as playback passes them.
//
//   type: Timeline
//   duration: 3                      # 0 or absent: the end of the last clip or marker
//   tracks:
//     - {name: Hero, kind: Animation, clips: [{start: 0, duration: 1.5, clip: Anim/Hero/Jump, clipIn: 0, speed: 1}]}
//     - {name: Wait, kind: Activation, postPlayback: Inactive, clips: [{start: 0.5, duration: 1}]}
//     - {name: Burst, kind: Control, clips: [{start: 1, duration: 0.5}]}
//     - name: Sound
//       kind: Custom
//       clips: [{start: 0, duration: 2, behaviour: LoopSEVolume, fields: {startVolume: 1, endVolume: 0}}]
//       markers: [{time: 2.5, component: TimelinePlayer, operation: Pause}]
//
// A track is bound by the player's bindings by name, else to the object at its
// `path` below the player, else to the player's own object.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/content/data_asset.h"

namespace engine {
class SceneObject;
}

namespace engine::anim {

enum class TrackKind : std::uint8_t { Animation, Activation, Control, Custom };
constexpr auto EnumNames(TrackKind) {
  return std::array{
      EnumName<TrackKind>{"Animation", TrackKind::Animation}, EnumName<TrackKind>{"Activation", TrackKind::Activation},
      EnumName<TrackKind>{"Control", TrackKind::Control}, EnumName<TrackKind>{"Custom", TrackKind::Custom}};
}

// What an activation track leaves its object as when the player stops.
enum class PostPlayback : std::uint8_t { LeaveAsIs, Active, Inactive, Revert };
constexpr auto EnumNames(PostPlayback) {
  return std::array{EnumName<PostPlayback>{"LeaveAsIs", PostPlayback::LeaveAsIs},
                    EnumName<PostPlayback>{"Active", PostPlayback::Active},
                    EnumName<PostPlayback>{"Inactive", PostPlayback::Inactive},
                    EnumName<PostPlayback>{"Revert", PostPlayback::Revert}};
}

// The per-clip behaviour of a custom track. One is made for each clip of each
// player, from its authored fields.
class TimelinePlayer;

class TimelineBehaviour {
 public:
  virtual ~TimelineBehaviour() = default;
  // Once, when the player that owns the clip builds its graph.
  virtual void OnBuild(TimelinePlayer& /*owner*/) {}
  virtual void OnClipStart(SceneObject* /*bound*/) {}
  virtual void OnClipStop(SceneObject* /*bound*/) {}
  // Each evaluated frame while the clip is on, with the time since its start.
  virtual void OnClipProcess(SceneObject* /*bound*/, float /*localTime*/, float /*duration*/) {}
};

// The behaviours that custom clips name; the game adds its own at start-up.
class TimelineBehaviours {
 public:
  // T derives from TimelineBehaviour and describes its authored fields.
  template <class T>
  static void Add(std::string_view name) {
    Registry()[std::string(name)] =
        Entry{[] { return std::unique_ptr<TimelineBehaviour>(new T()); },
              [](TimelineBehaviour& b) -> void* { return static_cast<T*>(&b); }, &DescriptionOf<T>()};
  }
  static bool Has(std::string_view name);
  // A new behaviour with its fields read; null (with an error logged) for an unknown name.
  static std::unique_ptr<TimelineBehaviour> Create(std::string_view name, const content::Node& fields);
  static const TypeDescription* Description(std::string_view name);

 private:
  struct Entry {
    std::function<std::unique_ptr<TimelineBehaviour>()> create;
    std::function<void*(TimelineBehaviour&)> self;
    const TypeDescription* description = nullptr;
  };
  static std::map<std::string, Entry, std::less<>>& Registry();
};

// Components on a control track's object that take part in its clips.
class TimelineControlled {
 public:
  virtual void OnControlStart() {}
  virtual void OnControlStop() {}
  virtual void OnControlTime(float /*localTime*/) {}

 protected:
  ~TimelineControlled() = default;
};

// The name of a registered behaviour, checked when content is compiled.
struct BehaviourName {
  std::string name;
};

}  // namespace engine::anim

namespace engine {

template <>
struct FieldTraits<anim::BehaviourName> {
  static std::string Name() { return "behaviour"; }
  static void Read(anim::BehaviourName& v, const content::Node& n, LoadContext&) { v.name = n.AsString(); }
  static void Copy(anim::BehaviourName& d, const anim::BehaviourName& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx);
};

}  // namespace engine

namespace engine::anim {

struct TimelineClip {
  float start = 0;
  float duration = 0;
  const AnimationClip* clip = nullptr;  // animation tracks
  float clipIn = 0;                     // seconds into the clip at the start
  float speed = 1;
  bool activate = true;     // control tracks: the object is active during the clip
  BehaviourName behaviour;  // custom tracks
  RawValue fields;

  float End() const { return start + duration; }

  static TimelineClip Span(float start, float duration, const AnimationClip* clip = nullptr) {
    TimelineClip c;
    c.start = start;
    c.duration = duration;
    c.clip = clip;
    return c;
  }

  static void Describe(Describer<TimelineClip>& d) {
    d.Field("start", &TimelineClip::start);
    d.Field("duration", &TimelineClip::duration);
    d.Field("clip", &TimelineClip::clip);
    d.Field("clipIn", &TimelineClip::clipIn);
    d.Field("speed", &TimelineClip::speed);
    d.Field("activate", &TimelineClip::activate);
    d.Field("behaviour", &TimelineClip::behaviour);
    d.Field("fields", &TimelineClip::fields);
  }
};

struct TimelineMarker {
  float time = 0;
  std::string component;
  std::string operation;
  RawValue argument;

  static void Describe(Describer<TimelineMarker>& d) {
    d.Field("time", &TimelineMarker::time);
    d.Field("component", &TimelineMarker::component).Required();
    d.Field("operation", &TimelineMarker::operation).Required();
    d.Field("argument", &TimelineMarker::argument);
  }
};

}  // namespace engine::anim

namespace engine {

template <>
struct FieldTraits<anim::TimelineMarker> {
  static std::string Name() { return "marker"; }
  static void Read(anim::TimelineMarker& v, const content::Node& n, LoadContext& ctx) {
    detail::ReadRecord(DescriptionOf<anim::TimelineMarker>(), &v, n, ctx);
  }
  static void Copy(anim::TimelineMarker& d, const anim::TimelineMarker& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    detail::CheckRecord(DescriptionOf<anim::TimelineMarker>(), n, ctx);
    CheckOperationCall(n, ctx);
  }
};

// A custom clip's fields are checked against its behaviour's description.
template <>
struct FieldTraits<anim::TimelineClip> {
  static std::string Name() { return "timeline clip"; }
  static void Read(anim::TimelineClip& v, const content::Node& n, LoadContext& ctx) {
    detail::ReadRecord(DescriptionOf<anim::TimelineClip>(), &v, n, ctx);
  }
  static void Copy(anim::TimelineClip& d, const anim::TimelineClip& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx);
};

}  // namespace engine

namespace engine::anim {

struct TimelineTrack {
  std::string name;
  TrackKind kind = TrackKind::Animation;
  std::string path;
  PostPlayback postPlayback = PostPlayback::LeaveAsIs;
  std::vector<TimelineClip> clips;
  std::vector<TimelineMarker> markers;

  static void Describe(Describer<TimelineTrack>& d) {
    d.Field("name", &TimelineTrack::name);
    d.Field("kind", &TimelineTrack::kind);
    d.Field("path", &TimelineTrack::path);
    d.Field("postPlayback", &TimelineTrack::postPlayback);
    d.Field("clips", &TimelineTrack::clips);
    d.Field("markers", &TimelineTrack::markers);
  }
};

class Timeline final : public DataAsset {
 public:
  float Duration() const;
  const std::vector<TimelineTrack>& Tracks() const { return tracks_; }

  // For timelines made in code; content is read through Describe.
  void SetDuration(float d) { duration_ = d; }
  TimelineTrack& AddTrack(std::string name, TrackKind kind);

  static void Describe(Describer<Timeline>& d) {
    d.Field("duration", &Timeline::duration_);
    d.Field("tracks", &Timeline::tracks_);
  }

 private:
  float duration_ = 0;
  std::vector<TimelineTrack> tracks_;
};

}  // namespace engine::anim
