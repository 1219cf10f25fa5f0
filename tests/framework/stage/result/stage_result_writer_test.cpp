/*
 * Checks what a finished play leaves behind: energy, stars, high score, map progress, unlocks,
 * achievements and a save. The fixture builds the save manager first, then the repository, the
 * stage holder and the achievement service. Play puts a stage and a score into the holder and the
 * game data, and Write hands both to the static writer. The checks then read the live save data,
 * the repository's result record and the count of saves. The last test goes through GameSequencer
 * instead, where a change of game mode starts the write.
 */
#include "framework/stage/result/stage_result_writer.h"
#include "framework/stage/game_sequencer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "../stage_fixture.h"
#include "engine/scene/scene_object.h"
#include "framework/achievement/achievement_service.h"
#include "framework/save/event_stage_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/helper_sproutling_unlock_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;

namespace {

// A play on a stage with the real progress repository, saving into a folder
// of the test's own, and the achievement service with its in-memory back-end.
class StageResultTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("sprout-result-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(::getpid()));
    // A process id can come round again, so whatever an earlier run left under this name is
    // removed first.
    std::filesystem::remove_all(folder_);
    SaveFolder::Set(folder_.string());
    settings_.encryptKey = "0123456789abcdefghijklmnopqrstuv";
    unlocks_.unlockDataList = {{3, HelperSproutlingEffectFlag::TimerPlus}};

    SceneObject& global = SceneObject::Create("GlobalGameData");
    // The object stays inactive while it is put together, so that the save settings are in place
    // before its components come to life. The repository below is built the same way.
    global.SetActive(false);
    global.AddComponent<GlobalGameData>();
    manager_ = &global.AddComponent<SaveLoadManager>();
    manager_->saveSettings = &settings_;
    global.SetActive(true);
    manager_->SetSaveFileNumber(0);
    manager_->GameSaveSubject().Subscribe(saveWatch_, [this](const GameSaveResult&) { saves_++; });

    SceneObject& repo = SceneObject::Create("GameDataRepository");
    repo.SetActive(false);
    progress_ = &repo.AddComponent<GameDataRepository>();
    progress_->helperUnlockData = &unlocks_;
    progress_->eventStageData = &events_;
    repo.SetActive(true);

    holder_ = &SceneObject::Create("GameStageHolder").AddComponent<GameStageHolder>();
    achievements_ = &SceneObject::Create("AchievementService").AddComponent<AchievementService>();

    // Map 1 is entry 0 of gameProgress. A clear raises that entry to the 2 set here, while a
    // failed play leaves it at 0.
    Game().selectMapIndex = 1;
    Game().selectMapProgress = 2;
    crop_ = book_.Kind(ItemType::Crop);
    stage_ = stage_test::MakeStage(book_.Orders({OrderData(crop_, 3)}));
  }
  void TearDown() override {
    // The subscription's callback uses this fixture, so it is dropped before the engine is taken
    // down. The folder goes last, when nothing is left to save into it.
    saveWatch_.Clear();
    EngineTest::TearDown();
    SaveFolder::Set("");
    std::filesystem::remove_all(folder_);
  }

  GameSaveData& Game() { return manager_->LiveGameSaveData(); }
  // A play of that stage that scored `score` points; the borders are 1000,
  // 2000 and 3000.
  void Play(int stageIndex, int score, int players = 1) {
    holder_->SetStage(&stage_, stageIndex, "", "");
    // SetUp starts the score from zero, so a test can call Play several times and each score
    // stands alone.
    data_.SetUp(stage_, players);
    data_.Score().AddScore(0, score);
  }
  void Write(int playerNum = 1) {
    // The stage number comes from the holder and the player count from the argument, so the count
    // given to Play does not decide where the high score is filed.
    StageResultWriter::Write(data_, {holder_->CurrentStageIndex(), playerNum}, helper_, *progress_, achievements_);
    Frames(3);
  }
  // Gives the first stages one star each, which is enough to count as cleared. Later entries keep
  // what they had.
  void ClearStages(int count) {
    for (int i = 0; i < count; ++i)
      Game().starCount[static_cast<std::size_t>(i)] = 1;
  }
  std::vector<AchievementID> Unlocked() {
    // The list is in order of the ids, not of unlocking, so expected lists must be written in id
    // order too.
    std::vector<AchievementID> out;
    for (int i = 0; i < kAchievementCount; ++i)
      if (achievements_->IsUnlocked(static_cast<AchievementID>(i))) out.push_back(static_cast<AchievementID>(i));
    return out;
  }

