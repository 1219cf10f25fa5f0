// The shipped ice overlay: its effects live under the stage's frost-effect
// parent, each state shows its picture and effect, a change of state cancels
// what the last one had pending, and the pool hands panels back bare.

#include <gtest/gtest.h>

#include "engine/content/database.h"
#include "framework/asset_bundle_manager.h"
#include "framework/gimmicks/frost/field_frozen_panel.h"
#include "framework/layers/hiteffect/hit_effect_fixture.h"
#include "support/shipped_content_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using State = FreezeCondition::State;

class FrozenPanelTest : public testing_support::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    // A panel's effects hang under the frost layer that these pools provide, so they must exist
    // before MakePanel initializes a panel.
    pools_ = std::make_unique<hit_test::EffectPools>();
  }
  // The panel hangs under a crop at (1, 0, 2), a position away from the origin, so that a test can
  // tell whether an effect was moved to its cell. Initialize creates the three effects; SetUp is
  // left to the test.
  FieldFrozenPanel& MakePanel() {
    auto& crop = engine::SceneObject::Create("Crop");
    crop.SetPosition({1, 0, 2});
    auto* panel =
        db_->LoadTemplate("Templates/Layers/FieldFrozenPanel")->Instantiate(&crop).GetComponent<FieldFrozenPanel>();
    panel->Initialize();
    return *panel;
  }
  engine::SpriteRenderer& Ice(FieldFrozenPanel& p) { return *p.iceRenderer.Get(); }

  std::unique_ptr<hit_test::EffectPools> pools_;
};

TEST_F(FrozenPanelTest, EachStateShowsItsIceAndPlaysItsEffectWhereTheCellIs) {
  FieldFrozenPanel& panel = MakePanel();
  engine::SceneObject* frost = pools_->holder->FrostEffectLayer();
  ASSERT_TRUE(panel.FreezeEffect() && panel.CrackEffect() && panel.BreakEffect());
  for (ParticleSyncSimulater* e : {panel.FreezeEffect(), panel.CrackEffect(), panel.BreakEffect()}) {
    EXPECT_EQ(e->Object().Parent(), frost);
    EXPECT_FALSE(e->Object().ActiveSelf());
  }
  panel.SetUp();
  EXPECT_FALSE(Ice(panel).Enabled());

  panel.SetState(State::Frozen_Fully);
  EXPECT_TRUE(Ice(panel).Enabled());
  EXPECT_TRUE(panel.FreezeEffect()->Object().ActiveSelf());
  // The effect is a child of the frost layer and not of the crop, so it does not follow the cell
  // by itself. SetState has to place it, here at z = 2.
  EXPECT_NEAR(panel.FreezeEffect()->Object().Position().z, 2.0f, 1e-5f);
  Seconds(1.0f);
  EXPECT_EQ(Ice(panel).GetSprite(), panel.iconFully) << "full ice once it has grown";
  EXPECT_FALSE(panel.FreezeEffect()->Object().ActiveSelf()) << "the effect hides when it has died out";

  panel.SetState(State::Frozen_Crack);
  EXPECT_EQ(Ice(panel).GetSprite(), panel.iconCrack);
  EXPECT_TRUE(panel.CrackEffect()->Object().ActiveSelf());

  // Going from frozen to Default is the break: the ice disappears at once while the break effect
  // plays on and hides itself when it ends.
  panel.SetState(State::Default);
  EXPECT_FALSE(Ice(panel).Enabled());
  EXPECT_TRUE(panel.BreakEffect()->Object().ActiveSelf());
  Seconds(1.0f);
  EXPECT_FALSE(panel.BreakEffect()->Object().ActiveSelf());
}

TEST_F(FrozenPanelTest, ACrackRightAfterAFreezeKeepsTheCrackedPicture) {
  FieldFrozenPanel& panel = MakePanel();
  panel.SetState(State::Frozen_Fully);
  // Two frames are too few for the ice to finish growing, so the switch to the full picture is
  // still pending when the crack arrives.
  Frames(2);
  panel.SetState(State::Frozen_Crack);
  // The full picture is in place within 1 s of a freeze, so an uncancelled switch would have
  // replaced the cracked one by now.
  Seconds(1.0f);
  EXPECT_EQ(Ice(panel).GetSprite(), panel.iconCrack) << "the freeze's pending switch was cancelled";
  EXPECT_TRUE(Ice(panel).Enabled());
}

TEST_F(FrozenPanelTest, APanelTakesItsEffectsWithItAndThePoolReturnsPanelsBare) {
  FieldFrozenPanel& panel = MakePanel();
  // The effect is not a child of the panel, so destroying the panel's object does not reach it
  // through the hierarchy; the panel has to destroy it itself.
  engine::Ref<ParticleSyncSimulater> effect = panel.BreakEffect();
  engine::Destroy(panel.Object());
  Frames(1);
  EXPECT_FALSE(effect);

  auto* holder = db_->LoadTemplate("Templates/Layers/FieldFrozenPanelPool")
                     ->Instantiate()
                     .GetComponent<FieldFrozenPanelPoolHolder>();
  holder->Initialize();
  FieldFrozenPanel& rented = holder->Pool()->Rent();
  rented.Initialize();
  auto& crop = engine::SceneObject::Create("Crop");
  rented.Object().SetParent(&crop, false);
  rented.SetState(State::Frozen_Crack);
  // The panel goes back while cracked and under a crop. The pool must move it to its own parent,
  // so that it does not die with the crop, and switch off its ice, so that the next user does not
  // see an old crack.
  holder->Pool()->ReturnObj(rented);
  EXPECT_EQ(rented.Object().Parent(), holder->parent.Get());
  EXPECT_FALSE(Ice(rented).Enabled());
  // The next rental gets the same object, which shows that the panel really went back into the
  // pool.
  EXPECT_EQ(&holder->Pool()->Rent(), &rented);
}

}  // namespace
