// The fever display from its shipped templates, driven by the real orders and
// fever controller through real frames: the gauge's fill by points and by
// fever time, the PowerPlus look, the overlay's three stages, the fever box's
// appearance and its harvest hook into the stage field.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../display_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_player.h"
#include "framework/stage/display/fever/fever_box.h"
#include "framework/stage/display/fever/fever_gauge_view.h"
#include "framework/stage/display/fever/fever_mode_view.h"
#include "framework/stage/fever/fever_mode_controller.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/tuning/game_data_fever_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using CorvatApp::HelperSproutlingEffectFlag;
using Mode = FeverModeData::Mode;
using Stage3 = FeverModeView::FeverStage;

// The touch player as the fever box sees it.
class CarryingPlayer : public TouchPlayer {
 public:
  bool carrying = false;
  // Recorded with each harvest, so a test can tell that the box passed on the dragging player's
  // id.
  int id = 2;
  void Initialize(Stage*, engine::SceneObject&, GameData&) override {}
  // Every play starts with empty hands, whatever the test last set.
  void SetUp() override { carrying = false; }
  bool IsOnPickUp() const override { return carrying; }
  int GamePlayerID() const override { return id; }
  static void Describe(engine::Describer<CarryingPlayer>&) {}
};

// The stage field as the fever box sees it: every cell is harvestable.
class HarvestField : public engine::Component, public IFeverBoxStage {
 public:
  StageMapInfo map;
  std::vector<std::pair<engine::Vec2i, int>> harvests;
  const StageMapInfo& MapInfo() const override { return map; }
  // Notes the cell and the player and reports success each time, so the length of the list is the
  // number of harvest calls.
  bool HarvestAt(engine::Vec2i offset, int playerID) override {
    harvests.emplace_back(offset, playerID);
    return true;
  }
  static void Describe(engine::Describer<HarvestField>&) {}
};

// Holds the real orders and fever controller but makes no view. A test or a derived fixture fills
// gauge_ or presenter_, and StartPlay sets up whichever is not null.
class FeverDisplay : public display_testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    tuning_ = db_->Load<GameDataFeverData>("Game/Excel/GameDataFeverData");
    ASSERT_NE(tuning_, nullptr);
    stage_.orderListData = db_->Load<OrderListData>("Game/Orders/FarmField01");
    tomato_ = db_->Load<CorvatApp::Harvest::FieldItemData>("Game/Items/Crops/Tomato3");
    ASSERT_TRUE(stage_.orderListData && tomato_);
    engine::SceneObject& c = engine::SceneObject::Create("Controller");
    controller_ = &c.AddComponent<FeverModeController>();
    // The controller is added to a bare object, not made from a template, so its tuning data must
    // be assigned by hand before its SetUp is called in StartPlay.
    controller_->feverData = tuning_;
    controller_->sproutlingEffectData =
        db_->Load<GameDataSproutlingEffectData>("Game/Excel/GameDataSproutlingEffectData");
  }
  // One play in the stage presenter's order: game data, orders, fever, display; then playing.
  void StartPlay(HelperSproutlingEffectFlag flags = HelperSproutlingEffectFlag::None) {
    // A play can be started again in the same test. Going back to Wait first means the views are
    // set up outside of play, as in a retry.
    data_.SetGameMode(GameMode::Wait);
    data_.SetUp(stage_, 1);
    data_.SetSproutlingEffectFlags(flags);
    // The visible slots are filled from the deck so that deliveries find orders to count towards.
    data_.Order().GameOrder().ChangeDeck(1);
    for (int i = 0; i < data_.Order().GameOrder().VisibleCount(); ++i)
      data_.Order().GameOrder().SetNextOrder(i);
    controller_->SetUp(data_);
    if (gauge_) gauge_->SetUp();
    if (presenter_) presenter_->SetUp(data_);
    Play(GameMode::Playing);
  }
  // One block booked and delivered as a harvest would be.
  void Deliver(int rank, bool thrown = true) {
    // The same item object is first booked with PreHarvestProc and then delivered with
    // SetHarvestData, in that order. In these tests rank 2 counts as 6 items and rank 3 as 18.
    const HarvestBatch batch{std::make_shared<HarvestItemData>(tomato_, rank, 0, thrown)};
    data_.Order().PreHarvestProc(batch);
    data_.Order().SetHarvestData(batch[0]);
  }
  // Goes straight to the maximum points without any delivery, so the orders are untouched and the
  // overlay's count starts from 0.
  void StartFever() {
    data_.FeverData().SetFeverPoint(tuning_->FeverPointMax());
    ASSERT_TRUE(data_.FeverData().IsOnFeverMode());
  }

  const GameDataFeverData* tuning_ = nullptr;
  const CorvatApp::Harvest::FieldItemData* tomato_ = nullptr;
  StageData stage_;
  FeverModeController* controller_ = nullptr;
  FeverGaugeView* gauge_ = nullptr;
  FeverModeViewPresenter* presenter_ = nullptr;
};

