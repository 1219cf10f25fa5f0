/*
 * Packs the text tables, one file per key and language, into one bundle per key with an entry for
 * each language. Produce first reads the language list, the list of text keys and the font
 * manifest, then sorts the files by key and language and hands each listed key to PackKey. There
 * each table is held against the default language's table and against the fonts of its own
 * language. Faults are collected in the shared diagnostics, and a language's own table is packed
 * only when it passes both checks.
 */
#include "texts/text_producer.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/content/node.h"
#include "fonts/font_subset.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/text_asset_list_data.h"
#include "framework/text/text_table_asset.h"
#include "yaml_reader.h"

namespace content_compiler::texts {
namespace fs = std::filesystem;
using CorvatApp::LocaleListData;
using CorvatApp::TextAssetListData;
using CorvatApp::TextTableAsset;
using engine::content::ContentError;
using engine::content::Node;

namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What the compiler needs of the language list.
struct Languages {
  std::string file;
  // The position is the value of the Language enum, so a language without a usable name keeps its
  // place as an empty string.
  std::vector<std::string> names;  // by language index
  std::string reference;           // the default language's name
  std::set<std::string> offered;   // names the players can choose
};

// A language may be written as its number or as its enum name. A number is returned unchecked, so
// the caller has to test its range.
std::optional<int> LanguageIndex(const Node& n) {
  if (n.GetKind() == Node::Kind::Int) return static_cast<int>(n.AsInt());
  if (n.GetKind() != Node::Kind::String) return std::nullopt;
  for (auto& e : EnumNames(LocaleListData::Language{})) {
    if (e.name == n.AsString()) return static_cast<int>(e.value);
  }
  return std::nullopt;
}

// The one asset of `type` in the index, read as YAML; errors at `where`.
std::optional<std::pair<std::string, Node>> ReadOnlyAsset(const ContentIndex& index, const std::string& assetsDir,
                                                          const std::string& type, const std::string& where,
                                                          Diagnostics& diag) {
  std::vector<std::string> paths;
  for (auto& [path, t] : index.assetTypes) {
    if (t == type) paths.push_back(path);
  }
  // Exactly one asset may have the type, as there would be no telling which of two to follow. The
  // fault is put at `where`, because there is no single asset file to blame.
  if (paths.size() != 1) {
    diag.Add(where, 1,
             paths.empty() ? "the text tables need a " + type + " asset"
                           : "the text tables need one " + type + " asset, found " + std::to_string(paths.size()));
    return std::nullopt;
  }
  std::string file = assetsDir + paths.front() + ".asset.yaml";
  try {
    return std::make_pair(file, ReadYamlFile(file));
  } catch (const ContentError& e) {
    diag.errors.push_back(e.what());
    return std::nullopt;
  }
}

// Gives nothing when the default language has no name, since every other table is measured against
// that one.
std::optional<Languages> ReadLanguages(const ContentIndex& index, const std::string& assetsDir,
                                       const std::string& where, Diagnostics& diag) {
  auto doc = ReadOnlyAsset(index, assetsDir, "LocaleListData", where, diag);
  if (!doc) return std::nullopt;
  Languages out;
  out.file = doc->first;
  const Node& n = doc->second;
  // Entries that are not strings are added as empty names instead of being skipped, which would
  // shift every later language to a wrong index.
  for (auto& item : n["languages"].GetKind() == Node::Kind::List ? n["languages"].Items() : std::vector<Node>{})
    out.names.push_back(item.GetKind() == Node::Kind::String ? item.AsString() : std::string());
  auto nameOf = [&](const Node& at) -> std::string {
    auto i = LanguageIndex(at);
    if (!i || *i < 0 || *i >= static_cast<int>(out.names.size())) return {};
    return out.names[static_cast<std::size_t>(*i)];
  };
  const Node& fallback = n["defaultLanguageUS"];
  // Without the key the default is "En"; a key that is present but names no known language is a
  // fault and does not fall back.
  out.reference = fallback.IsNull() ? nameOf(Node::String("En")) : nameOf(fallback);
  if (out.reference.empty()) {
    diag.Add(out.file, fallback.line ? fallback.line : n.line, "the default language has no name in 'languages'");
    return std::nullopt;
  }
  if (n["languageListUS"].GetKind() == Node::Kind::List) {
    for (auto& item : n["languageListUS"].Items()) {
      // Ja is never offered, even where the list names it.
      if (LanguageIndex(item) == static_cast<int>(LocaleListData::Language::Ja)) continue;
      if (auto name = nameOf(item); !name.empty()) out.offered.insert(name);
    }
  }
  return out;
}

// Collects the distinct numbered placeholders: "{0} of {1} {name}" gives {0} and {1}. Being a set,
// it ignores order and repeats, so a translation may move a placeholder or use it twice.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> out;
  // The search resumes just after the opening brace, not after the closing one, so in "{{0}}" the
  // inner {0} is still found.
  for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    auto end = text.find('}', at);
    if (end == std::string::npos) break;
    std::string inside = text.substr(at + 1, end - at - 1);
    if (!inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; }))
      out.insert(text.substr(at, end - at + 1));
  }
  return out;
}

