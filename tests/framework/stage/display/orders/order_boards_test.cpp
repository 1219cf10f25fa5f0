// The shipped order row on a stage's display canvas, driven by the real order
// holder and updater and by real frames: which order each board shows, its
// counts and crate, completion, shipment and the next order coming in, the
// bonus effects, the fever slide, the carried-group feedback, the challenge
// stage's hand-over, and the guide canvas.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/orders/game_order_updater.h"
#include "framework/stage/stage_fixture.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;

// SetUp makes the engine systems, an empty stage canvas and three item kinds; a test then calls
// Play with its orders to get a running row. The raw pointers refer to objects held by the
// engine's world and content database, so they are good only until TearDown.
class OrderBoardsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    // The directory comes from the database, which therefore has to be added first.
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    // The lambda reads `screen` whenever the size is asked for, so a test resizes the screen by
    // assigning to that member.
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>([this] { return screen; }));
    canvas = &engine::SceneObject::Create("StageCanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    scaler = &canvas->AddComponent<engine::ui::CanvasScaler>();
    // With 1 the canvas scales by the screen's height, with 0 by its width; the test of screen
    // shapes switches between them.
    scaler->matchWidthOrHeight = 1;
    tomato = db->Load<FieldItemTypeData>("Game/Items/Kinds/Tomato");
    pumpkin = db->Load<FieldItemTypeData>("Game/Items/Kinds/Pumpkin");
    eggplant = db->Load<FieldItemTypeData>("Game/Items/Kinds/Eggplant");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the three
    // kinds without checking them again.
    ASSERT_TRUE(tomato && pumpkin && eggplant);
  }
  void TearDown() override {
    // The bundle manager is reached through static calls, so what it has loaded would otherwise
    // stay on into the next test.
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }

  // A play of the shipped row on orders of the given decks.
  void Play(OrderListData& orders, bool challenge = false) {
    stage = MakeStage(orders);
    stage.sproutlingChallengeData.isChallengeMode = challenge;
    const engine::ObjectTemplate* row = db->LoadTemplate("Templates/Stage/Orders/OrderListView");
    ASSERT_NE(row, nullptr);
    presenter = row->Instantiate(canvas).GetComponent<OrderListViewPresenter>();
    ASSERT_NE(presenter, nullptr);
    list = presenter->orderListView.Get();
    const engine::ObjectTemplate* box = db->LoadTemplate("Templates/Stage/Challenge/ChallengeBoxView");
    ASSERT_NE(box, nullptr);
    challengeBox = box->Instantiate(canvas).GetComponent<ChallengeBoxView>();
    // The box is an instance of its own template, so it has to be joined to the presenter by hand,
    // before Initialize and SetUp; on a challenge stage the presenter hands the row's part over to
    // it.
    presenter->challengeBoxView = challengeBox;
    updater = &engine::SceneObject::Create("Orders").AddComponent<GameOrderUpdater>();
    // The game data takes the stage before the updater and the presenter receive it. The mode
    // turns to Playing only once both are set up, so that no frame of play meets a half-built row.
    gameData.SetUp(stage, 1);
    presenter->Initialize(gameData, nullptr);
    updater->SetUp(gameData);
    presenter->SetUp(gameData);
    gameData.SetGameMode(GameMode::Playing);
    Frames(2);
  }

  const FieldItemData* ItemOf(const FieldItemTypeData* kind) { return book.Item(kind); }
  // Looks the slot up anew on each call, so after a shipment it gives the next order's board. A
  // test that wants to follow the old board has to keep its own pointer.
  OrderBoardUI& Board(int i) {
    OrderBoardUI* b = list->Board(i);
    EXPECT_NE(b, nullptr) << "slot " << i;
    return *b;
  }
  // Joins the two counters as delivered over wanted: a fresh order for 12 reads "0/12".
  static std::string Count(OrderBoardUI& b) { return b.counterLeft.Get()->text + "/" + b.counterRight.Get()->text; }
  // Counts the direct children of the effect view that are active and have `name` somewhere in
  // their own name. Effects that lie unused in their pool are inactive and do not count.
  int ActiveEffects(const std::string& name) const {
    engine::SceneObject& effects = list->orderEffectView.Get()->Object();
    int n = 0;
    for (std::size_t i = 0; i < effects.ChildCount(); ++i)
      if (effects.Child(i).ActiveSelf() && effects.Child(i).Name().find(name) != std::string::npos) ++n;
    return n;
  }
  // Steps until `done` holds, at most `seconds`.
  template <class F>
  bool StepUntil(F done, float seconds) {
    // Allows 60 steps to the second, so 5 seconds are 300 frames. `done` is asked before each
    // step, which lets a caller also use it to record something on each frame.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
      Frames(1);
    return done();
  }

  engine::Vec2 screen{1920, 1080};
  engine::ui::CanvasScaler* scaler = nullptr;
  engine::ContentDatabase* db = nullptr;
  engine::SceneObject* canvas = nullptr;
  const FieldItemTypeData* tomato = nullptr;
  const FieldItemTypeData* pumpkin = nullptr;
  const FieldItemTypeData* eggplant = nullptr;
  Recorder recorder;
  Book book;
  // The stage and the game data are members, not locals of Play, because the row and the updater
  // go on working with them in the frames a test steps later.
  StageData stage;
  GameData gameData;
  OrderListViewPresenter* presenter = nullptr;
  OrderListView* list = nullptr;
  ChallengeBoxView* challengeBox = nullptr;
  GameOrderUpdater* updater = nullptr;
};

