// The shipped crop object: rank scale and tiles, its pose records, the
// frozen look, the flying icon it hands over, and breaking up after a harvest.

#include <gtest/gtest.h>

#include "framework/layers/layer_fixture.h"
#include "framework/presentation/particle_effects.h"
#include "framework/stage/effects/game_effect_pool_holder.h"

namespace {

using namespace layer_test;

// Each test draws a small field from rows of letters, fetches the crop object built for a cell,
// then drives it by direct calls such as OnThrow, Frost and OnPickUp, or through the layer's
// Harvest. The checks read the object's parts: its scaled root, tile panels, renderer, alpha and
// pose records. CropAt yields null for an empty cell or another kind of object, so tests assert on
// it before use. The effects test must wire up its pools before it draws, while the others use the
// fixture as it stands.
class CropObjectTest : public ShippedLayerTest {
 protected:
  FieldCropObjectHarvestable* CropAt(int x, int y) { return dynamic_cast<FieldCropObjectHarvestable*>(ObjectAt(x, y)); }
};

TEST_F(CropObjectTest, RankThreeBlockIsScaledWithNineTilesAndAThreeTimesIcon) {
  // Nine equal cells bind into one 3 x 3 block with a single object, so the middle cell (1, 1)
  // leads to it and 3 * 3 = 9 tiles are expected.
  Draw({"ttt", "ttt", "ttt"}, {{'t', Crop("Tomato", 3)}});
  FieldCropObjectHarvestable* crop = CropAt(1, 1);
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(crop->Rank(), 3);
  EXPECT_EQ(crop->rootParent->LocalScale(), engine::Vec3(3));
  EXPECT_EQ(crop->cropPanelHolder->PanelSize(), 3);
  EXPECT_EQ(crop->cropPanelHolder->Panels().size(), 9u);
  // The planter's frame colour gives each tile its border.
  EXPECT_NE(crop->cropPanelHolder->Panel(0, 0)->CurrentSprite(), nullptr);

  // The throw object takes over the crop's picture as the renderer goes off, so scale, sprite and
  // position must match or the swap would show as a jump.
  crop->OnThrow();
  EXPECT_FALSE(crop->cropRenderer->Enabled());
  FieldThrowObject& icon = crop->GetThrowObject();
  EXPECT_EQ(icon.Object().LocalScale(), engine::Vec3(3));
  EXPECT_EQ(icon.iconRenderer->GetSprite(), crop->transformHolder->StructureData()->Icon());
  EXPECT_NEAR(glm::distance(icon.Object().Position(), crop->cropRenderer->Object().Position()), 0, 1e-4f);
}

TEST_F(CropObjectTest, FrozenCropKeepsItsLookWhenLiftedAndSitsAtHalfAlpha) {
  Draw({"t."}, {{'t', Crop("Tomato", 3)}});
  FieldCropObjectHarvestable* crop = CropAt(0, 0);
  ASSERT_NE(crop, nullptr);
  crop->Frost(FreezeCondition::State::Frozen_Fully);
  EXPECT_EQ(crop->alphaController->CurrentAlpha(), FieldCropObjectHarvestable::FrostAlpha);
  // The expected scale is read from the pose record, so retuning the shipped content doesn't break
  // the test.
  const auto* frozen = crop->transformHolder->StructureData()->GetRecord("Frozen");
  EXPECT_EQ(crop->transformHolder->Object().LocalScale(), frozen->scale);
  // While frozen, a lift must leave the tiles opaque and Contract must not start the shaker.
  crop->OnPickUp();
  EXPECT_EQ(crop->cropPanelHolder->CurrentAlpha(), 1);
  crop->Contract();
  EXPECT_FALSE(crop->objectShaker->IsShaking());

  // The same lift after thawing does dim the tiles to 0.5, which shows that the ice was what held
  // them at 1.
  crop->Frost(FreezeCondition::State::Default);
  crop->OnPickUp();
  EXPECT_EQ(crop->cropPanelHolder->CurrentAlpha(), 0.5f);
  crop->OnPutDown();
  EXPECT_EQ(crop->cropPanelHolder->CurrentAlpha(), 1);
}

TEST_F(CropObjectTest, UnknownPoseLabelGivesScaleZero) {
  Draw({"t"}, {{'t', Crop("Carrot", 2)}});
  FieldCropObjectHarvestable* crop = CropAt(0, 0);
  ASSERT_NE(crop, nullptr);
  crop->transformHolder->SetTransform("Dancing");
  EXPECT_EQ(crop->transformHolder->Object().LocalScale(), engine::Vec3(0));
  crop->transformHolder->SetTransform("Default");
  EXPECT_EQ(crop->transformHolder->Object().LocalScale(), engine::Vec3(1));
}

TEST_F(CropObjectTest, HarvestedCropHidesFadesAndOnlyThenParksAboveTheField) {
  Draw({"t"}, {{'t', Crop("Tomato", 3)}});
  FieldCropObjectHarvestable* crop = CropAt(0, 0);
  ASSERT_NE(crop, nullptr);
  // The ref turns false once its object is destroyed, so it tells a parked crop from a deleted
  // one.
  engine::Ref<FieldCropObjectHarvestable> ref(crop);
  layer->Harvest({0, 0}, 0);
  EXPECT_FALSE(crop->cropRenderer->Enabled());
  // Two frames in, the crop is hidden but must not have been moved to its parking place yet, as
  // the break-up is still running.
  Frames(2);
  EXPECT_NE(crop->Object().LocalPosition(), (engine::Vec3{0, 200, 0}));
  Seconds(1);
  ASSERT_TRUE(ref);
  EXPECT_EQ(crop->Object().LocalPosition(), (engine::Vec3{0, 200, 0}));
  EXPECT_TRUE(crop->cropPanelHolder->Panels().empty());
  // The pool gives it out again, fully set up.
  Draw({"...", "..c"}, {{'c', Crop("Carrot", 1)}});
  // The same pointer proves reuse: the carrot got the parked tomato's object, not a new one.
  EXPECT_EQ(CropAt(2, 1), crop);
  EXPECT_TRUE(crop->cropRenderer->Enabled());
}

TEST_F(CropObjectTest, RipeCropsGlintAndTiringOnesShedLeavesUntilIceStopsBoth) {
  // The stage's effect pools, with the crops' two effects.
  auto& fx = engine::SceneObject::Create("Effects", root);
  auto& preload = fx.AddComponent<CorvatApp::PreloadParticleEffectPoolHolder>();
  for (const char* path : {"Templates/Layers/CropRipeSparkle", "Templates/Layers/CropWiltNotice"}) {
    CorvatApp::ParticleEffectHolder h;
    h.layer = &fx;
    h.prefab.objectTemplate = db->LoadTemplate(path);
    preload.commonEffectList.push_back(h);
  }
  auto& effects = fx.AddComponent<GameEffectPoolHolder>();
  effects.preloadParticlePool = &preload;
  effects.Initialize();
  auto* factory = dynamic_cast<FieldCropObjectFactory*>(layer->fieldCreator->factory.Get());
  ASSERT_NE(factory, nullptr);
  // The factory needs the effect holder before Draw makes it build crops.
  factory->effectPoolHolder = &effects;
  layer->Initialize();
  Play();

  // The dots keep the corns from linking, so each is judged by its own number: 2 shows nothing, 3
  // glints, 6 glints and sheds leaves.
  Draw({"a.b.c"}, {{'a', Crop("Corn", 2)}, {'b', Crop("Corn", 3)}, {'c', Crop("Corn", 6)}});
  FieldCropObjectHarvestable* young = CropAt(0, 0);
  FieldCropObjectHarvestable* ripe = CropAt(2, 0);
  FieldCropObjectHarvestable* tiring = CropAt(4, 0);
  ASSERT_TRUE(young && ripe && tiring);
  // A playing spawner holds an instance from the pool; a stopped one has given it back.
  auto playing = [](const engine::Ref<CorvatApp::ParticleSpawnerFromPool>& p) { return p->Simulater.Get() != nullptr; };
  EXPECT_FALSE(playing(young->harvestableParticle));
  EXPECT_TRUE(playing(ripe->harvestableParticle));
  EXPECT_FALSE(playing(ripe->noticeParticle));
  EXPECT_TRUE(playing(tiring->harvestableParticle));
  EXPECT_TRUE(playing(tiring->noticeParticle));
  // Cracked ice, not just a full freeze, is enough to stop both effects.
  tiring->Frost(FreezeCondition::State::Frozen_Crack);
  EXPECT_FALSE(playing(tiring->harvestableParticle));
  EXPECT_FALSE(playing(tiring->noticeParticle));
  tiring->Frost(FreezeCondition::State::Default);
  EXPECT_TRUE(playing(tiring->noticeParticle));
}

}  // namespace
