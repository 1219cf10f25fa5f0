/*
 * Samples keyframe curves and reads them, with their ease names, from content. Evaluate finds the
 * two keys around a time by binary search, so the keys must be in time order; Read sorts them,
 * while the constructor takes them as given. The first key's ease then picks a held value, a named
 * ease or a cubic through the tangents.
 */
#include "engine/anim/curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::anim {
namespace {

using tween::Ease;

// The size must match the rows: one too many does not compile, one too few leaves an entry with an
// empty name. Step is absent because it is a kind of its own, handled in Parse.
constexpr std::array<std::pair<std::string_view, Ease>, 32> kEaseNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash},
}};

float Slope(const Keyframe& a, const Keyframe& b) {
  float dt = b.t - a.t;
  return dt > 0 ? (b.v - a.v) / dt : 0;
}

}  // namespace

std::optional<KeyEase> KeyEase::Parse(std::string_view name) {
  // No name means no ease, which leaves the segment to its tangents; Linear, in contrast,
  // overrides them.
  if (name.empty()) return KeyEase{};
  if (name == "Step") return KeyEase{Kind::Step, Ease::Linear};
  for (auto& [n, e] : kEaseNames) {
    if (n == name) return KeyEase{Kind::Ease, e};
  }
  return std::nullopt;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().t) return keys_.front().v;
  if (time >= keys_.back().t) return keys_.back().v;
  // The end checks above guarantee a key on either side. Where two inner keys share a time, the
  // search passes both, so at that very time the later one's value holds.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float x, const Keyframe& k) { return x < k.t; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.t - a.t;
  if (dt <= 0) return b.v;
  float u = (time - a.t) / dt;
  switch (a.ease.kind) {
    case KeyEase::Kind::Step: return a.v;
    case KeyEase::Kind::Ease: return a.v + (b.v - a.v) * tween::Evaluate(a.ease.ease, u);
    case KeyEase::Kind::None: break;
  }
  // An unset tangent is NaN, which equals nothing, itself included, so only isnan can find it.
  float m0 = std::isnan(a.out) ? Slope(a, b) : a.out;
  float m1 = std::isnan(b.in) ? Slope(a, b) : b.in;
  float u2 = u * u;
  float u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1;
  float h10 = u3 - 2 * u2 + u;
  float h01 = -2 * u3 + 3 * u2;
  float h11 = u3 - u2;
  // Tangents are slopes per unit of time, so dt scales them to the segment. From (0, 0) to (2, 4)
  // at time 0.5, u is 0.25: two unset tangents give 0.5625 + 0.625 - 0.1875 = 1, the straight
  // line, while two of 0 give 0.625.
  return h00 * a.v + h10 * dt * m0 + h01 * b.v + h11 * dt * m1;
}

}  // namespace engine::anim

namespace engine {

void FieldTraits<anim::KeyEase>::Read(anim::KeyEase& e, const content::Node& n, LoadContext&) {
  auto parsed = anim::KeyEase::Parse(n.AsString());
  if (!parsed) throw content::ContentError("unknown ease '" + n.AsString() + "'");
  e = *parsed;
}

void FieldTraits<anim::KeyEase>::Check(const content::Node& n, CheckContext& ctx) {
  if (n.GetKind() != content::Node::Kind::String) {
    ctx.Error(n, std::string("expected the name of an ease, found ") + n.KindName());
    return;
  }
  if (!anim::KeyEase::Parse(n.AsString())) ctx.Error(n, "unknown ease '" + n.AsString() + "'");
}

void FieldTraits<anim::Curve>::Read(anim::Curve& c, const content::Node& n, LoadContext& ctx) {
  std::vector<anim::Keyframe> keys;
  if (!n.IsNull()) FieldTraits<std::vector<anim::Keyframe>>::Read(keys, n, ctx);
  // The sort is stable so that keys sharing a time keep their authored order, which decides the
  // direction of a jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const anim::Keyframe& a, const anim::Keyframe& b) { return a.t < b.t; });
  c = anim::Curve(std::move(keys));
}

}  // namespace engine
