#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/content/describe.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct ProfilePoint {
  float r, y, nr, ny;
};

void AddArc(std::vector<ProfilePoint>& p, Vec2 centre, float radius, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    p.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
}

// Turns a profile in the (r, y) half plane about the y axis.
// Returns where the indices of a flat cap at the profile's end begin, when
// it ends in one.
std::optional<std::uint32_t> Lathe(const std::vector<ProfilePoint>& profile, int slices, MeshData& m) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    for (int s = 0; s <= slices; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({Vec3(p.r * c, p.y, p.r * sn), glm::normalize(Vec3(p.nr * c, p.ny, p.nr * sn)),
                            Vec2(static_cast<float>(s) / static_cast<float>(slices),
                                 static_cast<float>(i) / static_cast<float>(profile.size() - 1))});
    }
  }
  auto row = static_cast<std::uint32_t>(slices + 1);
  // A row on the axis is one point: each quad against it is one triangle,
  // the other half having no area to draw. A band between two points that
  // meet (where full roundings touch) has none at all.
  auto onAxis = [&](std::size_t i) { return std::abs(profile[i].r) < 1e-6f; };
  // A flat cap, from the axis out to a ring in its plane, is the ring's
  // polygon cut into triangles that halve it round by round rather than a
  // fan of slivers from the middle: as few triangles, but each as broad as it
  // can be, which a rasteriser bins into far fewer tiles when the cap is wide.
  auto flatCap = [&](std::size_t axis, std::size_t ring) {
    return onAxis(axis) && !onAxis(ring) && std::abs(profile[axis].y - profile[ring].y) < 1e-6f &&
           std::abs(profile[axis].nr) < 1e-6f && std::abs(profile[ring].nr) < 1e-6f;
  };
  auto capPolygon = [&](std::uint32_t ring) {
    std::vector<std::uint32_t> left(static_cast<std::size_t>(slices));
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s)
      left[s] = base + ring * row + s;
    while (left.size() >= 3) {
      std::vector<std::uint32_t> next;
      const std::size_t n = left.size();
      for (std::size_t k = 0; k + 1 < n; k += 2) {
        next.push_back(left[k]);
        if (k + 2 < n || n % 2 == 0) m.indices.insert(m.indices.end(), {left[k], left[k + 1], left[(k + 2) % n]});
      }
      if (n % 2 == 1) next.push_back(left[n - 1]);
      left = std::move(next);
    }
  };
  std::optional<std::uint32_t> endCap;
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    if (std::abs(profile[i].r - profile[i + 1].r) + std::abs(profile[i].y - profile[i + 1].y) < 1e-6f) continue;
    if (flatCap(i, i + 1)) {
      capPolygon(i + 1);
      continue;
    }
    if (flatCap(i + 1, i)) {
      if (i + 2 == profile.size()) endCap = static_cast<std::uint32_t>(m.indices.size());
      capPolygon(i);
      continue;
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
      std::uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
      if (!onAxis(i)) m.indices.insert(m.indices.end(), {a, b, d});
      if (!onAxis(i + 1)) m.indices.insert(m.indices.end(), {a, d, c});
    }
  }
  return endCap;
}

// A box's rounding radius: as asked, within the range the builder takes.
float BoxRound(float round) {
  return std::clamp(round, 0.01f, 0.5f);
}

