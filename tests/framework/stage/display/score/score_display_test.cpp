// The score display as shipped: the counter and the gauges follow the score,
// and a rise in star rank flies the stars in one timeline play at a time, the
// row showing each star, with its own sound, only as its flight arrives; a new
// play clears a flight that is under way.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/stage/display/score/game_score_view.h"
#include "framework/stage/stage_fixture.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace stage_test;

class ScoreDisplayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>([this] { return screen; }));
    auto& canvas = engine::SceneObject::Create("StageCanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    scaler = &canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    const engine::ObjectTemplate* display = db->LoadTemplate("Templates/Stage/GameScoreView");
    ASSERT_NE(display, nullptr);
    view = display->Instantiate(&canvas).GetComponent<GameScoreView>();
    ASSERT_NE(view, nullptr);
    rank = view->rankView.Get();
    effect = rank->starEffect.Get();
    gameData.SetUp(stage, 1);
    view->Initialize(gameData);
    view->SetUp(gameData);
    Frames(1);
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
  }

  int StarsShown() const {
    int n = 0;
    for (auto& s : rank->StarList())
      n += s.Get()->IsShown() ? 1 : 0;
    return n;
  }
  std::vector<float> Fills() const {
    std::vector<float> out;
    for (auto& g : view->gaugeView.Get()->gaugeList)
      out.push_back(g.Get()->fillAmount);
    return out;
  }
  // Steps until the star effect is idle, checking at every frame that the row
  // never shows more stars than have arrived.
  void PlayOut() {
    for (int i = 0; i < 600 && effect->Object().ActiveSelf(); ++i) {
      Frames(1);
      ASSERT_LE(StarsShown(), effect->CurrentStarRank());
    }
    ASSERT_FALSE(effect->Object().ActiveSelf()) << "the star effect never came to rest";
  }

  engine::Vec2 screen{1920, 1080};
  engine::ui::CanvasScaler* scaler = nullptr;
  engine::ContentDatabase* db = nullptr;
  Recorder recorder;
  Book book;
  OrderListData& orders = book.Orders({{book.Kind(ItemType::Crop), 3}});
  StageData stage = MakeStage(orders, {1000, 2000, 3000});
  GameData gameData;
  GameScoreView* view = nullptr;
  GameScoreRankView* rank = nullptr;
  RankStartEffect* effect = nullptr;
};

TEST_F(ScoreDisplayTest, TheCounterAndGaugesFollowTheScore) {
  EXPECT_EQ(view->counter.Get()->text, "0");
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0}));
  gameData.Score().AddScore(0, 1200);
  EXPECT_EQ(view->counter.Get()->text, "1200");
  std::vector<float> fills = Fills();
  EXPECT_FLOAT_EQ(fills[0], 1);
  EXPECT_NEAR(fills[1], 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(fills[2], 0);
  gameData.Score().AddScore(1, 5000);
  EXPECT_EQ(view->counter.Get()->text, "6200") << "the total of every player";
  EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 1}));
}

TEST_F(ScoreDisplayTest, GaugesAreFullBelowTheRankAndShowTheWayToTheNextStar) {
  struct Case {
    int rank, current, max;
    std::vector<float> fills;
  };
  auto* gauge = view->gaugeView.Get();
  for (const Case& c :
       {Case{0, 250, 1000, {0.25f, 0, 0}}, Case{1, 200, 1000, {1, 0.2f, 0}}, Case{2, 1000, 1000, {1, 1, 1}},
        Case{3, 0, 0, {1, 1, 1}}, Case{1, 30, 0, {1, 1, 0}},  // equal borders: reached is full
        Case{1, 0, 0, {1, 0, 0}}, Case{0, -50, 1000, {0, 0, 0}}, Case{0, 5000, 1000, {1, 0, 0}}}) {
    gauge->SetGauge(c.rank, c.current, c.max);
    std::vector<float> fills = Fills();
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(fills[i], c.fills[i], 1e-6f) << "rank " << c.rank << ", " << c.current << " of " << c.max;
  }
  gauge->ClearGauge();
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0}));
}

