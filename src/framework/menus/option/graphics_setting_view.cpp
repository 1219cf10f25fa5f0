/*
 * Offers the screen size, the screen mode and the quality level. SetUpOnStart builds
 * filteredResolutions once, and from then on a position in the size selector is an index into that
 * list: the texts, the current position and ApplyResolution all rely on its order. The other two
 * selectors need no list, since the mode is a choice of two and the quality level is used as the
 * position itself. Bindings are made even without a repository; the Apply methods then do nothing.
 */
#include "framework/menus/option/graphics_setting_view.h"

#include "framework/menus/option/option_rules.h"
#include "framework/menus/option/option_screen.h"
#include "framework/save/system_data_repository.h"

namespace CorvatApp {

std::vector<engine::Resolution> GraphicsSettingView::FilteredResolutions() {
  return OptionRules::FilteredResolutions(engine::Screen::Resolutions());
}

bool GraphicsSettingView::IsEquals(const engine::Resolution& a, const engine::Resolution& b) {
  return OptionRules::IsEquals(a, b);
}

std::string GraphicsSettingView::GetResolutionText(int i) const {
  if (i < 0 || i >= static_cast<int>(filteredResolutions.size())) return {};
  return OptionRules::ResolutionText(filteredResolutions[static_cast<std::size_t>(i)]);
}

// Kept in list order, so text i belongs to filteredResolutions[i].
std::vector<std::string> GraphicsSettingView::GetResolutionTexts() const {
  std::vector<std::string> texts;
  texts.reserve(filteredResolutions.size());
  for (int i = 0; i < static_cast<int>(filteredResolutions.size()); ++i)
    texts.push_back(GetResolutionText(i));
  return texts;
}

int GraphicsSettingView::GetCurrentResolutionIndex() const {
  // Starts from the size the screen runs at now, not from the saved setting.
  const engine::DisplaySettings& now = engine::Screen::Settings();
  return OptionRules::CurrentResolutionIndex(filteredResolutions, now.width, now.height);
}

void GraphicsSettingView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  filteredResolutions = FilteredResolutions();
  if (filteredResolutions.empty()) {
    // A platform that lists no modes still shows the size it runs at.
    const engine::DisplaySettings& now = engine::Screen::Settings();
    // Gives the selector one entry: at 1280 by 720 the list becomes {1280, 720, 0}.
    filteredResolutions.push_back({now.width, now.height, 0});
  }
  if (MenuItemSelector* s = resolutionSelector.Get()) {
    // The list must be final here, after the fallback above, because texts and position are both
    // taken from it.
    s->SetTexts(GetResolutionTexts());
    s->SetSelector(GetCurrentResolutionIndex());
  }
  OptionScreen::BindValue(resolutionSelector.Get(), disposables, [this](int v) { ApplyResolution(v); });
  OptionScreen::BindValue(screenModeSelector.Get(), disposables, [this](int v) { ApplyScreenMode(v); });
  OptionScreen::BindValue(qualityLevelSelector.Get(), disposables, [this](int v) { ApplyQualityLevel(v); });
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (!settings) return;
  if (MenuItemSelector* s = screenModeSelector.Get()) s->SetSelector(settings->ScreenMode() ? 0 : 1);
  if (MenuItemSelector* s = qualityLevelSelector.Get()) s->SetSelector(settings->QualityLevel());
}

void GraphicsSettingView::ApplyResolution(int index) {
  SystemDataRepository* settings = SystemDataRepository::Instance();
  // A position outside the list stores nothing, so r below always refers to an entry.
  if (!settings || index < 0 || index >= static_cast<int>(filteredResolutions.size())) return;
  const engine::Resolution& r = filteredResolutions[static_cast<std::size_t>(index)];
  settings->SetScreenResolution(r.width, r.height);
}

void GraphicsSettingView::ApplyScreenMode(int index) {
  // Position 0 stores true, the reverse of the mapping in SetUpOnStart.
  if (SystemDataRepository* settings = SystemDataRepository::Instance()) settings->SetScreenMode(index == 0);
}

void GraphicsSettingView::ApplyQualityLevel(int index) {
  if (SystemDataRepository* settings = SystemDataRepository::Instance()) settings->SetQualityLevel(index);
}

void GraphicsSettingView::Describe(engine::Describer<GraphicsSettingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("resolutionSelector", &GraphicsSettingView::resolutionSelector).Required();
  d.Field("screenModeSelector", &GraphicsSettingView::screenModeSelector).Required();
  d.Field("qualityLevelSelector", &GraphicsSettingView::qualityLevelSelector).Required();
  // The named operations take selector positions; for ApplyResolution that is an index into the
  // filtered list, not a width or height.
  d.Operation("ApplyResolution", &GraphicsSettingView::ApplyResolution);
  d.Operation("ApplyScreenMode", &GraphicsSettingView::ApplyScreenMode);
  d.Operation("ApplyQualityLevel", &GraphicsSettingView::ApplyQualityLevel);
}

}  // namespace CorvatApp
