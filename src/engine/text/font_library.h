#pragma once
// The running engine's fonts: the runtime font of each compiled font asset,
// read from the font bundle on first use, and the one glyph atlas that every
// text shares. It is a system of the engine, so it goes with it.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/engine.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
class Bundle;
}

namespace engine::text {

class Font;
class FontAsset;

class FontLibrary final : public EngineSystem {
 public:
  FontLibrary();
  ~FontLibrary() override;

  // The running engine's library, made and added on first use.
  static FontLibrary& Current();

  void Run(EnginePhase) override {}

  // The font of `asset`, loaded once; null (with an error logged once) when
  // its bytes are missing.
  const Font* Get(const FontAsset& asset);
  // A font made in code stands for `asset` (tests, tools).
  void Set(const FontAsset& asset, std::shared_ptr<Font> font);
  GlyphAtlas& Atlas() { return atlas_; }
  // Unique for the life of the process, so that what was made from an
  // earlier library's atlas is known to be stale.
  std::uint64_t Id() const { return id_; }

 private:
  std::uint64_t id_;
  GlyphAtlas atlas_;
  std::map<const FontAsset*, std::shared_ptr<Font>> fonts_;
  std::unique_ptr<Bundle> bundle_;
  bool bundleTried_ = false;
};

}  // namespace engine::text
