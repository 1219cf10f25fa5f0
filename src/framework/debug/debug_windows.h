#pragma once
// The immediate-mode debug windows of the window host: the debug actions, the
// map-condition presets that rewrite the world-map progress to reproduce a
// situation, and the game clock's speed.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/debug/debug_actions.h"

namespace CorvatApp {

class SceneList;
class LocaleListData;
namespace Harvest {
class GameDataSproutlingEffectData;
class MapAreaData;
}  // namespace Harvest

// Registers a window with the host, if there is one; returns its id or -1.
int RegisterDebugWindow(engine::Component& owner, const char* title, float x, float y, float width, float height,
                        std::function<void(int)> func);
void UnregisterDebugWindow(int windowID);

class GameDebugWindow : public engine::Component {
 public:
  static constexpr engine::Vec2i MaxSize{700, 96};

  const SceneList* mapSceneList = nullptr;
  const LocaleListData* localeListData = nullptr;
  const Harvest::GameDataSproutlingEffectData* helperData = nullptr;

  void InitDebugWindow();
  void WindowCallback(int windowID);
  const DebugActions& Actions() const { return actions; }

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<GameDebugWindow>& d);

 private:
  DebugActions actions;
  int windowID = -1;
};

// One preset: the progress, stars and key items before and after.
class DebugMapConditionData : public engine::DataAsset {
 public:
  std::string Name;
  bool isSimpleStarSet = true;
  int SelectMapIndex = 1;
  int SelectMapStage = 1;
  std::vector<int> GameProgress, PrevGameProgress;
  std::vector<int> SimpleStarCount, SimplePrevStarCount;
  std::vector<int> StarCount, PrevStarCount;
  std::vector<int> Seed, PrevSeed;
  static void Describe(engine::Describer<DebugMapConditionData>& d);
};

class DebugMapConditionDataList : public engine::DataAsset {
 public:
  std::vector<const DebugMapConditionData*> conditionData;
  static void Describe(engine::Describer<DebugMapConditionDataList>& d);
};

// The stars per stage that a total per area gives: three each from the
// area's first stage on, until the total is used up.
std::vector<int> DistributeAreaStars(const Harvest::MapAreaData& areas, const std::vector<int>& perArea,
                                     std::size_t stageCount);

class DebugMapConditionWindow : public engine::Component {
 public:
  static constexpr engine::Vec2i MaxSize{500, 56};

  const DebugMapConditionDataList* debugMapConditionDataList = nullptr;
  const Harvest::MapAreaData* mapAreaData = nullptr;
  const SceneList* mapSceneList = nullptr;

  void InitDebugWindow();
  void WindowCallback(int windowID);
  // What a preset's button does.
  void Apply(const DebugMapConditionData& preset);

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<DebugMapConditionWindow>& d);

 private:
  void SetState(const std::vector<int>& progress, bool simpleStars, const std::vector<int>& simpleStars_,
                const std::vector<int>& stars, const std::vector<int>& seed);
  int windowID = -1;
};

class GameTimeScaleMonitor : public engine::Component {
 public:
  void InitDebugWindow();
  void WindowCallback(int windowID);
  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<GameTimeScaleMonitor>&) {}

 private:
  int windowID = -1;
};

}  // namespace CorvatApp
