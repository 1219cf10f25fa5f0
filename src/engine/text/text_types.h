#pragma once

namespace engine {

// Registers the text data assets (FontAsset, TextOutlineStyle) by their
// authored names.
void RegisterTextTypes();

}  // namespace engine
