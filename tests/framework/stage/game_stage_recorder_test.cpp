/*
 * Checks the bridge between the stage rules and the saved progress and achievements. The rules
 * call StageRecorder::Current(), and while a GameStageRecorder component lives, those calls end up
 * in the GameDataRepository and the AchievementService. The test therefore creates both services
 * first, then the recorder, drives everything through Current() and reads the results from the
 * services.
 */
#include "framework/stage/game_stage_recorder.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "framework/achievement/achievement_service.h"
#include "framework/save/game_data_repository.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

namespace {
using GameStageRecorderTest = testing_support::EngineTest;
}

// The stage rules reach the slot's progress and the achievements through the installed recorder.
TEST_F(GameStageRecorderTest, ServesProgressAndAchievementsWhileItLives) {
  auto& progress = engine::SceneObject::Create("GameDataRepository").AddComponent<GameDataRepository>();
  auto& achievements = engine::SceneObject::Create("AchievementService").AddComponent<AchievementService>();
  engine::SceneObject& holder = engine::SceneObject::Create("GameStageRecorder");
  auto& recorder = holder.AddComponent<GameStageRecorder>();
  Frames(1);
  ASSERT_EQ(&StageRecorder::Current(), &recorder);

  StageRecorder::Current().AddHarvestData(static_cast<TypeDataID>(3));
  EXPECT_TRUE(progress.HarvestItemFlag()[3]);
  EXPECT_FALSE(StageRecorder::Current().IsAllHarvestItemFlag());
  // Sets the flag of every item in turn, the one already set included, as the "all harvested"
  // answer needs the whole array.
  for (std::size_t i = 0; i < progress.HarvestItemFlag().size(); ++i)
    StageRecorder::Current().AddHarvestData(static_cast<TypeDataID>(i));
  EXPECT_TRUE(StageRecorder::Current().IsAllHarvestItemFlag());

  StageRecorder::Current().AddFeverCount();
  EXPECT_EQ(progress.GameFeverCount(), 1);
  EXPECT_EQ(StageRecorder::Current().GameFeverCount(), 1);

  EXPECT_FALSE(StageRecorder::Current().IsUnlocked(StageAchievement::LastChance));
  StageRecorder::Current().Unlock(StageAchievement::LastChance, 0);
  EXPECT_TRUE(achievements.IsUnlocked(AchievementID::LastChance));
  EXPECT_TRUE(StageRecorder::Current().IsUnlocked(StageAchievement::LastChance));
  StageRecorder::Current().PlayOneShotSE("SE_046");  // no sound player: nothing happens

  // The object is destroyed and a frame is run before Current() is asked again.
  engine::World::Get().Destroy(holder);
  Frames(1);
  EXPECT_NE(&StageRecorder::Current(), static_cast<StageRecorder*>(&recorder));
  // Current() can still be called without the component, but the saved count stays at 1.
  StageRecorder::Current().AddFeverCount();
  EXPECT_EQ(progress.GameFeverCount(), 1) << "nothing is recorded once the recorder is gone";
}