void RoundedBox(float round, int steps, MeshData& m) {
  float r = BoxRound(round);
  float inner = 0.5f - r;
  // Samples along each axis, dense in the rounded bands so they stay smooth.
  std::vector<float> axis;
  for (int j = steps; j >= 0; --j)
    axis.push_back(-inner - r * std::tan(kPi / 4 * static_cast<float>(j) / static_cast<float>(steps)));
  // A full rounding has no flat middle: its two halves meet at one sample.
  for (int j = inner > 1e-6f ? 0 : 1; j <= steps; ++j)
    axis.push_back(inner + r * std::tan(kPi / 4 * static_cast<float>(j) / static_cast<float>(steps)));
  auto n = static_cast<std::uint32_t>(axis.size());
  for (int face = 0; face < 6; ++face) {
    int ax = face / 2;
    float sign = face % 2 ? 1.0f : -1.0f;
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      for (std::uint32_t j = 0; j < n; ++j) {
        Vec3 p;
        p[ax] = 0.5f * sign;
        p[(ax + 1) % 3] = axis[i];
        p[(ax + 2) % 3] = axis[j];
        Vec3 core = glm::clamp(p, Vec3(-inner), Vec3(inner));
        Vec3 dir = glm::normalize(p - core);
        m.vertices.push_back({core + dir * r, dir,
                              Vec2(static_cast<float>(i) / static_cast<float>(n - 1),
                                   static_cast<float>(j) / static_cast<float>(n - 1))});
      }
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
      for (std::uint32_t j = 0; j + 1 < n; ++j) {
        std::uint32_t a = base + i * n + j, b = a + 1, c = a + n, d = c + 1;
        m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
      }
    }
  }
}

// A box whose roundings are one chord each: every face's flat middle, a
// bevel joining each pair of faces along their edge, and a triangle joining
// the three at each corner, all on the faces' own corners with the faces'
// normals, so that shading turns smoothly across a bevel and an outline
// pushed out along the normals stays closed.
void BevelBox(float round, MeshData& m) {
  const float inner = 0.5f - BoxRound(round);
  // The vertex of face (axis, side) at the corner of the inner box on sides s.
  auto corner = [](int axis, const int(&s)[3]) {
    const int face = axis * 2 + (s[axis] > 0 ? 1 : 0);
    return static_cast<std::uint32_t>(face * 4 + (s[(axis + 1) % 3] > 0 ? 2 : 0) + (s[(axis + 2) % 3] > 0 ? 1 : 0));
  };
  for (int face = 0; face < 6; ++face) {
    const int ax = face / 2;
    const float sign = face % 2 ? 1.0f : -1.0f;
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        Vec3 p, n(0);
        p[ax] = 0.5f * sign;
        p[(ax + 1) % 3] = i ? inner : -inner;
        p[(ax + 2) % 3] = j ? inner : -inner;
        n[ax] = sign;
        m.vertices.push_back({p, n, Vec2(p[(ax + 1) % 3] + 0.5f, p[(ax + 2) % 3] + 0.5f)});
      }
    }
    const auto a = static_cast<std::uint32_t>(face * 4);
    if (inner > 0) m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  // A full rounding has no flat middles and no bevels: the corners alone
  // close it.
  for (int along = 0; along < 3 && inner > 0; ++along) {
    const int a = (along + 1) % 3, b = (along + 2) % 3;
    for (const int sa : {-1, 1}) {
      for (const int sb : {-1, 1}) {
        int lo[3], hi[3];
        lo[a] = hi[a] = sa;
        lo[b] = hi[b] = sb;
        lo[along] = -1;
        hi[along] = 1;
        const std::uint32_t q[4] = {corner(a, lo), corner(a, hi), corner(b, hi), corner(b, lo)};
        m.indices.insert(m.indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
      }
    }
  }
  for (int c = 0; c < 8; ++c) {
    const int s[3] = {c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1};
    m.indices.insert(m.indices.end(), {corner(0, s), corner(1, s), corner(2, s)});
  }
}

