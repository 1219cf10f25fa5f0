/*
 * Runs a table of argument lists through the option parser and checks which are accepted and with
 * what frame count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"

// The game reads `--frames N` and nothing else; anything it does not
// understand stops it before a window opens.
TEST(RunOptions, OnlyAWholePositiveFrameCountIsUnderstood) {
  struct Case {
    std::vector<const char*> args;
    bool understood;
    int frames;
  };
  const Case cases[] = {
      {{}, true, 0},
      {{"--frames", "30"}, true, 30},
      {{"--frames", "0"}, false, 0},
      {{"--frames", "-5"}, false, 0},
      {{"--frames", "12x"}, false, 0},
      {{"--frames", ""}, false, 0},
      {{"--frames"}, false, 0},
      {{"--fullscreen"}, false, 0},
      {{"--frames", "3", "extra"}, false, 0},
  };
  for (const Case& c : cases) {
    // Element 0 takes the place of the program name, so the pair --frames 30 arrives with a count
    // of 3.
    std::vector<const char*> argv{"sproutling"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = app::ParseRunOptions(static_cast<int>(argv.size()), argv.data(), true);
    ASSERT_EQ(run.has_value(), c.understood) << (c.args.empty() ? "(none)" : c.args[0]) << " " << c.args.size();
    // A refused case has no value to read, so its frames entry is not compared.
    if (run) {
      EXPECT_EQ(run->frames, c.frames);
      EXPECT_TRUE(run->development);
    }
  }
}
