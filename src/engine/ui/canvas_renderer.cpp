/*
 * Turns the canvases and world texts of a frame into one vertex list and a list of batches for the
 * back-end. A walk down each canvas's objects adds quads to scratch_ and groups them into
 * elements; Flush then orders the elements, copies their quads to vertices_ and merges neighbours
 * of equal state into batches. Screen canvases and world-space ones take separate entry points but
 * share these buffers and the stencil, level and plane state, so each pass must begin and end with
 * that state in order. Masks change the stencil between flushes, which is why they split a canvas
 * into several.
 */
#include "engine/ui/canvas_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_list.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Premultiplies by alpha and puts red in the lowest byte. For example, (1, 0.5, 0, 0.5) gives 128,
// 64, 0 and 128, that is 0x80004080. Channels are clamped after the multiplication, so a red of 2
// at alpha 0.5 still packs as full red.
std::uint32_t Pack(const Color& c) {
  auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return q(c.r * a) | q(c.g * a) << 8 | q(c.b * a) << 16 | q(a) << 24;
}

Color Times(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vec3 At(const Mat4& m, float x, float y) {
  return Vec3(m * Vec4(x, y, 0, 1));
}

// Where a ray from `c` (inside the unit square or on its edge) at `degrees`
// leaves the square.
Vec2 RayExit(Vec2 c, float degrees) {
  float a = glm::radians(degrees);
  Vec2 d(std::cos(a), std::sin(a));
  float best = 1e9f;
  auto consider = [&](float t) {
    // A centre lying on an edge meets that edge at t = 0, which is no exit. From the corner (0, 0)
    // at 0 degrees, t = 0 is dropped and t = 1 gives (1, 0).
    if (t <= 1e-5f || t >= best) return;
    Vec2 p = c + d * t;
    if (p.x >= -1e-4f && p.x <= 1 + 1e-4f && p.y >= -1e-4f && p.y <= 1 + 1e-4f) best = t;
  };
  if (std::abs(d.x) > 1e-6f) consider((0 - c.x) / d.x), consider((1 - c.x) / d.x);
  if (std::abs(d.y) > 1e-6f) consider((0 - c.y) / d.y), consider((1 - c.y) / d.y);
  // No edge was met, as when the ray points out of the square from its border; the centre itself
  // is returned and the triangle has no area.
  if (best > 1e8f) return c;
  return glm::clamp(c + d * best, Vec2(0), Vec2(1));
}

// `v` made one long, or `fallback` when it has no length.
Vec3 SafeNormal(const Vec3& v, const Vec3& fallback) {
  const float length = glm::length(v);
  return length > 0 ? v / length : fallback;
}

CanvasRenderer* shared = nullptr;

}  // namespace

CanvasRenderer& CanvasRenderer::Shared() {
  // Created on first use and registered as a render pass just that once. The reserved buffers are
  // cleared rather than freed between frames, so their capacity carries over.
  if (!shared) {
    shared = new CanvasRenderer();  // lives for the process, like the pass list
    shared->roots_.reserve(16);
    shared->vertices_.reserve(4096);
    shared->scratch_.reserve(4096);
    shared->elements_.reserve(256);
    shared->order_.reserve(256);
    shared->batches_.reserve(64);
    AddRenderPass(shared);
  }
  return *shared;
}

bool CanvasRenderer::Element::SameBatch(const Element& o) const {
  // Two clips that are off are equal whatever their rectangles hold.
  bool sameClip = clip.on == o.clip.on && (!clip.on || (clip.x == o.clip.x && clip.y == o.clip.y &&
                                                        clip.width == o.clip.width && clip.height == o.clip.height));
  return texture == o.texture && field == o.field && sameClip && stencil == o.stencil && level == o.level &&
         cut == o.cut;
}

// Corners and texture coordinates are matched by index. The stencil step, level and cut come from
// the members, so they must be set before the call. An element is a contiguous run of scratch_
// quads, which is why a first index and a count describe it.
void CanvasRenderer::Quad(TextureHandle texture, bool field, const Clip& clip, const Vec3 (&p)[4], const Vec2 (&uv)[4],
                          std::uint32_t color, std::uint32_t outline, float edge) {
  auto quad = static_cast<std::uint32_t>(scratch_.size() / 4);
  for (int i = 0; i < 4; ++i)
    scratch_.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, color, outline, edge});
  Element e;
  e.texture = texture;
  e.field = field;
  e.clip = clip;
  e.stencil = stencil_;
  e.level = level_;
  e.cut = cut_;
  // A graphic with several quads, such as a sliced image, stays one element with one bounding box.
  // A change of state within it, such as text moving on to another glyph page, starts a new
  // element.
  if (!open_ || elements_.empty() || !elements_.back().SameBatch(e)) {
    e.firstQuad = quad;
    e.x0 = e.x1 = p[0].x;
    e.y0 = e.y1 = p[0].y;
    elements_.push_back(e);
    open_ = true;
  }
  Element& cur = elements_.back();
  cur.quadCount++;
  for (const Vec3& v : p) {
    cur.x0 = std::min(cur.x0, v.x), cur.x1 = std::max(cur.x1, v.x);
    cur.y0 = std::min(cur.y0, v.y), cur.y1 = std::max(cur.y1, v.y);
  }
}

