// Where harvested blocks fly, read off a laid-out display over a real field
// camera: the ground point under the board of the block's order, the order
// area's middle in fever and for the challenge's own kind, the fever gauge
// for everything else; the points are taken once per play. And the badge
// pool: a badge over a world point on the guide canvas, back in the pool
// when its tween ends or when a new play cuts it short.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/presentation/tween_animator.h"
#include "framework/stage/display/orders/order_board_ui.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/stage/display/presentation/bonus_badge.h"
#include "framework/stage/display/presentation/cage_point_presenter.h"
#include "framework/stage/stage_fixture.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;

// Throws booked blocks and compares the ground points that come back with the centres of UI rects,
// by sending each point through the camera to screen pixels. SetUp builds the content database, UI
// system, camera, canvas and presenter. Play then deals the orders, sets up the order row and
// resets the presenter, and has to run before a test books or throws anything. The badge test
// needs no play: it uses just the camera and the guide canvas.
class ThrowTargets : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    // The canvas takes its size from the render screen, so that rect centres and camera
    // projections are in the same pixels and can be compared directly.
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>(
        [] { return engine::Vec2(engine::Screen::Width(), engine::Screen::Height()); }));
    auto& cam = engine::SceneObject::Create("FieldCamera");
    // From 6 units up and pitched down 50 degrees, the middle ray meets the ground 6 / tan 50,
    // about 5.03 units, ahead: close to the world origin. Screen points low on the canvas
    // therefore still fall on ground in front of the camera.
    cam.SetPosition({0, 6, -5});
    cam.SetLocalEuler({50, 0, 0});
    camera = &cam.AddComponent<engine::Camera>();
    camera->isMain = true;

    canvas = &engine::SceneObject::Create("Display");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    gauge = &Rect("FeverGauge", {0, 0}, {220, 90}, {300, 60});
    area = &Rect("OrderArea", {0.5f, 0}, {0, 140}, {600, 220});
    guides = &Rect("Guides", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Rect gives both anchors the same point; spreading them from 0 to 1 with a zero sizeDelta
    // stretches the guides over the whole canvas.
    guides->anchorMin = {0, 0};
    guides->anchorMax = {1, 1};
    guideCanvas = &guides->Object().AddComponent<OrderCanvasGuideCreator>();
    guideCanvas->canvas = guides;

    presenter = &engine::SceneObject::Create("CagePoints").AddComponent<CagePointPresenter>();
    presenter->feverGauge = gauge;
    presenter->orderRect = area;
  }
  void TearDown() override {
    // The bundle manager is reached through static calls, so what it loaded is let go here, before
    // this test's engine and database are gone.
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }
  // With both anchors at one point the rect doesn't stretch with its parent, so sizeDelta is its
  // full size: the gauge is 300 by 60 on a screen of any shape.
  engine::ui::RectTransform& Rect(const std::string& name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    auto& o = engine::SceneObject::Create(name);
    o.SetParent(canvas);
    auto& r = o.AddComponent<engine::ui::RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }
  // One play with the shipped order row over three orders.
  void Play(bool challenge = false) {
    stage = MakeStage(orders);
    stage.sproutlingChallengeData.isChallengeMode = challenge;
    // The row is instantiated and initialized by the first Play only. A second Play in the same
    // test acts as a retry, setting up the same row and presenter again.
    if (!row) {
      row = db->LoadTemplate("Templates/Stage/Orders/OrderListView")
                ->Instantiate(canvas)
                .GetComponent<OrderListViewPresenter>();
      ASSERT_NE(row, nullptr);
      row->Initialize(gameData, nullptr);
      presenter->orderListView = row->orderListView;
    }
    // The order of these steps matters: the game data is set up, the deck chosen and every visible
    // slot given its order before the row is set up to show them.
    gameData.SetUp(stage, 1);
    gameData.Order().GameOrder().ChangeDeck(1);
    for (int i = 0; i < gameData.Order().GameOrder().VisibleCount(); ++i)
      gameData.Order().GameOrder().SetNextOrder(i);
    row->SetUp(gameData);
    // This makes the presenter forget the points of the play before; without it a retry would go
    // on throwing at the old ones.
    presenter->SetUp();
    gameData.SetGameMode(GameMode::Playing);
    // Board rects are read only after these frames, once the row has been through real updates.
    Frames(2);
  }
  // A block of that kind, booked as a harvest would be.
  HarvestItemPtr Booked(const FieldItemTypeData* kind) {
    HarvestItemPtr block = Block(book.Item(kind), 1);
    // Booking settles the order that the block's resultData holds: tomato finds one of the three,
    // while carrot, which is in none, is left with a null order.
    gameData.Order().PreHarvestProc({block});
    return block;
  }
  // Where a field point shows on screen.
  engine::Vec2 OnScreen(engine::Vec3 p) const {
    const engine::Vec3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  static engine::Vec2 Centre(const engine::SceneObject& o) {
    return o.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  }
  // A pixel alone doesn't fix a world point, since every point along the same camera ray projects
  // onto it. The height check pins the point to the ground, and the projected one may then be off
  // by up to a pixel.
  void ExpectUnder(engine::Vec3 p, engine::Vec2 screen, const char* what) const {
    EXPECT_NEAR(p.y, 0, 1e-3f) << what << ": on the ground";
    EXPECT_NEAR(glm::distance(OnScreen(p), screen), 0, 1.0f) << what;
  }

  // The pointers own nothing: the objects belong to the engine and its scene, and SetUp finds or
  // makes them anew for each test.
  engine::ContentDatabase* db = nullptr;
  engine::Camera* camera = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::ui::RectTransform* gauge = nullptr;
  engine::ui::RectTransform* area = nullptr;
  engine::ui::RectTransform* guides = nullptr;
  OrderCanvasGuideCreator* guideCanvas = nullptr;
  CagePointPresenter* presenter = nullptr;
  OrderListViewPresenter* row = nullptr;
  // Members are initialized in the order they are declared, so the book has to stay above the
  // kinds and orders that are drawn from it.
  Book book;
  const FieldItemTypeData* tomato = book.Kind(ItemType::Crop);
  const FieldItemTypeData* pumpkin = book.Kind(ItemType::Crop);
  const FieldItemTypeData* eggplant = book.Kind(ItemType::Crop);
  // Left out of the orders below on purpose: it is the kind that fills none.
  const FieldItemTypeData* carrot = book.Kind(ItemType::Crop);
  OrderListData& orders = book.Orders({{tomato, 12}, {pumpkin, 18}, {eggplant, 6}});
  StageData stage;
  GameData gameData;
};

