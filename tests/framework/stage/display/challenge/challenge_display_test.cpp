// The shipped challenge display on a challenge stage, driven by the play's
// real challenge order and real frames: the balloon's contents and gauge, the
// order taking harvests only after the balloon's pop, success and failure
// with their sounds, the cool-down cue, a new order cancelling the last
// one's leave, and the delivery box's bounce.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/stage_fixture.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;
using Result = GameChallengeOrderData::Result;

// Both views are copies of shipped templates under one canvas and share one GameData, so a test
// acts on the orders and then reads the views. The pointers are borrowed from the scene or the
// content database; the data members are owned here.
class ChallengeDisplayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>([] { return engine::Vec2(1920, 1080); }));
    auto& canvas = engine::SceneObject::Create("StageCanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 1;
    tomato = db->Load<FieldItemTypeData>("Game/Items/Kinds/Tomato");
    pumpkin = db->Load<FieldItemTypeData>("Game/Items/Kinds/Pumpkin");
    view = db->LoadTemplate("Templates/Stage/Challenge/SproutlingChallengeView")
               ->Instantiate(&canvas)
               .GetComponent<SproutlingChallengeView>();
    box = db->LoadTemplate("Templates/Stage/Challenge/ChallengeBoxView")
              ->Instantiate(&canvas)
              .GetComponent<ChallengeBoxView>();
    // A failed assert leaves SetUp before the pointers below are used, and gtest then skips the
    // test body.
    ASSERT_TRUE(view && box && tomato);
    balloon = view->orderBaloon.Get();
    effect = view->orderBaloonEffect.Get();
    creature = view->sproutlingController.Get();
    // The challenge flag has to be on the stage before gameData.SetUp reads it. A stage without it
    // makes both views hide themselves, as the last test shows.
    stage.sproutlingChallengeData.isChallengeMode = true;
    gameData.SetUp(stage, 1);
    view->Initialize();
    view->SetUp(gameData);
    box->SetUp(gameData);
    gameData.SetGameMode(GameMode::Playing);
    Frames(1);
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }

  GameChallengeOrderData& Order() { return gameData.Order().ChallengeOrder().CurrentOrder; }
  // Starts a size by size order for the given item. With the default time of 20 the gauge shows
  // the seconds left divided by 20.
  void Deal(const FieldItemTypeData* kind, int size, float time = 20) {
    gameData.Order().ChallengeOrder().SetOrder(OrderData(kind, 1), size, time, 500);
  }
  // Runs single frames until the condition holds, for at most seconds * 60 frames: 1.5 allows 90.
  // The condition is tested before each frame and once more at the end, so one that comes true on
  // the last frame still counts.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
      Frames(1);
    return done();
  }
  bool Shown(const engine::SceneObject& o) const { return o.ActiveInHierarchy(); }

  engine::ContentDatabase* db = nullptr;
  const FieldItemTypeData* tomato = nullptr;
  const FieldItemTypeData* pumpkin = nullptr;
  Recorder recorder;
  Book book;
  // Members are initialised in the order they are declared, so book must stay above orders, and
  // orders above stage, because each initialiser uses the one before.
  OrderListData& orders = book.Orders({{book.Kind(ItemType::Crop), 3}});
  StageData stage = MakeStage(orders);
  GameData gameData;
  SproutlingChallengeView* view = nullptr;
  ChallengeBoxView* box = nullptr;
  ChallengeOrderBaloon* balloon = nullptr;
  ChallengeOrderBaloonEffect* effect = nullptr;
  ChallengeSproutlingContorller* creature = nullptr;
};

TEST_F(ChallengeDisplayTest, GaugeColoursFollowTheFirstRateBelowTheFill) {
  ChallengeOrderBaloon b;
  const engine::Color green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
  // The rates run from high to low, and the first one not above the fill wins: 0.3 passes over 0.5
  // and takes 0.2, yellow. A fill equal to a rate takes that entry, so 0.5 is still green.
  b.gaugeColorDataList = {{0.5f, green}, {0.2f, yellow}, {0, red}};
  for (auto [t, c] : {std::pair{0.6f, green}, {0.5f, green}, {0.3f, yellow}, {0.1f, red}, {0.0f, red}})
    EXPECT_EQ(b.GetGaugeColor(t), c) << t;
  b.gaugeColorDataList = {{0.5f, green}, {0.2f, yellow}};
  EXPECT_EQ(b.GetGaugeColor(0.1f), yellow) << "below the lowest rate: the last entry";

  // The shipped balloon's gauge empties with the time left and turns red near the end.
  Deal(tomato, 3, 20);
  Order().SetLeftTime(15);
  EXPECT_FLOAT_EQ(balloon->timerGauge.Get()->fillAmount, 0.75f);
  const engine::Color full = balloon->timerGauge.Get()->color;
  // 2 of 20 seconds is a fill of 0.1. Only a change from the colour at 0.75 is checked, so the
  // shipped colours can be retuned without touching this test.
  Order().SetLeftTime(2);
  EXPECT_FLOAT_EQ(balloon->timerGauge.Get()->fillAmount, 0.1f);
  EXPECT_NE(balloon->timerGauge.Get()->color, full);
  // Time below zero is held at an empty gauge and gives no negative fill.
  Order().SetLeftTime(-3);
  EXPECT_FLOAT_EQ(balloon->timerGauge.Get()->fillAmount, 0);
  // A challenge without a time limit shows an empty gauge, not an undefined one.
  balloon->UpdateGauge(5, 0);
  EXPECT_FLOAT_EQ(balloon->timerGauge.Get()->fillAmount, 0);
}