TEST_F(ScoreDisplayTest, StarsArriveOneFlightAtATimeEachWithItsSound) {
  gameData.Score().AddScore(0, 2100);
  ASSERT_EQ(gameData.Score().CurrentRank().Value(), 2);
  EXPECT_EQ(StarsShown(), 0) << "nothing shows before the first flight lands";
  EXPECT_TRUE(effect->Object().ActiveSelf());
  EXPECT_EQ(effect->CurrentStarRank(), 1);

  // The first star lands, then the second flight starts after the first ends.
  for (int i = 0; i < 120 && StarsShown() == 0; ++i)
    Frames(1);
  EXPECT_EQ(StarsShown(), 1);
  EXPECT_EQ(recorder.sounds, (std::vector<std::string>{"SE_046"}));
  EXPECT_EQ(effect->CurrentStarRank(), 1);
  PlayOut();
  EXPECT_EQ(StarsShown(), 2);
  EXPECT_EQ(recorder.sounds, (std::vector<std::string>{"SE_046", "SE_047"}));

  gameData.Score().AddScore(0, 1000);
  PlayOut();
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_EQ(recorder.sounds.back(), "SE_048");
  EXPECT_EQ(recorder.sounds.size(), 3u);
}

TEST_F(ScoreDisplayTest, TheFlyingStarLandsOnItsSlot) {
  gameData.Score().AddScore(0, 1000);
  auto* target = effect->rankStartEndPositionTarget.Get()->GetComponent<engine::ui::RectTransform>();
  auto* slot = rank->StarList()[0].Get()->Object().GetComponent<engine::ui::RectTransform>();
  for (int i = 0; i < 120 && StarsShown() == 0; ++i)
    Frames(1);
  ASSERT_EQ(StarsShown(), 1);
  const auto t = target->ScreenRect().Center();
  const auto s = slot->ScreenRect().Center();
  EXPECT_NEAR(t.x, s.x, 1.0f);
  EXPECT_NEAR(t.y, s.y, 1.0f);
  Frames(1);
  auto* burst = effect->getEffectParent.Get();
  ASSERT_TRUE(burst->ActiveSelf());
  const auto b = burst->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  EXPECT_NEAR(b.x, s.x, 1.0f);
  EXPECT_NEAR(b.y, s.y, 1.0f);
}

TEST_F(ScoreDisplayTest, TheDisplayKeepsToItsCornerOnEveryScreenShape) {
  auto* rect = view->Object().GetComponent<engine::ui::RectTransform>();
  // The stage's canvas keeps the 16:9 width on screens narrower than that, and the height on wider ones.
  for (engine::Vec2 size : {engine::Vec2(1920, 1080), engine::Vec2(1440, 1080), engine::Vec2(2520, 1080),
                            engine::Vec2(1080, 1920), engine::Vec2(1280, 720)}) {
    screen = size;
    scaler->matchWidthOrHeight = size.y / size.x > 1080.0f / 1920.0f ? 0.0f : 1.0f;
    Frames(1);
    const float unit = scaler->ScaleFor(size);
    const auto& r = rect->ScreenRect();
    EXPECT_GE(r.x, 0) << size.x << " x " << size.y;
    EXPECT_LE(r.y + r.height, size.y - 20 * unit) << size.x << " x " << size.y;
    // Room for the pause button in the corner.
    EXPECT_NEAR(size.x - (r.x + r.width), 176 * unit, 1.0f) << size.x << " x " << size.y;
    EXPECT_GE(r.x, size.x * 0.35f) << "the timer needs the top left";
  }
}

TEST_F(ScoreDisplayTest, ANewPlayClearsAFlightUnderWay) {
  gameData.Score().AddScore(0, 3500);
  Seconds(0.3f);
  ASSERT_TRUE(effect->Object().ActiveSelf());
  gameData.SetUp(stage, 1);
  view->SetUp(gameData);
  EXPECT_FALSE(effect->Object().ActiveSelf());
  EXPECT_EQ(effect->CurrentStarRank(), 0);
  EXPECT_EQ(effect->StarRank(), 0);
  Seconds(3.0f);
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_TRUE(recorder.sounds.empty());
  EXPECT_EQ(view->counter.Get()->text, "0");

  gameData.Score().AddScore(0, 1500);
  PlayOut();
  EXPECT_EQ(StarsShown(), 1);
  EXPECT_EQ(recorder.sounds, (std::vector<std::string>{"SE_046"}));
}

}  // namespace
