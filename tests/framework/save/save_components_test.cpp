/*
 * Drives the save managers and repositories as components of a running engine, so that results
 * arrive as frames are stepped. A test changes the live game record or calls a repository, steps
 * frames, then looks at the record, the published results and the slot files. The fixture creates
 * the manager and the progress repository on first use and keeps both for later calls. A slot
 * number has to be chosen before a save will start, and one operation must finish before the next,
 * which is why frames are stepped between calls.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "framework/debug_game_data.h"
#include "framework/device_access_view.h"
#include "framework/field/data/stage_data.h"
#include "framework/save/event_stage_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_list.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/helper_sproutling_unlock_data.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;
using Flag = HelperSproutlingEffectFlag;

namespace {

// The managers of the persistent scene on a fresh engine, saving into a
// folder of the test's own.
class SaveComponentTest : public testing_support::EngineTest {
 protected:
  // The folder name carries the test's name and the process id, so tests running in parallel stay
  // apart; leftovers under the same name are deleted first. The unlock table gives stage 3 two
  // helpers, and the event table ties stage 5 to key item 2, values the stage-result tests rely
  // on.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("sprout-components-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    SaveFolder::Set(folder_.string());
    settings_.encryptKey = "0123456789abcdefghijklmnopqrstuv";
    unlocks_.unlockDataList = {{3, Flag::TimerPlus}, {3, Flag::PowerPlus}};
    events_.keyItemEventStage = {{5, 2}};
  }
  // SaveFolder and Screen are shared by the whole process, so both are put back for the next test.
  // The engine goes down before the folder is deleted.
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::Reset();
    SaveFolder::Set("");
    std::filesystem::remove_all(folder_);
  }

  // Creates the component on an inactive object, lets `set` fill its fields,
  // then activates it, as loading a scene does.
  template <class T, class F>
  T& Make(const char* name, F set) {
    SceneObject& o = SceneObject::Create(name);
    o.SetActive(false);
    T& t = o.AddComponent<T>();
    set(t);
    o.SetActive(true);
    return t;
  }
  // Built on the first call, so a test can change SaveFolder or add other components before the
  // manager exists. saveSettings is a plain pointer into the fixture and is set while the object
  // is still inactive, before the manager starts.
  SaveLoadManager& Manager() {
    if (!manager_) {
      SceneObject& o = SceneObject::Create("GlobalGameData");
      o.SetActive(false);
      o.AddComponent<GlobalGameData>();
      manager_ = &o.AddComponent<SaveLoadManager>();
      manager_->saveSettings = &settings_;
      o.SetActive(true);
    }
    return *manager_;
  }
  GameDataRepository& Progress() {
    Manager();
    if (!progress_) {
      progress_ = &Make<GameDataRepository>("GameDataRepository", [&](GameDataRepository& r) {
        r.helperUnlockData = &unlocks_;
        r.eventStageData = &events_;
      });
    }
    return *progress_;
  }
  GameSaveData& Game() { return Manager().LiveGameSaveData(); }
  std::filesystem::path Slot(int n) const { return folder_ / SaveLoadManager::GetSaveFileName(n); }

  // Steps frames until `got` is set; returns the frames it took, or -1.
  template <class T>
  int FramesUntil(const std::optional<T>& got, int limit = 30) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (got) return i;
    }
    return -1;
  }

  std::filesystem::path folder_;
  SaveSettings settings_;
  HelperSproutlingUnlockData unlocks_;
  EventStageData events_;
  // Not owned: the component belongs to its scene object. It has to be set back to null whenever
  // the engine is remade.
  SaveLoadManager* manager_ = nullptr;
  GameDataRepository* progress_ = nullptr;
};

}  // namespace

// Takes slot 1 through save, new game, load and scan. NewGame sits between save and load so that
// the three stars found afterwards can only have come from the file.
TEST_F(SaveComponentTest, SavesAndLoadsThroughTheEnginesWorkerWithTheIndicatorAndPlayTime) {
  auto& view = SceneObject::Create("DeviceAccessView").AddComponent<DeviceAccessView>();
  SceneObject::Create("ElapsedTimeManager").AddComponent<ElapsedTimeManager>();
  Manager().SetSaveFileNumber(1);
  Game().starCount[4] = 3;
  Game().finishedMapProductionName = {"Map01_Open"};
  Seconds(2);

  std::optional<GameSaveResult> saved;
  auto s = Manager().GameSaveSubject().Subscribe([&](const GameSaveResult& r) { saved = r; });
  ASSERT_TRUE(Manager().Save(false));
  EXPECT_TRUE(Manager().Saving());
  EXPECT_TRUE(view.IsShowSaveDataSaving());
  EXPECT_FALSE(Manager().Save(false)) << "one operation at a time";
  // The deterministic worker delivers on a fixed frame, whatever the machine.
  EXPECT_EQ(FramesUntil(saved), 2);
  ASSERT_TRUE(saved->success);
  EXPECT_EQ(saved->fileNo, 1);
  EXPECT_FALSE(Manager().Saving());
  EXPECT_FALSE(view.IsShowSaveDataSaving());
  EXPECT_TRUE(std::filesystem::exists(Slot(1)));
  // The play time so far was folded in, on the engine's clock.
  EXPECT_NEAR(Manager().LiveSystemSaveData().playTime, 2.0, 0.05);
  EXPECT_EQ(Manager().FileInfos()[1].Summary.totalStar, 3);

  Manager().NewGame();
  EXPECT_EQ(Game().starCount[4], 0);
  std::optional<GameLoadResult> loaded;
  auto l = Manager().GameLoadSubject().Subscribe([&](const GameLoadResult& r) { loaded = r; });
  ASSERT_TRUE(Manager().Load());
  EXPECT_EQ(FramesUntil(loaded), 2);
  ASSERT_TRUE(loaded->success);
  EXPECT_EQ(Game().starCount[4], 3);
  EXPECT_EQ(Game().finishedMapProductionName, std::vector<std::string>{"Map01_Open"});

  std::vector<SaveDataFileInfo> infos;
  auto a = Manager().SummaryLoadSubject().Subscribe([&](const SaveDataFileInfo& i) { infos.push_back(i); });
  ASSERT_TRUE(Manager().LoadSummaries());
  Frames(3);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_TRUE(infos[1].Loadable());
  EXPECT_FALSE(infos[0].Exists);
  // GlobalGameData reaches the same manager, and the key is the authored one.
  EXPECT_EQ(GlobalGameData::Instance()->SaveLoadManager(), &Manager());
  EXPECT_TRUE(Manager().Crypto().HasKey());
}

// Of the seven seconds only two count: pausing folds in the first, the five spent paused are
// dropped, and ApplyData folds in the one after resuming.
TEST_F(SaveComponentTest, BackgroundTimeIsNotPlayTime) {
  SceneObject::Create("ElapsedTimeManager").AddComponent<ElapsedTimeManager>();
  Manager();
  Seconds(1);
  engine_->RaiseApplicationPause(true);
  EXPECT_NEAR(Manager().LiveSystemSaveData().playTime, 1.0, 0.05);
  Seconds(5);
  engine_->RaiseApplicationPause(false);
  Seconds(1);
  Manager().ApplyData();
  EXPECT_NEAR(Manager().LiveSystemSaveData().playTime, 2.0, 0.05);
}

TEST_F(SaveComponentTest, NothingIsSavedBeforeASlotIsChosen) {
  std::optional<GameSaveResult> saved;
  auto s = Manager().GameSaveSubject().Subscribe([&](const GameSaveResult& r) { saved = r; });
  // A road that skips the slot screen must not overwrite slot 0 with its game.
  EXPECT_FALSE(Manager().Save(false));
  // Stage numbers start at 1, so stage 1 lands in starCount[0]. The call also asks for a save,
  // which is refused for want of a slot.
  Progress().WriteStageResult(1, 2, 500, 1);
  Frames(5);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(Slot(0)));
  EXPECT_EQ(Game().starCount[0], 2) << "the progress stays live for the next save";

  Manager().SetSaveFileNumber(0);
  // This call starts a save of the whole live record, so the two stars earned earlier reach the
  // file with it.
  Progress().FinishAllMapProduction();
  EXPECT_EQ(FramesUntil(saved), 2);
  EXPECT_TRUE(saved->success);
  EXPECT_EQ(Manager().FileInfos()[0].Summary.totalStar, 2);
}

TEST_F(SaveComponentTest, WithoutASaveFolderEveryOperationRefuses) {
  // Emptied before the first call of Manager(), so the manager starts without a folder.
  SaveFolder::Set("");
  ExpectErrors(1);
  Manager().SetSaveFileNumber(0);
  EXPECT_FALSE(Manager().LoadSummaries());
  EXPECT_FALSE(Manager().Load());
  EXPECT_FALSE(Manager().Save(false));
  EXPECT_FALSE(Manager().Delete());
  EXPECT_EQ(Game().starCount.size(), 100u);
}

TEST_F(SaveComponentTest, SettingsSettersStoreApplyAndMarkDirtyWithoutSaving) {
  LocaleListData list;
  list.languages = {"Ja", "En", "Fr", "De", "It", "Es", "Zh_ch", "Zh_tw", "Ko", "pt"};
  list.defaultLanguageUS = LocaleListData::Language::En;
  // Only En, Fr and De are offered here; index 4, used further down, is It in the full list and is
  // not among them.
  list.languageListUS = {LocaleListData::Language::En, LocaleListData::Language::Fr, LocaleListData::Language::De};
  auto& locale = Make<LocaleRepository>("LocaleRepository", [&](LocaleRepository& l) { l.localeListData = &list; });
  Manager().SetSaveFileNumber(2);
  auto& repo = SceneObject::Create("SystemDataRepository").AddComponent<SystemDataRepository>();
  Frames(1);  // it applies the record when it starts: the default language follows the device
  EXPECT_EQ(locale.LanguageIndex(), locale.GetDefaultLanguage());

  const SystemSaveData& data = Manager().LiveSystemSaveData();
  // One row per setter: set makes the call, stored tells whether the value arrived in the record,
  // the repository's getter or the live screen and locale.
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> stored;
  } cases[] = {
      {"resolution", [&] { repo.SetScreenResolution(1280, 720); },
       [&] { return data.resolutionWidth == 1280 && engine::Screen::Settings().width == 1280; }},
      {"full screen", [&] { repo.SetScreenMode(false); }, [&] { return !data.screenMode && !repo.ScreenMode(); }},
      {"quality", [&] { repo.SetQualityLevel(2); }, [&] { return data.qualityLevel == 2 && repo.QualityLevel() == 2; }},
      {"language", [&] { repo.SetLanguageIndex(2); },
       [&] { return data.languageIndex == 2 && repo.LanguageIndex() == 2 && locale.LanguageIndex() == 2; }},
      {"music", [&] { repo.SetBGMMasterVolume(0.25f); }, [&] { return data.bgmVolume == 0.25f; }},
      {"sounds", [&] { repo.SetSEMasterVolume(0.5f); }, [&] { return data.seVolume == 0.5f; }},
      {"guide", [&] { repo.SetIsShowGuide(false); }, [&] { return !repo.IsShowGuide(); }},
      {"threshold", [&] { repo.SetJoystickInputThresholdValue(0.6f); },
       [&] { return repo.JoystickInputThresholdValue() == 0.6f; }},
      {"pick-up", [&] { repo.SetIsPickUpCenter(false); }, [&] { return !data.isPickUpCenter; }},
      {"shadows", [&] { repo.SetShadowResolution(2); }, [&] { return data.shadowResolution == 2; }},
  };
  for (const Case& c : cases) {
    // Cleared for each row, otherwise the mark left by one setter would hide another that sets
    // none.
    Manager().SetIsDirtySystemSaveData(false);
    c.set();
    EXPECT_TRUE(c.stored()) << c.name;
    EXPECT_TRUE(Manager().IsDirtySystemSaveData()) << c.name;
    EXPECT_FALSE(Manager().Saving()) << c.name << ": setters never save";
  }
  // A language the list does not offer is corrected; the getter reads the live one.
  repo.SetLanguageIndex(4);
  // The record keeps the 4 that was asked for, while the getter answers 1, the index of En,
  // because It is not offered.
  EXPECT_EQ(data.languageIndex, 4);
  EXPECT_EQ(repo.LanguageIndex(), 1);
  repo.SetMenuRootHeadCaptionName("Option_Head");
  EXPECT_EQ(repo.MenuRootHeadCaptionName(), "Option_Head");

  // The dirty settings are written by the next checked save, and only once.
  int saves = 0;
  auto s = Manager().GameSaveSubject().Subscribe([&](const GameSaveResult& r) { saves += r.success; });
  ASSERT_TRUE(Manager().Save(true));
  Frames(3);
  EXPECT_TRUE(Manager().Save(true));
  Frames(3);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(Manager().IsDirtySystemSaveData());
}

// The player count is held between 1 and 4 and then reduced by one to give the entry: 0 and 1
// players use entry 0, 2 use entry 1, and 6 share entry 3 with 4.
TEST_F(SaveComponentTest, StageResultsFileTheHighScoreUnderTheirPlayerCount) {
  Manager().SetSaveFileNumber(0);
  Game().selectMapIndex = 1;
  Game().selectMapProgress = 4;
  struct Case {
    int players;
    int entry;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}, {6, 3}};
  for (const Case& c : cases) {
    // Wiped each round so that the score counts as a new record, whatever an earlier row left in
    // the same entry.
    Game().highScore[9] = {};
    Progress().WriteStageResult(10, 1, 1000 + c.players, c.players);
    Frames(3);
    EXPECT_EQ(Game().highScore[9].highScore[static_cast<std::size_t>(c.entry)], 1000 + c.players) << c.players;
    EXPECT_TRUE(Progress().Result.isNewRecord) << c.players;
  }
  // selectMapIndex counts from 1, so progress 4 of map 1 is kept in entry 0.
  EXPECT_EQ(Game().gameProgress[0], 4);
  EXPECT_EQ(GameDataRepository::ResultPlayerCount(0), 1);

  // Fewer stars and a lower score keep the better ones.
  Progress().WriteStageResult(10, 3, 5000, 1);
  Frames(3);
  Progress().WriteStageResult(10, 1, 10, 1);
  Frames(3);
  EXPECT_EQ(Game().starCount[9], 3);
  EXPECT_EQ(Game().highScore[9].highScore[0], 5000);
  EXPECT_FALSE(Progress().Result.isNewRecord);
}

// Stage 3 is cleared three times to show that a clearing hands out one helper from the unlock
// table, in table order, until none is left. The saves add up as one failed run, three clearings
// and one of stage 5, five in all, and removing the tip makes six.
TEST_F(SaveComponentTest, ClearingAStageUnlocksKeyItemsAndHelpersOnceAndAFailedStageStillSaves) {
  Manager().SetSaveFileNumber(0);
  int saves = 0;
  auto s = Manager().GameSaveSubject().Subscribe([&](const GameSaveResult&) { saves++; });

  Progress().WriteStageResult(3, 0, 100, 1);
  Frames(3);
  EXPECT_EQ(saves, 1) << "a failed stage is saved too";
  EXPECT_EQ(Game().starCount[2], 0);
  EXPECT_EQ(Game().sproutlingUnlockFlag, Flag::None);

  Progress().WriteStageResult(3, 2, 100, 1);
  Frames(3);
  EXPECT_EQ(Progress().Result.helperUnlockFlag, Flag::TimerPlus);
  EXPECT_TRUE(HasFlag(Game().tipsFlag, TipsItemListFlags::Flag::MapSproutlingEffect));
  Progress().WriteStageResult(3, 2, 100, 1);
  Frames(3);
  EXPECT_EQ(Progress().Result.helperUnlockFlag, Flag::PowerPlus);
  Progress().WriteStageResult(3, 2, 100, 1);
  Frames(3);
  EXPECT_EQ(Progress().Result.helperUnlockFlag, Flag::None);
  EXPECT_EQ(Game().sproutlingUnlockFlag, Flag::TimerPlus | Flag::PowerPlus);

  Progress().WriteStageResult(5, 1, 100, 1);
  Frames(3);
  EXPECT_EQ(Game().keyItemFlag[1], 1);
  EXPECT_EQ(saves, 5);

  Progress().RemoveTipsFlag(TipsItemListFlags::Flag::MapSproutlingEffect);
  Frames(3);
  EXPECT_EQ(Game().tipsFlag, TipsItemListFlags::Flag::None);
  EXPECT_EQ(saves, 6);
}

TEST_F(SaveComponentTest, InTheDevelopmentStageListAResultIsShownButNotRecorded) {
  Manager().SetSaveFileNumber(0);
  // With this view switched on, WriteStageResult fills Result for display but leaves the game
  // record alone and starts no save.
  SceneObject::Create("DebugGameData").AddComponent<DebugGameData>().SetIsUseStageSelectView(true);
  Progress().WriteStageResult(1, 3, 900, 1);
  Frames(3);
  EXPECT_EQ(Progress().Result.currentStarCount, 3);
  EXPECT_EQ(Progress().Result.currentScore, 900);
  EXPECT_EQ(Game().starCount[0], 0);
  EXPECT_FALSE(std::filesystem::exists(Slot(0)));
}

// The development setters replace whole lists, and only in a development
// build; in any other build the record stays as it was.
TEST_F(SaveComponentTest, DevelopmentSettersWriteOnlyInADevelopmentBuild) {
  std::vector<GameSaveData::HighScoreData> scores(GameSaveData::StageMax);
  scores[4].highScore = {1200, 0, 300, 0};
  const std::vector<std::string> names{"Map2Open", "Map3Open"};
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development);
    // Both pointers refer to components of the engine that Remake replaces; dropping them makes
    // Manager() and Progress() build new ones.
    manager_ = nullptr;
    progress_ = nullptr;
    Remake(development);
    // This setter works in both builds and leaves a name behind, so the checks can tell a list
    // that was left alone from one that was replaced: in the development build Map1Open has to be
    // gone.
    Progress().FinishMapProduction("Map1Open");
    Progress().DebugSetHighScore(scores);
    Progress().DebugSetFinishedMapProductionName(names);
    if (development) {
      EXPECT_EQ(Progress().HighScore(), scores);
      EXPECT_EQ(Progress().FinishedMapProductionName(), names);
    } else {
      EXPECT_EQ(Progress().HighScore(), std::vector<GameSaveData::HighScoreData>(GameSaveData::StageMax));
      EXPECT_EQ(Progress().FinishedMapProductionName(), std::vector<std::string>{"Map1Open"});
    }
  }
}

TEST_F(SaveComponentTest, HelperEnergyCarriesIntoCountsUpToTheLimit) {
  // A hundred points make one count. 95 + 30 = 125 leaves 25 points and raises 3 to 4; 90 + 230 =
  // 320 would raise 98 to 101, so the count stops at 99 and the points drop to 0.
  struct Case {
    int point, count;
    std::vector<int> add;
    int newPoint, newCount;
  } cases[] = {{95, 3, {10, 10, 10}, 25, 4},
               {90, 98, {230}, 0, 99},
               {0, 0, {99}, 99, 0},
               {40, 2, {-70}, 0, 2},              // never below zero
               {50, 1, {2'000'000'000}, 0, 99}};  // no wrap on a huge gain
  for (const Case& c : cases) {
    Game().sproutlingEnergyPoint = c.point;
    Game().sproutlingEnergyCount = c.count;
    Progress().SetResultEnergyPoint(c.add);
    EXPECT_EQ(Game().sproutlingEnergyPoint, c.newPoint) << c.point;
    EXPECT_EQ(Game().sproutlingEnergyCount, c.newCount) << c.point;
    EXPECT_EQ(Progress().Result.oldEnergyPoint, c.point);
    EXPECT_EQ(Progress().Result.oldEnergyCount, c.count);
  }
  Progress().SetEnergyCount(150);
  EXPECT_EQ(Game().sproutlingEnergyCount, 99);
}

TEST_F(SaveComponentTest, AvatarsCompactAndCompare) {
  Game().playerAvatar = {2, 0, 3, 1};
  Progress().AvatarSelected(2, true);
  // Removes player 1 and moves the later players down: {2, 0, 3, 1} becomes {2, 3, 1, 1}, the last
  // entry keeping its old value. The confirmed mark of player 2 moves to entry 1 along with the
  // avatar.
  Progress().CompactionPlayerAvatar(1);
  EXPECT_EQ(Game().playerAvatar, (std::vector<int>{2, 3, 1, 1}));
  EXPECT_TRUE(Progress().IsAvatarSelected[1]);

  Game().playerAvatar = {1, 1, 0, 2};
  EXPECT_FALSE(Progress().IsAllDifferentAvatar(2));
  Game().playerAvatar = {1, 0, 0, 2};
  EXPECT_TRUE(Progress().IsAllDifferentAvatar(2));

  Progress().AllAvatarSelected(false);
  Progress().AvatarSelected(0, true);
  // Avatar 1 is confirmed by player 0, while player 1 merely holds 0, so 0 is still free. Once
  // player 1 confirms, 0 and 1 are taken and 2 comes next.
  EXPECT_EQ(Progress().FindFreeAvatar(2), 0) << "player 1 has not confirmed avatar 0";
  Progress().AvatarSelected(1, true);
  EXPECT_EQ(Progress().FindFreeAvatar(2), 2);
  EXPECT_TRUE(Progress().IsAvatarAllSelected(2));

  Manager().SetIsDirtySystemSaveData(false);
  // Player 0 already has avatar 1; writing the same value leaves the settings flag down, while a
  // different avatar raises it.
  Progress().SetPlayerAvatar(0, 1);
  EXPECT_FALSE(Manager().IsDirtySystemSaveData()) << "unchanged";
  Progress().SetPlayerAvatar(0, 3);
  EXPECT_TRUE(Manager().IsDirtySystemSaveData());
}

TEST_F(SaveComponentTest, StageHolderCarriesTheStageAndItsReservedEffects) {
  SceneList fallback, own;
  Harvest::StageData plain, withScenes;
  withScenes.sceneListData = &own;
  auto& holder = Make<GameStageHolder>("GameStageHolder", [&](GameStageHolder& h) { h.defaultScene = &fallback; });

  holder.SetStage(&withScenes, 7, "WorldMap_Stage", "1-7");
  EXPECT_EQ(holder.CurrentStage(), &withScenes);
  EXPECT_EQ(holder.CurrentStageIndex(), 7);
  EXPECT_EQ(holder.CurrentStageIndexText(), "1-7");
  EXPECT_EQ(holder.GetScene(), &own);
  // This stage has no scene list of its own, so the holder falls back to defaultScene.
  holder.SetStage(&plain, 8, "WorldMap_Stage", "x-x");
  EXPECT_EQ(holder.GetScene(), &fallback);

  // Entering with reserved effects pays for them, saves and hands them on.
  Manager().SetSaveFileNumber(1);
  Game().sproutlingEnergyCount = 9;
  Progress().ResetHelperSproutlingReserveData();
  EXPECT_EQ(Progress().HelperSproutlingReserve.count, 9);
  // The reserve holds what remains after paying, not the price: of 9 counts 4 are left, and the
  // replace call below copies that 4 into the game record.
  Progress().HelperSproutlingReserve.count = 4;
  Progress().HelperSproutlingReserve.flags = Flag::TimerPlus | Flag::GoddessBless;
  Progress().ReplaceHelperSproutlingReserveData();
  EXPECT_EQ(Game().sproutlingEnergyCount, 4);
  EXPECT_EQ(holder.SproutlingEffectFlags(), static_cast<Flag>(5));
  EXPECT_TRUE(Manager().Saving());
  Frames(3);
  EXPECT_TRUE(std::filesystem::exists(Slot(1)));
}
