// playtest [--seed N] [--size WxH] [--saves DIR] [--dev] SCRIPT
// Boots the real game headless and plays a script; SCRIPT may be '-'.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <stdlib.h>

#include "engine/content/node.h"
#include "runner.h"

// Turns the command line into Options, reads the whole script into memory and hands both to a
// Runner, whose result becomes the exit status. Bad arguments or an unreadable script end with 2
// before the game boots; a failed script line or content that cannot start the game ends with 1.
int main(int argc, char** argv) {
  playtest::Options options;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own index on, so in `--seed 7 a.txt` the 7 is not taken for the script
    // path.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "playtest: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") {
      options.seed = std::strtoull(next().c_str(), nullptr, 10);
    } else if (a == "--size") {
      std::string v = next();
      if (std::sscanf(v.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
          options.height <= 0) {
        std::fprintf(stderr, "playtest: --size takes WxH\n");
        return 2;
      }
    } else if (a == "--saves") {
      options.savesDir = next();
    } else if (a == "--dev") {
      options.development = true;
    } else if (a == "--content") {
      options.contentDir = next();
    } else if (scriptPath.empty()) {
      scriptPath = a;
    } else {
      std::fprintf(stderr, "usage: playtest [--seed N] [--size WxH] [--saves DIR] [--dev] SCRIPT\n");
      return 2;
    }
  }
  if (scriptPath.empty()) {
    std::fprintf(stderr, "usage: playtest [--seed N] [--size WxH] [--saves DIR] [--dev] SCRIPT\n");
    return 2;
  }
  std::stringstream text;
  if (scriptPath == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(scriptPath);
    if (!in) {
      std::fprintf(stderr, "playtest: cannot read %s\n", scriptPath.c_str());
      return 2;
    }
    text << in.rdbuf();
  }
  // Without --saves a run starts from an empty folder of its own.
  std::string temporary;
  if (options.savesDir.empty()) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/sproutling-saves-XXXXXX";
    if (const char* made = mkdtemp(pattern)) temporary = options.savesDir = made;
    // Lets the `saves` lines change the folder; they refuse one given by --saves.
    options.temporarySaves = !temporary.empty();
  }
  // Declared before the runner and so destroyed after it: the folder goes only once the game has
  // shut down. With --saves, dir stays empty and nothing is removed.
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      if (!dir.empty()) std::filesystem::remove_all(dir);
    }
  } cleanup{temporary};
  try {
    playtest::Runner runner(options);
    return runner.Run(playtest::ParseScript(text.str()));
  } catch (const engine::content::ContentError& e) {
    std::fprintf(stderr, "playtest: the game cannot start: %s\n", e.what());
    return 1;
  }
}
