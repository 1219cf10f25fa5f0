// The shipped hit effects and ice on screen: a boar's turned hit on the
// boulder, a coconut striking a ripe tomato made from the crop template,
// lava smoke beside them, and crops under full and cracked ice. With
// SPROUT_LOOK_PICTURES naming a folder, the frame is also written there as a
// picture.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/gimmicks/frost/field_frozen_panel.h"
#include "framework/layers/hiteffect/hit_effect_fixture.h"
#include "support/shipped_look_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;
using engine::Vec3;

// The width is also the row stride when a pixel is looked up in the ice check below, so the
// picture and that index must use the same constant.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The tests here work on shipped templates and items. The helpers lay out the scene, while the
// test itself decides when hits are struck and when the ice appears.
class HazardLookTest : public testing_support::ShippedLookTest {
 protected:
  HazardLookTest() : ShippedLookTest("hazards", kWidth, kHeight) {}
  // The field's floor: cells in their two tones, flat on the ground.
  void Floor(int width, int depth) {
    for (int z = 0; z < depth; ++z) {
      for (int x = 0; x < width; ++x) {
        auto& o = SceneObject::Create("Cell");
        // Cells are half a unit wide and placed by their centre: cell (3, 2) stands at x = 0.5 * 3
        // + 0.25 = 1.75 and z = 1.25, which is where the test puts its tomato.
        o.SetPosition({0.5f * x + 0.25f, 0, 0.5f * z + 0.25f});
        o.SetLocalEuler({90, 0, 0});
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        // The tone goes by the parity of x + z, so neighbours along either axis differ.
        sr.SetSprite(
            db_->Load<engine::Sprite>((x + z) % 2 ? "Art/Field/Ground/Field_Cell_A" : "Art/Field/Ground/Field_Cell_B"));
        sr.SetSortingLayer(-2);
      }
    }
  }
  // One crop template serves for every item: the look comes from the structure list, whose icon
  // replaces the body's sprite. The item needs an entry in that list, since the preset is used
  // without a null check.
  FieldGameObject& Crop(const char* item, Vec3 at) {
    auto& o = db_->LoadTemplate("Templates/Layers/CropObject")->Instantiate();
    o.SetPosition(at);
    const auto* presets = db_->Load<FieldItemStructureDataList>("Game/Items/CropStructures");
    const FieldItemStructureData* preset = presets->Find(db_->Load<FieldItemData>(item));
    o.Find("Root/Structure/Body")->GetComponent<engine::SpriteRenderer>()->SetSprite(preset->Icon());
    return *o.GetComponent<FieldGameObject>();
  }
  // The panel becomes a child of the crop and so shares its place. Its freeze state is left to the
  // caller, which lets the test take a picture of the crop before the ice is switched on.
  FieldFrozenPanel& Freeze(FieldGameObject& crop) {
    auto* panel = db_->LoadTemplate("Templates/Layers/FieldFrozenPanel")
                      ->Instantiate(&crop.Object())
                      .GetComponent<FieldFrozenPanel>();
    panel->Initialize();
    panel->SetUp();
    return *panel;
  }
};

