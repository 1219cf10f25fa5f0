/*
 * Hands out handles and keeps tallies in place of GPU work. Creating a texture or mesh adds an
 * entry to a vector, and the handle is that entry's index plus one, so 0 stays free to mean none.
 * Draw calls look up the mesh's triangle counts and add to `current_`, which EndFrame moves to the
 * last frame's figures through ResetStats.
 */
#include <algorithm>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {
namespace {

// Draws nothing: counts what it is asked to draw, so that tests and runs
// without a display see the same calls a real back-end would make.
class NullBackend final : public RenderBackend {
 public:
  TextureHandle CreateTexture(int, int, const std::uint8_t*, bool, int) override { return Made(); }
  void DestroyTexture(TextureHandle texture) override {
    // Handle 3 clears slot 2. Slots are not reused, so a destroyed handle never comes back for
    // another texture, and destroying twice or passing 0 changes nothing.
    if (texture && texture <= live_.size()) live_[texture - 1] = false;
  }
  std::size_t TextureCount() const override { return static_cast<std::size_t>(std::ranges::count(live_, true)); }
  MeshHandle CreateMesh(std::span<const MeshVertex>, std::span<const std::uint32_t> indices,
                        MeshPasses passes) override {
    const std::size_t count = indices.size();
    // Both pass ranges are clamped to the index count, as `outlineCount` defaults to UINT32_MAX.
    // With 36 indices and `shadedFirst` 6, the counts are 12 whole, 10 shaded and 12 outline
    // triangles.
    const std::size_t shaded = count - std::min<std::size_t>(passes.shadedFirst, count);
    triangles_.push_back({static_cast<int>(count / 3), static_cast<int>(shaded / 3),
                          static_cast<int>(std::min<std::size_t>(passes.outlineCount, count) / 3)});
    return ++lastMesh_;
  }
  void BeginFrame(int, int) override {}
  void SetView(const ViewSetup&) override { current_.views++; }
  void DrawMesh(const MeshDraw& d) override {
    current_.meshes++;
    // An unlit draw never gets an outline, whatever its width, and counts the whole mesh rather
    // than the shaded part.
    const bool outlined = d.outlineWidth > 0 && !d.unlit;
    current_.drawCalls += outlined ? 2 : 1;
    current_.meshTriangles += d.unlit ? Triangles(d.mesh).whole : Triangles(d.mesh).shaded;
    if (outlined) current_.meshTriangles += Triangles(d.mesh).outline;
  }
  void DrawMeshInstances(const MeshInstances& shared, std::span<const MeshInstance> instances) override {
    const std::size_t outlined = std::min(shared.outlined, instances.size());
    if (instances.size() == outlined) return;
    // The trailing outline copies are not meshes of their own. Ten instances with `outlined` 3
    // count 7 meshes, 2 draw calls, and 7 shaded plus 3 outline sets of triangles.
    current_.meshes += static_cast<int>(instances.size() - outlined);
    current_.drawCalls += outlined ? 2 : 1;
    current_.meshTriangles += Triangles(shared.mesh).shaded * static_cast<int>(instances.size() - outlined) +
                              Triangles(shared.mesh).outline * static_cast<int>(outlined);
  }
  void DrawSprites(const Mat4&, std::span<const SpriteVertex> vertices, std::span<const SpriteBatch> batches) override {
    (void)vertices;
    for (const SpriteBatch& b : batches)
      current_.spriteQuads += static_cast<int>(b.quadCount);
    current_.spriteBatches += static_cast<int>(batches.size());
    current_.drawCalls += static_cast<int>(batches.size());
  }
  void ApplyGrading(const ViewSetup&, const GradingParams&) override {
    current_.gradingPasses++;
    current_.drawCalls++;
  }
  TextureHandle CreateFieldTexture(int, int, const std::uint8_t*) override { return Made(); }
  void EndFrame() override { ResetStats(); }
  bool ReadPixels(int, int, int, int, std::uint8_t*) override { return false; }

 private:
  struct PassTriangles {
    int whole = 0, shaded = 0, outline = 0;
  };
  PassTriangles Triangles(MeshHandle mesh) const {
    // Handle 0 or one not made here yields zero counts, so such a draw adds no triangles but still
    // counts as a mesh and a call.
    return mesh > 0 && mesh <= triangles_.size() ? triangles_[mesh - 1] : PassTriangles{};
  }
  TextureHandle Made() {
    live_.push_back(true);
    return static_cast<TextureHandle>(live_.size());
  }
  std::vector<bool> live_;                // by handle less one
  std::vector<PassTriangles> triangles_;  // by mesh handle
  MeshHandle lastMesh_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() {
  return std::make_unique<NullBackend>();
}

}  // namespace engine
