#pragma once
// The game's one way into the player's settings of the current slot. Setters
// store the value, push it into the running game where it affects it, and
// mark the settings dirty; nothing here saves. ApplySetting pushes the whole
// record: when the repository starts, and after a slot was loaded or a new
// game was begun.

#include <array>
#include <optional>
#include <string>

#include "engine/content/describe.h"
#include "engine/input/input_mapping.h"
#include "framework/save/save_records.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class SystemDataRepository : public SingletonComponent<SystemDataRepository> {
 public:
  enum class QualitySettingLevel : std::int32_t { Low = 0, Medium = 1, High = 2, Custom = 3 };

  engine::input::ControllerType selectedControllerType = engine::input::ControllerType::Keyboard;
  int selectedControllerId = 0;
  std::array<std::string, 2> selectedPlayerNames{"Player4", "Player5"};

  // ---- display; the getters report what the screen runs with ----
  int QualityLevel() const;
  void SetQualityLevel(int level);
  bool ScreenMode() const;
  void SetScreenMode(bool fullScreen);
  int VSyncCount() const;
  void SetVSyncCount(int count);
  int TextureQuality() const;
  void SetTextureQuality(int quality);
  int AntiAliasing() const;
  void SetAntiAliasing(int samples);
  bool SoftParticles() const;
  void SetSoftParticles(bool on);
  int ShadowResolution() const;
  void SetShadowResolution(int resolution);
  void SetScreenResolution(int width, int height);

  // ---- sound ----
  float BGMMasterVolume() const;
  void SetBGMMasterVolume(float volume);
  float SEMasterVolume() const;
  void SetSEMasterVolume(float volume);

  // ---- language: the live one, which the locale list may have corrected ----
  int LanguageIndex() const;
  void SetLanguageIndex(int index);

  // ---- stored values ----
  bool IsShowGuide() const;
  void SetIsShowGuide(bool on);
  const std::string& KeyboardP1ReplaceMapJson() const;
  void SetKeyboardP1ReplaceMapJson(std::string json);
  const std::string& KeyboardP2ReplaceMapJson() const;
  void SetKeyboardP2ReplaceMapJson(std::string json);
  float JoystickInputThresholdValue() const;
  void SetJoystickInputThresholdValue(float value);
  bool IsPickUpCenter() const;
  void SetIsPickUpCenter(bool on);

  // Memory only, never saved.
  const std::string& MenuRootHeadCaptionName() const { return menuRootHeadCaptionName_; }
  void SetMenuRootHeadCaptionName(std::string id) { menuRootHeadCaptionName_ = std::move(id); }

  // Pushes the live settings record into the running game.
  void ApplySetting();

  // The input player of keyboard player idx (0 or 1), and its controller of
  // the selected type and id; null or empty when there is none.
  engine::input::InputPlayer* Player(int idx) const;
  std::optional<engine::input::ControllerRef> Controller(int idx) const;

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<SystemDataRepository>& d);

 private:
  // The live record; defaults when there is no save manager.
  SystemSaveData& Data() const;
  void MarkDirty();
  void ApplyVolumes();
  void ReplaceKeyboardMap();

  std::string menuRootHeadCaptionName_;
  // Settings without a save manager: nothing saves them, yet they read sensibly.
  mutable SystemSaveData unsaved_;
  bool installedCaption = false;
};

}  // namespace CorvatApp