// Winds every triangle so that it faces the way its normals point: counter-
// clockwise on screen in this left-handed space.
void OrientTriangles(MeshData& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// The segments a turn is built of: as asked, within the range the builder takes.
int TurnSegments(int segments) {
  return std::clamp(segments, 6, 96);
}

int LodSegments(int segments, int level) {
  // Of twelfths: all, 2/3, 1/2, 1/3, 1/4.
  static constexpr int kNumerator[kPrimitiveLodLevels] = {12, 8, 6, 4, 3};
  const int seg = TurnSegments(segments);
  // Never coarser than six around: a curve that small on screen is a few
  // pixels across, where six chords still keep to the error allowed.
  return std::min(seg, std::max(6, seg * kNumerator[std::clamp(level, 0, kPrimitiveLodLevels - 1)] / 12));
}

// A rounding of radius r over `angle` takes the steps that keep its chords
// as close to the curve as the turn's own `seg` chords are to the half-unit
// radius, no more: a small rounding is a band a pixel or two wide, whose
// extra steps would only be triangles too thin to see.
int ArcSteps(int seg, float r, float angle) {
  return static_cast<int>(std::ceil(angle * static_cast<float>(seg) * std::sqrt(r / 8.0f) / (kPi / 2) - 1e-4f));
}

// How a cone's side leans in from its base.
float ConeSlope() {
  return std::atan2(0.5f, 1.0f);
}

// A cylinder's or cone's lower rim: from straight down round to its side,
// in steps of which one, a bevel, is enough for the thinnest.
struct Rim {
  float radius, from, to;
  int steps;
};
Rim LowerRim(const PrimitiveKey& key, int seg) {
  const float rr = std::clamp(key.round, 0.0f, 0.5f);
  const float to = key.shape == PrimitiveShape::Cone ? ConeSlope() : 0.0f;
  return {rr, -kPi / 2, to, std::clamp(ArcSteps(seg, rr, to + kPi / 2), 1, std::max(2, seg / 4))};
}

// How far a rim's chords stray from it, in world units, drawn stretched by
// `radial` across and `axis` along the shape: every distance from a chord
// scales by the stretch's area over the chord's own stretch.
float RimChordError(const Rim& rim, float radial, float axis) {
  const float sagitta = rim.radius * (1 - std::cos((rim.to - rim.from) / static_cast<float>(2 * rim.steps)));
  float worst = 0;
  for (int i = 0; i < rim.steps; ++i) {
    const float mid = rim.from + (rim.to - rim.from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(rim.steps);
    const float across = radial * std::sin(mid), along = axis * std::cos(mid);
    const float stretch = std::sqrt(across * across + along * along);
    if (stretch > 0) worst = std::max(worst, sagitta * radial * axis / stretch);
  }
  return worst;
}

// The bands of a facing sphere's near half: a sixth of its segments, rounded
// up. Their rings turn half again as far as the rim's points, so the edge
// between the tones inside a sphere, two shades of its colour, may stray
// about twice as far as its outline (a chord strays by the square of its
// turn), which is drawn dark against the ground.
int FacingBands(int seg) {
  return std::max(1, (seg + 5) / 6);
}

// The rotation that turns +y toward the unit direction `to`, the shortest way.
glm::mat3 TurnUpTo(const Vec3& to) {
  if (to.y < -0.9999f) return {1, 0, 0, 0, -1, 0, 0, 0, -1};
  const Vec3 v(to.z, 0, -to.x);  // y × to
  const glm::mat3 cross(0, v.z, -v.y, -v.z, 0, v.x, v.y, -v.x, 0);
  return glm::mat3(1) + cross + cross * cross * (1 / (1 + to.y));
}

}  // namespace

float PrimitiveBoundingRadius(const PrimitiveKey& key) {
  switch (key.shape) {
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Torus: return 0.5f;
    case PrimitiveShape::Capsule: return std::max(0.5f, key.length * 0.5f);
    case PrimitiveShape::RoundedBox: return 0.8661f;
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Cone:
    case PrimitiveShape::Face: return 0.7072f;
  }
  return 0.8661f;
}

Vec3 PrimitiveHalfExtents(const PrimitiveKey& key) {
  switch (key.shape) {
    case PrimitiveShape::Capsule: return {0.5f, std::max(0.5f, key.length * 0.5f), 0.5f};
    case PrimitiveShape::Face: return {0.5f, 0.5f, 0};
    default: return Vec3(0.5f);
  }
}

PrimitiveKey PrimitiveLod(const PrimitiveKey& key, int level) {
  PrimitiveKey coarse = key;
  if (key.shape != PrimitiveShape::Face) coarse.segments = LodSegments(key.segments, level);
  return coarse;
}

int PrimitiveLodLevel(const PrimitiveKey& key, float radiusPixels, float maxErrorPixels) {
  if (key.shape == PrimitiveShape::Face) return 0;
  // A box's only curves are its roundings.
  if (key.shape == PrimitiveShape::RoundedBox) radiusPixels *= BoxRound(key.round) / 0.5f;
  int level = 0;
  for (int l = 1; l < kPrimitiveLodLevels; ++l) {
    // How far the middle of one segment's chord lies inside the curve.
    const float sagitta = radiusPixels * (1 - std::cos(kPi / static_cast<float>(LodSegments(key.segments, l))));
    if (sagitta > maxErrorPixels) break;
    level = l;
  }
  return level;
}

int PrimitiveLodLevel(const PrimitiveKey& key, const Mat4& model, float pixelsPerUnit, float maxErrorPixels) {
  const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
  if (key.shape != PrimitiveShape::Cylinder && key.shape != PrimitiveShape::Cone)
    return PrimitiveLodLevel(key, 0.5f * std::max({sx, sy, sz}) * pixelsPerUnit, maxErrorPixels);
  // A cylinder's or cone's turn is as round as the shape is wide, however
  // tall; its rims are their own curves, stretched with it.
  const float radial = std::max(sx, sz);
  int level = 0;
  for (int l = 1; l < kPrimitiveLodLevels; ++l) {
    const int seg = LodSegments(key.segments, l);
    const float turn = 0.5f * radial * (1 - std::cos(kPi / static_cast<float>(seg)));
    if (std::max(turn, RimChordError(LowerRim(key, seg), radial, sy)) * pixelsPerUnit > maxErrorPixels) break;
    level = l;
  }
  return level;
}

PrimitiveKey PrimitiveSharp(const PrimitiveKey& key) {
  PrimitiveKey sharp = key;
  if (key.shape == PrimitiveShape::Cylinder || key.shape == PrimitiveShape::Cone) sharp.round = 0;
  sharp.bevel = key.shape == PrimitiveShape::RoundedBox;
  return sharp;
}

bool PrimitiveSharpKeepsOutline(const PrimitiveKey& key) {
  return key.shape == PrimitiveShape::RoundedBox;
}

float PrimitiveRimSharpError(const PrimitiveKey& key, const Mat4& model) {
  if (key.shape == PrimitiveShape::RoundedBox) {
    // A corner's triangle strays from a round corner by (1 - 1/sqrt 3) of its
    // radius, a bevel's chord by less; and the normals turn across no more
    // than the radius. A rounding stretched is measured by its largest one,
    // over which the bevel's shading, turning evenly from face to face, may
    // differ from the true turn.
    const float radius = BoxRound(key.round) * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                                         glm::length(Vec3(model[2]))});
    return (1 - 1 / std::sqrt(3.0f)) * radius;
  }
  if (key.shape != PrimitiveShape::Cylinder && key.shape != PrimitiveShape::Cone) return 0;
  // The rim turns in the plane of the axis (y) and the radius (about x and z).
  const float axis = glm::length(Vec3(model[1]));
  const float radial = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
  return std::clamp(key.round, 0.0f, 0.5f) * std::min(axis, radial);
}

