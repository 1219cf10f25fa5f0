/*
 * Checks parsed data-asset documents and reports what is wrong through the caller's Diagnostics,
 * without changing the documents. CheckDebugAssets walks them, reads each one's 'type' and hands
 * two types on to a check of their own: CheckPreset measures list lengths and CheckStageList looks
 * for empty entries. Neither check stops at its first finding, so one run reports them all.
 */
#include "debug_checks.h"

#include "framework/save/save_records.h"

namespace content_compiler {

using engine::content::Node;

namespace {

void CheckPreset(const Node& doc, const std::string& file, Diagnostics& diag) {
  using CorvatApp::GameSaveData;
  struct Length {
    const char* field;
    std::size_t at_least;
  };
  // Star totals go per map area, one area per map.
  static const Length kLengths[] = {
      {"GameProgress", GameSaveData::MapIndexMax},
      {"PrevGameProgress", GameSaveData::MapIndexMax},
      {"SimpleStarCount", GameSaveData::MapIndexMax},
      {"SimplePrevStarCount", GameSaveData::MapIndexMax},
      {"StarCount", GameSaveData::StageMax},
      {"PrevStarCount", GameSaveData::StageMax},
      {"Seed", GameSaveData::KeyItemMax},
      {"PrevSeed", GameSaveData::KeyItemMax},
  };
  for (const Length& l : kLengths) {
    const Node* n = doc.Find(l.field);
    // A field that is missing or is not a list counts as 0 entries and is reported like a short
    // one. A list longer than the minimum passes.
    std::size_t have = n && n->GetKind() == Node::Kind::List ? n->Items().size() : 0;
    if (have < l.at_least) {
      diag.Add(file, n ? n->line : doc.line,
               std::string("'") + l.field + "' has " + std::to_string(have) + " entries; a map preset needs " +
                   std::to_string(l.at_least));
    }
  }
}

void CheckStageList(const Node& doc, const std::string& file, Diagnostics& diag) {
  const Node* list = doc.Find("stageList");
  // Only entries are judged here; a document without the list, or with another kind of value
  // there, adds no error.
  if (!list || list->GetKind() != Node::Kind::List) return;
  for (std::size_t i = 0; i < list->Items().size(); ++i) {
    const Node& entry = list->Items()[i];
    // A null entry and an empty string count alike. The message counts from 1, so Items()[0] is
    // reported as stage 1.
    if (entry.IsNull() || (entry.GetKind() == Node::Kind::String && entry.AsString().empty())) {
      diag.Add(file, entry.line ? entry.line : list->line,
               "stage " + std::to_string(i + 1) + " of 'stageList' is empty; every entry must name a stage");
    }
  }
}

}  // namespace

void CheckDebugAssets(const std::map<std::string, Node>& assetDocs,
                      const std::map<std::string, std::string>& assetFiles, Diagnostics& diag) {
  for (const auto& [path, doc] : assetDocs) {
    const Node* type = doc.Find("type");
    if (!type || type->GetKind() != Node::Kind::String) continue;
    auto file = assetFiles.find(path);
    // The asset path stands in when no file is known for it, so an error still names its place.
    const std::string& where = file == assetFiles.end() ? path : file->second;
    if (type->AsString() == "DebugMapConditionData") CheckPreset(doc, where, diag);
    if (type->AsString() == "StageDataList") CheckStageList(doc, where, diag);
  }
}

}  // namespace content_compiler