// Moves the collected elements into vertices_ and batches_, then empties the lists. With reorder,
// elements may be drawn out of hierarchy order to save batches; without it they keep the order
// they were added in.
void CanvasRenderer::Flush(bool reorder) {
  open_ = false;
  order_.clear();
  for (std::uint32_t i = 0; i < elements_.size(); ++i)
    order_.push_back(i);
  if (reorder) {
    // Each graphic's layer is one above the highest earlier graphic it
    // overlaps that cannot share its call, and that of the earlier ones that
    // can. Sorting by layer, then by texture, keeps every overlap in order.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      Element& e = elements_[i];
      int depth = 0;
      for (std::size_t j = 0; j < i; ++j) {
        const Element& o = elements_[j];
        // Boxes that merely touch do not overlap, so tiles laid edge to edge can share a layer.
        if (o.x0 >= e.x1 || e.x0 >= o.x1 || o.y0 >= e.y1 || e.y0 >= o.y1) continue;
        depth = std::max(depth, o.depth + (o.SameBatch(e) ? 0 : 1));
      }
      e.depth = depth;
    }
    // Take icon A, a label B over it, and icon C elsewhere with A's texture. Their depths are 0, 1
    // and 0, so the order becomes A, C, B and two batches do instead of three. Stencil step, level
    // and cut are not compared because they are constant among the elements of one reordered
    // flush. The index comes last since std::sort is not stable.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
      const Element &x = elements_[a], &y = elements_[b];
      if (x.depth != y.depth) return x.depth < y.depth;
      if (x.texture != y.texture) return x.texture < y.texture;
      if (x.field != y.field) return x.field < y.field;
      if (x.clip.on != y.clip.on) return x.clip.on < y.clip.on;
      if (x.clip.x != y.clip.x) return x.clip.x < y.clip.x;
      if (x.clip.y != y.clip.y) return x.clip.y < y.clip.y;
      if (x.clip.width != y.clip.width) return x.clip.width < y.clip.width;
      if (x.clip.height != y.clip.height) return x.clip.height < y.clip.height;
      return a < b;
    });
  }
  // Starts empty at each flush, so a batch never joins one from an earlier flush, even with equal
  // state. That keeps canvases and stencil steps apart.
  const Element* last = nullptr;
  for (std::uint32_t index : order_) {
    const Element& e = elements_[index];
    // Counted in quads, not vertices. The insertion follows in the same order as the batches, so
    // merging needs only a larger quadCount.
    auto first = static_cast<std::uint32_t>(vertices_.size() / 4);
    vertices_.insert(vertices_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(e.firstQuad) * 4,
                     scratch_.begin() + static_cast<std::ptrdiff_t>(e.firstQuad + e.quadCount) * 4);
    if (last && last->SameBatch(e)) {
      batches_.back().quadCount += e.quadCount;
    } else {
      UiBatch b;
      b.texture = e.texture;
      b.firstQuad = first;
      b.quadCount = e.quadCount;
      b.field = e.field;
      b.clipped = e.clip.on;
      b.clip[0] = e.clip.x, b.clip[1] = e.clip.y, b.clip[2] = e.clip.width, b.clip[3] = e.clip.height;
      b.stencil = e.stencil;
      b.stencilLevel = e.level;
      b.alphaCut = e.cut;
      batches_.push_back(b);
    }
    last = &e;
  }
  elements_.clear();
  scratch_.clear();
}

