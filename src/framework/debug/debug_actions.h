#pragma once
// The debug actions that the debug canvas and the debug window both offer:
// each holder keeps its own speed request and debug language.

#include <string>

#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "framework/save/save_flags.h"

namespace CorvatApp {

class SceneList;
class LocaleListData;
namespace Harvest {
class GameDataSproutlingEffectData;
}

class DebugActions {
 public:
  static constexpr float HighSpeedScale = 2.0f;
  static constexpr int LanguageIndexMax = 9;

  // Flips the ignore-time switch; returns its new value.
  bool IgnoreTime();
  // Requests double speed, or withdraws this holder's request.
  void HightSpeedMode();
  // Every map finished, every stage at three stars and every key item owned
  // in the live record (nothing is saved), then the map reloaded.
  static void AllStageClear(const SceneList* mapSceneList);
  // The current stage cleared with three stars, then the map reloaded.
  static void SelectStageClear(const SceneList* mapSceneList);
  static void ForceFever();
  static void ForceGetStar();
  static void ForceTimeUp();
  // The next debug language: -1 (none) -> 0 -> ... -> 9 -> 0.
  void NextLanguage();
  std::string LanguageName(const LocaleListData* locales) const;
  static void UnlockAllHelper();
  static void EnergyCountMax();
  // "Locked", "On" (reserved for the next stage) or "Off".
  static std::string GetHelperStateLabel(HelperSproutlingEffectFlag flag);
  // Reserves the effect against its energy cost, or cancels and refunds it.
  static void SetHelperFlag(HelperSproutlingEffectFlag flag, const Harvest::GameDataSproutlingEffectData* helperData);

  // Writes the debug language into the settings now and at each change, and
  // every frame while it is above 0 and the settings differ.
  void WatchLanguage(engine::rx::Disposables& owner);

  bool IsHightSpeed() const { return isHightSpeed; }
  int LanguageIndex() const { return rpLanguageIndex.Value(); }

 private:
  bool isHightSpeed = false;
  engine::rx::ReactiveProperty<int> rpLanguageIndex{-1};
};

}  // namespace CorvatApp