TEST_F(OrderBoardsTest, EachSlotShowsItsOrderInARowCentredOnTheShelf) {
  Play(book.Orders({{tomato, 12}, {pumpkin, 18}, {eggplant, 6}}));
  ASSERT_EQ(list->VisibleBoards().size(), 3u);
  const FieldItemTypeData* kinds[] = {tomato, pumpkin, eggplant};
  const char* counts[] = {"0/12", "0/18", "0/6"};
  const float step = list->boardInterval.x;
  ASSERT_GT(step, 200.0f) << "room for a card between neighbours";
  // Three boards are centred on the row's origin, so the outer two lie one interval to each side
  // of it.
  const float xs[] = {-step, 0, step};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    OrderBoardUI& b = Board(i);
    EXPECT_EQ(Count(b), counts[i]);
    EXPECT_FLOAT_EQ(DisplayLocalPosition(b.Object()).x, xs[i]);
    EXPECT_EQ(b.iconImg.Get()->sprite, db->Load<engine::Sprite>("Art/Field/Crops/Crop_" +
                                                                std::string(i == 0   ? "Tomato"
                                                                            : i == 1 ? "Pumpkin"
                                                                                     : "Eggplant") +
                                                                "_3"));
    EXPECT_EQ(b.frameImg.Get()->color, kinds[i]->colorData->ItemColor());
    EXPECT_EQ(b.iconBox.Get()->sprite, db->Load<engine::Sprite>("Art/Stage/Display/Orders/Order_Crate_Wood"));
    EXPECT_FALSE(b.lidImg.Get()->Object().ActiveSelf());
    EXPECT_FALSE(b.IsStamped());
  }
  // The boards stand on the shelf in the bottom middle of the screen.
  const auto& r = Board(1).Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
  // 960 is half of the 1920 pixel screen width.
  EXPECT_NEAR(r.Center().x, 960, 1);
  EXPECT_LT(r.y + r.height, 1080 * 0.3f);
  EXPECT_GT(r.y, 0);
}