TEST_F(FeverDisplay, TheGaugeFillsWithPointsThenDrainsWithTheFeverTimeAndBlinksThroughFever) {
  gauge_ = &MakeWith<FeverGaugeView>("Templates/Stage/Fever/FeverGauge");
  gauge_->Initialize(data_);
  StartPlay();
  auto* anim = gauge_->animationChanger->SimpleAnim();
  EXPECT_EQ(gauge_->Fill(), 0);

  Deliver(2);  // 6 tomatoes for an order of 2: 2 points and 4 beyond at 8
  const float points = data_.FeverData().FeverPoint().Value();
  // The points must lie strictly between 0 and the maximum, or the fill check below could pass on
  // an empty or a clamped gauge.
  ASSERT_GT(points, 0);
  ASSERT_LT(points, tuning_->FeverPointMax());
  EXPECT_FLOAT_EQ(gauge_->Fill(), points / tuning_->FeverPointMax());
  EXPECT_TRUE(anim->IsPlaying(FeverGaugeView::BlinkOneShotAnim)) << "each gain flashes";
  // The shake works on the scale over time, so some frames must pass before it can be seen.
  Frames(2);
  EXPECT_NE(gauge_->Object().LocalScale(), engine::Vec3(1)) << "and shakes";

  // The number of deliveries needed depends on the tuning and the orders, so the loop stops as
  // soon as fever begins and gives up after 20.
  for (int i = 0; i < 20 && !data_.FeverData().IsOnFeverMode(); ++i)
    Deliver(2);
  ASSERT_TRUE(data_.FeverData().IsOnFeverMode());
  EXPECT_FLOAT_EQ(gauge_->Fill(), 1) << "fever starts on a full gauge";
  EXPECT_TRUE(anim->IsPlaying(FeverGaugeView::BlinkLoopAnim));

  // Points set during fever do not move the gauge; the fever time does.
  data_.FeverData().SetFeverPoint(50);
  EXPECT_FLOAT_EQ(gauge_->Fill(), 1);
  // The fever lasts 20 s, so after 5 s the fill is 15 / 20 = 0.75. The tolerance of 0.01 stands
  // for 0.2 s of fever time.
  Seconds(5);
  EXPECT_NEAR(gauge_->Fill(), 15.0f / 20.0f, 0.01f);

  // Together with the 5 s above this makes 20.5 s, just past the end of the fever.
  Seconds(15.5f);
  EXPECT_FALSE(data_.FeverData().IsOnFeverMode());
  EXPECT_FALSE(anim->IsPlaying(FeverGaugeView::BlinkLoopAnim)) << "the loop stops with fever";
  EXPECT_FLOAT_EQ(gauge_->Fill(), 0) << "the fever time ran out";
}

TEST_F(FeverDisplay, PowerPlusTurnsTheFrameGoldWithItsSoundUntilTheNextPlay) {
  gauge_ = &MakeWith<FeverGaugeView>("Templates/Stage/Fever/FeverGauge");
  gauge_->Initialize(data_);
  StartPlay(HelperSproutlingEffectFlag::PowerPlus);
  // The flag alone does not change the frame; it turns gold only when the effect is applied.
  EXPECT_EQ(gauge_->frame->sprite, gauge_->baseGaugeIcon);
  // The sprite is checked with no frame in between, so the routine must run its first part as soon
  // as it is started.
  auto routine = gauge_->StartRoutine(gauge_->ApplyEffect(data_, nullptr));
  EXPECT_EQ(gauge_->frame->sprite, gauge_->helperGaugeIcon);
  EXPECT_NE(gauge_->helperGaugeIcon, gauge_->baseGaugeIcon);
  EXPECT_TRUE(gauge_->helperEffectAnimator->IsOnAnimation().Value()) << "the arrival's shake and burst";
  Frames(60);
  // Started without the flag this time, so the wooden frame has to come from the gauge's own
  // setup, which undoes the earlier effect.
  StartPlay();
  EXPECT_EQ(gauge_->frame->sprite, gauge_->baseGaugeIcon) << "a new play starts wooden";
}

