// Lifting, carrying, turning and putting down a whole group on the shipped
// farm field: the grids give the group up while it is carried, the objects
// ride the carrier, quarter turns move cells about the picked cell, and the
// put-down brings cells and objects back on their new cells.

#include <gtest/gtest.h>

#include "framework/layers/layer_fixture.h"
#include "framework/layers/pickup/field_guide.h"

namespace {

using namespace layer_test;

class PickUpLayerTest : public ShippedLayerTest {
 protected:
  void SetUp() override {
    ShippedLayerTest::SetUp();
    // A 2 x 2 block of young tomatoes with one more beside it, far from the carrots.
    const FieldItemCrop* t = Crop("Tomato", 1);
    Draw({"......", ".tt...", ".ttt..", "......", ".....c"}, {{'t', t}, {'c', Crop("Carrot", 1)}});
  }
};

TEST_F(PickUpLayerTest, LiftTakesTheGroupOutOfBothGridsAndOntoTheCarrier) {
  ASSERT_EQ(mapInfo.FieldDataMap().GetRankData({1, 1})->Rank(), 2);
  player->SetPosition({1, 0.5f, -2});
  pickUp->PickUp(fieldStage, {3, 2});

  const PickUpCellData& data = pickUp->PickUpData();
  EXPECT_TRUE(pickUp->IsOnPickUp().Value());
  EXPECT_EQ(data.PickUpCell->Offset(), (engine::Vec2i{3, 2}));
  ASSERT_EQ(data.BindData.size(), 2u);
  EXPECT_EQ(data.LinkedData.size(), 5u);
  for (engine::Vec2i c : {engine::Vec2i{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}}) {
    EXPECT_EQ(mapInfo.FieldDataMap().GetCell(c.y, c.x), nullptr) << c.x << "," << c.y;
    EXPECT_EQ(mapInfo.FieldObjMap().GetCell(c.y, c.x), nullptr) << c.x << "," << c.y;
    EXPECT_EQ(mapInfo.FieldDataMap().GetLinkData(c), nullptr);
  }
  // The picked cell's centre is the carrier's origin; the block sits two cells to its left.
  FieldGameObject* single = data.BindData[1].ObjData->FieldObject();
  FieldGameObject* block = data.BindData[0].ObjData->FieldObject();
  ASSERT_TRUE(single && block);
  EXPECT_EQ(data.BindData[0].CellData->Rank(), 2);
  EXPECT_EQ(single->Object().Parent(), &pickUp->Object());
  EXPECT_NEAR(single->Object().LocalPosition().x, 0, 1e-5f);
  EXPECT_NEAR(single->Object().LocalPosition().z, 0, 1e-5f);
  EXPECT_NEAR(block->Object().Position().x - player->Position().x, -0.75f, 1e-5f);
  // The carrot stays.
  EXPECT_NE(ObjectAt(5, 4), nullptr);
}

TEST_F(PickUpLayerTest, QuarterTurnsMoveCellsAboutThePickedCellAndFourComeBack) {
  pickUp->PickUp(fieldStage, {3, 2});
  const PickUpCellData& data = pickUp->PickUpData();
  std::vector<engine::Vec2i> before;
  std::vector<engine::Vec3> objects;
  for (const FieldCellPtr& c : data.LinkedData)
    before.push_back(c->Offset());
  for (const PickUpBindData& b : data.BindData)
    objects.push_back(b.ObjData->FieldObject()->Object().Position());

  pickUp->Rotate(+1);
  // (2, 2) lies at pivot + (-1, 0) and turns clockwise to pivot + (0, +1).
  EXPECT_EQ(data.LinkedData.LinkedData[std::find(before.begin(), before.end(), engine::Vec2i{2, 2}) - before.begin()]
                ->Offset(),
            (engine::Vec2i{3, 3}));
  // The turned block's anchor is again its lowest-x, lowest-y cell.
  EXPECT_EQ(data.BindData[0].CellData->Offset(), (engine::Vec2i{2, 3}));
  EXPECT_EQ(data.PickUpCell->Offset(), (engine::Vec2i{3, 2}));

  for (int i = 0; i < 3; ++i)
    pickUp->Rotate(+1);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(data.LinkedData.LinkedData[i]->Offset(), before[i]);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const engine::Vec3 p = data.BindData[i].ObjData->FieldObject()->Object().Position();
    EXPECT_NEAR(glm::distance(p, objects[i]), 0, 1e-4f);
  }
  // A counter-turn undoes a turn.
  pickUp->Rotate(+1);
  pickUp->Rotate(-1);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(data.LinkedData.LinkedData[i]->Offset(), before[i]);
}

