#pragma once
// The rules of stage_balance, apart from the plays: the star borders a stage
// gets from its measured scores, the stars a score earns, the checks every
// shipped stage has to pass, and the rewriting of a stage file's borders.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace balance {

using Borders = std::array<int, 3>;

// The scores of one way of playing a stage, one a seed.
struct Scores {
  std::vector<int> bySeed;

  double Median() const;
  int Max() const;
  // The score that all but one seed in ten reach (the lowest but one of ten).
  int NinthDecile() const;
  // The score that at least half the seeds reach (the fifth best of ten).
  int UpperHalf() const;
};

// Stars for a score, as the play counts them with one player: a border is
// passed at or above its score.
int Stars(int score, const Borders& borders);
std::vector<int> Stars(const Scores& scores, const Borders& borders);

// The borders measured play gives a stage:
//   one star at 80% of the score that the casual bot reaches on nine seeds of ten,
//     and above the best that doing nothing ever scored;
//   three stars at 85% of the score that the expert bot reaches on half the seeds;
//   two stars halfway between;
// each rounded down to 50 and kept strictly rising.
Borders MeasuredBorders(const Scores& casual, const Scores& expert, const Scores& idle);
// The comment put above the borders that MeasuredBorders sets, naming the rule.
std::string MeasuredBordersComment(int seeds);

// What a stage's three plays have to show.
struct StageCheck {
  bool casualOneStar = false;           // at least one star on nine seeds of ten
  bool expertThreeStars = false;        // three stars on at least half the seeds
  bool idleNoStar = false;              // doing nothing never earns a star
  bool casualThreeStarsMostly = false;  // the casual bot takes three stars on half the seeds or more
  bool Passed() const { return casualOneStar && expertThreeStars && idleNoStar; }
};
StageCheck Check(const Scores& casual, const Scores& expert, const Scores& idle, const Borders& borders);

// The fields stage_balance reads from a stage file's text.
struct StageFileInfo {
  std::string name;
  int limitTime = 0;
  std::optional<Borders> borders;
  // The comment right above the border line says "# Borders set by hand": a
  // rewrite leaves such borders as they stand.
  bool bordersSetByHand = false;
};
StageFileInfo ReadStageFile(const std::string& text);

// The stage file's text with `borders` on its `borderScore` line and `comment`
// as the line above it, in place of an earlier comment of the same rule;
// every other line, comments included, stays as it was. Empty when the text
// has no `borderScore: [a, b, c]` line.
std::optional<std::string> RewriteBorders(const std::string& text, const Borders& borders, const std::string& comment);

// The stage assets of a stage list's text (`  - Stages/Name` lines), in order.
std::vector<std::string> ReadStageList(const std::string& text);

// An achievement that touch play can earn, and whether its condition is met
// inside one stage's play or only over a whole game (cleared stages, stars,
// seeds, lifetime counts). The pad character's two (fishing presses, stuns)
// and the two that nothing unlocks are not among them.
struct RoadAchievement {
  const char* name;
  bool wholeGame;
};
const std::vector<RoadAchievement>& RoadAchievements();

// One line per road achievement: the first play that earned it and how many
// did, or that none of these plays did. `earnedIn` maps an achievement's
// name to the plays that earned it, in order. The three hundred stars are
// shown without a campaign that takes them all: a stage's best stars are
// kept, so they are within reach once every stage has a play with three.
struct AchievementReport {
  std::vector<std::string> lines;
  int earned = 0;
  int total = 0;
};
AchievementReport ReportAchievements(const std::map<std::string, std::vector<std::string>>& earnedIn,
                                     bool everyStageHasThreeStars);

}  // namespace balance
