/*
 * Holds the display settings, the surface size and the offered modes in static members shared by
 * the whole program. A settings change is stored first and then handed whole to the host through
 * Apply, while SetSurface only records what the platform reports and applies nothing.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {

// Anti-aliasing is left to High: on a software rasteriser every sample is
// drawn, and two samples are rounded up to four.
QualitySettings QualitySettings::Preset(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return {1, 0, false, 0};
    case QualityLevel::High: return {0, 4, true, 2};
    case QualityLevel::Medium:
    // Custom has no values of its own here and gets Medium's.
    case QualityLevel::Custom: break;
  }
  return {0, 0, false, 1};
}

void Screen::SetResolutions(std::vector<Resolution> modes) {
  std::erase_if(modes, [](const Resolution& r) { return r.width <= 0 || r.height <= 0; });
  resolutions_ = std::move(modes);
}

Resolution Screen::OfferedResolution(int width, int height) {
  const Resolution asked{width, height, 0};
  if (resolutions_.empty()) return asked;
  const Resolution* fits = nullptr;
  const Resolution* smallest = nullptr;
  // Multiplied as long long, so that large modes cannot overflow an int.
  auto area = [](const Resolution& r) { return static_cast<long long>(r.width) * r.height; };
  for (const Resolution& r : resolutions_) {
    if (r.width == width && r.height == height) return asked;
    if (r.width <= width && r.height <= height && (!fits || area(r) > area(*fits))) fits = &r;
    if (!smallest || area(r) < area(*smallest)) smallest = &r;
  }
  // With 1920x1080 and 1280x720 listed, asking for 1600x900 gives 1280x720, the largest that fits;
  // 800x600 fits none and gives 1280x720 as the smallest. The list is not empty here, so smallest
  // is set.
  const Resolution& chosen = fits ? *fits : *smallest;
  return {chosen.width, chosen.height, 0};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  settings_.width = std::max(width, 1);
  settings_.height = std::max(height, 1);
  settings_.fullScreen = fullScreen;
  Apply();
}

void Screen::SetFullScreen(bool fullScreen) {
  settings_.fullScreen = fullScreen;
  Apply();
}

void Screen::SetVSync(bool on) {
  settings_.vsync = on;
  Apply();
}

void Screen::SetQuality(const QualitySettings& quality) {
  settings_.quality = quality;
  // The renderer shifts byte counts by twice this value, so a negative one must not get through.
  settings_.quality.textureQuality = std::clamp(quality.textureQuality, 0, 2);
  settings_.quality.shadowResolution = std::clamp(quality.shadowResolution, 0, 2);
  Apply();
}

void Screen::SetSurface(int width, int height, float dpi) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // Some platforms report nothing usable; the game sizes touch slop by it.
  dpi_ = dpi > 1 ? dpi : 96;
}

void Screen::Reset() {
  width_ = 1280;
  height_ = 720;
  dpi_ = 96;
  settings_ = {};
  resolutions_.clear();
  host_ = nullptr;
  deviceType_ = engine::DeviceType::Desktop;
}

void Screen::Apply() {
  // Without a host the settings are only stored; SetHost does not apply them, the next setter
  // does.
  if (host_) host_->ApplyDisplaySettings(settings_);
}

}  // namespace engine
