/*
 * Turns the system, game and summary save records into JSON text and back, and checks the rules
 * that reading applies. Written text must have a fixed field order, and reading it back must give
 * an equal record. Input that is well formed but out of range is corrected, while input of the
 * wrong shape throws and leaves the record unchanged. The summary is derived from the other two
 * records through ApplyData, so those have to be filled first. LargestSave feeds both the round
 * trip and the size check of the packed image.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/save/play_time_clock.h"
#include "framework/save/save_load_detail.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/save_records.h"
#include "framework/save/savedata_utility.h"

using namespace CorvatApp;
using nlohmann::json;

namespace {

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  // An ordered_json keeps the keys as they stand in the text. The plain json type sorts them by
  // name, which would hide a change of field order.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
  for (auto it = j.begin(); it != j.end(); ++it)
    keys.push_back(it.key());
  return keys;
}

// A keyboard map as the input layer stores it, with every action rebound.
std::string LargeKeyMap() {
  // The map is returned as text, and the system record stores it as a string, not as a nested
  // object. Every quote in it is therefore escaped when the record is written, which makes it
  // longer in the save than it is here.
  json map;
  map["controllerType"] = 0;
  map["controllerId"] = 0;
  // The first push_back turns the null value at "buttonMaps" into an array. Each braced list of
  // name and value pairs becomes an object, so the result is 32 objects.
  for (int a = 0; a < 32; ++a)
    map["buttonMaps"].push_back({{"actionId", a},
                                 {"actionName", fmt::format("Action Name {:02}", a)},
                                 {"elementIdentifierId", 100 + a},
                                 {"keyCode", 1000 + a},
                                 {"modifierKeyFlags", 0},
                                 {"axisContribution", 0},
                                 {"enabled", true}});
  return map.dump();
}

// The largest save the game can write: four 8-digit scores on every stage,
// every production played, both key maps changed.
struct LargestSave {
  // The members are filled by the constructor in dependency order: system and game first, then the
  // summary that is computed from them.
  SystemSaveData system;
  GameSaveData game;
  SummarySaveData summary;
  LargestSave() {
    system.keyboardP1ReplaceMapJson = LargeKeyMap();
    system.keyboardP2ReplaceMapJson = LargeKeyMap();
    // Eleven significant digits make a long number in the text. The value lies just under 359940
    // seconds, which is shown as 99:59.
    system.playTime = 359939.99999;
    system.bgmVolume = 0.123456f;
    for (auto& h : game.highScore)
      h.highScore = {99999999, 99999999, 99999999, 99999999};
    // Three is the most stars a stage can hold: reading brings a larger number down to it.
    for (auto& s : game.starCount)
      s = 3;
    // Gives 9 * 12 = 108 names, from Map01_UnlockProduction_Stage001 to
    // Map09_UnlockProduction_Stage012. At 31 characters each they add 3348 characters before
    // quotes and separators.
    for (int m = 1; m <= 9; ++m)
      for (int p = 1; p <= 12; ++p)
        game.finishedMapProductionName.push_back(fmt::format("Map{:02}_UnlockProduction_Stage{:03}", m, p));
    // The lengths 9, 8 and 19 are those of a new record. Reading restores these lengths, so lists
    // of another size would not compare equal after a round trip.
    game.gameProgress.assign(9, 100);
    game.keyItemFlag.assign(8, 1);
    game.harvestItemFlag.assign(19, true);
    game.gameFeverCount = game.gameStunCount = 9999;
    // Has to follow the assignments above, because the stage, star and key item totals and the
    // play time are taken from both records at this moment. It leaves saveTime alone, which is why
    // that is set separately.
    summary.ApplyData(game, system, 133999999999999999);
    summary.saveTime = -1;
  }
};

}  // namespace

// The key lists are compared whole, so adding, dropping, renaming or moving a field fails here
// until the list is changed with it.
TEST(SaveRecordsTest, NewGameRecordsSerialiseEveryFieldInOrder) {
  const std::string game = SavedataUtility::ToJson(GameSaveData{});
  EXPECT_EQ(Keys(game), (std::vector<std::string>{"version", "gameProgress", "starCount", "keyItemFlag", "highScore",
                                                  "finishedMapProductionName", "playerAvatar", "selectMapIndex",
                                                  "selectMapProgress", "selectStage", "gameFeverCount", "gameStunCount",
                                                  "harvestItemFlag", "sproutlingUnlockFlag", "sproutlingEnergyPoint",
                                                  "sproutlingEnergyCount", "tipsFlag"}));
  const json g = json::parse(game);
  EXPECT_EQ(g["version"], "0.0.1");
  EXPECT_EQ(g["starCount"].size(), 100u);
  EXPECT_EQ(g["highScore"].size(), 100u);
  // Each stage's scores are an object wrapping an array of four, not a bare array. Reading relies
  // on the same shape and refuses a bare list.
  EXPECT_EQ(g["highScore"][99], json::parse(R"({"highScore": [0, 0, 0, 0]})"));
  EXPECT_EQ(g["gameProgress"].size(), 9u);
  EXPECT_EQ(g["keyItemFlag"].size(), 8u);
  EXPECT_EQ(g["harvestItemFlag"].size(), 19u);
  // Each avatar slot starts with its own index. The same defaults fill the slots that a short list
  // leaves out.
  EXPECT_EQ(g["playerAvatar"], json::parse("[0, 1, 2, 3]"));

  const std::string system = SavedataUtility::ToJson(SystemSaveData{});
  EXPECT_EQ(Keys(system),
            (std::vector<std::string>{"version", "bgmVolume", "seVolume", "playTime", "languageIndex", "isShowGuide",
                                      "keyboardP1ReplaceMapJson", "keyboardP2ReplaceMapJson", "resolutionWidth",
                                      "resolutionHeight", "qualityLevel", "screenMode", "vSyncCount", "textureQuality",
                                      "antiAliasing", "softParticles", "shadowResolution",
                                      "joystickInputThresholdValue", "isPickUpCenter"}));
  // The float must be written in its short form. Widened to double first, 0.3f would appear as
  // 0.30000001192092896 and this search would fail.
  EXPECT_NE(system.find("\"joystickInputThresholdValue\": 0.3,"), std::string::npos) << system;
  EXPECT_EQ(Keys(SavedataUtility::ToJson(SummarySaveData{})),
            (std::vector<std::string>{"version", "saveTime", "playTime", "dateTime", "clearStage", "totalStar",
                                      "totalKeyItem"}));
  EXPECT_NE(game.find('\n'), std::string::npos);  // one field per line
}

TEST(SaveRecordsTest, RecordsRoundTripThroughTheirText) {
  LargestSave big;
  big.system.languageIndex = 7;
  // The reverse of the default order, so each slot differs from a new record and a list that was
  // not written or not read would show.
  big.game.playerAvatar = {3, 2, 1, 0};
  big.game.sproutlingUnlockFlag = HelperSproutlingEffectFlag::TimerPlus | HelperSproutlingEffectFlag::GoddessBless;
  // The comparison is exact, floating-point fields included, so the text has to carry enough
  // digits to restore the same bits.
  EXPECT_EQ(SavedataUtility::FromJson<SystemSaveData>(SavedataUtility::ToJson(big.system)), big.system);
  EXPECT_EQ(SavedataUtility::FromJson<GameSaveData>(SavedataUtility::ToJson(big.game)), big.game);
  EXPECT_EQ(SavedataUtility::FromJson<SummarySaveData>(SavedataUtility::ToJson(big.summary)), big.summary);
}

TEST(SaveRecordsTest, LargestSaveFitsTheImageAndSummaryTheScan) {
  const LargestSave big;
  std::array<std::uint8_t, SaveLoadManagerModel::WorkBufferSize> buf{};
  // The order is summary, system, game. All three are strings, so swapping two of them would still
  // compile.
  const JsonSaveData texts{SavedataUtility::ToJson(big.summary), SavedataUtility::ToJson(big.system),
                           SavedataUtility::ToJson(big.game)};
  const std::int64_t length = SaveLoadDetail::MakeSaveDataMemory(buf, texts);
  std::printf("largest save image: %lld bytes\n", static_cast<long long>(length));
  // The limit is 32 KiB for the whole image. A new field or a longer list counts against it in its
  // largest form, not its usual one.
  EXPECT_LE(length, 32768);
  // The summary has to be recoverable from the first 1024 bytes alone, without the rest of the
  // image. If it grew past them or were moved behind the other texts, this would fail.
  EXPECT_EQ(SaveLoadDetail::BinaryToSummaryJson(std::span<const std::uint8_t>(buf).first(1024)), *texts.summaryJson);
}

TEST(SaveRecordsTest, ReadingOverwritesPresentFieldsOnly) {
  SystemSaveData s;
  s.isPickUpCenter = false;
  s.bgmVolume = 0.5f;
  // A key that is absent keeps the record's present value, not the default of a new record. An
  // unknown key is skipped together with everything nested in it.
  SavedataUtility::FromJsonOverwrite(R"({"bgmVolume": 0.75, "unknown": {"x": [1]}})", s);
  EXPECT_FLOAT_EQ(s.bgmVolume, 0.75f);
  EXPECT_FALSE(s.isPickUpCenter);
}

TEST(SaveRecordsTest, ShortListsAreFilledAndIndexLikeValuesBroughtIntoRange) {
  GameSaveData g;
  // Counts and indexes are clamped, short lists are filled and long ones cut. The three stars
  // become 3, 3, 0 with 97 zeros after them, and the eleven key item flags become eight. The fever
  // count is 2 to the power 32, which would wrap to 0 if it were narrowed to 32 bits before the
  // clamp; it has to come out as 9999.
  SavedataUtility::FromJsonOverwrite(R"({"starCount": [3, 9, -2], "playerAvatar": [7], "gameProgress": [],
      "highScore": [{"highScore": [5]}, {}], "keyItemFlag": [1,1,1,1,1,1,1,1,1,1,1], "harvestItemFlag": [true],
      "selectMapIndex": 0, "selectStage": 101, "sproutlingEnergyPoint": 100, "sproutlingEnergyCount": -1,
      "gameFeverCount": 4294967296})",
                                     g);
  EXPECT_EQ(g.starCount.size(), 100u);
  EXPECT_EQ((std::vector<int>(g.starCount.begin(), g.starCount.begin() + 4)), (std::vector<int>{3, 3, 0, 0}));
  // The 7 is clamped to 3, and the other slots come from the defaults 0, 1, 2, 3 and not from
  // zeros.
  EXPECT_EQ(g.playerAvatar, (std::vector<int>{3, 1, 2, 3}));
  EXPECT_EQ(g.gameProgress.size(), 9u);
  EXPECT_EQ(g.highScore.size(), 100u);
  EXPECT_EQ(g.highScore[0].highScore, (std::array<int, 4>{5, 0, 0, 0}));
  EXPECT_EQ(g.keyItemFlag.size(), 8u);
  EXPECT_EQ(g.harvestItemFlag.size(), 19u);
  EXPECT_TRUE(g.harvestItemFlag[0]);
  EXPECT_EQ(g.selectMapIndex, 1);
  EXPECT_EQ(g.selectStage, 100);
  EXPECT_EQ(g.sproutlingEnergyPoint, 99);
  EXPECT_EQ(g.sproutlingEnergyCount, 0);
  EXPECT_EQ(g.gameFeverCount, 9999);

  SystemSaveData s;
  // Not every bad value goes to the nearest limit. Volumes, quality and width do, but language 12
  // becomes -1 and anti-aliasing 3 becomes 0. The threshold 1e39 is beyond the range of a float
  // and falls back to 0.3.
  SavedataUtility::FromJsonOverwrite(R"({"bgmVolume": 3, "seVolume": -1, "languageIndex": 12, "qualityLevel": 9,
      "resolutionWidth": 0, "antiAliasing": 3, "playTime": 1e300, "joystickInputThresholdValue": 1e39})",
                                     s);
  EXPECT_EQ(s.bgmVolume, 1.0f);
  EXPECT_EQ(s.seVolume, 0.0f);
  EXPECT_EQ(s.languageIndex, -1);
  EXPECT_EQ(s.qualityLevel, 3);
  EXPECT_EQ(s.resolutionWidth, 320);
  EXPECT_EQ(s.antiAliasing, 0);
  EXPECT_EQ(s.playTime, SystemSaveData::PlayTimeMax);
  EXPECT_FLOAT_EQ(s.joystickInputThresholdValue, 0.3f);
}

TEST(SaveRecordsTest, MalformedTextsFailAndLeaveTheRecordAlone) {
  const char* gameCases[] = {
      "",                                      // empty
      "[1, 2]",                                // not an object
      "{\"starCount\": [1, 2",                 // cut short
      "{\"starCount\": \"3\"}",                // a text where a list belongs
      "{\"starCount\": [1.5]}",                // a fraction where an integer belongs
      "{\"highScore\": [[1, 2]]}",             // a list where a record belongs
      "{\"version\": null}",                   //
      "{\"finishedMapProductionName\": [1]}",  //
      "{\"harvestItemFlag\": [0]}",            // a number where a boolean belongs
  };
  for (const char* text : gameCases) {
    SCOPED_TRACE(text);
    GameSaveData g;
    // Marks the record, so that a read which reset or replaced it before failing would be noticed.
    g.selectStage = 42;
    EXPECT_THROW(SavedataUtility::FromJsonOverwrite(text, g), SaveDataFormatError);
    EXPECT_EQ(g.selectStage, 42);
  }
  for (const char* text : {"{\"isShowGuide\": 1}", "{\"bgmVolume\": \"loud\"}", "{\"keyboardP1ReplaceMapJson\": {}}"}) {
    SCOPED_TRACE(text);
    SystemSaveData s;
    s.languageIndex = 3;
    EXPECT_THROW(SavedataUtility::FromJsonOverwrite(std::string(text) + "", s), SaveDataFormatError);
    EXPECT_EQ(s.languageIndex, 3);
  }
  // The brackets balance, so the text is well-formed JSON, and "a" is no field of the record. It
  // must still be refused with the ordinary exception: a parser that recursed once per level could
  // run out of stack on 100000 levels.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  SummarySaveData m;
  EXPECT_THROW(SavedataUtility::FromJsonOverwrite(deep, m), SaveDataFormatError);
}

TEST(SaveRecordsTest, SummaryCountsAndPlayTimeText) {
  GameSaveData g;
  // Stages 0 and 2 have stars and stage 1 has none, so two stages count as cleared and the stars
  // add up to 3 + 2 = 5.
  g.starCount[0] = 3;
  g.starCount[2] = 2;
  g.keyItemFlag[5] = 1;
  SystemSaveData s;
  s.playTime = 3725;
  SummarySaveData m;
  m.saveTime = 9;
  m.ApplyData(g, s, 77);
  EXPECT_EQ(m.clearStage, 2);
  EXPECT_EQ(m.totalStar, 5);
  EXPECT_EQ(m.totalKeyItem, 1);
  EXPECT_EQ(m.dateTime, 77);
  EXPECT_EQ(m.saveTime, 9);
  // A file time counts 100-nanosecond steps from the year 1601, so the Unix epoch lies 11644473600
  // seconds into it.
  EXPECT_EQ(UnixSecondsToFileTime(0), 116444736000000000);

  // Hours and whole minutes, rounded down: 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown
  // as 1:02. A negative time is shown as zero.
  const std::pair<double, const char*> times[] = {{59.9, "0:00"}, {3725, "1:02"}, {359940, "99:59"}, {-5, "0:00"}};
  for (const auto& [t, text] : times) {
    m.playTime = t;
    EXPECT_EQ(m.PlayTimeToString(), text) << t;
  }
}

TEST(SaveRecordsTest, PlayTimeIsFoldedInAndCapped) {
  struct Clock : PlayTimeClock {
    double e = 0;
    int resets = 0;
    double ElapsedSeconds() const override { return e; }
    void ResetStartTime() override {
      e = 0;
      resets++;
    }
  } clock;
  SystemSaveData s;
  clock.e = 100;
  // Adds the elapsed seconds to the record and restarts the clock. Without the restart the next
  // save would count the same seconds again.
  s.ApplyData(clock);
  EXPECT_DOUBLE_EQ(s.playTime, 100);
  EXPECT_EQ(clock.resets, 1);
  clock.e = 1e9;
  // The sum of 100 and 1e9 seconds is over the maximum, so the stored time stops there.
  s.ApplyData(clock);
  EXPECT_DOUBLE_EQ(s.playTime, SystemSaveData::PlayTimeMax);
}
