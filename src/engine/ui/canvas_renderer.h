#pragma once
// Draws the user interface: every root canvas in its sorting order (a camera
// canvas over its live camera's picture, before the cameras of higher depth;
// the overlay canvases, and camera canvases without a live camera, over the
// whole surface after every camera), each one's images, raw images, texts and
// the particle systems drawn on it in hierarchy order, coloured by their
// colour, tint and the alpha of their canvas groups, and clipped by the rects
// of their masks and by the pictures of shaped masks (through the stencil, one
// level per nested shape). Graphics that overlap nothing of another texture
// move next to their kind, so that they share a call. Inside each camera it
// draws the world-space canvases (unclipped) and the TextMeshes that camera
// sees. Once warm a frame allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace engine::anim {
class ParticleSystem;
}  // namespace engine::anim

namespace engine::text {
struct TextLayout;
class GlyphAtlas;
}  // namespace engine::text

namespace engine::ui {

class Canvas;
class TextMesh;
class Graphic;
class Image;
class Mask;
class RawImage;
class RectTransform;
class Text;
struct UiRect;

class CanvasRenderer final : public RenderPass {
 public:
  // The one pass, added to the renderers on first use.
  static CanvasRenderer& Shared();

  void DrawInCamera(Renderer& renderer, const Camera& camera) override;
  // The camera canvases of that camera, over its picture.
  void DrawAfterCamera(Renderer& renderer, const Camera& camera) override;
  void DrawOverlay(Renderer& renderer) override;

  // The quads and batches of the last drawing, for tests and figures.
  std::size_t LastQuadCount() const { return vertices_.size() / 4; }
  std::size_t LastBatchCount() const { return batches_.size(); }

 private:
  struct Clip {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Page {
    TextureHandle texture = 0;
    std::uint32_t version = 0;
  };
  // The quads of one graphic that share a texture and a clip, with their
  // bounds on screen and the layer they may be drawn in.
  struct Element {
    std::uint32_t firstQuad = 0, quadCount = 0;
    TextureHandle texture = 0;
    bool field = false;
    Clip clip;
    UiStencil stencil = UiStencil::Draw;
    int level = 0;
    float cut = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int depth = 0;
    bool SameBatch(const Element& o) const;
  };

  // The overlay canvases (no camera), or the camera canvases of `camera`.
  void DrawScreenCanvases(Renderer& renderer, const Camera* camera);
  // Ends the graphic being drawn: its next quad starts a new element.
  void EndGraphic() { open_ = false; }
  // Moves the elements into the frame's vertex list as batches; with
  // `reorder`, graphics that do not overlap may move next to others of their
  // texture, so that a canvas needs fewer calls.
  void Flush(bool reorder);

  void Walk(SceneObject& o, float alpha, Clip clip, bool top);
  // A shaped mask's stencil: raised over its picture (or over its rect less
  // the picture, inverted) before its children, lowered again after them.
  void PushShape(const Mask& mask, const Image& shape, const RectTransform& rect, const Clip& clip);
  void PopShape(const Mask& mask, const Image& shape, const RectTransform& rect, const Clip& clip);
  void StencilPass(UiStencil step, float cut, const Image* shape, const RectTransform* rect, const Clip& clip);
  // Lays a world-space canvas out in its own rect, leaving its place alone.
  void LayOutWorld(SceneObject& o, Vec2 parentSize, Vec2 parentPivot, bool root);
  void DrawImage(const Image& image, const Mat4& m, std::uint32_t color, const Clip& clip);
  // The live particles of a system drawn on the canvas, faded by `alpha`.
  void DrawParticles(const anim::ParticleSystem& system, const Mat4& m, float alpha, const Clip& clip);
  void DrawText(const text::TextLayout& layout, const Mat4& m, Vec2 origin, float scale, const Color& tint,
                std::optional<std::pair<Color, float>> outline, const Clip& clip);
  // One quad: corners bottom left, bottom right, top right, top left.
  void Quad(TextureHandle texture, bool field, const Clip& clip, const Vec3 (&p)[4], const Vec2 (&uv)[4],
            std::uint32_t color, std::uint32_t outline = 0, float edge = 0.5f);
  void Radial(TextureHandle texture, const Clip& clip, const Mat4& m, const UiRect& r, Vec4 uv, const Image& image,
              std::uint32_t color);
  // Starts drawing through `renderer`, forgetting the glyph pages of another.
  void UseRenderer(Renderer& renderer);
  TextureHandle GlyphPage(int page);

  Renderer* renderer_ = nullptr;
  std::uint32_t backendId_ = 0;
  std::uint64_t library_ = 0;  // whose glyph atlas the pages copy
  std::vector<Page> pages_;
  std::vector<Canvas*> roots_;
  std::vector<TextMesh*> texts_;
  std::vector<UiVertex> scratch_;  // quads as the hierarchy makes them
  std::vector<Element> elements_;
  std::vector<std::uint32_t> order_;
  bool open_ = false;
  bool world_ = false;  // walking a world-space canvas: masks cannot clip
  // The plane of the canvas being walked, which particles face.
  Vec3 planeRight_{1, 0, 0}, planeUp_{0, 1, 0};
  // The stencil step and level that new quads take, and the pictures of the
  // shaped masks being walked that are to clip without showing.
  UiStencil stencil_ = UiStencil::Draw;
  int level_ = 0;
  float cut_ = 0;
  std::vector<const Graphic*> hidden_;
  std::vector<UiVertex> vertices_;  // as drawn
  std::vector<UiBatch> batches_;
};

}  // namespace engine::ui
