// The mesh pass: shapes seen by the camera, lit and outlined, drawn from the
// level of detail their size on screen needs (spheres turned to face the
// eye), near to far, instanced by kind.

#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/content/database.h"
#include "engine/core/log.h"
#include "engine/render/atlas_page.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/color_grading_volume.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

Color Premultiplied(const Color& c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Toward the light, in the camera's space: from the upper left of the
// picture and a little in front, whichever way the camera looks.
const Vec3 kLight = glm::normalize(Vec3(-0.6f, 0.7f, -0.55f));

// How far the box `model` makes of the unit box scaled by `half` reaches from
// its centre along `along` (scaled by its length).
float BoxReach(const Mat4& model, const Vec3& half, const Vec3& along) {
  float reach = 0;
  for (int i = 0; i < 3; ++i)
    reach += std::abs(glm::dot(along, Vec3(model[i]))) * half[i];
  return reach;
}

// How far the eye is at least from the box `model` makes of the unit box
// scaled by `half`: from the farthest of the three slabs the box lies within.
float BoxDistance(const Mat4& model, const Vec3& half, const Vec3& eye) {
  const glm::mat3 axes(model);
  if (std::abs(glm::determinant(axes)) < 1e-12f) return 0;
  const glm::mat3 inverse = glm::inverse(axes);
  const Vec3 local = inverse * (eye - Vec3(model[3]));
  float distance = 0;
  for (int i = 0; i < 3; ++i) {
    // The slab's normal is the inverse's row; along it, local units shrink by its length.
    const float across = glm::length(Vec3(inverse[0][i], inverse[1][i], inverse[2][i]));
    distance = std::max(distance, (std::abs(local[i]) - half[i]) / across);
  }
  return distance;
}

// The six planes of a view's frustum, pointing inwards and of unit normal.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int i) { return Vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
    const Vec4 w = row(3);
    for (int i = 0; i < 3; ++i) {
      const auto k = static_cast<std::size_t>(i);
      planes[2 * k] = w + row(i);
      planes[2 * k + 1] = w - row(i);
    }
    for (Vec4& p : planes)
      p /= std::max(glm::length(Vec3(p)), 1e-12f);
  }
  // Whether any of the box `model` makes of the unit box scaled by `half`,
  // grown by `pad` all round, may lie inside: a long thin shape beside the
  // view is left out though a sphere about it would reach in.
  bool SeesBox(const Mat4& model, const Vec3& half, float pad) const {
    const Vec3 centre(model[3]);
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -(pad + BoxReach(model, half, Vec3(p)))) return false;
    return true;
  }
};

// How far, in pixels, a drawn curve may stray from the true one before a
// shape is drawn from a coarser copy: under a pixel, which an edge drawn
// without smoothing hides in its own steps.
constexpr float kLodErrorPixels = 0.9f;

// How far along the view's axis the shape is first met: where the axis
// enters its box, or, when the axis passes it by, its centre's depth. Wide
// ground layers one over another are thus told apart by which is on top.
float ViewDepth(const Mat4& model, const PrimitiveKey& shape, const Vec3& eye, const Vec3& forward) {
  const float centre = glm::dot(Vec3(model[3]) - eye, forward);
  const glm::mat3 axes(model);
  if (std::abs(glm::determinant(axes)) < 1e-12f) return centre;
  const glm::mat3 inverse = glm::inverse(axes);
  const Vec3 o = inverse * (eye - Vec3(model[3])), dir = inverse * forward;
  const Vec3 half = PrimitiveHalfExtents(shape);
  float enter = -1e30f, leave = 1e30f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return centre;
      continue;
    }
    float t0 = (-half[i] - o[i]) / dir[i], t1 = (half[i] - o[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave || leave < 0) return centre;
  return std::max(enter, 0.0f);
}

}  // namespace

