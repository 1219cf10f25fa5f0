/*
 * Runs two Types::AddAsset calls, pairing each text asset class with its name string.
 */
#include "engine/text/text_types.h"

#include "engine/content/types.h"
#include "engine/text/font_asset.h"

namespace engine {

void RegisterTextTypes() {
  Types::AddAsset<text::FontAsset>("FontAsset");
  Types::AddAsset<text::TextOutlineStyle>("TextOutlineStyle");
}

}  // namespace engine
