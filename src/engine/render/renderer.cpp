/*
 * Runs a frame from start to end: settings are applied, cameras are drawn in depth order, overlay
 * passes follow, and pages are released once the frame has ended. DrawCamera collects sprites
 * first, since that settles the wash and batch splits the later steps use, then draws ground
 * sprites, meshes, remaining sprites, passes and grading. The list of passes and the epoch counter
 * belong to the process and are shared by all renderers.
 */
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

std::vector<RenderPass*>& Passes() {
  static std::vector<RenderPass*> passes;
  return passes;
}

}  // namespace

// Adding a pass twice has no effect. The stable sort keeps passes of equal order as they were
// added. A pass must not add or remove passes while it draws, since the frame is then iterating
// over this list.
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
  // A renderer made later has already taken the place, and must keep it when an older one goes.
  if (current == this) current = nullptr;
}

void Renderer::NextEpoch() {
  // One counter serves every renderer, so an epoch is not shared between two of them. `backendId_`
  // stays as it was, which keeps textures made by passes valid.
  epoch_ = ++nextEpoch;
}

Renderer* Renderer::Current() {
  return current;
}

void Renderer::Run(EnginePhase phase) {
  if (phase == EnginePhase::Draw) Render();
}

void Renderer::Render() {
  // Advanced before anything is drawn, because MarkDrawn stamps textures with this number and the
  // release of pages at the end compares against it.
  ++frame_;
  ApplyPageLevel();
  // Anti-aliasing follows the setting from the next frame on, without a new window.
  backend_->SetSampleCount(Screen::Settings().quality.antiAliasing);
  backend_->BeginFrame(Screen::Width(), Screen::Height());
  cameras_.clear();
  for (Camera* c : Camera::AllCameras())
    if (c->IsActiveAndEnabled()) cameras_.push_back(c);
  // Equal depths fall back to the sequence, as std::sort keeps no order among equals and cameras
  // could otherwise swap places.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->Sequence() < b->Sequence();
  });
  for (Camera* c : cameras_)
    DrawCamera(*c);
  if (!Passes().empty()) {
    // Neither clear flag is set, so the overlays land on top of what the cameras drew.
    ViewSetup whole;
    whole.width = Screen::Width();
    whole.height = Screen::Height();
    backend_->SetView(whole);
    for (RenderPass* p : Passes())
      p->DrawOverlay(*this);
  }
  ForgetUndrawnViews();
  backend_->EndFrame();
  ReleaseUnusedPages();
}

void Renderer::DrawCamera(const Camera& camera) {
  Vec4 r = camera.PixelRect();
  ViewSetup view;
  view.x = static_cast<int>(std::lround(r.x));
  view.y = static_cast<int>(std::lround(r.y));
  // Rounds the edges, not the size, so that neighbouring views meet. From 100.4 with width 100.4,
  // the right edge 200.8 rounds to 201 and the width is 101; rounding the width alone would leave
  // column 200 uncovered.
  view.width = static_cast<int>(std::lround(r.x + r.z)) - view.x;
  view.height = static_cast<int>(std::lround(r.y + r.w)) - view.y;
  if (view.width <= 0 || view.height <= 0) return;
  view.clearColor = camera.clearFlags == CameraClear::SolidColor;
  view.clearDepth = camera.clearFlags != CameraClear::Nothing;
  view.clear = camera.backgroundColor;
  CollectSprites(camera);
  // The wash lies over the clear colour too.
  if (wash_.a > 0) view.clear = Color::Lerp(view.clear, {wash_.r, wash_.g, wash_.b, view.clear.a}, wash_.a);
  backend_->SetView(view);

  WriteSprites(camera.ViewProjection());
  const Color none{0, 0, 0, 0};
  const std::span<const SpriteBatch> batches(batches_);
  // The batches from `from` to `to`, those under the wash washed.
  auto sprites = [&](std::size_t from, std::size_t to) {
    // With 5 washed batches, a range from 2 to 8 splits at 5: batches 2 to 4 are washed, 5 to 7
    // are not. A range from 6 on is all unwashed.
    const std::size_t split = std::clamp(washedBatches_, from, to);
    if (split > from) {
      backend_->SetWash(wash_);
      backend_->DrawSprites(camera.ViewProjection(), vertices_, batches.subspan(from, split - from));
    }
    if (to > split) {
      backend_->SetWash(none);
      backend_->DrawSprites(camera.ViewProjection(), vertices_, batches.subspan(split, to - split));
    }
  };
  // Without `groundFirst` this is 0, and the ground batches are drawn with the rest after the
  // meshes.
  const std::size_t ground = camera.groundFirst ? groundBatches_ : 0;
  if (ground > 0) {
    sprites(0, ground);
    backend_->Flush();
  }
  // Set again because drawing the ground sprites may have left the wash off. It is cleared after
  // the last sprites so that it does not reach the passes.
  backend_->SetWash(wash_);
  DrawMeshes(camera, view, false);
  DrawMeshes(camera, view, true);
  sprites(ground, batches.size());
  backend_->SetWash(none);
  for (RenderPass* p : Passes())
    p->DrawInCamera(*this, camera);

  GradingParams grade;
  // Comes after DrawInCamera, so what passes draw there is graded, while DrawAfterCamera's drawing
  // keeps its own colours.
  if (ColorGradingVolume::Resolve(camera.Object().Position(), grade)) backend_->ApplyGrading(view, grade);
  for (RenderPass* p : Passes())
    p->DrawAfterCamera(*this, camera);
}

// Made on first use and remade when the shadow resolution changes, which destroys the old texture;
// ask for it each time rather than keep the handle.
TextureHandle Renderer::ShadowTexture() {
  int res = Screen::Settings().quality.shadowResolution;
  if (shadowTexture_ && res == shadowResolution_) return shadowTexture_;
  if (shadowTexture_) backend_->DestroyTexture(shadowTexture_);
  shadowResolution_ = res;
  // Each step doubles the side: 0 gives 32 pixels, 2 gives 128.
  int n = 32 << res;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const auto side = static_cast<float>(n);
      float dx = (static_cast<float>(x) + 0.5f) / side * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / side * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Even over most of it, soft at the rim.
      float t = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
      // Solid out to 0.65 of the radius, then eased down to nothing at the rim: at 0.825, `t` is
      // about 0.5 and so is the alpha.
      auto a = static_cast<std::uint8_t>(std::lround(t * t * (3 - 2 * t) * 255));
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      p[0] = p[1] = p[2] = p[3] = a;
    }
  }
  shadowTexture_ = backend_->CreateTexture(n, n, pixels.data(), true, 0);
  return shadowTexture_;
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& out) {
  // The buffer is sized even when the read fails, so go by the result and not by whether `out` is
  // empty.
  out.resize(static_cast<std::size_t>(Screen::Width()) * Screen::Height() * 4);
  return backend_->ReadPixels(0, 0, Screen::Width(), Screen::Height(), out.data());
}

}  // namespace engine
