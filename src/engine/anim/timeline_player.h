#pragma once
// Plays a Timeline on the objects of a scene: play, pause, resume, stop, a
// time that can be set and evaluated, wrap modes at the end, and streams of
// its stops, pauses and plays. On unscaled time it runs on while the game is
// paused, for screens shown over a paused game.
//
//   components:
//     - type: TimelinePlayer
//       timeline: Timelines/StageStart
//       bindings: [{track: Hero, object: {ref: Hero}}]
//       wrap: None              # None (stops at the end), Hold or Loop
//       updateMode: GameTime    # or UnscaledGameTime
//       playOnAwake: false

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_targets.h"
#include "engine/anim/motion_system.h"
#include "engine/anim/timeline.h"
#include "engine/rx/subject.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {

class ParticleSystem;

enum class TimelineWrap : std::uint8_t { None, Hold, Loop };
constexpr auto EnumNames(TimelineWrap) {
  return std::array{EnumName<TimelineWrap>{"None", TimelineWrap::None},
                    EnumName<TimelineWrap>{"Hold", TimelineWrap::Hold},
                    EnumName<TimelineWrap>{"Loop", TimelineWrap::Loop}};
}

enum class TimelineUpdate : std::uint8_t { GameTime, UnscaledGameTime };
constexpr auto EnumNames(TimelineUpdate) {
  return std::array{EnumName<TimelineUpdate>{"GameTime", TimelineUpdate::GameTime},
                    EnumName<TimelineUpdate>{"UnscaledGameTime", TimelineUpdate::UnscaledGameTime}};
}

enum class PlayState : std::uint8_t { Stopped, Playing, Paused };

struct TrackBinding {
  std::string track;
  Ref<SceneObject> object;

  static void Describe(Describer<TrackBinding>& d) {
    d.Field("track", &TrackBinding::track).Required();
    d.Field("object", &TrackBinding::object);
  }
};

class TimelinePlayer final : public Component, private Animated {
 public:
  TimelinePlayer();
  ~TimelinePlayer() override;

  const Timeline* GetTimeline() const { return timeline_; }
  // Stops what plays and takes the new timeline.
  void SetTimeline(const Timeline* timeline);
  void SetBinding(std::string_view track, SceneObject* object);
  SceneObject* GetBinding(std::string_view track) const;

  // From the start when stopped; from where it stands when paused.
  void Play();
  void Pause();
  void Resume();
  // Ends the clips that are on, rewinds to 0 and tells Stopped().
  void Stop();
  PlayState State() const { return state_; }
  bool IsPlaying() const { return state_ == PlayState::Playing; }

  float Time() const { return time_; }
  // Moves the playhead; markers between are not fired.
  void SetTime(float time);
  // Applies the tracks at the present time, as a frame would.
  void Evaluate();
  // Resolves the tracks' objects and clips now, which the first play would
  // otherwise do, and applies nothing.
  void Prepare();
  float Duration() const { return timeline_ ? timeline_->Duration() : 0; }

  TimelineWrap Wrap() const { return wrap_; }
  void SetWrap(TimelineWrap wrap) { wrap_ = wrap; }
  TimelineUpdate UpdateMode() const { return updateMode_; }
  void SetUpdateMode(TimelineUpdate mode) { updateMode_ = mode; }

  rx::Observable<rx::Unit> Stopped() const { return stopped_.AsObservable(); }
  rx::Observable<rx::Unit> Paused() const { return paused_.AsObservable(); }
  rx::Observable<rx::Unit> Played() const { return played_.AsObservable(); }

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(Describer<TimelinePlayer>& d) {
    d.Field("timeline", &TimelinePlayer::timeline_);
    d.Field("bindings", &TimelinePlayer::bindings_);
    d.Field("wrap", &TimelinePlayer::wrap_);
    d.Field("updateMode", &TimelinePlayer::updateMode_);
    d.Field("playOnAwake", &TimelinePlayer::playOnAwake_);
    d.Operation("Play", &TimelinePlayer::Play);
    d.Operation("Pause", &TimelinePlayer::Pause);
    d.Operation("Resume", &TimelinePlayer::Resume);
    d.Operation("Stop", &TimelinePlayer::Stop);
  }

 private:
  struct ClipRuntime;
  struct TrackRuntime;
  // What a control clip reaches on its object as it starts or stops.
  struct ControlLists {
    std::vector<ParticleSystem*> particles;
    std::vector<TimelinePlayer*> players;
    std::vector<TimelineControlled*> controlled;
  };
  class ControlListsLease;

  void Advance(float delta, float unscaledDelta) override;
  void Build();
  void Apply(float time);
  void FireMarkers(float from, float to, bool includeFrom);
  void EndClips();
  void ControlStart(SceneObject& o, const TimelineClip& clip);
  void ControlStop(SceneObject& o, const TimelineClip& clip);

  const Timeline* timeline_ = nullptr;
  std::vector<TrackBinding> bindings_;
  TimelineWrap wrap_ = TimelineWrap::None;
  TimelineUpdate updateMode_ = TimelineUpdate::GameTime;
  bool playOnAwake_ = false;

  PlayState state_ = PlayState::Stopped;
  float time_ = 0;
  bool markersFromIncluded_ = true;
  bool built_ = false;
  std::vector<std::unique_ptr<TrackRuntime>> tracks_;
  ControlLists controlLists_;
  bool controlListsBusy_ = false;
  rx::Subject<rx::Unit> stopped_;
  rx::Subject<rx::Unit> paused_;
  rx::Subject<rx::Unit> played_;
};

}  // namespace engine::anim
