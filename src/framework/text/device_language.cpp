/*
 * Derives the device language from environment variables. CurrentDeviceLanguage chooses which
 * variable to trust and passes its text to SystemLanguageFromLocaleName, which normalises it and
 * matches the language part.
 */
#include "framework/text/device_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace CorvatApp {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taking the character as unsigned matters: std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

SystemLanguage SystemLanguageFromLocaleName(std::string_view name) {
  // Encoding and modifier are of no interest: "de_DE.UTF-8@euro" is German.
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  std::string lower = Lower(name);
  // Makes "pt-BR" and "pt_BR" alike: both become "pt_br", which splits into "pt" and "br".
  std::replace(lower.begin(), lower.end(), '-', '_');
  std::string language = lower.substr(0, lower.find('_'));
  // Without the size check a bare "ja" would call substr(3) on two characters, which throws.
  std::string rest = lower.size() > language.size() ? lower.substr(language.size() + 1) : std::string();

  if (language == "ja") return SystemLanguage::Japanese;
  if (language == "en") return SystemLanguage::English;
  if (language == "fr") return SystemLanguage::French;
  if (language == "de") return SystemLanguage::German;
  if (language == "it") return SystemLanguage::Italian;
  if (language == "es") return SystemLanguage::Spanish;
  if (language == "ko") return SystemLanguage::Korean;
  if (language == "pt") return SystemLanguage::Portuguese;
  if (language == "zh") {
    // Taiwan, Hong Kong and Macau write traditional characters, as does a
    // name that says so; everyone else simplified ones.
    bool traditional = rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo" ||
                       rest.ends_with("_tw") || rest.ends_with("_hk") || rest.ends_with("_mo");
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage CurrentDeviceLanguage() {
  // LANGUAGE may list several choices, as in "de:en"; only the first is tried. If it is not
  // recognised, the variables below decide.
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string_view first(list);
    first = first.substr(0, first.find(':'));
    if (auto l = SystemLanguageFromLocaleName(first); l != SystemLanguage::Unknown) return l;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable with a value settles it, even as Unknown: LC_ALL set to "C" hides a
    // German LANG.
    if (value && *value) return SystemLanguageFromLocaleName(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace CorvatApp
