#pragma once
// What the language manager of the persistent scene knows and decides: the
// current language index, checked against the language list, and the default
// that the device's language gives. Creating it fixes the formatting culture
// of the main thread to "en-US" conventions (a full stop before decimals, no
// grouping), whatever the device's region, so that every number the game
// formats reads the same.

#include <functional>
#include <locale>
#include <string>

#include "engine/rx/subject.h"
#include "framework/text/locale_list_data.h"

namespace CorvatApp {

class LocaleRepositoryModel {
 public:
  using DeviceLanguageSource = std::function<SystemLanguage()>;

  // `data` must outlive the model; the device language is asked for each
  // time a default is wanted.
  explicit LocaleRepositoryModel(const LocaleListData& data, DeviceLanguageSource deviceLanguage = {});
  LocaleRepositoryModel(const LocaleRepositoryModel&) = delete;
  LocaleRepositoryModel& operator=(const LocaleRepositoryModel&) = delete;

  // The current language; starts at 0 until the settings set it.
  engine::rx::Observable<int> CurrentLanguageIndex() const { return currentLanguageIndex_.AsObservable(); }
  // Subscribers first see `index`, then the default if `index` is not offered
  // or is Ja.
  void SetCurrentLanguageIndex(int index);
  int LanguageIndex() const { return currentLanguageIndex_.Value(); }
  // The current language's name, which names its text tables.
  std::string Language() const { return data_.LanguageName(LanguageIndex()); }
  int LanguageNum() const { return static_cast<int>(data_.languages.size()); }
  // The index whose device language is the device's, else the default.
  int GetDefaultLanguage() const;

  // The main thread's culture before it was fixed.
  const std::locale& OriginCulture() const { return originCulture_; }
  void SetOriginCulture(const std::locale& culture) { originCulture_ = culture; }

  const LocaleListData& Data() const { return data_; }

 private:
  const LocaleListData& data_;
  DeviceLanguageSource deviceLanguage_;
  engine::rx::ReactiveProperty<int> currentLanguageIndex_{0};
  std::locale originCulture_;
};

}  // namespace CorvatApp