TEST_F(PickUpLayerTest, TurnedPutDownPlacesCellsAndObjectsOnTheirNewCells) {
  pickUp->PickUp(fieldStage, {3, 2});
  pickUp->Rotate(+1);
  // Picked cell to (9, 6): the turned block lands at (8..9, 7..8).
  player->SetPosition(mapInfo.OffsetToPos({9, 6}, 1) + engine::Vec3(0.1f, 0.5f, -0.05f));
  ASSERT_TRUE(fieldStage.CanPutDown(pickUp->PickUpData(), {9, 6}));
  pickUp->PutDown(fieldStage, {9, 6});

  EXPECT_FALSE(pickUp->IsOnPickUp().Value());
  const LinkedFieldCellPtr& group = mapInfo.FieldDataMap().GetLinkData({9, 6});
  ASSERT_TRUE(group);
  EXPECT_EQ(group->size(), 5u);
  const RankBindCellPtr& block = mapInfo.FieldDataMap().GetRankData({9, 8});
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Rank(), 2);
  EXPECT_EQ(block->Offset(), (engine::Vec2i{8, 7}));
  FieldGameObject* obj = ObjectAt(8, 7);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(ObjectAt(9, 8), obj);
  const engine::Vec3 centre = mapInfo.OffsetToPos({8, 7}, 2);
  EXPECT_NEAR(obj->Object().Position().x, centre.x, 1e-4f);
  EXPECT_NEAR(obj->Object().Position().z, centre.z, 1e-4f);
  EXPECT_NEAR(obj->Object().Position().y, layer->Object().Position().y, 1e-4f);
  EXPECT_EQ(obj->Object().Parent(), &layer->Object());
  EXPECT_EQ(ItemAt(3, 2), nullptr);
}

TEST_F(PickUpLayerTest, ShakeRestartsFromOneAndEndsAtOne) {
  pickUp->PickUp(fieldStage, {1, 1});
  pickUp->Shake();
  Frames(3);
  EXPECT_GT(pickUp->Object().LocalScale().x, 1.01f);
  pickUp->Shake();
  EXPECT_EQ(pickUp->Object().LocalScale(), engine::Vec3(1));
  Seconds(0.3f);
  EXPECT_NEAR(pickUp->Object().LocalScale().x, 1, 1e-4f);
}

TEST_F(PickUpLayerTest, NewPlayDropsACarriedGroupAndItsObjects) {
  pickUp->PickUp(fieldStage, {1, 1});
  FieldGameObject* carried = pickUp->PickUpData().BindData[0].ObjData->FieldObject();
  engine::Ref<FieldGameObject> ref(carried);
  pickUp->SetUp();
  Frames(1);
  EXPECT_FALSE(pickUp->IsOnPickUp().Value());
  EXPECT_FALSE(ref);
  EXPECT_TRUE(pickUp->PickUpData().BindData.empty());
}

class GuideTest : public PickUpLayerTest {
 protected:
  void SetUp() override {
    PickUpLayerTest::SetUp();
    guide = Make("Templates/Layers/PickUpGuideLayer").GetComponent<PickUpPointGuideLayer>();
    ASSERT_NE(guide, nullptr);
    guide->gridHolder->Initialize();
    guide->SetUp();
    colors = guide->colorData;
  }
  std::vector<const engine::SpriteRenderer*> Markers() const {
    std::vector<const engine::SpriteRenderer*> out;
    for (const auto& g : guide->GridData()->Guides())
      out.push_back(g->spriteRenderer.Get());
    return out;
  }
  PickUpPointGuideLayer* guide = nullptr;
  const FieldGuideColorData* colors = nullptr;
};

TEST_F(GuideTest, FootprintIsMarkedAllowedOnlyWhereThePutDownWouldBeTaken) {
  pickUp->PickUp(fieldStage, {3, 2});
  guide->PutDownGuide(*pickUp);
  ASSERT_EQ(guide->GridData()->Guides().size(), 5u);
  const auto* allowed = guide->GridData()->Guides()[0]->allowedSprite;
  const auto* refused = guide->GridData()->Guides()[0]->refusedSprite;
  ASSERT_TRUE(allowed && refused && allowed != refused);

  struct Case {
    engine::Vec2i at;
    bool allowed;
  };
  // Open ground; over the carrot; with the block hanging off the field's left edge.
  for (const Case& c : {Case{{9, 6}, true}, Case{{6, 4}, false}, Case{{1, 6}, false}}) {
    guide->UpdateGridGuide(fieldStage, mapInfo.OffsetToPos(c.at, 1), *pickUp);
    for (const engine::SpriteRenderer* m : Markers()) {
      EXPECT_EQ(m->GetSprite(), c.allowed ? allowed : refused) << c.at.x << "," << c.at.y;
      EXPECT_EQ(m->GetColor(), colors->GetColor(c.allowed));
    }
  }
  // The footprint follows the pointer: the block's far corner is two cells left, one up.
  guide->UpdateGridGuide(fieldStage, mapInfo.OffsetToPos({9, 6}, 1), *pickUp);
  const engine::Vec3 corner = guide->GridData()->Guides()[0]->Object().Position();
  EXPECT_NEAR(corner.x, mapInfo.OffsetToPos({7, 5}, 1).x, 1e-4f);
  EXPECT_NEAR(corner.z, mapInfo.OffsetToPos({7, 5}, 1).z, 1e-4f);
}

