/*
 * Stands between the settings record, which it looks up afresh on each use, and the parts of the
 * game that act on it. Display and language setters change the record and then run ApplySetting in
 * full; volume setters push just the volumes, and the remaining setters push nothing. Display
 * getters ask the screen and not the record, so the two may differ, for instance where the stored
 * size is not offered. While it is registered it also supplies the caption of the menus' root.
 */
#include "framework/save/system_data_repository.h"

#include "framework/menu/menu_services.h"

#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"

#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "framework/platform/platform.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/save_records.h"
#include "framework/text/locale_repository.h"

namespace CorvatApp {

namespace {
SaveLoadManager* Manager() {
  GlobalGameData* global = GlobalGameData::Instance();
  return global ? global->SaveLoadManager() : nullptr;
}
}  // namespace

void SystemDataRepository::Describe(engine::Describer<SystemDataRepository>& d) {
  d.Field("selectedControllerType", &SystemDataRepository::selectedControllerType);
  d.Field("selectedControllerId", &SystemDataRepository::selectedControllerId);
  d.Field("selectedPlayerNames", &SystemDataRepository::selectedPlayerNames);
}

void SystemDataRepository::OnStart() {
  // An unregistered instance pushes nothing and installs no caption, so its OnDestroy leaves the
  // hook alone.
  if (!IsRegistered()) return;
  ApplySetting();
  // The caption over the menus' root.
  MenuServices::RootHeadCaption() = [this] { return MenuRootHeadCaptionName(); };
  // Remembers that the hook is this instance's own, which OnDestroy needs to know before clearing
  // it.
  installedCaption = true;
}

void SystemDataRepository::OnDestroy() {
  // The installed function holds a plain this pointer and would dangle if it outlived the object.
  if (installedCaption) MenuServices::RootHeadCaption() = nullptr;
}

// Const getters share this with the setters, so it hands out a writable reference and unsaved_ is
// mutable.
SystemSaveData& SystemDataRepository::Data() const {
  if (SaveLoadManager* m = Manager()) return m->LiveSystemSaveData();
  return unsaved_;
}

void SystemDataRepository::MarkDirty() {
  if (SaveLoadManager* m = Manager()) m->SetIsDirtySystemSaveData(true);
}

// ---- display ----

int SystemDataRepository::QualityLevel() const {
  using engine::QualitySettings;
  const QualitySettings& now = engine::Screen::Settings().quality;
  // The presets draw in step with the display; without it the set is custom.
  if (!engine::Screen::Settings().vsync) return static_cast<int>(QualitySettingLevel::Custom);
  // The level is worked out from the running values, not read from the record: with vsync on and
  // each value equal to the Medium preset the result is 1, and one differing value makes it 3. The
  // cast relies on the engine's levels having the same numbers as QualitySettingLevel.
  for (auto level : {engine::QualityLevel::Low, engine::QualityLevel::Medium, engine::QualityLevel::High}) {
    if (now == QualitySettings::Preset(level)) return static_cast<int>(level);
  }
  return static_cast<int>(QualitySettingLevel::Custom);
}
void SystemDataRepository::SetQualityLevel(int level) {
  SystemSaveData& data = Data();
  // The record's own quality values follow the level: a preset's, or, for
  // Custom, what the screen runs with now, so that switching to Custom
  // changes nothing until a value is.
  const engine::QualitySettings quality =
      level >= 0 && level <= static_cast<int>(QualitySettingLevel::High)
          ? engine::QualitySettings::Preset(static_cast<engine::QualityLevel>(level))
          : engine::Screen::Settings().quality;
  // These four are copied for presets too, so the record matches the level when it is stored. They
  // must be set before ApplySetting, which reads them back for Custom.
  data.textureQuality = quality.textureQuality;
  data.antiAliasing = quality.antiAliasing;
  data.softParticles = quality.softParticles;
  data.shadowResolution = quality.shadowResolution;
  // Every preset draws in step with the display.
  if (level != static_cast<int>(QualitySettingLevel::Custom)) data.vSyncCount = 1;
  data.qualityLevel = level;
  ApplySetting();
  MarkDirty();
}
bool SystemDataRepository::ScreenMode() const {
  return engine::Screen::Settings().fullScreen;
}
void SystemDataRepository::SetScreenMode(bool fullScreen) {
  Data().screenMode = fullScreen;
  ApplySetting();
  MarkDirty();
}
int SystemDataRepository::VSyncCount() const {
  return engine::Screen::Settings().vsync ? 1 : 0;
}
// Any count above 0 turns vsync on, so after storing 2 the getter still answers 1. Storing 0 makes
// QualityLevel report Custom, though the stored level stays.
void SystemDataRepository::SetVSyncCount(int count) {
  Data().vSyncCount = count;
  ApplySetting();
  MarkDirty();
}
int SystemDataRepository::TextureQuality() const {
  return engine::Screen::Settings().quality.textureQuality;
}
// The value reaches the screen only while the stored level is Custom; under a preset ApplySetting
// pushes the preset instead. Choose Custom first and the value second, because SetQualityLevel
// overwrites the stored value with the screen's. The same holds for anti-aliasing, soft particles
// and shadow resolution.
void SystemDataRepository::SetTextureQuality(int quality) {
  Data().textureQuality = quality;
  ApplySetting();
  MarkDirty();
}
int SystemDataRepository::AntiAliasing() const {
  return engine::Screen::Settings().quality.antiAliasing;
}
void SystemDataRepository::SetAntiAliasing(int samples) {
  Data().antiAliasing = samples;
  ApplySetting();
  MarkDirty();
}
bool SystemDataRepository::SoftParticles() const {
  return engine::Screen::Settings().quality.softParticles;
}
void SystemDataRepository::SetSoftParticles(bool on) {
  Data().softParticles = on;
  ApplySetting();
  MarkDirty();
}
int SystemDataRepository::ShadowResolution() const {
  return engine::Screen::Settings().quality.shadowResolution;
}
void SystemDataRepository::SetShadowResolution(int resolution) {
  Data().shadowResolution = resolution;
  ApplySetting();
  MarkDirty();
}
// Both sides are stored before the one ApplySetting, so a new width is never applied with the old
// height.
void SystemDataRepository::SetScreenResolution(int width, int height) {
  Data().resolutionWidth = width;
  Data().resolutionHeight = height;
  ApplySetting();
  MarkDirty();
}

// ---- sound ----

// The volumes read back are the players' own; without a player, the stored ones.
float SystemDataRepository::BGMMasterVolume() const {
  if (BGMPlayer* bgm = BGMPlayer::Instance()) return bgm->MasterVolume();
  return Data().bgmVolume;
}
// Goes through ApplyVolumes alone, so changing a volume does not set the resolution or language
// again.
void SystemDataRepository::SetBGMMasterVolume(float volume) {
  Data().bgmVolume = volume;
  ApplyVolumes();
  MarkDirty();
}
float SystemDataRepository::SEMasterVolume() const {
  if (SEPlayer* se = SEPlayer::Instance()) return se->SEMasterVolume();
  return Data().seVolume;
}
void SystemDataRepository::SetSEMasterVolume(float volume) {
  Data().seVolume = volume;
  ApplyVolumes();
  MarkDirty();
}

// Pushes both volumes whichever changed. A player that does not exist yet is skipped and gets its
// volume at the next call.
void SystemDataRepository::ApplyVolumes() {
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->SetMasterVolume(Data().bgmVolume);
  if (SEPlayer* se = SEPlayer::Instance()) se->SetSEMasterVolume(Data().seVolume);
}

// ---- language ----

int SystemDataRepository::LanguageIndex() const {
  const LocaleRepository* locale = LocaleRepository::Instance();
  // The fallback may be -1, which ApplySetting takes to mean that no language was chosen.
  return locale ? locale->LanguageIndex() : Data().languageIndex;
}
void SystemDataRepository::SetLanguageIndex(int index) {
  Data().languageIndex = index;
  ApplySetting();
  MarkDirty();
}

// ---- stored values ----

bool SystemDataRepository::IsShowGuide() const {
  return Data().isShowGuide;
}
void SystemDataRepository::SetIsShowGuide(bool on) {
  // Nothing in the game is told of this change; readers see it when they next ask.
  Data().isShowGuide = on;
  MarkDirty();
}
const std::string& SystemDataRepository::KeyboardP1ReplaceMapJson() const {
  return Data().keyboardP1ReplaceMapJson;
}
// Only stores the map. It is imported when ApplySetting next runs.
void SystemDataRepository::SetKeyboardP1ReplaceMapJson(std::string json) {
  Data().keyboardP1ReplaceMapJson = std::move(json);
  MarkDirty();
}
const std::string& SystemDataRepository::KeyboardP2ReplaceMapJson() const {
  return Data().keyboardP2ReplaceMapJson;
}
void SystemDataRepository::SetKeyboardP2ReplaceMapJson(std::string json) {
  Data().keyboardP2ReplaceMapJson = std::move(json);
  MarkDirty();
}
float SystemDataRepository::JoystickInputThresholdValue() const {
  return Data().joystickInputThresholdValue;
}
void SystemDataRepository::SetJoystickInputThresholdValue(float value) {
  Data().joystickInputThresholdValue = value;
  MarkDirty();
}
bool SystemDataRepository::IsPickUpCenter() const {
  return Data().isPickUpCenter;
}
void SystemDataRepository::SetIsPickUpCenter(bool on) {
  Data().isPickUpCenter = on;
  MarkDirty();
}

// ---- applying ----

void SystemDataRepository::ApplySetting() {
  const SystemSaveData& data = Data();
  // Elsewhere the display values stay in the record unused, while volumes, language and key maps
  // are still applied.
  if (Platform::Current().IsDesktop()) {
    // A stored size the display does not offer (another monitor, a hand-edited
    // file) gives way to one it does; the record keeps what was chosen.
    const engine::Resolution size = engine::Screen::OfferedResolution(data.resolutionWidth, data.resolutionHeight);
    // The size is set with the present screen mode, leaving any change of mode to the next call.
    engine::Screen::SetResolution(size.width, size.height, engine::Screen::Settings().fullScreen);
    engine::Screen::SetFullScreen(data.screenMode);
    // Levels 0 to 2 take the engine's preset and ignore the four stored values; 3 uses them. Any
    // other number leaves the screen's quality as it is.
    if (data.qualityLevel >= 0 && data.qualityLevel <= static_cast<int>(QualitySettingLevel::High)) {
      engine::Screen::SetQualityLevel(static_cast<engine::QualityLevel>(data.qualityLevel));
    } else if (data.qualityLevel == static_cast<int>(QualitySettingLevel::Custom)) {
      engine::Screen::SetQuality({data.textureQuality, data.antiAliasing, data.softParticles, data.shadowResolution});
    }
    engine::Screen::SetVSync(data.vSyncCount > 0);
  }
  ApplyVolumes();
  if (LocaleRepository* locale = LocaleRepository::Instance()) {
    // The default is looked up at each call and the record keeps its -1, so the player still
    // counts as having made no choice.
    locale->SetCurrentLanguageIndex(data.languageIndex == -1 ? locale->GetDefaultLanguage() : data.languageIndex);
  }
  ReplaceKeyboardMap();
}

engine::input::InputPlayer* SystemDataRepository::Player(int idx) const {
  // The range is tested before the cast, which would turn -1 into a huge index.
  if (idx < 0 || idx >= static_cast<int>(selectedPlayerNames.size())) return nullptr;
  return engine::input::InputSystem::Current().Mapping().GetPlayer(selectedPlayerNames[static_cast<std::size_t>(idx)]);
}

std::optional<engine::input::ControllerRef> SystemDataRepository::Controller(int idx) const {
  engine::input::InputPlayer* player = Player(idx);
  // Both players are checked against the same selected type and id; which one owns the controller
  // is for HasController to say.
  const engine::input::ControllerRef ref{selectedControllerType, selectedControllerId};
  if (!player || !player->HasController(ref)) return std::nullopt;
  return ref;
}

void SystemDataRepository::ReplaceKeyboardMap() {
  const SystemSaveData& data = Data();
  for (int idx = 0; idx < 2; ++idx) {
    const std::string& json = idx == 0 ? data.keyboardP1ReplaceMapJson : data.keyboardP2ReplaceMapJson;
    // An empty string means no replacement is stored, and the player keeps the map in use.
    if (json.empty()) continue;
    const auto controller = Controller(idx);
    // A controller is returned only when the player exists, so Player(idx) needs no null test
    // below.
    if (!controller) continue;
    // A map that does not fit is refused by the input layer, which keeps the one it had.
    Player(idx)->ImportMap(*controller, json);
  }
}

}  // namespace CorvatApp
