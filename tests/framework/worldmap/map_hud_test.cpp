// The map's buttons and the players' faces, in the booted game's map: a lone
// player sees no faces; a second one who joins by pad gets a face showing the
// character that player plays, which waves when that player presses a button
// but not when the first player does; the avatar button follows the first
// player's character; the buttons take no tap and step aside while a stage
// is confirmed; the options button stays off until it has a screen to open,
// and then opens it over the map; the stage panel stays whole and clear of
// the boards on every shape of screen, also when the window changes shape
// under it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/menu/menu_items.h"
#include "framework/menus/character/charactor_avater_icon_data.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/worldmap/map_player_icons.h"
#include "framework/worldmap/map_stage_info_view.h"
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

TEST_F(MapHudTest, TheButtonsTakeNoTapAndStepAsideWhileAStageIsBeingConfirmed) {
  auto* view = World().FindObjectOfType<Harvest::WorldMapView>();
  ASSERT_TRUE(view && view->avaterButton && view->charactorButton);
  ASSERT_TRUE(Until([&] { return view->IsEnableControl(); }));
  Frames(1);
  EXPECT_TRUE(view->avaterButton->interactable && view->charactorButton->interactable);
  Key("Return", 10);
  ASSERT_TRUE(view->IsConfirm());
  EXPECT_FALSE(view->avaterButton->interactable || view->charactorButton->interactable);
  // Nor are they shown under the panel's top edge; they come back with the map.
  for (MenuItemSingleButton* b : {view->optionButton.Get(), view->avaterButton.Get(), view->charactorButton.Get()})
    EXPECT_FALSE(b->Object().ActiveSelf()) << b->Object().Name();
  Key("Escape", 30);
  ASSERT_FALSE(view->IsConfirm());
  for (MenuItemSingleButton* b : {view->optionButton.Get(), view->avaterButton.Get(), view->charactorButton.Get()})
    EXPECT_TRUE(b->Object().ActiveSelf()) << b->Object().Name();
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

TEST_F(MapHudTest, TheStagePanelStaysWholeAndClearOfTheBoardsOnEveryShapeOfScreen) {
  auto* view = World().FindObjectOfType<Harvest::WorldMapView>();
  ASSERT_TRUE(view && view->mapStageInfoView);
  ASSERT_TRUE(Until([&] { return view->IsEnableControl(); }));
  Key("Return", 60);
  ASSERT_TRUE(view->IsConfirm());
  auto rectOf = [&](const char* path) {
    engine::SceneObject* o = view->mapStageInfoView->Object().Parent()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<engine::ui::RectTransform>()->ScreenRect() : engine::ui::UiRect{};
  };
  auto overlap = [](const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const int startWidth = engine::Screen::Width(), startHeight = engine::Screen::Height();
  auto resize = [&](int w, int h) {
    engine::Screen::SetSurface(w, h, 96);
    engine::input::InputSystem::Current().SetScreenSize(w, h);
    Frames(2);
  };
  // Wide, 4:3, portrait, a small portrait, very wide, and wide again.
  const engine::Vec2i sizes[] = {{1920, 1080}, {1440, 1080}, {1080, 1920}, {720, 1280}, {2520, 1080}, {1920, 1080}};
  for (const engine::Vec2i size : sizes) {
    resize(size.x, size.y);
    const engine::ui::UiRect panel = rectOf("StageInfo/Panel");
    const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
    EXPECT_GE(panel.x, 0) << shape;
    EXPECT_GE(panel.y, 0) << shape;
    EXPECT_LE(panel.x + panel.width, static_cast<float>(size.x)) << shape;
    EXPECT_LE(panel.y + panel.height, static_cast<float>(size.y)) << shape;
    for (const char* board : {"StarBoard", "SeedBoard", "IndexBoard"})
      EXPECT_FALSE(overlap(panel, rectOf(board))) << board << " at " << shape;
    if (size.y == 1080 && size.x * 9 >= size.y * 16) {
      // On a wide screen 1080 pixels high the panel keeps its authored size and place.
      EXPECT_FLOAT_EQ(panel.height, 900) << shape;
      EXPECT_FLOAT_EQ(panel.x + panel.width, static_cast<float>(size.x) - 60) << shape;
    }
  }
  resize(startWidth, startHeight);
}

}  // namespace
