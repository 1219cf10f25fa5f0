// The object grid and its records: a record stands at exactly the cells it
// lists, a multi-cell object is destroyed once, records whose object went
// elsewhere keep their values, and panels break up instead of going.

#include <gtest/gtest.h>

#include "framework/field/objects/field_game_object_map.h"
#include "framework/field/objects/object_fixture.h"
#include "support/engine_fixture.h"

namespace {

using namespace object_test;

// Places probes by hand, without a factory or creator, so that the behaviour of the grid and its
// records is seen alone. The tests keep their own pointer to a record and can inspect it after the
// grid has let go of it.
class ObjectGridTest : public testing_support::EngineTest {
 protected:
  field_test::ItemBook book;
  const FieldItemCrop* tomato = book.Crop(book.CropKind(CropType::Crop_01), 1);

  ProbeObject& MakeProbe() { return engine::SceneObject::Create("Probe").AddComponent<ProbeObject>(); }
  // Records a probe over the rank-r square at `anchor`.
  FieldGameObjectDataPtr Place(FieldGameObjectMap& grid, ProbeObject& o, engine::Vec2i anchor, int r) {
    // One record is shared by the r x r cells, which is what lets the grid treat them as a single
    // object.
    auto data = std::make_shared<FieldGameObjectData>(&o, tomato, r);
    RankBindCellData block(tomato, r, anchor);
    // i is the row and j the column, while a cell takes x before y. For r = 2 at (0, 0) the cells
    // are bound as (0, 0), (1, 0), (0, 1), (1, 1), and the record lists its offsets in that order.
    for (int i = 0; i < r; ++i) {
      for (int j = 0; j < r; ++j)
        block.SetBindCell(i, j, std::make_shared<FieldCellData>(tomato, r, anchor.x + j, anchor.y + i));
    }
    // The cells in this block are made only for the call. The field's own cell map is not touched,
    // so a test draws matching items when it needs both.
    grid.SetData(block.BindCells(), data);
    return data;
  }
};

TEST_F(ObjectGridTest, MultiCellObjectIsDestroyedOnceAndItsCellsCleared) {
  DrawnField field({"...", "tt.", "tt."}, {{'t', tomato}});
  ProbeObject& o = MakeProbe();
  auto data = Place(field.Objects(), o, {0, 0}, 2);
  EXPECT_EQ(data->Offsets(), (std::vector<engine::Vec2i>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(field.Objects().DebugGetCount(), 4);

  const RankBindCellPtr& block = field.Map().GetRankData({0, 0});
  ASSERT_TRUE(block);
  ASSERT_EQ(block->Rank(), 2);
  // The block leads to the same record four times. The first visit destroys the object and empties
  // the record, so the other three find nothing left to destroy.
  field.Objects().DestroyObj(*block);
  EXPECT_EQ(o.destroyed, 1);
  EXPECT_EQ(field.Objects().DebugGetCount(), 0);
  EXPECT_FALSE(data->IsObjExsists());
  EXPECT_EQ(data->ItemData(), nullptr);
  EXPECT_TRUE(data->Offsets().empty());

  // An empty cell is only cleared.
  field.Objects().DestroyObj(engine::Vec2i{2, 2});
  // Neither coordinate lies on the 3 x 3 grid, and the call must pass without effect.
  field.Objects().DestroyObj(engine::Vec2i{-1, 7});
  EXPECT_EQ(field.Objects().DebugGetCount(), 0);
}

TEST_F(ObjectGridTest, RecordWhoseObjectWentElsewhereKeepsItsValues) {
  DrawnField field({"t"}, {{'t', tomato}});
  ProbeObject& o = MakeProbe();
  auto data = Place(field.Objects(), o, {0, 0}, 1);
  // Goes straight to the world, past the record and the probe's DestroySelf, so the record learns
  // of the loss only by asking its object.
  World().Destroy(o.Object());  // gone before the frame ends
  EXPECT_FALSE(data->IsObjExsists());
  // With no living object there is nothing to destroy, and the record is not emptied either. This
  // differs from destruction through the record, which clears item and offsets.
  data->DestroyGameObj();
  EXPECT_EQ(data->ItemData(), tomato);
  EXPECT_EQ(data->Rank(), 1);
  EXPECT_EQ(data->Offsets().size(), 1u);
  Frames(1);
  // After the frame the reference itself is empty. The second DestroyGameObj therefore covers the
  // null case, where the first covered an object still being destroyed.
  EXPECT_EQ(data->FieldObject(), nullptr);
  data->DestroyGameObj();
  EXPECT_EQ(data->ItemData(), tomato);
}

TEST_F(ObjectGridTest, PanelsBreakUpInsteadOfTheObjectGoing) {
  DrawnField field({"tt", "tt"}, {{'t', tomato}});
  auto& panels = engine::SceneObject::Create("Tank").AddComponent<PanelObject>();
  auto data = std::make_shared<FieldGameObjectData>(&panels, tomato, 2);
  const RankBindCellPtr block = field.Map().GetRankData({0, 0});
  field.Objects().SetData(block->BindCells(), data);
  // The record lets go of its object once the panels are told to break, so the remaining three
  // cells do not break them again.
  field.Objects().DestroyPanel(*block);
  EXPECT_EQ(panels.broken, 1);  // once, though it stands on four cells
  EXPECT_FALSE(panels.Object().IsDestroying());
  EXPECT_EQ(data->FieldObject(), nullptr);
  EXPECT_EQ(field.Objects().DebugGetCount(), 0);

  // Any other object is destroyed.
  ProbeObject& o = MakeProbe();
  // Covers the same four cells as the block taken from the map above, so that block can be used
  // again for the second call.
  Place(field.Objects(), o, {0, 0}, 2);
  field.Objects().DestroyPanel(*block);
  EXPECT_EQ(o.destroyed, 1);
}

TEST_F(ObjectGridTest, StoringByCellsReplacesOffsetsAndByOffsetAppends) {
  DrawnField field({"tt", "tt"}, {{'t', tomato}});
  ProbeObject& o = MakeProbe();
  auto data = Place(field.Objects(), o, {0, 0}, 2);
  const RankBindCellPtr block = field.Map().GetRankData({0, 0});
  // Stores the same record over the same cells a second time: the list is rebuilt and stays at
  // four, where appending would give eight.
  field.Objects().SetData(block->BindCells(), data);
  EXPECT_EQ(data->Offsets().size(), 4u);
  // The cell (1, 1) is already listed and is added once more, so this overload does not look for
  // duplicates.
  field.Objects().SetData(engine::Vec2i{1, 1}, data);
  EXPECT_EQ(data->Offsets().size(), 5u);
  // A cell off the grid is no place to store anything.
  field.Objects().SetData(engine::Vec2i{2, 0}, data);
  // With x = 2 and y = -1 on a 2 x 2 grid, these two calls try one bound each. Neither may add to
  // the record's offsets.
  field.Objects().SetData(engine::Vec2i{0, -1}, data);
  EXPECT_EQ(data->Offsets().size(), 5u);

  // Removal clears the cells and leaves the object standing.
  field.Objects().RemoveBindData(*block);
  EXPECT_EQ(field.Objects().DebugGetCount(), 0);
  EXPECT_TRUE(data->IsObjExsists());
}

TEST_F(ObjectGridTest, SetUpDestroysEveryObjectOfThePlayBefore) {
  DrawnField field({"..t", "tt.", "tt."}, {{'t', tomato}});
  ProbeObject& big = MakeProbe();
  ProbeObject& small = MakeProbe();
  Place(field.Objects(), big, {0, 0}, 2);
  Place(field.Objects(), small, {2, 2}, 1);
  // Setting up again over the same stage destroys what the grid still holds. The big probe stands
  // on four cells and must still count one destruction.
  field.mapInfo.SetUp({0, 0, 0}, field.stage);
  EXPECT_EQ(big.destroyed, 1);
  EXPECT_EQ(small.destroyed, 1);
  EXPECT_EQ(field.Objects().DebugGetCount(), 0);
  EXPECT_EQ(field.Objects().Row(), 3);
  EXPECT_EQ(field.Objects().Column(), 3);
}

TEST_F(ObjectGridTest, EdgesReachTheBlockObjectByColumnAndRow) {
  // A 2 x 2 block beside a lone cell of another kind: every cell of the block has two open sides.
  field_test::ItemBook& b = book;
  const FieldItemCrop* carrot = b.Crop(b.CropKind(CropType::Crop_04), 1);
  DrawnField field({"tt.", "ttc"}, {{'t', tomato}, {'c', carrot}});
  ProbeObject& o = MakeProbe();
  Place(field.Objects(), o, {0, 0}, 2);
  field.mapInfo.UpdatePanelEdge();
  ASSERT_EQ(o.panels.size(), 4u);
  using E = PanelEdge;
  // The pairs are column, then row: (1, 0) is the lower right cell, so it gets Bottom and Right. A
  // corner is open when the diagonal neighbour is outside the block, which leaves out only the
  // corner facing the block's middle, TopRight for (0, 0). The carrot to the right of (1, 0) is
  // another kind and leaves that side open, just as the empty cell above it does.
  const std::vector<std::pair<engine::Vec2i, PanelEdge>> expected{
      {{0, 0}, E::Bottom | E::Left | E::BottomLeft | E::BottomRight | E::TopLeft},
      {{1, 0}, E::Bottom | E::Right | E::BottomLeft | E::BottomRight | E::TopRight},
      {{0, 1}, E::Top | E::Left | E::TopLeft | E::TopRight | E::BottomLeft},
      {{1, 1}, E::Top | E::Right | E::TopLeft | E::TopRight | E::BottomRight}};
  EXPECT_EQ(o.panels, expected);
}

TEST_F(ObjectGridTest, HazardsTakeOnlyBreakableBlocks) {
  const FieldItemData* boulder = book.Plain(ItemType::Obstacle, 2);
  auto* unbreakable = const_cast<FieldItemData*>(book.Plain(ItemType::Obstacle));
  // The book hands out const items, hence the cast. The flag is set before the field is drawn, so
  // the block carries it from the start.
  unbreakable->isBreakable = false;
  DrawnField field({"bb.", "bbu"}, {{'b', boulder}, {'u', unbreakable}});
  ProbeObject& big = MakeProbe();
  ProbeObject& fixed = MakeProbe();
  Place(field.Objects(), big, {0, 0}, 2);
  Place(field.Objects(), fixed, {2, 0}, 1);

  field.mapInfo.DestroyBindCell(field.Map().GetRankData({2, 0}));
  EXPECT_EQ(fixed.destroyed, 0);
  EXPECT_TRUE(field.Map().GetCell(0, 2));

  // Names the block by its far corner. Its four cells must go with it, the anchor at (0, 0)
  // included.
  field.mapInfo.DestroyBindCell(field.Map().GetRankData({1, 1}));
  EXPECT_EQ(big.destroyed, 1);
  EXPECT_FALSE(field.Map().GetCell(0, 0));
  EXPECT_FALSE(field.Map().GetCell(1, 1));
  // The one record left is that of the unbreakable block.
  EXPECT_EQ(field.Objects().DebugGetCount(), 1);
}

TEST_F(ObjectGridTest, CarriedObjectIsTranslucentWithoutObstacleUntilPutDown) {
  engine::SceneObject& root = engine::SceneObject::Create("Crop");
  auto& body = engine::SceneObject::Create("Body", &root);
  auto& alpha = root.AddComponent<CorvatApp::SpriteAlphaController>();
  auto& obstacle = root.AddComponent<engine::NavMeshObstacle>();
  auto& animator = body.AddComponent<CorvatApp::TweenSequentialAnimator>();
  auto& crop = root.AddComponent<FieldGameObjectPickupable>();
  crop.alphaController = &alpha;
  crop.obstacle = &obstacle;
  crop.animator = &animator;
  // Any scale but 1 would do: the check after OnPickUp can then tell that picking up sets the body
  // to full size.
  body.SetLocalScale(engine::Vec3(0.4f));
  crop.OnPickUp();
  EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0.5f);
  EXPECT_FALSE(obstacle.Enabled());
  EXPECT_EQ(body.LocalScale(), engine::Vec3(1));
  crop.OnPutDown();
  EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1);
}

}  // namespace

