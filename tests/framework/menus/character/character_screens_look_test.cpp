// The character and avatar settings screens over the four characters'
// development scene, drawn at 1920 x 1080: every slot state on the character
// screen, the first player's choice in the golden frame on the avatar
// screen, and a press on another character taking it. With
// SPROUT_LOOK_PICTURES naming a folder the screens are written there.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "framework/menus/character/charactor_setting_view.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/players/avatar/avatar_assigner.h"
#include "framework/players/avatar/avater_setting_view.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_sequencer.h"
#include "framework/text/locale_repository.h"
#include "framework/transition_screen.h"
#include "support/shipped_look_fixture.h"

namespace {

using namespace CorvatApp;
using Harvest::AvatarSelectItem;
using Harvest::PlayerAssigner;
using State = AvatarSelectItem::State;

class CharacterScreensLook : public testing_support::ShippedLookTest {
 protected:
  CharacterScreensLook() : ShippedLookTest("character_screens", 1920, 1080) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    AddUi();
    AddSilentAudio();
    BootCommon();
    World().LoadSceneAsync("Characters");
    for (int i = 0; i < 120 && !World().FindScene("Characters"); ++i)
      Frames(1);
    Frames(30);
    progress_ = GameDataRepository::Instance();
    ASSERT_NE(progress_, nullptr);
  }
  template <class T>
  T* Open(const char* scene) {
    SceneSequencer::AddScene(std::string("Scenes/") + scene + "/" + scene);
    T* view = nullptr;
    for (int i = 0; i < 240 && !(view = World().FindObjectOfType<T>()); ++i)
      Frames(1);
    Frames(40);
    return view;
  }

  GameDataRepository* progress_ = nullptr;
};

TEST_F(CharacterScreensLook, TheCharacterScreenShowsEverySlotState) {
  auto* assigner = PlayerAssigner::Instance();
  for (int input = 0; input < 3; ++input)
    assigner->ForceAssign(input);
  auto* view = Open<CharactorSettingView>("CharactorSetting");
  ASSERT_NE(view, nullptr);
  // Player 1 is ready, player 2 browses onto player 1's character, player 3
  // browses a free one and the fourth seat is empty.
  progress_->PlayerAvatar() = {0, 0, 2, 3};
  progress_->IsAvatarSelected = {true, false, false, false};
  Frames(3);
  EXPECT_EQ(view->avatarSelectItems[0]->rpState.Value(), State::JoinedSelected);
  EXPECT_EQ(view->avatarSelectItems[1]->rpState.Value(), State::JoinedUnSelectedInvalid);
  EXPECT_EQ(view->avatarSelectItems[2]->rpState.Value(), State::JoinedUnSelected);
  EXPECT_EQ(view->avatarSelectItems[3]->rpState.Value(), State::Disjoined);
  EXPECT_FALSE(view->avatarSelectItems[0]->arrowRoot->ActiveSelf());
  EXPECT_TRUE(view->avatarSelectItems[1]->arrowRoot->ActiveSelf());
  EXPECT_EQ(view->avatarSelectItems[1]->avatarIcon->color, view->avatarSelectItems[1]->unSelectAvatarIconColor);
  Shot("character_settings_en");
  for (int language : {2, 6, 8}) {
    LocaleRepository::Instance()->SetCurrentLanguageIndex(language);
    Frames(20);
    Shot("character_settings_" + std::to_string(language));
  }
  // A number without a picture leaves the slot's last picture in place.
  const auto* shown = view->avatarSelectItems[2]->avatarIcon->sprite;
  progress_->PlayerAvatar()[2] = 9;
  Frames(2);
  EXPECT_EQ(view->avatarSelectItems[2]->avatarIcon->sprite, shown);
  progress_->PlayerAvatar()[2] = 2;

  view->CharactorSettingRemoveScene();
  Frames(20);
  EXPECT_NE(World().FindObjectOfType<CharactorSettingView>(), nullptr) << "two players are still choosing";
}

