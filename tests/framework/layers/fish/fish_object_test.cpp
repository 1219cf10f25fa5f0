// The fish tank objects made by the shipped factory: a pen the size of the
// block, the states the layer drives, ice, the thrown icon and the water
// frames that every pen shares.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/layers/fish/fish_fixture.h"
#include "framework/layers/harvest/field_throw_object.h"

namespace {

using namespace fish_test;

// Draws small letter grids on the shipped field, fetches the tank object at a cell and drives its
// state setters directly; only the last test goes through the layer's Harvest. Effects and
// renderers are read straight after a setter in the state tests, while the shadow's visibility is
// read after a frame has run.
class FishObjectTest : public ShippedFishTest {};

TEST_F(FishObjectTest, AFilledTankSwimsAndAnEmptyOneShowsNothing) {
  Draw({"t.e"}, Tanks());
  FieldFishObjectHarvestable* fish = TankAt(0, 0);
  FieldFishObjectHarvestable* empty = TankAt(2, 0);
  ASSERT_TRUE(fish && empty);
  EXPECT_TRUE(fish->IsHarvestable());
  EXPECT_TRUE(fish->fishParticleSpawner->IsPlaying);
  EXPECT_FALSE(fish->fishRenderer->Enabled());

  EXPECT_TRUE(empty->IsEmpty());
  empty->SetHarvestable(true);
  // The request to become harvestable is refused while the tank is empty, so neither the fish nor
  // the harvestable effect starts.
  EXPECT_FALSE(empty->IsHarvestable());
  EXPECT_FALSE(empty->fishParticleSpawner->IsPlaying);
  EXPECT_FALSE(empty->harvestableParticleSpawner->IsPlaying);
  // Warning and catching still answer.
  empty->SetWarning(true);
  EXPECT_TRUE(empty->IsWarning());
  empty->SetHit(true);
  EXPECT_TRUE(empty->IsOnHit());
}

TEST_F(FishObjectTest, ACaughtFishLeapsAndSplashesUntilItIsLetGo) {
  Draw({"t"}, Tanks());
  FieldFishObjectHarvestable* tank = TankAt(0, 0);
  ASSERT_NE(tank, nullptr);
  // The warning comes first so that the hit has something to stop; otherwise the warning check
  // below would prove nothing.
  tank->SetWarning(true);
  tank->SetHit(true);
  EXPECT_TRUE(tank->fishRenderer->Enabled());
  EXPECT_TRUE(tank->hitParticleSpawner->IsPlaying);
  EXPECT_FALSE(tank->fishParticleSpawner->IsPlaying);
  EXPECT_FALSE(tank->warningParticleSpawner->IsPlaying);
  Frames(1);
  EXPECT_FALSE(tank->IsShadowShown());
  tank->SetHit(false);
  EXPECT_FALSE(tank->fishRenderer->Enabled());
  EXPECT_FALSE(tank->hitParticleSpawner->IsPlaying);
}

TEST_F(FishObjectTest, ARankThreeBlockHasAThreeByThreePenAndAFishScaledByThree) {
  Draw({"ttt", "ttt", "ttt"}, Tanks());
  FieldFishObjectHarvestable* tank = TankAt(1, 1);
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->Rank(), 3);
  EXPECT_EQ(tank->fishPanelHolder->PanelSize(), 3);
  // One object stands for the whole block, and its pen has one panel for each cell: 3 x 3 = 9.
  EXPECT_EQ(tank->fishPanelHolder->Panels().size(), 9u);
  EXPECT_EQ(tank->rootParent->LocalScale(), engine::Vec3(3));
  FieldThrowObject& icon = tank->GetThrowObject();
  EXPECT_EQ(icon.Object().LocalScale(), engine::Vec3(3));
  EXPECT_EQ(icon.iconRenderer->GetSprite(), tank->fishRenderer->GetSprite());
}

