/*
 * Shows and stores the language and the guide choice, and holds input back while texts or fonts
 * load. SetUpOnStart fills both selectors before binding them to ApplyLanguage and
 * ApplyGuideSetting, then asks for the font bundle that OnDisable releases. A per-frame
 * subscription switches input on and off from the loaders' state until Close raises isClosing,
 * which ends its say.
 */
#include "framework/menus/option/general_setting_view.h"

#include "engine/rx/frame.h"
#include "framework/menus/option/option_rules.h"
#include "framework/menus/option/option_screen.h"
#include "framework/save/system_data_repository.h"
#include "framework/text/font_repository.h"
#include "framework/text/text_dictionary.h"

namespace CorvatApp {

void GeneralSettingView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (MenuItemSelector* selector = languageSelector.Get(); selector && localeListData) {
    std::vector<int> values = OptionRules::LanguageValues(localeListData->LanguageList());
    // The stored index is looked up in the value list, with -1 standing for no repository.
    const int start = OptionRules::PositionOf(values, settings ? settings->LanguageIndex() : -1);
    // One text per language, all with the same id; this and the search above need values before it
    // is moved away below.
    selector->SetTexts(std::vector<std::string>(values.size(), languageLocalizedTextIdx));
    selector->SetSelectorValueList(std::move(values));
    selector->SetSelector(start);
  }
  if (MenuItemSelector* selector = guideSelector.Get()) {
    // Without a repository the guides count as shown.
    selector->SetSelector(!settings || settings->IsShowGuide() ? 0 : 1);
  }
  OptionScreen::BindValue(languageSelector.Get(), disposables, [this](int v) { ApplyLanguage(v); });
  OptionScreen::BindValue(guideSelector.Get(), disposables, [this](int v) { ApplyGuideSetting(v); });
  if (FontRepository* fonts = FontRepository::Instance()) {
    fonts->KeepAssetBundle();
    fonts->LoadAssetBundle();
  }
  // Input waits for the texts and the font of a newly chosen language.
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    // Otherwise the next frame could switch input back on while the screen slides out.
    if (isClosing) return;
    const TextDictionary* texts = TextDictionary::Instance();
    const FontRepository* fonts = FontRepository::Instance();
    if (texts && texts->IsRunning()) {
      SetIsEnableInput(false);
    } else {
      // Fonts are asked only when the texts are done; input opens when neither is loading, a
      // missing loader counting as done.
      SetIsEnableInput(!(fonts && fonts->IsRunning()));
    }
  });
}

void GeneralSettingView::OnDisable() {
  if (FontRepository* fonts = FontRepository::Instance()) fonts->UnloadAssetBundle();
}

void GeneralSettingView::ApplyLanguage(int index) {
  if (SystemDataRepository* settings = SystemDataRepository::Instance()) settings->SetLanguageIndex(index);
}

void GeneralSettingView::ApplyGuideSetting(int index) {
  if (SystemDataRepository* settings = SystemDataRepository::Instance()) settings->SetIsShowGuide(index == 0);
}

void GeneralSettingView::Close() {
  if (isClosing) return;
  // Raised before the hiding starts, so a second call does nothing.
  isClosing = true;
  HideAnimationRemoveScene();
}

void GeneralSettingView::Describe(engine::Describer<GeneralSettingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("languageSelector", &GeneralSettingView::languageSelector).Required();
  d.Field("languageLocalizedTextIdx", &GeneralSettingView::languageLocalizedTextIdx);
  d.Field("localeListData", &GeneralSettingView::localeListData).Required();
  d.Field("guideSelector", &GeneralSettingView::guideSelector);
  d.Operation("ApplyLanguage", &GeneralSettingView::ApplyLanguage);
  d.Operation("ApplyGuideSetting", &GeneralSettingView::ApplyGuideSetting);
  d.Operation("Close", &GeneralSettingView::Close);
}

}  // namespace CorvatApp