TEST_F(OrderBoardsTest, TheRowAndTheChallengeBalloonKeepOnScreenOnEveryShape) {
  Play(book.Orders({{tomato, 12}, {pumpkin, 18}, {eggplant, 6}}));
  auto* challenge = db->LoadTemplate("Templates/Stage/Challenge/SproutlingChallengeView")
                        ->Instantiate(canvas)
                        .GetComponent<SproutlingChallengeView>();
  auto* balloon = challenge->orderBaloon.Get()->Object().GetComponent<engine::ui::RectTransform>();
  auto* view = challenge->Object().GetComponent<engine::ui::RectTransform>();
  challenge->orderBaloon.Get()->Object().SetActive(true);  // as while a challenge runs
  for (engine::Vec2 size : {engine::Vec2(1920, 1080), engine::Vec2(1440, 1080), engine::Vec2(2520, 1080),
                            engine::Vec2(1080, 1920), engine::Vec2(1280, 720)}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    screen = size;
    // The stage's canvas keeps the 16:9 width on screens narrower than that, and the height on wider ones.
    scaler->matchWidthOrHeight = size.y / size.x > 1080.0f / 1920.0f ? 0.0f : 1.0f;
    // The rects have to be laid out for the new size and scale before they are read.
    Frames(1);
    for (int i = 0; i < 3; ++i) {
      const auto& r = Board(i).Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, size.x);
      EXPECT_GE(r.y, 0);
      EXPECT_LT(r.y + r.height, size.y * 0.3f);
    }
    const auto& b = balloon->ScreenRect();
    EXPECT_LE(b.x + b.width, size.x);
    EXPECT_GT(b.x, size.x * 0.5f);
    EXPECT_LE(b.y + b.height, size.y);
    // Screen rects are in pixels with y pointing up, so the 100 canvas units kept free at the top
    // are turned into pixels before they are taken off the screen's height.
    EXPECT_LE(view->ScreenRect().y + view->ScreenRect().height, size.y - 100 * scaler->ScaleFor(size))
        << "below the score";
  }
}

TEST_F(OrderBoardsTest, OneSlotStandsInTheMiddle) {
  Play(book.Orders({{tomato, 3}}, {}, {}, 1));
  ASSERT_EQ(list->VisibleBoards().size(), 1u);
  // With a single slot the centre of the row falls on the board itself, so there is no offset by
  // the interval.
  EXPECT_FLOAT_EQ(DisplayLocalPosition(Board(0).Object()).x, 0);
}

TEST_F(OrderBoardsTest, DeliveriesCountGrowTheCrateToTheLargestRankAndStampOnCompletion) {
  // 500 is more than the three deliveries bring together, so the first board can show growth
  // alone, without being stamped.
  Play(book.Orders({{tomato, 500}, {pumpkin, 3}, {eggplant, 6}}));
  const FieldItemData* t = ItemOf(tomato);
  OrderBoardUI& b = Board(0);
  struct Step {
    int rank, size;
    float scale;
  };
  int delivered = 0;
  // The crate follows the largest rank delivered so far: rank 2 gives size 2, the smaller rank 1
  // after it changes nothing, and rank 5 raises it to size 4. The scales fit 1 + 0.25 x (size -
  // 1), which is 1.25 for size 2 and 1.75 for size 4.
  for (const Step& s : {Step{2, 2, 1.25f}, Step{1, 2, 1.25f}, Step{5, 4, 1.75f}}) {
    Harvest(gameData.Order(), {Block(t, s.rank)});
    // The expected total is summed with the holder's own rule, so the text check stays right if
    // the worth of a rank changes.
    delivered += GameOrderHolder::CalcHarvestCount(s.rank);
    EXPECT_EQ(b.CurrentSize(), s.size) << "rank " << s.rank;
    EXPECT_EQ(Count(b), std::to_string(delivered) + "/500");
    Frames(30);  // the punch settles
    EXPECT_NEAR(b.boxParent.Get()->LocalScale().x, s.scale, 1e-4f);
    // Only the crate's face grows; its depth stays at 1.
    EXPECT_NEAR(b.boxParent.Get()->LocalScale().z, 1, 1e-4f);
  }
  EXPECT_FALSE(b.IsStamped());
  EXPECT_FLOAT_EQ(b.canvasGroup.Get()->alpha, 1);

  // The second order is met by three single deliveries; the stamp comes with the third only.
  OrderBoardUI& p = Board(1);
  const FieldItemData* pk = ItemOf(pumpkin);
  Harvest(gameData.Order(), {Block(pk, 1)});
  Harvest(gameData.Order(), {Block(pk, 1)});
  EXPECT_FALSE(p.IsStamped());
  Harvest(gameData.Order(), {Block(pk, 1)});
  EXPECT_TRUE(p.IsStamped());
  EXPECT_FLOAT_EQ(p.canvasGroup.Get()->alpha, 0.3f);
  Frames(30);
  // Taken after the stamp's animation has come to rest, so that a replay would show as a different
  // scale one frame after the repeated call.
  const engine::Vec3 settled = p.stampAnimator.Get()->Object().LocalScale();
  // A later refresh of a complete order changes nothing: the stamp is not played again.
  p.SetIsCompleted(true);
  Frames(1);
  EXPECT_EQ(p.stampAnimator.Get()->Object().LocalScale(), settled);
  EXPECT_FLOAT_EQ(p.canvasGroup.Get()->alpha, 0.3f);
  // Clearing has to undo the stamp and the fade together, because a board that went back to the
  // pool can be shown again for another order.
  p.SetIsCompleted(false);
  EXPECT_FALSE(p.IsStamped());
  EXPECT_FLOAT_EQ(p.canvasGroup.Get()->alpha, 1);
}