namespace {
// The live camera a camera canvas is drawn with; none draws it over everything.
const Camera* LiveCameraOf(const Canvas& c) {
  if (c.renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  auto* cam = dynamic_cast<Camera*>(c.worldCamera.Get());
  return cam && cam->IsActiveAndEnabled() ? cam : nullptr;
}
}  // namespace

void CanvasRenderer::DrawOverlay(Renderer& renderer) {
  DrawScreenCanvases(renderer, nullptr);
}

void CanvasRenderer::DrawAfterCamera(Renderer& renderer, const Camera& camera) {
  DrawScreenCanvases(renderer, &camera);
}

void CanvasRenderer::DrawScreenCanvases(Renderer& renderer, const Camera* camera) {
  roots_.clear();
  // An overlay canvas, or a camera canvas without a live camera, yields null here and matches only
  // the overlay pass. One with a live camera matches only that camera's pass, so no canvas is
  // taken by both.
  for (Canvas* c : LiveCanvases()) {
    if (c->IsActiveAndEnabled() && c->IsRoot() && c->renderMode != RenderMode::WorldSpace && LiveCameraOf(*c) == camera)
      roots_.push_back(c);
  }
  if (roots_.empty()) return;
  UseRenderer(renderer);
  // By sorting order; canvases of one order keep the order they were enabled in.
  for (std::size_t i = 1; i < roots_.size(); ++i) {
    // The strict comparison makes this insertion sort stable: orders 2, 0, 2 become 0, 2, 2 with
    // the first 2 still ahead of the other.
    for (std::size_t j = i; j > 0 && roots_[j - 1]->sortingOrder > roots_[j]->sortingOrder; --j)
      std::swap(roots_[j - 1], roots_[j]);
  }
  vertices_.clear();
  batches_.clear();
  stencil_ = UiStencil::Draw;
  level_ = 0;
  cut_ = 0;
  hidden_.clear();
  // DrawInCamera leaves the axes of its last world canvas here; screen particles must face the
  // screen instead.
  planeRight_ = {1, 0, 0};
  planeUp_ = {0, 1, 0};
  for (Canvas* c : roots_) {
    Clip clip;
    if (camera) {
      // A camera canvas keeps to its camera's viewport.
      Vec4 r = camera->PixelRect();
      clip = {true, static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
              static_cast<int>(std::lround(r.z)), static_cast<int>(std::lround(r.w))};
    }
    SceneObject& o = c->Object();
    // The walk starts at the canvas, so groups above a nested one are gathered first: two parents
    // at 0.5 start it at 0.25. Groups on the canvas object itself are left to Walk, or they would
    // count twice.
    float alpha = o.Parent() ? GroupStateOf(*o.Parent()).alpha : 1.0f;
    Walk(o, alpha, clip, true);
    Flush(true);  // each canvas draws over the ones before it
  }
  if (vertices_.empty()) return;
  if (camera) {
    // Over the camera's view, as the overlays are drawn over the surface.
    ViewSetup whole;
    whole.width = Screen::Width();
    whole.height = Screen::Height();
    renderer.Backend().SetView(whole);
  }
  // One unit is one pixel, with the origin at the bottom left and y upwards. The wide depth range
  // leaves room for elements moved or tilted out of the plane.
  Mat4 projection = glm::ortho(0.0f, static_cast<float>(Screen::Width()), 0.0f, static_cast<float>(Screen::Height()),
                               -10000.0f, 10000.0f);
  renderer.Backend().DrawUi(projection, vertices_, batches_, false);
}

// Draws an object, then its children in order, so children land over their parent. Alpha and clip
// are passed by value: what a group or mask changes reaches its subtree and not its siblings.
// `top` marks the canvas the walk began at.
void CanvasRenderer::Walk(SceneObject& o, float alpha, Clip clip, bool top) {
  if (!o.ActiveInHierarchy()) return;
  bool mask = false, showMask = true;
  const Mask* maskComponent = nullptr;
  for (auto& comp : o.Components()) {
    Component* c = comp.get();
    if (!top) {
      // Such a canvas counts as a root and gets its own walk, so going on here would draw it
      // twice. The starting canvas may be one itself, hence the test on top.
      if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested->overrideSorting && nested->Enabled()) return;
    }
    if (auto* g = dynamic_cast<CanvasGroup*>(c); g && g->Enabled()) {
      // An inherited 0.5 and a group at 0.8 give 0.4; if the group ignores its parents, the result
      // is 0.8.
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    } else if (auto* m = dynamic_cast<Mask*>(c); m && m->Enabled()) {
      mask = true;
      showMask = m->showMaskGraphic;
      maskComponent = m;
    }
  }
  auto* rt = o.GetComponent<RectTransform>();
  // Only this object's own drawing is skipped at zero alpha. The children are still visited, since
  // a group below that ignores its parents can be visible again.
  if (rt && (!mask || showMask) && alpha > 0) {
    const Mat4& m = o.LocalToWorld();
    for (auto& comp : o.Components()) {
      // Told by its exact type, which costs nothing beside a cast for every
      // component of every widget each frame (the system is final).
      if (&comp->Type() == &ComponentTypeOf<anim::ParticleSystem>()) {
        const auto& ps = static_cast<const anim::ParticleSystem&>(*comp);
        if (ps.drawOnCanvas && ps.IsActiveAndEnabled()) DrawParticles(ps, m, alpha, clip);
        EndGraphic();
        continue;
      }
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->IsActiveAndEnabled()) continue;
      // Holds the shapes of the enclosing masks that hide their graphic. StencilPass calls
      // DrawImage directly and so still draws them into the stencil.
      if (!hidden_.empty() && std::find(hidden_.begin(), hidden_.end(), g) != hidden_.end()) continue;
      Color color = Times(g->color, g->tint);
      color.a *= alpha;
      if (color.a <= 0) continue;
      if (auto* image = dynamic_cast<Image*>(g)) {
        DrawImage(*image, m, Pack(color), clip);
      } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        const UiRect& r = rt->Rect();
        Vec4 uv = raw->uvRect;  // x, y, width, height; v up from the bottom of the picture
        Vec3 p[4] = {At(m, r.x, r.y), At(m, r.x + r.width, r.y), At(m, r.x + r.width, r.y + r.height),
                     At(m, r.x, r.y + r.height)};
        // Vertices run from the bottom up but texture rows from the top down, hence 1 - y. A
        // uvRect of (0, 0, 1, 0.5) gives v from 1 at the bottom to 0.5 at the top, the lower half
        // of the picture.
        Vec2 t[4] = {
            {uv.x, 1 - uv.y}, {uv.x + uv.z, 1 - uv.y}, {uv.x + uv.z, 1 - uv.y - uv.w}, {uv.x, 1 - uv.y - uv.w}};
        Quad(raw->texture, false, clip, p, t, Pack(color));
      } else if (auto* text = dynamic_cast<Text*>(g)) {
        if (const text::TextLayout* layout = text->Layout()) {
          const UiRect& r = rt->Rect();
          auto outline = text->OutlineOf();
          if (outline) outline->first.a *= color.a;  // fades with the text
          DrawText(*layout, m, Vec2(r.x, r.y), 1, color, outline, clip);
        }
      }
      EndGraphic();
    }
  }
  // World canvases get no clip from a mask, as its rect need not lie parallel to the screen.
  if (mask && rt && !world_) {
    const UiRect& s = rt->ScreenRect();
    // Rounded outwards so that partly covered pixels stay: x 10.4 with width 20.2 becomes 10 to
    // 31. The result is then cut to the inherited clip, so nested masks can only narrow it.
    int x0 = static_cast<int>(std::floor(s.x)), y0 = static_cast<int>(std::floor(s.y));
    int x1 = static_cast<int>(std::ceil(s.x + s.width)), y1 = static_cast<int>(std::ceil(s.y + s.height));
    if (clip.on) {
      x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
      x1 = std::min(x1, clip.x + clip.width), y1 = std::min(y1, clip.y + clip.height);
    }
    clip = {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.width == 0 || clip.height == 0) return;  // nothing below can show
  }
  // Eight bits of stencil; deeper shapes clip to their rects alone.
  const Image* shape = mask && rt && !world_ && level_ < 255 ? maskComponent->Shape() : nullptr;
  // From here to PopShape there must be no early return: level_ and hidden_ would stay raised for
  // everything drawn afterwards.
  if (shape) PushShape(*maskComponent, *shape, *rt, clip);
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    Walk(o.Child(i), alpha, clip, false);
  if (shape) PopShape(*maskComponent, *shape, *rt, clip);
}

