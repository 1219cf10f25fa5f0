/*
 * Turns font assets into runtime fonts through a map keyed by the asset's address, with the
 * library itself held by the engine. The first lookup that misses also tries to open the font
 * bundle, which later misses reuse. A font put in with Set beforehand is found in the map and
 * needs no bundle.
 */
#include "engine/text/font_library.h"

#include "engine/content/bundle.h"
#include "engine/content/database.h"
#include "engine/core/log.h"
#include "engine/text/font.h"
#include "engine/text/font_asset.h"

namespace engine::text {

FontLibrary::FontLibrary() {
  static std::uint64_t next = 0;
  id_ = ++next;
}
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Current() {
  Engine& engine = Engine::Get();
  if (auto* f = engine.FindSystem<FontLibrary>()) return *f;
  return engine.AddSystem(std::make_unique<FontLibrary>());
}

const Font* FontLibrary::Get(const FontAsset& asset) {
  auto it = fonts_.find(&asset);
  if (it != fonts_.end()) return it->second.get();
  // Marked before the attempt, so a bundle that fails to open is tried and reported once.
  if (!bundleTried_) {
    bundleTried_ = true;
    if (auto* db = Engine::Get().FindSystem<ContentDatabase>()) {
      bundle_ = Bundle::Open(db->BundleDirectory() + "/" + FontAsset::kBundle);
    }
    if (!bundle_) Log::Error("font: the bundle '{}' cannot be opened", FontAsset::kBundle);
  }
  std::shared_ptr<Font> font = bundle_ ? LoadFont(asset, *bundle_) : nullptr;
  // Kept even when null, so a missing font is reported once.
  return fonts_.emplace(&asset, std::move(font)).first->second.get();
}

void FontLibrary::Set(const FontAsset& asset, std::shared_ptr<Font> font) {
  // Drops the library's share of an earlier font, so a pointer Get returned for it may dangle.
  fonts_[&asset] = std::move(font);
}

}  // namespace engine::text
