// The shipped ground tiles and score display on screen: groups of crops and
// tanks laid cell by cell from their edge masks, a block of four under one
// object, and the display over them with a star won. Every mask the grid can
// produce has its tile in every style. With SPROUT_LOOK_PICTURES naming a
// folder, the frame is also written there as a picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/field_fixture.h"
#include "framework/field/geometry/panel_edge_calculator.h"
#include "framework/field/panels/field_game_object_panel.h"
#include "framework/field/panels/field_panel_object_pool.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/stage/display/score/game_score_view.h"
#include "framework/stage/stage_fixture.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_repository.h"
#include "support/shipped_look_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using engine::SceneObject;
using engine::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class GroundLookTest : public testing_support::ShippedLookTest {
 protected:
  GroundLookTest() : ShippedLookTest("ground", kWidth, kHeight) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    engine::ui::CanvasRenderer::Shared();
    AddUi();

    // The pool has to be ready before Holder is called, since CreatePanels draws its tiles from
    // it; the icon tables likewise before the first tile lookup.
    auto* pool = db_->LoadTemplate("Templates/Field/FieldPanelObjectPool")
                     ->Instantiate()
                     .GetComponent<FieldPanelObjectPoolHolder>();
    pool->Initialize();
    icons = db_->LoadTemplate("Templates/Field/PanelEdgeIconDataHolder")
                ->Instantiate()
                .GetComponent<PanelEdgeIconDataHolder>();
    icons->Initialize();
  }
  // A holder of `size` tiles over the block whose lower-left cell is (x, y).
  FieldGameObjectPanelHolder& Holder(int x, int y, int size) {
    auto& o = SceneObject::Create("Object");
    // A cell is half a unit wide, so the centre of the block lies at 0.5 * x + 0.25 * size: for
    // the two-wide block at (5, 6) that is x 3.0, z 3.5. The height of 0.01 lifts the tiles off
    // the floor, which lies at 0.
    o.SetPosition({0.5f * x + 0.25f * size, 0.01f, 0.5f * y + 0.25f * size});
    auto& holder = SceneObject::Create("Panels", &o).AddComponent<FieldGameObjectPanelHolder>();
    holder.SetUp();
    holder.CreatePanels(size);
    return holder;
  }
  // Only tanks use the frame, which picks the step of the water pattern. Anything else is cast to
  // a crop kind without a check, so its typeData must be a FieldItemCropType, as Crop sets it.
  const engine::Sprite* TileOf(const FieldItemData* item, PanelEdge edge, int frame = 0) {
    if (item->GetItemType() == ItemType::FishTank) return icons->GetFishPanel(frame, edge);
    auto* kind = static_cast<const FieldItemCropType*>(item->typeData);
    return icons->GetCropPanel(kind->frameType, edge);
  }
  // The item refers to its kind by raw pointer, so both go into owned to stay alive; moving the
  // unique_ptrs leaves the returned address valid. Each call gives a new item, so cells meant to
  // share one must reuse the pointer.
  const FieldItemCrop* Crop(CropFrameType frame) {
    auto kind = std::make_unique<FieldItemCropType>();
    kind->itemType = ItemType::Crop;
    kind->frameType = frame;
    auto crop = std::make_unique<FieldItemCrop>();
    crop->typeData = kind.get();
    const FieldItemCrop* out = crop.get();
    owned.push_back(std::move(kind));
    owned.push_back(std::move(crop));
    return out;
  }

  PanelEdgeIconDataHolder* icons = nullptr;
  std::vector<std::unique_ptr<engine::DataAsset>> owned;
  field_test::ItemBook book;
};

