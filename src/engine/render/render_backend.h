#pragma once
// The drawing back-end: the few operations the renderer needs of a graphics
// API. One implementation speaks OpenGL ES 3.0; the null one records what it
// was asked to draw, for tests and for runs without a display.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/math.h"

namespace engine {

using TextureHandle = std::uint32_t;  // 0: none, sampled as opaque white
using MeshHandle = std::uint32_t;     // 0: none

// A corner of a sprite quad; colours are premultiplied RGBA8.
struct SpriteVertex {
  float x, y, z;
  float u, v;
  std::uint32_t color;
};

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Which of a mesh's indices each pass draws: the lit pass those from
// `shadedFirst` on, the outline pass the first `outlineCount`, and an unlit
// draw, which culls nothing, all of them. A closed shape gives both passes all
// of them, culling keeping the sides each needs; a shape built to face the eye
// lays out what only its outline needs first.
struct MeshPasses {
  std::uint32_t shadedFirst = 0;
  std::uint32_t outlineCount = UINT32_MAX;  // all of them
  // The lit pass's indices from `flatFirst` on lie in one face (a cylinder's
  // top), which a light gives one tone all over: without a highlight they
  // may be drawn in that one colour.
  std::uint32_t flatFirst = UINT32_MAX;  // none of them
};

// A run of quads in the frame's vertex list that share one texture.
struct SpriteBatch {
  TextureHandle texture = 0;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

struct ViewSetup {
  int x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom left
  bool clearColor = false;
  bool clearDepth = false;
  Color clear{0, 0, 0, 1};
};

// A corner of a widget or text quad. Colours are premultiplied RGBA8. For
// glyphs sampled from a distance field, `outline` is the outline's colour and
// `edge` the field value at its outer edge (0.5 when there is none).
struct UiVertex {
  float x, y, z;
  float u, v;
  std::uint32_t color;
  std::uint32_t outline;
  float edge;
};

// What a widget batch does with the stencil, which shaped masks fill level by
// level: the stencil is 0 everywhere when the widgets start.
enum class UiStencil : std::uint8_t {
  Draw,   // colour, where the stencil equals `stencilLevel` (anywhere at 0)
  Raise,  // no colour: where it equals `stencilLevel` - 1, it becomes `stencilLevel`
  Lower,  // no colour: where it equals `stencilLevel`, it becomes `stencilLevel` - 1
};

// A run of widget quads that share a texture, a kind, a clip rectangle and a
// stencil step.
struct UiBatch {
  TextureHandle texture = 0;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
  bool field = false;          // the texture is a single-channel distance field
  bool clipped = false;        // draw only inside `clip`
  int clip[4] = {0, 0, 0, 0};  // x, y, width, height in pixels from the bottom left
  UiStencil stencil = UiStencil::Draw;
  int stencilLevel = 0;
  float alphaCut = 0;  // Raise and Lower: only where the texture's alpha reaches it
};

// One mesh with the toon material's resolved properties.
struct MeshDraw {
  MeshHandle mesh = 0;
  Mat4 model{1};
  Mat4 viewProjection{1};
  Vec3 cameraPosition{0};
  Color color{1, 1, 1, 1};
  Color shadeColor{0.7f, 0.7f, 0.7f, 1};
  Color outlineColor{0.29f, 0.17f, 0.10f, 1};
  float outlineWidth = 0;                   // world units; 0 draws no outline
  float highlight = 0.5f;                   // strength of the small highlight
  Vec3 lightDirection{-0.5f, 0.7f, -0.5f};  // towards the light
  TextureHandle texture = 0;
  Vec4 uvRect{0, 0, 1, 1};  // left, top, right, bottom of the texture's picture
  bool unlit = false;       // faces: the texture as it is, blended
};

// One of many untextured toon meshes of the same shape, drawn together.
struct MeshInstance {
  Mat4 model{1};
  Color color{1, 1, 1, 1};
  Color shadeColor{0.7f, 0.7f, 0.7f, 1};
  Color outlineColor{0.29f, 0.17f, 0.10f, 1};
  float outlineWidth = 0;
  float highlight = 0.5f;
  friend bool operator==(const MeshInstance&, const MeshInstance&) = default;
};

// What the instances of one shape share.
struct MeshInstances {
  MeshHandle mesh = 0;
  Mat4 viewProjection{1};
  Vec3 cameraPosition{0};
  Vec3 lightDirection{-0.5f, 0.7f, -0.5f};
  // The last `outlined` instances are copies of the outlined ones among those
  // before them, drawn by an outline pass of their own when there are any.
  std::size_t outlined = 0;
  bool highlight = false;  // whether any of them has a highlight; without, a cheaper program draws them
};

// The final full-screen pass.
struct GradingParams {
  Color filter{1, 1, 1, 1};
  float saturation = 1;  // 0 grey, 1 unchanged
  float contrast = 1;    // 1 unchanged
};

struct RenderStats {
  int drawCalls = 0;
  int spriteBatches = 0;  // draw calls of sprites
  int uiBatches = 0;      // draw calls of widgets and texts
  int spriteQuads = 0;
  int meshes = 0;
  int meshTriangles = 0;  // of every mesh pass, outlines included, before any is culled
  int views = 0;
  int viewsRestored = 0;  // views whose settled shapes were put back from kept pixels
  int gradingPasses = 0;
  int uiQuads = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Pixels are RGBA8, premultiplied, rows from the top. With mipmaps the
  // chain is made here; `skipLevels` drops that many of the finest levels.
  virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps,
                                      int skipLevels = 0) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  virtual MeshHandle CreateMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                                MeshPasses passes) = 0;

