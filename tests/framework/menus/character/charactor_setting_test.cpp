// The character settings screen in the booted game, driven by pads: players
// join while it is open, unlock, browse and confirm; an avatar that another
// player confirmed cannot be confirmed; the screen closes only once somebody
// has joined and everybody has confirmed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "framework/menus/character/charactor_setting_view.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/players/avatar/avatar_select_item.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "support/booted_game_fixture.h"

namespace {

using namespace CorvatApp;
using Harvest::AvatarSelectItem;
using Harvest::PlayerAssigner;
using State = AvatarSelectItem::State;

// Plugs two virtual pads into the booted game, opens the character settings over the title and
// plays it by button presses. The tests read slot states from the view, avatar numbers from the
// saved progress and the number of joined players from the assigner. Closing is a request that the
// screen may refuse, so after asking for it the tests let frames pass and look whether the scene
// is still there.
class CharactorSettingTest : public testing_support::BootedGameTest {
 protected:
  void SetUp() override {
    BootedGameTest::SetUp();
    Boot();
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
    for (int i = 0; i < 2; ++i)
      pads_.push_back(std::make_unique<engine::input::VirtualPad>("Pad " + std::to_string(i)));
    Frames(2);
    SceneSequencer::AddScene("Scenes/CharactorSetting/CharactorSetting");
    ASSERT_TRUE(Until([&] { return Settled("CharactorSetting"); }));
    view_ = World().FindObjectOfType<CharactorSettingView>();
    ASSERT_NE(view_, nullptr);
    Until([&] { return view_->IsEnableControl(); });
    progress_ = GameDataRepository::Instance();
  }
  void TearDown() override {
    pads_.clear();
    BootedGameTest::TearDown();
  }
  // Holds the button for one frame, then gives the game two more to react. A failed assertion
  // leaves this helper but not the test that called it.
  void Press(int pad, const char* button) {
    ASSERT_TRUE(pads_[static_cast<std::size_t>(pad)]->SetButton(button, true));
    Frames(1);
    pads_[static_cast<std::size_t>(pad)]->SetButton(button, false);
    Frames(2);
  }
  State Slot(int i) { return view_->avatarSelectItems[static_cast<std::size_t>(i)]->rpState.Value(); }
  // Players count from 0 here, but from 1 in the failure messages.
  int Avatar(int player) { return progress_->PlayerAvatar()[static_cast<std::size_t>(player)]; }
  bool Open() { return World().FindScene("CharactorSetting") != nullptr; }

  std::vector<std::unique_ptr<engine::input::VirtualPad>> pads_;
  CharactorSettingView* view_ = nullptr;
  GameDataRepository* progress_ = nullptr;
};

TEST_F(CharactorSettingTest, PlayersJoinBrowseAndConfirmApart) {
  auto* assigner = PlayerAssigner::Instance();
  EXPECT_TRUE(assigner->IsEnabledAssign() && assigner->IsEnabledUnAssign()) << "the doors are open";
  EXPECT_EQ(Slot(0), State::Disjoined);
  view_->CharactorSettingRemoveScene();
  Frames(30);
  EXPECT_TRUE(Open()) << "nobody has joined";

  Press(0, "a");
  ASSERT_EQ(assigner->AssignedPlayerCount(), 1);
  EXPECT_EQ(Slot(0), State::JoinedSelected) << "a join confirms the player's saved avatar";
  EXPECT_EQ(view_->avatarSelectItems[0]->avatarIcon->sprite, view_->charactorAvaterIconData->SettingIcon(Avatar(0)));

  Press(0, "a");
  EXPECT_EQ(Slot(0), State::JoinedUnSelected) << "the decision button unlocks";
  // Moves player 1 from avatar 0 to 1, the one player 2 brings along when joining next. The clash
  // below depends on this.
  Press(0, "dpright");
  EXPECT_EQ(Avatar(0), 1);

  Press(1, "a");
  ASSERT_EQ(assigner->AssignedPlayerCount(), 2);
  ASSERT_EQ(Avatar(1), 1);
  EXPECT_EQ(Slot(1), State::JoinedSelected);
  // Player 1 pressed nothing in between: the slot turns invalid because somebody else confirmed
  // the same avatar.
  EXPECT_EQ(Slot(0), State::JoinedUnSelectedInvalid) << "player 2 holds this one";
  Press(0, "a");
  EXPECT_EQ(Slot(0), State::JoinedUnSelectedInvalid) << "a held avatar cannot be confirmed";

  view_->CharactorSettingRemoveScene();
  Frames(30);
  EXPECT_TRUE(Open()) << "player 1 is still choosing";

  // The first press goes from 1 to 0, the second wraps from 0 to 3.
  Press(0, "dpleft");
  Press(0, "dpleft");
  EXPECT_EQ(Avatar(0), 3) << "browsing wraps from 0 to the last";
  Press(0, "a");
  EXPECT_EQ(Slot(0), State::JoinedSelected);
  Press(0, "dpright");
  EXPECT_EQ(Avatar(0), 3) << "a confirmed player does not browse";

  view_->CharactorSettingRemoveScene();
  EXPECT_TRUE(Until([&] { return !Open(); }, 120)) << "everybody has confirmed";
  Frames(2);
  EXPECT_FALSE(assigner->IsEnabledAssign()) << "the doors close with the screen";
}

TEST_F(CharactorSettingTest, APlayerWhoLeavesWhileChoosingNoLongerBlocksClosing) {
  Press(0, "a");
  Press(1, "a");
  // Pad 1's first press joined and confirmed at once; this second one unlocks the avatar, so
  // player 2 is now choosing and would hold the screen open.
  Press(1, "a");
  ASSERT_EQ(Slot(1), State::JoinedUnSelected);
  // Leaving frees the seat, and player 1, still confirmed, is the only one the screen has to wait
  // for.
  Press(1, "back");
  ASSERT_EQ(PlayerAssigner::Instance()->AssignedPlayerCount(), 1);
  EXPECT_EQ(Slot(1), State::Disjoined);
  view_->CharactorSettingRemoveScene();
  EXPECT_TRUE(Until([&] { return !Open(); }, 120));
}

}  // namespace