TEST_F(GroundLookTest, EveryMaskTheGridMakesHasATileInEveryStyle) {
  const FieldItemData* a = Crop(CropFrameType::Frame_Red);
  int masks = 0;
  std::map<int, bool> seen;
  // Each bit of around stands for one neighbour, with the table giving its column and its row
  // counted from the top: around = 2 sets bit 1, which plants rows[0][1], straight above the
  // middle. All 256 values are run, so the order of the bits does not matter.
  for (int around = 0; around < 256; ++around) {
    // The eight neighbours of the middle cell, each there or not.
    const int at[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    std::vector<std::string> rows{"...", ".a.", "..."};
    for (int bit = 0; bit < 8; ++bit) {
      if (around & (1 << bit)) rows[static_cast<std::size_t>(at[bit][1])][static_cast<std::size_t>(at[bit][0])] = 'a';
    }
    field_test::DrawnGrid grid({rows[0], rows[1], rows[2]}, {{'a', a}});
    PanelEdge edge = *PanelEdgeCalculator(grid.map).GetEdge({1, 1});
    if (seen[static_cast<int>(edge)]) continue;
    seen[static_cast<int>(edge)] = true;
    ++masks;
    for (int frame = 0; frame <= 6; ++frame) {
      EXPECT_NE(icons->GetCropPanel(static_cast<CropFrameType>(frame), edge), nullptr)
          << "planter colour " << frame << ", mask " << static_cast<int>(edge);
    }
    for (int water = 0; water < icons->PensFrameCount(); ++water)
      EXPECT_NE(icons->GetFishPanel(water, edge), nullptr) << "water frame " << water << ", mask " << int(edge);
  }
  // A missing side closes the corners next to it too, so a corner counts only where both its sides
  // are planted. With no side missing that leaves 16 masks, with one 4 * 4, with two adjacent 4 *
  // 2, with two opposite 2, with three 4 and with all four 1: 47 together.
  EXPECT_EQ(masks, 47);
  EXPECT_GE(icons->PensFrameCount(), 6) << "the water pattern steps through six frames";
  EXPECT_EQ(icons->GetCropPanel(CropFrameType::Frame_Red, PanelEdge::None)->AssetPath(),
            "Art/Field/Planters/Panel_Red_0");
  EXPECT_EQ(icons->GetFishPanel(3, static_cast<PanelEdge>(255))->AssetPath(), "Art/Field/Pens/Pens_3_255");
}

TEST_F(GroundLookTest, GroupsLaidByTheirMasksAndTheScoreDisplay) {
  LoadFonts();

  // The floor: the field's two-tone checker, lying flat under the tiles.
  const engine::Sprite* floor[2] = {db_->Load<engine::Sprite>("Art/Field/Ground/Field_Cell_A"),
                                    db_->Load<engine::Sprite>("Art/Field/Ground/Field_Cell_B")};
  const int width = 11, height = 8;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto& cell = SceneObject::Create("Floor");
      cell.SetPosition({0.5f * x + 0.25f, 0, 0.5f * y + 0.25f});
      cell.SetLocalEuler({90, 0, 0});
      auto& sr = cell.AddComponent<engine::SpriteRenderer>();
      sr.SetSprite(floor[(x + y) % 2]);
      sr.SetSortingLayer(-2);
    }
  }

  const FieldItemData* red = Crop(CropFrameType::Frame_Red);
  const FieldItemData* orange = Crop(CropFrameType::Frame_Orange);
  const FieldItemData* purple = Crop(CropFrameType::Frame_Purple);
  const FieldItemData* yellow = Crop(CropFrameType::Frame_Yellow);
  const FieldItemData* green = Crop(CropFrameType::Frame_Green);
  const FieldItemData* white = Crop(CropFrameType::Frame_White);
  const FieldItemData* black = Crop(CropFrameType::Frame_Black);
  const FieldItemData* tank = book.Tank(TypeDataID::Unidentified, FishTankType::Empty);
  // Top row first; 'O' is a block of four orange cells shown by one object.
  field_test::DrawnGrid grid(
      {"rr...oo..p.",  //
       "r....oo..pp",  //
       "rrr.......p",  //
       "....yyy....",  //
       "gg..y.y..tt",  //
       "gg..yyy..tt",  //
       "...........",  //
       "ww..bbb..t."},
      {{'r', red}, {'o', orange}, {'p', purple}, {'y', yellow}, {'g', green}, {'w', white}, {'b', black}, {'t', tank}});
  PanelEdgeCalculator edges(grid.map);
  // Marks cells already covered by a holder. The scan runs from the bottom row up and from the
  // left, so it meets the orange block at (5, 6), its lower-left cell, which Holder expects; (6,
  // 6), (5, 7) and (6, 7) are then skipped.
  std::map<std::pair<int, int>, bool> done;
  FieldGameObjectPanelHolder* block = nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto& cell = grid.At(x, y);
      if (!cell || done[{x, y}]) continue;
      // Items are told apart by pointer. An orange cell not yet done is taken as the lower-left
      // corner of a two by two block, so the drawing may hold orange only in whole blocks.
      const bool isBlock = cell->ItemData() == orange;
      const int size = isBlock ? 2 : 1;
      FieldGameObjectPanelHolder& holder = Holder(x, y, size);
      if (isBlock) block = &holder;
      for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
          done[{x + j, y + i}] = true;
          PanelEdge edge = *edges.GetEdge({x + j, y + i});
          // Row i and column j of the holder cover the cell i up and j to the right, hence that
          // cell's mask. The remainder stays within 0 to 5, inside the six water frames; the tank
          // at (9, 2) shows frame 5.
          holder.Panel(i, j)->UpdatePanel(TileOf(cell->ItemData(), edge, (x + y) % 6), edge);
        }
      }
    }
  }
  ASSERT_NE(block, nullptr);
  // The block's lower-left tile closes only towards its own block.
  EXPECT_EQ(block->Panel(0, 0)->CurrentSprite()->AssetPath(), "Art/Field/Planters/Panel_Orange_236");
  // The upper-right tile has neighbours only on its left, below and between the two. The other
  // five directions each set a bit: 128 + 32 + 16 + 2 + 1 = 179.
  EXPECT_EQ(block->Panel(1, 1)->CurrentSprite()->AssetPath(), "Art/Field/Planters/Panel_Orange_179");

  // The score display with one star won and the way to the second.
  auto& canvas = SceneObject::Create("StageCanvas");
  canvas.AddComponent<engine::ui::RectTransform>();
  canvas.AddComponent<engine::ui::Canvas>();
  canvas.AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 1;
  auto* view = db_->LoadTemplate("Templates/Stage/GameScoreView")->Instantiate(&canvas).GetComponent<GameScoreView>();
  stage_test::Book orders;
  StageData stageData = stage_test::MakeStage(orders.Orders({{orders.Kind(ItemType::Crop), 3}}));
  GameData gameData;
  gameData.SetUp(stageData, 1);
  view->Initialize(gameData);
  view->SetUp(gameData);
  gameData.Score().AddScore(0, 1450);
  Seconds(2.0f);
  EXPECT_EQ(view->counter.Get()->text, "1450");

  auto& camObject = SceneObject::Create("Camera");
  // Eleven cells of half a unit make the floor 5.5 wide, so x 2.75 puts the camera on its middle
  // line.
  camObject.SetPosition({2.75f, 5.2f, -1.6f});
  camObject.SetLocalEuler({58, 0, 0});
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.fieldOfView = 42;
  cam.backgroundColor = {0.55f, 0.78f, 0.42f, 1};

  Frames(1);
  const std::vector<std::uint8_t> px = Shot("ground_and_score");
  ASSERT_FALSE(px.empty());
  // Reads the colour at a world point. A pixel takes four bytes, so screen point (640, 360) starts
  // at byte (360 * 1280 + 640) * 4 = 1845760. A probed point must lie inside the camera's view,
  // since the result indexes the picture directly.
  auto at = [&](Vec3 world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Soil in the middle of the block's tile, a red rim at the outer side of the red group's corner.
  auto soil = at({2.5f + 0.25f, 0.01f, 3.0f + 0.35f});
  EXPECT_GT(soil[0], soil[1]);
  EXPECT_GT(soil[1], soil[2]);
  EXPECT_LT(soil[0], 170) << "dark soil, not the pale floor";
  auto rim = at({0.032f, 0.01f, 3.75f});
  // The probe lies in cell (0, 7), which spans x 0 to 0.5 and z 3.5 to 4, just inside its left
  // edge, where no neighbour opens the rim.
  EXPECT_GT(rim[0], rim[1] + 60) << "the red rim: " << rim[0] << ", " << rim[1] << ", " << rim[2];
  EXPECT_GT(rim[0], rim[2] + 60);
}

}  // namespace

