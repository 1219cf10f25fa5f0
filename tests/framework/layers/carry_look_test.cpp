// The first farm on screen with a carried group and its put-down guide: the
// crops stand on their planters, the lifted group rides above the pointer's
// cell, and the footprint under it reads allowed over open ground and refused
// over other crops, by picture as well as tint. With SPROUT_LOOK_PICTURES
// naming a folder, the frames are written there as pictures.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "framework/layers/layer_fixture.h"
#include "framework/layers/pickup/field_guide.h"

namespace {

using namespace layer_test;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class CarryLookTest : public ShippedLayerTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::Reset();
    display = std::make_unique<engine::Display>(engine::DisplayOptions{"test", kWidth, kHeight, true});
    ShippedLayerTest::SetUp();
    engine_->SetDrawing(true);
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    engine_.reset();
    display.reset();
    engine::Screen::Reset();
    EngineTest::TearDown();
  }
  std::vector<std::uint8_t> Shot(const char* name) {
    Frames(1);
    display->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(display->GetRenderer().ReadPixels(px));
    if (const char* folder = std::getenv("SPROUT_LOOK_PICTURES")) {
      EXPECT_TRUE(engine::WritePng(std::string(folder) + "/" + name, kWidth, kHeight, px));
    }
    return px;
  }
  std::array<int, 3> At(const std::vector<std::uint8_t>& px, engine::Vec3 world) const {
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(s.y) * kWidth + static_cast<std::size_t>(s.x)) * 4];
    return {p[0], p[1], p[2]};
  }
  std::unique_ptr<engine::Display> display;
  engine::Camera* cam = nullptr;
};

TEST_F(CarryLookTest, CarriedGroupAndItsGuideOnTheFirstFarm) {
  // The farm's crops as the stage lays them out, on the field's checker floor.
  const engine::Sprite* floor[2] = {db->Load<engine::Sprite>("Art/Field/Ground/Field_Cell_A"),
                                    db->Load<engine::Sprite>("Art/Field/Ground/Field_Cell_B")};
  for (int y = 0; y < mapInfo.FieldDataMap().Column(); ++y) {
    for (int x = 0; x < mapInfo.FieldDataMap().Row(); ++x) {
      if (!mapInfo.FieldDataMap().IsLocatable({x, y})) continue;
      auto& cell = engine::SceneObject::Create("Floor", root);
      cell.SetPosition(mapInfo.OffsetToPos({x, y}, 1));
      cell.SetLocalEuler({90, 0, 0});
      auto& sr = cell.AddComponent<engine::SpriteRenderer>();
      sr.SetSprite(floor[(x + y) % 2]);
      sr.SetSortingLayer(-2);
    }
  }
  layer->CreateLayerData();
  mapInfo.FieldDataMap().UpdateLink();
  mapInfo.FieldDataMap().UpdateRank();
  layer->CreateField(false);
  mapInfo.UpdatePanelEdge();

  auto& camObject = engine::SceneObject::Create("Camera");
  camObject.SetPosition({0, 7.4f, -6.2f});
  camObject.SetLocalEuler({52, 0, 0});
  cam = &camObject.AddComponent<engine::Camera>();
  cam->fieldOfView = 42;
  cam->backgroundColor = {0.55f, 0.78f, 0.42f, 1};

  auto* guide = Make("Templates/Layers/PickUpGuideLayer").GetComponent<PickUpPointGuideLayer>();
  guide->gridHolder->Initialize();
  guide->SetUp();

  // Lift the tomato pair in the upper right and carry it over the middle of the field.
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  engine::Vec2i pick{-1, -1};
  for (int y = 0; y < map.Column() && pick.x < 0; ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      const LinkedFieldCellPtr& g = map.GetLinkData({x, y});
      if (g && g->size() == 3 && dynamic_cast<const FieldItemCrop*>(g->Item())) {
        pick = {x, y};
        break;
      }
    }
  }
  ASSERT_GE(pick.x, 0) << "the farm has groups of three crops";
  player->SetPosition(mapInfo.OffsetToPos(pick, 1) + engine::Vec3(0, 0.5f, 0));
  pickUp->PickUp(fieldStage, pick);
  guide->PutDownGuide(*pickUp);

  const engine::Vec2i open{8, 2};
  const engine::Vec3 over = mapInfo.OffsetToPos(open, 1);
  player->SetPosition(over + engine::Vec3(0, 0.5f, 0.5f));
  guide->UpdateGridGuide(fieldStage, over, *pickUp);
  ASSERT_TRUE(fieldStage.CanPutDown(pickUp->PickUpData(), open));
  std::vector<std::uint8_t> allowed = Shot("carry_allowed.png");

  // Over a crop group: refused.
  engine::Vec2i busy{-1, -1};
  for (int y = 0; y < map.Column() && busy.x < 0; ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (map.GetCell(y, x) && !fieldStage.CanPutDown(pickUp->PickUpData(), {x, y}) && map.IsLocatable({x, y})) {
        busy = {x, y};
        break;
      }
    }
  }
  ASSERT_GE(busy.x, 0);
  const engine::Vec3 overBusy = mapInfo.OffsetToPos(busy, 1);
  player->SetPosition(overBusy + engine::Vec3(0, 0.5f, 0.5f));
  guide->UpdateGridGuide(fieldStage, overBusy, *pickUp);
  std::vector<std::uint8_t> refused = Shot("carry_refused.png");
  EXPECT_NE(guide->GridData()->Guides()[0]->spriteRenderer->GetSprite(), guide->GridData()->Guides()[0]->allowedSprite);

  // The marker's middle under the open cell is lighter than the bare floor in front of it.
  const auto mark = At(allowed, over + engine::Vec3(0, 0.04f, 0));
  const auto grass = At(allowed, over + engine::Vec3(0, 0, -1.5f));
  EXPECT_GT(mark[0] + mark[1] + mark[2], grass[0] + grass[1] + grass[2]);
}

}  // namespace
