#pragma once
// What the text manager of the persistent scene does, frame by frame: it
// takes the text bundles once they are open, loads the current language's
// table from each of them, one bundle a frame, and answers lookups by
// text-asset key and text id.
//
// Each bundle is paired with its key by name, whatever order the bundles
// come in. The language is watched every frame; a change seen while a load
// runs is taken up as soon as that load ends, so the screen always comes to
// show the language last chosen.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "framework/text/text_asset_list_data.h"
#include "framework/text/text_bundles.h"
#include "framework/text/text_table_asset.h"

namespace CorvatApp {

class TextDictionaryModel {
 public:
  // `list` must outlive the model.
  explicit TextDictionaryModel(const TextAssetListData& list);

  // The bundles to open: each key, in order, lower-cased.
  std::vector<std::string> BundleNames() const;
  // The opened bundles have arrived. A key whose bundle is missing is logged
  // once and holds no table in any language.
  void SetBundles(const TextBundleList& bundles);
  bool HasBundles() const { return hasBundles_; }

  // The current language's name, seen once a frame. A name other than the
  // one seen last asks for its tables.
  void WatchLanguage(const std::string& language);
  // Asks for the tables of `language`, even when they are the ones loaded.
  // The watched language loads again only when it changes.
  void SetTextDictionary(const std::string& language);
  // Runs one frame of the table load, starting the one last asked for when
  // no load runs.
  void Step();

  // The text, or none: none without a log line while the key is not loaded
  // (a label asks again next frame), none with an error when the loaded
  // table lacks the id or the key has no table in this language.
  std::optional<std::string> Find(const std::string& textAssetKey, const std::string& textId) const;
  std::optional<std::string> FindMenuText(const std::string& textId) const {
    return Find(TextAssetListData::kMenuTexts, textId);
  }

  bool IsRunning() const { return running_; }
  // The language whose tables are loaded; empty while a load runs.
  engine::rx::ReactiveProperty<std::string> rpCurrentLanguage{std::string()};

 private:
  void StartLoad(const std::string& language);

  const TextAssetListData& list_;
  std::vector<std::shared_ptr<const engine::Bundle>> bundles_;  // by key, null where missing
  bool hasBundles_ = false;
  // The tables of the current language by key; an entry may hold no table.
  std::map<std::string, std::optional<TextTableAsset>, std::less<>> dictionary_;

  std::optional<std::string> watched_;  // the language last seen
  std::optional<std::string> next_;     // the language asked for last, not yet started
  std::optional<std::string> started_;  // the language of the running or last load
  bool reload_ = false;
  bool running_ = false;
  bool cleared_ = false;
  std::size_t nextKey_ = 0;
};

}  // namespace CorvatApp