// Opens a stencil level for the subtree. A plain mask raises the pixels where the shape passes its
// threshold. An inverted one raises the whole rect and then lowers what the shape covers, leaving
// the surroundings. Every call needs a matching PopShape with the same clip, so that the same
// pixels are restored.
void CanvasRenderer::PushShape(const Mask& mask, const Image& shape, const RectTransform& rect, const Clip& clip) {
  Flush(true);  // what came before stays before the stencil changes
  // Raised before the passes, because Quad stamps the current level on each element.
  ++level_;
  if (mask.inverted) {
    StencilPass(UiStencil::Raise, 0, nullptr, &rect, clip);
    StencilPass(UiStencil::Lower, mask.alphaThreshold, &shape, nullptr, clip);
  } else {
    StencilPass(UiStencil::Raise, mask.alphaThreshold, &shape, nullptr, clip);
  }
  if (!mask.showMaskGraphic) hidden_.push_back(&shape);
}

void CanvasRenderer::PopShape(const Mask& mask, const Image& shape, const RectTransform& rect, const Clip& clip) {
  // The content must be emitted while its level is still in the stencil.
  Flush(true);
  // Only this level's pixels change, so the whole quad may lower them.
  if (mask.inverted) {
    StencilPass(UiStencil::Lower, 0, nullptr, &rect, clip);
  } else {
    StencilPass(UiStencil::Lower, 0, &shape, nullptr, clip);
  }
  // Comes after the lowering pass, which has to carry the level it undoes.
  --level_;
  if (!mask.showMaskGraphic) hidden_.pop_back();
}