struct Table {
  std::string file;
  int line = 1;
  TextTableAsset table;
  // Holds an entry for each id in `table`; the checks look lines up with at(), which throws for an
  // id that is absent.
  std::map<std::string, int> lines;  // id -> line
};

// An empty file is a valid table with no texts. Values that are not strings are each reported
// before the table is given up, so they can be mended in one go.
std::optional<Table> ReadTable(const SourceFile& source, Diagnostics& diag) {
  Node doc;
  try {
    doc = ReadYamlFile(source.fullPath);
  } catch (const ContentError& e) {
    diag.errors.push_back(e.what());
    return std::nullopt;
  }
  Table t;
  t.file = source.fullPath;
  if (doc.IsNull()) return t;
  if (doc.GetKind() != Node::Kind::Map) {
    diag.Add(source.fullPath, doc.line, "a text table is a map of text id to text");
    return std::nullopt;
  }
  bool ok = true;
  for (auto& [id, text] : doc.Fields()) {
    if (text.GetKind() != Node::Kind::String) {
      diag.Add(source.fullPath, text.line,
               "the text of '" + id + "' must be a string; put it in quotes, found " + text.KindName());
      ok = false;
      continue;
    }
    t.table.Add(id, text.AsString());
    t.lines[id] = text.line;
  }
  if (!ok) return std::nullopt;
  return t;
}

class TextProducer final : public Producer {
 public:
  const char* Name() const override { return "texts"; }
  bool Accepts(const std::string& relPath) const override {
    // Assets, scenes and templates also end in ".yaml", so they have to be excluded by their
    // longer suffixes.
    return relPath.rfind(kTextsPrefix, 0) == 0 && EndsWith(relPath, ".yaml") && !EndsWith(relPath, ".asset.yaml") &&
           !EndsWith(relPath, ".scene.yaml") && !EndsWith(relPath, ".template.yaml");
  }
  void Declare(const std::vector<SourceFile>&, ContentIndex&, Diagnostics&) override {}

  void Produce(const std::vector<SourceFile>& files, const ContentIndex& index, ProduceContext& ctx) override {
    if (files.empty()) return;
    Diagnostics& diag = ctx.Diag();
    const SourceFile& first = files.front();
    std::string assetsDir = first.fullPath.substr(0, first.fullPath.size() - first.relPath.size());

    auto languages = ReadLanguages(index, assetsDir, first.fullPath, diag);
    auto listDoc = ReadOnlyAsset(index, assetsDir, "TextAssetListData", first.fullPath, diag);
    auto manifest = fonts::ReadManifest(assetsDir + fonts::kManifestPath, diag);
    // Tested only after all three have been read, so one run reports the faults of each.
    if (!languages || !listDoc || !manifest) return;
    auto coverage = fonts::GlyphCoverage::FromManifest(*manifest, diag);

    // Keeps the order of the list for packing, while keyLines answers whether a key is known and
    // on which line it stands.
    std::vector<std::string> keys;
    std::map<std::string, int> keyLines;
    if (const Node& list = listDoc->second["TextAssets"]; list.GetKind() == Node::Kind::List) {
      for (auto& k : list.Items()) {
        if (k.GetKind() != Node::Kind::String) continue;
        keys.push_back(k.AsString());
        keyLines[k.AsString()] = k.line;
      }
    }

    // Sorted by key, then language, from the file layout.
    std::map<std::string, std::map<std::string, const SourceFile*>> byKey;
    for (auto& f : files) {
      // Texts/Menu/En.yaml becomes the parts "Menu" and "En.yaml", that is key "Menu" and language
      // "En". A file that lies deeper or shallower is refused.
      fs::path rel = fs::path(f.relPath).lexically_relative(fs::path(kTextsPrefix));
      std::vector<std::string> parts;
      for (auto& p : rel)
        parts.push_back(p.string());
      if (parts.size() != 2) {
        diag.Add(f.fullPath, 1, "a text table is Texts/<Key>/<Language>.yaml");
        continue;
      }
      std::string key = parts[0];
      std::string language = fs::path(parts[1]).stem().string();
      if (!keyLines.count(key)) {
        diag.Add(f.fullPath, 1, "'" + key + "' is not a key of the text-asset list (" + listDoc->first + ")");
        continue;
      }
      if (std::find(languages->names.begin(), languages->names.end(), language) == languages->names.end()) {
        diag.Add(f.fullPath, 1, "'" + language + "' is not a language of the language list (" + languages->file + ")");
        continue;
      }
      // The map only points into `files`, which outlives it.
      byKey[key][language] = &f;
    }

    // Goes by the list and not by the files found, so a key with no files at all is reported too.
    for (auto& key : keys) {
      auto it = byKey.find(key);
      if (it == byKey.end() || !it->second.count(languages->reference)) {
        diag.Add(listDoc->first, keyLines[key],
                 fmt::format("the texts '{}' have no {} table (Texts/{}/{}.yaml)", key, languages->reference, key,
                             languages->reference));
        continue;
      }
      PackKey(key, it->second, *languages, coverage, ctx);
    }
  }

