/*
 * Connects the scene component to a TextDictionaryModel, which exists once OnCreate has run on a
 * registered instance. OnStart requests the bundles and passes them to the model when they arrive,
 * while OnUpdate feeds it the current language and advances the load by one step. Until the model
 * exists, lookups give none and language requests are dropped, but rpCurrentLanguage throws.
 */
#include "framework/text/text_dictionary.h"

#include <stdexcept>

#include "framework/asset_bundle_manager.h"
#include "framework/text/locale_repository.h"

namespace CorvatApp {

void TextDictionary::Describe(engine::Describer<TextDictionary>& d) {
  d.Field("textAssetListData", &TextDictionary::textAssetListData).Required();
  d.Operation("SetTextDictionary", &TextDictionary::SetTextDictionary);
}

void TextDictionary::OnCreate() {
  SingletonComponent<TextDictionary>::OnCreate();
  // An instance that did not register keeps model_ null, which turns its later callbacks into
  // no-ops.
  if (!IsRegistered()) return;
  if (!textAssetListData) throw std::runtime_error("TextDictionary has no text-asset list");
  model_ = std::make_unique<TextDictionaryModel>(*textAssetListData);
}

void TextDictionary::OnStart() {
  if (!model_) return;
  // One request for every text bundle; the model pairs them with their keys by name.
  AssetBundleManager::LoadAsObservable(model_->BundleNames())
      .Subscribe(disposables_, [this](const BundleArray& bundles) {
        TextBundleList list;
        for (const BundlePtr& b : bundles) {
          if (b) list.push_back(b);
        }
        model_->SetBundles(list);
      });
}

void TextDictionary::OnUpdate() {
  if (!model_) return;
  // The language is noted before the step, so a change seen while no load runs starts its load in
  // the same frame.
  if (LocaleRepository* locale = LocaleRepository::Instance()) model_->WatchLanguage(locale->Language());
  model_->Step();
}

std::optional<std::string> TextDictionary::Find(const std::string& key, const std::string& id) const {
  return model_ ? model_->Find(key, id) : std::nullopt;
}

std::optional<std::string> TextDictionary::FindMenuText(const std::string& id) const {
  return model_ ? model_->FindMenuText(id) : std::nullopt;
}

bool TextDictionary::IsRunning() const {
  return model_ && model_->IsRunning();
}

void TextDictionary::SetTextDictionary(const std::string& language) {
  if (model_) model_->SetTextDictionary(language);
}

engine::rx::ReactiveProperty<std::string>& TextDictionary::rpCurrentLanguage() {
  if (!model_) throw std::logic_error("TextDictionary was used before it was created");
  return model_->rpCurrentLanguage;
}

}  // namespace CorvatApp
