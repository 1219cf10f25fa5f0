#pragma once
// The general settings: the language, which switches at once, and whether
// the guides are shown. While a newly chosen language's texts or font load,
// the screen takes no input; the font bundle stays open while it is up.

#include <string>

#include "framework/menu/menu_common_view.h"
#include "framework/text/locale_list_data.h"

namespace CorvatApp {

class GeneralSettingView : public MenuCommonView {
 public:
  engine::Ref<MenuItemSelector> languageSelector;
  // Shown at every position: the name of the language in use.
  std::string languageLocalizedTextIdx;
  const LocaleListData* localeListData = nullptr;
  // Position 0: guides shown, 1: hidden.
  engine::Ref<MenuItemSelector> guideSelector;

  void ApplyLanguage(int index);
  void ApplyGuideSetting(int index);
  // The back item's action: the head slides out and the scene goes.
  void Close();

  void OnDisable() override;
  static void Describe(engine::Describer<GeneralSettingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  bool isClosing = false;
};

}  // namespace CorvatApp
