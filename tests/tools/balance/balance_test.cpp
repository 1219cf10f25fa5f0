// The border rule of stage_balance, its rewriting of stage files and its achievement report.

#include <gtest/gtest.h>

#include "balance.h"

namespace balance {
namespace {

// The borders themselves are not pinned to numbers. Each table of scores must only give borders
// that are positive, strictly rising and accepted by Check, so the rule can be retuned as long as
// it still agrees with Check.
TEST(StageBalance, MeasuredBordersPassTheChecksTheyAreSetFor) {
  struct Case {
    const char* what;
    Scores casual, expert, idle;
  };
  // Each case strains one part of the rule. With equal casual scores the borders must still come
  // out different, and with five expert scores of 4000 and five of 1000 a third border above 4000
  // would leave no expert seed with three stars. In the last case the first border has to stay
  // above the idle score of 240.
  const Case cases[] = {
      {"spread scores",
       {{3000, 2500, 4100, 3900, 2000, 3100, 2800, 3600, 3300, 1200}},
       {{9000, 12000, 8000, 15000, 11000, 9500, 10000, 7000, 13000, 14000}},
       {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"ties at the half",
       {{500, 500, 500, 500, 500, 500, 500, 500, 500, 500}},
       {{4000, 4000, 4000, 4000, 4000, 1000, 1000, 1000, 1000, 1000}},
       {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"doing nothing scores",
       {{800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700}},
       {{5000, 5100, 5200, 5300, 5400, 5500, 5600, 5700, 5800, 5900}},
       {{0, 0, 240, 0, 0, 0, 0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Borders b = MeasuredBorders(c.casual, c.expert, c.idle);
    EXPECT_GT(b[0], 0);
    EXPECT_LT(b[0], b[1]);
    EXPECT_LT(b[1], b[2]);
    const StageCheck check = Check(c.casual, c.expert, c.idle, b);
    EXPECT_TRUE(check.Passed()) << b[0] << " " << b[1] << " " << b[2];
    // This flag is about borders that are too easy: the third one must lie high enough that casual
    // play does not usually reach it.
    EXPECT_FALSE(check.casualThreeStarsMostly);
  }
}

TEST(StageBalance, ChecksCatchEachFailure) {
  // These values sit right on the limits, so that each check below can be tipped by a small
  // change. Five of ten expert scores equal the third border exactly, which is just enough, and
  // reaching a border counts as earning its star.
  const Borders b{1000, 2000, 3000};
  const Scores good{{1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500}};
  const Scores expert{{3000, 3000, 3000, 3000, 3000, 0, 0, 0, 0, 0}};
  const Scores idle{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_TRUE(Check(good, expert, idle, b).Passed());
  // Two casual seeds below the first star are one too many.
  EXPECT_FALSE(Check({{999, 999, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500}}, expert, idle, b).casualOneStar);
  // One point less on one seed leaves four of ten at three stars, and the check fails.
  EXPECT_FALSE(Check(good, {{3000, 3000, 3000, 3000, 2999, 0, 0, 0, 0, 0}}, idle, b).expertThreeStars);
  // A single idle seed that reaches the first border is enough to fail; there is no allowance as
  // there is for casual play.
  EXPECT_FALSE(Check(good, expert, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1000}}, b).idleNoStar);
  // The expert scores stand in for casual ones here: five of ten at three stars already counts as
  // mostly.
  EXPECT_TRUE(Check(expert, expert, idle, b).casualThreeStarsMostly);
}

TEST(StageBalance, RewriteKeepsCommentsAndReplacesItsOwnLine) {
  const std::string file =
      "# A narrow field.\n"
      "name: Narrow Field\n"
      "limitTime: 90\n"
      "# Two rows of carrots.\n"
      "borderScore: [1500, 3000, 4500]  # kept\n"
      "orders: Game/Orders/Narrow\n";
  const auto once = RewriteBorders(file, {1000, 2000, 3000}, MeasuredBordersComment(10));
  ASSERT_TRUE(once);
  // The whole text is compared, so a lost newline, a moved comment or a dropped trailing "# kept"
  // fails as well.
  EXPECT_EQ(*once,
            "# A narrow field.\n"
            "name: Narrow Field\n"
            "limitTime: 90\n"
            "# Two rows of carrots.\n" +
                MeasuredBordersComment(10) +
                "\n"
                "borderScore: [1000, 2000, 3000]  # kept\n"
                "orders: Game/Orders/Narrow\n");
  // A second run replaces the comment it wrote instead of adding another.
  const auto twice = RewriteBorders(*once, {1100, 2100, 3100}, MeasuredBordersComment(5));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->find(MeasuredBordersComment(10)), std::string::npos);
  EXPECT_NE(twice->find(MeasuredBordersComment(5) + "\nborderScore: [1100, 2100, 3100]  # kept\n"), std::string::npos);
  EXPECT_NE(twice->find("# Two rows of carrots.\n"), std::string::npos);

  // Reading the result back shows that the tool's own comment, though it stands right above the
  // border line, is not taken for borders set by hand.
  const StageFileInfo info = ReadStageFile(*twice);
  EXPECT_EQ(info.name, "Narrow Field");
  EXPECT_EQ(info.limitTime, 90);
  EXPECT_EQ(info.borders, (Borders{1100, 2100, 3100}));
  EXPECT_FALSE(info.bordersSetByHand);
  // Only the comment block right above the border line can keep it from a rewrite.
  EXPECT_TRUE(
      ReadStageFile("# Borders set by hand, for learning.\n# More.\nborderScore: [1, 2, 3]\n").bordersSetByHand);
  EXPECT_FALSE(ReadStageFile("# Borders set by hand.\nname: x\nborderScore: [1, 2, 3]\n").bordersSetByHand);

  // Borders written as a block list are not rewritten: the result is empty, and callers must test
  // it before using the text.
  EXPECT_FALSE(RewriteBorders("name: x\nborderScore:\n  - 1\n", {1, 2, 3}, "# c"));
}

// Stages/A is listed twice and must come back twice, so the list may not be sorted or gathered
// into a set.
TEST(StageBalance, StageListKeepsItsOrderAndRepeats) {
  EXPECT_EQ(ReadStageList("# the stages\ntype: StageDataList\nstageList:\n  - Stages/A\n  - Stages/B\n  - Stages/A\n"),
            (std::vector<std::string>{"Stages/A", "Stages/B", "Stages/A"}));
}

TEST(StageBalance, AchievementReportNamesTheFirstPlayAndWhatNoPlayEarned) {
  const std::map<std::string, std::vector<std::string>> earned{
      {"BigHarvest", {"stage 13 (expert, seed 2)", "stage 14 (casual, seed 1)"}},
      {"Foreigners", {"the campaign"}},
      // The pad character's achievement is no touch play's, whoever earned it.
      {"FishinaBattleForLongPeriod", {"stage 63 (expert, seed 1)"}}};
  // The spaces on both sides make the whole name match, so a search for "GrowingUp" would not find
  // "GrowingUpToo". An empty string means that the report has no line for the name, which differs
  // from a line saying "not earned".
  auto line = [](const AchievementReport& r, const std::string& name) {
    for (const std::string& l : r.lines)
      if (l.find(" " + name + " ") != std::string::npos) return l;
    return std::string();
  };
  const AchievementReport r = ReportAchievements(earned, false);
  EXPECT_EQ(r.total, static_cast<int>(RoadAchievements().size()));
  EXPECT_EQ(r.lines.size(), RoadAchievements().size());
  // Three names go in but two are counted, since the pad character's achievement is left out of
  // the report.
  EXPECT_EQ(r.earned, 2);
  EXPECT_NE(line(r, "BigHarvest").find("stage 13 (expert, seed 2) and 1 more play"), std::string::npos);
  EXPECT_NE(line(r, "Foreigners").find("the campaign"), std::string::npos);
  EXPECT_NE(line(r, "GrowingUpToo").find("not earned"), std::string::npos);
  EXPECT_NE(line(r, "RanThroughAllTheIslands").find("not earned"), std::string::npos);
  for (const char* notByTouch : {"FishinaBattleForLongPeriod", "UnluckyPeople", "VelkMaster", "FreezingFarm"})
    EXPECT_EQ(line(r, notByTouch), "") << notByTouch;
  // Three stars somewhere on every stage put the three hundred within reach.
  const AchievementReport all = ReportAchievements(earned, true);
  // The flag alone adds the third one; the map of earned achievements is the same as before.
  EXPECT_EQ(all.earned, 3);
  EXPECT_EQ(line(all, "RanThroughAllTheIslands").find("not earned"), std::string::npos);
}

}  // namespace
}  // namespace balance
