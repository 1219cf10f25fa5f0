// The playtest lines that drive the game by themselves replay exactly from
// the run's seed, and the stage line refuses stages the list does not hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/screen.h"
#include "runner.h"
#include "support/content_dir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = 0;
  nlohmann::json state;
};

// One run of the script in a save folder of its own.
Outcome Play(const std::string& script, std::uint64_t seed, const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("sprout-lines-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  playtest::Options o;
  o.seed = seed;
  o.contentDir = testing_support::ContentDir();
  o.savesDir = dir.string();
  Outcome r;
  {
    playtest::Runner runner(o);
    r.status = runner.Run(playtest::ParseScript(script));
    r.state = nlohmann::json::parse(runner.StateJson());
  }
  engine::Screen::Reset();
  fs::remove_all(dir);
  return r;
}

TEST(PlaytestLines, TheMonkeyReplaysFromTheSeed) {
  const std::string script = "until scene Title\nmonkey 40\n";
  const Outcome a = Play(script, 11, "a"), b = Play(script, 11, "b");
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  // Every field of the state, the live records and the screen reached included.
  EXPECT_EQ(a.state.dump(), b.state.dump());
  // It plays on from the title: keys and taps take it to other screens.
  EXPECT_NE(a.state["activeScene"], "Title");
}

TEST(PlaytestLines, TheExpertBotScoresTheSameFromTheSameSeed) {
  const std::string script = "until scene Title\nstage 1\nuntil mode Playing\nbot expert\n";
  const Outcome a = Play(script, 3, "a"), b = Play(script, 3, "b");
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(a.state["mode"], "Finish");
  EXPECT_GT(a.state["score"].get<int>(), 0);
  EXPECT_EQ(a.state["score"], b.state["score"]);
  EXPECT_EQ(a.state["grid"], b.state["grid"]);
  EXPECT_EQ(a.state["fever"], b.state["fever"]);
}

TEST(PlaytestLines, TheStageLineTakesOnlyStagesOfTheList) {
  for (const char* line : {"stage 0", "stage 999", "stage one"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(Play(std::string("until scene Title\n") + line + "\n", 1, "s").status, 0);
  }
}

}  // namespace