  // Samples per pixel of the frames begun from now on (the anti-aliasing):
  // 0 or 1 draws straight onto the surface; more draws into a multisampled
  // target that EndFrame resolves onto it. A device that offers fewer gives
  // its most, one that offers none draws with one.
  virtual void SetSampleCount(int samples) { sampleCount_ = samples > 1 ? samples : 0; }
  // Samples per pixel of the frame last begun: 0 when it was drawn with one.
  int SampleCount() const { return sampleCount_; }

  virtual void BeginFrame(int width, int height) = 0;
  virtual void SetView(const ViewSetup& view) = 0;
  virtual void DrawMesh(const MeshDraw& draw) = 0;
  // The instances in one call, and their outlines in a second.
  virtual void DrawMeshInstances(const MeshInstances& shared, std::span<const MeshInstance> instances) = 0;
  // Uploads `vertices` (four per quad) and issues one call per batch; a
  // batch's first quad counts from the first of `vertices`.
  virtual void DrawSprites(const Mat4& viewProjection, std::span<const SpriteVertex> vertices,
                           std::span<const SpriteBatch> batches) = 0;
  // Hands what has been drawn so far to the device to start on, without
  // waiting for it.
  virtual void Flush() {}
  // What is drawn from now on lies under an even wash of `wash` (its alpha
  // the share) over the whole view, and is drawn as the wash laid over it
  // would show it; an alpha of 0 for none.
  virtual void SetWash(const Color& wash) { (void)wash; }
  virtual void ApplyGrading(const ViewSetup& view, const GradingParams& params) = 0;
  // Keeps a copy of the view's colour and depth as drawn so far, in place of
  // any kept before; false when this back-end or surface cannot.
  virtual bool KeepView(const ViewSetup& view) {
    (void)view;
    return false;
  }
  // Puts the kept copy back over the view; false when there is none to put.
  virtual bool RestoreKeptView(const ViewSetup& view) {
    (void)view;
    return false;
  }
  virtual void ReleaseKeptView() {}
  // A single-channel texture (glyph distance fields), rows from the top,
  // without mipmaps; `UpdateFieldTexture` replaces its pixels.
  virtual TextureHandle CreateFieldTexture(int width, int height, const std::uint8_t* pixels) {
    (void)width, (void)height, (void)pixels;
    return 0;
  }
  virtual void UpdateFieldTexture(TextureHandle texture, int width, int height, const std::uint8_t* pixels) {
    (void)texture, (void)width, (void)height, (void)pixels;
  }
  // Widgets and texts: uploads `vertices` (four per quad) once and issues one
  // call per batch, blended, with the depth test only when asked (world text).
  virtual void DrawUi(const Mat4& viewProjection, std::span<const UiVertex> vertices, std::span<const UiBatch> batches,
                      bool depthTest) {
    (void)viewProjection, (void)depthTest;
    current_.uiQuads += static_cast<int>(vertices.size() / 4);
    current_.uiBatches += static_cast<int>(batches.size());
    current_.drawCalls += static_cast<int>(batches.size());
  }
  virtual void EndFrame() = 0;
  // Reads RGBA8 pixels, rows from the bottom; false when nothing is drawn.
  virtual bool ReadPixels(int x, int y, int width, int height, std::uint8_t* out) = 0;

  // Textures made and not yet destroyed, for tests and figures.
  virtual std::size_t TextureCount() const = 0;

  const RenderStats& Stats() const { return stats_; }      // of the last frame
  const RenderStats& Current() const { return current_; }  // of the frame being drawn

 protected:
  void ResetStats() {
    stats_ = current_;
    current_ = {};
  }
  RenderStats stats_;
  RenderStats current_;
  int sampleCount_ = 0;
};

std::unique_ptr<RenderBackend> MakeNullBackend();
// Needs a current OpenGL ES 3.0 context. A program that does not build is
// reported when first drawn with, and what it would draw is left out.
std::unique_ptr<RenderBackend> MakeGlBackend();

}  // namespace engine
