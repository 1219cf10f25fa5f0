#pragma once
// The language list: what each language index is called, which font and
// outline it is drawn with, which device language picks it, and which
// languages the players may choose.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

// The languages a device reports; those the game does not speak are Unknown.
enum class SystemLanguage : std::int32_t {
  Unknown = 0,
  Japanese,
  English,
  French,
  German,
  Italian,
  Spanish,
  ChineseSimplified,
  ChineseTraditional,
  Korean,
  Portuguese,
};

constexpr auto EnumNames(SystemLanguage) {
  using L = SystemLanguage;
  return std::array<engine::EnumName<L>, 11>{{{"Unknown", L::Unknown},
                                              {"Japanese", L::Japanese},
                                              {"English", L::English},
                                              {"French", L::French},
                                              {"German", L::German},
                                              {"Italian", L::Italian},
                                              {"Spanish", L::Spanish},
                                              {"ChineseSimplified", L::ChineseSimplified},
                                              {"ChineseTraditional", L::ChineseTraditional},
                                              {"Korean", L::Korean},
                                              {"Portuguese", L::Portuguese}}};
}

std::string_view SystemLanguageName(SystemLanguage language);

class LocaleListData : public engine::DataAsset {
 public:
  // A language index is a value of this enumeration; Num is the count.
  enum class Language : std::int32_t {
    Ja = 0,
    En = 1,
    Fr = 2,
    De = 3,
    It = 4,
    Es = 5,
    Zh_ch = 6,
    Zh_tw = 7,
    Ko = 8,
    pt = 9,
    Num = 10
  };
  static constexpr std::size_t kLanguageCount = static_cast<std::size_t>(Language::Num);

  // Indexed by Language: the name of each language's text table, its font
  // and outline in the font bundle, and the device language that selects it.
  std::array<std::string, kLanguageCount> languages;
  std::array<std::string, kLanguageCount> fonts;
  std::array<std::string, kLanguageCount> outlineMatNames;
  std::array<SystemLanguage, kLanguageCount> systemLanguages{};

  // Defaults and choices per build variant; only the US pair is read.
  Language defaultLanguageUS = Language::En;
  Language defaultLanguageEU = Language::En;
  Language defaultLanguageAsia = Language::En;
  Language defaultLanguageEditor = Language::En;
  std::vector<Language> languageListUS;
  std::vector<Language> languageListEU;
  std::vector<Language> languageListAsia;
  std::vector<Language> languageListEditor;

  Language DefaultLanguage() const { return defaultLanguageUS; }
  const std::vector<Language>& LanguageList() const { return languageListUS; }
  // The name at `index`; empty outside the list.
  std::string LanguageName(int index) const;
  // The index named `name`; -1 when no language has that name.
  int IndexOf(std::string_view name) const;

  static void Describe(engine::Describer<LocaleListData>& d);
};

constexpr auto EnumNames(LocaleListData::Language) {
  using L = LocaleListData::Language;
  return std::array<engine::EnumName<L>, 11>{{{"Ja", L::Ja},
                                              {"En", L::En},
                                              {"Fr", L::Fr},
                                              {"De", L::De},
                                              {"It", L::It},
                                              {"Es", L::Es},
                                              {"Zh_ch", L::Zh_ch},
                                              {"Zh_tw", L::Zh_tw},
                                              {"Ko", L::Ko},
                                              {"pt", L::pt},
                                              {"Num", L::Num}}};
}

}  // namespace CorvatApp
