#pragma once
// Makes the shipped fonts from Fonts/fonts.yaml: each font is cut down to the
// characters of the game's texts (and a basic set) and stored in the "fontsdf"
// bundle, with a FontAsset at Fonts/<name> that describes it. Text files that
// name a language (Texts/<Key>/<Language>.yaml, or a folder of that name) are
// checked against that language's fonts.

#include <memory>

#include "producer.h"

namespace content_compiler::fonts {

std::unique_ptr<Producer> MakeFontProducer();

}  // namespace content_compiler::fonts
