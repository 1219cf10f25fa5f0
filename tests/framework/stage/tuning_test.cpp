// Look-ups of the tuning tables, and the shipped tables as the game reads them.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/content/types.h"
#include "engine/core/log.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace {

using namespace CorvatApp::Harvest;
using F = CorvatApp::HelperSproutlingEffectFlag;

// Each case lists the player count, the order multiplier and the score multiplier. A multiplier
// that is not set equals the player count, as the row for four players shows.
TEST(TuningMultiplier, OnePlayerIsAlwaysOneAndUnknownCountsLogAndGiveOne) {
  GameDataMultiplierData m;
  m.twoPlayerScoreMultiplier = 2.5f;
  m.threePlayerOrderMultiplier = 7;
  std::vector<std::string> lines;
  // Collects the log text while the look-ups run, so that the fallback to 1 can be told apart from
  // a real multiplier of 1.
  auto listen = engine::Log::Listen([&](const engine::LogMessage& msg) { lines.push_back(msg.text); });
  const std::tuple<int, float, float> cases[] = {{1, 1, 1}, {2, 2, 2.5f}, {3, 7, 3}, {4, 4, 4}, {0, 1, 1}, {5, 1, 1}};
  for (auto [players, order, score] : cases) {
    EXPECT_EQ(m.GetOrderMultiplier(players), order) << players;
    EXPECT_EQ(m.GetScoreMultiplier(players), score) << players;
  }
  // Counts 0 and 5 each fail in both look-ups, which makes four messages. One player gives 1
  // without logging.
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Not found multiplier. PlayerCount: 0");
}

TEST(TuningEffects, ConsumptionOfExactlyTheFlagSet) {
  GameDataSproutlingEffectData d;
  // TimerPlus is listed twice to show that the first entry wins: the result is 2, not 9.
  d.consumptionDataList = {{F::TimerPlus, 2}, {F::PowerPlus, 3}, {F::TimerPlus, 9}};
  EXPECT_EQ(d.GetEffectConsumption(F::TimerPlus), 2);
  EXPECT_EQ(d.GetEffectConsumption(F::PowerPlus), 3);
  // A combination is looked up as a whole and not added up from its flags, so the result is 0
  // rather than 2 + 3 = 5.
  EXPECT_EQ(d.GetEffectConsumption(F::TimerPlus | F::PowerPlus), 0);
  EXPECT_EQ(d.GetEffectConsumption(F::GoddessBless), 0);
  // Having exactly the cost is enough: 3 covers PowerPlus, 2 does not.
  EXPECT_TRUE(d.CanUseEffect(F::PowerPlus, 3));
  EXPECT_FALSE(d.CanUseEffect(F::PowerPlus, 2));
}

TEST(TuningGimmicks, MatchingStagesAndTablesByPlayerCount) {
  GameDataFarmGimmickData farm;
  GameDataBeachGimmickData beach;
  GameDataUndergroundGimmickData lava;
  GameDataSkyGimmickData sky;
  using T = GameStageType;
  for (T t : {T::Farm, T::Beach, T::Underground, T::Sky}) {
    // The farm gimmick matches all four stages tried here, while the other three match only their
    // own.
    EXPECT_TRUE(farm.IsGimmickMatchStage(t));
    EXPECT_EQ(beach.IsGimmickMatchStage(t), t == T::Beach);
    EXPECT_EQ(lava.IsGimmickMatchStage(t), t == T::Underground);
    EXPECT_EQ(sky.IsGimmickMatchStage(t), t == T::Sky);
  }
  using G = GameDataGimmickDataBase::GimmickType;
  EXPECT_EQ(farm.GetGimmickType(), G::Boar);
  EXPECT_EQ(beach.GetGimmickType(), G::Coconut);
  EXPECT_EQ(lava.GetGimmickType(), G::Lava);
  EXPECT_EQ(sky.GetGimmickType(), G::Snowflake);

  farm.additionalIntervalList = {1, 2, 3, 4};
  // Counts beyond four take the fourth entry rather than reading past the table.
  const std::pair<int, float> cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {5, 4}};
  for (auto [players, interval] : cases)
    EXPECT_EQ(farm.GetAdditionalInterval(players), interval) << players;
  beach.intervalDataArray = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
  EXPECT_EQ(beach.GetIntervalData(2).spawnIntervalMax, 4);
  // Index 2 is the entry for three players, which the look-up by count has to find.
  lava.gimmickTimeDataList[2].spawnIntervalMin = 9;
  EXPECT_EQ(lava.GetTimeData(3).spawnIntervalMin, 9);

  GameDataTimeData time;
  time.fishHarvestableDuration = {10, 10, 12, 12};
  EXPECT_EQ(time.GetFishTimeData(3).EscapeTime, 12);
  // The table supplies only the escape time of 12; the warning time of 9 is not set here and comes
  // before the escape.
  EXPECT_EQ(time.GetFishTimeData(3).WarningTime, 9);
}