PrimitiveKey PrimitiveFacing(const PrimitiveKey& key) {
  PrimitiveKey facing = key;
  facing.facing = key.shape == PrimitiveShape::Sphere;
  return facing;
}

std::optional<Mat4> PrimitiveFacingModel(const PrimitiveKey& key, const Mat4& model, const Vec3& eye,
                                         const Vec3& forward, bool orthographic) {
  if (key.shape != PrimitiveShape::Sphere) return std::nullopt;
  const glm::mat3 axes(model);
  if (std::abs(glm::determinant(axes)) < 1e-12f) return std::nullopt;
  // In the unit sphere's own space, where the model's stretch is undone, the
  // eye sees the outline as a circle square to the way toward it.
  const glm::mat3 inverse = glm::inverse(axes);
  const Vec3 toward = orthographic ? inverse * -forward : inverse * (eye - Vec3(model[3]));
  const float distance = glm::length(toward);
  if (distance < 1e-6f) return std::nullopt;
  float widen = 1;
  if (!orthographic) {
    // The rim's band must face the eye: the eye lies beyond where the
    // band's plane meets the axis, which the widening below leaves in place.
    const float half = kPi / 4 / static_cast<float>(FacingBands(TurnSegments(key.segments)));
    if (distance * std::tan(half) < 0.5f) return std::nullopt;
    // Seen from nearby, the edge the eye sees lies a little nearer it than
    // the rim, and is as wide in view: the rim is widened to meet it there.
    const float sine = 0.5f / distance;
    widen = 1 / std::sqrt(1 - sine * sine);
  }
  // A mirrored model would turn the copy inside out, and both passes would
  // cull all they draw: mirrored once more, the sphere is the same sphere.
  const float mirror = glm::determinant(axes) < 0 ? -1.0f : 1.0f;
  const glm::mat3 turn = TurnUpTo(toward / distance) * glm::mat3(widen * mirror, 0, 0, 0, 1, 0, 0, 0, widen);
  return model * Mat4(turn);
}

