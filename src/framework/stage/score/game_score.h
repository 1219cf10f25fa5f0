#pragma once
// The score of one play: one entry per player who has scored, and the star
// rank that their sum reaches by the stage's three borders.

#include <memory>
#include <vector>

#include "engine/rx/subject.h"

namespace CorvatApp::Harvest {

class StageData;

class PlayerScore {
 public:
  static constexpr int ScoreMax = 99999999;

  explicit PlayerScore(int playerID) : PlayerID(playerID) {}

  void SetScore(int value);
  void AddScore(int value);

  int PlayerID = -1;
  int Score = 0;
};

class GameScore {
 public:
  static constexpr int TotalScoreMax = 99999999;
  static constexpr int RankMin = 0;
  static constexpr int RankMax = 3;

  GameScore() = default;
  GameScore(const GameScore&) = delete;
  GameScore& operator=(const GameScore&) = delete;

  // Every play: no entries, rank 0, the score factor for the player count.
  void SetUp(const StageData& stageData, int playerCount);
  // The rank climbs one announced step at a time before the score is announced.
  void AddScore(int playerID, int value);
  bool CanRankUp() const;
  void RankUp();

  int NextRank() const { return currentRank.Value() + 1 < RankMax ? currentRank.Value() + 1 : RankMax; }
  bool IsRankMax() const { return currentRank.Value() >= RankMax; }
  const engine::rx::ReactiveProperty<int>& CurrentRank() const { return currentRank; }
  engine::rx::Observable<PlayerScore> OnScoreChanged() const { return onScoreChanged.AsObservable(); }

  int GetTotalScore() const;
  int GetScore(int playerID) const;
  int GetNextScoreBorder() const;
  int GetCurrentSocreBorder() const;
  // Null when the player has not scored.
  PlayerScore* GetData(int playerID);
  PlayerScore& CreateData(int playerID, int score);
  float ScoreMultiplier() const { return scoreMultiplier; }
  const std::vector<std::unique_ptr<PlayerScore>>& ScoreList() const { return scoreList; }

 private:
  const StageData* stageData = nullptr;
  float scoreMultiplier = 1;
  std::vector<std::unique_ptr<PlayerScore>> scoreList;
  engine::rx::ReactiveProperty<int> currentRank{RankMin};
  engine::rx::Subject<PlayerScore> onScoreChanged;
};

class GameScoreUtility {
 public:
  // 0 for rank 0 and below; ranks above 3 use the third border.
  static int GetScoreBorder(const StageData& stageData, int rank, float multiplier);
};

}  // namespace CorvatApp::Harvest
