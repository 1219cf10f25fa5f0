#include "engine/render/renderer.h"

#include "engine/render/particle_pass.h"

#include <algorithm>
#include <cmath>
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

Renderer* current = nullptr;
std::uint32_t nextEpoch = 0;

std::uint32_t PackPremultiplied(const Color& c, bool additive) {
  auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return q(c.r * a) | q(c.g * a) << 8 | q(c.b * a) << 16 | (additive ? 0u : q(a) << 24);
}

Color Premultiplied(const Color& c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Toward the light, in the camera's space: from the upper left of the
// picture and a little in front, whichever way the camera looks.
const Vec3 kLight = glm::normalize(Vec3(-0.6f, 0.7f, -0.55f));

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
  bool SeesSphere(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// How far, in pixels, a drawn curve may stray from the true one before a
// shape is drawn from a coarser copy: well under a pixel, so the picture does
// not change.
constexpr float kLodErrorPixels = 0.4f;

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

std::vector<RenderPass*>& Passes() {
  static std::vector<RenderPass*> passes;
  return passes;
}

}  // namespace

void AddRenderPass(RenderPass* pass) {
  auto& p = Passes();
  if (std::find(p.begin(), p.end(), pass) != p.end()) return;
  p.push_back(pass);
  std::stable_sort(p.begin(), p.end(),
                   [](const RenderPass* a, const RenderPass* b) { return a->OverlayOrder() < b->OverlayOrder(); });
}

void RemoveRenderPass(RenderPass* pass) {
  auto& p = Passes();
  p.erase(std::remove(p.begin(), p.end(), pass), p.end());
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), epoch_(++nextEpoch), backendId_(epoch_) {
  current = this;
  ParticlePass::Shared();  // every renderer draws the particle systems
  items_.reserve(1024);
  vertices_.reserve(4096);
  batches_.reserve(64);
  cameras_.reserve(8);
}

Renderer::~Renderer() {
  if (current == this) current = nullptr;
}

Renderer* Renderer::Current() {
  return current;
}

void Renderer::Run(EnginePhase phase) {
  if (phase == EnginePhase::Draw) Render();
}

void Renderer::Render() {
  ++frame_;
  ApplyPageLevel();
  // Anti-aliasing follows the setting from the next frame on, without a new window.
  backend_->SetSampleCount(Screen::Settings().quality.antiAliasing);
  backend_->BeginFrame(Screen::Width(), Screen::Height());
  cameras_.clear();
  for (Camera* c : Camera::AllCameras())
    if (c->IsActiveAndEnabled()) cameras_.push_back(c);
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->Sequence() < b->Sequence();
  });
  for (Camera* c : cameras_)
    DrawCamera(*c);
  if (!Passes().empty()) {
    ViewSetup whole;
    whole.width = Screen::Width();
    whole.height = Screen::Height();
    backend_->SetView(whole);
    for (RenderPass* p : Passes())
      p->DrawOverlay(*this);
  }
  backend_->EndFrame();
  ReleaseUnusedPages();
}

void Renderer::DrawCamera(const Camera& camera) {
  Vec4 r = camera.PixelRect();
  ViewSetup view;
  view.x = static_cast<int>(std::lround(r.x));
  view.y = static_cast<int>(std::lround(r.y));
  view.width = static_cast<int>(std::lround(r.x + r.z)) - view.x;
  view.height = static_cast<int>(std::lround(r.y + r.w)) - view.y;
  if (view.width <= 0 || view.height <= 0) return;
  view.clearColor = camera.clearFlags == CameraClear::SolidColor;
  view.clearDepth = camera.clearFlags != CameraClear::Nothing;
  view.clear = camera.backgroundColor;
  backend_->SetView(view);

  DrawMeshes(camera, view.height, false);
  DrawMeshes(camera, view.height, true);
  CollectSprites(camera);
  WriteSprites(camera.ViewProjection());
  backend_->DrawSprites(camera.ViewProjection(), vertices_, batches_);
  for (RenderPass* p : Passes())
    p->DrawInCamera(*this, camera);

  GradingParams grade;
  if (ColorGradingVolume::Resolve(camera.Object().Position(), grade)) backend_->ApplyGrading(view, grade);
}