namespace {

using namespace object_test;

// The dump lists every covered cell in scan order, and only in a development build.
TEST(ObjectGridDump, ListsCoveredCellsInDevelopmentBuildsOnly) {
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development);
    // Declared first in the loop body, so it is destroyed last, after the field and the book of
    // this pass.
    const auto engine = testing_support::MakeTestEngine(development);
    field_test::ItemBook book;
    const FieldItemCrop* crop = book.Crop(book.CropKind(CropType::Crop_01), 1);
    DrawnField field({"t.", ".."}, {{'t', crop}});
    auto data = std::make_shared<FieldGameObjectData>(nullptr, crop, 1);
    // Stored in the reverse of the expected order. The dump goes row by row from y = 0, so (1, 0)
    // must come before (0, 1). Records without an object still count.
    field.Objects().SetData(engine::Vec2i{0, 1}, data);
    field.Objects().SetData(engine::Vec2i{1, 0}, std::make_shared<FieldGameObjectData>(nullptr, nullptr, 1));
    std::vector<std::string> lines;
    {
      // The listener lives only inside these braces, so messages logged outside the dump do not
      // reach the list.
      auto listener = engine::Log::Listen([&](const engine::LogMessage& m) { lines.push_back(m.text); });
      field.Objects().DebugDataMap("Objects");
    }
    if (!development) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // Made in code, the item has no asset name; a record without an item says so.
    EXPECT_EQ(lines, (std::vector<std::string>{"Objects", "Count: 2", "Offset: (1, 0), Item: NULL",
                                               "Offset: (0, 1), Item: "}));
  }
}

}  // namespace