TEST_F(ChallengeDisplayTest, ANewOrderShowsItsBalloonAndTakesHarvestsOnlyAfterThePop) {
  EXPECT_FALSE(Shown(balloon->Object()));
  EXPECT_FALSE(Shown(creature->sproutling.Get()->Object()));
  Deal(tomato, 3);
  // The whole list is compared, so this also proves that nothing sounded between the fixture's
  // setup and the order.
  EXPECT_EQ(recorder.sounds, (std::vector<std::string>{"SE_080"}));
  EXPECT_EQ(balloon->sizeText.Get()->text, "3\u00d73");
  EXPECT_EQ(balloon->sizeFlame.Get()->sprite, db->Load<engine::Sprite>("Art/Stage/Display/Challenge/Challenge_Size_3"));
  EXPECT_EQ(balloon->iconFlame.Get()->sprite, db->Load<engine::Sprite>("Art/Field/Crops/Crop_Tomato_3"));
  EXPECT_EQ(balloon->colorFlame.Get()->color, tomato->colorData->ItemColor());
  EXPECT_EQ(effect->sizeText.Get()->text, "3\u00d73");
  EXPECT_TRUE(Shown(creature->sproutling.Get()->Object()));
  EXPECT_TRUE(Shown(effect->Object()));
  EXPECT_FALSE(Order().IsAcceptHarvest) << "not before the balloon has popped";

  // The effect's "Show" lasts 0.35 s, then 0.2 s pass before harvests count.
  Seconds(0.45f);
  EXPECT_FALSE(Order().IsAcceptHarvest);
  EXPECT_TRUE(Shown(balloon->Object())) << "the balloon comes once the Sproutling is in";
  ASSERT_TRUE(StepUntil([&] { return Order().IsAcceptHarvest; }, 0.3f));
  ASSERT_TRUE(StepUntil([&] { return !Shown(effect->Object()); }, 1));
  EXPECT_NEAR(balloon->Object().LocalScale().x, 1, 1e-3f);
  EXPECT_TRUE(balloon->IsBlinking());
}

