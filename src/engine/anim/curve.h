#pragma once
// A curve of keyframes over time, sampled by clips, timelines and particle
// systems. Between two keys the value follows the first key's ease when it has
// one, else a cubic through the keys' tangents; a missing tangent is the
// straight slope to the neighbouring key, so keys alone give straight lines.
//
//   keys: [{t: 0, v: 0}, {t: 0.5, v: 1, ease: OutQuad}, {t: 1, v: 0, in: 0}]

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/tween/ease.h"

namespace engine::anim {

// An ease named in content; "Step" holds the first key's value to the next key.
struct KeyEase {
  enum class Kind : std::uint8_t { None, Step, Ease };
  Kind kind = Kind::None;
  tween::Ease ease = tween::Ease::Linear;

  static std::optional<KeyEase> Parse(std::string_view name);
};

}  // namespace engine::anim

namespace engine {

template <>
struct FieldTraits<anim::KeyEase> {
  static std::string Name() { return "ease"; }
  static void Read(anim::KeyEase& e, const content::Node& n, LoadContext&);
  static void Copy(anim::KeyEase& d, const anim::KeyEase& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx);
};

}  // namespace engine

namespace engine::anim {

struct Keyframe {
  static constexpr float kAuto = std::numeric_limits<float>::quiet_NaN();

  float t = 0;
  float v = 0;
  float in = kAuto;   // slope arriving at this key
  float out = kAuto;  // slope leaving it
  KeyEase ease;       // of the segment that starts here

  static Keyframe At(float time, float value) {
    Keyframe k;
    k.t = time;
    k.v = value;
    return k;
  }

  static void Describe(Describer<Keyframe>& d) {
    d.Field("t", &Keyframe::t);
    d.Field("v", &Keyframe::v);
    d.Field("in", &Keyframe::in);
    d.Field("out", &Keyframe::out);
    d.Field("ease", &Keyframe::ease);
  }
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

  // The value at `time`; before the first key and after the last the end keys hold.
  float Evaluate(float time) const;
  bool Empty() const { return keys_.empty(); }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().t; }
  std::vector<Keyframe>& Keys() { return keys_; }
  const std::vector<Keyframe>& Keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine::anim

namespace engine {

// A curve is authored as its list of keys, which are sorted by time when read.
template <>
struct FieldTraits<anim::Curve> {
  static std::string Name() { return "curve"; }
  static void Read(anim::Curve& c, const content::Node& n, LoadContext& ctx);
  static void Copy(anim::Curve& d, const anim::Curve& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) {
    FieldTraits<std::vector<anim::Keyframe>>::Check(n, ctx);
  }
};

}  // namespace engine
