// The shipped result screens, driven by a written stage result over the
// booted game: the count-up with its stars, bars and drum roll, skipping it,
// the new record, the shipment boxes, and leaving; then the helper energy
// screen's unlock card, its gauge carrying into a new energy and the way on to
// the world map.

#include "engine/anim/particle_system.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/field/data/stage_data.h"
#include "framework/menus/result/result_helper_sproutling_view.h"
#include "framework/menus/result/result_view.h"
#include "framework/menus/slots/slot_screen_fixture.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/time_scale_manager.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using slot_screen_testing::SlotScreenTest;

bool SceneLoaded(engine::World& world, const char* name) {
  for (std::size_t i = 0; i < world.SceneCount(); ++i)
    if (world.SceneAt(i).Name() == name) return true;
  return false;
}

bool Active(const engine::Ref<engine::SceneObject>& object) {
  return object.Get() && object.Get()->ActiveInHierarchy();
}

class ResultScreenTest : public SlotScreenTest {
 protected:
  // Farm Field 1 (borders 1500, 3000, 4500; crop orders only) played alone,
  // with its result written as the stage writes it: the best score filed
  // first, then the screen added over the title.
  ResultView& ShowResult(const GameDataRepository::ResultData& result, int storedBest) {
    Boot();
    GameDataRepository& repository = *GameDataRepository::Instance();
    repository.SetSelectStage(0, 1, 1);
    repository.HighScore()[0].highScore[0] = storedBest;
    repository.HighScore()[0].highScore[1] = 777;
    repository.Result = result;
    stage = game_->Content().Load<StageData>("Stages/FarmField01");
    GameStageHolder::Instance()->SetStage(stage, 1, "WorldMap_StageInfo_Area_Farm", "1-1");
    SceneSequencer::AddScene("Result");
    EXPECT_TRUE(Until([&] { return Find<ResultView>() && Settled("Result"); }));
    return *Find<ResultView>();
  }
  static GameDataRepository::ResultData Cleared(int stars, int score) {
    GameDataRepository::ResultData r;
    r.currentStarCount = stars;
    r.currentScore = score;
    r.harvestCountPlant = 14;
    r.harvestCountFever = 3;
    r.addEnergyPoints = {10};
    for (int i = 0; i < stars; ++i)
      r.addEnergyPoints.push_back(10);
    return r;
  }
  // A finger on the middle of the screen's confirm button, as a player taps it.
  void Tap(MenuCommonView& view) {
    engine::Screen::SetSurface(1920, 1080, 96);
    engine::input::InputSystem::Current().SetScreenSize(1920, 1080);
    Frames(1);
    auto* rect = view.items.front().Get()->Object().GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 at = rect->ScreenRect().Center() / engine::Vec2(1920, 1080);
    engine::input::inject::FingerDown(7, at);
    Frames(1);
    engine::input::inject::FingerUp(7);
    Frames(1);
  }
  std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get() ? t.Get()->text : "?"; }

  const StageData* stage = nullptr;
};

