/*
 * Pure conversions between a choice's position on screen and the value stored for it, plus the
 * filtering of display modes and languages. They keep no state; each Value function takes a
 * position, and its Position partner leads back from the stored value.
 */
#include "framework/menus/option/option_rules.h"

#include <algorithm>

#include <fmt/format.h>

namespace CorvatApp::OptionRules {

bool IsEquals(const engine::Resolution& a, const engine::Resolution& b) {
  return a.width == b.width && a.height == b.height;
}

std::vector<engine::Resolution> FilteredResolutions(std::span<const engine::Resolution> modes) {
  std::vector<engine::Resolution> kept;
  for (const engine::Resolution& r : modes) {
    // The first mode of a size wins: 1920x1080 at 60 Hz followed by 1920x1080 at 144 Hz keeps only
    // the 60 Hz entry.
    if (std::none_of(kept.begin(), kept.end(), [&](const engine::Resolution& k) { return IsEquals(k, r); }))
      kept.push_back(r);
  }
  return kept;
}

std::string ResolutionText(const engine::Resolution& r) {
  return fmt::format("{0}x{1}", r.width, r.height);
}

int CurrentResolutionIndex(std::span<const engine::Resolution> filtered, int width, int height) {
  for (std::size_t i = 0; i < filtered.size(); ++i) {
    if (filtered[i].width == width && filtered[i].height == height) return static_cast<int>(i);
  }
  return 0;
}

std::vector<int> LanguageValues(std::span<const LocaleListData::Language> list) {
  std::vector<int> values;
  for (LocaleListData::Language language : list) {
    if (language != LocaleListData::Language::Ja) values.push_back(static_cast<int>(language));
  }
  return values;
}

// An empty list also gives 0, so a caller has to check the list before indexing with the result.
int PositionOf(std::span<const int> values, int current) {
  auto it = std::find(values.begin(), values.end(), current);
  return it == values.end() ? 0 : static_cast<int>(it - values.begin());
}

int VSyncValue(int position) {
  return std::clamp(position, 0, 1);
}
int VSyncPosition(int current) {
  return std::clamp(current, 0, 1);
}
int TextureQualityValue(int position) {
  return std::clamp(position, 0, 1);
}
int TextureQualityPosition(int current) {
  return std::clamp(current, 0, 1);
}
int AntiAliasingValue(int position) {
  return position <= 0 ? 0 : 4;
}
// Any stored level but 0 shows as position 1; a stored 2 would become 4 once that position is
// applied.
int AntiAliasingPosition(int current) {
  return current == 0 ? 0 : 1;
}
bool SoftParticlesValue(int position) {
  return position > 0;
}
int SoftParticlesPosition(bool current) {
  return current ? 1 : 0;
}
int ShadowResolutionValue(int position) {
  return kShadowResolutionTable[static_cast<std::size_t>(std::clamp(position, 0, 2))];
}
// A stored 2 has no position of its own and shows as position 2, whose table value is 3.
int ShadowResolutionPosition(int current) {
  if (current == 0) return 0;
  if (current == 1) return 1;
  return 2;
}

}  // namespace CorvatApp::OptionRules