// The three slots are tried in turn with the item that the current order set holds for each, so
// the test doesn't depend on how the deck was dealt.
TEST_F(ThrowTargets, ABlockFliesUnderTheBoardOfItsOrderAndOneThatFillsNoneToTheGauge) {
  Play();
  const GameOrderSet& set = gameData.Order().GameOrder().CurrentOrder();
  ASSERT_EQ(set.orders.size(), 3u);
  OrderListView& list = *row->orderListView;
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const HarvestItemPtr block = Booked(set.orders[slot]->item);
    // Makes sure the booking went to this very slot; otherwise the comparison with its board would
    // prove nothing.
    ASSERT_EQ(gameData.Order().GameOrder().GetOrderIndex(block->resultData->Order().get()), slot);
    const engine::Vec3 p = presenter->GetCagePos(gameData, *block);
    ExpectUnder(p, Centre(list.Board(slot)->Object()), "under the slot's board");
    // Exact equality holds because both overloads answer with the same stored point.
    EXPECT_EQ(p, presenter->GetCagePos(slot));
  }
  // Rising x from slot to slot rules out one shared point for all boards.
  EXPECT_LT(presenter->GetCagePos(0).x, presenter->GetCagePos(1).x);
  EXPECT_LT(presenter->GetCagePos(1).x, presenter->GetCagePos(2).x);

  const HarvestItemPtr stray = Booked(carrot);
  EXPECT_EQ(stray->resultData->Order(), nullptr);
  ExpectUnder(presenter->GetCagePos(gameData, *stray), Centre(gauge->Object()), "no order: the fever gauge");
}

// Both blocks are booked before fever begins, so one has an order and the other has none. Fever
// overrides either case.
TEST_F(ThrowTargets, InFeverEverythingGoesToTheOrderAreasMiddle) {
  Play();
  const HarvestItemPtr booked = Booked(tomato);
  const HarvestItemPtr stray = Booked(carrot);
  gameData.FeverData().DoFeverMode(20);
  ASSERT_TRUE(gameData.FeverData().IsOnFeverMode());
  for (const HarvestItemPtr& b : {booked, stray})
    ExpectUnder(presenter->GetCagePos(gameData, *b), Centre(area->Object()), "fever");
}

