/*
 * Runs the save manager against a play-time clock set by hand and a file system that can be told
 * which operation to fail. An operation is started by a call that returns at once; its outcome
 * arrives through a subject when Settle is called, and until then the manager is busy and turns
 * other operations away. Tests damage a slot's bytes or fail a step, then check what became of the
 * file, the live records and the dirty flag.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/save/save_load_detail.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/savedata_utility.h"
#include "save_test_support.h"

using namespace CorvatApp;
using save_testing::FileOp;
using save_testing::ReadFileText;
using save_testing::WriteFileBytes;

namespace {

class SaveManagerTest : public save_testing::SaveTest {
 protected:
  struct Scan {
    std::vector<SaveDataFileInfo> infos;
    int finished = 0;
  };
  // Collects what one scan publishes: an entry per slot and a closing event that carries 0. The
  // manager must be loading right after the call and idle again once Settle has delivered
  // everything.
  Scan ScanNow() {
    Scan scan;
    auto a = Manager().SummaryLoadSubject().Subscribe([&](const SaveDataFileInfo& i) { scan.infos.push_back(i); });
    auto b = Manager().SummaryLoadFinishedSubject().Subscribe([&](int v) {
      EXPECT_EQ(v, 0);
      scan.finished++;
    });
    EXPECT_TRUE(Manager().LoadSummaries());
    EXPECT_TRUE(Manager().LoadingSummaries());
    Settle();
    EXPECT_FALSE(Manager().Busying());
    return scan;
  }
  // A game with some progress, saved into slot n.
  void SaveProgress(int n, int stars) {
    // The same number goes into the game and the settings record, so a test can see which of the
    // two was replaced.
    Manager().LiveGameSaveData().starCount[0] = stars;
    Manager().LiveSystemSaveData().languageIndex = stars;
    ASSERT_TRUE(SaveNow(n).success);
  }
};

}  // namespace

TEST_F(SaveManagerTest, ScanOfAnEmptyFolderReportsThreeMissingSlots) {
  const Scan scan = ScanNow();
  ASSERT_EQ(scan.infos.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scan.infos[static_cast<std::size_t>(i)].FileNo, i);
    EXPECT_FALSE(scan.infos[static_cast<std::size_t>(i)].Exists);
    // A missing slot is marked Broken too, so Broken alone does not mean that a file is damaged;
    // Exists tells the two apart.
    EXPECT_TRUE(scan.infos[static_cast<std::size_t>(i)].Broken);
  }
  EXPECT_EQ(scan.finished, 1);
}

TEST_F(SaveManagerTest, SaveThenLoadRestoresTheRecordsAndSummary) {
  // 125 seconds come back in full in playTime, but PlayTimeToString gives hours and minutes, so 2
  // minutes and 5 seconds read 0:02.
  clock_.elapsed = 125;
  Manager().LiveGameSaveData().starCount = std::vector<int>(100, 2);
  Manager().LiveGameSaveData().finishedMapProductionName = {"Map01_Open"};
  Manager().LiveSystemSaveData().bgmVolume = 0.4f;
  const GameSaveResult saved = SaveNow(2);
  EXPECT_TRUE(saved.success);
  EXPECT_EQ(saved.fileNo, 2);
  EXPECT_TRUE(std::filesystem::exists(Slot(2)));
  EXPECT_FALSE(std::filesystem::exists(Slot(2).string() + ".tmp"));
  EXPECT_LE(std::filesystem::file_size(Slot(2)), 32768u);
  // The save refreshes the slot's summary, not whether it exists.
  EXPECT_EQ(Manager().FileInfos()[2].Summary.totalStar, 200);
  EXPECT_FALSE(Manager().FileInfos()[2].Exists);

  ResetManager();
  const GameLoadResult loaded = LoadNow(2);
  ASSERT_TRUE(loaded.success);
  EXPECT_EQ(loaded.loadError, GameLoadResult::LoadError::NoneError);
  EXPECT_EQ(loaded.gameSaveData, &Manager().LiveGameSaveData());
  EXPECT_EQ(Manager().LiveGameSaveData().finishedMapProductionName, std::vector<std::string>{"Map01_Open"});
  EXPECT_FLOAT_EQ(Manager().LiveSystemSaveData().bgmVolume, 0.4f);
  EXPECT_DOUBLE_EQ(Manager().LiveSystemSaveData().playTime, 125);

  const Scan scan = ScanNow();
  EXPECT_TRUE(scan.infos[2].Loadable());
  EXPECT_EQ(scan.infos[2].Summary.clearStage, 100);
  EXPECT_EQ(scan.infos[2].Summary.PlayTimeToString(), "0:02");
  EXPECT_EQ(scan.infos[2].Summary.dateTime, UnixSecondsToFileTime(1767225600));
  EXPECT_FALSE(scan.infos[0].Exists);
}

TEST_F(SaveManagerTest, DamagedFilesAreBrokenNeverEmpty) {
  SaveProgress(0, 3);
  SaveProgress(1, 2);
  std::string bytes = ReadFileText(Slot(0));
  // The summary's envelope starts at offset 28, which puts byte 40 twelve bytes in, among the
  // password's 16 characters; the key derived from it no longer fits the ciphertext.
  bytes[40] ^= 0x55;  // inside the summary's envelope
  WriteFileBytes(Slot(0), bytes);
  WriteFileBytes(Slot(2), "");  // present but empty
  ExpectErrors(2);
  const Scan scan = ScanNow();
  EXPECT_TRUE(scan.infos[0].Exists);
  EXPECT_TRUE(scan.infos[0].Broken);
  EXPECT_TRUE(scan.infos[1].Loadable());
  EXPECT_TRUE(scan.infos[2].Exists);
  EXPECT_TRUE(scan.infos[2].Broken);
}

TEST_F(SaveManagerTest, LoadFailuresReportTheirKindAndLeaveTheLiveRecords) {
  const GameSaveData before = Manager().LiveGameSaveData();
  ExpectErrors(1);
  EXPECT_EQ(LoadNow(1).loadError, GameLoadResult::LoadError::FileNotFind);

  // Settings readable, game text damaged: nothing of the slot goes live.
  SaveProgress(1, 3);
  Manager().NewGame();
  std::string bytes = ReadFileText(Slot(1));
  // The game record is the last in the file, so this hits its final cipher block and leaves the
  // settings record readable.
  bytes[bytes.size() - 5] ^= 0x40;
  WriteFileBytes(Slot(1), bytes);
  ExpectErrors(1);
  const GameLoadResult broken = LoadNow(1);
  EXPECT_FALSE(broken.success);
  EXPECT_EQ(broken.loadError, GameLoadResult::LoadError::FileBroken);
  EXPECT_EQ(broken.gameSaveData, nullptr);
  // NewGame left -1 here and the slot holds 3, so settings that decoded well have still not gone
  // live.
  EXPECT_EQ(Manager().LiveSystemSaveData().languageIndex, -1);
  EXPECT_EQ(Manager().LiveGameSaveData(), before);
  EXPECT_FALSE(Manager().Loading());

  // Larger than any save can be: refused before it is read.
  WriteFileBytes(Slot(2), bytes + std::string(40000, '\0'));
  ExpectErrors(1);
  EXPECT_EQ(LoadNow(2).loadError, GameLoadResult::LoadError::FileBroken);
}

TEST_F(SaveManagerTest, EmptyOrMistypedRecordTextIsABrokenFile) {
  struct Case {
    const char* system;
    const char* game;
  };
  // The summary and the encryption are sound in all three rows, so the load gets as far as reading
  // the records and has to fail there: on empty settings text, on empty game text, or on an object
  // where a list belongs.
  for (const Case c : {Case{"", "{}"}, Case{"{}", ""}, Case{"{}", "{\"starCount\": {}}"}}) {
    SCOPED_TRACE(std::string(c.system) + " | " + c.game);
    std::array<std::uint8_t, 4096> buf{};
    const auto n = SaveLoadDetail::MakeSaveDataMemory(buf, JsonSaveData{"{}", c.system, c.game});
    WriteFileBytes(Slot(0), std::string(buf.begin(), buf.begin() + n));
    ExpectErrors(1);
    const GameLoadResult r = LoadNow(0);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.loadError, GameLoadResult::LoadError::FileBroken);
  }
}

TEST_F(SaveManagerTest, OneOperationAtATime) {
  Manager().SetSaveFileNumber(0);
  int saves = 0;
  auto sub = Manager().GameSaveSubject().Subscribe([&] { saves++; });
  ASSERT_TRUE(Manager().LoadSummaries());
  EXPECT_FALSE(Manager().Save(false));
  EXPECT_FALSE(Manager().Load());
  EXPECT_FALSE(Manager().Delete());
  EXPECT_FALSE(Manager().LoadSummaries());
  Settle();
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(Manager().Save(false));
  EXPECT_TRUE(Manager().Saving());
  Settle();
  EXPECT_EQ(saves, 1);
}

TEST_F(SaveManagerTest, DirtyCheckedSavesWriteOnlyChangedSettings) {
  Manager().SetSaveFileNumber(1);
  int saves = 0;
  auto sub = Manager().GameSaveSubject().Subscribe([&] { saves++; });
  EXPECT_TRUE(Manager().Save(true));  // clean: nothing written, nothing said
  Settle();
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(std::filesystem::exists(Slot(1)));

  Manager().SetIsDirtySystemSaveData(true);
  EXPECT_TRUE(Manager().Save(true));
  Settle();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(Manager().IsDirtySystemSaveData());
  EXPECT_TRUE(Manager().Save(true));
  Settle();
  EXPECT_EQ(saves, 1);

  // A change marked while the file is written is not in it: it stays dirty.
  Manager().SetIsDirtySystemSaveData(true);
  ASSERT_TRUE(Manager().Save(true));
  // This falls between the start of the save and the delivery of its result; finishing the save
  // must not clear a mark set after its data was taken.
  Manager().SetIsDirtySystemSaveData(true);
  Settle();
  EXPECT_TRUE(Manager().IsDirtySystemSaveData());
}

TEST_F(SaveManagerTest, SavingAndDeletingWaitForAChosenSlot) {
  // Placed in slot 0 to show that an unset slot number is not treated as 0, which would overwrite
  // or delete this file.
  WriteFileBytes(Slot(0), "a slot of an earlier run");
  EXPECT_FALSE(Manager().Save(false));
  EXPECT_FALSE(Manager().Delete());
  EXPECT_FALSE(Manager().Busying());
  EXPECT_TRUE(std::filesystem::exists(Slot(0)));
  // Slots run from 0 to 2. The wrong number is reported and the manager stays without a slot.
  Manager().SetSaveFileNumber(5);
  ExpectErrors(1);
  EXPECT_FALSE(Manager().IsSaveFileNumberSet());
  Manager().SetSaveFileNumber(2);
  EXPECT_TRUE(Manager().Save(false));
  Settle();
}

TEST_F(SaveManagerTest, DeleteResetsTheSlotOnlyWhenTheFileWent) {
  SaveProgress(1, 3);
  ScanNow();
  ASSERT_TRUE(Manager().FileInfos()[1].Loadable());
  std::optional<GameDeleteResult> got;
  auto sub = Manager().GameDeleteSubject().Subscribe([&](const GameDeleteResult& r) { got = r; });

  fs_.failOn = FileOp::Remove;
  ExpectErrors(1);
  ASSERT_TRUE(Manager().Delete());
  Settle();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->success);
  EXPECT_FALSE(got->errorMessage.empty());
  EXPECT_TRUE(Manager().FileInfos()[1].Loadable());

  fs_.failOn = FileOp::None;
  ASSERT_TRUE(Manager().Delete());
  Settle();
  EXPECT_TRUE(got->success);
  EXPECT_EQ(got->fileNo, 1);
  EXPECT_FALSE(Manager().FileInfos()[1].Exists);
  EXPECT_EQ(Manager().FileInfos()[1].Summary, SummarySaveData{});
  EXPECT_FALSE(std::filesystem::exists(Slot(1)));
  ASSERT_TRUE(Manager().Delete());  // a missing file is no failure
  Settle();
  EXPECT_TRUE(got->success);
}

// Whichever file operation fails, the slot keeps its old save whole, the
// failure is reported and the changes stay marked for the next save.
TEST_F(SaveManagerTest, FailureAtEachFileOperationKeepsTheOldSave) {
  SaveProgress(0, 1);
  const std::string old = ReadFileText(Slot(0));
  // The steps up to the rename leave the slot file itself alone, so a failure there keeps the old
  // bytes. SyncFolder has to stay last in the list: it fails after the new file is in place, and
  // the save that then restores one star is encrypted afresh, so its bytes no longer equal old.
  for (FileOp op : {FileOp::CreateFolder, FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Close, FileOp::Rename,
                    FileOp::SyncFolder}) {
    SCOPED_TRACE(static_cast<int>(op));
    fs_.failOn = op;
    Manager().LiveGameSaveData().starCount[0] = 3;
    Manager().SetIsDirtySystemSaveData(true);
    ExpectErrors(1);
    const GameSaveResult r = SaveNow(0);
    fs_.failOn = FileOp::None;
    EXPECT_FALSE(r.success);
    EXPECT_FALSE(r.errorMessage.empty());
    EXPECT_TRUE(Manager().IsDirtySystemSaveData());
    EXPECT_FALSE(std::filesystem::exists(Slot(0).string() + ".tmp"));
    const std::string now = ReadFileText(Slot(0));
    // The folder sync fails after the rename: the new file is in place whole.
    if (op != FileOp::SyncFolder) {
      EXPECT_EQ(now, old);
    }

    ResetManager();
    const GameLoadResult l = LoadNow(0);
    ASSERT_TRUE(l.success);
    EXPECT_EQ(Manager().LiveGameSaveData().starCount[0], op == FileOp::SyncFolder ? 3 : 1);
    if (op == FileOp::SyncFolder) SaveProgress(0, 1);
  }
}

TEST_F(SaveManagerTest, FolderThatCannotBeWrittenFailsTheSave) {
  // A plain file takes the place of the parent folder, so creating a folder below it fails. Save
  // still returns true, because that tells only that the operation was started; the failure comes
  // with the result.
  const auto blocked = folder_ / "blocked";
  WriteFileBytes(blocked, "a file where the folder should be");
  SaveLoadManagerServices s;
  s.worker = &pool_;
  s.playTimeClock = &clock_;
  s.saveFolder = (blocked / "saves").string();
  SaveLoadManagerModel m(s);
  m.SetSaveFileNumber(0);
  std::optional<GameSaveResult> got;
  auto sub = m.GameSaveSubject().Subscribe([&](const GameSaveResult& r) { got = r; });
  ExpectErrors(1);
  ASSERT_TRUE(m.Save(false));
  Settle();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->success);
}

TEST_F(SaveManagerTest, PlayTimeCountsOnlyWhileInFront) {
  Manager().NewGame();
  EXPECT_TRUE(Manager().IsDirtySystemSaveData());
  // Pausing folds in these 30 seconds; the 500 reached in the background are discarded on return;
  // the 10 counted after that bring playTime to 40.
  clock_.elapsed = 30;
  Manager().OnApplicationPause(true);
  EXPECT_DOUBLE_EQ(Manager().LiveSystemSaveData().playTime, 30);
  clock_.elapsed = 500;  // in the background
  Manager().OnApplicationPause(false);
  clock_.elapsed = 10;
  Manager().ApplyData();
  EXPECT_DOUBLE_EQ(Manager().LiveSystemSaveData().playTime, 40);
}

// A result that arrives after the manager went is dropped, and the manager
// waits for a running write before it goes.
TEST_F(SaveManagerTest, LeavingWaitsForTheWriteAndDropsItsResult) {
  Manager().SetSaveFileNumber(0);
  ASSERT_TRUE(Manager().Save(false));
  // Must block until the running write has ended, otherwise the file might not exist on the next
  // line. Settle then runs the late delivery, which has no manager left to go to.
  ResetManager();
  EXPECT_TRUE(std::filesystem::exists(Slot(0)));
  Settle();
}

TEST_F(SaveManagerTest, SaveThatDoesNotFitFailsBeforeTouchingTheFile) {
  SaveProgress(0, 2);
  const std::string old = ReadFileText(Slot(0));
  // 2000 names of 20 characters are 40,000 bytes of text, above the 32768 that a slot file may
  // have. The image is put together in memory first, so the overflow shows before the file is
  // touched.
  Manager().LiveGameSaveData().finishedMapProductionName.assign(2000, std::string(20, 'p'));
  Manager().SetIsDirtySystemSaveData(true);
  ExpectErrors(1);
  const GameSaveResult r = SaveNow(0);
  EXPECT_FALSE(r.success);
  EXPECT_NE(r.errorMessage.find("not expandable"), std::string::npos) << r.errorMessage;
  EXPECT_TRUE(Manager().IsDirtySystemSaveData());
  EXPECT_EQ(ReadFileText(Slot(0)), old);
}