TEST_F(FeverDisplay, PowerPlusSparklesFromTheMiddleOfTheGaugeAndTheSparklesGoOnceDiedOut) {
  // The sparkles are placed by the gauge's rectangle on screen, so this test needs the UI system
  // and a canvas, which the other gauge tests do without.
  engine_->AddSystem(std::make_unique<engine::ui::UiSystem>(
      [] { return engine::Vec2(engine::Screen::Width(), engine::Screen::Height()); }));
  engine::SceneObject& display = engine::SceneObject::Create("Display");
  display.AddComponent<engine::ui::RectTransform>();
  display.AddComponent<engine::ui::Canvas>();
  gauge_ = &MakeWith<FeverGaugeView>("Templates/Stage/Fever/FeverGauge");
  gauge_->Object().SetParent(&display);
  engine::SceneObject& effects = engine::SceneObject::Create("HelperEffects");
  effects.SetParent(&display);
  gauge_->Initialize(data_);
  StartPlay(HelperSproutlingEffectFlag::PowerPlus);
  Frames(1);

  auto routine = gauge_->StartRoutine(gauge_->ApplyEffect(data_, &effects));
  ASSERT_EQ(effects.ChildCount(), 1u) << "the arrival sparkles are made under the effect parent";
  // The gauge's pivot is its bottom left corner; the sparkles stand over its middle.
  const engine::ui::UiRect& r = gauge_->Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
  ASSERT_GT(r.width, 0);
  const engine::Vec3 at = effects.Child(0).Position();
  // Sparkles placed at the pivot would be off by half the gauge's width and height, far more than
  // the half pixel allowed.
  EXPECT_NEAR(at.x, r.x + r.width / 2, 0.5f);
  EXPECT_NEAR(at.y, r.y + r.height / 2, 0.5f);
  Seconds(0.5f);
  EXPECT_EQ(effects.ChildCount(), 1u) << "still sparkling";
  // Two seconds after the arrival in total. The effect removes its own object; nothing in the test
  // does.
  Seconds(1.5f);
  EXPECT_EQ(effects.ChildCount(), 0u) << "the sparkles go once they have died out";
}

// Adds the whole shipped overlay to the fixture. presenter_ is set before StartPlay so that it is
// set up with the play, and gauge_ stays null. No players are given here; the drag test
// initialises the presenter again with some.
class FeverOverlay : public FeverDisplay {
 protected:
  void SetUp() override {
    FeverDisplay::SetUp();
    root_ = &Make("Templates/Stage/Fever/FeverDisplay");
    presenter_ = root_->GetComponent<FeverModeViewPresenter>();
    ASSERT_NE(presenter_, nullptr);
    view_ = presenter_->feverModeView.Get();
    box_ = presenter_->feverBoxPresenter->feverBox.Get();
    presenter_->Initialize(data_, nullptr);
    StartPlay();
  }
  bool BoxBounces() const { return view_->feverBox->IsPlaying(); }

  engine::SceneObject* root_ = nullptr;
  FeverModeView* view_ = nullptr;
  FeverBoxIcon* box_ = nullptr;
};

