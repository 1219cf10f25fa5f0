// The tips over a stand-in stage and map: the stage's tip on entering the
// stage of its number, paged with its lock and closed; the checker that the
// stage waits for; the map's tip shown once, its flag cleared and saved while
// it is open; and the shipped list.

#include <set>

#include "engine/core/time.h"
#include "framework/menus/pause/stand_in_stage_fixture.h"
#include "framework/menus/tips/tips_manager.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/text/text_dictionary.h"

namespace {

using namespace CorvatApp;
using stand_in_stage::StandInStageTest;
using Flag = TipsItemListData::Flag;

TipsChecker* Checker() {
  for (TipsChecker* c : engine::World::Get().FindObjectsOfType<TipsChecker>())
    return c;
  return nullptr;
}

// What the window shows: "page:next,prev,close" with each button's shown state.
std::string Face(TipsView& view) {
  auto shown = [](const engine::Ref<MenuItemBase>& r) {
    auto* group = r.Get() ? r.Get()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return group && group->alpha == 1 && group->blocksRaycasts ? '1' : '0';
  };
  return view.pageText.Get()->text + ":" + shown(view.nextButton) + shown(view.prevButton) + shown(view.cancelItem);
}

std::string PageTextId(TipsView& view) {
  return dynamic_cast<LocalizedTextSetter*>(view.text.Get())->TextId();
}

TEST_F(StandInStageTest, TheCheckerHoldsTheStageFromItsFirstFrameUntilTheUncoverAndNoTipIsDue) {
  list_.scenePaths = {stand_in_stage::kStageScene};
  GameStageHolder::Instance()->SetStage(nullptr, 99, "", "");
  SceneSequencer::Instance()->StartChangeScene(&list_, false);
  // From the frame the stage scene is there, before any of its start hooks could read it.
  ASSERT_TRUE(Until([] { return Checker() != nullptr; }));
  EXPECT_FALSE(Checker()->IsFinished());
  ASSERT_TRUE(Until([&] { return Settled(stand_in_stage::kStageScene); }));
  ASSERT_TRUE(Until([] { return Checker()->IsFinished(); }, 3));
  EXPECT_EQ(Tips(), nullptr);
  EXPECT_FALSE(PausedClock());
}

TEST_F(StandInStageTest, AStageTipPagesWithItsLockAndClosesWithTheDecisionOnItsLastPage) {
  Enter(stand_in_stage::kStageScene, 2);
  ASSERT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
  TipsView& view = *Tips();
  EXPECT_FALSE(Checker()->IsFinished());
  Frames(2);
  EXPECT_TRUE(PausedClock());
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  EXPECT_EQ(Face(view), "1/2:100");
  EXPECT_EQ(PageTextId(view), "Tips_Wither");

  // Within half a second of the page's showing, page keys do nothing.
  Key("Right");
  EXPECT_EQ(view.CurrentTextIdx(), 0);
  Seconds(0.5f);
  Key("Right");
  EXPECT_EQ(view.CurrentTextIdx(), 1);
  Frames(1);
  EXPECT_EQ(Face(view), "2/2:011");
  EXPECT_EQ(PageTextId(view), "Tips_DustBox");
  EXPECT_EQ(view.image.Get()->sprite, game_->Content().Load<engine::Sprite>("Art/Tips/Tip_DustBox"));
  Seconds(0.5f);
  Key("Left");
  EXPECT_EQ(view.CurrentTextIdx(), 0);
  Seconds(0.5f);
  // By touch on the forward arrow, then the decision key on the last page closes.
  Tap(view.nextButton.Get()->Object());
  EXPECT_EQ(view.CurrentTextIdx(), 1);
  Seconds(0.5f);
  Key("Return");
  ASSERT_TRUE(Until([&] { return Tips() == nullptr; }));
  ASSERT_TRUE(Until([] { return Checker()->IsFinished(); }, 3));
  Frames(1);
  EXPECT_FALSE(PausedClock());

  // The stage's tip has no flag: it comes again on the next entry.
  Enter(stand_in_stage::kStageScene, 2);
  EXPECT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
}

TEST_F(StandInStageTest, AOnePageTipShowsOnlyItsCloseButtonAndBackClosesAnyPageAtOnce) {
  Enter(stand_in_stage::kStageScene, 3);
  ASSERT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
  Frames(1);
  EXPECT_EQ(Face(*Tips()), "1/1:001");
  Tap(Tips()->cancelItem.Get()->Object());
  ASSERT_TRUE(Until([&] { return Tips() == nullptr; }));

  Enter(stand_in_stage::kStageScene, 2);
  ASSERT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
  Frames(1);
  Key("Escape");  // within the page lock, on the first of two pages
  ASSERT_TRUE(Until([&] { return Tips() == nullptr; }));
  EXPECT_TRUE(Until([] { return Checker()->IsFinished(); }, 3));
}

TEST_F(StandInStageTest, ClosingATipNeverLiftsAPauseThatAnotherScreenHolds) {
  PauseManager& pause = *PauseManager::Instance();
  pause.Pause();  // another screen's, taken before the tip opens
  Enter(stand_in_stage::kStageScene, 1);
  ASSERT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
  EXPECT_EQ(pause.PauseCount(), 1);
  Key("Escape");
  ASSERT_TRUE(Until([&] { return Tips() == nullptr; }));
  Frames(1);
  EXPECT_EQ(pause.PauseCount(), 1);
  pause.UnPause(false);
}

TEST_F(StandInStageTest, AMapTipWaitsForAPlayerShowsOnceAndItsFlagIsClearedAndSavedWhileItIsOpen) {
  GameDataRepository& progress = *GameDataRepository::Instance();
  Saves().LiveGameSaveData().tipsFlag = Flag::MapSproutlingEffect;
  ASSERT_TRUE(Saves().Save(false));
  ASSERT_TRUE(Until([&] { return !Saves().Busying(); }));

  Enter(stand_in_stage::kMapScene);
  Frames(3);
  EXPECT_EQ(Tips(), nullptr) << "nobody has joined yet";
  EXPECT_FALSE(Checker()->IsFinished());
  Harvest::PlayerAssigner::Instance()->ForceAssign(0);
  ASSERT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
  EXPECT_EQ(progress.TipsFlag(), Flag::None);
  EXPECT_EQ(PageTextId(*Tips()), "Tips_Helper");
  ASSERT_TRUE(Until([&] { return !Saves().Busying(); }));

  // What the slot holds now: the flag is gone from the file too.
  Saves().LiveGameSaveData().tipsFlag = Flag::MapSproutlingEffect;
  bool loaded = false;
  auto done = Saves().GameLoadSubject().Subscribe([&](const GameLoadResult& r) { loaded = r.success; });
  ASSERT_TRUE(Saves().Load());
  ASSERT_TRUE(Until([&] { return loaded; }));
  EXPECT_EQ(progress.TipsFlag(), Flag::None);

  Key("Escape");
  ASSERT_TRUE(Until([&] { return Tips() == nullptr; }));
  ASSERT_TRUE(Until([] { return Checker()->IsFinished(); }, 3));
  Enter(stand_in_stage::kMapScene);
  ASSERT_TRUE(Until([] { return Checker()->IsFinished(); }, 3));
  EXPECT_EQ(Tips(), nullptr);
}

TEST_F(StandInStageTest, TheFirstDueTipWinsAndOnlyItsOwnFlagBitsAreUsed) {
  // A list of its own: two map tips, the second sharing no bit with the first.
  TipsItemListData list;
  const engine::Sprite* picture = game_->Content().Load<engine::Sprite>("Art/Tips/Tip_Fever");
  auto item = [&](TipsItemListData::TipsLocation where, int progress, Flag flag, const char* text) {
    TipsItemListData::TipsItemData d;
    d.timing = {where, progress, flag};
    d.dialogs.push_back({text, picture});
    list.items.push_back(d);
  };
  const Flag other = static_cast<Flag>(2);
  item(TipsItemListData::TipsLocation::Stage, 4, Flag::None, "Tips_Fever");
  item(TipsItemListData::TipsLocation::Stage, 4, Flag::None, "Tips_Boar");
  item(TipsItemListData::TipsLocation::Map, 0, Flag::MapSproutlingEffect | other, "Tips_Helper");
  item(TipsItemListData::TipsLocation::Map, 0, other, "Tips_Lava");
  TipsManager& tips = *TipsManager::Instance();
  const TipsItemListData* shipped = tips.tipsItemListData;
  tips.tipsItemListData = &list;

  TipsView* first = tips.CheckDisplayStageTips(TipsItemListData::TipsLocation::Stage, 4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PageTextId(*first), "Tips_Fever");
  Flag used = Flag::MapSproutlingEffect;
  EXPECT_EQ(tips.CheckDisplayMapTips(TipsItemListData::TipsLocation::Map, Flag::None, used), nullptr);
  EXPECT_EQ(used, Flag::None);
  TipsView* map = tips.CheckDisplayMapTips(TipsItemListData::TipsLocation::Map, other, used);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(PageTextId(*map), "Tips_Helper");
  EXPECT_EQ(used, Flag::MapSproutlingEffect | other) << "the first tip's whole flag";
  EXPECT_EQ(tips.CheckDisplayStageTips(TipsItemListData::TipsLocation::Map, 4), nullptr);
  engine::Destroy(first->Object());
  engine::Destroy(map->Object());
  Frames(1);
  tips.tipsItemListData = shipped;
}

TEST_F(StandInStageTest, EveryShippedTipHasPicturedPagesWithTextsNoTwoShareAStageAndNoTwoPagesOfOneShareAPicture) {
  const TipsItemListData& list = *TipsManager::Instance()->tipsItemListData;
  std::set<int> stages;
  std::set<const engine::Sprite*> pictures;
  int mapTips = 0;
  for (const auto& item : list.items) {
    ASSERT_FALSE(item.dialogs.empty());
    if (item.timing.location == TipsItemListData::TipsLocation::Stage) {
      EXPECT_TRUE(stages.insert(item.timing.progress).second) << "stage " << item.timing.progress;
      EXPECT_GE(item.timing.progress, 1);
    } else {
      ++mapTips;
      EXPECT_NE(item.timing.flag, Flag::None);
    }
    std::set<const engine::Sprite*> own;
    for (const auto& page : item.dialogs) {
      EXPECT_NE(page.image, nullptr);
      EXPECT_TRUE(own.insert(page.image).second) << "two pages of one tip show one picture: " << page.localizedTextId;
      pictures.insert(page.image);
      EXPECT_TRUE(TextDictionary::Instance()->Find("GameTexts", page.localizedTextId).has_value())
          << page.localizedTextId;
    }
  }
  EXPECT_EQ(mapTips, 1);
  EXPECT_EQ(pictures.size(), 17u) << "every mechanic has its pictures";
}

}  // namespace
