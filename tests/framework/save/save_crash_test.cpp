#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "framework/save/save_load_detail.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/savedata_utility.h"
#include "save_test_support.h"

using namespace CorvatApp;

namespace {

class SaveCrashTest : public save_testing::SaveTest {};

// Saves slot 0 over and over, each save with the next generation number in
// selectStage and a matching star count, until it is killed.
[[noreturn]] void SaveForever(const std::string& folder) {
  save_testing::FakePlayTimeClock clock;
  engine::ThreadPool pool(1);
  SaveLoadManagerServices s;
  s.worker = &pool;
  s.playTimeClock = &clock;
  s.saveFolder = folder;
  SaveLoadManagerModel m(s);
  m.SetSaveFileNumber(0);
  for (int i = 0; i < 40; ++i)
    m.LiveGameSaveData().finishedMapProductionName.push_back(fmt::format("Production_{:04}", i));
  for (int gen = 2;; gen = gen % 99 + 2) {
    m.LiveGameSaveData().selectStage = gen;
    m.LiveGameSaveData().starCount.assign(100, gen % 4);
    if (!m.Save(false)) _exit(3);
    pool.Drain();
  }
}

}  // namespace

// The process is killed at random moments while it saves in a loop: the slot
// then holds one whole save every time, never a damaged one.
TEST_F(SaveCrashTest, KilledWhileSavingLeavesOneWholeSave) {
  Manager().SetSaveFileNumber(0);
  Manager().LiveGameSaveData().selectStage = 1;
  ASSERT_TRUE(SaveNow(0).success);
  std::mt19937 rng(12345);
  int seen = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < until) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder_.string());
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 40000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";

    const std::string bytes = save_testing::ReadFileText(Slot(0));
    GameLoadResult r;
    const JsonSaveData texts = SaveLoadDetail::BinaryToLoadDataJson(AsBytes(bytes), r);
    ASSERT_TRUE(r.success) << "damaged slot after " << seen << " kills";
    const auto game = SavedataUtility::FromJson<GameSaveData>(*texts.gameJson);
    if (game.selectStage > 1) {
      EXPECT_EQ(game.starCount[99], game.selectStage % 4);
    }
    EXPECT_NO_THROW(SaveLoadDetail::BinaryToSummaryJson(AsBytes(bytes)));
    seen++;
  }
  std::printf("killed the saving process %d times\n", seen);
  EXPECT_GT(seen, 5);
}
