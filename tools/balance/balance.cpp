/*
 * Turns the scores that three bots made over many seeds into the three star borders of a stage,
 * and judges how well given borders fit those scores. The borders come from order statistics with
 * a margin, rounded to steps of 50. Stage files are handled as plain lines of text, so a rewrite
 * leaves the other lines as they were. A report at the end lists which achievements a set of plays
 * earned.
 */
#include "balance.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string_view>

namespace balance {
namespace {

// The first words of the comment that MeasuredBordersComment writes, by which a rewrite finds its own line.
constexpr const char* kCommentStart = "# Borders from measured play";
// The first words of a comment that keeps the borders under it from a rewrite.
constexpr const char* kByHandStart = "# Borders set by hand";

// Sorts a copy, so bySeed keeps its seed order and the star list made from it stays one entry per
// seed in that order.
std::vector<int> Sorted(const std::vector<int>& v) {
  std::vector<int> s = v;
  std::sort(s.begin(), s.end());
  return s;
}

// The cast drops the fraction and the integer division drops the rest: 1234.5 gives 24 * 50 =
// 1200. Negative values come out as 0.
int RoundDown50(double v) {
  return std::max(0, static_cast<int>(v) / 50 * 50);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Matches only at the start of a line, so an indented key is not found. The fourth group holds
// whatever follows the bracket, which RewriteBorders puts back.
const std::regex& BorderLine() {
  static const std::regex re(R"(^borderScore:\s*\[\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*\](.*)$)");
  return re;
}

}  // namespace

// An even count averages the middle two: 10, 20, 30, 40 gives 25.
double Scores::Median() const {
  if (bySeed.empty()) return 0;
  const std::vector<int> s = Sorted(bySeed);
  const std::size_t n = s.size();
  return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2.0;
}

int Scores::Max() const {
  return bySeed.empty() ? 0 : *std::max_element(bySeed.begin(), bySeed.end());
}

// With 20 seeds this is the third lowest score, which 18 of them reach; with fewer than ten it is
// the lowest.
int Scores::NinthDecile() const {
  if (bySeed.empty()) return 0;
  const std::vector<int> s = Sorted(bySeed);
  // As many seeds may fall short as make up a tenth of them.
  return s[std::min(s.size() / 10, s.size() - 1)];
}

// Always a score that was really made, unlike Median: 10, 20, 30, 40 gives 30, and five seeds give
// the middle one.
int Scores::UpperHalf() const {
  if (bySeed.empty()) return 0;
  const std::vector<int> s = Sorted(bySeed);
  // (n + 1) / 2 seeds at or above it.
  return s[s.size() - (s.size() + 1) / 2];
}

// Stops at the first border not reached, so borders must rise. A score equal to a border earns its
// star: 900 against 500, 900, 1300 gives two.
int Stars(int score, const Borders& borders) {
  int stars = 0;
  while (stars < 3 && score >= borders[static_cast<std::size_t>(stars)])
    ++stars;
  return stars;
}

std::vector<int> Stars(const Scores& scores, const Borders& borders) {
  std::vector<int> stars;
  for (int s : scores.bySeed)
    stars.push_back(Stars(s, borders));
  return stars;
}

// With 1010 for the casual bot, 120 idle and 2010 for the expert, one is 808 rounded down to 800,
// three is 1708.5 down to 1700, and two is their middle, 1250.
Borders MeasuredBorders(const Scores& casual, const Scores& expert, const Scores& idle) {
  // The margins keep the checks passing when a replay deals other orders: the borders decide
  // which deck is dealt, so the scores measured under the new borders differ from these.
  int one = RoundDown50(casual.NinthDecile() * 0.8);
  // Doing nothing must stay below the first star, whatever the casual bot made.
  one = std::max(one, RoundDown50(idle.Max()) + 50);
  // At least 100 above the first border, so the middle one fits with 50 on either side even when
  // the expert scored poorly.
  int three = std::max(RoundDown50(expert.UpperHalf() * 0.85), one + 100);
  int two = std::max(RoundDown50((one + three) / 2.0), one + 50);
  three = std::max(three, two + 50);
  return {one, two, three};
}

// Must stay a single line that begins with kCommentStart, since RewriteBorders looks at just the
// line above the borders. The percentages repeat the factors in MeasuredBorders and have to change
// with them.
std::string MeasuredBordersComment(int seeds) {
  return fmt::format(
      "{} (stage_balance --write, {} seeds): one star at 80% of what the casual bot scores on nine seeds in ten, "
      "three at 85% of the expert bot's score on half of them, two halfway.",
      kCommentStart, seeds);
}

StageCheck Check(const Scores& casual, const Scores& expert, const Scores& idle, const Borders& borders) {
  auto count = [&](const Scores& s, auto pred) {
    int n = 0;
    for (int stars : Stars(s, borders))
      n += pred(stars);
    return n;
  };
  const int seeds = static_cast<int>(casual.bySeed.size());
  StageCheck c;
  // Nine in ten, and at most a tenth short, for any number of seeds.
  c.casualOneStar = count(casual, [](int s) { return s >= 1; }) >= seeds - seeds / 10;
  // Doubling the count avoids halving an odd number: of five seeds, three must succeed.
  c.expertThreeStars = 2 * count(expert, [](int s) { return s == 3; }) >= static_cast<int>(expert.bySeed.size());
  c.idleNoStar = count(idle, [](int s) { return s > 0; }) == 0;
  // Exactly half is enough here. Without the last test an empty set of scores would count as
  // mostly three stars.
  c.casualThreeStarsMostly = 2 * count(casual, [](int s) { return s == 3; }) >= seeds && seeds > 0;
  return c;
}

// Keys count only at the start of a line, and a repeated key overwrites the earlier value. What is
// not found keeps its default.
StageFileInfo ReadStageFile(const std::string& text) {
  StageFileInfo info;
  static const std::regex name(R"(^name:\s*(.*?)\s*$)");
  static const std::regex time(R"(^limitTime:\s*(\d+))");
  // Whether a comment line of the block just read began as a hand-set one.
  bool byHandAbove = false;
  for (const std::string& line : Lines(text)) {
    if (line.rfind('#', 0) == 0) {
      byHandAbove |= line.rfind(kByHandStart, 0) == 0;
      continue;
    }
    std::smatch m;
    if (std::regex_search(line, m, name)) {
      info.name = m[1];
      // A quoted name is shown without its quotes.
      if (info.name.size() >= 2 && (info.name.front() == '"' || info.name.front() == '\''))
        info.name = info.name.substr(1, info.name.size() - 2);
    } else if (std::regex_search(line, m, time)) {
      info.limitTime = std::atoi(m[1].str().c_str());
    } else if (std::regex_search(line, m, BorderLine())) {
      info.borders =
          Borders{std::atoi(m[1].str().c_str()), std::atoi(m[2].str().c_str()), std::atoi(m[3].str().c_str())};
      info.bordersSetByHand = byHandAbove;
    }
    // Any other line, even a blank one, ends the comment block, so a hand-set mark holds only for
    // borders directly beneath its block.
    byHandAbove = false;
  }
  return info;
}

// Changes the first border line and returns nothing if there is none. It does not look for the
// hand-set mark; ReadStageFile reports that one.
std::optional<std::string> RewriteBorders(const std::string& text, const Borders& borders, const std::string& comment) {
  std::vector<std::string> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (!std::regex_search(lines[i], m, BorderLine())) continue;
    // The match points into this very line, so its tail is copied into the new text before the
    // line is replaced.
    lines[i] = fmt::format("borderScore: [{}, {}, {}]{}", borders[0], borders[1], borders[2], m[4].str());
    if (i > 0 && lines[i - 1].rfind(kCommentStart, 0) == 0) {
      lines[i - 1] = comment;
    } else {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), comment);
    }
    std::string out;
    for (const std::string& l : lines)
      out += l + "\n";
    // A file without a last line break keeps it so.
    if (!text.empty() && text.back() != '\n') out.pop_back();
    return out;
  }
  return std::nullopt;
}