// Draws the shape, or the rect when shape is null, as a stencil step of its own. The caller must
// have flushed first, since anything still pending would go out with it. The members return to
// plain drawing at the end.
void CanvasRenderer::StencilPass(UiStencil step, float cut, const Image* shape, const RectTransform* rect,
                                 const Clip& clip) {
  stencil_ = step;
  cut_ = cut;
  constexpr std::uint32_t white = 0xffffffffu;
  if (shape) {
    DrawImage(*shape, shape->Object().LocalToWorld(), white, clip);
  } else {
    const Mat4& m = rect->Object().LocalToWorld();
    const UiRect& r = rect->Rect();
    Vec3 p[4] = {At(m, r.x, r.y), At(m, r.x + r.width, r.y), At(m, r.x + r.width, r.y + r.height),
                 At(m, r.x, r.y + r.height)};
    Vec2 t[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Quad(0, false, clip, p, t, white);
  }
  EndGraphic();
  // Emitted at once: left in the list, the step could be sorted in among the mask's content by the
  // next reordering flush.
  Flush(false);
  stencil_ = UiStencil::Draw;
  cut_ = 0;
}

void CanvasRenderer::DrawImage(const Image& image, const Mat4& m, std::uint32_t color, const Clip& clip) {
  const auto* rt = image.Object().GetComponent<RectTransform>();
  UiRect r = rt->Rect();
  const Sprite* sp = image.sprite;
  TextureHandle texture = sp ? sp->Texture() : 0;
  Vec4 uv = sp ? sp->uv : Vec4(0, 0, 1, 1);  // left, top, right, bottom

  if (image.type == ImageType::Sliced && sp && sp->border != Vec4(0)) {
    // Corners keep their size (a sprite pixel is a canvas unit at 100 pixels
    // to the unit), edges and middle stretch; a rect too small for the
    // borders shrinks them alike.
    Vec4 bw = sp->border * (100.0f / std::max(sp->pixelsPerUnit, 1e-3f));
    // Each axis shrinks by its own factor. Borders of 30 and 30 in a width of 40 give 2/3, so each
    // takes 20 and the middle column vanishes. The lower bound avoids dividing by zero when a side
    // has no borders.
    float fx = std::min(1.0f, r.width / std::max(bw.x + bw.z, 1e-6f));
    float fy = std::min(1.0f, r.height / std::max(bw.y + bw.w, 1e-6f));
    float xs[4] = {r.x, r.x + bw.x * fx, r.x + r.width - bw.z * fx, r.x + r.width};
    float ys[4] = {r.y, r.y + bw.y * fy, r.y + r.height - bw.w * fy, r.y + r.height};
    float du = (uv.z - uv.x) / sp->size.x, dv = (uv.w - uv.y) / sp->size.y;
    // The picture is cut at the full border even where the corners were shrunk, so a small corner
    // still shows all of its art. With u from 0 to 0.5 over 100 sprite pixels, a left border of 20
    // ends at 0.1. The border holds left, bottom, right, top.
    float us[4] = {uv.x, uv.x + sp->border.x * du, uv.z - sp->border.z * du, uv.z};
    float vs[4] = {uv.w, uv.w - sp->border.y * dv, uv.y + sp->border.w * dv, uv.y};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // Columns and rows without extent add no quad.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        Vec3 p[4] = {At(m, xs[i], ys[j]), At(m, xs[i + 1], ys[j]), At(m, xs[i + 1], ys[j + 1]),
                     At(m, xs[i], ys[j + 1])};
        Vec2 t[4] = {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
        Quad(texture, false, clip, p, t, color);
      }
    }
    return;
  }

  // Fits the picture inside the rect and centres it. A square sprite in a 200 x 100 rect becomes
  // 100 wide and moves right by 50. The fill below then works on this smaller rect.
  if (image.preserveAspect && sp && sp->size.x > 0 && sp->size.y > 0 && r.width > 0 && r.height > 0) {
    float aspect = sp->size.x / sp->size.y;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  // A part of the rect in fractions, with the matching part of the picture.
  auto part = [&](float nx0, float ny0, float nx1, float ny1) {
    float x0 = r.x + nx0 * r.width, x1 = r.x + nx1 * r.width;
    float y0 = r.y + ny0 * r.height, y1 = r.y + ny1 * r.height;
    // Position and texture are cut by the same fractions, so a partial fill reveals the picture
    // instead of squeezing it. v starts at uv.w because y = 0 is the bottom.
    float u0 = uv.x + (uv.z - uv.x) * nx0, u1 = uv.x + (uv.z - uv.x) * nx1;
    float v0 = uv.w + (uv.y - uv.w) * ny0, v1 = uv.w + (uv.y - uv.w) * ny1;
    Vec3 p[4] = {At(m, x0, y0), At(m, x1, y0), At(m, x1, y1), At(m, x0, y1)};
    Vec2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(texture, false, clip, p, t, color);
  };
  if (image.type != ImageType::Filled) {
    part(0, 0, 1, 1);
    return;
  }
  float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  switch (image.fillMethod) {
    // Origin 1 fills from the right or the top, any other value from the left or the bottom. An
    // amount of 0.3 from the right covers 0.7 to 1.
    case FillMethod::Horizontal: image.fillOrigin == 1 ? part(1 - amount, 0, 1, 1) : part(0, 0, amount, 1); return;
    case FillMethod::Vertical: image.fillOrigin == 1 ? part(0, 1 - amount, 1, 1) : part(0, 0, 1, amount); return;
    default: Radial(texture, clip, m, r, uv, image, color); return;
  }
}