TEST_F(ResultScreenTest, TheCountUpEarnsTheStarsOneByOneThenShowsTheRecordAndLeadsOn) {
  GameDataRepository::ResultData result = Cleared(2, 3400);
  result.isNewRecord = true;
  ResultView& view = ShowResult(result, 3400);

  // The stage behind is paused, and nobody is assigned at the title: the best
  // score is read as one player's.
  EXPECT_TRUE(PauseManager::Instance()->IsPause());
  EXPECT_EQ(Text(view.highScoreText), "3400");
  EXPECT_EQ(Text(view.borderScoreTexts[0]), "1500");
  EXPECT_EQ(Text(view.borderScoreTexts[2]), "4500");
  EXPECT_TRUE(view.IsDrumRollPlaying());

  // One crop box and the fever box, in that order.
  auto* boxes = view.shipmentBoxView.Get();
  ASSERT_EQ(boxes->Object().ChildCount(), 2u);
  EXPECT_EQ(boxes->Object().Child(0).GetComponent<ResultShipmentBox>()->counter.Get()->text, "14");
  EXPECT_EQ(boxes->Object().Child(1).GetComponent<ResultShipmentBox>()->counter.Get()->text, "3");

  // Stars and bars follow the counted score: the second star never comes
  // before the first, and a bar fills only once the one before it is full.
  auto& holder2 = *view.clearPerformanceView.Get()->directorHolders[1].Get();
  bool firstStarSeen = false;
  while (view.IsCountingUp()) {
    // The screen's frame reads the count that the last frame's tween left.
    const float shown = view.DisplayedScore();
    Frames(1);
    EXPECT_EQ(Active(view.star[0]), shown >= 1500) << shown;
    EXPECT_EQ(Active(view.star[1]), shown >= 3000) << shown;
    EXPECT_FALSE(Active(view.star[2]));
    if (Active(view.star[1])) {
      EXPECT_TRUE(firstStarSeen);
    }
    firstStarSeen = firstStarSeen || Active(view.star[0]);
    EXPECT_EQ(Active(holder2.bindObjList[0]), Active(view.star[0]));
    if (view.bars[1].Get()->fillAmount > 0) {
      EXPECT_FLOAT_EQ(view.bars[0].Get()->fillAmount, 1);
    }
    if (view.bars[2].Get()->fillAmount > 0) {
      EXPECT_FLOAT_EQ(view.bars[1].Get()->fillAmount, 1);
    }
    ASSERT_FALSE(SceneLoaded(World(), "ResultHelperSproutling")) << "a press was never made";
  }
  EXPECT_FLOAT_EQ(view.DisplayedScore(), 3400);
  EXPECT_EQ(Text(view.scoreText), "3400");
  EXPECT_NEAR(view.bars[2].Get()->fillAmount, 400.0f / 1500, 1e-4);
  EXPECT_FALSE(view.IsDrumRollPlaying());
  EXPECT_TRUE(Active(view.newRecordPlayableDirector.Get()->GetBinding("Ribbon")));

  Frames(60);
  EXPECT_TRUE(Active(view.clearPlayableDirector.Get()->GetBinding("Banner")));
  EXPECT_TRUE(Active(view.praisePlayableDirectorHolder.Get()->bindObjList[1]));
  EXPECT_FALSE(Active(view.praisePlayableDirectorHolder.Get()->bindObjList[0]));
  EXPECT_FALSE(Active(view.failedPlayableDirector.Get()->GetBinding("Banner")));

  // The jingle must play out before the screen lets go.
  ASSERT_FALSE(view.IsPlayedPreviousBGM());
  Key("Return");
  Frames(5);
  EXPECT_FALSE(SceneLoaded(World(), "ResultHelperSproutling"));
  ASSERT_TRUE(Until([&] { return view.IsPlayedPreviousBGM(); }, 600));
  Key("Return");
  EXPECT_TRUE(Until([&] { return Settled("ResultHelperSproutling"); }));
}

TEST_F(ResultScreenTest, AnEarlyPressSkipsTheCountAndAZeroScoreFailsWithoutADrumRoll) {
  ResultView& view = ShowResult(Cleared(0, 0), 0);
  EXPECT_FALSE(view.IsDrumRollPlaying());
  Frames(30);
  EXPECT_TRUE(view.IsCountingUp()) << "no score still counts for the full time";
  Key("Return");
  EXPECT_TRUE(Until([&] { return !view.IsCountingUp(); }, 20)) << "a skip ends within 0.2 s";
  Key("Return");
  Frames(30);
  EXPECT_FALSE(SceneLoaded(World(), "ResultHelperSproutling")) << "the first second never closes";
  EXPECT_TRUE(Active(view.failedPlayableDirector.Get()->GetBinding("Banner")));
  EXPECT_FALSE(Active(view.clearPlayableDirector.Get()->GetBinding("Banner")));
  for (const auto& s : view.star)
    EXPECT_FALSE(Active(s));
}

