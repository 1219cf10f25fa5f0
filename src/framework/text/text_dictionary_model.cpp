/*
 * Loads the text tables of one language at a time as a small state machine driven by Step.
 * Language requests only leave a note in next_ and reload_; Step picks it up when idle, waits for
 * the bundles, and then reads one key per call. bundles_ runs parallel to the key list, so
 * nextKey_ indexes both.
 */
#include "framework/text/text_dictionary_model.h"

#include "engine/core/log.h"

namespace CorvatApp {

TextDictionaryModel::TextDictionaryModel(const TextAssetListData& list) : list_(list) {}

std::vector<std::string> TextDictionaryModel::BundleNames() const {
  std::vector<std::string> names;
  for (auto& key : list_.TextAssets)
    names.push_back(TextAssetListData::BundleName(key));
  return names;
}

void TextDictionaryModel::SetBundles(const TextBundleList& bundles) {
  bundles_.assign(list_.TextAssets.size(), nullptr);
  for (std::size_t i = 0; i < list_.TextAssets.size(); ++i) {
    std::string name = TextAssetListData::BundleName(list_.TextAssets[i]);
    for (auto& b : bundles) {
      if (b && b->Name() == name) {
        bundles_[i] = b;
        break;
      }
    }
    if (!bundles_[i]) engine::Log::Error("No text bundle {} for the texts {}", name, list_.TextAssets[i]);
  }
  hasBundles_ = true;
}

void TextDictionaryModel::WatchLanguage(const std::string& language) {
  if (watched_ == language) return;
  watched_ = language;
  next_ = language;
}

void TextDictionaryModel::SetTextDictionary(const std::string& language) {
  next_ = language;
  reload_ = true;
}

void TextDictionaryModel::StartLoad(const std::string& language) {
  started_ = language;
  reload_ = false;
  running_ = true;
  // The old tables stay readable until the first step that has bundles clears them.
  cleared_ = false;
  nextKey_ = 0;
  rpCurrentLanguage.SetValue(std::string());
}

void TextDictionaryModel::Step() {
  if (!running_) {
    // A request for the language already started is dropped unless reload_ is set. If the choice
    // goes from A to B and back to A while A loads, next_ ends as A and nothing loads again.
    if (next_ && (next_ != started_ || reload_)) StartLoad(*next_);
    next_.reset();
    return;
  }
  if (!hasBundles_) return;
  if (!cleared_) {
    dictionary_.clear();
    cleared_ = true;
  }
  // With three keys and the bundles ready, a load takes four steps: one to start it and three that
  // each read a key, the last also ending it. An empty key list ends it on the second step.
  if (nextKey_ < list_.TextAssets.size()) {
    const std::string& key = list_.TextAssets[nextKey_];
    const auto& bundle = bundles_[nextKey_];
    std::optional<TextTableAsset> table;
    if (bundle) {
      if (auto bytes = bundle->Read(*started_)) {
        table = TextTableAsset::Decode(*bytes);
        if (!table) engine::Log::Error("The text table {} of {} is damaged", *started_, bundle->Name());
      }
    }
    // A key without a readable table still gets an entry, which is how Find tells it from a key
    // not loaded yet.
    dictionary_[key] = std::move(table);
    ++nextKey_;
    if (nextKey_ < list_.TextAssets.size()) return;
  }
  // Cleared before the language is published, so a subscriber that checks IsRunning sees the load
  // as ended.
  running_ = false;
  rpCurrentLanguage.SetValue(*started_);
}

std::optional<std::string> TextDictionaryModel::Find(const std::string& textAssetKey, const std::string& textId) const {
  auto it = dictionary_.find(textAssetKey);
  if (it == dictionary_.end()) return std::nullopt;
  if (!it->second) {
    engine::Log::Error("No {} texts in {}: {}", textAssetKey, started_.value_or(""), textId);
    return std::nullopt;
  }
  auto text = it->second->Find(textId);
  if (!text) engine::Log::Error("Text id not found in {} ({}): {}", textAssetKey, started_.value_or(""), textId);
  return text;
}

}  // namespace CorvatApp
