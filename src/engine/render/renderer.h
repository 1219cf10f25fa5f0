#pragma once
// Draws the world each frame, in the Draw phase: every enabled camera in
// depth order, each showing its layers' opaque toon meshes, then faces, then
// sprites and blob shadows sorted and merged into as few calls as the atlas
// pages allow, then the colour grade of the volumes around it. It owns the
// back-end and the GPU copies of atlas pages and primitive meshes; once warm
// a frame allocates nothing.
//
// A sprite shown larger than its own pixels is drawn from its sharper copy
// when it has one. A copy is decoded on the engine's worker on first need, so
// that the frame a large block appears does not wait; until it arrives, and
// when the budget of texture memory has no room, the sprite is drawn from its
// page as it is. Copies are released least recently drawn first.
//
// Pages are loaded on first draw and held within a budget of their own: once
// the pages loaded hold more, those not drawn for a while are released, the
// longest unused first, and loaded again should they be drawn again. A scene
// set that is left gives back the pages only it drew before the next loads.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
class Renderer;

// Drawing that higher layers add to every frame: inside each camera's view
// after its sprites (world text), over each camera's graded picture before
// the cameras of higher depth (camera canvases), and over the whole surface
// after every camera (canvases, then debug windows). Passes run by
// OverlayOrder, then in the order added.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void DrawInCamera(Renderer& renderer, const Camera& camera) { (void)renderer, (void)camera; }
  // In the camera's view; a pass that draws beyond it sets its own.
  virtual void DrawAfterCamera(Renderer& renderer, const Camera& camera) { (void)renderer, (void)camera; }
  virtual void DrawOverlay(Renderer& renderer) { (void)renderer; }
  // Lower runs first among overlays.
  virtual int OverlayOrder() const { return 0; }
};

// The passes that draw in every renderer; a pass stays until removed.
void AddRenderPass(RenderPass* pass);
void RemoveRenderPass(RenderPass* pass);

class Renderer final : public EngineSystem {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  ~Renderer() override;

  // The renderer of the running engine, or null.
  static Renderer* Current();

  void Run(EnginePhase phase) override;
  // Draws one frame onto the screen's surface.
  void Render();

  RenderBackend& Backend() { return *backend_; }
  // The counts of the last frame drawn.
  const RenderStats& Stats() const { return backend_->Stats(); }
  // Samples per pixel of the last frame drawn: 0 without anti-aliasing, else
  // the setting's count, or the device's most when it offers fewer.
  int SampleCount() const { return backend_->SampleCount(); }
  // Changes with every renderer made, and whenever pages are released, so
  // that cached page handles know they are stale.
  std::uint32_t Epoch() const { return epoch_; }
  // Changes only with every renderer made: textures a pass made through this
  // renderer's back-end stay good, and are its to destroy, while it is the same.
  std::uint32_t BackendId() const { return backendId_; }

