// The map's buttons and the players' faces, in the booted game's map: a lone
// player sees no faces; a second one who joins by pad gets a face showing the
// character that player plays, which waves when that player presses a button
// but not when the first player does; the avatar button follows the first
// player's character; the buttons take no tap while a stage is confirmed;
// the options button stays off until it has a screen to open, and then opens
// it over the map.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "framework/menu/menu_items.h"
#include "framework/menus/character/charactor_avater_icon_data.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/worldmap/map_player_icons.h"
#include "framework/worldmap/world_map_view.h"
#include "support/booted_game_fixture.h"

namespace {

using namespace CorvatApp;
using Harvest::MapAvaterSettingButtonIcon;
using Harvest::MapPlayerIcon;
using Harvest::PlayerAssigner;

class MapHudTest : public testing_support::BootedGameTest {
 protected:
  void SetUp() override {
    BootedGameTest::SetUp();
    BootIntoNewGame();
    SceneSequencer::Instance()->StartChangeScene(game_->Content().Load<SceneList>("Scenes/WorldMap/WorldMapSceneList"),
                                                 false);
    ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
    icons_ = World().FindObjectOfType<MapPlayerIcon>();
    button_ = World().FindObjectOfType<MapAvaterSettingButtonIcon>();
    ASSERT_TRUE(icons_ && button_);
    progress_ = GameDataRepository::Instance();
  }
  void TearDown() override {
    pad_.reset();
    first_.reset();
    BootedGameTest::TearDown();
  }
  void Press(const char* button) {
    ASSERT_TRUE(pad_->SetButton(button, true));
    Frames(1);
    pad_->SetButton(button, false);
    Frames(1);
  }
  bool Shown(int i) { return icons_->iconRoots[static_cast<std::size_t>(i)]->ActiveSelf(); }
  const engine::Sprite* MapIcon(int avatar) { return icons_->charactorAvaterIconData->MapIcon(avatar); }

  MapPlayerIcon* icons_ = nullptr;
  MapAvaterSettingButtonIcon* button_ = nullptr;
  GameDataRepository* progress_ = nullptr;
  std::unique_ptr<engine::input::VirtualPad> first_;  // the first player's, who is on the map already
  std::unique_ptr<engine::input::VirtualPad> pad_;
};

TEST_F(MapHudTest, FacesFollowTheJoinedPlayersAndWaveForTheOthers) {
  auto* assigner = PlayerAssigner::Instance();
  ASSERT_EQ(assigner->AssignedPlayerCount(), 1);
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(Shown(i)) << "a lone player sees no faces, " << i;

  first_ = std::make_unique<engine::input::VirtualPad>("Pad 0");
  pad_ = std::make_unique<engine::input::VirtualPad>("Pad 1");
  Frames(2);
  assigner->SetIsEnabledAssign(true);
  Press("a");
  ASSERT_EQ(assigner->AssignedPlayerCount(), 2);
  assigner->SetIsEnabledAssign(false);
  progress_->SetPlayerAvatar(1, 3);
  Frames(1);
  EXPECT_TRUE(Shown(0) && Shown(1));
  EXPECT_FALSE(Shown(2) || Shown(3));
  EXPECT_EQ(icons_->Icon(1)->sprite, MapIcon(3));
  EXPECT_EQ(icons_->Icon(0)->sprite, MapIcon(progress_->PlayerAvatar()[0]));

  ASSERT_FALSE(icons_->AppealDirector(1)->IsPlaying());
  Press("b");
  EXPECT_TRUE(icons_->AppealDirector(1)->IsPlaying()) << "the second player's press waves its face";
  Key("Return");
  EXPECT_FALSE(icons_->AppealDirector(0)->IsPlaying()) << "the first player walks the avatar instead";
}

TEST_F(MapHudTest, TheAvatarButtonShowsTheFirstPlayersCharacter) {
  EXPECT_EQ(button_->avatarRoot->sprite, MapIcon(progress_->PlayerAvatar()[0]));
  progress_->SetPlayerAvatar(0, 2);
  Frames(1);
  EXPECT_EQ(button_->ShownAvatar(), 2);
  EXPECT_EQ(button_->avatarRoot->sprite, MapIcon(2));
  EXPECT_EQ(button_->frameRoot->sprite, button_->frameSprites[2]);
}

TEST_F(MapHudTest, TheButtonsTakeNoTapWhileAStageIsBeingConfirmed) {
  auto* view = World().FindObjectOfType<Harvest::WorldMapView>();
  ASSERT_TRUE(view && view->avaterButton && view->charactorButton);
  ASSERT_TRUE(Until([&] { return view->IsEnableControl(); }));
  Frames(1);
  EXPECT_TRUE(view->avaterButton->interactable && view->charactorButton->interactable);
  Key("Return", 10);
  ASSERT_TRUE(view->IsConfirm());
  EXPECT_FALSE(view->avaterButton->interactable || view->charactorButton->interactable);
}

TEST_F(MapHudTest, TheOptionsButtonOpensTheOptionsOverTheMapOnlyWhenItHasThem) {
  auto* view = World().FindObjectOfType<Harvest::WorldMapView>();
  ASSERT_TRUE(view && view->optionButton);
  ASSERT_TRUE(Until([&] { return view->IsEnableControl(); }));
  ASSERT_NE(view->optionSceneList, nullptr);
  const SceneList* options = view->optionSceneList;
  // Without a list the button takes nothing.
  view->optionSceneList = nullptr;
  Frames(1);
  EXPECT_FALSE(view->optionButton->interactable);
  view->OpenOptionScene();
  Frames(30);
  EXPECT_TRUE(Settled("WorldMap"));

  view->optionSceneList = options;
  Frames(1);
  EXPECT_TRUE(view->optionButton->interactable);
  view->OpenOptionScene();
  EXPECT_TRUE(Until([&] { return Settled("Option"); }));
  EXPECT_NE(World().FindScene("WorldMap"), nullptr) << "the map stays under the overlay";
}

}  // namespace
