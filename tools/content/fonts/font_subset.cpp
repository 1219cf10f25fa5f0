/*
 * Reads the font manifest, works out which characters each font must keep, cuts fonts with
 * HarfBuzz and tells which characters a language's fonts lack. ReadManifest validates names,
 * ranges and fallback chains, and the other functions follow those chains by name. TextCharacters
 * sorts the texts' characters by language, CharactersFor turns them into one set per font, and
 * SubsetFont cuts to that set. GlyphCoverage reads the uncut source fonts instead, so it answers
 * what a font could draw, not what a cut kept.
 */
#include "fonts/font_subset.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/node.h"
#include "engine/text/utf8.h"
#include "file_util.h"
#include "yaml_reader.h"

namespace content_compiler::fonts {
namespace fs = std::filesystem;
using engine::content::ContentError;
using engine::content::Node;

namespace {

// A HarfBuzz face over bytes that the caller keeps alive.
struct Face {
  // Owns one reference to the blob and one to the face. The blob points into the caller's string
  // without copying it, so that string must outlive this object and stay unchanged.
  hb_blob_t* blob;
  hb_face_t* face;
  Face(const std::string& bytes, int index) {
    blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face = hb_face_create(blob, static_cast<unsigned>(index));
  }
  ~Face() {
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  // HarfBuzz gives an empty face rather than null for bytes that are no font or an index that does
  // not exist, so the glyph count is what tells.
  bool Valid() const { return hb_face_get_glyph_count(face) > 0; }
};

// Adds to `out` without clearing it, so several documents can share one set. Keys, numbers and
// other kinds of value add nothing.
void CollectStrings(const Node& n, std::set<char32_t>& out) {
  switch (n.GetKind()) {
    case Node::Kind::String:
      for (char32_t c : engine::text::DecodeUtf8(n.AsString()))
        out.insert(c);
      break;
    case Node::Kind::List:
      for (auto& i : n.Items())
        CollectStrings(i, out);
      break;
    case Node::Kind::Map:
      for (auto& [k, v] : n.Fields())
        CollectStrings(v, out);
      break;
    default: break;
  }
}

}  // namespace

// The pointer leads into the `fonts` vector and holds only until that vector is changed or
// destroyed.
const ManifestFont* FontManifest::Find(std::string_view name) const {
  for (auto& f : fonts) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::set<std::string> FontManifest::Languages() const {
  std::set<std::string> out;
  for (auto& f : fonts)
    out.insert(f.languages.begin(), f.languages.end());
  return out;
}

const ManifestFont* FontManifest::ForLanguage(std::string_view language) const {
  for (auto& f : fonts) {
    for (auto& l : f.languages) {
      if (l == language) return &f;
    }
  }
  return nullptr;
}

// Goes on after most errors to report as many as it can in one run, but returns a manifest only
// when none was found. Callers can therefore rely on valid ranges, known fallbacks and chains that
// end.
std::optional<FontManifest> ReadManifest(const std::string& file, Diagnostics& diag) {
  Node doc;
  try {
    doc = ReadYamlFile(file);
  } catch (const ContentError& e) {
    diag.errors.push_back(e.what());
    return std::nullopt;
  }
  const Node* list = doc.Find("fonts");
  if (!list || list->GetKind() != Node::Kind::List) {
    diag.Add(file, doc.line, "expected 'fonts', a list of fonts");
    return std::nullopt;
  }
  FontManifest m;
  // `diag` may already hold errors from elsewhere; comparing with this count at the end tells
  // whether the manifest added its own.
  std::size_t errors = diag.errors.size();
  // Gives an empty string for a missing or mistyped field, so the checks below skip empty values
  // instead of reporting the same field twice.
  auto text = [&](const Node& f, const char* key, bool required) -> std::string {
    const Node* v = f.Find(key);
    if (!v) {
      if (required) diag.Add(file, f.line, std::string("a font needs '") + key + "'");
      return {};
    }
    if (v->GetKind() != Node::Kind::String) {
      diag.Add(file, v->line, std::string("expected a text for '") + key + "'");
      return {};
    }
    return v->AsString();
  };
  auto number = [&](const Node& f, const char* key, int fallback) {
    const Node* v = f.Find(key);
    if (!v) return fallback;
    if (v->GetKind() != Node::Kind::Int) {
      diag.Add(file, v->line, std::string("expected a whole number for '") + key + "'");
      return fallback;
    }
    return static_cast<int>(v->AsInt());
  };
  for (auto& f : list->Items()) {
    if (f.GetKind() != Node::Kind::Map) {
      diag.Add(file, f.line, "expected a font: name, source, face, languages");
      continue;
    }
    ManifestFont s;
    s.line = f.line;
    s.name = text(f, "name", true);
    s.source = text(f, "source", true);
    s.fallback = text(f, "fallback", false);
    s.face = number(f, "face", 0);
    // The struct's own defaults, 48 here and 6 for the spread, are the fallback values, so they
    // are written in one place.
    s.sdfSize = number(f, "sdfSize", s.sdfSize);
    s.spread = number(f, "spread", s.spread);
    // Refusing unknown keys catches misspellings, which would otherwise leave a default in force
    // unnoticed. A new field has to be added to this list as well.
    for (auto& [k, v] : f.Fields()) {
      if (k != "name" && k != "source" && k != "fallback" && k != "face" && k != "sdfSize" && k != "spread" &&
          k != "languages")
        diag.Add(file, v.line, "unknown font field '" + k + "'");
    }
    if (const Node* langs = f.Find("languages")) {
      if (langs->GetKind() != Node::Kind::List) {
        diag.Add(file, langs->line, "expected a list of language names");
      } else {
        for (auto& l : langs->Items()) {
          if (l.GetKind() == Node::Kind::String) {
            s.languages.push_back(l.AsString());
          } else {
            diag.Add(file, l.line, "expected a language name");
          }
        }
      }
    }
    // Runs before the font is pushed, or it would find itself.
    if (!s.name.empty() && m.Find(s.name)) diag.Add(file, f.line, "a second font named '" + s.name + "'");
    // The name becomes part of an asset path and a file name, so separators and dots are refused:
    // "Main" passes, "a/b" and "Main.otf" do not.
    bool nameOk = !s.name.empty() && s.name.find_first_of("/\\.") == std::string::npos;
    if (!s.name.empty() && !nameOk) diag.Add(file, f.line, "a font name is one word, without '/', '\\' or '.'");
    if (s.sdfSize < 8 || s.sdfSize > 256) diag.Add(file, f.line, "'sdfSize' must be from 8 to 256");
    if (s.spread < 2 || s.spread > 32) diag.Add(file, f.line, "'spread' must be from 2 to 32");
    m.fonts.push_back(std::move(s));
  }
  // A second pass, once every font is known, lets a font fall back to one that stands later in the
  // list.
  for (auto& s : m.fonts) {
    if (!s.fallback.empty() && !m.Find(s.fallback))
      diag.Add(file, s.line, "no font named '" + s.fallback + "' to fall back to");
    if (!s.source.empty() && !fs::is_regular_file(s.source))
      diag.Add(file, s.line, "no font file at " + s.source + " (the fonts-mplus and fonts-noto-cjk packages)");
  }
  for (auto& s : m.fonts) {
    // A fallback chain must end.
    const ManifestFont* at = &s;
    // A chain that ends takes fewer steps than there are fonts. With two fonts A and B that name
    // each other, the walk moves at steps 0, 1 and 2 and is reported at step 3, being more than 2.
    // An unknown fallback gives null and ends the walk.
    for (std::size_t steps = 0; at && !at->fallback.empty(); ++steps) {
      if (steps > m.fonts.size()) {
        diag.Add(file, s.line, "the fallbacks of '" + s.name + "' go round in a circle");
        break;
      }
      at = m.Find(at->fallback);
    }
  }
  if (diag.errors.size() != errors) return std::nullopt;
  return m;
}

std::set<char32_t> BasicCharacters() {
  // The loop covers 0x20 to 0x7E; 0x7F is the delete control and is left out.
  std::set<char32_t> s;
  for (char32_t c = 0x20; c < 0x7F; ++c)
    s.insert(c);
  for (char32_t c : std::u32string_view(U"\u00A0\u00A9\u00AB\u00BB\u00B7\u00D7\u2013\u2014\u2018\u2019\u201C\u201D"
                                        U"\u2026\u2022\u3001\u3002\u300C\u300D\uFF01\uFF08\uFF09\uFF0C\uFF1A\uFF1F"
                                        U"\uFFFD"))
    s.insert(c);
  return s;
}

std::string TextFileLanguage(const std::string& textsDir, const std::string& file,
                             const std::set<std::string>& languages) {
  std::error_code ec;
  fs::path rel = fs::relative(file, textsDir, ec);
  std::string language;
  // Later parts overwrite earlier ones, so the deepest match wins: with both names known,
  // "English/French.yaml" is French. The last part is compared without its extension.
  for (auto part = rel.begin(); part != rel.end(); ++part) {
    std::string name = std::next(part) == rel.end() ? fs::path(file).stem().string() : part->string();
    if (languages.count(name)) language = name;
  }
  return language;
}

std::map<std::string, std::set<char32_t>> TextCharacters(const std::string& textsDir,
                                                         const std::set<std::string>& languages, Diagnostics& diag) {
  std::map<std::string, std::set<char32_t>> out;
  std::error_code ec;
  if (!fs::is_directory(textsDir, ec)) return out;
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(textsDir, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".yaml") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    try {
      CollectStrings(ReadYamlFile(f.string()), out[TextFileLanguage(textsDir, f.string(), languages)]);
    } catch (const ContentError& e) {
      // A file that does not parse is reported and passed over; the rest still give their
      // characters.
      diag.errors.push_back(e.what());
    }
  }
  return out;
}

// If A serves English and falls back to B, which serves Japanese, B keeps the characters of both
// languages and A only the English ones, each with the basic set and the texts of no language.
std::set<char32_t> CharactersFor(const FontManifest& manifest, const ManifestFont& font,
                                 const std::map<std::string, std::set<char32_t>>& textCharacters) {
  std::set<char32_t> out = BasicCharacters();
  auto add = [&](const std::string& language) {
    auto it = textCharacters.find(language);
    if (it != textCharacters.end()) out.insert(it->second.begin(), it->second.end());
  };
  add("");
  for (auto& f : manifest.fonts) {
    bool reaches = false;
    const ManifestFont* at = &f;
    for (std::size_t steps = 0; at && steps <= manifest.fonts.size(); ++steps) {
      // Compares addresses, so `font` must be an element of manifest.fonts and not a copy. The
      // walk starts at f itself, which is how a font's own languages count. The step limit ends it
      // even if a chain were circular.
      reaches = reaches || at == &font;
      at = at->fallback.empty() ? nullptr : manifest.Find(at->fallback);
    }
    if (!reaches) continue;
    for (auto& l : f.languages)
      add(l);
  }
  return out;
}

std::set<char32_t> FontCharacters(const std::string& fontBytes, int face) {
  Face f(fontBytes, face);
  std::set<char32_t> out;
  if (!f.Valid()) return out;
  hb_set_t* set = hb_set_create();
  hb_face_collect_unicodes(f.face, set);
  // HB_SET_VALUE_INVALID makes hb_set_next begin at the first member; it returns false after the
  // last one.
  for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(set, &c);)
    out.insert(static_cast<char32_t>(c));
  hb_set_destroy(set);
  return out;
}

// Returns nothing when the bytes are no font, when HarfBuzz fails or when the result is empty, so
// a returned string has contents.
std::optional<std::string> SubsetFont(const std::string& fontBytes, int face, const std::set<char32_t>& characters) {
  Face f(fontBytes, face);
  if (!f.Valid()) return std::nullopt;
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return std::nullopt;
  hb_set_t* unicodes = hb_subset_input_unicode_set(input);
  for (char32_t c : characters)
    hb_set_add(unicodes, c);
  // The game draws from distance fields, never with the font's hinting.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
  // The result is a face of its own, so the input can be freed right away, before the outcome is
  // tested.
  hb_face_t* cut = hb_subset_or_fail(f.face, input);
  hb_subset_input_destroy(input);
  if (!cut) return std::nullopt;
  hb_blob_t* blob = hb_face_reference_blob(cut);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  // Copies the bytes while the blob is still held; `data` is invalid once the blob is destroyed.
  std::string out(data, length);
  hb_blob_destroy(blob);
  hb_face_destroy(cut);
  if (out.empty()) return std::nullopt;
  return out;
}

FontMetrics MeasureFont(const std::string& fontBytes, int face) {
  Face f(fontBytes, face);
  FontMetrics m;
  int upem = static_cast<int>(hb_face_get_upem(f.face));
  // Keeps the divisor below above zero.
  m.unitsPerEm = upem > 0 ? upem : 1000;
  hb_font_t* font = hb_font_create(f.face);
  // With the scale equal to the units per em, positions come back in font units, and dividing by
  // the em turns them into ems: 880 of 1000 becomes 0.88.
  hb_font_set_scale(font, m.unitsPerEm, m.unitsPerEm);
  hb_position_t asc = 0, desc = 0, gap = 0;
  // The fallback variant supplies a value even when the font does not state the metric, so the
  // result needs no test.
  hb_ot_metrics_get_position_with_fallback(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &asc);
  hb_ot_metrics_get_position_with_fallback(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &desc);
  hb_ot_metrics_get_position_with_fallback(font, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &gap);
  float em = static_cast<float>(m.unitsPerEm);
  m.ascender = static_cast<float>(asc) / em;
  m.descender = static_cast<float>(desc) / em;
  m.lineGap = static_cast<float>(gap) / em;
  hb_font_destroy(font);
  return m;
}

// Works in two passes because the chains point at the sets in fonts_, which must all be filled
// first. Those pointers survive a move of the object, since map nodes stay in place, but a copy
// would still point into the original.
GlyphCoverage GlyphCoverage::FromManifest(const FontManifest& manifest, Diagnostics& diag) {
  GlyphCoverage c;
  for (auto& f : manifest.fonts) {
    std::string bytes = ReadFileBytes(f.source);
    auto chars = FontCharacters(bytes, f.face);
    // An empty set covers an unreadable file, a file that is no font and a wrong face alike. The
    // font stays in the map with no characters.
    if (chars.empty()) diag.Add(f.source, 0, "not a font, or no face " + std::to_string(f.face) + " in it");
    c.fonts_[f.name] = std::move(chars);
  }
  for (auto& f : manifest.fonts) {
    for (auto& language : f.languages) {
      // Agrees with ForLanguage, which also takes the first font in manifest order.
      if (c.languages_.count(language)) continue;  // the first font of a language serves it
      auto& chain = c.languages_[language];
      const ManifestFont* at = &f;
      for (std::size_t steps = 0; at && steps <= manifest.fonts.size(); ++steps) {
        chain.push_back(&c.fonts_[at->name]);
        at = at->fallback.empty() ? nullptr : manifest.Find(at->fallback);
      }
    }
  }
  return c;
}

// A character counts as found when any font of the chain maps it. For an unknown language there is
// no chain, so every character that draws something is missing.
std::vector<char32_t> GlyphCoverage::Missing(std::string_view language, std::string_view utf8) const {
  std::vector<char32_t> missing;
  auto it = languages_.find(std::string(language));
  for (char32_t c : engine::text::DecodeUtf8(utf8)) {
    // Line breaks, tabs and joiners draw nothing.
    if (c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF) continue;
    bool found = false;
    if (it != languages_.end()) {
      for (auto* set : it->second)
        found = found || set->count(c) > 0;
    }
    // The search through the result keeps each character once, at its first appearance: if 'b' and
    // 'a' are lacking, "baab" gives b, a.
    if (!found && std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
  }
  return missing;
}

bool GlyphCoverage::CheckText(std::string_view language, std::string_view utf8, const std::string& file, int line,
                              Diagnostics& diag) const {
  // Tested first so that an unserved language gives one error for the text instead of one for each
  // character.
  if (!HasLanguage(language)) {
    diag.Add(file, line, "no font serves the language '" + std::string(language) + "' (" + kManifestPath + ")");
    return false;
  }
  auto missing = Missing(language, utf8);
  for (char32_t c : missing) {
    std::string shown;
    engine::text::AppendUtf8(shown, c);
    // Shows the character and its code, padded to at least four hex digits, since a lacking
    // character may not be visible where the message is read: 'é' gives U+00E9.
    diag.Add(file, line,
             fmt::format("the {} font lacks '{}' (U+{:04X}); use another character or a font that has it", language,
                         shown, static_cast<std::uint32_t>(c)));
  }
  return missing.empty();
}

}  // namespace content_compiler::fonts