void Renderer::DrawMeshes(const Camera& camera, int viewHeight, bool faces) {
  MeshDraw d;
  d.viewProjection = camera.ViewProjection();
  const Frustum frustum(d.viewProjection);
  // Screen pixels per world unit at a clip-space w of 1, for the level of detail.
  const float pixelsPerUnit = camera.ProjectionMatrix()[1][1] * static_cast<float>(viewHeight) * 0.5f;
  d.cameraPosition = camera.Object().Position();
  d.lightDirection = camera.Object().Rotation() * kLight;
  // Untextured toon shapes are drawn together, shape by shape; the rest
  // (textured, blended) after them, in their own order.
  instanced_.clear();
  deferred_.clear();
  const Vec3 eye = d.cameraPosition, forward = camera.Object().Forward();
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
    if (!frustum.SeesSphere(centre, radius + std::max(d.outlineWidth, 0.0f))) continue;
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
    if (!isFace && pixelsPerUnit > 0) {
      const float w =
          glm::dot(Vec4(d.viewProjection[0][3], d.viewProjection[1][3], d.viewProjection[2][3], d.viewProjection[3][3]),
                   Vec4(centre, 1));
      // A shape reaching behind the eye is drawn whole. The error is the
      // chords' from the curves, and no curve of a unit shape is more than
      // half a unit round, however long the shape or far its corners.
      if (camera.orthographic || w > radius)
        level = PrimitiveLodLevel(mr->Shape(), 0.5f * scale * pixelsPerUnit / w, kLodErrorPixels);
    }
    d.mesh = mr->Mesh(level);
    d.model = model;
    if (d.unlit || d.texture != 0 || faces) {
      deferred_.push_back(d);
      continue;
    }
    instanced_.push_back({d.mesh,
                          ViewDepth(model, mr->Shape(), eye, forward),
                          0,
                          {d.model, d.color, d.shadeColor, d.outlineColor, d.outlineWidth, d.highlight}});
  }
  // Shape by shape, those without a highlight apart, near ones before far
  // ones, so that what they hide is not shaded; and the groups in the order
  // of their nearest, so that wide ground under everything comes last.
  auto sameGroup = [](const InstancedItem& a, const InstancedItem& b) {
    return a.mesh == b.mesh && (a.instance.highlight > 0) == (b.instance.highlight > 0);
  };
  groupDepths_.clear();
  for (const InstancedItem& item : instanced_) {
    auto group = std::find_if(groupDepths_.begin(), groupDepths_.end(),
                              [&](const InstancedItem& g) { return sameGroup(g, item); });
    if (group == groupDepths_.end())
      groupDepths_.push_back(item);
    else
      group->depth = std::min(group->depth, item.depth);
  }
  for (InstancedItem& item : instanced_)
    item.groupDepth = std::find_if(groupDepths_.begin(), groupDepths_.end(), [&](const InstancedItem& g) {
                        return sameGroup(g, item);
                      })->depth;
  std::stable_sort(instanced_.begin(), instanced_.end(), [](const InstancedItem& a, const InstancedItem& b) {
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
  for (std::size_t i = 0; i < instanced_.size();) {
    std::size_t end = i;
    shared.mesh = instanced_[i].mesh;
    shared.highlight = instanced_[i].instance.highlight > 0;
    instanceData_.clear();
    while (end < instanced_.size() && sameGroup(instanced_[end], instanced_[i]))
      instanceData_.push_back(instanced_[end++].instance);
    // The outline pass takes copies of the outlined ones, after the rest.
    const std::size_t shaded = instanceData_.size();
    for (std::size_t k = 0; k < shaded; ++k)
      if (instanceData_[k].outlineWidth > 0) instanceData_.push_back(instanceData_[k]);
    shared.outlined = instanceData_.size() - shaded;
    shared.outline = shared.outlined > 0;
    if (shaded == 1 && !shared.outline) {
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
  for (const MeshDraw& later : deferred_)
    backend_->DrawMesh(later);
}

float Renderer::Magnification(const SpriteRenderer& s, const Mat4& viewProjection, Vec2 viewSize) const {
  const Sprite& sp = *s.GetSprite();
  const Mat4& m = s.Object().LocalToWorld();
  Vec2 size = sp.WorldSize();
  Vec3 corner = Vec3(m[3]) - Vec3(m[0]) * (sp.pivot.x * size.x) - Vec3(m[1]) * (sp.pivot.y * size.y);
  Vec2 screen[3];
  const Vec3 points[3] = {corner, corner + Vec3(m[0]) * size.x, corner + Vec3(m[1]) * size.y};
  for (int i = 0; i < 3; ++i) {
    Vec4 clip = viewProjection * Vec4(points[i], 1);
    if (clip.w <= 1e-5f) return 0;  // behind the eye: nothing to measure
    screen[i] = Vec2(clip) / clip.w * 0.5f * viewSize;
  }
  return std::max(glm::length(screen[1] - screen[0]) / sp.size.x, glm::length(screen[2] - screen[0]) / sp.size.y);
}

bool Renderer::MakeDetailRoom(std::size_t bytes, std::uint64_t frame) {
  if (bytes > detailBudget_) return false;
  while (detailBytes_ + bytes > detailBudget_) {
    auto oldest = details_.end();
    for (auto d = details_.begin(); d != details_.end(); ++d)
      if (d->second.state == DetailCopy::State::Ready && d->second.lastFrame < frame &&
          (oldest == details_.end() || d->second.lastFrame < oldest->second.lastFrame))
        oldest = d;
    if (oldest == details_.end()) return false;
    backend_->DestroyTexture(oldest->second.texture);
    detailBytes_ -= oldest->second.bytes;
    details_.erase(oldest);
  }
  return true;
}

void Renderer::SetDetailBudget(std::size_t bytes) {
  detailBudget_ = bytes;
  MakeDetailRoom(0, frame_ + 1);
}

TextureHandle Renderer::DetailTexture(const Sprite& sprite) {
  auto it = details_.find(sprite.detailPage);
  if (it != details_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture;
  }
  int skip = Screen::Settings().quality.textureQuality;
  // The finest level kept, and a third more for the smaller ones.
  std::size_t bytes =
      (static_cast<std::size_t>(sprite.detailSize.x) * static_cast<std::size_t>(sprite.detailSize.y) * 4 >>
       (2 * skip)) *
      4 / 3;
  // Copies drawn in this frame stay.
  if (!Engine::Exists() || !MakeDetailRoom(bytes, frame_)) return 0;
  ContentDatabase* db = Engine::Get().FindSystem<ContentDatabase>();
  std::optional<std::string> data = db ? db->ReadFile(sprite.detailPage) : std::nullopt;
  DetailCopy copy;
  copy.lastFrame = frame_;
  if (!data) {
    // Remembered, so that it is neither read nor reported again.
    Log::Error("the sharper copy '{}' is missing", sprite.detailPage);
    copy.state = DetailCopy::State::Missing;
    details_.emplace(sprite.detailPage, copy);
    return 0;
  }
  copy.bytes = bytes;
  detailBytes_ += bytes;
  details_.emplace(sprite.detailPage, copy);
  auto image = std::make_shared<std::optional<AtlasPageImage>>();
  auto stored = std::make_shared<std::string>(std::move(*data));
  // The levels the quality skips are never drawn, so they are not kept.
  Engine::Get().Worker().Run([image, stored, skip] { *image = DecodeAtlasPage(*stored, skip); },
                             [this, alive = std::weak_ptr<int>(alive_), page = sprite.detailPage, image] {
                               if (!alive.lock()) return;
                               auto at = details_.find(page);
                               if (at == details_.end()) return;
                               DetailCopy& c = at->second;
                               if (*image) {
                                 c.texture = backend_->CreateTexture((*image)->width, (*image)->height,
                                                                     (*image)->pixels.data(), true, 0);
                                 c.state = DetailCopy::State::Ready;
                                 return;
                               }
                               Log::Error("the sharper copy '{}' is damaged", page);
                               detailBytes_ -= c.bytes;
                               c.bytes = 0;
                               c.state = DetailCopy::State::Missing;
                             });
  return 0;
}

void Renderer::CollectSprites(const Camera& camera) {
  items_.clear();
  Vec3 eye = camera.Object().Position();
  Vec3 forward = camera.Object().Forward();
  const Mat4 viewProjection = camera.ViewProjection();
  const Vec4 rect = camera.PixelRect();
  for (SpriteRenderer* s : RenderList<SpriteRenderer>::All()) {
    const Sprite* sprite = s->GetSprite();
    if (!sprite || !s->IsActiveAndEnabled() || !camera.Sees(s->Object().Layer())) continue;
    float depth = glm::dot(s->Object().Position() - eye, forward);
    TextureHandle texture = 0;
    if (sprite->HasDetail() && s->DrawMode() == SpriteDrawMode::Simple &&
        Magnification(*s, viewProjection, {rect.z, rect.w}) * static_cast<float>(1 << pageLevel_) / pageFit_ >
            kDetailMagnification)
      texture = DetailTexture(*sprite);
    bool detail = texture != 0;
    if (!detail) texture = sprite->Texture();
    items_.push_back({s->SortingLayer(), s->SortingOrder(), depth, texture, s->Sequence(), s, false, detail});
  }
  bool anyShadow = false;
  for (BlobShadow* b : RenderList<BlobShadow>::All()) {
    if (!b->IsActiveAndEnabled() || !camera.Sees(b->Object().Layer())) continue;
    Vec3 p = b->Object().Position();
    p.y = b->GroundHeight();
    if (!anyShadow) ShadowTexture();
    anyShadow = true;
    items_.push_back({b->SortingLayer(), b->SortingOrder(), glm::dot(p - eye, forward), shadowTexture_, b->Sequence(),
                      b, true, false});
  }
  std::sort(items_.begin(), items_.end(), [](const SpriteItem& a, const SpriteItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // far ones first
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.sequence < b.sequence;
  });
}

void Renderer::WriteSprites(const Mat4& viewProjection) {
  vertices_.clear();
  quads_.clear();
  std::uint32_t group = 0;
  auto quad = [this, &group](TextureHandle texture, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec4 uv,
                             std::uint32_t color) {
    // a bottom left, b bottom right, c top right, d top left; uv is left, top, right, bottom.
    vertices_.push_back({a.x, a.y, a.z, uv.x, uv.w, color});
    vertices_.push_back({b.x, b.y, b.z, uv.z, uv.w, color});
    vertices_.push_back({c.x, c.y, c.z, uv.z, uv.y, color});
    vertices_.push_back({d.x, d.y, d.z, uv.x, uv.y, color});
    quads_.push_back({texture, group, Vec4(0)});
  };

  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SpriteItem& item = items_[i];
    if (i > 0 && (item.layer != items_[i - 1].layer || item.order != items_[i - 1].order)) ++group;
    if (item.shadow) {
      const auto* b = static_cast<const BlobShadow*>(item.source);
      Vec3 p = b->Object().Position();
      // Higher up, the shadow shrinks and fades.
      float lift = std::max(p.y - b->GroundHeight(), 0.0f);
      float k = std::clamp(1.0f - lift * 0.3f, 0.45f, 1.0f);
      Vec3 s = b->Object().LossyScale();
      float hx = b->Size().x * 0.5f * k * std::abs(s.x), hz = b->Size().y * 0.5f * k * std::abs(s.z);
      float y = b->GroundHeight() + 0.004f;
      std::uint32_t color = PackPremultiplied({0.16f, 0.09f, 0.05f, b->Opacity() * k}, false);
      quad(item.texture, {p.x - hx, y, p.z - hz}, {p.x + hx, y, p.z - hz}, {p.x + hx, y, p.z + hz},
           {p.x - hx, y, p.z + hz}, {0, 0, 1, 1}, color);
      continue;
    }
    const auto* s = static_cast<const SpriteRenderer*>(item.source);
    const Sprite& sp = *s->GetSprite();
    const Mat4& m = s->Object().LocalToWorld();
    Vec3 origin(m[3]), ax(m[0]), ay(m[1]);
    auto at = [&](float x, float y) { return origin + ax * (s->FlipX() ? -x : x) + ay * (s->FlipY() ? -y : y); };
    std::uint32_t color = PackPremultiplied(s->GetColor(), s->Additive());
    if (s->DrawMode() == SpriteDrawMode::Simple || sp.border == Vec4(0)) {
      Vec2 size = s->DrawMode() == SpriteDrawMode::Sliced ? s->Size() : sp.WorldSize();
      float x0 = -sp.pivot.x * size.x, y0 = -sp.pivot.y * size.y;
      // The sharper copy is a whole page.
      quad(item.texture, at(x0, y0), at(x0 + size.x, y0), at(x0 + size.x, y0 + size.y), at(x0, y0 + size.y),
           item.detail ? Vec4(0, 0, 1, 1) : sp.uv, color);
      continue;
    }
    // Nine slices: corners keep their size, edges and middle stretch.
    Vec2 size = s->Size();
    Vec4 bw = sp.border / sp.pixelsPerUnit;  // left, bottom, right, top in world units
    float fx = std::min(1.0f, size.x / std::max(bw.x + bw.z, 1e-6f));
    float fy = std::min(1.0f, size.y / std::max(bw.y + bw.w, 1e-6f));
    float x0 = -sp.pivot.x * size.x, y0 = -sp.pivot.y * size.y;
    float xs[4] = {x0, x0 + bw.x * fx, x0 + size.x - bw.z * fx, x0 + size.x};
    float ys[4] = {y0, y0 + bw.y * fy, y0 + size.y - bw.w * fy, y0 + size.y};
    float du = (sp.uv.z - sp.uv.x) / sp.size.x, dv = (sp.uv.w - sp.uv.y) / sp.size.y;
    float us[4] = {sp.uv.x, sp.uv.x + sp.border.x * du, sp.uv.z - sp.border.z * du, sp.uv.z};
    float vs[4] = {sp.uv.w, sp.uv.w - sp.border.y * dv, sp.uv.y + sp.border.w * dv, sp.uv.y};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        quad(item.texture, at(xs[i], ys[j]), at(xs[i + 1], ys[j]), at(xs[i + 1], ys[j + 1]), at(xs[i], ys[j + 1]),
             {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
      }
    }
  }
  BatchQuads(viewProjection);
}

void Renderer::BatchQuads(const Mat4& viewProjection) {
  const std::size_t n = quads_.size();
  constexpr float kHuge = 1e30f;
  for (std::size_t q = 0; q < n; ++q) {
    Vec4 r(kHuge, kHuge, -kHuge, -kHuge);
    for (std::size_t v = 0; v < 4; ++v) {
      const SpriteVertex& sv = vertices_[q * 4 + v];
      Vec4 p = viewProjection * Vec4(sv.x, sv.y, sv.z, 1);
      if (p.w <= 1e-6f) {
        // Reaching behind the eye: it may cover anything, so nothing passes it.
        r = Vec4(-kHuge, -kHuge, kHuge, kHuge);
        break;
      }
      r.x = std::min(r.x, p.x / p.w);
      r.y = std::min(r.y, p.y / p.w);
      r.z = std::max(r.z, p.x / p.w);
      r.w = std::max(r.w, p.y / p.w);
    }
    quads_[q].rect = r;
  }
  // Quads that only touch along an edge (tiles of a floor) do not overlap.
  constexpr float kTouch = 1e-5f;
  auto overlaps = [](const Vec4& a, const Vec4& b) {
    return a.x < b.z - kTouch && b.x < a.z - kTouch && a.y < b.w - kTouch && b.y < a.w - kTouch;
  };
  // How far back a quad looks for its texture; bounds the cost of a busy run.
  constexpr std::size_t kLookBack = 96;
  quadOrder_.clear();
  std::size_t runStart = 0;
  for (std::size_t q = 0; q < n; ++q) {
    if (q > 0 && quads_[q].group != quads_[q - 1].group) runStart = quadOrder_.size();
    // A quad wholly off the view is not drawn.
    const Vec4& r = quads_[q].rect;
    if (r.x > 1 || r.z < -1 || r.y > 1 || r.w < -1) continue;
    std::size_t at = quadOrder_.size();
    for (std::size_t k = quadOrder_.size(), steps = 0; k > runStart && steps < kLookBack; --k, ++steps) {
      const QuadInfo& placed = quads_[quadOrder_[k - 1]];
      if (placed.texture == quads_[q].texture) {
        at = k;
        break;
      }
      if (overlaps(placed.rect, quads_[q].rect)) break;
    }
    quadOrder_.insert(quadOrder_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(q));
  }
  orderedVertices_.clear();
  batches_.clear();
  for (std::uint32_t q : quadOrder_) {
    auto first = static_cast<std::uint32_t>(orderedVertices_.size() / 4);
    const auto at = vertices_.begin() + static_cast<std::ptrdiff_t>(q) * 4;
    orderedVertices_.insert(orderedVertices_.end(), at, at + 4);
    const TextureHandle texture = quads_[q].texture;
    if (!batches_.empty() && batches_.back().texture == texture) {
      batches_.back().quadCount++;
    } else {
      batches_.push_back({texture, first, 1});
    }
  }
  vertices_.swap(orderedVertices_);
}

void Renderer::ApplyPageLevel() {
  const int shorter = std::min(Screen::Width(), Screen::Height());
  const bool halved = shorter > 0 && shorter <= 1200;
  const int level = Screen::Settings().quality.textureQuality + (halved ? 1 : 0);
  // Halved, the art suits a surface 1080 pixels tall; a smaller one takes it
  // smaller still, down to two thirds, rather than minifying every sprite.
  const float fit = halved ? std::clamp(static_cast<float>(shorter) / 1080.0f, 2.0f / 3.0f, 1.0f) : 1.0f;
  if (level == pageLevel_ && fit == pageFit_) return;
  pageLevel_ = level;
  pageFit_ = fit;
  bool released = false;
  for (auto p = pages_.begin(); p != pages_.end();) {
    if (!p->second.fromContent) {
      ++p;
      continue;
    }
    if (p->second.texture) backend_->DestroyTexture(p->second.texture);
    pageBytes_ -= p->second.bytes;
    p = pages_.erase(p);
    released = true;
  }
  if (released) epoch_ = ++nextEpoch;
}

TextureHandle Renderer::PageTexture(const std::string& page) {
  ApplyPageLevel();
  auto it = pages_.find(page);
  if (it != pages_.end()) return it->second.texture;
  PageCopy copy;
  copy.fromContent = true;
  ContentDatabase* db = Engine::Exists() ? Engine::Get().FindSystem<ContentDatabase>() : nullptr;
  // A page drawn halved comes from its copy stored halved when it has one.
  std::optional<AtlasPageImage> image;
  if (db && pageLevel_ > 0) {
    if (std::optional<std::string> half = db->ReadFile(HalfPageEntry(page)))
      image = DecodeAtlasPage(*half, pageLevel_ - 1);
  }
  if (!image) {
    std::optional<std::string> data = db ? db->ReadFile(page) : std::nullopt;
    image = data ? DecodeAtlasPage(*data, pageLevel_) : std::nullopt;
  }
  if (image && pageFit_ < 1) {
    ScaleAtlasPage(*image, static_cast<int>(std::ceil(static_cast<float>(image->width) * pageFit_)),
                   static_cast<int>(std::ceil(static_cast<float>(image->height) * pageFit_)));
  }
  if (image) {
    copy.texture = backend_->CreateTexture(image->width, image->height, image->pixels.data(), true, 0);
    copy.bytes = image->pixels.size() * 4 / 3;
    pageBytes_ += copy.bytes;
    if (copy.texture >= drawnFrame_.size()) drawnFrame_.resize(copy.texture + 1, 0);
    drawnFrame_[copy.texture] = frame_;
  } else {
    // Remembered without a texture, so that it is neither read nor reported again.
    Log::Error("the atlas page '{}' is missing or damaged", page);
  }
  pages_.emplace(page, copy);
  return copy.texture;
}

void Renderer::ReleaseUnusedPages() {
  bool released = false;
  while (pageBytes_ > pageBudget_) {
    auto oldest = pages_.end();
    std::uint64_t oldestFrame = 0;
    for (auto p = pages_.begin(); p != pages_.end(); ++p) {
      if (!p->second.fromContent || !p->second.texture) continue;
      const std::uint64_t drawn = drawnFrame_[p->second.texture];
      if (drawn >= graceFrom_ && drawn + kPageGraceFrames >= frame_) continue;
      if (oldest == pages_.end() || drawn < oldestFrame) oldest = p, oldestFrame = drawn;
    }
    if (oldest == pages_.end()) break;
    backend_->DestroyTexture(oldest->second.texture);
    pageBytes_ -= oldest->second.bytes;
    pages_.erase(oldest);
    released = true;
  }
  // Sprites that held a released page ask again, and load it again when drawn.
  if (released) epoch_ = ++nextEpoch;
}

std::size_t Renderer::LoadedPageCount() const {
  std::size_t n = 0;
  for (auto& [name, copy] : pages_)
    if (copy.fromContent && copy.texture) ++n;
  return n;
}

void Renderer::AddPage(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba) {
  auto old = pages_.find(name);
  if (old != pages_.end()) {
    if (old->second.texture) backend_->DestroyTexture(old->second.texture);
    if (old->second.fromContent) pageBytes_ -= old->second.bytes;
    pages_.erase(old);
  }
  PageCopy copy;
  copy.texture = backend_->CreateTexture(width, height, rgba.data(), true, 0);
  pages_.emplace(name, copy);
  epoch_ = ++nextEpoch;
}

MeshHandle Renderer::PrimitiveMesh(const PrimitiveKey& key) {
  for (auto& [k, h] : meshes_)
    if (k == key) return h;
  MeshData data = BuildPrimitive(key);
  MeshHandle h = backend_->CreateMesh(data.vertices, data.indices);
  meshes_.emplace_back(key, h);
  return h;
}

TextureHandle Renderer::ShadowTexture() {
  int res = Screen::Settings().quality.shadowResolution;
  if (shadowTexture_ && res == shadowResolution_) return shadowTexture_;
  if (shadowTexture_) backend_->DestroyTexture(shadowTexture_);
  shadowResolution_ = res;
  int n = 32 << res;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const auto side = static_cast<float>(n);
      float dx = (static_cast<float>(x) + 0.5f) / side * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / side * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Even over most of it, soft at the rim.
      float t = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
      auto a = static_cast<std::uint8_t>(std::lround(t * t * (3 - 2 * t) * 255));
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      p[0] = p[1] = p[2] = p[3] = a;
    }
  }
  shadowTexture_ = backend_->CreateTexture(n, n, pixels.data(), true, 0);
  return shadowTexture_;
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& out) {
  out.resize(static_cast<std::size_t>(Screen::Width()) * Screen::Height() * 4);
  return backend_->ReadPixels(0, 0, Screen::Width(), Screen::Height(), out.data());
}

}  // namespace engine