PrimitiveKey PrimitiveTop(const PrimitiveKey& key) {
  if (key.shape != PrimitiveShape::Cylinder) return key;
  // The top has no rim to round: cylinders of any rounding share one.
  PrimitiveKey top = key;
  top.top = true;
  top.round = 0;
  return top;
}

std::optional<float> PrimitiveTopError(const PrimitiveKey& key, const Mat4& model, const Vec3& eye, const Vec3& forward,
                                       bool orthographic) {
  if (key.shape != PrimitiveShape::Cylinder) return std::nullopt;
  const glm::mat3 axes(model);
  // Mirrored, the top's one face would be wound away from its normal.
  if (glm::determinant(axes) < 1e-12f) return std::nullopt;
  // Above the top is a side of its plane, which the model's stretch keeps.
  const glm::mat3 inverse = glm::inverse(axes);
  const Vec3 centre(model[3]);
  if (orthographic ? (inverse * forward).y >= 0 : (inverse * (eye - centre)).y <= 0.5f) return std::nullopt;
  // The side runs along the model's y axis, one unit of it high, and the
  // eye sees it shortened by the sine of its angle to the line of sight. In
  // a perspective view that line turns across the shape by no more than the
  // angle its reach spans, and the sine by no more than that angle.
  const Vec3 side(model[1]);
  const float height = glm::length(side);
  if (orthographic) return glm::length(glm::cross(side, glm::normalize(forward)));
  const Vec3 toward = centre - eye;
  const float distance = glm::length(toward);
  const float reach =
      PrimitiveBoundingRadius(key) * std::max({glm::length(Vec3(model[0])), height, glm::length(Vec3(model[2]))});
  if (reach >= distance) return height;
  const float sine = glm::length(glm::cross(side / height, toward / distance));
  return height * std::min(1.0f, sine + std::asin(reach / distance));
}

PrimitiveKey PrimitiveInForm(const PrimitiveKey& key, PrimitiveForm form) {
  switch (form) {
    case PrimitiveForm::Whole: return key;
    case PrimitiveForm::Sharp: return PrimitiveSharp(key);
    case PrimitiveForm::Facing: return PrimitiveFacing(key);
    case PrimitiveForm::Top: return PrimitiveTop(key);
  }
  return key;
}

void PrimitiveKey::Describe(Describer<PrimitiveKey>& d) {
  d.Field("shape", &PrimitiveKey::shape);
  d.Field("round", &PrimitiveKey::round);
  d.Field("length", &PrimitiveKey::length);
  d.Field("segments", &PrimitiveKey::segments);
}