void Renderer::DrawMeshes(const Camera& camera, const ViewSetup& view, bool faces) {
  const int viewHeight = view.height;
  MeshDraw d;
  d.viewProjection = camera.ViewProjection();
  const Frustum frustum(d.viewProjection);
  // Screen pixels per world unit at a clip-space w of 1, for the level of detail.
  const Mat4 projection = camera.ProjectionMatrix();
  const float pixelsPerUnit = projection[1][1] * static_cast<float>(viewHeight) * 0.5f;
  d.cameraPosition = camera.Object().Position();
  d.lightDirection = camera.Object().Rotation() * kLight;
  // Untextured toon shapes are drawn together, shape by shape; the rest
  // (textured, blended) after them, in their own order.
  instanced_.clear();
  deferred_.clear();
  const Vec3 eye = d.cameraPosition, forward = camera.Object().Forward();
  // The cosine of the angle between the view's axis and its corners: what the
  // view shows of a shape lies at least that share of the shape's distance
  // ahead of the eye.
  const float cornerCosine =
      1 / std::sqrt(1 + 1 / (projection[0][0] * projection[0][0]) + 1 / (projection[1][1] * projection[1][1]));
  for (MeshRenderer* mr : RenderList<MeshRenderer>::All()) {
    bool isFace = mr->Shape().shape == PrimitiveShape::Face;
    if (isFace != faces || !mr->IsActiveAndEnabled() || !camera.Sees(mr->Object().Layer())) continue;
    // What lies wholly outside the view is not drawn.
    const Mat4& model = mr->Object().LocalToWorld();
    const float scale =
        std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                            glm::dot(Vec3(model[2]), Vec3(model[2]))}));
    const Vec3 centre(model[3]);
    const float radius = PrimitiveBoundingRadius(mr->Shape()) * scale;
    const Material* m = mr->SharedMaterial();
    const MaterialPropertyBlock& block = mr->PropertyBlock();
    Color color = Multiply(m ? m->color : Color{}, mr->GetColor());
    if (const Color* c = block.GetColor(ShaderProperty::Color())) color = *c;
    Color shade = m && m->shadeColor.a > 0 ? m->shadeColor : Material::ShadeOf(color);
    if (const Color* c = block.GetColor(ShaderProperty::ShadeColor())) shade = *c;
    if (const Color* tint = block.GetColor(ShaderProperty::TintColor())) {
      color = Multiply(color, *tint);
      shade = Multiply(shade, *tint);
    }
    d.outlineColor = m ? m->outlineColor : Color::FromHex(0x4a2c1aff);
    if (const Color* c = block.GetColor(ShaderProperty::OutlineColor())) d.outlineColor = *c;
    d.outlineWidth = m ? m->outlineWidth : 0.02f;
    if (const float* f = block.GetFloat(ShaderProperty::OutlineWidth())) d.outlineWidth = *f;
    if (!mr->CastsOutline() || isFace) d.outlineWidth = 0;
    const Vec3 half = PrimitiveHalfExtents(mr->Shape());
    if (!frustum.SeesBox(model, half, std::max(d.outlineWidth, 0.0f))) continue;
    d.highlight = m ? m->highlight : 0.6f;
    if (const float* f = block.GetFloat(ShaderProperty::Highlight())) d.highlight = *f;
    bool overridden = false;
    const Sprite* texture = block.GetTexture(ShaderProperty::MainTexture(), &overridden);
    if (!overridden) texture = isFace ? mr->GetSprite() : (m ? m->texture : nullptr);
    if (isFace && !texture) continue;
    d.texture = texture ? texture->Texture() : 0;
    d.uvRect = texture ? texture->uv : Vec4(0, 0, 1, 1);
    d.unlit = isFace || (m && m->unlit);
    d.color = d.unlit ? Premultiplied(color) : color;
    d.shadeColor = shade;
    int level = 0;
    PrimitiveForm form = PrimitiveForm::Whole;
    Mat4 drawn = model;
    bool wide = false;
    if (!isFace && pixelsPerUnit > 0) {
      const Vec4 wRow(d.viewProjection[0][3], d.viewProjection[1][3], d.viewProjection[2][3], d.viewProjection[3][3]);
      float w = glm::dot(wRow, Vec4(centre, 1));
      // A shape as near as it is wide is measured where what the view shows
      // of it is nearest: at its nearest corner, or, for one reaching behind
      // the eye (the sea under the camera), at its distance from the eye
      // times the corners' cosine, nearer than which nothing of it is seen;
      // with the eye inside its box, it is drawn whole. The error is the
      // chords' from the curves, and no curve of a unit shape is more than
      // half a unit round, however long the shape.
      const bool near = !camera.orthographic && w <= radius;
      if (near) {
        w = std::max(w - BoxReach(model, half, Vec3(wRow)), BoxDistance(model, half, eye) * cornerCosine);
      }
      wide = near || radius * pixelsPerUnit / w > 0.5f * static_cast<float>(viewHeight);
      if (!near || w > 0) {
        level = PrimitiveLodLevel(mr->Shape(), model, pixelsPerUnit / w, kLodErrorPixels);
        if ((d.outlineWidth <= 0 || PrimitiveSharpKeepsOutline(mr->Shape())) &&
            PrimitiveRimSharpError(mr->Shape(), model) * pixelsPerUnit / w <= kLodErrorPixels)
          form = PrimitiveForm::Sharp;
        // A cylinder flat enough that its side would pass for its edge, seen
        // from above, is drawn as its top alone: an outline, pushed out
        // along the normals, would need the rest, and a picture is laid over
        // the whole.
        if (d.outlineWidth <= 0 && d.texture == 0) {
          const std::optional<float> side = PrimitiveTopError(mr->Shape(), model, eye, forward, camera.orthographic);
          if (side && *side * pixelsPerUnit / w <= kLodErrorPixels) form = PrimitiveForm::Top;
        }
      }
      // A picture on a sphere stays on the whole one, which does not turn with the eye.
      const std::optional<Mat4> facing = d.texture != 0 ? std::nullopt
                                                        : PrimitiveFacingModel(PrimitiveLod(mr->Shape(), level), model,
                                                                               eye, forward, camera.orthographic);
      if (facing) {
        form = PrimitiveForm::Facing;
        drawn = *facing;
      }
    }
    d.mesh = mr->Mesh(level, form);
    d.model = drawn;
    if (d.unlit || d.texture != 0 || faces) {
      deferred_.push_back(d);
      continue;
    }
    instanced_.push_back({d.mesh,
                          ViewDepth(model, mr->Shape(), eye, forward),
                          0,
                          wide,
                          {d.model, d.color, d.shadeColor, d.outlineColor, d.outlineWidth, d.highlight},
                          mr,
                          0,
                          0});
  }
  if (!faces) DrawInstanced(camera, view, d);
  for (const MeshDraw& later : deferred_)
    backend_->DrawMesh(later);
}

