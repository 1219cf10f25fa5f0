/*
 * Turns the font manifest into cut font files and the assets that describe them. Declare reads the
 * manifest into manifest_ and announces the asset names; Produce relies on that state, so Declare
 * has to run first. Produce gathers the characters of the texts, checks that the fonts can draw
 * them, then cuts, measures and adds each font in turn. Cuts go through a cache whose file names
 * carry a hash of their inputs.
 */
#include "fonts/font_producer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/node.h"
#include "engine/text/font_asset.h"
#include "file_util.h"
#include "fonts/font_subset.h"
#include "yaml_reader.h"

namespace content_compiler::fonts {
namespace fs = std::filesystem;
using engine::content::ContentError;
using engine::content::Node;

namespace {

// FNV-1a, enough to tell one cut of a font from another.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
    // The closing byte marks where a string ends, so "ab" then "c" hashes differently from "a"
    // then "bc". 0xff does not occur in valid UTF-8.
    Add8(0xff);
  }
  void Add8(unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Feeds the eight bytes lowest first, which makes the hash independent of the machine's byte
  // order.
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
      Add8(static_cast<unsigned char>(v >> (8 * i)));
  }
};

// Checks each string of a text file at its line.
void CheckStrings(const Node& n, const GlyphCoverage& coverage, const std::string& language, const std::string& file,
                  Diagnostics& diag) {
  // Recurses through lists and map values. Map keys are not checked, just as they are not gathered
  // for the cut.
  switch (n.GetKind()) {
    case Node::Kind::String: coverage.CheckText(language, n.AsString(), file, n.line, diag); break;
    case Node::Kind::List:
      for (auto& i : n.Items())
        CheckStrings(i, coverage, language, file, diag);
      break;
    case Node::Kind::Map:
      for (auto& [k, v] : n.Fields())
        CheckStrings(v, coverage, language, file, diag);
      break;
    default: break;
  }
}

class FontProducer final : public Producer {
 public:
  const char* Name() const override { return "fonts"; }
  bool Accepts(const std::string& relPath) const override { return relPath == kManifestPath; }

  void Declare(const std::vector<SourceFile>& files, ContentIndex& index, Diagnostics& diag) override {
    // Clearing first keeps a manifest from an earlier call from being used when this one has no
    // file or does not read. Produce then returns at once.
    manifest_.reset();
    if (files.empty()) return;
    manifest_ = ReadManifest(files.front().fullPath, diag);
    if (!manifest_) return;
    for (auto& f : manifest_->fonts)
      index.assetTypes["Fonts/" + f.name] = "FontAsset";
  }

  void Produce(const std::vector<SourceFile>& files, const ContentIndex&, ProduceContext& ctx) override {
    if (!manifest_ || files.empty()) return;
    const SourceFile& source = files.front();
    // Cuts the relative path off the end of the full one: "/x/assets/Fonts/fonts.yaml" leaves
    // "/x/assets/". The slash stays, so the folder name can be appended directly. This needs
    // fullPath to end in relPath.
    std::string assetsDir = source.fullPath.substr(0, source.fullPath.size() - source.relPath.size());
    std::string textsDir = assetsDir + kTextsFolder;
    Diagnostics& diag = ctx.Diag();

    // Must come before CheckTexts: unreadable YAML is reported here, and CheckTexts skips the same
    // files silently.
    auto textCharacters = TextCharacters(textsDir, manifest_->Languages(), diag);
    GlyphCoverage coverage = GlyphCoverage::FromManifest(*manifest_, diag);
    CheckTexts(textsDir, manifest_->Languages(), coverage, diag);

    std::map<std::string, std::string> sources;  // a collection is read once for all its faces
    for (auto& f : manifest_->fonts) {
      auto it = sources.find(f.source);
      if (it == sources.end()) it = sources.emplace(f.source, ReadFileBytes(f.source)).first;
      const std::string& bytes = it->second;
      auto cut = CachedSubset(f, bytes, CharactersFor(*manifest_, f, textCharacters), ctx.CacheDir());
      // One font that cannot be cut is reported and left out, and the loop goes on so that the
      // others are tried too.
      if (!cut) {
        diag.Add(source.fullPath, f.line, "could not cut the font " + f.source + " face " + std::to_string(f.face));
        continue;
      }
      // The cut is a file with a single face, so it is measured at face 0 and 'faceIndex' is 0,
      // whatever face the manifest picked from the source.
      FontMetrics m = MeasureFont(*cut, 0);
      Node fields = Node::Map();
      fields.Set("file", Node::String(f.name + ".otf"));
      fields.Set("faceIndex", Node::Int(0));
      fields.Set("sdfSize", Node::Int(f.sdfSize));
      fields.Set("spread", Node::Int(f.spread));
      fields.Set("unitsPerEm", Node::Int(m.unitsPerEm));
      fields.Set("ascender", Node::Float(m.ascender));
      fields.Set("descender", Node::Float(m.descender));
      fields.Set("lineGap", Node::Float(m.lineGap));
      Node languages = Node::List();
      for (auto& l : f.languages)
        languages.Append(Node::String(l));
      fields.Set("languages", std::move(languages));
      if (!f.fallback.empty()) fields.Set("fallback", Node::String("Fonts/" + f.fallback));
      ctx.AddAsset("Fonts/" + f.name, "FontAsset", std::move(fields));
      // Moves the bytes out of the cut, so this has to stay after the measuring.
      ctx.AddEntry(f.name + ".otf", std::move(*cut), engine::text::FontAsset::kBundle);
    }
  }

