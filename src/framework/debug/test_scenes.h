#pragma once
// Small test scenes that exercise one service each, outside the game flow:
// the save system's four operations on the three slots, the star-gain effect,
// the recording hooks with music, and time-scale and pause requests with a
// sample master-data list.

#include <array>
#include <string>

#include "engine/content/describe.h"
#include "engine/content/object_tree.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/device_setup.h"

namespace CorvatApp {

class SaveLoadManager;
class SampleExcelDataList;
namespace Harvest {
class RankStartEffect;
}

class SaveTest : public engine::Component {
 public:
  engine::Ref<engine::ui::ToggleGroup> toggleGroup;
  const engine::ObjectTemplate* togglePrefab = nullptr;
  std::array<engine::Ref<engine::ui::Text>, 3> summaryTexts;
  engine::Ref<engine::ui::Text> loadText;

  void StartSave();
  void StartLoad();
  void LoadSummaries();
  void StartDelete();
  void PS4SaveTest() {}
  void ProgressDialogTest() {}

  void OnStart() override;
  static void Describe(engine::Describer<SaveTest>& d);

 private:
  void SetSummary(int slot, const std::string& text);
  void SetLoadText(const std::string& text);
  // Whether the manager can take a request; says so in the load text when it never can.
  bool ReadyToOperate();
  engine::Ref<SaveLoadManager> saveLoadManager;
};

class StartRankEffectTest : public engine::Component {
 public:
  engine::Ref<Harvest::RankStartEffect> rankStartEffect;
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<StartRankEffectTest>& d);
};

class TestAd : public engine::Component {
 public:
  static void Describe(engine::Describer<TestAd>&) {}
};

class TestRecording : public engine::Component {
 public:
  void PlayBGM(const std::string& fileName);
  void StopBGM();
  void Record();
  void StopRecord();
  void ShowSharingModal();
  static void Describe(engine::Describer<TestRecording>& d);
};

class TestDobrelScene : public engine::Component {
 public:
  const SampleExcelDataList* sampleExcelDataList = nullptr;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Text> elapsedTimeText;
  engine::Ref<engine::ui::Image> image;
  bool isHightSpeed = false;
  bool isLowSpeed = false;

  static constexpr float HighSpeedScale = 1.5f;
  static constexpr float LowSpeedScale = 0.7f;

  void Pause();
  void UnPause();
  void HightSpeed();
  void LowSpeed();
  void PlaySE(const std::string&) {}
  void PlayLoopSE(const std::string&) {}
  void StopLoopSE() {}
  void PlayBGM(const std::string&) {}
  void PlayBGMCross(const std::string&) {}
  void StopBGM() {}

  void OnStart() override;
  static void Describe(engine::Describer<TestDobrelScene>& d);
};

}  // namespace CorvatApp
