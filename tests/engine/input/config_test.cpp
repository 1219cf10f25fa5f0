/*
 * The real input configuration is loaded from the content directory and applied to the input
 * system, then checked in two ways. One test looks up the names of actions, categories, players
 * and the touch controller; the other presses keys and moves a pad to see that the bindings reach
 * the intended players. A renamed or dropped entry in the content therefore fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/input/input_fixture.h"
#include "support/content_dir.h"

using namespace engine;
using namespace engine::input;

namespace {

// The shipped configuration, as the game loads it.
struct InputShippedConfigTest : testing_support::InputTest {
  void SetUp() override {
    InputTest::SetUp();
    app::RegisterTypes();
    db_ = std::make_unique<ContentDatabase>(testing_support::ContentDir());
    config = db_->Load<InputConfig>(InputSystem::kConfigPath);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use config
    // without checking it again.
    ASSERT_NE(config, nullptr);
    Input().Mapping().Configure(*config);
  }
  // Kept for the whole test, because config is a plain pointer obtained from this database.
  std::unique_ptr<ContentDatabase> db_;
  const InputConfig* config = nullptr;
};

TEST_F(InputShippedConfigTest, NamesEveryActionCategoryAndPlayerAndResolvesAllItsNames) {
  EXPECT_TRUE(config->Problems().empty());
  for (const char* a : {"Move Horizontal", "Move Vertical",    "PickUp",          "Harvest",         "Pause",
                        "Rotate Right",    "Rotate Left",      "Appeal",          "JoinGame",        "DisjoinGame",
                        "Menu Move Up",    "Menu Move Down",   "Menu Move Left",  "Menu Move Right", "Menu Decision",
                        "Menu Back",       "Menu SaveDelete",  "PauseClose",      "Avatar Next",     "Avatar Prev",
                        "Avatar Decision", "Map Camera Right", "Map Camera Left", "DebugKey L",      "DebugKey Left"})
    EXPECT_NE(config->FindAction(a), nullptr) << a;
  for (const char* c : {"GameAssign", "GameUnAssign", "MenuAvatar", "GamePlaying", "AnyMenu", "Menu"})
    EXPECT_TRUE(config->HasCategory(c)) << c;
  for (int i = 0; i <= 5; ++i)
    EXPECT_NE(Input().Mapping().GetPlayer("Player" + std::to_string(i)), nullptr) << i;
  EXPECT_NE(Player("Player0").FindCustomController("TouchController"), nullptr);
}

TEST_F(InputShippedConfigTest, TheKeyboardHalvesAndTheFirstPadDriveTheirPlayers) {
  const ControllerRef keyboard{ControllerType::Keyboard, 0};
  InputPlayer& left = Player("Player4");
  InputPlayer& right = Player("Player5");
  EXPECT_NE(left.GetMap(keyboard, "GamePlaying", "Default"), nullptr);
  EXPECT_NE(right.GetMap(keyboard, "GamePlaying", "P2Layout"), nullptr);

  // Joining is open to both halves; playing only once joined.
  Key("F", true);
  Frames(1);
  EXPECT_TRUE(left.GetButtonDown("JoinGame"));
  EXPECT_FALSE(right.GetButtonDown("JoinGame"));
  // F joins, but PickUp stays silent while GamePlaying is off for this player; the next line
  // switches it on before W is tried.
  EXPECT_FALSE(left.GetButtonDown("PickUp"));
  left.SetCategoryEnabled("GamePlaying", true);
  Key("F", false);
  Key("W", true);
  Frames(1);
  EXPECT_EQ(left.GetAxis("Move Vertical"), 1.0f);
  Key("W", false);

  // The first pad goes to Player0 and moves its menu with the stick.
  VirtualPad& pad = PlugPad();
  InputPlayer& menu = Player("Player0");
  ASSERT_EQ(menu.PadIds().size(), 1u);
  pad.SetAxis("lefty", -1.0f);
  Frames(1);
  EXPECT_TRUE(menu.GetButtonDown("Menu Move Up"));
  pad.SetAxis("lefty", 0.6f);
  Frames(1);
  // The stick went from fully up to 0.6 down without a frame at the centre, which counts as
  // springing back and not as a push down.
  EXPECT_FALSE(menu.GetButtonDown("Menu Move Down"));
  pad.SetAxis("lefty", 0.0f);
  // A second pad waits for Player1.
  PlugPad();
  EXPECT_EQ(Player("Player1").PadIds().size(), 1u);
}

}  // namespace