 private:
  // Cutting a large collection takes seconds; the result is kept by what it
  // was made from.
  static std::optional<std::string> CachedSubset(const ManifestFont& f, const std::string& bytes,
                                                 const std::set<char32_t>& wanted, const std::string& cacheDir) {
    // The source's size and modification time stand for its contents in the key. The wanted
    // characters come from an ordered set, so the same characters give the same key however the
    // texts were arranged.
    Hash h;
    h.Add(f.source);
    h.Add(static_cast<std::uint64_t>(bytes.size()));
    std::error_code ec;
    h.Add(static_cast<std::uint64_t>(fs::last_write_time(f.source, ec).time_since_epoch().count()));
    h.Add(static_cast<std::uint64_t>(f.face));
    for (char32_t c : wanted)
      h.Add(static_cast<std::uint64_t>(c));
    fs::path dir = fs::path(cacheDir) / "fonts";
    fs::path file = dir / fmt::format("{}-{:016x}.otf", f.name, h.h);
    // An empty cacheDir turns the cache off, for this lookup and for the store below.
    if (!cacheDir.empty() && fs::is_regular_file(file, ec)) return ReadFileBytes(file.string());
    auto cut = SubsetFont(bytes, f.face, wanted);
    if (cut && !cacheDir.empty()) {
      fs::create_directories(dir, ec);
      // Older cuts of the same font go, so the cache does not grow.
      for (auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().rfind(f.name + "-", 0) == 0) fs::remove(e.path(), ec);
      }
      // Written after the old cuts are removed, because the new name has the same prefix and would
      // go with them. The result is not needed: the cut is returned even if it could not be
      // stored.
      WriteFileWhole(file, *cut);
    }
    return cut;
  }

  static void CheckTexts(const std::string& textsDir, const std::set<std::string>& languages,
                         const GlyphCoverage& coverage, Diagnostics& diag) {
    std::error_code ec;
    if (!fs::is_directory(textsDir, ec)) return;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(textsDir, ec)) {
      if (e.is_regular_file() && e.path().extension() == ".yaml") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes errors come out in the same order on each run.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
      std::string language = TextFileLanguage(textsDir, file.string(), languages);
      // Texts of no language have no particular font chain to be checked against.
      if (language.empty()) continue;
      try {
        CheckStrings(ReadYamlFile(file.string()), coverage, language, file.string(), diag);
      } catch (const ContentError&) {
        // Already reported when the characters were gathered.
      }
    }
  }

  // Set by Declare and read by Produce; empty when there is no manifest or it had errors.
  std::optional<FontManifest> manifest_;
};

}  // namespace

std::unique_ptr<Producer> MakeFontProducer() {
  return std::make_unique<FontProducer>();
}

}  // namespace content_compiler::fonts