TEST(TuningGimmicks, SnowIntervalsSortByLeftTimeKeepingTies) {
  GameDataSkyGimmickData::GimmickTimeData t;
  // An empty list gives no value at all rather than an empty list, so callers must check before
  // they use the result.
  EXPECT_FALSE(t.GetSortedIntervalDataList().has_value());
  // The two entries at 30 carry intervals 2 and 4 to make their order visible: a sort that is not
  // stable could swap them.
  t.intervalDataList = {{60, 1}, {30, 2}, {90, 3}, {30, 4}};
  auto sorted = t.GetSortedIntervalDataList();
  ASSERT_TRUE(sorted.has_value());
  std::vector<std::pair<float, float>> got;
  for (const auto& e : *sorted)
    got.emplace_back(e.leftTime, e.interval);
  EXPECT_EQ(got, (std::vector<std::pair<float, float>>{{30, 2}, {30, 4}, {60, 1}, {90, 3}}));
}

TEST(TuningAssets, EveryStageTypeIsRegistered) {
  // The look-ups below find types by name only once they are registered. Another test in this file
  // makes the same call, so it has to bear being repeated in one process.
  app::RegisterTypes();
  for (const char* name : {"GameDataTimeData", "GameDataPlayableData", "GameDataFeverData", "GameDataScoreData",
                           "GameDataScoreUnitData", "GameDataSproutlingEffectData", "GameDataHelperSproutlingData",
                           "GameDataEffectTimeData", "GameDataDropEffectData", "GameDataLavaEffectData",
                           "GameDataFarmGimmickData", "GameDataBeachGimmickData", "GameDataUndergroundGimmickData",
                           "GameDataSkyGimmickData", "GameDataMultiplierTable", "OrderListData", "HarvestBoxIconData"})
    EXPECT_NE(engine::Types::FindAsset(name), nullptr) << name;
  for (const char* name : {"GameDataPresenter", "GameOrderUpdater", "FeverModeController", "GameScoreUpdater",
                           "GameChallengeOrderUpdater"})
    EXPECT_NE(engine::Types::FindComponent(name), nullptr) << name;
}

TEST(TuningAssets, ANewStageHasNoChallengesAndDefaultChallengeSettings) {
  StageData s;
  // A stage made in code has no order list until one is assigned, so code that reads orderListData
  // must expect null.
  EXPECT_FALSE(s.IsChallengeMode());
  EXPECT_EQ(s.orderListData, nullptr);
  EXPECT_TRUE(s.gimmickDataList.empty());
  EXPECT_EQ(s.sproutlingChallengeData.challengeCountMax, 100);
  EXPECT_EQ(s.sproutlingChallengeData.challengeOrderDuration, 30);
  EXPECT_EQ(s.sproutlingChallengeData.challengeLotInterval, 30);
  EXPECT_EQ(s.sproutlingChallengeData.challengeLotProbability, 50);
  EXPECT_EQ(s.multiplierData.GetOrderMultiplier(4), 4);
}

}  // namespace

namespace {

// A load context that finds nothing. Reading a record requires one, but the table below holds
// plain numbers and refers to no other asset.
class NoAssets : public engine::LoadContext {
 public:
  engine::EngineObject* ResolveRef(std::int64_t, std::string_view) override { return nullptr; }
  const engine::DataAsset* LoadAsset(std::string_view) override { return nullptr; }
  const engine::ObjectTemplate* LoadTemplate(std::string_view) override { return nullptr; }
};

// Reads the table through the registered type description, as content data would arrive, instead
// of filling the struct directly. A table with too few or too many entries must be refused, not
// padded or cut.
TEST(TuningAssets, APerPlayerTableNeedsOneEntryPerPlayerCount) {
  using engine::content::Node;
  app::RegisterTypes();
  const engine::AssetType* type = engine::Types::FindAsset("GameDataTimeData");
  ASSERT_NE(type, nullptr);
  NoAssets ctx;
  for (int entries : {3, 4, 5}) {
    Node table = Node::List();
    for (int i = 0; i < entries; ++i)
      table.Append(Node::Float(10.0 + i));
    Node fields = Node::Map();
    fields.Set("fishHarvestableDuration", table);
    // A new asset for each pass keeps a failed read from leaving values behind for the next one.
    auto asset = type->create();
    if (entries == 4) {
      engine::detail::ReadRecord(*type->description, asset.get(), fields, ctx);
      // The cast holds because the asset was created by the type found under this class's name.
      EXPECT_EQ(static_cast<GameDataTimeData&>(*asset).GetFishTimeData(4).EscapeTime, 13);
    } else {
      EXPECT_THROW(engine::detail::ReadRecord(*type->description, asset.get(), fields, ctx),
                   engine::content::ContentError)
          << entries;
    }
  }
}

}  // namespace