TEST_F(FeverOverlay, DeliveriesDuringOneFeverRaiseTheStagesAndEveryFeverStartsAtTheFirst) {
  EXPECT_FALSE(view_->Object().ActiveSelf());
  EXPECT_FALSE(box_->IsActive());
  // The steps below are written for borders of 10 and 30, so a change in the tuning stops the test
  // here with a clear cause.
  ASSERT_EQ(tuning_->FeverSecondHarvestCount(), 10);
  ASSERT_EQ(tuning_->FeverThirdHarvestCount(), 30);

  StartFever();
  EXPECT_TRUE(view_->Object().ActiveSelf());
  EXPECT_TRUE(view_->feverLogo->ActiveSelf()) << "the call is shown while fever comes in";
  EXPECT_TRUE(box_->IsActive()) << "the box waits during fever";
  EXPECT_EQ(view_->GetFeverStage(), Stage3::First);

  // One delivery and the state expected right after it; count is the running total for this fever,
  // not the size of the delivery.
  struct Step {
    int rank;
    bool thrown;
    int count;
    Stage3 stage;
  };
  const Step steps[] = {
      {2, true, 6, Stage3::First},     // 6 items
      {2, false, 12, Stage3::Second},  // 12: past the first border; not thrown, so no bounce
      {3, true, 30, Stage3::Third},    // 18 more: 30
      {3, true, 30, Stage3::Third},    // the third stage is the last; the count stops
  };
  for (const Step& s : steps) {
    // Without this, the bounce of a thrown delivery could still be playing at the next step and
    // make the one that was not thrown look as if it bounced.
    view_->feverBox->Stop();
    Deliver(s.rank, s.thrown);
    EXPECT_EQ(presenter_->HarvestCount(), s.count);
    EXPECT_EQ(view_->GetFeverStage(), s.stage) << s.count;
    EXPECT_EQ(BoxBounces(), s.thrown) << "only a thrown delivery bounces the box";
  }
  Seconds(1.5f);
  EXPECT_FALSE(view_->feverLogo->ActiveSelf()) << "the call goes when the in timeline ends";
  EXPECT_TRUE(view_->feverThird->IsPlaying()) << "the third stage loops once it has come in";

  // The fever runs out: the out timelines play, then the overlay hides.
  Seconds(20);
  EXPECT_FALSE(data_.FeverData().IsOnFeverMode());
  EXPECT_FALSE(box_->IsActive());
  Seconds(1);
  EXPECT_FALSE(view_->Object().ActiveSelf());

  StartFever();
  EXPECT_EQ(presenter_->HarvestCount(), 0);
  EXPECT_EQ(view_->GetFeverStage(), Stage3::First);
  // 6 items are below the border of 10, so the stage stays the first. A count kept from the
  // earlier fever would already be at 30.
  Deliver(2);
  EXPECT_EQ(view_->GetFeverStage(), Stage3::First);
}

TEST_F(FeverOverlay, AFeverEndingAfterTimeUpChangesNothingAndARetryHidesAtOnce) {
  StartFever();
  Seconds(2);
  // The order matters: the play is finished first, and only then does the fever end. The overlay
  // keeps its last look instead of playing its way out.
  Play(GameMode::Finish);
  data_.FeverData().ReturnNormalMode();
  Seconds(2);
  EXPECT_TRUE(view_->Object().ActiveSelf()) << "no out timelines after time-up";
  EXPECT_TRUE(box_->IsActive());
  StartPlay();
  // No frame has run since StartPlay, so the hiding is done by the setup itself and not by a
  // timeline.
  EXPECT_FALSE(view_->Object().ActiveSelf());
  EXPECT_FALSE(box_->IsActive());
  // The directors must be stopped as well as hidden, or an old timeline could carry on into the
  // next fever.
  for (auto* d : {view_->feverCommonInDirector.Get(), view_->feverSecond.Get(), view_->feverThird.Get()})
    EXPECT_FALSE(d->IsPlaying());
}