// Every dash entry after the key counts, to the end of the text. An entry must be a single word
// without spaces.
std::vector<std::string> ReadStageList(const std::string& text) {
  std::vector<std::string> stages;
  static const std::regex entry(R"(^\s*-\s*(\S+)\s*$)");
  bool inList = false;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("stageList:", 0) == 0) {
      inList = true;
      continue;
    }
    std::smatch m;
    if (inList && std::regex_search(line, m, entry)) stages.push_back(m[1]);
  }
  return stages;
}

// The order here is the order of the report, and the names are the keys looked up in earnedIn.
const std::vector<RoadAchievement>& RoadAchievements() {
  static const std::vector<RoadAchievement> list{
      {"Foreigners", true},
      {"StillMore", true},
      {"YesLetsGoToBeach", true},
      {"LighthouseIsFar", true},
      {"CameAboutHalf", true},
      {"JustTheBeginning", true},
      {"SeeTheLighthouse", true},
      {"FromHeavensToGround", true},
      {"TheLastDangerousWay", true},
      {"ArrivedLighthouse", true},
      {"RanThroughAllTheIslands", true},
      {"GrowingUpToo", false},
      {"HayParty", false},
      {"BigHarvest", false},
      {"MoreBiggerHarvest", false},
      {"SurprisinglyBigHarvest", false},
      {"FarmFestival", true},
      {"LastChance", false},
      {"GroovySproutling", false},
      {"LighthouseShiningFaintly", true},
      {"LighthouseShining", true},
      {"LighthouseRegainedLight", true},
      {"BigTropicalJuice", false},
      {"HarvestMaster", true},
  };
  return list;
}

AchievementReport ReportAchievements(const std::map<std::string, std::vector<std::string>>& earnedIn,
                                     bool everyStageHasThreeStars) {
  AchievementReport report;
  for (const RoadAchievement& a : RoadAchievements()) {
    ++report.total;
    const auto it = earnedIn.find(a.name);
    std::string where;
    if (it != earnedIn.end() && !it->second.empty()) {
      // The list is known not to be empty here, so this cannot wrap. Three plays read as the first
      // "and 2 more plays".
      const std::size_t more = it->second.size() - 1;
      where = more == 0 ? it->second.front()
                        : fmt::format("{} and {} more play{}", it->second.front(), more, more == 1 ? "" : "s");
    } else if (std::string_view(a.name) == "RanThroughAllTheIslands" && everyStageHasThreeStars) {
      where = "every stage has a play with three stars";
    }
    // A text in where doubles as the sign that the achievement was earned.
    if (!where.empty()) ++report.earned;
    report.lines.push_back(fmt::format("  {:<26} {}", a.name, where.empty() ? "not earned in these plays" : where));
  }
  return report;
}

}  // namespace balance
