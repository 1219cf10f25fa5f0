#pragma once
// Fonts in the content compiler: the manifest that names each shipped font,
// the characters the game's texts use, cutting a font down to them, and the
// check that a language's fonts can draw a text.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tree_compiler.h"

namespace content_compiler::fonts {

inline constexpr const char* kManifestPath = "Fonts/fonts.yaml";
inline constexpr const char* kTextsFolder = "Texts";

// One font of the manifest.
struct ManifestFont {
  std::string name;    // the asset is Fonts/<name>, its bytes <name>.otf in "fontsdf"
  std::string source;  // font file on the build machine
  int face = 0;        // face within a collection
  std::vector<std::string> languages;
  std::string fallback;  // name of another font of the manifest, or empty
  int sdfSize = 48;
  int spread = 6;
  int line = 0;
};

struct FontManifest {
  std::vector<ManifestFont> fonts;
  std::set<std::string> Languages() const;
  const ManifestFont* Find(std::string_view name) const;
  // The first font that serves `language`; null when none does.
  const ManifestFont* ForLanguage(std::string_view language) const;
};

// Reads the manifest; errors go to `diag` with file and line.
std::optional<FontManifest> ReadManifest(const std::string& file, Diagnostics& diag);

// The characters every font keeps whatever the texts say: printable ASCII,
// common punctuation and the replacement mark.
std::set<char32_t> BasicCharacters();

// The language of a text file: its name, or a folder on its path under the
// texts folder, when that is one of `languages`; empty otherwise.
std::string TextFileLanguage(const std::string& textsDir, const std::string& file,
                             const std::set<std::string>& languages);

// Every character of every string value in the YAML files under `textsDir`,
// by the files' language ("" for files of no language); a missing folder
// gives none.
std::map<std::string, std::set<char32_t>> TextCharacters(const std::string& textsDir,
                                                         const std::set<std::string>& languages, Diagnostics& diag);

// What a font keeps: the basic set, the characters of texts of no language,
// and those of every language that it serves or that reaches it as a fallback.
std::set<char32_t> CharactersFor(const FontManifest& manifest, const ManifestFont& font,
                                 const std::map<std::string, std::set<char32_t>>& textCharacters);

// The characters a font face maps; empty when the file is not a font.
std::set<char32_t> FontCharacters(const std::string& fontBytes, int face);

// The face cut down to the glyphs of `characters` (those it has, with what
// its layout rules reach from them), as a single-face font file.
std::optional<std::string> SubsetFont(const std::string& fontBytes, int face, const std::set<char32_t>& characters);

struct FontMetrics {
  int unitsPerEm = 1000;
  float ascender = 0, descender = 0, lineGap = 0;  // ems
};
FontMetrics MeasureFont(const std::string& fontBytes, int face);

// What each language's fonts, fallbacks included, can draw. The text tables
// ask it about every text they ship.
class GlyphCoverage {
 public:
  static GlyphCoverage FromManifest(const FontManifest& manifest, Diagnostics& diag);
  bool HasLanguage(std::string_view language) const { return languages_.count(std::string(language)) > 0; }
  // The characters of `utf8` that the language's fonts lack, in order of appearance.
  std::vector<char32_t> Missing(std::string_view language, std::string_view utf8) const;
  // Reports each lacking character at file:line; false when any was.
  bool CheckText(std::string_view language, std::string_view utf8, const std::string& file, int line,
                 Diagnostics& diag) const;

 private:
  std::map<std::string, std::vector<const std::set<char32_t>*>> languages_;
  std::map<std::string, std::set<char32_t>> fonts_;  // by font name
};

}  // namespace content_compiler::fonts