namespace {

// How long a view and a shape must stand still before they are kept: a
// view that moves, or a shape that only pauses, costs no copying.
constexpr int kStillFramesToKeep = 8;
// Fewer settled shapes than this are cheaper drawn than put back.
constexpr std::size_t kShapesWorthKeeping = 64;

bool SameDrawing(const MeshHandle mesh, const MeshInstance& instance, const MeshHandle otherMesh,
                 const MeshInstance& other) {
  return mesh == otherMesh && instance == other;
}

}  // namespace

void Renderer::DrawInstanced(const Camera& camera, const ViewSetup& view, const MeshDraw& shared) {
  if (camera.groundFirst) {
    // Its ground is drawn before its shapes (see Camera::groundFirst), so its
    // pixels are never kept, nor what was kept of it before put back.
    std::erase_if(keptViews_, [&](const KeptView& k) { return k.camera == &camera; });
    DrawShapeGroups(instanced_, shared);
    return;
  }
  auto bySource = [](const InstancedItem& a, const InstancedItem& b) { return a.source < b.source; };
  std::sort(instanced_.begin(), instanced_.end(), bySource);
  auto state =
      std::find_if(keptViews_.begin(), keptViews_.end(), [&](const KeptView& k) { return k.camera == &camera; });
  if (state == keptViews_.end()) {
    keptViews_.emplace_back();
    state = std::prev(keptViews_.end());
    state->camera = &camera;
  }
  KeptView& k = *state;
  const bool sameView = k.frame + 1 == frame_ && k.view.x == view.x && k.view.y == view.y &&
                        k.view.width == view.width && k.view.height == view.height &&
                        k.view.clearColor == view.clearColor && k.view.clear == view.clear &&
                        k.viewProjection == shared.viewProjection && k.eye == shared.cameraPosition &&
                        k.light == shared.lightDirection && k.wash == wash_;
  k.stillFrames = sameView ? k.stillFrames + 1 : 0;
  // How long each shape has been drawn just so, from the last frame's.
  auto before = k.previous.begin();
  for (InstancedItem& item : instanced_) {
    while (before != k.previous.end() && before->source < item.source)
      ++before;
    const bool still = sameView && before != k.previous.end() && before->source == item.source &&
                       SameDrawing(before->mesh, before->instance, item.mesh, item.instance);
    item.stillFrames = still ? before->stillFrames + 1 : 0;
  }
  // The kept pixels hold while every shape they show is drawn just so.
  bool keptHolds = sameView && !k.kept.empty();
  auto now = instanced_.begin();
  for (const InstancedItem& kept : k.kept) {
    if (!keptHolds) break;
    while (now != instanced_.end() && now->source < kept.source)
      ++now;
    keptHolds = now != instanced_.end() && now->source == kept.source &&
                SameDrawing(now->mesh, now->instance, kept.mesh, kept.instance);
  }
  rest_.clear();
  if (keptHolds && backend_->RestoreKeptView(view)) {
    auto keptAt = k.kept.begin();
    for (const InstancedItem& item : instanced_) {
      while (keptAt != k.kept.end() && keptAt->source < item.source)
        ++keptAt;
      if (keptAt == k.kept.end() || keptAt->source != item.source) rest_.push_back(item);
    }
    DrawShapeGroups(rest_, shared);
  } else {
    k.kept.clear();
    // Another camera's view may be kept already; one is kept at a time.
    const bool otherKept = std::any_of(keptViews_.begin(), keptViews_.end(),
                                       [&](const KeptView& o) { return &o != &k && !o.kept.empty(); });
    std::size_t settled = 0;
    if (view.clearColor && k.stillFrames >= kStillFramesToKeep && !otherKept)
      settled =
          static_cast<std::size_t>(std::count_if(instanced_.begin(), instanced_.end(), [](const InstancedItem& i) {
            return i.stillFrames >= kStillFramesToKeep;
          }));
    if (settled >= kShapesWorthKeeping) {
      for (const InstancedItem& item : instanced_)
        (item.stillFrames >= kStillFramesToKeep ? k.kept : rest_).push_back(item);
      DrawShapeGroups(k.kept, shared);
      if (!backend_->KeepView(view)) k.kept.clear();
      std::sort(k.kept.begin(), k.kept.end(), bySource);
      DrawShapeGroups(rest_, shared);
    } else {
      DrawShapeGroups(instanced_, shared);
    }
  }
  k.view = view;
  k.viewProjection = shared.viewProjection;
  k.eye = shared.cameraPosition;
  k.light = shared.lightDirection;
  k.wash = wash_;
  k.frame = frame_;
  k.previous.assign(instanced_.begin(), instanced_.end());
  std::sort(k.previous.begin(), k.previous.end(), bySource);
}

