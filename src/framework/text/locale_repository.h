#pragma once
// The language manager of the persistent scene: the current language as an
// index into the language list, checked on every change, with the device's
// language as the default. The rules are LocaleRepositoryModel's.

#include <memory>

#include "framework/singleton_component.h"
#include "framework/text/locale_repository_model.h"

namespace CorvatApp {

class LocaleRepository : public SingletonComponent<LocaleRepository> {
 public:
  const LocaleListData* localeListData = nullptr;

  engine::rx::Observable<int> CurrentLanguageIndex() const;
  void SetCurrentLanguageIndex(int index);
  int LanguageIndex() const;
  std::string Language() const;
  int LanguageNum() const;
  int GetDefaultLanguage() const;
  const std::locale& OriginCulture() const;
  void SetOriginCulture(const std::locale& culture);

  void OnCreate() override;
  static void Describe(engine::Describer<LocaleRepository>& d);

 private:
  LocaleRepositoryModel& Model() const;
  std::unique_ptr<LocaleRepositoryModel> model_;
};

}  // namespace CorvatApp