  std::filesystem::path folder_;
  SaveSettings settings_;
  HelperSproutlingUnlockData unlocks_;
  EventStageData events_;
  GameDataSproutlingEffectData helper_;
  SaveLoadManager* manager_ = nullptr;
  GameDataRepository* progress_ = nullptr;
  GameStageHolder* holder_ = nullptr;
  AchievementService* achievements_ = nullptr;
  engine::rx::Disposables saveWatch_;
  int saves_ = 0;
  stage_test::Recorder recorder_;
  stage_test::Book book_;
  const FieldItemTypeData* crop_ = nullptr;
  StageData stage_;
  GameData data_;
};

}  // namespace

TEST_F(StageResultTest, EnergyIsTheBasePointAndOneStarPointPerStar) {
  // Two different values show which entry is which: the base point comes first, then one entry for
  // each star.
  helper_.baseAdditionalPoint = 7;
  helper_.starAdditionalPoint = 5;
  EXPECT_EQ(StageResultWriter::EnergyPoints(helper_, 0), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(StageResultWriter::EnergyPoints(helper_, 3), (std::vector<std::int32_t>{7, 5, 5, 5}));
}

TEST_F(StageResultTest, AFailedPlayEarnsTheBaseEnergyChangesNoProgressAndStillSaves) {
  Game().sproutlingEnergyPoint = 50;
  // 300 is below the first border of 1000, so the play earns no star. Only the base 10 is added,
  // 50 + 10 = 60, and the record still shows the score though no high score is filed.
  Play(4, 300);
  Write();
  EXPECT_EQ(progress_->Result.addEnergyPoints, (std::vector<std::int32_t>{10}));
  EXPECT_EQ(progress_->Result.oldEnergyPoint, 50);
  EXPECT_EQ(Game().sproutlingEnergyPoint, 60);
  EXPECT_EQ(progress_->Result.currentStarCount, 0);
  EXPECT_EQ(progress_->Result.currentScore, 300);
  EXPECT_EQ(Game().starCount[3], 0);
  EXPECT_EQ(Game().highScore[3].highScore[0], 0);
  EXPECT_EQ(Game().gameProgress[0], 0);
  EXPECT_EQ(saves_, 1);
  EXPECT_TRUE(std::filesystem::exists(folder_ / SaveLoadManager::GetSaveFileName(0)));
}

TEST_F(StageResultTest, AClearFilesStarsHighScoreProgressAndUnlocksUnderTheStagesNumber) {
  // 3500 passes all three borders. Energy is then 10 + 3 * 10 = 40, and stage 3 is filed in entry
  // 2.
  Play(3, 3500);
  Write();
  EXPECT_EQ(progress_->Result.addEnergyPoints, (std::vector<std::int32_t>{10, 10, 10, 10}));
  EXPECT_EQ(Game().sproutlingEnergyPoint, 40);
  EXPECT_EQ(Game().starCount[2], 3);
  EXPECT_EQ(Game().highScore[2].highScore[0], 3500);
  EXPECT_TRUE(progress_->Result.isNewRecord);
  EXPECT_EQ(Game().gameProgress[0], 2);
  EXPECT_EQ(progress_->Result.helperUnlockFlag, HelperSproutlingEffectFlag::TimerPlus);
  EXPECT_EQ(saves_, 1);
}

TEST_F(StageResultTest, TheHighScoreIsFiledUnderThePlayerCountAndNoPlayersCountAsOne) {
  struct Case {
    int players;
    std::size_t entry;
  } cases[] = {{0, 0}, {1, 0}, {3, 2}, {4, 3}};
  for (const Case& c : cases) {
    // Clearing the entry frees each case from having to beat the one before, and adding the player
    // count to the score tells the cases apart.
    Game().highScore[0] = {};
    Play(1, 1200 + c.players);
    Write(c.players);
    EXPECT_EQ(Game().highScore[0].highScore[c.entry], 1200 + c.players) << c.players << " players";
  }
}

TEST_F(StageResultTest, ShipmentsAndFeversOfThePlayGoToTheResultRecord) {
  Play(2, 1500);
  for (int i = 0; i < 5; ++i)
    data_.Order().GameOrder().ShipmentOrder().AddFinishOrder(GameOrderData(OrderData(crop_, 3), 1));
  data_.Order().GameOrder().ShipmentOrder().AddFinishOrder(
      GameOrderData(OrderData(book_.Kind(ItemType::FishTank), 2), 1));
  data_.FeverData().DoFeverMode(5);
  // Fever has to end before it can start again as a second one, which makes the expected count 2.
  data_.FeverData().ReturnNormalMode();
  data_.FeverData().DoFeverMode(5);
  Write();
  EXPECT_EQ(progress_->Result.harvestCountPlant, 5);
  EXPECT_EQ(progress_->Result.harvestCountFish, 1);
  EXPECT_EQ(progress_->Result.harvestCountAnimal, 0);
  EXPECT_EQ(progress_->Result.harvestCountFever, 2);
}

TEST_F(StageResultTest, ClearCountAchievementsUnlockInTurnOnceEach) {
  using A = AchievementID;
  // The tenth cleared stage unlocks the first one on its own result.
  ClearStages(9);
  // Stage 10 is filed in entry 9, the first one ClearStages left empty, and 1000 points just earn
  // its star. That makes ten cleared stages.
  Play(10, 1000);
  Write();
  EXPECT_EQ(Unlocked(), (std::vector<A>{A::Foreigners}));
  Write();
  EXPECT_EQ(Unlocked(), (std::vector<A>{A::Foreigners}));

  // 35 cleared: the first three and no further.
  ClearStages(35);
  StageResultWriter::UnlockAchievementProc(*progress_, *achievements_);
  EXPECT_EQ(Unlocked(), (std::vector<A>{A::Foreigners, A::StillMore, A::YesLetsGoToBeach}));

  // All stages at three stars: every clear count and the star total.
  for (auto& s : Game().starCount)
    s = 3;
  StageResultWriter::UnlockAchievementProc(*progress_, *achievements_);
  EXPECT_EQ(Unlocked(),
            (std::vector<A>{A::Foreigners, A::StillMore, A::YesLetsGoToBeach, A::LighthouseIsFar, A::CameAboutHalf,
                            A::JustTheBeginning, A::SeeTheLighthouse, A::FromHeavensToGround, A::TheLastDangerousWay,
                            A::ArrivedLighthouse, A::RanThroughAllTheIslands}));
}

TEST_F(StageResultTest, TheComponentWritesOncePerChangeToResultAndResetsTheRecordWhenInitialised) {
  progress_->Result.currentScore = 77;
  SceneObject& o = SceneObject::Create("GameSequencer");
  auto& writer = o.AddComponent<GameSequencer>();
  writer.helperData = &helper_;
  // Captured by reference, so the writer gets the value of the moment it asks: 2 players for the
  // first result, 0 for the retry.
  int assigned = 2;
  writer.SetPlayerCountSource([&] { return assigned; });
  Play(5, 2600);
  writer.Initialize(data_);
  EXPECT_EQ(progress_->Result.currentScore, 0) << "the last result is forgotten";

  data_.SetGameMode(GameMode::Playing);
  Frames(3);
  EXPECT_EQ(saves_, 0);
  data_.SetGameMode(GameMode::Result);
  Frames(3);
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(Game().starCount[4], 2);
  EXPECT_EQ(Game().highScore[4].highScore[1], 2600);
  data_.SetGameMode(GameMode::Result);
  Frames(3);
  EXPECT_EQ(saves_, 1) << "the mode did not change";

  // A retried play writes again, under its own result.
  data_.SetGameMode(GameMode::Wait);
  assigned = 0;
  // The score goes on from 2600 without a new SetUp, so 3600 passes the last border and the stars
  // rise from 2 to 3.
  data_.Score().AddScore(0, 1000);
  data_.SetGameMode(GameMode::Result);
  Frames(3);
  EXPECT_EQ(saves_, 2);
  EXPECT_EQ(progress_->Result.currentStarCount, 3);
  // One base entry and three stars. The first result's three entries are replaced, not added to,
  // or there would be seven.
  EXPECT_EQ(progress_->Result.addEnergyPoints.size(), 4u);
  EXPECT_EQ(Game().starCount[4], 3);
  EXPECT_EQ(Game().highScore[4].highScore[0], 3600) << "no players assigned files as one player";
}
