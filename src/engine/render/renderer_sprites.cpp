// The sprite pass: sprites and blob shadows collected from the scene, sorted,
// written into quads and batched by page.

#include "engine/render/renderer.h"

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

std::uint32_t PackPremultiplied(const Color& c, bool additive) {
  auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return q(c.r * a) | q(c.g * a) << 8 | q(c.b * a) << 16 | (additive ? 0u : q(a) << 24);
}

}  // namespace

bool Renderer::DrawnBefore(const SpriteItem& a, const SpriteItem& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;  // far ones first
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.sequence < b.sequence;
}

void Renderer::CollectSprites(const Camera& camera) {
  items_.clear();
  wash_ = {0, 0, 0, 0};
  Vec3 eye = camera.Object().Position();
  Vec3 forward = camera.Object().Forward();
  const Mat4 viewProjection = camera.ViewProjection();
  const Vec4 rect = camera.PixelRect();
  const bool washable = camera.clearFlags == CameraClear::SolidColor;
  for (SpriteRenderer* s : RenderList<SpriteRenderer>::All()) {
    const Sprite* sprite = s->GetSprite();
    if (!sprite || !s->IsActiveAndEnabled() || !camera.Sees(s->Object().Layer())) continue;
    float depth = glm::dot(s->Object().Position() - eye, forward);
    if (s->Wash() && washable) {
      const SpriteItem at{s->SortingLayer(), s->SortingOrder(), depth, 0, s->Sequence(), s, false, false};
      if (s->GetColor().a > 0 && (wash_.a <= 0 || DrawnBefore(at, washAt_))) {
        // In range, as the quad's colour would be.
        const Color c = s->GetColor();
        auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
        wash_ = {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
        washAt_ = at;
      }
      continue;
    }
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
  std::sort(items_.begin(), items_.end(), DrawnBefore);
}

void Renderer::WriteSprites(const Mat4& viewProjection) {
  vertices_.clear();
  quads_.clear();
  std::uint32_t group = 0;
  bool ground = false, washed = false;
  auto quad = [this, &group, &ground, &washed](TextureHandle texture, const Vec3& a, const Vec3& b, const Vec3& c,
                                               const Vec3& d, Vec4 uv, std::uint32_t color) {
    // a bottom left, b bottom right, c top right, d top left; uv is left, top, right, bottom.
    vertices_.push_back({a.x, a.y, a.z, uv.x, uv.w, color});
    vertices_.push_back({b.x, b.y, b.z, uv.z, uv.w, color});
    vertices_.push_back({c.x, c.y, c.z, uv.z, uv.y, color});
    vertices_.push_back({d.x, d.y, d.z, uv.x, uv.y, color});
    quads_.push_back({texture, group, ground, washed, Vec4(0)});
  };

  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SpriteItem& item = items_[i];
    // What lies under the wash is drawn apart from the rest: no quad moves past it.
    const bool under = wash_.a > 0 && DrawnBefore(item, washAt_);
    if (i > 0 && (item.layer != items_[i - 1].layer || item.order != items_[i - 1].order || under != washed)) ++group;
    ground = item.layer < 0;
    washed = under;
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
    int behind = 0;
    for (std::size_t v = 0; v < 4; ++v) {
      const SpriteVertex& sv = vertices_[q * 4 + v];
      Vec4 p = viewProjection * Vec4(sv.x, sv.y, sv.z, 1);
      if (p.w <= 1e-6f) {
        ++behind;
        continue;
      }
      r.x = std::min(r.x, p.x / p.w);
      r.y = std::min(r.y, p.y / p.w);
      r.z = std::max(r.z, p.x / p.w);
      r.w = std::max(r.w, p.y / p.w);
    }
    // Wholly behind the eye it shows nothing (the bounds stay empty, off the
    // view); reaching behind it, it may cover anything, so nothing passes it.
    if (behind > 0 && behind < 4) r = Vec4(-kHuge, -kHuge, kHuge, kHuge);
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
  groundBatches_ = washedBatches_ = 0;
  const QuadInfo* last = nullptr;
  for (std::uint32_t q : quadOrder_) {
    auto first = static_cast<std::uint32_t>(orderedVertices_.size() / 4);
    const auto at = vertices_.begin() + static_cast<std::ptrdiff_t>(q) * 4;
    orderedVertices_.insert(orderedVertices_.end(), at, at + 4);
    // Sorting layers come in order, so the ground's quads are the first, as
    // are those under the wash; a batch is of one kind.
    const QuadInfo& info = quads_[q];
    if (last && last->texture == info.texture && last->ground == info.ground && last->washed == info.washed) {
      batches_.back().quadCount++;
    } else {
      batches_.push_back({info.texture, first, 1});
    }
    last = &info;
    if (info.ground) groundBatches_ = batches_.size();
    if (info.washed) washedBatches_ = batches_.size();
  }
  vertices_.swap(orderedVertices_);
}

}  // namespace engine