TEST_F(ResultScreenTest, ASkipCatchesTheStarsUpAtOnceAndATapLeadsOn) {
  ResultView& view = ShowResult(Cleared(3, 5000), 5000);
  Frames(10);
  Key("Return");
  ASSERT_TRUE(Until([&] { return !view.IsCountingUp(); }, 20));
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Active(view.star[static_cast<std::size_t>(i)])) << i;
    EXPECT_FLOAT_EQ(view.bars[static_cast<std::size_t>(i)].Get()->fillAmount, 1) << i;
  }
  EXPECT_FALSE(Active(view.newRecordPlayableDirector.Get()->GetBinding("Ribbon"))) << "not a new record";

  ASSERT_TRUE(Until([&] { return view.IsPlayedPreviousBGM(); }, 600));
  Tap(view);
  EXPECT_TRUE(Until([&] { return Settled("ResultHelperSproutling"); }));
}

class HelperScreenTest : public ResultScreenTest {
 protected:
  // Over a settled result screen, with the energy already stored as the
  // stage writes it.
  ResultHelperSproutlingView& ShowHelper(GameDataRepository::ResultData result, int storedPoint, int storedCount) {
    ResultView& view = ShowResult(result, result.currentScore);
    GameSaveData& live = SaveLoadManager::Instance()->LiveGameSaveData();
    live.sproutlingEnergyPoint = storedPoint;
    live.sproutlingEnergyCount = storedCount;
    EXPECT_TRUE(Until([&] { return view.IsPlayedPreviousBGM() && view.IsEnableClose() && !view.IsCountingUp(); }, 900));
    view.Quit();
    EXPECT_TRUE(Until([&] { return Find<ResultHelperSproutlingView>() != nullptr; }));
    return *Find<ResultHelperSproutlingView>();
  }
};

TEST_F(HelperScreenTest, AnUnlockShowsItsCardThenTheGaugeCarriesIntoANewEnergy) {
  GameDataRepository::ResultData result = Cleared(1, 1800);
  result.helperUnlockFlag = HelperSproutlingEffectFlag::PowerPlus;
  result.oldEnergyPoint = 95;
  result.oldEnergyCount = 3;
  ResultHelperSproutlingView& view = ShowHelper(result, 15, 4);
  ASSERT_EQ(GameDataRepository::Instance()->SproutlingEnergyPoint(), 15);

  EXPECT_EQ(view.CurrentState(), ResultHelperSproutlingView::State::UnLock);
  EXPECT_EQ(view.UnlockIndex(), 1);
  EXPECT_FALSE(view.IsEnableInput());
  ASSERT_TRUE(Until([&] { return !Dialog().empty(); }, 300));
  EXPECT_EQ(Dialog(), "HelperSproutlingEffectInfo_PowerPlus");
  Answer(true);
  EXPECT_EQ(view.CurrentState(), ResultHelperSproutlingView::State::AddEnergyPoint);
  EXPECT_TRUE(view.IsEnableInput());

  // 95 + 20 at one point a frame: the count goes to 4 when the gauge wraps,
  // and the drop bounces.
  ASSERT_TRUE(Until([&] { return view.IsCountingUp(); }, 120));
  ASSERT_TRUE(Until([&] { return view.ShownEnergyCount() == 4; }, 300));
  EXPECT_LT(view.ShownEnergyPoint(), 5);
  EXPECT_TRUE(view.helperSproutlingMeterIcon.Get()->IsPlaying());
  ASSERT_TRUE(Until([&] { return !view.IsCountingUp(); }, 120));
  EXPECT_FLOAT_EQ(view.ShownEnergyPoint(), 15);
  EXPECT_EQ(view.ShownEnergyCount(), 4);
  EXPECT_EQ(Text(view.sproutlingEnergyCountText), "4");
  EXPECT_NEAR(view.sproutlingEnergyPointBar.Get()->fillAmount, 0.15f, 1e-5);

  // Clearing the last stage leads to the ending.
  GameDataRepository::Instance()->SetSelectStage(0, 1, 100);
  Key("Return");
  EXPECT_TRUE(Until([&] { return Settled("Ending"); }, 1200));
}

