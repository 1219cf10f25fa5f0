/*
 * Wraps a LocaleRepositoryModel in a scene singleton. OnCreate builds the model from the authored
 * language list, and the accessors below reach it through Model(), which throws while there is
 * none. So a caller must wait until OnCreate has run on the registered instance.
 */
#include "framework/text/locale_repository.h"

#include <stdexcept>

namespace CorvatApp {

void LocaleRepository::Describe(engine::Describer<LocaleRepository>& d) {
  d.Field("localeListData", &LocaleRepository::localeListData).Required();
}

void LocaleRepository::OnCreate() {
  SingletonComponent<LocaleRepository>::OnCreate();
  // An instance that did not register stops here without a model, so it never touches the
  // process-wide number formatting that the model's constructor sets.
  if (!IsRegistered()) return;
  // Checked before the dereference below, because the model keeps a reference to the list for its
  // whole life.
  if (!localeListData) throw std::runtime_error("LocaleRepository has no language list");
  // Creating the model fixes the main thread's number formatting.
  model_ = std::make_unique<LocaleRepositoryModel>(*localeListData);
}

LocaleRepositoryModel& LocaleRepository::Model() const {
  if (!model_) throw std::logic_error("LocaleRepository was used before it was created");
  return *model_;
}

engine::rx::Observable<int> LocaleRepository::CurrentLanguageIndex() const {
  return Model().CurrentLanguageIndex();
}
void LocaleRepository::SetCurrentLanguageIndex(int index) {
  Model().SetCurrentLanguageIndex(index);
}
int LocaleRepository::LanguageIndex() const {
  return Model().LanguageIndex();
}
std::string LocaleRepository::Language() const {
  return Model().Language();
}
int LocaleRepository::LanguageNum() const {
  return Model().LanguageNum();
}
int LocaleRepository::GetDefaultLanguage() const {
  return Model().GetDefaultLanguage();
}
const std::locale& LocaleRepository::OriginCulture() const {
  return Model().OriginCulture();
}
void LocaleRepository::SetOriginCulture(const std::locale& culture) {
  Model().SetOriginCulture(culture);
}

}  // namespace CorvatApp