void Renderer::ForgetUndrawnViews() {
  bool kept = false;
  for (auto k = keptViews_.begin(); k != keptViews_.end();) {
    if (k->frame != frame_) {
      k = keptViews_.erase(k);
      continue;
    }
    kept = kept || !k->kept.empty();
    ++k;
  }
  if (!kept) backend_->ReleaseKeptView();
}

void Renderer::DrawShapeGroups(std::vector<InstancedItem>& items, const MeshDraw& d) {
  // Shape by shape, those without a highlight apart, near ones before far
  // ones, so that what they hide is not shaded; and the groups in the order
  // of their nearest. Groups of wide shapes come first all the same: they
  // fill much of the view whatever hides parts of them, and drawn first
  // they are filled by the rasteriser's threads while the rest is being sent.
  auto sameGroup = [](const InstancedItem& a, const InstancedItem& b) {
    return a.mesh == b.mesh && (a.instance.highlight > 0) == (b.instance.highlight > 0);
  };
  groupDepths_.clear();
  for (InstancedItem& item : items) {
    const bool highlight = item.instance.highlight > 0;
    auto group = std::find_if(groupDepths_.begin(), groupDepths_.end(),
                              [&](const ShapeGroup& g) { return g.mesh == item.mesh && g.highlight == highlight; });
    if (group == groupDepths_.end()) {
      groupDepths_.push_back({item.mesh, highlight, item.depth, false});
      group = std::prev(groupDepths_.end());
    }
    group->depth = std::min(group->depth, item.depth);
    group->wide = group->wide || item.wide;
    item.group = static_cast<std::uint32_t>(group - groupDepths_.begin());
  }
  for (InstancedItem& item : items)
    item.groupDepth = groupDepths_[item.group].depth;
  std::stable_sort(items.begin(), items.end(), [this](const InstancedItem& a, const InstancedItem& b) {
    const bool aWide = groupDepths_[a.group].wide, bWide = groupDepths_[b.group].wide;
    if (aWide != bWide) return aWide;
    if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if ((a.instance.highlight > 0) != (b.instance.highlight > 0))
      return (a.instance.highlight > 0) < (b.instance.highlight > 0);
    return a.depth < b.depth;
  });
  MeshInstances shared;
  shared.viewProjection = d.viewProjection;
  shared.cameraPosition = d.cameraPosition;
  shared.lightDirection = d.lightDirection;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i;
    shared.mesh = items[i].mesh;
    shared.highlight = items[i].instance.highlight > 0;
    instanceData_.clear();
    while (end < items.size() && sameGroup(items[end], items[i]))
      instanceData_.push_back(items[end++].instance);
    // The outline pass takes copies of the outlined ones, after the rest.
    const std::size_t shaded = instanceData_.size();
    for (std::size_t k = 0; k < shaded; ++k)
      if (instanceData_[k].outlineWidth > 0) instanceData_.push_back(instanceData_[k]);
    shared.outlined = instanceData_.size() - shaded;
    if (shaded == 1 && shared.outlined == 0) {
      // One alone is cheaper as a plain draw.
      MeshDraw one = d;
      one.mesh = shared.mesh;
      one.model = instanceData_[0].model;
      one.color = instanceData_[0].color;
      one.shadeColor = instanceData_[0].shadeColor;
      one.outlineWidth = 0;
      one.highlight = instanceData_[0].highlight;
      one.texture = 0;
      one.uvRect = Vec4(0, 0, 1, 1);
      one.unlit = false;
      backend_->DrawMesh(one);
    } else {
      backend_->DrawMeshInstances(shared, instanceData_);
    }
    i = end;
  }
}

MeshHandle Renderer::PrimitiveMesh(const PrimitiveKey& key) {
  for (auto& [k, h] : meshes_)
    if (k == key) return h;
  MeshData data = BuildPrimitive(key);
  MeshHandle h = backend_->CreateMesh(data.vertices, data.indices, data.passes);
  meshes_.emplace_back(key, h);
  return h;
}

}  // namespace engine