  // The texture of an atlas page, loaded from the content on first use.
  TextureHandle PageTexture(const std::string& page);
  // Notes that `texture` is drawn in this frame, which keeps its page loaded.
  void MarkDrawn(TextureHandle texture) {
    if (texture < drawnFrame_.size()) drawnFrame_[texture] = frame_;
  }
  // Texture memory that pages from the content may hold before unused ones are
  // released, mipmaps counted (default 48 MiB: what lingers of earlier scenes
  // for the next ones to share). Pages drawn in the last kPageGraceFrames
  // frames are not released for the budget; a scene set's end releases the
  // pages the frame after it does not draw.
  void SetPageBudget(std::size_t bytes) { pageBudget_ = bytes; }
  std::size_t PageBytes() const { return pageBytes_; }
  std::size_t LoadedPageCount() const;
  // How many times the pages from the content are halved on loading.
  int PageLevel() const { return pageLevel_; }
  static constexpr std::uint64_t kPageGraceFrames = 120;
  // Called once a scene set has ended, before the next one loads: at the end
  // of the coming frame every page not drawn in it is given back, whatever the
  // budget. Pages drawn in that frame (the persistent scenes') stay. The next
  // scenes load once that frame has been drawn (`EndedPagesPending` false), so
  // that the ended scenes' pages and theirs are never resident at once.
  void EndPageGrace() {
    graceFrom_ = frame_ + 1;
    releaseEnded_ = true;
  }
  bool EndedPagesPending() const { return releaseEnded_; }
  // A page made in code (tests, generated pictures), under `name`.
  void AddPage(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
  MeshHandle PrimitiveMesh(const PrimitiveKey& key);

  // Texture memory that sharper copies may hold, mipmaps counted (default 24 MiB);
  // a lower budget releases copies at once, the longest unused first.
  void SetDetailBudget(std::size_t bytes);
  std::size_t DetailBudget() const { return detailBudget_; }
  // What the copies loaded now hold.
  std::size_t DetailBytes() const { return detailBytes_; }
  // Beyond this many screen pixels to one of its own, a sprite is drawn from its sharper copy.
  static constexpr float kDetailMagnification = 1.25f;

  // The whole surface as RGBA8, rows from the bottom; false without pixels.
  bool ReadPixels(std::vector<std::uint8_t>& out);

 private:
  // A new epoch: what was drawn from the pages before may no longer be there.
  void NextEpoch();

  struct SpriteItem {
    int layer;
    int order;
    float depth;
    TextureHandle texture;
    std::uint64_t sequence;
    const void* source;
    bool shadow;
    bool detail;  // drawn from the sprite's sharper copy
  };
  struct DetailCopy {
    enum class State : std::uint8_t { Loading, Ready, Missing };
    State state = State::Loading;
    TextureHandle texture = 0;
    std::size_t bytes = 0;  // held in the budget while loading and ready
    std::uint64_t lastFrame = 0;
  };
  void DrawCamera(const Camera& camera);
  // Draws the toon shapes (or the faces) in the view, each at the level of
  // detail its size on screen calls for.
  void DrawMeshes(const Camera& camera, const ViewSetup& view, bool faces);
  struct InstancedItem;
  // Draws the untextured shapes of a view, putting back the kept pixels of
  // those that stand still where it can (see KeptView).
  void DrawInstanced(const Camera& camera, const ViewSetup& view, const MeshDraw& shared);
  // Draws `items` shape by shape, near ones first.
  void DrawShapeGroups(std::vector<InstancedItem>& items, const MeshDraw& shared);
  // Forgets the kept views of cameras that drew no shapes this frame.
  void ForgetUndrawnViews();
  // The order sprites are drawn in: by sorting layer, then order in the
  // layer, then far ones first.
  static bool DrawnBefore(const SpriteItem& a, const SpriteItem& b);
  // The camera's sprites in the order they are drawn, and its wash, if any.
  void CollectSprites(const Camera& camera);
  void WriteSprites(const Mat4& viewProjection);
  // Orders the written quads into as few batches as the picture allows: within
  // one sorting layer and order, a quad may move back past quads it does not
  // overlap on screen, to join the last one of its texture. Quads wholly off
  // the view, or behind the eye, are left out. The quads of negative sorting
  // layers make batches of their own, the first `groundBatches_`.
  void BatchQuads(const Mat4& viewProjection);
  TextureHandle ShadowTexture();
  // The level pages from the content are loaded at: one halving for each step
  // of the texture quality, and one more on a surface no taller than 1200
  // pixels (the art is drawn for one twice as tall). A change gives back every
  // page loaded, to come again at the new level when drawn.
  void ApplyPageLevel();
  // Releases pages from the content not drawn within the grace, the longest
  // unused first, while they hold more than the budget; after a scene set has
  // ended, every page not drawn since.
  void ReleaseUnusedPages();
  // Screen pixels per pixel of the sprite as `s` shows it in the camera's view.
  float Magnification(const SpriteRenderer& s, const Mat4& viewProjection, Vec2 viewSize) const;
  // The sprite's sharper copy once it has arrived; 0 until then, or when it is not to be had.
  TextureHandle DetailTexture(const Sprite& sprite);
  // Releases copies last drawn before `frame`, the longest unused first, until
  // `bytes` more fit in the budget; false when they cannot.
  bool MakeDetailRoom(std::size_t bytes, std::uint64_t frame);

  std::unique_ptr<RenderBackend> backend_;
  std::uint32_t epoch_;
  std::uint32_t backendId_;
  struct PageCopy {
    TextureHandle texture = 0;
    std::size_t bytes = 0;     // mipmaps counted
    bool fromContent = false;  // pages made in code are kept for good
  };
  std::map<std::string, PageCopy, std::less<>> pages_;
  // Gives back a page's texture and the bytes it counted; the next page on.
  std::map<std::string, PageCopy, std::less<>>::iterator DropPage(
      std::map<std::string, PageCopy, std::less<>>::iterator p);
  std::vector<std::uint64_t> drawnFrame_;  // by texture handle: the frame it was last drawn in
  std::size_t pageBudget_ = std::size_t{48} << 20;
  std::size_t pageBytes_ = 0;
  std::uint64_t graceFrom_ = 0;  // pages last drawn before this frame have no grace
  bool releaseEnded_ = false;    // those pages go at the end of the next frame drawn
  int pageLevel_ = -1;           // the halvings the loaded pages have; none before the first
  float pageFit_ = 1;            // and the part of that size they are then scaled to
  std::vector<std::pair<PrimitiveKey, MeshHandle>> meshes_;
  TextureHandle shadowTexture_ = 0;
  int shadowResolution_ = -1;
  std::map<std::string, DetailCopy, std::less<>> details_;
  std::size_t detailBudget_ = std::size_t{24} << 20;
  std::size_t detailBytes_ = 0;
  std::uint64_t frame_ = 0;
  // Worker results for a renderer that is gone find this expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  // Kept between frames so that drawing does not allocate.
  std::vector<Camera*> cameras_;
  std::vector<SpriteItem> items_;
  std::vector<SpriteVertex> vertices_;
  std::vector<SpriteBatch> batches_;
  std::size_t groundBatches_ = 0;  // the first batches, of negative sorting layers
  std::size_t washedBatches_ = 0;  // the first batches, those under the view's wash
  // The view's wash (see SpriteRenderer::Wash): its colour, alpha 0 for none,
  // and its place in the sprites' order.
  Color wash_{0, 0, 0, 0};
  SpriteItem washAt_{};
  struct QuadInfo {
    TextureHandle texture;
    std::uint32_t group;  // the run of one sorting layer and order it belongs to
    bool ground;          // of a negative sorting layer
    bool washed;          // under the view's wash
    Vec4 rect;            // its screen bounds in clip space: min x, min y, max x, max y
  };
  struct InstancedItem {
    MeshHandle mesh;
    float depth;       // how far along the view it is first met, for drawing near ones first
    float groupDepth;  // the nearest depth of its shape's group
    bool wide;         // wider on screen than the view is tall, or as near as it is wide
    MeshInstance instance;
    const void* source;   // the renderer it comes from
    int stillFrames;      // frames it has been drawn just so, before this one
    std::uint32_t group;  // its place among the groups being drawn
  };
  // A camera's shapes as they were last drawn. The shapes of a view that
  // clears itself and stands still, which have stood still too, are drawn
  // once and their pixels kept; while none of them changes, each frame puts
  // those pixels back and draws only the rest. One view at a time is kept.
  struct KeptView {
    const Camera* camera = nullptr;
    ViewSetup view;
    Mat4 viewProjection{0};
    Vec3 eye{0}, light{0};
    Color wash{0, 0, 0, 0};
    int stillFrames = 0;                  // frames the view has been just so
    std::uint64_t frame = 0;              // the last it was drawn in
    std::vector<InstancedItem> previous;  // the shapes drawn then, by source
    std::vector<InstancedItem> kept;      // those the kept pixels show, by source; none while nothing is kept
  };
  std::vector<KeptView> keptViews_;
  std::vector<InstancedItem> instanced_;
  std::vector<InstancedItem> rest_;  // the shapes drawn over kept pixels
  struct ShapeGroup {
    MeshHandle mesh;
    bool highlight;
    float depth;  // the nearest of its members
    bool wide;    // whether any of them is wide
  };
  std::vector<ShapeGroup> groupDepths_;
  std::vector<MeshInstance> instanceData_;
  std::vector<MeshDraw> deferred_;
  std::vector<QuadInfo> quads_;
  std::vector<std::uint32_t> quadOrder_;
  std::vector<SpriteVertex> orderedVertices_;
};

}  // namespace engine
