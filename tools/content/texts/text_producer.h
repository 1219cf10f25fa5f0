#pragma once
// Packs the text tables. A table is Texts/<Key>/<Language>.yaml, a map of
// text id to text in the order they are to be looked up; each key of the
// text-asset list becomes the bundle of its lower-cased name, holding one
// entry per language named as the language list names it.
//
// The table of the default language is the reference: every other table must
// give every id it gives, and no other, with the same placeholders, and each
// text must be drawable by its language's fonts. A language that the players
// cannot choose may go without tables; it then ships the reference table.

#include <memory>

#include "producer.h"

namespace content_compiler::texts {

inline constexpr const char* kTextsPrefix = "Texts/";

std::unique_ptr<Producer> MakeTextProducer();

}  // namespace content_compiler::texts