TEST_F(CharacterScreensLook, TheAvatarScreenFramesTheFirstPlayersChoiceAndTakesAnother) {
  PlayerAssigner::Instance()->ForceAssign(0);
  progress_->PlayerAvatar()[0] = 2;
  auto* view = Open<Harvest::AvaterSettingView>("AvaterSetting");
  ASSERT_NE(view, nullptr);
  const auto* select = view->selectFrameSprite;
  EXPECT_EQ(view->avatarFrames[2]->sprite, select);
  EXPECT_NE(view->avatarFrames[0]->sprite, select);
  EXPECT_EQ(view->avatars[3]->sprite, view->charactorAvaterIconData->SettingIcon(3));
  Shot("avatar_settings");

  auto* saves = SaveLoadManager::Instance();
  ASSERT_NE(saves, nullptr);
  saves->SetIsDirtySystemSaveData(false);
  view->AvaterSelect(2);
  EXPECT_FALSE(saves->IsDirtySystemSaveData()) << "the current character changes nothing";
  view->AvaterSelect(1);  // the farm girl's button
  Frames(3);
  EXPECT_EQ(progress_->PlayerAvatar()[0], 1);
  EXPECT_TRUE(saves->IsDirtySystemSaveData()) << "the next save with the dirty check writes it";
  EXPECT_EQ(view->avatarFrames[1]->sprite, select);
  EXPECT_NE(view->avatarFrames[2]->sprite, select);
  Shot("avatar_settings_picked");

  view->AvaterSettingRemoveScene();
  for (int i = 0; i < 60 && World().FindObjectOfType<Harvest::AvaterSettingView>(); ++i)
    Frames(1);
  EXPECT_EQ(World().FindObjectOfType<Harvest::AvaterSettingView>(), nullptr) << "the joined player has confirmed";
}

TEST_F(CharacterScreensLook, TheAvatarScreenStaysWhileNobodyHasJoined) {
  auto* view = Open<Harvest::AvaterSettingView>("AvaterSetting");
  ASSERT_NE(view, nullptr);
  view->AvaterSettingRemoveScene();
  Frames(30);
  EXPECT_NE(World().FindObjectOfType<Harvest::AvaterSettingView>(), nullptr);
}

TEST_F(CharacterScreensLook, JoinsInMenusConfirmAndRepeatedAvatarsMoveToFreeOnes) {
  auto* assigner = PlayerAssigner::Instance();
  progress_->AllAvatarSelected(false);
  assigner->SetIsAutoReAssign(true);
  assigner->ForceAssign(5);
  EXPECT_FALSE(progress_->IsAvatarSelected[0]) << "a join while controllers are counted confirms nothing";
  assigner->SetIsAutoReAssign(false);
  assigner->ForceAssign(3);
  assigner->ForceAssign(4);
  EXPECT_TRUE(progress_->IsAvatarSelected[1] && progress_->IsAvatarSelected[2]) << "joins in the menus confirm";

  progress_->AllAvatarSelected(true);
  progress_->PlayerAvatar() = {2, 2, 2, 3};
  auto& check = World().CreateObject("Check", nullptr).AddComponent<Harvest::AvatarOverlapCheck>();
  Frames(1);  // it checks once when it starts
  EXPECT_EQ(progress_->PlayerAvatar(), (std::vector<std::int32_t>{2, 0, 1, 3}))
      << "the first keeps 2, the next take the first avatars nobody confirmed";
  EXPECT_TRUE(check.CheckDifferent(2, 3)) << "player 4 is not assigned";
  EXPECT_FALSE(check.CheckDifferent(2, 0));
}

}  // namespace

TEST_F(CharacterScreensLook, AScreenThatOpensMovesRepeatedAvatarsToFreeOnes) {
  auto* assigner = PlayerAssigner::Instance();
  for (int input = 0; input < 3; ++input)
    assigner->ForceAssign(input);
  progress_->PlayerAvatar() = {2, 2, 2, 3};
  progress_->IsAvatarSelected = {true, true, true, false};
  ASSERT_NE(Open<Harvest::AvaterSettingView>("AvaterSetting"), nullptr);
  // The first keeps its avatar; each later repeat takes the first avatar that
  // no confirmed player holds, the moves before it counted.
  EXPECT_EQ(progress_->PlayerAvatar(), (std::vector<std::int32_t>{2, 0, 1, 3}));

  // A newcomer is counted only after the join: its repeat waits for the next
  // check, while the players before it are looked at again at once.
  progress_->PlayerAvatar() = {2, 2, 1, 0};
  assigner->ForceAssign(3);
  EXPECT_EQ(progress_->PlayerAvatar(), (std::vector<std::int32_t>{2, 0, 1, 0}));
  EXPECT_TRUE(progress_->IsAvatarSelected[3]) << "a join in a menu confirms the newcomer's avatar";
  World().FindObjectOfType<Harvest::AvatarOverlapCheck>()->CheckDifferentAvatar();
  EXPECT_EQ(progress_->PlayerAvatar(), (std::vector<std::int32_t>{2, 0, 1, 3}));
}