TEST_F(OrderBoardsTest, AShippedOrderIsCarriedOffAndTheNextOrderSlidesIn) {
  // The first three orders fill the slots. The fourth, for 9, waits its turn and appears as "0/9"
  // in the slot that is freed.
  Play(book.Orders({{tomato, 3}, {pumpkin, 18}, {eggplant, 6}, {tomato, 9}}));
  // Keeps hold of the old board, since Board(0) will name a different one after the shipment.
  OrderBoardUI* shipped = &Board(0);
  Harvest(gameData.Order(), {Block(ItemOf(tomato), 1), Block(ItemOf(tomato), 1), Block(ItemOf(tomato), 1)});
  ASSERT_TRUE(shipped->IsStamped());
  // The updater ships it once its booking time is over; the lid closes first.
  ASSERT_TRUE(StepUntil([&] { return shipped->lidImg.Get()->Object().ActiveSelf(); }, 5));
  EXPECT_TRUE(shipped->IsPlaying(OrderBoardUI::ShipmentAnimState));
  const auto& creatures = list->sproutlingView.Get()->Sproutlings();
  ASSERT_EQ(creatures.size(), 3u);
  EXPECT_FALSE(creatures[0].Get()->Object().ActiveSelf());
  // Then the slot's Sproutling comes and, at its lift, the next order comes in below the slot.
  ASSERT_TRUE(StepUntil([&] { return creatures[0].Get()->Object().ActiveSelf(); }, 2));
  // The creature and the board have different parents, so the board's world position is first
  // brought into the creature view's space; only x has to match.
  EXPECT_NEAR(creatures[0].Get()->Object().LocalPosition().x,
              list->sproutlingView.Get()->Object().InverseTransformPoint(shipped->Object().Position()).x, 1);
  // The slot changes hands when its board pointer changes, which happens while the old board is
  // still being carried off.
  ASSERT_TRUE(StepUntil([&] { return list->Board(0) != shipped; }, 2));
  OrderBoardUI& next = Board(0);
  EXPECT_EQ(Count(next), "0/9") << "the slot's next order";
  EXPECT_FALSE(next.IsStamped());
  EXPECT_FALSE(next.lidImg.Get()->Object().ActiveSelf());
  EXPECT_LT(DisplayLocalPosition(next.Object()).y, -100) << "it starts below its slot";
  Seconds(1.5f);
  EXPECT_NEAR(DisplayLocalPosition(next.Object()).y, 0, 0.5f);
  // The x is already the slot's own, as the new board slides in vertically only.
  EXPECT_FLOAT_EQ(DisplayLocalPosition(next.Object()).x, -list->boardInterval.x);
  // The shipped board has gone back to the pool, and the Sproutling has left.
  EXPECT_FALSE(shipped->Object().ActiveSelf());
  EXPECT_FALSE(creatures[0].Get()->Object().ActiveSelf());
  // The other slots never moved.
  EXPECT_EQ(Count(Board(1)), "0/18");
  EXPECT_EQ(Count(Board(2)), "0/6");
}