TEST_F(FeverOverlay, TheDraggedBoxHarvestsUnderItEachFrameUntilThePlayerLiftsAGroup) {
  // The pointer used below, (960, 540), is the middle of this surface. Seen from a camera looking
  // straight down, it meets the ground right under the camera, at x and z of 0.25.
  engine::Screen::SetSurface(1920, 1080, 96);
  // A camera straight above the middle of a cell.
  engine::SceneObject& cam = engine::SceneObject::Create("FieldCamera");
  cam.SetPosition({0.25f, 10, 0.25f});
  cam.SetLocalEuler({90, 0, 0});
  auto& camera = cam.AddComponent<engine::Camera>();
  auto& field = engine::SceneObject::Create("Field").AddComponent<HarvestField>();
  field.map.SetRawStageData(&stage_);
  engine::SceneObject& player = engine::SceneObject::Create("Player");
  // This object serves as the prefab's source and is kept inactive so that it takes no part in the
  // scene itself.
  player.SetActive(false);
  player.AddComponent<CarryingPlayer>();
  auto& players = engine::SceneObject::Create("Players").AddComponent<PlayerController>();
  players.playerPrefab = CorvatApp::Prefab{nullptr, &player};
  players.Initialize(nullptr, data_);
  // The test must switch the player that the controller made, since changing the source object
  // would not reach it.
  auto* carrier = dynamic_cast<CarryingPlayer*>(players.Main());
  ASSERT_NE(carrier, nullptr);

  FeverBoxPresenter& boxes = *presenter_->feverBoxPresenter;
  boxes.stage = &field;
  boxes.mainCamera = &camera;
  presenter_->Initialize(data_, &players);
  StartPlay();
  StartFever();

  engine::ui::PointerEventData e;
  e.position = {960, 540};
  box_->OnBeginDrag(e);
  EXPECT_TRUE(box_->IsVisible()) << "the box opens when dragged";
  // No OnDrag is sent here, so the three harvests come from the frames that pass and not from
  // movements of the pointer.
  Frames(3);
  ASSERT_EQ(field.harvests.size(), 3u) << "one harvest a frame while dragged";
  EXPECT_EQ(field.harvests[0].first, field.map.PosToOffset({0.25f, 0, 0.25f}));
  EXPECT_EQ(field.harvests[0].second, 2) << "for the dragging player";

  // Lifting a group closes the box without an OnEndDrag, and the count stays at 3 through both
  // frames.
  carrier->carrying = true;
  Frames(2);
  EXPECT_EQ(field.harvests.size(), 3u) << "nothing while a group is carried";
  EXPECT_FALSE(box_->IsVisible()) << "lifting a group ends the drag";
  EXPECT_FALSE(box_->Enabled()) << "and the box cannot be dragged";

  carrier->carrying = false;
  // One frame is enough for the box to notice that the hands are free and to allow dragging again.
  Frames(1);
  EXPECT_TRUE(box_->Enabled());
  box_->OnBeginDrag(e);
  // The drag begins and ends with no frame between, so it adds no harvest and the count is still 3
  // after two more frames.
  box_->OnEndDrag(e);
  EXPECT_FALSE(box_->IsVisible());
  Frames(2);
  EXPECT_EQ(field.harvests.size(), 3u) << "a box at rest harvests nothing";
}

// The weight follows half a sine wave over each period: a quarter of the way in it is sin(45°) =
// 0.7071, at the middle 1, and then it falls back. At 1.5 periods it is again 1 and not -1, so the
// pulse never turns negative.
TEST(FeverStars, EachStarShrinksAndWarmsOncePerPeriod) {
  EXPECT_FLOAT_EQ(FeverStarIcon::Weight(0, 1), 0);
  EXPECT_NEAR(FeverStarIcon::Weight(0.5f, 1), 1, 1e-6);
  EXPECT_NEAR(FeverStarIcon::Weight(1.5f, 1), 1, 1e-5) << "the pulse repeats";
  EXPECT_NEAR(FeverStarIcon::Weight(0.25f, 1), 0.7071f, 1e-4);
  EXPECT_EQ(FeverStarIcon::Weight(0.3f, 0), 0) << "no period, no pulse";
}

// Both rules divide by the maximum and hold the result between 0 and 1: 140 of 100 points gives 1,
// -3 gives 0, and 25 s left of 20 gives 1.
TEST(FeverGaugeFill, PointsAndTimeAreClampedToTheGauge) {
  EXPECT_FLOAT_EQ(FeverGaugeRules::PointFill(25, 100), 0.25f);
  EXPECT_FLOAT_EQ(FeverGaugeRules::PointFill(140, 100), 1);
  EXPECT_FLOAT_EQ(FeverGaugeRules::PointFill(-3, 100), 0);
  EXPECT_FLOAT_EQ(FeverGaugeRules::TimeFill(5, 20), 0.25f);
  EXPECT_FLOAT_EQ(FeverGaugeRules::TimeFill(25, 20), 1);
  EXPECT_FLOAT_EQ(FeverGaugeRules::TimeFill(5, 0), 0) << "a fever of no length divides by nothing";
}

}  // namespace
