#pragma once
// The screen as the game sees it: the drawable size in pixels, dots per inch,
// and the display settings (window size, borderless full screen, vsync and
// quality) that the platform layer applies and the renderer honours.

#include <cstdint>
#include <vector>

namespace engine {

enum class QualityLevel : std::uint8_t { Low, Medium, High, Custom };

struct QualitySettings {
  int textureQuality = 0;  // 0 full resolution, 1 half, 2 quarter
  int antiAliasing = 0;    // samples: 0, 2, 4 or 8; the renderer follows it from the next frame
  bool softParticles = false;
  int shadowResolution = 1;  // 0 low, 1 medium, 2 high: the blob shadows' texture size

  static QualitySettings Preset(QualityLevel level);
  friend bool operator==(const QualitySettings&, const QualitySettings&) = default;
};

struct DisplaySettings {
  int width = 1920;  // the window's size; in full screen, the desktop's
  int height = 1080;
  bool fullScreen = false;  // borderless, on the desktop's resolution
  bool vsync = true;
  QualitySettings quality = QualitySettings::Preset(QualityLevel::Medium);
};

// One mode the display offers, in the order the platform lists them.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

// What applies display settings: the window, when there is one.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual void ApplyDisplaySettings(const DisplaySettings& settings) = 0;
};

enum class ScreenOrientation : std::uint8_t { Landscape, Portrait };

// What kind of device the game runs on: a handheld one takes touches only.
enum class DeviceType : std::uint8_t { Desktop, Handheld };

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  // From the drawable's shape: a square surface counts as landscape.
  static ScreenOrientation Orientation() {
    return height_ > width_ ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
  }
  static engine::DeviceType DeviceType() { return deviceType_; }
  static void SetDeviceType(engine::DeviceType type) { deviceType_ = type; }
  static float Dpi() { return dpi_; }
  static const DisplaySettings& Settings() { return settings_; }
  // The display's modes; empty where the platform lists none (no display).
  static const std::vector<Resolution>& Resolutions() { return resolutions_; }
  // The size asked for when the display offers it (or lists nothing); else
  // the largest offered mode that fits inside it, or failing that the smallest.
  static Resolution OfferedResolution(int width, int height);

  static void SetResolution(int width, int height, bool fullScreen);
  static void SetFullScreen(bool fullScreen);
  static void SetVSync(bool on);
  static void SetQuality(const QualitySettings& quality);
  static void SetQualityLevel(QualityLevel level) { SetQuality(QualitySettings::Preset(level)); }

  // ---- the platform layer's side ----
  static void SetSurface(int width, int height, float dpi);
  static void SetHost(ScreenHost* host) { host_ = host; }
  // Modes of no size are left out.
  static void SetResolutions(std::vector<Resolution> modes);
  // Back to the defaults, for a new engine.
  static void Reset();

 private:
  static void Apply();
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96;
  static inline DisplaySettings settings_{};
  static inline std::vector<Resolution> resolutions_;
  static inline ScreenHost* host_ = nullptr;
  static inline engine::DeviceType deviceType_ = engine::DeviceType::Desktop;
};

}  // namespace engine
