// Atlas pages and sharper copies: which are resident, at which level, and
// which are given back when a budget or a scene's end calls for it.

#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/content/database.h"
#include "engine/core/log.h"
#include "engine/core/memory.h"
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
    p = DropPage(p);
    released = true;
  }
  if (released) NextEpoch();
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
  // The page's stored bytes and decoded pixels came to several times its
  // texture: their memory goes back to the system before the next page is
  // decoded, not left as holes that the next one, of another size, passes by.
  ReleaseFreeHeap();
  return copy.texture;
}

std::map<std::string, Renderer::PageCopy, std::less<>>::iterator Renderer::DropPage(
    std::map<std::string, PageCopy, std::less<>>::iterator p) {
  if (p->second.texture) backend_->DestroyTexture(p->second.texture);
  if (p->second.fromContent) pageBytes_ -= p->second.bytes;
  return pages_.erase(p);
}

void Renderer::ReleaseUnusedPages() {
  bool released = false;
  if (releaseEnded_ && frame_ >= graceFrom_) {
    releaseEnded_ = false;
    for (auto p = pages_.begin(); p != pages_.end();) {
      if (p->second.fromContent && p->second.texture && drawnFrame_[p->second.texture] < graceFrom_) {
        p = DropPage(p);
        released = true;
      } else {
        ++p;
      }
    }
    // The ended scenes' objects are gone by now too.
    ReleaseFreeHeap();
  }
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
    DropPage(oldest);
    released = true;
  }
  // Sprites that held a released page ask again, and load it again when drawn.
  if (released) NextEpoch();
}

std::size_t Renderer::LoadedPageCount() const {
  std::size_t n = 0;
  for (auto& [name, copy] : pages_)
    if (copy.fromContent && copy.texture) ++n;
  return n;
}

void Renderer::AddPage(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba) {
  auto old = pages_.find(name);
  if (old != pages_.end()) DropPage(old);
  PageCopy copy;
  copy.texture = backend_->CreateTexture(width, height, rgba.data(), true, 0);
  pages_.emplace(name, copy);
  NextEpoch();
}

}  // namespace engine
