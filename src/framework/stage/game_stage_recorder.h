#pragma once
// The recorder the running game installs for the stage rules: kinds ever
// harvested and fevers go to the current slot's progress, achievements to the
// achievement service and sounds to the sound-effect player. It lives in
// "Common", so every stage finds it installed; a manager that is missing
// makes its part record nothing.

#include "engine/content/describe.h"
#include "framework/achievement/achievement_id.h"
#include "framework/singleton_component.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

class GameStageRecorder final : public SingletonComponent<GameStageRecorder>, public StageRecorder {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void AddHarvestData(TypeDataID id) override;
  bool IsAllHarvestItemFlag() const override;
  void AddFeverCount() override;
  int GameFeverCount() const override;
  bool IsUnlocked(StageAchievement id) const override;
  void Unlock(StageAchievement id, int playerID) override;
  void PlayOneShotSE(const char* clipName) override;

  static AchievementID ToAchievementID(StageAchievement id);
  static void Describe(engine::Describer<GameStageRecorder>&) {}

 private:
  StageRecorder* replaced_ = nullptr;
  bool installed_ = false;
};

}  // namespace CorvatApp::Harvest