TEST_F(GuideTest, SingleMarkerHidesOutsideTheLayoutWhileNothingIsCarried) {
  ASSERT_EQ(guide->GridData()->Guides().size(), 1u);
  // The farm's corners are outside its layout.
  guide->UpdateGridGuide(fieldStage, mapInfo.OffsetToPos({0, 0}, 1), *pickUp);
  EXPECT_FALSE(guide->GridData()->Guides()[0]->Object().ActiveSelf());
  guide->UpdateGridGuide(fieldStage, mapInfo.OffsetToPos({4, 4}, 1), *pickUp);
  EXPECT_TRUE(guide->GridData()->Guides()[0]->Object().ActiveSelf());
  EXPECT_EQ(Markers()[0]->GetColor(), colors->ColorCanPutDown());
}

// Each marker shows exactly while the cell under it is on the grid, whatever
// the layout: over a 4 x 2 field placed off the origin that has no layout.
TEST_F(GuideTest, MarkersShowOnlyOverCellsOfTheGrid) {
  StageData wide;
  wide.size = {4, 2, 0};
  wide.position = {3, -7, 0};
  StageMapInfo info;
  info.SetUp({1, 0, 2}, wide);
  std::shared_ptr<GuideGridData> grid = guide->gridHolder->CreateGrid();
  struct Case {
    engine::Vec2i cell;
    bool shown;
  };
  const Case cases[] = {{{0, 0}, true},  {{3, 1}, true},   {{3, 0}, true},  {{-1, 0}, false},
                        {{4, 0}, false}, {{0, -1}, false}, {{0, 2}, false}, {{1, 3}, false}};
  for (const Case& c : cases) {
    grid->SetGuide({0, 0, 0});
    grid->Guides().back()->Object().SetPosition(info.OffsetToPos(c.cell, 1));
  }
  grid->SetActive(false);
  grid->Guides()[3]->Object().SetActive(true);
  grid->UpdateGuide(info);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(grid->Guides()[i]->Object().ActiveSelf(), cases[i].shown) << cases[i].cell.x << "," << cases[i].cell.y;
  // A marker moved onto the field shows again; one moved off it goes.
  grid->Guides()[3]->Object().SetPosition(info.OffsetToPos({2, 1}, 1));
  grid->Guides()[0]->Object().SetPosition(info.OffsetToPos({0, 2}, 1));
  grid->UpdateGuide(info);
  EXPECT_TRUE(grid->Guides()[3]->Object().ActiveSelf());
  EXPECT_FALSE(grid->Guides()[0]->Object().ActiveSelf());
  guide->gridHolder->RemoveGrid(grid);
}

TEST_F(GuideTest, WarningFlashRunsItsLoopsFromTheStartColourAndThenCompletes) {
  FieldGuideGridHolder& holder = *guide->gridHolder;
  std::shared_ptr<GuideGridData> warning = holder.CreateGrid();
  warning->SetGuide({0, 0, 0});
  warning->SetGuide({0.5f, 0, 0});
  const engine::Color from{1, 1, 1, 0}, to{1, 0.3f, 0.2f, 1};
  int completed = 0;
  auto done = warning->ColorAnimation(from, to, 0.5f, 3, engine::tween::Ease::Linear).Subscribe([&](engine::rx::Unit) {
    ++completed;
  });
  Seconds(0.75f);  // half-way through the second flash
  const engine::Color mid = warning->Guides()[1]->spriteRenderer->GetColor();
  EXPECT_NEAR(mid.a, 0.5f, 0.05f);
  EXPECT_EQ(completed, 0);
  Seconds(0.8f);
  EXPECT_EQ(completed, 1);
  const engine::Color end = warning->Guides()[0]->spriteRenderer->GetColor();
  EXPECT_NEAR(end.b, to.b, 1e-5f);
  EXPECT_NEAR(end.a, to.a, 1e-5f);
  holder.RemoveGrid(warning);
  EXPECT_TRUE(warning->Guides().empty());
}

}  // namespace