MeshData BuildPrimitive(const PrimitiveKey& key) {
  MeshData m;
  int seg = TurnSegments(key.segments);
  int quarter = std::max(2, seg / 4);
  float rr = std::clamp(key.round, 0.0f, 0.5f);
  const Rim rim = LowerRim(key, seg);
  std::vector<ProfilePoint> p;
  switch (key.shape) {
    case PrimitiveShape::Sphere:
      if (key.facing) {
        // Behind the rim, a cone for the outline alone: pushed out along the
        // rim's normals, its edge is the outline's, and it faces away from
        // any eye in front of the rim. Then the near half, from the rim (the
        // equator) to the pole toward the eye.
        const int bands = FacingBands(seg);
        Lathe({{0, -0.5f, 0, -1}, {0.5f, 0, 1, 0}}, seg, m);
        const auto outline = static_cast<std::uint32_t>(m.indices.size());
        m.passes = {outline, outline};
        AddArc(p, {0, 0}, 0.5f, 0, kPi / 2, bands);
      } else {
        AddArc(p, {0, 0}, 0.5f, -kPi / 2, kPi / 2, seg / 2);
      }
      break;
    case PrimitiveShape::Capsule: {
      float half = std::max(key.length * 0.5f - 0.5f, 0.0f);
      AddArc(p, {0, -half}, 0.5f, -kPi / 2, 0, quarter);
      AddArc(p, {0, half}, 0.5f, 0, kPi / 2, quarter);
      break;
    }
    case PrimitiveShape::Cylinder:
      if (key.top) {
        // From the rim in to the axis, the flat cap alone.
        p = {{0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}};
        break;
      }
      p.push_back({0, -0.5f, 0, -1});
      AddArc(p, {0.5f - rr, -0.5f + rr}, rr, rim.from, rim.to, rim.steps);
      AddArc(p, {0.5f - rr, 0.5f - rr}, rr, 0, kPi / 2, rim.steps);
      p.push_back({0, 0.5f, 0, 1});
      break;
    case PrimitiveShape::Cone: {
      // The side's normal leans up by the slope; the rim rounds into it.
      const float slope = ConeSlope();
      p.push_back({0, -0.5f, 0, -1});
      AddArc(p, {0.5f - rr, -0.5f + rr}, rr, rim.from, rim.to, rim.steps);
      p.push_back({0.02f, 0.48f, std::cos(slope), std::sin(slope)});
      p.push_back({0, 0.5f, 0, 1});
      break;
    }
    case PrimitiveShape::Torus: {
      float tube = std::clamp(rr, 0.02f, 0.25f);
      AddArc(p, {0.5f - tube, 0}, tube, -kPi, kPi, std::min(seg / 2, std::max(8, ArcSteps(seg, tube, 2 * kPi))));
      break;
    }
    case PrimitiveShape::RoundedBox: {
      if (key.bevel) {
        BevelBox(key.round, m);
        break;
      }
      // Each edge's quarter turn is two bands of `steps`.
      const float r = BoxRound(key.round);
      RoundedBox(key.round, std::clamp((ArcSteps(seg, r, kPi / 2) + 1) / 2, 1, std::max(2, seg / 8)), m);
      break;
    }
    case PrimitiveShape::Face:
      // Facing -z, towards a camera that looks along +z; v = 0 at the top.
      m.vertices = {{{-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 1}},
                    {{0.5f, -0.5f, 0}, {0, 0, -1}, {1, 1}},
                    {{0.5f, 0.5f, 0}, {0, 0, -1}, {1, 0}},
                    {{-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 0}}};
      m.indices = {0, 1, 2, 0, 2, 3};
      break;
  }
  if (!p.empty()) {
    // A cylinder's top is a flat cap at the profile's end.
    if (const std::optional<std::uint32_t> cap = Lathe(p, seg, m)) m.passes.flatFirst = *cap;
  }
  OrientTriangles(m);
  return m;
}

}  // namespace engine