 private:
  // The caller has made sure that the reference language has a source, which at() relies on. If
  // the reference table cannot be read, no language of the key is packed, as there is nothing to
  // compare with.
  static void PackKey(const std::string& key, const std::map<std::string, const SourceFile*>& sources,
                      const Languages& languages, const fonts::GlyphCoverage& coverage, ProduceContext& ctx) {
    Diagnostics& diag = ctx.Diag();
    auto reference = ReadTable(*sources.at(languages.reference), diag);
    if (!reference) return;
    std::string bundle = TextAssetListData::BundleName(key);
    for (auto& language : languages.names) {
      if (language.empty()) continue;
      auto source = sources.find(language);
      if (source == sources.end()) {
        // A missing table is a fault only for a language that players can choose.
        if (languages.offered.count(language)) {
          diag.Add(reference->file, 1,
                   fmt::format("the texts '{}' have no {} table (Texts/{}/{}.yaml)", key, language, key, language));
          continue;
        }
        // A language nobody can choose reads the reference texts, in its own fonts.
        CheckGlyphs(*reference, language, coverage, diag);
        ctx.AddEntry(language, reference->table.Encode(), bundle);
        continue;
      }
      // The reference has been read already; reading it again would only repeat the work.
      std::optional<Table> table = language == languages.reference ? reference : ReadTable(*source->second, diag);
      if (!table) continue;
      bool ok = language == languages.reference || Matches(*table, *reference, languages.reference, diag);
      // CheckGlyphs stands first so that it runs even when Matches has failed, and both kinds of
      // fault show up together.
      ok = CheckGlyphs(*table, language, coverage, diag) && ok;
      if (ok) ctx.AddEntry(language, table->table.Encode(), bundle);
    }
  }

  // Same ids as the reference, no others, with the same placeholders.
  static bool Matches(const Table& table, const Table& reference, const std::string& referenceName, Diagnostics& diag) {
    bool ok = true;
    for (auto& pair : reference.table.Texts) {
      // This pass finds ids that are missing and placeholders that differ; extra ids can only be
      // found by the second pass, which goes through the table's own texts.
      auto text = table.table.Find(pair.id);
      if (!text) {
        diag.Add(table.file, 1,
                 "the text id '" + pair.id + "' is missing (" + referenceName + ": " + reference.file + ":" +
                     std::to_string(reference.lines.at(pair.id)) + ")");
        ok = false;
      } else if (Placeholders(*text) != Placeholders(pair.text)) {
        diag.Add(table.file, table.lines.at(pair.id),
                 "the text of '" + pair.id + "' must keep the placeholders of its " + referenceName + " text");
        ok = false;
      }
    }
    for (auto& pair : table.table.Texts) {
      if (!reference.table.Exist(pair.id)) {
        diag.Add(table.file, table.lines.at(pair.id),
                 "unknown text id '" + pair.id + "': the " + referenceName + " table has no such id");
        ok = false;
      }
    }
    return ok;
  }

  // Each text against its language's fonts. The font producer reads the same
  // files, so a fault it has already reported is not reported twice.
  static bool CheckGlyphs(const Table& table, const std::string& language, const fonts::GlyphCoverage& coverage,
                          Diagnostics& diag) {
    // Collected apart from the shared list so that each message can be compared with those already
    // there.
    Diagnostics found;
    bool ok = true;
    for (auto& pair : table.table.Texts)
      ok = coverage.CheckText(language, pair.text, table.file, table.lines.at(pair.id), found) && ok;
    for (auto& e : found.errors) {
      if (std::find(diag.errors.begin(), diag.errors.end(), e) == diag.errors.end()) diag.errors.push_back(e);
    }
    // The result doesn't depend on whether a message was new: a table whose faults the font
    // producer has already reported still fails here.
    return ok;
  }
};

}  // namespace

std::unique_ptr<Producer> MakeTextProducer() {
  return std::make_unique<TextProducer>();
}

}  // namespace content_compiler::texts