TEST_F(FishObjectTest, IceDimsTheShadowStopsTheWaterAndLeavesThePenAlone) {
  Draw({"t"}, Tanks());
  FieldFishObjectHarvestable* tank = TankAt(0, 0);
  ASSERT_NE(tank, nullptr);
  tank->Frost(FreezeCondition::State::Frozen_Fully);
  EXPECT_FLOAT_EQ(tank->fishShadowRenderer->GetColor().a, 200.0f / 255.0f);
  EXPECT_FALSE(tank->IsHarvestable());
  EXPECT_FALSE(tank->fishParticleSpawner->IsPlaying);
  EXPECT_FALSE(tank->fishPanelHolder->IsUpdateWarter);
  // Picking up a frozen tank must not fade its pen, so the alpha stays at 1 here.
  tank->OnPickUp();
  EXPECT_FLOAT_EQ(tank->fishPanelHolder->CurrentAlpha(), 1.0f);
  tank->OnRotate(90);
  tank->OnPutDown();
  // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
  // product of 0.9999 allows about 1.6 degrees of difference, so a pen that kept the 90 degree
  // turn would fail.
  EXPECT_GT(std::abs(glm::dot(tank->fishPanelHolder->Object().LocalRotation(), FieldGameObjectPanel::DefaultRotation)),
            0.9999f);
  Frames(1);
  EXPECT_TRUE(tank->IsShadowShown());
  tank->Frost(FreezeCondition::State::Default);
  EXPECT_FLOAT_EQ(tank->fishShadowRenderer->GetColor().a, 1.0f);
  EXPECT_TRUE(tank->fishPanelHolder->IsUpdateWarter);
}

TEST_F(FishObjectTest, EveryPenShowsTheSameWaterFrameOnTheGameClock) {
  Draw({"t.e", "...", "ee."}, Tanks());
  // Forwards and back through the six frames, one step each sixth of a second.
  const int expected[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
  // Adding 0.5 samples the middle of each step, away from rounding at its borders. For i = 7 the
  // time is 7.5 / 6 = 1.25 s, on the way back at frame 3; i = 10 starts the ten-step cycle again
  // at 0.
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(FieldFishPanelHolder::WaterIndexAt((i + 0.5) / 6.0), expected[i]) << i;
  for (int i = 0; i < 20; ++i) {
    // Twenty rounds of three frames make sixty frames, so the pens are compared across several
    // water steps.
    Frames(3);
    EXPECT_EQ(TankAt(0, 0)->fishPanelHolder->CurrentWaterIndex(), TankAt(2, 0)->fishPanelHolder->CurrentWaterIndex());
    EXPECT_EQ(TankAt(0, 2)->fishPanelHolder->CurrentWaterIndex(), TankAt(2, 0)->fishPanelHolder->CurrentWaterIndex());
  }
  const PanelEdgeIconDataHolder* icons = PanelEdgeIconDataHolder::Instance();
  ASSERT_NE(icons, nullptr);
  FieldFishPanelHolder& pen = *TankAt(0, 0)->fishPanelHolder;
  FieldGameObjectPanel* tile = pen.Panel(0, 0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->CurrentSprite(), icons->GetFishPanel(pen.CurrentWaterIndex(), tile->Edge()));
  // Without this check, two missing sprites would compare equal above.
  EXPECT_NE(tile->CurrentSprite(), nullptr);
}

TEST_F(FishObjectTest, ABrokenUpTankGoesBackToItsPoolWithItsEffects) {
  Draw({"t"}, Tanks());
  FieldFishObjectHarvestable* tank = TankAt(0, 0);
  ASSERT_NE(tank, nullptr);
  layer->Harvest({0, 0}, 0);
  // The pointer is still read after the harvest, which relies on the object being parked for reuse
  // and not destroyed.
  EXPECT_TRUE(tank->IsThrowed());
  Seconds(1);
  EXPECT_FALSE(tank->fishParticleSpawner->IsPlaying);
  EXPECT_FALSE(tank->harvestableParticleSpawner->IsPlaying);
  EXPECT_EQ(tank->fishParticleSpawner->Simulater.Get(), nullptr);
  EXPECT_EQ(tank->fishPanelHolder->PanelSize(), 0);
  // Height 200 is where a parked tank waits, far above the field.
  EXPECT_EQ(tank->Object().Position().y, 200.0f);
}

}  // namespace