TEST_F(HelperScreenTest, TheGaugeWakesWithABurstAndAClearedStageTrailsGlintsFromItsFrontUntilTheCountEnds) {
  GameDataRepository::ResultData result = Cleared(2, 3400);
  result.oldEnergyPoint = 10;
  ResultHelperSproutlingView& view = ShowHelper(result, 40, 0);
  engine::anim::ParticleSystem* burst = view.skillMeterEffect01.Get();
  engine::anim::ParticleSystem* trail = view.skillMeterEffect02.Get();
  ASSERT_TRUE(burst && trail);
  // On the screen's canvas, which covers the stage and its cameras, at the
  // gauge's front.
  for (engine::anim::ParticleSystem* effect : {burst, trail}) {
    EXPECT_TRUE(effect->drawOnCanvas);
    EXPECT_EQ(effect->Object().Parent(), &view.skillMeterRoot.Get()->Object());
    EXPECT_FALSE(effect->IsAlive()) << "nothing before the count-up";
  }

  ASSERT_TRUE(Until([&] { return view.IsCountingUp(); }, 120));
  EXPECT_TRUE(burst->IsEmitting());
  EXPECT_FALSE(trail->IsAlive()) << "the trail waits for the stars";
  engine::anim::TimelinePlayer& stars = *view.rankStarPlayableDirectors[1].Get();
  ASSERT_TRUE(Until([&] { return trail->IsEmitting(); }, 300));
  EXPECT_FALSE(stars.IsPlaying());
  EXPECT_FALSE(burst->IsAlive()) << "one effect at a time";

  // The stage behind is paused; the glints still flow while the gauge fills.
  Frames(5);
  EXPECT_GT(trail->ParticleCount(), 0u);
  EXPECT_GT(view.ShownEnergyPoint(), 10);
  ASSERT_TRUE(Until([&] { return !view.IsCountingUp(); }, 120));
  EXPECT_FLOAT_EQ(view.ShownEnergyPoint(), 40);
  EXPECT_FALSE(trail->IsEmitting());
}

TEST_F(HelperScreenTest, WithoutAnUnlockTheGaugeComesAtOnceAndATapLeavesMidCount) {
  GameDataRepository::ResultData result = Cleared(0, 200);
  result.addEnergyPoints = {60};
  result.oldEnergyPoint = 40;
  result.oldEnergyCount = 99;
  ResultHelperSproutlingView& view = ShowHelper(result, 0, 99);
  EXPECT_EQ(view.CurrentState(), ResultHelperSproutlingView::State::AddEnergyPoint);
  EXPECT_TRUE(view.IsEnableInput());
  ASSERT_TRUE(Until([&] { return view.IsCountingUp(); }, 120));
  // A full stock shows no progress while it counts (after the failed
  // stage's wait), and a tap does not wait for the count to end.
  Frames(45);
  ASSERT_TRUE(view.IsCountingUp());
  EXPECT_FLOAT_EQ(view.ShownEnergyPoint(), 0);
  EXPECT_EQ(view.ShownEnergyCount(), 99);
  ASSERT_TRUE(view.skillMeterEffect02.Get());
  EXPECT_FALSE(view.skillMeterEffect02.Get()->IsAlive()) << "a failed stage's gauge trails nothing";
  Tap(view);
  EXPECT_TRUE(SceneSequencer::Instance()->IsLoading());
  EXPECT_TRUE(Until([&] { return Settled("WorldMap"); }, 1200));
}

}  // namespace
