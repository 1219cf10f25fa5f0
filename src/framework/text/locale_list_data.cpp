/*
 * Translates between language names, list positions and enum values, and binds the locale list's
 * fields for the content system. IndexOf and LanguageName are inverses for names that occur once
 * in the list.
 */
#include "framework/text/locale_list_data.h"

namespace CorvatApp {

std::string_view SystemLanguageName(SystemLanguage language) {
  // The argument only selects the name table of this enum; its value plays no part.
  for (auto& e : EnumNames(SystemLanguage{})) {
    if (e.value == language) return e.name;
  }
  return "Unknown";
}

std::string LocaleListData::LanguageName(int index) const {
  // Returns an empty string outside the list, so the -1 of a failed IndexOf can be passed in.
  if (index < 0 || index >= static_cast<int>(languages.size())) return {};
  return languages[static_cast<std::size_t>(index)];
}

int LocaleListData::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Matches the exact spelling and case; of duplicates, the first counts.
    if (languages[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void LocaleListData::Describe(engine::Describer<LocaleListData>& d) {
  d.Field("languages", &LocaleListData::languages).Required();
  d.Field("fonts", &LocaleListData::fonts).Required();
  d.Field("outlineMatNames", &LocaleListData::outlineMatNames).Required();
  d.Field("systemLanguages", &LocaleListData::systemLanguages).Required();
  d.Field("defaultLanguageUS", &LocaleListData::defaultLanguageUS);
  d.Field("defaultLanguageEU", &LocaleListData::defaultLanguageEU);
  d.Field("defaultLanguageAsia", &LocaleListData::defaultLanguageAsia);
  d.Field("defaultLanguageEditor", &LocaleListData::defaultLanguageEditor);
  // The only one of the four regional lists marked required.
  d.Field("languageListUS", &LocaleListData::languageListUS).Required();
  d.Field("languageListEU", &LocaleListData::languageListEU);
  d.Field("languageListAsia", &LocaleListData::languageListAsia);
  d.Field("languageListEditor", &LocaleListData::languageListEditor);
}

}  // namespace CorvatApp