namespace {

TEST_F(GroundLookTest, TheDevelopmentSceneShowsTheTilesAndTheDisplay) {
  World().SetSceneSource(db_);
  // Loading goes on over later frames, so the loop steps until the score view turns up, at most 60
  // frames; the assertion after it catches a scene that never arrives.
  World().LoadSceneAsync("PanelsAndScore");
  for (int i = 0; i < 60 && !engine::World::Get().FindObjectOfType<GameScoreView>(); ++i)
    Frames(1);
  ASSERT_NE(engine::World::Get().FindObjectOfType<GameScoreView>(), nullptr);
  Frames(2);
  auto* cam = engine::World::Get().FindObjectOfType<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  const std::vector<std::uint8_t> px = Shot("dev_scene");
  ASSERT_FALSE(px.empty());
  // The middle of the orange block's lower-left tile is soil.
  Vec3 s = cam->WorldToScreenPoint({2.35f, 0.01f, 2.15f});
  // The same byte lookup as in the test above, but the point is projected through the camera the
  // scene brought with it.
  const std::uint8_t* p = &px[(static_cast<std::size_t>(s.y) * kWidth + static_cast<std::size_t>(s.x)) * 4];
  EXPECT_GT(p[0], p[1]);
  EXPECT_GT(p[1], p[2]);
  EXPECT_LT(p[0], 170);
}

}  // namespace
