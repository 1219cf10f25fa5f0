#pragma once
// The language the device is set to, read from the system's locale settings.

#include <string_view>

#include "framework/text/locale_list_data.h"

namespace CorvatApp {

// A locale name such as "fr_FR.UTF-8", "pt-BR" or "zh_TW" as a device
// language; Unknown for "C", "POSIX", an empty name or a language we lack.
SystemLanguage SystemLanguageFromLocaleName(std::string_view name);

// The device's language, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG in the
// order the system itself consults them.
SystemLanguage CurrentDeviceLanguage();

}  // namespace CorvatApp