TEST_F(HazardLookTest, HitsSmokeAndIceOverTheField) {
  auto& camObject = SceneObject::Create("Camera");
  camObject.SetPosition({1.5f, 3.6f, -2.2f});
  camObject.SetLocalEuler({52, 0, 0});
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.isMain = true;
  cam.fieldOfView = 42;
  cam.backgroundColor = {0.55f, 0.78f, 0.42f, 1};
  Floor(7, 5);

  // The stage's effect pools, with the shipped hit effect and lava smoke.
  SceneObject& poolsObj = SceneObject::Create("Pools");
  auto* hits = db_->LoadTemplate("Templates/Layers/HitEffectParticlePool")
                   ->Instantiate(&poolsObj)
                   .GetComponent<HitEffectParticlePoolHolder>();
  // The holder's pools and layers are filled in first, and Initialize comes last because it works
  // from these fields.
  auto& holder = poolsObj.AddComponent<GameEffectPoolHolder>();
  holder.hitEffectPool = hits;
  holder.lavaSmokeEffectPool.layer = &SceneObject::Create("SmokeLayer", &poolsObj);
  holder.lavaSmokeEffectPool.prefab = Prefab{db_->LoadTemplate("Templates/Layers/LavaSmoke"), nullptr};
  holder.effectLayerParent = &SceneObject::Create("EffectLayer", &poolsObj);
  holder.frostEffectLayer = &SceneObject::Create("FrostLayer", &poolsObj);
  holder.Initialize();

  // The boulder covers 2 x 2 cells, so its centre lies on a cell corner: x from 0 to 1 and z from
  // 1 to 2 give (0.5, 1.5).
  auto& boulder = db_->LoadTemplate("Game/Items/Objects/Obstacle_BigRock")->Instantiate();
  boulder.SetPosition({0.5f, 0, 1.5f});
  FieldGameObject& tomato = Crop("Game/Items/Crops/Tomato3", {1.75f, 0, 1.25f});
  FieldGameObject& iced = Crop("Game/Items/Crops/Pumpkin3", {2.25f, 0, 0.25f});
  FieldGameObject& cracked = Crop("Game/Items/Crops/Eggplant3", {2.75f, 0, 0.25f});
  Crop("Game/Items/Crops/Carrot3", {2.25f, 0, 0.75f});
  FieldFrozenPanel& full = Freeze(iced);
  FieldFrozenPanel& crack = Freeze(cracked);
  Frames(1);

  // This frame must be read before SetState below. It keeps the pumpkin's bare colour, against
  // which the iced picture is compared.
  display_->GetRenderer().Render();
  std::vector<std::uint8_t> before;
  ASSERT_TRUE(display_->GetRenderer().ReadPixels(before));
  auto& spawner = boulder.AddComponent<HitEffectSpawner>();
  full.SetState(FreezeCondition::State::Frozen_Fully);
  crack.SetState(FreezeCondition::State::Frozen_Crack);
  // The strike comes from one unit to the boulder's -x side, and the last argument is the
  // boulder's rank of 2, which sizes the effect.
  spawner.SpawnHitEffectWithRotate(boulder.Position() + Vec3(0, 0.3f, 0), boulder.Position() - Vec3(1, 0, 0), 2);
  auto* struck = dynamic_cast<ICellGimmickApplyer*>(&tomato);
  ASSERT_NE(struck, nullptr);
  // The crop is struck through its own gimmick interface and not through the spawner, so the hit
  // has to come from the crop's code. Cell {3, 2} is the one under the tomato: 1.75 / 0.5 and 1.25
  // / 0.5, rounded down.
  struck->ApplyGimmick(hit_test::Affecter(GameDataGimmickDataBase::GimmickType::Coconut), {3, 2}, {});
  spawner.SpawnLavaHitEffect({2.75f, 0.05f, 1.75f}, 1);
  engine::SceneObject* effects = holder.EffectLayerParent();
  // Effects join this layer in the order they are spawned, so the children are the boar's hit, the
  // crop's hit and the smoke. Adding a spawn above shifts the indices below.
  ASSERT_EQ(effects->ChildCount(), 3u) << "the struck crop shows its hit";
  auto* boarHit = effects->Child(0).GetComponent<HitEffectParticle>();
  auto* cropHit = effects->Child(1).GetComponent<HitEffectParticle>();
  auto* smoke = effects->Child(2).GetComponent<ParticleSyncSimulater>();
  ASSERT_TRUE(boarHit && cropHit && smoke);
  EXPECT_EQ(cropHit->Object().Position(), tomato.Object().Position());
  // Short enough that particles of the three effects are still alive for the picture.
  Seconds(0.12f);
  EXPECT_TRUE(boarHit->Simulater()->IsExsists());
  EXPECT_TRUE(cropHit->Simulater()->IsExsists());
  EXPECT_TRUE(smoke->IsExsists());
  Shot("hit_effects");

  Seconds(0.6f);
  EXPECT_EQ(full.iceRenderer.Get()->GetSprite(), full.iconFully);
  std::vector<std::uint8_t> px = Shot("ice_overlay");
  // Under the ice the pumpkin turns cold: bluer than the bare orange.
  Vec3 s = cam.WorldToScreenPoint(iced.Object().Position() + Vec3(0, 0.12f, -0.05f));
  // Pixels lie row by row with four bytes each, so screen point (640, 360) starts at byte (360 *
  // 1280 + 640) * 4 = 1845760. The casts drop the fraction of the point, and byte i + 2 is blue.
  const std::size_t i = (static_cast<std::size_t>(s.y) * kWidth + static_cast<std::size_t>(s.x)) * 4;
  // The bytes are widened to int before the 30 is added, so a bright pixel cannot wrap round. The
  // int casts in the message make the bytes print as numbers instead of characters.
  EXPECT_GT(px[i + 2], before[i + 2] + 30)
      << int(before[i]) << "," << int(before[i + 2]) << " -> " << int(px[i]) << "," << int(px[i + 2]);
  Seconds(1.0f);
  // Count is the number of effects resting in the pool, so 2 means that the boar's and the crop's
  // hits were both returned.
  EXPECT_EQ(hits->EffectPool()->Count(), 2) << "both hits went back to their pool";
}

}  // namespace
