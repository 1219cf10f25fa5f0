#pragma once
// The option screens' conversions, free of scene objects: which display
// modes the resolution choice lists, which languages the language choice
// offers, and how the advanced graphics choices map to stored values and
// back.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "framework/text/locale_list_data.h"

namespace CorvatApp::OptionRules {

// ---- resolutions ----

bool IsEquals(const engine::Resolution& a, const engine::Resolution& b);
// The modes in the display's order, each size once: modes that differ only in
// refresh rate are one choice.
std::vector<engine::Resolution> FilteredResolutions(std::span<const engine::Resolution> modes);
std::string ResolutionText(const engine::Resolution& r);
// The first listed mode of that size; 0 when none has it.
int CurrentResolutionIndex(std::span<const engine::Resolution> filtered, int width, int height);

// ---- languages ----

// The offered languages' indexes in the list's order, never Ja.
std::vector<int> LanguageValues(std::span<const LocaleListData::Language> list);
// The position of `current` among `values`; 0 when it is not offered.
int PositionOf(std::span<const int> values, int current);

// ---- advanced graphics: stored value for a position, position for a current value ----

int VSyncValue(int position);
int VSyncPosition(int current);
int TextureQualityValue(int position);
int TextureQualityPosition(int current);
int AntiAliasingValue(int position);
int AntiAliasingPosition(int current);
bool SoftParticlesValue(int position);
int SoftParticlesPosition(bool current);
// The engine's shadow resolutions offered at positions 0 to 2: Low, Medium
// and VeryHigh (High, 2, is not among them).
inline constexpr std::array<int, 3> kShadowResolutionTable{0, 1, 3};
int ShadowResolutionValue(int position);
int ShadowResolutionPosition(int current);

}  // namespace CorvatApp::OptionRules
