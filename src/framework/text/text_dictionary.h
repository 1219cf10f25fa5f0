#pragma once
// The text manager of the persistent scene: opens the text bundles, follows
// the current language and answers lookups by text-asset key and text id.
// The rules are TextDictionaryModel's.

#include <memory>
#include <optional>
#include <string>

#include "framework/singleton_component.h"
#include "framework/text/text_dictionary_model.h"

namespace CorvatApp {

class TextDictionary : public SingletonComponent<TextDictionary> {
 public:
  const TextAssetListData* textAssetListData = nullptr;

  std::optional<std::string> Find(const std::string& textAssetKey, const std::string& textId) const;
  std::optional<std::string> FindMenuText(const std::string& textId) const;
  bool IsRunning() const;
  void SetTextDictionary(const std::string& language);
  // The language whose tables are loaded; empty while a load runs.
  engine::rx::ReactiveProperty<std::string>& rpCurrentLanguage();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<TextDictionary>& d);

 private:
  std::unique_ptr<TextDictionaryModel> model_;
  engine::rx::Disposables disposables_{this};
};

}  // namespace CorvatApp
