#include "framework/text/locale_repository_model.h"

#include <algorithm>
#include <clocale>

#include "engine/core/log.h"
#include "framework/text/device_language.h"

namespace CorvatApp {

LocaleRepositoryModel::LocaleRepositoryModel(const LocaleListData& data, DeviceLanguageSource deviceLanguage)
    : data_(data), deviceLanguage_(deviceLanguage ? std::move(deviceLanguage) : CurrentDeviceLanguage) {
  originCulture_ = std::locale();
  // The classic locale formats numbers as "en-US" does. Only the numeric
  // conventions change, in streams and in the C library alike; character
  // handling stays as the program set it.
  std::locale::global(std::locale(originCulture_, std::locale::classic(), std::locale::numeric));
  std::setlocale(LC_NUMERIC, "C");
}

void LocaleRepositoryModel::SetCurrentLanguageIndex(int index) {
  currentLanguageIndex_.SetValue(index);
  const auto& offered = data_.LanguageList();
  auto language = static_cast<LocaleListData::Language>(index);
  bool listed = std::find(offered.begin(), offered.end(), language) != offered.end();
  int fallback = static_cast<int>(data_.DefaultLanguage());
  if (!listed) currentLanguageIndex_.SetValue(fallback);
  // Japanese is never offered, even where a list names it.
  if (currentLanguageIndex_.Value() == static_cast<int>(LocaleListData::Language::Ja))
    currentLanguageIndex_.SetValue(fallback);
}

int LocaleRepositoryModel::GetDefaultLanguage() const {
  SystemLanguage device = deviceLanguage_();
  engine::Log::Info("SystemLanguage {}", SystemLanguageName(device));
  for (std::size_t i = 0; i < data_.systemLanguages.size() && device != SystemLanguage::Unknown; ++i) {
    if (data_.systemLanguages[i] == device) return static_cast<int>(i);
  }
  return static_cast<int>(data_.DefaultLanguage());
}

}  // namespace CorvatApp