TEST_F(OrderBoardsTest, AShipmentInFeverReplacesTheBoardWithoutASproutling) {
  Play(book.Orders({{tomato, 3}, {pumpkin, 18}, {eggplant, 6}, {pumpkin, 7}}));
  // One rank 2 block is enough to complete the order for 3.
  Harvest(gameData.Order(), {Block(ItemOf(tomato), 2)});
  // Fever starts while the complete order still waits to be shipped (fever harvests book no orders).
  gameData.FeverData().DoFeverMode(10);
  // The old board pops and drops below the slot before the next order's board comes in.
  float lowest = 0;
  // The condition also serves as a recorder: it runs before every step, so the lowest point is
  // caught although no check stops there.
  ASSERT_TRUE(StepUntil(
      [&] {
        lowest = std::min(lowest, DisplayLocalPosition(list->Board(0)->Object()).y);
        return Count(*list->Board(0)) == "0/7";
      },
      8));
  EXPECT_LE(lowest, -259.0f);
  for (const auto& c : list->sproutlingView.Get()->Sproutlings())
    EXPECT_FALSE(c.Get()->Object().ActiveSelf()) << "no Sproutling in fever";
  Seconds(1);
  EXPECT_NEAR(DisplayLocalPosition(Board(0).Object()).y, 0, 0.5f);
}

