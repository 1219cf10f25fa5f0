/*
 * Runs playtest scripts that write screenshots and checks the size each PNG states in its own
 * header. The game is booted at 320 by 180, shot once at the title and again after a larger
 * resolution has been asked for, and both files must keep the first size. A shot into a folder
 * that does not exist must make the run fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "runner.h"
#include "support/content_dir.h"

namespace {

// The width and height in a PNG's header, or nothing when it is not one.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::string& path) {
  // A file that cannot be opened leaves the string empty, and the length check below then returns
  // nothing.
  std::ifstream in(path, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0) return std::nullopt;
  // PNG numbers are big-endian. The cast to unsigned char stops bytes from 0x80 up from being
  // sign-extended: 00 00 01 40 gives 256 + 64 = 320.
  auto be = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3]));
  };
  return std::pair{be(16), be(20)};
}

TEST(Shot, WritesAPngOfTheSurfaceSizeWhateverTheGameAsks) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run side by side out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("sprout-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  playtest::Options o;
  o.width = 320;
  o.height = 180;
  o.contentDir = testing_support::ContentDir();
  o.savesDir = (dir / "saves").string();
  {
    playtest::Runner runner(o);
    EXPECT_EQ(engine::Screen::Width(), 320);
    EXPECT_EQ(engine::Screen::Height(), 180);
    EXPECT_EQ(engine::input::InputSystem::Current().ScreenWidth(), 320);
    std::string first = (dir / "first.png").string(), second = (dir / "second.png").string();
    std::string script = "until scene Title\nshot " + first + "\n";
    ASSERT_EQ(runner.Run(playtest::ParseScript(script)), 0);
    // The game asking for another resolution changes neither the surface nor the shot.
    engine::Screen::SetResolution(1920, 1080, false);
    ASSERT_EQ(runner.Run(playtest::ParseScript("wait 0.1\nshot " + second + "\n")), 0);
    for (const std::string& path : {first, second}) {
      auto size = PngSize(path);
      ASSERT_TRUE(size) << path;
      EXPECT_EQ(size->first, 320u);
      EXPECT_EQ(size->second, 180u);
    }
    EXPECT_EQ(engine::Screen::Width(), 320);
    EXPECT_NE(runner.Run(playtest::ParseScript("shot " + (dir / "missing" / "x.png").string() + "\n")), 0)
        << "a shot that cannot be written fails its line";
  }
  // The runner is gone by now, but Screen is static and would carry its size into later tests.
  engine::Screen::Reset();
  fs::remove_all(dir);
}

}  // namespace