TEST_F(ChallengeDisplayTest, SuccessChecksTheBalloonAndTheSproutlingLeavesAfterItsWait) {
  Deal(tomato, 2);
  Seconds(1);
  int cools = 0;
  // The subscription comes before the result, so a cue sent too early, even at once, would be
  // counted.
  Order().OnCoolFinished().Subscribe(view->Lifetime(), [&](GameChallengeOrderData*) { ++cools; });
  Order().SetResult(Result::Success);
  EXPECT_EQ(recorder.sounds.back(), "SE_081");
  EXPECT_TRUE(balloon->checkAnimator.Get()->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(balloon->canvasGroup.Get()->alpha, 0.5f);
  EXPECT_FALSE(balloon->IsBlinking());
  EXPECT_TRUE(creature->successEffect.Get()->ActiveSelf());
  EXPECT_FALSE(creature->failedEffect.Get()->ActiveSelf());
  // The waits add up from the result: the balloon is still there at 0.9 s and gone at 1.5 s, no
  // cue has come at 2.7 s, and it must come by 4.2 s.
  Seconds(0.9f);
  EXPECT_TRUE(Shown(balloon->Object())) << "the checked balloon stays a second";
  Seconds(0.6f);
  EXPECT_FALSE(Shown(balloon->Object()));
  Seconds(1.2f);
  EXPECT_EQ(cools, 0) << "the Sproutling waits three seconds";
  ASSERT_TRUE(StepUntil([&] { return cools == 1; }, 1.5f));
  EXPECT_FALSE(Shown(creature->sproutling.Get()->Object()));
  EXPECT_FALSE(creature->successEffect.Get()->ActiveSelf());
  // Longer than the Sproutling's whole wait, so a leave that ran twice would raise the count to 2.
  Seconds(4);
  EXPECT_EQ(cools, 1);
}

TEST_F(ChallengeDisplayTest, FailureAndNoResultDropTheBalloonAtOnce) {
  // A result of None is shown just like a failure, with the same sound and effect. The second pass
  // also proves that a new order works after the Sproutling has left.
  for (Result r : {Result::Failed, Result::None}) {
    SCOPED_TRACE(static_cast<int>(r));
    Deal(pumpkin, 4);
    Seconds(1);
    Order().SetResult(r);
    EXPECT_EQ(recorder.sounds.back(), "SE_082");
    EXPECT_FALSE(balloon->checkAnimator.Get()->Object().ActiveSelf());
    EXPECT_TRUE(creature->failedEffect.Get()->ActiveSelf());
    EXPECT_FALSE(creature->successEffect.Get()->ActiveSelf());
    // After a success the balloon would still be on show at this point, since it is held for a
    // second; here it is already gone.
    Seconds(0.4f);
    EXPECT_FALSE(Shown(balloon->Object()));
    Seconds(3.5f);
    EXPECT_FALSE(Shown(creature->sproutling.Get()->Object()));
  }
}

TEST_F(ChallengeDisplayTest, ANewOrderCancelsTheLastOnesPendingLeave) {
  int cools = 0;
  // The two passes leave different things behind: a failure drops the balloon at once, while a
  // success leaves a check mark and half alpha that the next order has to undo.
  for (Result r : {Result::Failed, Result::Success}) {
    SCOPED_TRACE(static_cast<int>(r));
    Deal(tomato, 2);
    Seconds(1);
    Order().OnCoolFinished().Subscribe(view->Lifetime(), [&](GameChallengeOrderData*) { ++cools; });
    Order().SetResult(r);
    // Before the checked balloon's own hide is due (a second) and the Sproutling's leave (three).
    Seconds(0.5f);
    Deal(pumpkin, 5);
    // By now 5.5 s have passed since the old result, well beyond both of its waits, so a leave
    // that had not been cancelled would have hidden the new Sproutling and raised the count.
    Seconds(5);
    EXPECT_EQ(cools, 0) << "the earlier challenge's leave never came";
    EXPECT_TRUE(Shown(creature->sproutling.Get()->Object()));
    EXPECT_TRUE(Shown(balloon->Object())) << "the new balloon stays";
    // A success sets the alpha to 0.5, so a full 1 shows that the new order restored it.
    EXPECT_FLOAT_EQ(balloon->canvasGroup.Get()->alpha, 1);
    EXPECT_FALSE(balloon->checkAnimator.Get()->Object().ActiveSelf());
    EXPECT_EQ(balloon->sizeText.Get()->text, "5\u00d75");
  }
}

TEST_F(ChallengeDisplayTest, TheBoxBouncesForThrownDeliveriesOfTheAskedItemOutsideFever) {
  Deal(tomato, 2);
  auto* timeline = box->challengeBox.Get();
  // Stopping the timeline first means that IsPlaying tells about this delivery alone and not about
  // a bounce left from an earlier one.
  auto deliver = [&](const FieldItemTypeData* kind, bool thrown) {
    timeline->Stop();
    auto item = std::make_shared<HarvestItemData>(book.Item(kind), 1, 0, thrown);
    Harvest(gameData.Order(), {item});
    return timeline->IsPlaying();
  };
  EXPECT_TRUE(deliver(tomato, true));
  EXPECT_FALSE(deliver(pumpkin, true)) << "another item";
  EXPECT_FALSE(deliver(tomato, false)) << "delivered without a flight";
  // Each refused case differs from the accepted one in a single condition. Fever is therefore
  // ended again before the game mode changes, or the last check could pass because of fever.
  gameData.FeverData().DoFeverMode(10);
  EXPECT_FALSE(deliver(tomato, true)) << "in fever";
  gameData.FeverData().ReturnNormalMode();
  gameData.SetGameMode(GameMode::Finish);
  EXPECT_FALSE(deliver(tomato, true)) << "after the play";
}

TEST_F(ChallengeDisplayTest, ANormalStageHidesTheChallengeDisplay) {
  StageData plain = MakeStage(orders);
  // The views were already set up for a challenge by the fixture, so this also covers going from a
  // challenge stage to a normal one with the same objects.
  gameData.SetUp(plain, 1);
  view->SetUp(gameData);
  box->SetUp(gameData);
  EXPECT_FALSE(view->Object().ActiveSelf());
  EXPECT_FALSE(box->Object().ActiveSelf());
}

}  // namespace
