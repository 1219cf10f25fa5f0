#pragma once
// An authored animation: curves that drive properties of an object and of its
// descendants, and events that call a described operation of one of the
// object's components at a time. Players sample it; it never changes.
//
//   type: AnimationClip
//   length: 1.0            # seconds; 0 or absent: the last key of any curve
//   wrap: Loop             # Clamp (default) or Loop
//   curves:
//     - property: position.y                  # the object's own local position
//       keys: [{t: 0, v: 0}, {t: 0.5, v: 1, ease: OutQuad}, {t: 1, v: 0}]
//     - property: Arm/Hand:rotation.z         # a joint below it, Euler degrees
//       keys: [{t: 0, v: -10}, {t: 1, v: 10}]
//     - property: Face:MeshFader.color.a      # a described field of a component
//       keys: [{t: 0, v: 1}]
//     - property: Effect:active               # above 0.5 is active
//       keys: [{t: 0, v: 0, ease: Step}, {t: 0.4, v: 1}]
//   events:
//     - {time: 0.3, component: SimpleEventReceiver, operation: RecieveEvent, argument: Hit}

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace engine::anim {

enum class WrapMode : std::uint8_t { Clamp, Loop };
constexpr auto EnumNames(WrapMode) {
  return std::array{EnumName<WrapMode>{"Clamp", WrapMode::Clamp}, EnumName<WrapMode>{"Loop", WrapMode::Loop}};
}

// What a curve drives: `[child/path:]position|rotation|scale[.x|.y|.z]`,
// `[child/path:]active` or `[child/path:]Component.field[.channel]`, channels
// being x y z w or r g b a.
struct PropertyPath {
  enum class Kind : std::uint8_t { Position, Rotation, Scale, Active, Field };
  std::string path;
  Kind kind = Kind::Position;
  std::string component;
  std::string field;
  int channel = 0;

  static std::optional<PropertyPath> Parse(std::string_view text);
};

// A property as authored; the content compiler refuses one that does not
// parse or names a field that cannot be animated.
struct PropertyText {
  std::string text;
};

// An authored value passed on as it is, read by whoever takes it.
struct RawValue {
  content::Node node;
};

}  // namespace engine::anim

namespace engine {

template <>
struct FieldTraits<anim::PropertyText> {
  static std::string Name() { return "property"; }
  static void Read(anim::PropertyText& v, const content::Node& n, LoadContext&);
  static void Copy(anim::PropertyText& d, const anim::PropertyText& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx);
};

template <>
struct FieldTraits<anim::RawValue> {
  static std::string Name() { return "value"; }
  static void Read(anim::RawValue& v, const content::Node& n, LoadContext&) { v.node = n; }
  static void Copy(anim::RawValue& d, const anim::RawValue& s, CloneContext&) { d = s; }
  static void Check(const content::Node&, CheckContext&) {}
};

}  // namespace engine

namespace engine::anim {

struct ClipCurve {
  PropertyText property;
  Curve keys;

  static void Describe(Describer<ClipCurve>& d) {
    d.Field("property", &ClipCurve::property).Required();
    d.Field("keys", &ClipCurve::keys);
  }
};

// An event of a clip: it calls `operation` of the animated object's
// `component` when one is named, and goes to the player's listeners by `name`.
struct ClipEvent {
  float time = 0;
  std::string name;
  std::string component;
  std::string operation;
  RawValue argument;

  static void Describe(Describer<ClipEvent>& d) {
    d.Field("time", &ClipEvent::time);
    d.Field("name", &ClipEvent::name);
    d.Field("component", &ClipEvent::component);
    d.Field("operation", &ClipEvent::operation);
    d.Field("argument", &ClipEvent::argument);
  }
};

}  // namespace engine::anim

namespace engine {

// Checks that a record's `component` names a registered component with the
// described `operation`; shared by clip events and timeline markers.
void CheckOperationCall(const content::Node& record, CheckContext& ctx);

// Events are plain records whose call is also checked when content is compiled.
template <>
struct FieldTraits<anim::ClipEvent> {
  static std::string Name() { return "event"; }
  static void Read(anim::ClipEvent& v, const content::Node& n, LoadContext& ctx) {
    detail::ReadRecord(DescriptionOf<anim::ClipEvent>(), &v, n, ctx);
  }
  static void Copy(anim::ClipEvent& d, const anim::ClipEvent& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    detail::CheckRecord(DescriptionOf<anim::ClipEvent>(), n, ctx);
    CheckOperationCall(n, ctx);
  }
};

}  // namespace engine

namespace engine::anim {

class AnimationClip final : public DataAsset {
 public:
  float Length() const;
  WrapMode Wrap() const { return wrap_; }
  const std::vector<ClipCurve>& Curves() const { return curves_; }
  // As authored; they fire in time order.
  const std::vector<ClipEvent>& Events() const { return events_; }

  // For clips made in code (tests, tools); content is read through Describe.
  void SetLength(float length) { length_ = length; }
  void SetWrap(WrapMode wrap) { wrap_ = wrap; }
  void AddCurve(std::string property, std::vector<Keyframe> keys);
  void AddEvent(ClipEvent event);

  // The clip-local time of a state `time` seconds in: wrapped when looping, else clamped.
  float LocalTime(float time) const;

  static void Describe(Describer<AnimationClip>& d) {
    d.Field("length", &AnimationClip::length_);
    d.Field("wrap", &AnimationClip::wrap_);
    d.Field("curves", &AnimationClip::curves_);
    d.Field("events", &AnimationClip::events_);
  }

 private:
  float length_ = 0;
  WrapMode wrap_ = WrapMode::Clamp;
  std::vector<ClipCurve> curves_;
  std::vector<ClipEvent> events_;
};

// Calls the described operation `operation` of the first component of type
// `component` on `object` with an authored argument. Errors are logged with the
// object's path; false when nothing was called.
bool InvokeOperation(SceneObject& object, std::string_view component, std::string_view operation,
                     const content::Node& argument);

// Calls the events of `clip` whose time lies in the window from `from` to `to`
// of state time (unwrapped, so a loop crossed fires its events again). The
// start is included only with `includeFrom`, so a window fires each event once
// as a state moves on frame by frame.
// Each event is passed to `heard` (when given) before its operation is called.
void FireEvents(const AnimationClip& clip, SceneObject& object, float from, float to, bool includeFrom,
                const std::function<void(const ClipEvent&)>& heard = {});

}  // namespace engine::anim
