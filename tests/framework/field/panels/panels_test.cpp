// Ground tiles: the holder lays size x size tiles centred under its object
// from the shared pool and gives them all back; alpha reaches every tile in
// use; the edge tables answer only for the masks they list; the fader's one
// running fade and the shaker's squash that ignores repeated requests.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/field/panels/field_game_object_fader.h"
#include "framework/field/panels/field_game_object_panel.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/field/panels/field_panel_object_pool.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using engine::Vec3;

bool Near(const Vec3& a, const Vec3& b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

class PanelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& tile = engine::SceneObject::Create("TileTemplate");
    auto& sr = tile.AddComponent<engine::SpriteRenderer>();
    tile.AddComponent<FieldGameObjectPanel>().sr = &sr;
    tile.SetActive(false);
    auto& poolObject = engine::SceneObject::Create("PanelPool");
    pool = &poolObject.AddComponent<FieldPanelObjectPoolHolder>();
    pool->prefab.original = &tile;
    pool->Initialize();
    auto& fieldObject = engine::SceneObject::Create("Crop");
    holder = &engine::SceneObject::Create("Panels", &fieldObject).AddComponent<FieldGameObjectPanelHolder>();
    holder->SetUp();
  }

  FieldPanelObjectPoolHolder* pool = nullptr;
  FieldGameObjectPanelHolder* holder = nullptr;
};

TEST_F(PanelsTest, TilesAreCentredUnderTheObjectOnePerCell) {
  struct Case {
    int size;
    std::vector<float> steps;
  };
  for (const Case& c : {Case{1, {0}}, Case{2, {-0.25f, 0.25f}}, Case{3, {-0.5f, 0, 0.5f}}}) {
    holder->CreatePanels(c.size);
    ASSERT_EQ(holder->PanelSize(), c.size);
    ASSERT_EQ(holder->Panels().size(), static_cast<std::size_t>(c.size * c.size));
    for (int i = 0; i < c.size; ++i) {
      for (int j = 0; j < c.size; ++j) {
        FieldGameObjectPanel* p = holder->Panel(i, j);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Object().Parent(), &holder->Object());
        EXPECT_TRUE(Near(p->Object().LocalPosition(), Vec3(c.steps[j], c.steps[i], 0)))
            << "size " << c.size << " tile [" << i << ", " << j << "]";
        EXPECT_EQ(p->Edge(), PanelEdge::None);
      }
    }
    // The enumeration runs rows first.
    EXPECT_EQ(holder->Panels().back(), holder->Panel(c.size - 1, c.size - 1));
    holder->ReturnPanels();
  }
  // Lying flat, the holder's rows run along world z and its columns along x.
  holder->CreatePanels(2);
  EXPECT_TRUE(Near(holder->Panel(1, 0)->Object().Position(), Vec3(-0.25f, 0, 0.25f)));
}

TEST_F(PanelsTest, ReturnedTilesGoBackToThePoolAndTheHolderKeepsOnlyItsAlpha) {
  holder->CreatePanels(2);
  auto tiles = holder->Panels();
  holder->SetAlpha(0.3f);
  for (auto* t : tiles)
    EXPECT_FLOAT_EQ(t->sr.Get()->GetColor().a, 0.3f);
  holder->ReturnPanels();
  EXPECT_EQ(holder->PanelSize(), 0);
  EXPECT_TRUE(holder->Panels().empty());
  EXPECT_EQ(pool->Pool().Count(), 4);
  for (auto* t : tiles) {
    EXPECT_EQ(t->Object().Parent(), &pool->Object());
    EXPECT_FALSE(t->Object().ActiveSelf());
  }
  holder->SetAlpha(0.7f);
  EXPECT_FLOAT_EQ(holder->CurrentAlpha(), 0.7f);
  EXPECT_FLOAT_EQ(tiles[0]->sr.Get()->GetColor().a, 0.3f) << "an idle tile is not touched";

  // A tile rented again is set up afresh: no mask, no sprite, opaque.
  engine::Sprite sprite;
  tiles[0]->UpdatePanel(&sprite, PanelEdge::Top);
  holder->CreatePanels(1);
  FieldGameObjectPanel* again = holder->Panel(0, 0);
  EXPECT_EQ(again, tiles[0]);
  EXPECT_EQ(again->CurrentSprite(), nullptr);
  EXPECT_FLOAT_EQ(again->sr.Get()->GetColor().a, 1.0f);
  // Laying again over tiles in use gives the old ones back first.
  holder->CreatePanels(2);
  EXPECT_EQ(pool->Pool().Count(), 0);
  EXPECT_EQ(holder->Panels().size(), 4u);
  holder->ToTranslucent();
  for (auto* t : holder->Panels())
    EXPECT_FLOAT_EQ(t->sr.Get()->GetColor().a, 0.5f);
}

