/*
 * Connects five selectors to the stored graphics settings. SetUpOnStart binds each selector to its
 * Apply method and then puts it at the position of the stored value. The Apply methods go the
 * other way: they turn a position into a value through OptionRules and store it, after
 * CustomSettings has switched the quality level. Positions and stored values are different scales,
 * so every crossing goes through an OptionRules pair.
 */
#include "framework/menus/option/advanced_graphics_setting_view.h"

#include "framework/menus/option/option_rules.h"
#include "framework/menus/option/option_screen.h"
#include "framework/save/system_data_repository.h"

namespace CorvatApp {

namespace {

using Level = SystemDataRepository::QualitySettingLevel;

// Custom first, so that the change is not undone by a preset.
SystemDataRepository* CustomSettings() {
  // Null when there is no repository, in which case the callers store nothing and the level is not
  // touched either.
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (settings) settings->SetQualityLevel(static_cast<int>(Level::Custom));
  return settings;
}

// Takes a position, not a stored value; an empty reference is skipped.
void Show(const engine::Ref<MenuItemSelector>& selector, int position) {
  if (MenuItemSelector* s = selector.Get()) s->SetSelector(position);
}

}  // namespace

void AdvancedGraphicsSettingView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  OptionScreen::BindValue(vsyncSelector.Get(), disposables, [this](int v) { ApplyVSyncCount(v); });
  OptionScreen::BindValue(textureQualitySelector.Get(), disposables, [this](int v) { ApplyTextureQuality(v); });
  OptionScreen::BindValue(antiAliasingSelector.Get(), disposables, [this](int v) { ApplyAntiAliasing(v); });
  OptionScreen::BindValue(softParticlesSelector.Get(), disposables, [this](int v) { ApplySoftParticles(v); });
  OptionScreen::BindValue(shadowSelector.Get(), disposables, [this](int v) { ApplyShadowResolution(v); });
  const SystemDataRepository* settings = SystemDataRepository::Instance();
  // The bindings above stay in place without a repository, because each Apply looks it up anew.
  if (!settings) return;
  Show(vsyncSelector, OptionRules::VSyncPosition(settings->VSyncCount()));
  Show(textureQualitySelector, OptionRules::TextureQualityPosition(settings->TextureQuality()));
  Show(antiAliasingSelector, OptionRules::AntiAliasingPosition(settings->AntiAliasing()));
  Show(softParticlesSelector, OptionRules::SoftParticlesPosition(settings->SoftParticles()));
  Show(shadowSelector, OptionRules::ShadowResolutionPosition(settings->ShadowResolution()));
}

void AdvancedGraphicsSettingView::ApplyVSyncCount(int index) {
  if (SystemDataRepository* s = CustomSettings()) s->SetVSyncCount(OptionRules::VSyncValue(index));
}

void AdvancedGraphicsSettingView::ApplyTextureQuality(int index) {
  if (SystemDataRepository* s = CustomSettings()) s->SetTextureQuality(OptionRules::TextureQualityValue(index));
}

// The index is a place in the selector, not a sample count: the AntiAliasing enum runs 0, 2, 4, 8,
// so a position cannot be stored as it is.
void AdvancedGraphicsSettingView::ApplyAntiAliasing(int index) {
  if (SystemDataRepository* s = CustomSettings()) s->SetAntiAliasing(OptionRules::AntiAliasingValue(index));
}

void AdvancedGraphicsSettingView::ApplySoftParticles(int index) {
  if (SystemDataRepository* s = CustomSettings()) s->SetSoftParticles(OptionRules::SoftParticlesValue(index));
}

void AdvancedGraphicsSettingView::ApplyShadowResolution(int index) {
  if (SystemDataRepository* s = CustomSettings()) s->SetShadowResolution(OptionRules::ShadowResolutionValue(index));
}

void AdvancedGraphicsSettingView::Describe(engine::Describer<AdvancedGraphicsSettingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("vsyncSelector", &AdvancedGraphicsSettingView::vsyncSelector).Required();
  d.Field("textureQualitySelector", &AdvancedGraphicsSettingView::textureQualitySelector).Required();
  d.Field("antiAliasingSelector", &AdvancedGraphicsSettingView::antiAliasingSelector).Required();
  d.Field("softParticlesSelector", &AdvancedGraphicsSettingView::softParticlesSelector).Required();
  d.Field("shadowSelector", &AdvancedGraphicsSettingView::shadowSelector).Required();
  // The named operations run the same methods as the selectors, so a change made through them sets
  // the level to Custom too.
  d.Operation("ApplyVSyncCount", &AdvancedGraphicsSettingView::ApplyVSyncCount);
  d.Operation("ApplyTextureQuality", &AdvancedGraphicsSettingView::ApplyTextureQuality);
  d.Operation("ApplyAntiAliasing", &AdvancedGraphicsSettingView::ApplyAntiAliasing);
  d.Operation("ApplySoftParticles", &AdvancedGraphicsSettingView::ApplySoftParticles);
  d.Operation("ApplyShadowResolution", &AdvancedGraphicsSettingView::ApplyShadowResolution);
}

}  // namespace CorvatApp