// Tomato is in the order list of this play too, yet on a challenge stage it goes to the gauge and
// not to a board.
TEST_F(ThrowTargets, OnAChallengeStageOnlyTheChallengesKindGoesToTheMiddle) {
  Play(true);
  gameData.Order().ChallengeOrder().SetOrder(OrderData(pumpkin, 1), 2, 20, 500);
  ExpectUnder(presenter->GetCagePos(gameData, *Booked(pumpkin)), Centre(area->Object()), "the challenge's kind");
  ExpectUnder(presenter->GetCagePos(gameData, *Booked(tomato)), Centre(gauge->Object()), "another kind");
}

TEST_F(ThrowTargets, ThePointsAreTakenAtTheFirstThrowOfAPlayAndARetryTakesThemAgain) {
  Play();
  // Setting up a play measures nothing; the first GetCagePos does.
  EXPECT_FALSE(presenter->HasCagePositions());
  const HarvestItemPtr stray = Booked(carrot);
  const engine::Vec3 first = presenter->GetCagePos(gameData, *stray);
  EXPECT_TRUE(presenter->HasCagePositions());

  // The gauge moves in mid-play from (220, 90) to (600, 300). The next throw must still get the
  // old point, and the one after the retry the new.
  gauge->anchoredPosition = {600, 300};
  Frames(1);
  EXPECT_EQ(presenter->GetCagePos(gameData, *stray), first) << "kept for the play";
  Play();
  EXPECT_FALSE(presenter->HasCagePositions()) << "a retry forgets them";
  const engine::Vec3 moved = presenter->GetCagePos(gameData, *Booked(carrot));
  EXPECT_NE(moved, first);
  ExpectUnder(moved, Centre(gauge->Object()), "where the gauge stands now");
}

TEST_F(ThrowTargets, ABadgeShowsOverItsWorldPointAndGoesBackToItsPool) {
  auto& holder = db->LoadTemplate("Templates/Stage/Display/BonusBadgePool")
                     ->Instantiate(nullptr)
                     .GetComponent<BonusBadgePoolHolder>()
                     ->Object();
  BonusBadgePoolHolder& badges = *holder.GetComponent<BonusBadgePoolHolder>();
  badges.Initialize();
  badges.SetUp();
  // Ten badges at one a frame need ten frames; two are to spare.
  Frames(12);
  EXPECT_EQ(badges.Pool().Count(), 10) << "preloaded, one a frame";

  const auto* icon = db->Load<engine::Sprite>("Art/Stage/Display/Presentation/RankBadge_3");
  ASSERT_NE(icon, nullptr);
  // This point is 0.4 above the ground, so the badge is compared with its projection directly and
  // not through ExpectUnder, which wants a height of 0.
  const engine::Vec3 world{0.5f, 0.4f, 1};
  badges.ShowBadge(world, icon);
  ASSERT_EQ(badges.ShownCount(), 1u);
  ASSERT_EQ(guides->Object().ChildCount(), 1u) << "shown on the guide canvas";
  engine::SceneObject& shown = guides->Object().Child(0);
  BonusBadge& badge = *shown.GetComponent<BonusBadge>();
  EXPECT_EQ(badge.badge->sprite, icon);
  EXPECT_EQ(badge.badge->Object().GetComponent<engine::ui::RectTransform>()->sizeDelta, icon->size);
  Frames(1);
  EXPECT_NEAR(glm::distance(Centre(shown), OnScreen(world)), 0, 1.5f) << "over the world point";

  // Two seconds outlast the badge's tween. The pool's count is 10 again afterwards, so the badge
  // was returned and not destroyed.
  Seconds(2);
  EXPECT_EQ(badges.ShownCount(), 0u);
  EXPECT_EQ(guides->Object().ChildCount(), 0u);
  EXPECT_EQ(badges.Pool().Count(), 10);

  // A new play cuts a showing badge short: it comes home, and the canvas's own clearing finds nothing of it.
  badges.ShowBadge(world, icon);
  Seconds(0.3f);
  // The pool is set up before the guide canvas, so the badge has already left the canvas when that
  // clears its children.
  badges.SetUp();
  guideCanvas->SetUp();
  Frames(2);
  EXPECT_EQ(badges.ShownCount(), 0u);
  EXPECT_EQ(badges.Pool().Count(), 10);
  badges.ShowBadge(world, icon);
  EXPECT_EQ(guides->Object().ChildCount(), 1u) << "the returned badge is used again";
}

}  // namespace