// Particle positions go to the quads as they are; the matrix supplies only a scale, taken from its
// x axis and used for both directions. The particles get the clip and the inherited alpha like
// other graphics.
void CanvasRenderer::DrawParticles(const anim::ParticleSystem& system, const Mat4& m, float alpha, const Clip& clip) {
  if (system.ParticleCount() == 0) return;
  const Sprite* sp = system.sprite;
  TextureHandle texture = sp ? sp->Texture() : 0;
  Vec4 uv = sp ? sp->uv : Vec4(0, 0, 1, 1);  // left, top, right, bottom
  // Facing the canvas, at the object's scale: an object turned to emit in
  // the canvas's plane still shows its particles face on.
  const Vec3 right = planeRight_, up = planeUp_;
  const float scale = glm::length(Vec3(m[0]));
  const Vec2 t[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  for (const anim::ParticleView& p : system.Particles()) {
    Color c = p.color;
    c.a *= alpha;
    if (c.a <= 0) continue;
    std::uint32_t packed = Pack(c);
    // Cleared after packing, so the colour channels already carry the fade; zeroing alpha
    // beforehand would have made them black.
    if (system.additive) packed &= 0x00ffffffu;  // premultiplied with no cover: the light adds
    const float half = p.size * scale * 0.5f;
    const float s = std::sin(glm::radians(p.rotation)), k = std::cos(glm::radians(p.rotation));
    // The half-extents are turned together, anticlockwise for a positive rotation: at 90 degrees r
    // points along up and u along minus right.
    const Vec3 r = (right * k + up * s) * half;
    const Vec3 u = (up * k - right * s) * half;
    const Vec3 q[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    Quad(texture, false, clip, q, t, packed);
  }
}

// Fills a sector with triangles fanned out from the centre c. Example: a full-circle fill at 0.5,
// clockwise from the bottom, starts at -90 and sweeps 180 degrees. The corners at 45 and 135 along
// it give cuts 0, 45, 135 and 180, so three triangles cover the left half.
void CanvasRenderer::Radial(TextureHandle texture, const Clip& clip, const Mat4& m, const UiRect& r, Vec4 uv,
                            const Image& image, std::uint32_t color) {
  // The sweep runs in the rect's unit square from a centre: a corner (90), the
  // middle of an edge (180) or the middle (360), starting at the origin's side.
  int origin = std::clamp(image.fillOrigin, 0, 3);
  Vec2 c(0.5f);
  float lo = 0, total = 360, start = 0;
  switch (image.fillMethod) {
    case FillMethod::Radial90: {
      static constexpr Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom left, top left, ...
      static constexpr float los[4] = {0, -90, 180, 90};
      c = corners[origin];
      lo = los[origin];
      total = 90;
      break;
    }
    case FillMethod::Radial180: {
      static constexpr Vec2 middles[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
      static constexpr float los[4] = {0, -90, 180, 90};
      c = middles[origin];
      lo = los[origin];
      total = 180;
      break;
    }
    default: {
      static constexpr float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      start = starts[origin];
      break;
    }
  }
  float dir = image.fillClockwise ? -1.0f : 1.0f;
  // A partial sweep spans lo to lo + total, and clockwise runs down from its upper end. For the
  // bottom-left corner that means 90 towards 0, so a third filled stops at 60.
  if (total < 360) start = image.fillClockwise ? lo + total : lo;
  float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * total;

  // Break the sweep where the ray passes a corner, so that each piece is a
  // triangle with its far side on one edge.
  float cuts[8];
  // At most six entries are used: both ends and four corners.
  int n = 0;
  cuts[n++] = 0;
  static constexpr Vec2 squareCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 k : squareCorners) {
    Vec2 d = k - c;
    // A centre that is itself a corner has no direction to that corner.
    if (glm::length(d) < 1e-4f) continue;
    float a = glm::degrees(std::atan2(d.y, d.x));
    // The corner's angle as a distance along the sweep.
    float along = std::fmod((a - start) * dir + 720.0f, 360.0f);
    // Corners at either end of the sweep are left out, as they would only add slivers. The rest
    // are found in the square's order, not the sweep's, so the cuts need sorting before use.
    if (along > 1e-3f && along < sweep - 1e-3f) cuts[n++] = along;
  }
  cuts[n++] = sweep;
  for (int i = 1; i < n; ++i)  // a handful of values
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
      std::swap(cuts[j - 1], cuts[j]);
  auto point = [&](Vec2 q) { return At(m, r.x + q.x * r.width, r.y + q.y * r.height); };
  auto texel = [&](Vec2 q) { return Vec2(uv.x + (uv.z - uv.x) * q.x, uv.w + (uv.y - uv.w) * q.y); };
  for (int i = 0; i + 1 < n; ++i) {
    if (cuts[i + 1] - cuts[i] < 1e-4f) continue;
    Vec2 a = RayExit(c, start + dir * cuts[i]);
    Vec2 b = RayExit(c, start + dir * cuts[i + 1]);
    // A triangle as a quad whose last corner repeats the third.
    Vec3 p[4] = {point(c), point(a), point(b), point(b)};
    Vec2 t[4] = {texel(c), texel(a), texel(b), texel(b)};
    Quad(texture, false, clip, p, t, color);
  }
}

// Must run before any text is drawn, since GlyphPage works through renderer_. The back-end's id is
// compared as well as the address, because the same renderer can come to hold another back-end.
void CanvasRenderer::UseRenderer(Renderer& renderer) {
  // Released atlas pages leave the glyph pages alone; only another renderer's
  // back-end makes the handles stale, and those it took with it.
  if (renderer_ == &renderer && backendId_ == renderer.BackendId()) return;
  renderer_ = &renderer;
  backendId_ = renderer.BackendId();
  pages_.clear();
  library_ = 0;
}

// Returns the texture of one atlas page, creating it on first use and uploading it again only when
// the page's version has changed. A page outside the atlas gives 0, and DrawText skips that glyph.
TextureHandle CanvasRenderer::GlyphPage(int page) {
  text::FontLibrary& library = text::FontLibrary::Current();
  text::GlyphAtlas& atlas = library.Atlas();
  RenderBackend& backend = renderer_->Backend();
  // Pages of another font library are useless here. The back-end is still the one that made them,
  // so the textures are destroyed before the handles are dropped.
  if (library_ != library.Id()) {
    for (Page& p : pages_)
      if (p.texture) backend.DestroyTexture(p.texture);
    pages_.clear();
    library_ = library.Id();
  }
  auto pages = atlas.Pages();
  if (page < 0 || static_cast<std::size_t>(page) >= pages.size()) return 0;
  // Grows with the atlas; the handles of existing pages stay valid in their slots.
  if (pages_.size() < pages.size()) pages_.resize(pages.size());
  Page& p = pages_[static_cast<std::size_t>(page)];
  const auto& src = pages[static_cast<std::size_t>(page)];
  if (!p.texture) {
    p.texture = backend.CreateFieldTexture(src.size, src.size, src.pixels.data());
    p.version = src.version;
  } else if (p.version != src.version) {
    backend.UpdateFieldTexture(p.texture, src.size, src.size, src.pixels.data());
    p.version = src.version;
  }
  return p.texture;
}

// `origin` and `scale` map layout units to the object's local space: canvas text uses a scale of
// 1, a TextMesh its units per pixel. Glyph colours are multiplied by the tint, so differently
// coloured glyphs in one text stay distinct.
void CanvasRenderer::DrawText(const text::TextLayout& layout, const Mat4& m, Vec2 origin, float scale,
                              const Color& tint, std::optional<std::pair<Color, float>> outline, const Clip& clip) {
  std::uint32_t outlineColor = outline ? Pack(outline->first) : 0;
  for (const text::GlyphQuad& q : layout.quads) {
    TextureHandle texture = GlyphPage(q.page);
    if (!texture) continue;
    float x0 = origin.x + q.rect.x0 * scale, x1 = origin.x + q.rect.x1 * scale;
    float y0 = origin.y + q.rect.y0 * scale, y1 = origin.y + q.rect.y1 * scale;
    Vec3 p[4] = {At(m, x0, y0), At(m, x1, y0), At(m, x1, y1), At(m, x0, y1)};
    // The bottom corners take v1, as texture rows run downwards.
    Vec2 t[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    Color c = Times(q.color, tint);
    float edge = outline ? text::OutlineEdgeValue(outline->second, layout.size, q) : 0.5f;
    // Without an outline the outline colour is the fill's, so the edge stays clean.
    Quad(texture, true, clip, p, t, Pack(c), outline ? outlineColor : Pack(c), edge);
  }
}

// Lays out a world canvas from the top down, since each child is placed against its parent's size
// and pivot. It has to finish before Walk reads the matrices and rects.
void CanvasRenderer::LayOutWorld(SceneObject& o, Vec2 parentSize, Vec2 parentPivot, bool root) {
  if (!o.ActiveInHierarchy()) return;
  auto* rt = o.GetComponent<RectTransform>();
  if (rt) {
    if (root) {
      // The rect from its size alone; the canvas stays where it was put.
      Vec2 authored = rt->anchoredPosition;
      // Apply works from anchoredPosition, so it is lent the present local position against a
      // parent of no size. The authored value is put back afterwards, or each frame would
      // overwrite it.
      rt->anchoredPosition = Vec2(o.LocalPosition());
      rt->Apply(Vec2(0), Vec2(0.5f));
      rt->anchoredPosition = authored;
    } else {
      rt->Apply(parentSize, parentPivot);
    }
    if (auto* layout = o.GetComponent<VerticalLayoutGroup>(); layout && layout->Enabled()) {
      layout->Arrange(*rt);
      // Arranging can change the height of a group that fits its content, so the rect is applied
      // again. The root is left out because its anchoredPosition is the authored one again by now
      // and would move the canvas.
      if (!root && layout->fitHeight) rt->Apply(parentSize, parentPivot);
    }
  }
  // An object without a rect hands its parent's size and pivot down unchanged.
  Vec2 size = rt ? rt->Size() : parentSize;
  Vec2 pivot = rt ? rt->pivot : parentPivot;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    LayOutWorld(o.Child(i), size, pivot, false);
}

// Draws the world-space canvases this camera sees, then the world texts, so texts come after every
// canvas whatever their sortingOrder.
void CanvasRenderer::DrawInCamera(Renderer& renderer, const Camera& camera) {
  auto meshes = RenderList<TextMesh>::All();
  roots_.clear();
  for (Canvas* c : LiveCanvases()) {
    if (c->renderMode == RenderMode::WorldSpace && c->IsActiveAndEnabled() && c->IsRoot() &&
        camera.Sees(c->Object().Layer())) {
      roots_.push_back(c);
    }
  }
  if (meshes.empty() && roots_.empty()) return;
  UseRenderer(renderer);
  vertices_.clear();
  batches_.clear();
  for (std::size_t i = 1; i < roots_.size(); ++i) {
    for (std::size_t j = i; j > 0 && roots_[j - 1]->sortingOrder > roots_[j]->sortingOrder; --j)
      std::swap(roots_[j - 1], roots_[j]);
  }
  // World-space canvases keep their hierarchy's order: their rects need not
  // face the camera, so overlaps on screen are not known here.
  world_ = true;
  for (Canvas* c : roots_) {
    SceneObject& o = c->Object();
    LayOutWorld(o, Vec2(0), Vec2(0.5f), true);
    const Mat4& plane = o.LocalToWorld();
    // Reduced to unit length because DrawParticles applies the scale itself; an axis scaled to
    // zero falls back to a fixed one.
    planeRight_ = SafeNormal(Vec3(plane[0]), {1, 0, 0});
    planeUp_ = SafeNormal(Vec3(plane[1]), {0, 1, 0});
    Walk(o, o.Parent() ? GroupStateOf(*o.Parent()).alpha : 1.0f, Clip{}, true);
  }
  // Screen canvases are drawn with the same object, and their masks would stop clipping if this
  // stayed set.
  world_ = false;
  Clip none;
  // Sorted as a copy, which leaves the render list in its own order.
  texts_.assign(meshes.begin(), meshes.end());
  for (std::size_t i = 1; i < texts_.size(); ++i) {
    for (std::size_t j = i; j > 0 && texts_[j - 1]->sortingOrder > texts_[j]->sortingOrder; --j)
      std::swap(texts_[j - 1], texts_[j]);
  }
  for (TextMesh* t : texts_) {
    if (!t->IsActiveAndEnabled() || !camera.Sees(t->Object().Layer())) continue;
    const text::TextLayout* layout = t->Layout();
    if (!layout) continue;
    constexpr float k = 1.0f / TextMesh::kPixelsPerUnit;
    // Moves the pivot to the object's origin: a pivot of (0.5, 0.5) and a size of (4, 2) start the
    // text at (-2, -1).
    Vec2 origin = -t->pivot * t->size;
    DrawText(*layout, t->Object().LocalToWorld(), origin, k, t->color, t->OutlineOf(), none);
    EndGraphic();
  }
  // Canvases and texts leave in one flush in the order they were added; only neighbours of equal
  // state merge.
  Flush(false);
  if (!vertices_.empty()) renderer.Backend().DrawUi(camera.ViewProjection(), vertices_, batches_, true);
}

}  // namespace engine::ui