TEST_F(PanelsTest, TheEdgeTablesAnswerOnlyForTheMasksTheyList) {
  engine::Sprite inside, lone, water0, water1;
  PanelEdgeIconData red, green, pens0, pens1;
  red.SetDataArray({{PanelEdge::None, &inside}, {static_cast<PanelEdge>(255), &lone}});
  pens0.SetDataArray({{PanelEdge::None, &water0}});
  pens1.SetDataArray({{PanelEdge::None, &water1}});
  auto& h = engine::SceneObject::Create("Icons").AddComponent<PanelEdgeIconDataHolder>();
  h.planterRedData = &red;
  h.planterGreenData = &green;
  h.pensData = {&pens0, &pens1};
  h.Initialize();
  EXPECT_EQ(PanelEdgeIconDataHolder::Instance(), &h);

  EXPECT_EQ(h.GetCropPanel(CropFrameType::Frame_Red, PanelEdge::None), &inside);
  EXPECT_EQ(h.GetCropPanel(CropFrameType::Frame_Red, static_cast<PanelEdge>(255)), &lone);
  EXPECT_EQ(h.GetCropPanel(CropFrameType::Frame_Red, PanelEdge::Top | PanelEdge::TopLeft | PanelEdge::TopRight),
            nullptr);
  EXPECT_EQ(h.GetCropPanel(CropFrameType::Frame_Green, PanelEdge::None), nullptr);
  EXPECT_EQ(h.GetCropPanel(CropFrameType::None, PanelEdge::None), nullptr);
  EXPECT_EQ(h.GetCropPanel(static_cast<CropFrameType>(7), PanelEdge::None), nullptr);
  EXPECT_EQ(h.GetFishPanel(1, PanelEdge::None), &water1);
  EXPECT_EQ(h.GetFishPanel(2, PanelEdge::None), nullptr) << "a frame beyond the styles shows nothing";
  EXPECT_EQ(h.GetFishPanel(-1, PanelEdge::None), nullptr);

  // A mask listed twice keeps its first sprite and is reported.
  red.SetDataArray({{PanelEdge::None, &inside}, {PanelEdge::None, &lone}});
  ExpectErrors(1);
  h.Initialize();
  EXPECT_EQ(h.GetCropPanel(CropFrameType::Frame_Red, PanelEdge::None), &inside);

  engine::Destroy(h.Object());
  Frames(1);
  EXPECT_EQ(PanelEdgeIconDataHolder::Instance(), nullptr);
}

// An alpha controller that counts its writes.
class Alpha : public engine::Component, public CorvatApp::IAlphaController {
 public:
  float CurrentAlpha() const override { return alpha; }
  void ToOpaque() override { SetAlpha(1); }
  void ToTranslucent() override { SetAlpha(0.5f); }
  void SetAlpha(float a) override {
    alpha = a;
    ++writes;
  }
  float alpha = 1;
  int writes = 0;
};

TEST_F(PanelsTest, AFadeInDuringAFadeOutFirstEndsTheFadeOut) {
  auto& o = engine::SceneObject::Create("Tank");
  auto& alpha = o.AddComponent<Alpha>();
  auto& fader = o.AddComponent<FieldGameObjectFader>();
  fader.SetUp(&alpha);
  int outDone = 0, inDone = 0;
  fader.FadeOut([&] { ++outDone; });
  Seconds(0.25f);
  EXPECT_NEAR(alpha.alpha, 1 - 0.8f * 0.5f, 0.03f) << "linear, half way to 0.2";
  fader.FadeIn([&] {
    ++inDone;
    EXPECT_FLOAT_EQ(alpha.alpha, 1.0f);
  });
  EXPECT_EQ(outDone, 1) << "the fade-out jumped to its end and ran its callback";
  EXPECT_FLOAT_EQ(alpha.alpha, 0.2f);
  Seconds(0.25f);
  EXPECT_NEAR(alpha.alpha, 0.6f, 0.03f);
  Seconds(0.3f);
  EXPECT_EQ(inDone, 1);
  EXPECT_FLOAT_EQ(alpha.alpha, 1.0f);
  EXPECT_FALSE(fader.IsFading());

  // Destroying the fader completes what runs; a controller gone is let be.
  fader.FadeOut([&] { ++outDone; });
  Frames(2);
  engine::Destroy(fader);
  Frames(1);
  EXPECT_EQ(outDone, 2);
  EXPECT_FLOAT_EQ(alpha.alpha, 0.2f);

  auto& other = engine::SceneObject::Create("Other").AddComponent<FieldGameObjectFader>();
  auto& gone = engine::SceneObject::Create("Gone").AddComponent<Alpha>();
  other.SetUp(&gone);
  other.FadeOut();
  engine::Destroy(gone.Object());
  Seconds(0.6f);
  EXPECT_FALSE(other.IsFading());
}

TEST_F(PanelsTest, TheShakerSquashesOnceAndSpringsBackFromWhereItIs) {
  auto& o = engine::SceneObject::Create("Crop");
  auto& body = engine::SceneObject::Create("Body", &o);
  auto& shaker = o.AddComponent<FieldObjectShaker>();
  shaker.target = &body;
  shaker.SetUp();

  shaker.Contract();
  Seconds(0.1f);
  const float partway = body.LocalScale().y;
  EXPECT_LT(partway, 1.0f);
  shaker.Contract();  // already contracting: the running squash goes on untouched
  Seconds(0.15f);
  EXPECT_NEAR(body.LocalScale().y, 0.8f, 1e-3f);
  EXPECT_EQ(shaker.State(), ShakeState::Contract);

  // Springing back starts from the squash as it stands.
  shaker.Expand();
  Frames(1);
  EXPECT_GT(body.LocalScale().y, 0.8f);
  EXPECT_LT(body.LocalScale().y, 1.0f);
  Seconds(0.45f);
  EXPECT_NEAR(body.LocalScale().y, 1.0f, 1e-3f);

  // Stopped half way into a squash, it stays squashed, and asking again does
  // nothing until it has sprung back.
  shaker.Contract();
  Seconds(0.05f);
  shaker.ResetShakeTweener();
  const float held = body.LocalScale().y;
  EXPECT_LT(held, 1.0f);
  EXPECT_EQ(shaker.State(), ShakeState::Contract);
  shaker.Contract();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(body.LocalScale().y, held);
  EXPECT_FALSE(shaker.IsShaking());
  shaker.Expand();
  Seconds(0.45f);
  EXPECT_NEAR(body.LocalScale().y, 1.0f, 1e-3f);
  shaker.SetUp();
  EXPECT_EQ(shaker.State(), ShakeState::Default);
}

}  // namespace