TEST_F(OrderBoardsTest, BonusResultsThrowTheirEffects) {
  struct Case {
    const char* name;
    int count;
    // Each inner list is one harvest call and holds the ranks of the blocks in it, so {{1}, {2}}
    // is two deliveries and {{1, 2}} would be one.
    std::vector<std::vector<int>> batches;
    // What must be active right after the last harvest and, for the two later-checked counts of
    // the over effect, also 0.25 seconds on. After a one-shot the over effect holds back, so it is
    // 0 at first and 1 later.
    int oneShotAtOnce, overAtOnce, overLater;
  };
  const Case cases[] = {
      {"one-shot and over", 5, {{2}}, 1, 0, 1},
      {"over alone", 6, {{1}, {2}}, 0, 1, 1},
      {"plain", 3, {{1}, {1}, {1}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(book.Orders({{tomato, c.count}}, {}, {}, 1));
    Frames(10);  // the pools preload
    ASSERT_EQ(ActiveEffects("OneShot") + ActiveEffects("Over"), 0);
    for (const auto& ranks : c.batches) {
      HarvestBatch batch;
      for (int r : ranks)
        batch.push_back(Block(ItemOf(tomato), r));
      Harvest(gameData.Order(), batch);
    }
    // Checked before a frame is stepped, so the effect has to start within the harvest call
    // itself.
    EXPECT_EQ(ActiveEffects("OneShot"), c.oneShotAtOnce);
    EXPECT_EQ(ActiveEffects("Sparkles"), c.oneShotAtOnce) << "the one-shot's glints fly with it";
    EXPECT_EQ(ActiveEffects("Over"), c.overAtOnce);
    Seconds(0.25f);
    EXPECT_EQ(ActiveEffects("Over"), c.overLater);
    Seconds(1.5f);
    EXPECT_EQ(ActiveEffects("OneShot") + ActiveEffects("Over") + ActiveEffects("Sparkles"), 0)
        << "every effect went back to its pool";
    // Each case plays anew on the same canvas, so the row, the box and the updater of this one
    // have to go first. The frame after it lets their removal take effect.
    engine::World::Get().Destroy(presenter->Object());
    engine::World::Get().Destroy(challengeBox->Object());
    engine::World::Get().Destroy(updater->Object());
    Frames(1);
  }
}

TEST_F(OrderBoardsTest, FeverSlidesTheRowAwayOnlyWhilePlaying) {
  Play(book.Orders({{tomato, 3}, {pumpkin, 18}, {eggplant, 6}}));
  const engine::Vec3 home = presenter->DefaultPos();
  auto y = [&] { return DisplayLocalPosition(presenter->Object()).y; };
  gameData.FeverData().DoFeverMode(10);
  Seconds(1);
  // The row slides 260 units down from its home position.
  EXPECT_NEAR(y(), home.y - 260, 0.5f);
  gameData.FeverData().ReturnNormalMode();
  Seconds(1);
  EXPECT_NEAR(y(), home.y, 0.5f);
  gameData.FeverData().DoFeverMode(10);
  Seconds(1);
  // A fever that ends after the play is over leaves the row where it is.
  gameData.SetGameMode(GameMode::Finish);
  gameData.FeverData().ReturnNormalMode();
  Seconds(1);
  EXPECT_NEAR(y(), home.y - 260, 0.5f);
  // A new play puts it back at once.
  presenter->SetUp(gameData);
  // No frame has passed since SetUp, so the row must have been placed and not slid; hence the much
  // tighter tolerance.
  EXPECT_NEAR(y(), home.y, 1e-4f);
}

TEST_F(OrderBoardsTest, CarryingAHarvestableGroupPulsesTheBoardsInStep) {
  Play(book.Orders({{tomato, 3}, {pumpkin, 18}, {eggplant, 6}}));
  auto pulsing = [&](int i) { return Board(i).IsPlaying(OrderBoardUI::HarvestableAnimState); };
  // Each frame of play asks what the main player carries: here a harvestable group away from the harvest area.
  presenter->SetCarriedSource([](const PlayerController*) {
    // The leading true says that the group can be harvested.
    return CarriedHarvestable{true, {0, 0, 0}, std::nullopt};
  });
  Frames(1);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(pulsing(i));
  // Ten frames lead into the pulse, where the scale is above its resting 1. At rest the boards
  // would agree in scale even if they were out of step.
  Frames(10);
  const float s0 = Board(0).boxRoot.Get()->LocalScale().x;
  EXPECT_GT(s0, 1.0f);
  for (int i = 1; i < 3; ++i)
    EXPECT_FLOAT_EQ(Board(i).boxRoot.Get()->LocalScale().x, s0) << "in phase";
  EXPECT_EQ(Board(0).objectShaker.Get()->State(), ShakeState::Contract);
  // Not the tutorial stage: no finger, no area glow.
  EXPECT_FALSE(list->orderListViewAnimator.Get()->tapFingerView.Get()->Object().ActiveSelf());

  // Over the harvest area the boards stop pulsing and swell.
  gameData.SetGameMode(GameMode::Finish);
  // The first argument says whether a harvestable group is carried, the second whether it is over
  // the harvest area.
  presenter->UpdateHarvestableFeedback(true, true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(pulsing(i));
    EXPECT_EQ(Board(i).boxRoot.Get()->LocalScale().x, 1.0f);
    EXPECT_EQ(Board(i).objectShaker.Get()->State(), ShakeState::Expand);
  }
  presenter->UpdateHarvestableFeedback(false, false);
  EXPECT_EQ(Board(0).objectShaker.Get()->State(), ShakeState::Contract);
  // With nothing carried the timer that keeps the boards in step is back at zero, so the next
  // pulse starts from its beginning.
  EXPECT_FLOAT_EQ(list->orderListViewAnimator.Get()->AnimSyncTimer(), 0);
}

TEST_F(OrderBoardsTest, AChallengeStageHandsTheRowToTheChallengeBox) {
  Play(book.Orders({{tomato, 3}}), true);
  // The row, its creatures and its effects are separate objects, and each has to be switched off.
  EXPECT_FALSE(list->Object().ActiveSelf());
  EXPECT_FALSE(list->sproutlingView.Get()->Object().ActiveSelf());
  EXPECT_FALSE(list->orderEffectView.Get()->Object().ActiveSelf());
  EXPECT_TRUE(list->VisibleBoards().empty());
  ASSERT_TRUE(challengeBox->Object().ActiveSelf());
  // The same feedback call that drives the boards on a normal stage reaches the box's shaker here.
  presenter->UpdateHarvestableFeedback(true, true);
  EXPECT_EQ(challengeBox->shaker.Get()->State(), ShakeState::Expand);
  presenter->UpdateHarvestableFeedback(true, false);
  EXPECT_EQ(challengeBox->shaker.Get()->State(), ShakeState::Contract);
}

TEST_F(OrderBoardsTest, TheGuideCanvasPlacesGuidesOverTheFieldAndKeepsOneInstance) {
  auto& cam = engine::SceneObject::Create("FieldCamera");
  cam.SetPosition({0, 10, -10});
  // From 10 up and 10 back, a tilt of 45 degrees points the camera straight at the origin. The
  // point {0, 10, -20} used below lies 10 behind it at the same height.
  cam.SetLocalEuler({45, 0, 0});
  auto& camera = cam.AddComponent<engine::Camera>();
  auto& first = engine::SceneObject::Create("Guides", canvas);
  first.AddComponent<engine::ui::RectTransform>().anchorMax = {1, 1};
  // Anchors from 0 to 1 with no size of its own stretch the rect over the whole canvas.
  first.GetComponent<engine::ui::RectTransform>()->anchorMin = {0, 0};
  first.GetComponent<engine::ui::RectTransform>()->sizeDelta = {0, 0};
  auto& creator = first.AddComponent<OrderCanvasGuideCreator>();
  creator.mainCamera = &camera;
  creator.canvas = first.GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(OrderCanvasGuideCreator::Instance(), &creator);
  Frames(1);

  engine::Vec2 local;
  ASSERT_TRUE(creator.WorldToCanvasLocalPos({0, 0, 0}, local));
  const engine::Vec3 screen = camera.WorldToScreenPoint({0, 0, 0});
  const auto& r = creator.canvas.Get()->ScreenRect();
  // The expected value is the pixel offset from the rect's centre, turned into units of a canvas
  // 1080 high. At a pixel height of 1080 the factor is 1.
  EXPECT_NEAR(local.x, (screen.x - r.Center().x) * (1080.0f / r.height), 0.5f);
  EXPECT_FALSE(creator.WorldToCanvasLocalPos({0, 10, -20}, local)) << "behind the camera";
  // A failed conversion also resets the output, so the result of the earlier successful call does
  // not linger in it.
  EXPECT_EQ(local, engine::Vec2(0, 0));

  const engine::ObjectTemplate* badge = db->LoadTemplate("Templates/Stage/Orders/OrderBonusOver");
  engine::SceneObject& guide = creator.CreateGuide(*badge, {0, 10, -20});
  EXPECT_EQ(guide.Parent(), &first);
  EXPECT_EQ(DisplayLocalPosition(guide), engine::Vec3(0, 0, 0)) << "a failed conversion puts it at zero";
  creator.SetUp();
  Frames(1);
  EXPECT_EQ(first.ChildCount(), 0u) << "a new play clears the last play's guides";

  // A second creator replaces the first.
  auto& second = engine::SceneObject::Create("Guides2", canvas).AddComponent<OrderCanvasGuideCreator>();
  EXPECT_EQ(OrderCanvasGuideCreator::Instance(), &second);
  Frames(1);
  // Only the older creator's component is removed, and that shows after a frame; its object and
  // the rect on it stay.
  EXPECT_EQ(first.GetComponent<OrderCanvasGuideCreator>(), nullptr);
  engine::World::Get().Destroy(second.Object());
  Frames(1);
  // Destroying the current creator clears the instance, so callers get null and not a pointer to a
  // dead component.
  EXPECT_EQ(OrderCanvasGuideCreator::Instance(), nullptr);
}

}  // namespace

namespace {

using namespace stage_test;

TEST_F(OrderBoardsTest, ASlotWithoutASproutlingStillGetsItsNextOrder) {
  Play(book.Orders({{tomato, 3}, {pumpkin, 18}, {eggplant, 6}, {pumpkin, 9}}));
  // Fewer carrier templates than slots: the last slot has none.
  auto* creatures = list->sproutlingView.Get();
  // The creatures are made from this list in SetUp, which therefore has to run again after the
  // list is cut to two.
  creatures->prefabs.resize(2);
  creatures->SetUp(gameData);
  ASSERT_EQ(creatures->Sproutlings().size(), 2u);
  Harvest(gameData.Order(), {Block(ItemOf(eggplant), 2)});
  // Elsewhere the next order comes in at the creature's lift. Slot 2 has no creature to give that
  // signal, so without another way through, the shipped board would hold the slot for good.
  ASSERT_TRUE(StepUntil([&] { return Count(*list->Board(2)) == "0/9"; }, 8));
  Seconds(1);
  EXPECT_NEAR(DisplayLocalPosition(Board(2).Object()).y, 0, 0.5f);
}

}  // namespace

namespace {

using namespace stage_test;

TEST_F(OrderBoardsTest, OnTheTutorialStageTheFingerAndTheAreaGlowPointTheWay) {
  auto& holder = engine::SceneObject::Create("GameStageHolder").AddComponent<CorvatApp::GameStageHolder>();
  // The name "1-1" makes this the tutorial stage. The holder is made before Play so that the row
  // can find it when it is set up; the other tests have none and show no finger.
  holder.SetStage(nullptr, 1, "", "1-1");
  Play(book.Orders({{tomato, 3}, {pumpkin, 18}, {eggplant, 6}}));
  OrderListViewAnimator* animator = list->orderListViewAnimator.Get();
  ASSERT_TRUE(animator->IsTutorialStage());
  ASSERT_NE(animator->harvestableAreaEffect.Get(), nullptr) << "the shipped row marks its harvest area";
  engine::SceneObject& glow = *animator->harvestableAreaEffect.Get();
  EXPECT_FALSE(glow.ActiveSelf());
  engine::SceneObject& finger = animator->tapFingerView.Get()->Object();
  gameData.SetGameMode(GameMode::Finish);  // the frames' own feedback stays out of it
  presenter->UpdateHarvestableFeedback(true, false);
  EXPECT_TRUE(finger.ActiveSelf());
  EXPECT_TRUE(glow.ActiveSelf());
  // The harvest area is the field under the row's rect: the marker lies over that rect.
  Frames(1);
  // Finger and glow are already on, so the marker has a laid-out rect to compare. The sizes are
  // checked along with the corner, as a marker of another size could share that corner.
  const engine::ui::UiRect& area = presenter->Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
  const engine::ui::UiRect& marked = glow.GetComponent<engine::ui::RectTransform>()->ScreenRect();
  EXPECT_GT(area.width, 0);
  EXPECT_NEAR(marked.x, area.x, 0.5f);
  EXPECT_NEAR(marked.y, area.y, 0.5f);
  EXPECT_NEAR(marked.width, area.width, 0.5f);
  EXPECT_NEAR(marked.height, area.height, 0.5f);
  presenter->UpdateHarvestableFeedback(true, true);
  EXPECT_FALSE(finger.ActiveSelf());
  EXPECT_FALSE(glow.ActiveSelf());
  // Switches both on again, so that the checks after SetUp prove that a new play clears them.
  presenter->UpdateHarvestableFeedback(true, false);
  presenter->SetUp(gameData);
  EXPECT_FALSE(finger.ActiveSelf()) << "a new play starts without them";
  EXPECT_FALSE(glow.ActiveSelf());
}

}  // namespace
