/*
 * Keeps the players' points for one play and derives the star rank from their sum. SetUp must come
 * first, because the borders are read from the StageData it points to, which has to outlive its
 * use here. AddScore then updates one entry, lifts the rank as far as the new total allows and
 * announces the entry.
 */
#include "framework/stage/score/game_score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

namespace {
// Sums and additions are made wide and capped, so that no score wraps round.
int Capped(std::int64_t value, int max) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), max));
}
}  // namespace

void PlayerScore::SetScore(int value) {
  Score = std::min(value, ScoreMax);
}

void PlayerScore::AddScore(int value) {
  Score = Capped(static_cast<std::int64_t>(Score) + value, ScoreMax);
}

void GameScore::SetUp(const StageData& data, int playerCount) {
  scoreList.clear();
  stageData = &data;
  currentRank.SetValue(RankMin);
  scoreMultiplier = data.multiplierData.GetScoreMultiplier(playerCount);
}

void GameScore::AddScore(int playerID, int value) {
  PlayerScore* entry = GetData(playerID);
  if (!entry) entry = &CreateData(playerID, 0);
  entry->AddScore(value);
  // One large addition can pass several borders, so this repeats until the next border is out of
  // reach or rank 3 is met. The rank never falls within a play, even if a negative value lowers
  // the total.
  while (CanRankUp())
    RankUp();
  onScoreChanged.OnNext(*entry);
}

bool GameScore::CanRankUp() const {
  if (IsRankMax() || !stageData) return false;
  return GetTotalScore() >= GetNextScoreBorder();
}

void GameScore::RankUp() {
  currentRank.SetValue(NextRank());
}

int GameScore::GetTotalScore() const {
  std::int64_t sum = 0;
  for (const auto& e : scoreList)
    sum += e->Score;
  return Capped(sum, TotalScoreMax);
}

int GameScore::GetScore(int playerID) const {
  for (const auto& e : scoreList) {
    if (e->PlayerID == playerID) return e->Score;
  }
  return 0;
}

// At rank 3 this asks for rank 4, which the clamp in GetScoreBorder turns into the third border
// again.
int GameScore::GetNextScoreBorder() const {
  return stageData ? GameScoreUtility::GetScoreBorder(*stageData, currentRank.Value() + 1, scoreMultiplier) : 0;
}

int GameScore::GetCurrentSocreBorder() const {
  return stageData ? GameScoreUtility::GetScoreBorder(*stageData, currentRank.Value(), scoreMultiplier) : 0;
}

PlayerScore* GameScore::GetData(int playerID) {
  for (auto& e : scoreList) {
    if (e->PlayerID == playerID) return e.get();
  }
  return nullptr;
}

PlayerScore& GameScore::CreateData(int playerID, int score) {
  auto& e = scoreList.emplace_back(std::make_unique<PlayerScore>(playerID));
  e->SetScore(score);
  return *e;
}

int GameScoreUtility::GetScoreBorder(const StageData& stageData, int rank, float multiplier) {
  if (rank <= 0) return 0;
  const int index = std::clamp(rank - 1, 0, StageData::ScoreBorderCount - 1);
  const float border = static_cast<float>(stageData.borderScore[static_cast<std::size_t>(index)]) * multiplier;
  // Rounded up so that a fractional border is not met early: 1001 x 1.5 = 1501.5 becomes 1502.
  return static_cast<int>(std::ceil(border));
}

}  // namespace CorvatApp::Harvest
