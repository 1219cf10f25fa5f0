#pragma once
// The rounded shapes that models are made of, as triangle meshes: a sphere,
// a capsule, a rounded box, a cylinder and a cone with rounded rims, a torus,
// and the flat quad that faces are drawn on. Smooth normals everywhere, so
// that an outline pushed out along them has no cracks.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/field_traits.h"
#include "engine/render/render_backend.h"

namespace engine {

enum class PrimitiveShape : std::uint8_t { Sphere, Capsule, RoundedBox, Cylinder, Cone, Torus, Face };
constexpr auto EnumNames(PrimitiveShape) {
  return std::array<EnumName<PrimitiveShape>, 7>{{{"Sphere", PrimitiveShape::Sphere},
                                                  {"Capsule", PrimitiveShape::Capsule},
                                                  {"RoundedBox", PrimitiveShape::RoundedBox},
                                                  {"Cylinder", PrimitiveShape::Cylinder},
                                                  {"Cone", PrimitiveShape::Cone},
                                                  {"Torus", PrimitiveShape::Torus},
                                                  {"Face", PrimitiveShape::Face}}};
}

// The copy of a shape that a view draws it from: the shape itself, its rims
// sharp (see PrimitiveSharp), a sphere facing the eye (see PrimitiveFacing),
// or a flat cylinder's top alone (see PrimitiveTop).
enum class PrimitiveForm : std::uint8_t { Whole, Sharp, Facing, Top };
inline constexpr int kPrimitiveForms = 4;

// A shape of unit size: one unit across and, where it has one, one unit high
// along y (a capsule `length` high). `round` is the rounding radius of box,
// cylinder and cone rims, and the tube radius of a torus.
template <class T>
class Describer;

struct PrimitiveKey {
  static void Describe(Describer<PrimitiveKey>& d);
  PrimitiveShape shape = PrimitiveShape::Sphere;
  float round = 0.12f;
  float length = 2;
  int segments = 24;
  // A sphere built to be turned toward the eye (see PrimitiveFacing), a box
  // with each rounding one chord (see PrimitiveSharp) and a cylinder's top
  // alone (see PrimitiveTop), which only a view asks for.
  bool facing = false;
  bool bevel = false;
  bool top = false;
  friend bool operator==(const PrimitiveKey&, const PrimitiveKey&) = default;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  MeshPasses passes;
};

MeshData BuildPrimitive(const PrimitiveKey& key);

// The radius of a sphere about the shape's centre that holds all of it, in
// the shape's unit size.
float PrimitiveBoundingRadius(const PrimitiveKey& key);
// Half the size of the box about the shape's centre that holds all of it, in
// the shape's unit size.
Vec3 PrimitiveHalfExtents(const PrimitiveKey& key);

// Coarser copies of a shape for when it is drawn small: level 0 is the shape
// itself, each level up has fewer segments, down to kPrimitiveLodLevels - 1.
inline constexpr int kPrimitiveLodLevels = 5;
PrimitiveKey PrimitiveLod(const PrimitiveKey& key, int level);
// The coarsest level whose outline strays from the true curve by at most
// `maxErrorPixels` when half a unit of the shape spans `radiusPixels` on screen.
int PrimitiveLodLevel(const PrimitiveKey& key, float radiusPixels, float maxErrorPixels);
// The same for the shape drawn with `model` where a world unit spans
// `pixelsPerUnit` on screen: a cylinder or cone measured by its width for its
// turn and by its rims as they are stretched, anything else by its largest
// extent.
int PrimitiveLodLevel(const PrimitiveKey& key, const Mat4& model, float pixelsPerUnit, float maxErrorPixels);

// The shape with its rims' rounding left out, for when the rounding is too
// small on screen to tell from an edge: a cylinder's or cone's rims as sharp
// edges where the normals break, for a shape drawn without an outline (which,
// pushed out along broken normals, would crack); a box's roundings as one
// chord each, a bevel between faces and a triangle at each corner, which
// share the faces' corners and so keep an outline closed.
PrimitiveKey PrimitiveSharp(const PrimitiveKey& key);
// Whether the sharp copy of `key` may be drawn with an outline.
bool PrimitiveSharpKeepsOutline(const PrimitiveKey& key);
// How far, in world units, the sharp copy of a shape drawn with `model`
// strays from its rounded rims; 0 for shapes whose rims do not round. A
// cylinder's corner lies within the smaller of its rounding's two radii of
// the curve, however the shape is stretched; a box's bevels and corners are
// measured by the largest radius of its roundings as they are stretched.
float PrimitiveRimSharpError(const PrimitiveKey& key, const Mat4& model);

// A sphere's copy for a view that sees it from outside and far enough off:
// its near half, whose rim, a ring of `segments` points, is the outline the
// eye sees, and behind the rim only the cone that closes it for the outline
// pass, which the lit pass never draws. A lathed sphere seen aslant shows its
// outline cut across its quads, their diagonals straying twice as far as
// their sides; this one's rim is the turn the level of detail measures, for a
// fifth to a third of the triangles of both passes. Any other shape is its own
// copy.
PrimitiveKey PrimitiveFacing(const PrimitiveKey& key);
// The model that turns the facing copy of sphere `key` drawn with `model` so
// that its rim lies on the sphere's outline as seen from `eye`, or along
// `forward` in an orthographic view; none where the eye is too near the
// sphere for the band along the rim to face it, nor for a shape that is no
// sphere or a model flattened to nothing.
std::optional<Mat4> PrimitiveFacingModel(const PrimitiveKey& key, const Mat4& model, const Vec3& eye,
                                         const Vec3& forward, bool orthographic);

// A cylinder's top face alone, for one so flat and so seen from above that
// its side and its base do not show: a path or a pool laid on the ground is
// its top, for no more triangles than the top itself. Any other shape is its
// own copy.
PrimitiveKey PrimitiveTop(const PrimitiveKey& key);
// How far, in world units across the line of sight, the top copy of `key`
// drawn with `model` may stray from the shape seen from `eye`, or along
// `forward` in an orthographic view: the length of the side the copy leaves
// out, as the eye sees it wherever it looks at the shape. None where the
// copy would not show the shape: for a shape that is no cylinder, a model
// mirrored or flattened to nothing, or an eye that is not above the top.
std::optional<float> PrimitiveTopError(const PrimitiveKey& key, const Mat4& model, const Vec3& eye, const Vec3& forward,
                                       bool orthographic);

// The shape in `form`, itself where it has no such copy.
PrimitiveKey PrimitiveInForm(const PrimitiveKey& key, PrimitiveForm form);

}  // namespace engine
