/*
 * Runs the stage producer over a small farm written to a temporary directory, and checks both what
 * a good stage becomes and where a broken one is refused. Each fixture test writes or overwrites
 * source files, then calls Produce, which fills a content index by hand, lets the producer declare
 * its assets and then has it produce them. The run leaves its diagnostics and bundle entries in
 * the fixture, so Errors() speaks for the latest run. The plain tests at the end need no files:
 * they exercise the editor's tile maps and binding tables directly.
 */
#include "stages/stage_producer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/register_types.h"
#include "engine/content/types.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/respawn/respawn_block_pattern_data.h"
#include "stages/stage_authoring.h"
#include "support/assets_by_path.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace content_compiler;
using namespace CorvatApp::Harvest;
using engine::content::Node;

// A 6 x 4 farm: a carrot here and there, a two-cell boulder, the dust box,
// one corner off the layout, a drawn crop mask and a named fodder mask.
const char* kStage = R"(name: Small
stageType: Farm
borderScore: [100, 200, 300]
orders: Orders/Small
legend:
  ".": empty
  c: Items/Carrot
  R: Items/Rock
  D: dustbox
items: |
  c..RR.
  ...RR.
  .D..c.
  ......
layout: |
  ######
  ######
  ######
  .#####
spawn:
  crop: |
    ......
    .####.
    .####.
    ......
  fodderRoll: Ring
boar:
  gap: 1
  sizes: {1: 2, 2: 1}
  lanes: |
    ......
    >.....
    ......
    .^....
multiplier:
  order: [1, 2, 3, 4]
  score: [1, 1.5, 2, 2.5]
players:
  1: |
    ......
    ..1...
  2: |
    ......
    .1..2.
  3: |
    ......
    1.2.3.
  4: |
    ......
    1.2.34
base: Bases/Ground
respawn: Respawn/Small
)";

// Star ranks 1 to 3 each ask for carrots, which the field in kStage holds, so the unchanged stage
// passes the checks on orders. Tests that need other orders overwrite the whole file.
const char* kOrders = R"(type: OrderListData
orderSetList:
  - rank: 1
    orders: [{item: Kinds/Carrot, count: 2}]
  - rank: 2
    orders: [{item: Kinds/Carrot, count: 3}]
  - rank: 3
    orders: [{item: Kinds/Carrot, count: 4}]
)";

// Shapes/One carries no isUse and still counts as a one-cell shape in use: the unchanged stage is
// accepted, while the same entry with isUse: false is refused in the table of bad stages.
const char* kShapes = R"(type: RespawnBlockPatternData
patternList_01:
  - {patternData: Shapes/One}
patternList_02:
  - {patternData: Shapes/Two, isUse: true}
)";

// Base templates are compiled as the compiler does, inside an engine.
class StageProducerTest : public testing_support::EngineTest {
 protected:
  // Lays out a complete set of sources that produces without errors, so a test changes just the
  // part it is about. The asset types have to be registered before a test looks them up by name to
  // read a produced asset back.
  void SetUp() override {
    testing_support::EngineTest::SetUp();
    app::RegisterTypes();
    // The process id and the test's name keep tests that run side by side in separate processes
    // out of each other's files. Whatever an earlier run left under the same name is removed
    // before anything is written.
    dir_ = fs::temp_directory_path() / ("sprout-stageprod-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    Write("Stages/Small.stage.yaml", kStage);
    Write("Stages/Masks/Ring.mask.yaml", "rows: |\n  ......\n  ..##..\n  ..##..\n  ......\n");
    Write("Orders/Small.asset.yaml", kOrders);
    Write("Kinds/Carrot.asset.yaml", "type: FieldItemCropType\nitemType: Crop\n");
    Write("Kinds/Tomato.asset.yaml", "type: FieldItemCropType\nitemType: Crop\n");
    Write("Kinds/Rock.asset.yaml", "type: FieldItemTypeData\nitemType: Obstacle\n");
    Write("Items/Carrot.asset.yaml", "type: FieldItemCrop\ntypeData: Kinds/Carrot\n");
    Write("Bases/Ground.template.yaml", "root:\n  name: Ground\n");
    // A fixed rank of 2 makes the rock a block of two by two cells, so the letter R has to be
    // drawn as a full square. kStage does so with RR in two neighbouring rows.
    Write("Items/Rock.asset.yaml", "type: FieldItemObstacle\ntypeData: Kinds/Rock\nfixedRank: 2\n");
    Write("Shapes/One.asset.yaml", "type: BlockPatternData\nOffsets: [[0, 0]]\n");
    Write("Shapes/Two.asset.yaml", "type: BlockPatternData\nOffsets: [[0, 0], [1, 0]]\n");
    Write("Respawn/Small.asset.yaml", kShapes);
    Write(
        "Tables/Single.asset.yaml",
        "type: GameDataMultiplierTable\nmultiplierData: {twoPlayerOrderMultiplier: 1, fourPlayerScoreMultiplier: 1}\n");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    testing_support::EngineTest::TearDown();
  }

  // Replaces the whole file, so a test can overwrite what SetUp wrote and produce again. Binary
  // mode keeps the line ends as given, and the missing parent directories are made first because
  // opening a stream does not create them.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }

  // Runs the producer over the stage files as the compiler would.
  std::vector<ProduceContext::Asset> Produce() {
    // Clearing the diagnostics here lets one test call Produce several times, with a refused stage
    // followed by a good one, without old errors counting against the new run.
    diag_ = {};
    ContentIndex index;
    for (const char* a : {"Kinds/Carrot", "Kinds/Tomato"})
      index.assetTypes[a] = "FieldItemCropType";
    index.assetTypes["Kinds/Rock"] = "FieldItemTypeData";
    // Several names in this index have no source file in the directory, such as Gimmicks/Beach and
    // Animals/Cow. The index gives the producer their type, which is enough for the references
    // these tests make to them.
    index.assetTypes["Kinds/Juice"] = "FieldItemCoconutType";
    index.assetTypes["Kinds/Coconut"] = "FieldItemCoconutType";
    index.assetTypes["Items/Coconut"] = "FieldItemCoconut";
    index.assetTypes["Items/Juice"] = "FieldItemCoconut";
    // Tuna is a known kind that nothing on the farm yields. It is listed so that the bad order for
    // it fails on the yield rule and not because the name is unknown.
    index.assetTypes["Kinds/Tuna"] = "FieldItemFishTankType";
    index.assetTypes["Gimmicks/Beach"] = "GameDataBeachGimmickData";
    index.assetTypes["Items/Carrot"] = "FieldItemCrop";
    index.assetTypes["Items/Rock"] = "FieldItemObstacle";
    index.assetTypes[stages::kDustBoxItem] = "FieldItemData";
    index.assetTypes["Orders/Small"] = "OrderListData";
    index.assetTypes["Respawn/Small"] = "RespawnBlockPatternData";
    index.assetTypes["Shapes/One"] = "BlockPatternData";
    index.assetTypes["Shapes/Two"] = "BlockPatternData";
    index.assetTypes["Tables/Single"] = "GameDataMultiplierTable";
    index.assetTypes["Animals/Cow"] = "FieldAnimalData";
    index.assetTypes["Kinds/Milk"] = "FieldItemTypeData";
    // The stage's base is found through this path, so the template's source can be compiled while
    // the stage is produced.
    index.templateFiles["Bases/Ground"] = Path("Bases/Ground.template.yaml");
    auto producer = stages::MakeStageProducer();
    std::vector<SourceFile> files;
    for (auto& e : fs::recursive_directory_iterator(dir_)) {
      // The producer sees paths relative to the content root with forward slashes on every
      // platform. Accepts then picks its own sources out of the directory, which also holds
      // orders, items and shapes.
      std::string rel = fs::relative(e.path(), dir_).generic_string();
      if (e.is_regular_file() && producer->Accepts(rel)) files.push_back({rel, e.path().string()});
    }
    // Declare comes first because it enters the stage in the index by path and type, and Produce
    // is then handed that same index.
    producer->Declare(files, index, diag_);
    EXPECT_EQ(index.assetTypes["Stages/Small"], "StageData");
    ProduceContext ctx(diag_, "", 1);
    producer->Produce(files, index, ctx);
    // The context ends with this function, so the entries are copied into the fixture for tests
    // that look at the bundles.
    entries_ = ctx.Entries();
    return ctx.Assets();
  }
  std::string Errors() const {
    std::string out;
    for (auto& e : diag_.errors)
      out += e + "\n";
    return out;
  }

  fs::path dir_;
  Diagnostics diag_;
  std::vector<ProduceContext::Entry> entries_;
};

TEST_F(StageProducerTest, GoodStageBecomesStageDataAndLayout) {
  auto assets = Produce();
  ASSERT_TRUE(diag_.errors.empty()) << Errors();
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[0].path, "Stages/Layouts/Small");
  EXPECT_EQ(assets[1].path, "Stages/Small");
  // The layout's object is found in the layout bundle by the layout's name.
  ASSERT_EQ(entries_.size(), 1u);
  EXPECT_EQ(entries_[0].bundle, "stagelayout");
  EXPECT_EQ(entries_[0].name, "Small");

  // Read back through the types' own descriptions, as the game loads them.
  auto read = [](const ProduceContext::Asset& a, engine::LoadContext& ctx) {
    // The type is looked up by the name stored in the asset, an empty object is created, and the
    // fields are read into it. A field whose name or form no longer fits the type's description
    // shows up in the expectations below.
    const engine::AssetType* t = engine::Types::FindAsset(a.type);
    auto asset = t->create();
    engine::detail::ReadRecord(*t->description, asset.get(), a.fields, ctx);
    return asset;
  };
  // References in the fields are resolved by path to the objects registered here. The checks can
  // therefore compare addresses: a cell holds the carrot if it points at this very object.
  testing_support::AssetsByPath ctx;
  FieldItemCrop carrot;
  FieldItemObstacle rock;
  ctx.assets["Items/Carrot"] = &carrot;
  ctx.assets["Items/Rock"] = &rock;
  FieldItemData dustBox;
  ctx.assets[stages::kDustBoxItem] = &dustBox;
  RespawnBlockPatternData shapes;
  ctx.assets["Respawn/Small"] = &shapes;
  // The layout is read before the stage because the stage refers to it by path, and that path has
  // to resolve by then. layoutAsset owns the object and must outlive the stage that points to it.
  auto layoutAsset = read(assets[0], ctx);
  ctx.assets["Stages/Layouts/Small"] = layoutAsset.get();
  auto stageAsset = read(assets[1], ctx);
  const auto& stage = dynamic_cast<const StageData&>(*stageAsset);

  EXPECT_EQ(stage.stageType, GameStageType::Farm);
  EXPECT_EQ(stage.patternData, &shapes);
  EXPECT_EQ(stage.stageName, "Small");
  EXPECT_EQ(stage.position, StageData::FixedStagePosition);
  // The size comes from the drawing: six characters to a row and four rows, with nothing in the
  // stage file stating it.
  EXPECT_EQ(stage.size, (engine::Vec3i{6, 4, 0}));
  EXPECT_EQ(stage.dustBoxOffset, (engine::Vec2i{1, 1}));
  EXPECT_EQ(stage.borderScore, (std::array<std::int32_t, 3>{100, 200, 300}));
  // The lists run from one player to four. The fourth value of order is 4 and the second value of
  // score is 1.5.
  EXPECT_FLOAT_EQ(stage.multiplierData.fourPlayerOrderMultiplier, 4);
  EXPECT_FLOAT_EQ(stage.multiplierData.twoPlayerScoreMultiplier, 1.5f);

  // The top row is drawn first: the carrot at its left is cell (0, 3).
  EXPECT_EQ(stage.mapData.Item(3, 0).itemData, &carrot);
  // Item takes the row first, counted up from the bottom, and then the column. The carrot in the
  // third drawn row, .D..c., is in row 1 and column 4, hence Item(1, 4).
  EXPECT_EQ(stage.mapData.Item(1, 4).itemData, &carrot);
  EXPECT_EQ(stage.mapData.Item(2, 3).itemData, &rock);
  EXPECT_EQ(stage.mapData.Item(0, 0).itemData, nullptr);
  // The dust box stands on its cell, where its layer reads it.
  EXPECT_EQ(stage.mapData.Item(1, 1).itemData, &dustBox);

  ASSERT_EQ(stage.layoutData, layoutAsset.get());
  EXPECT_FALSE(stage.layoutData->layoutData.Item(0, 0));
  EXPECT_TRUE(stage.layoutData->layoutData.Item(0, 1));
  EXPECT_EQ(stage.layoutData->size, (engine::Vec3i{6, 4, 0}));

  // Masks shrink to their cells and keep their place through their position.
  const SpawnableMapData& crop = stage.spawnableMapListData.cropMap;
  // The crop mask is drawn in columns 1 to 4 and in rows 1 and 2 from the bottom. With the stage's
  // corner at (-8, -6), the trimmed mask starts at (-8 + 1, -6 + 1) = (-7, -5).
  EXPECT_EQ(crop.position, (engine::Vec3i{-7, -5, 0}));
  // RowCount is the extent along x and ColumnCount the extent along y, so a mask four cells wide
  // and two high gives 4 and 2.
  EXPECT_EQ(crop.RowCount(), 4);
  EXPECT_EQ(crop.ColumnCount(), 2);
  EXPECT_EQ(crop.SpawnableToMapOffset(stage.position, 0, 0), (engine::Vec2i{1, 1}));
  const SpawnableMapData& fodder = stage.spawnableMapListData.fodderRollMap;
  EXPECT_EQ(fodder.position, (engine::Vec3i{-6, -5, 0}));
  EXPECT_EQ(fodder.GetSpawnableList().size(), 4u);
  EXPECT_TRUE(stage.spawnableMapListData.fishMap.GetSpawnableList().empty());

  const BoarPatternData& boar = stage.spawnableMapListData.boarPatternData;
  EXPECT_EQ(boar.emptyCellCount, 1);
  ASSERT_EQ(boar.spawnRate.size(), 2u);
  EXPECT_EQ(boar.spawnRate[1].size, 2);
  const BoarPatternMapData& lanes = boar.mapData;
  EXPECT_EQ(lanes.position, (engine::Vec3i{-8, -6, 0}));
  // The list holds (x, y) pairs beginning with the bottom row: the ^ at x 1 in row 0, then the >
  // at x 0 in row 2. Item takes the same cells the other way round, row before column.
  ASSERT_EQ(lanes.GetSpawnableList(), (std::vector<engine::Vec2i>{{1, 0}, {0, 2}}));
  EXPECT_EQ(lanes.Item(2, 0).vector, BoarPatternCellData::Vector::Right);
  EXPECT_EQ(lanes.Item(0, 1).vector, BoarPatternCellData::Vector::Up);
  EXPECT_EQ(lanes.Item(1, 1).vector, BoarPatternCellData::Vector::None);

  ASSERT_EQ(stage.playerPositionData.size(), 4u);
  const StagePlayerPositionData* four = stage.PlayerPositions(4);
  ASSERT_NE(four, nullptr);
  ASSERT_EQ(four->positions.size(), 4u);
  // Player 4 stands at tile cell (-8 + 5, -6 + 0), half a unit a cell.
  EXPECT_EQ(four->tileMapPositions[3], (engine::Vec3i{-3, -6, 0}));
  // Tile cells become world units at half a unit each: x is -3 * 0.5 = -1.5 and z is -6 * 0.5 =
  // -3. The tile's second coordinate turns into z, while y is a small fixed height.
  EXPECT_FLOAT_EQ(four->positions[3].x, -1.5f);
  EXPECT_FLOAT_EQ(four->positions[3].y, 0.02f);
  EXPECT_FLOAT_EQ(four->positions[3].z, -3.0f);
}

// Coconuts fall onto a beach stage from its palms: its orders may ask for a
// coconut kind that no cell holds at the start, and only there.
TEST_F(StageProducerTest, OnlyABeachStageMayOrderTheCoconutsItsPalmsDrop) {
  // Ranks 1 and 3 ask for juice, which no cell of the farm holds. The orders stay the same for
  // both runs, so the tuning line alone decides between acceptance and refusal.
  Write("Orders/Small.asset.yaml",
        "type: OrderListData\norderSetList:\n  - rank: 1\n    orders: [{item: Kinds/Juice, count: 1}]\n"
        "  - rank: 2\n    orders: [{item: Kinds/Carrot, count: 3}]\n  - rank: 3\n    orders: [{item: Kinds/Juice, "
        "count: 4}]\n");
  Write("Stages/Small.stage.yaml", std::string(kStage) + "tuning: [Gimmicks/Beach]\n");
  EXPECT_EQ(Produce().size(), 2u);
  EXPECT_TRUE(diag_.errors.empty()) << Errors();
  // Writing the plain stage again takes the beach tuning away, and the same order list is now
  // refused.
  Write("Stages/Small.stage.yaml", kStage);
  EXPECT_TRUE(Produce().empty());
  EXPECT_NE(Errors().find("'Kinds/Juice', which nothing on this field yields"), std::string::npos) << Errors();
}

// Coconuts and juice may be laid out on the field like any item; a whole
// coconut turns to juice only under a falling one, so it is refused on a
// field where none fall. Juice ships wherever it lies.
TEST_F(StageProducerTest, ACoconutLaidOnTheFieldNeedsPalmsAboveIt) {
  Write("Kinds/Coconut.asset.yaml", "type: FieldItemCoconutType\nitemType: Coconut\ncoconutType: Coconut\n");
  Write("Kinds/Juice.asset.yaml", "type: FieldItemCoconutType\nitemType: Coconut\ncoconutType: Juice\n");
  Write("Items/Coconut.asset.yaml", "type: FieldItemCoconut\ntypeData: Kinds/Coconut\n");
  Write("Items/Juice.asset.yaml", "type: FieldItemCoconut\ntypeData: Kinds/Juice\n");
  auto lay = [&](const char* item, const char* tuning) {
    std::string text = std::string(kStage) + tuning;
    // The new legend line goes in before the dust box, which moves every later line of the stage
    // down by one. The item itself replaces the empty cell left of the carrot in the third drawn
    // row.
    text.replace(text.find("  D: dustbox\n"), 0, std::string("  k: ") + item + "\n");
    text.replace(text.find("  .D..c.\n"), 9, "  .D.kc.\n");
    Write("Stages/Small.stage.yaml", text);
    return Produce();
  };
  EXPECT_EQ(lay("Items/Coconut", "tuning: [Gimmicks/Beach]\n").size(), 2u);
  EXPECT_TRUE(diag_.errors.empty()) << Errors();
  EXPECT_EQ(lay("Items/Juice", "").size(), 2u);
  EXPECT_TRUE(diag_.errors.empty()) << Errors();
  EXPECT_TRUE(lay("Items/Coconut", "").empty());
  ASSERT_EQ(diag_.errors.size(), 1u) << Errors();
  EXPECT_EQ(diag_.errors[0].rfind(Path("Stages/Small.stage.yaml") + ":14:6:", 0), 0u) << Errors();
  EXPECT_NE(Errors().find("never turns to juice"), std::string::npos) << Errors();
}

// Freed crop cells come back as the kinds the orders ask for: a field of
// carrots may order tomatoes.
TEST_F(StageProducerTest, AFieldThatGrowsCropsMayOrderAnyCropKind) {
  Write("Orders/Small.asset.yaml",
        "type: OrderListData\norderSetList:\n  - rank: 1\n    orders: [{item: Kinds/Tomato, count: 2}]\n"
        "  - rank: 2\n    orders: [{item: Kinds/Carrot, count: 3}]\n  - rank: 3\n    orders: [{item: Kinds/Tomato, "
        "count: 4}]\n");
  EXPECT_EQ(Produce().size(), 2u);
  EXPECT_TRUE(diag_.errors.empty()) << Errors();
}

// Stages share their player factors by naming one table.
TEST_F(StageProducerTest, ANamedMultiplierTableIsCopiedIntoTheStage) {
  std::string text = kStage;
  const std::string inline_ = "multiplier:\n  order: [1, 2, 3, 4]\n  score: [1, 1.5, 2, 2.5]\n";
  // The text to replace has to match kStage exactly. If the two drift apart, find gives npos and
  // replace throws, so the test cannot pass on an unchanged stage.
  text.replace(text.find(inline_), inline_.size(), "multiplier: Tables/Single\n");
  Write("Stages/Small.stage.yaml", text);
  auto assets = Produce();
  ASSERT_EQ(assets.size(), 2u) << Errors();
  const Node& factors = assets[1].fields["multiplierData"];
  // Both factors differ from the inline ones they replace, 2 and 2.5, so a value of 1 shows that
  // it came from the table.
  EXPECT_DOUBLE_EQ(factors["twoPlayerOrderMultiplier"].AsFloat(), 1);
  EXPECT_DOUBLE_EQ(factors["fourPlayerScoreMultiplier"].AsFloat(), 1);
}

// Animals are bound by their legend character and start on empty cells; a
// character without a binding, or a start on an item, is refused.
TEST_F(StageProducerTest, AnimalsAreReadThroughTheirTileBindings) {
  const std::string legend = "animalLegend:\n  m: {animal: Animals/Cow, yields: Kinds/Milk}\n";
  auto stage = [&](const char* secondRow, const char* bottomRow) {
    // The two upper rows stay empty and the caller draws the lower two. The animal map covers the
    // same 6 x 4 grid as the items, with its last row as row 0.
    Write("Stages/Small.stage.yaml",
          std::string(kStage) + legend + "animals: |\n  ......\n  ......\n" + secondRow + bottomRow);
    return Produce();
  };
  auto assets = stage("  ......\n", "  ..m..m\n");
  ASSERT_TRUE(diag_.errors.empty()) << Errors();
  ASSERT_EQ(assets.size(), 2u);
  const Node& animals = assets[1].fields["animalMapData"];
  ASSERT_EQ(animals.GetKind(), Node::Kind::List);
  ASSERT_EQ(animals.Items().size(), 2u);
  EXPECT_EQ(animals.Items()[0]["animalData"].AsString(), "Animals/Cow");
  // The animals are listed from left to right here. The second m of ..m..m stands at x 5 in the
  // bottom row, so its offset is (5, 0).
  EXPECT_EQ(animals.Items()[1]["offset"].Items()[0].AsInt(), 5);
  EXPECT_EQ(animals.Items()[1]["offset"].Items()[1].AsInt(), 0);

  const struct {
    const char* secondRow;
    const char* bottomRow;
    const char* says;
  } bad[] = {
      {"  ......\n", "  ..q...\n", "'q' is not in the 'animalLegend'"},
      {"  ....m.\n", "  ......\n", "an animal starts on an empty cell"},  // the carrot at (4, 1)
  };
  for (auto& c : bad) {
    EXPECT_TRUE(stage(c.secondRow, c.bottomRow).empty());
    EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
  }
}

// Each broken rule, and where the compiler must point.
struct BadStage {
  const char* rule;
  // The first match of from in kStage is replaced by to. Since many rows look alike, a case may
  // include a neighbouring line to single out its row, as "  ......\nlayout" does for the last
  // item row. An empty from leaves the stage as it is, for faults that lie in the orders or the
  // shapes.
  const char* from;
  const char* to;
  const char* where;  // file:line[:column] within Stages/Small.stage.yaml
  const char* says;
  const char* orders = nullptr;  // replaces the order list
  const char* shapes = nullptr;  // replaces the respawn shapes
};

// Columns count from 1 and include the indent. In the first case the 33rd cell is one too many,
// and behind two spaces it stands in column 35. Faults in the orders or the shapes are reported at
// the stage's own line that names them, 4 or 52.
TEST_F(StageProducerTest, BadStagesAreRefusedAtTheFault) {
  const BadStage cases[] = {
      {"wider than 32", "  c..RR.\n", "  c..RR...............................\n", ":11:35:", "at most 32"},
      {"rows of unequal width", "  ...RR.\n", "  ...RR\n", ":12:7:", "draw every row in full"},
      {"unknown character", "  .D..c.\n", "  .D..x.\n", ":13:7:", "'x' is not in the legend"},
      {"layout off the grid", "  ######\n  ######\n  ######\n  .#####\n", "  ######\n  #######\n  ######\n  .#####\n",
       ":17:9:", "lies off the field"},
      {"item off the layout", "  ......\nlayout", "  c.....\nlayout", ":19:3:", "where the layout has no cell"},
      {"layout without a free cell", "  ######\n  ######\n  ######\n  .#####\n",
       "  #..##.\n  ...##.\n  .#..#.\n  ......\n", ":15:", "no free cell"},
      {"no dust box", "  .D..c.\n", "  ....c.\n", ":10:", "no dust box"},
      {"fixed-rank block with a cell missing", "  ...RR.\n", "  ...R..\n", ":12:7:", "rank-2 block of 'R'"},
      {"rank without orders", "", "", ":4:", "star rank 3 has no orders",
       "type: OrderListData\norderSetList:\n  - rank: 1\n    orders: [{item: Kinds/Carrot, count: 2}]\n"
       "  - rank: 2\n    orders: [{item: Kinds/Carrot, count: 3}]\n  - rank: 3\n    orders: []\n"},
      {"order the stage cannot yield", "", "", ":4:", "'Kinds/Tuna', which nothing on this field yields",
       "type: OrderListData\norderSetList:\n  - rank: 1\n    orders: [{item: Kinds/Tuna, count: 2}]\n"
       "  - rank: 2\n    orders: [{item: Kinds/Carrot, count: 3}]\n  - rank: 3\n    orders: [{item: Kinds/Carrot, "
       "count: "
       "4}]\n"},
      {"borders that do not rise", "[100, 200, 300]", "[100, 300, 300]", ":3:", "each higher than the one before"},
      {"no score borders", "borderScore: [100, 200, 300]\n", "", ":1:", "needs its three 'borderScore'"},
      {"no layout", "layout: |\n  ######\n  ######\n  ######\n  .#####\n", "", ":1:", "needs a 'layout'"},
      {"start maps without four entries", "  4: |\n    ......\n    1.2.34\n", "", ":39:", "table of four start maps"},
      {"multipliers without four entries", "order: [1, 2, 3, 4]", "order: [2, 3, 4]", ":36:", "table of four"},
      {"challenge size past a rank of 5",
       "multiplier:", "challenge:\n  isChallengeMode: true\n  sizeDataList: [{size: 6, rate: 1}]\nmultiplier:", ":37:",
       "block of rank 2 to 5"},
      {"challenge lottery past 100", "multiplier:",
       "challenge:\n  isChallengeMode: true\n  challengeLotProbability: 150\nmultiplier:", ":37:", "0 to 100"},
      {"multiplier table that is missing", "multiplier:\n  order: [1, 2, 3, 4]\n  score: [1, 1.5, 2, 2.5]\n",
       "multiplier: Tables/None\n", ":35:", "names no multiplier table"},
      {"a player without a start", "    .1..2.\n", "    .1....\n", ":42:", "no start for player 2"},
      {"boar gap too large", "gap: 1", "gap: 4", ":28:", "must leave a lane free"},
      {"herd gap past its lanes", "boar:\n  gap: 1", "boar:\n  pattern: Parallel\n  gap: 2", ":29:", "0 to 1 cells"},
      {"boar size without a footprint", "{1: 2, 2: 1}", "{1: 2, 3: 1}", ":29:", "no boar size 3"},
      {"landing mask with no cell", "    .####.\n    .####.\n", "    ......\n    ......\n",
       ":21:", "crop mask has no cell"},
      {"named mask that is missing", "fodderRoll: Ring", "fodderRoll: Rung", ":26:", "'Rung' names no mask"},
      {"layout without its base", "base: Bases/Ground\n", "", ":15:", "needs its 'base'"},
      {"bad lane mark", "    >.....\n", "    >..x..\n", ":32:8:", "a lane start is"},
      {"no respawn shapes", "respawn: Respawn/Small\n", "", ":1:", "a stage needs 'respawn'"},
      {"respawn shapes that are no such asset", "respawn: Respawn/Small", "respawn: Orders/Small",
       ":52:", "not a RespawnBlockPatternData"},
      {"no one-cell shape in use", "", "", ":52:", "use no one-cell shape", nullptr,
       "type: RespawnBlockPatternData\npatternList_01:\n  - {patternData: Shapes/One, isUse: false}\n"
       "patternList_02:\n  - {patternData: Shapes/Two}\n"},
      {"a two-cell shape among the one-cell shapes", "", "", ":52:", "use no one-cell shape", nullptr,
       "type: RespawnBlockPatternData\npatternList_01:\n  - {patternData: Shapes/Two}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    std::string text = kStage;
    if (*c.from) {
      auto at = text.find(c.from);
      // A case whose text is no longer in kStage stops the test here, before it could run on an
      // unbroken stage.
      ASSERT_NE(at, std::string::npos);
      text.replace(at, std::string(c.from).size(), c.to);
    }
    Write("Stages/Small.stage.yaml", text);
    // The orders and shapes are written for every case, so a replacement made by one case does not
    // carry over to the next.
    Write("Orders/Small.asset.yaml", c.orders ? c.orders : kOrders);
    Write("Respawn/Small.asset.yaml", c.shapes ? c.shapes : kShapes);
    auto assets = Produce();
    // A stage with a fault yields nothing at all: neither the layout asset nor a bundle entry may
    // come out beside the error.
    EXPECT_TRUE(assets.empty());
    EXPECT_TRUE(entries_.empty());
    std::string where = Path("Stages/Small.stage.yaml") + c.where;
    // One fault may draw several errors, so it is enough that one of them has both the expected
    // place and the expected words.
    bool found = false;
    for (auto& e : diag_.errors)
      found = found || (e.rfind(where, 0) == 0 && e.find(c.says) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << where << " ... " << c.says << "\ngot:\n" << Errors();
  }
}

// The editor's conversions both ways: a mask from a layer and back, and lanes
// from tiles, with a tile outside the direction list giving no lane.
TEST(StageAuthoring, MasksAndLanesRoundTripThroughTileMaps) {
  using stages::SpawnableMapEditSceneComponent;
  using Layer = SpawnableMapEditSceneComponent::Layer;
  SpawnableMapEditSceneComponent editor;
  editor.boarVecTiles = {"^", ">", "v", "<", "?"};
  editor.GetTileMap(Layer::Crop).SetTile({-3, 2, 0}, "x");
  editor.GetTileMap(Layer::Crop).SetTile({0, 4, 0}, "x");
  auto mask = editor.CreateSpawnableMapData(Layer::Crop);
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->position, (engine::Vec3i{-3, 2, 0}));
  // The mask is the smallest box around the painted tiles: x from -3 to 0 makes 4 and y from 2 to
  // 4 makes 3. The second tile is then at (0 + 3, 4 - 2) = (3, 2) within the mask.
  EXPECT_EQ(mask->RowCount(), 4);
  EXPECT_EQ(mask->ColumnCount(), 3);
  EXPECT_EQ(mask->GetSpawnableList(), (std::vector<engine::Vec2i>{{0, 0}, {3, 2}}));
  // A layer without tiles gives no mask, which callers have to tell apart from a mask with cells.
  EXPECT_FALSE(editor.CreateSpawnableMapData(Layer::Boar));

  // Loading paints the editor's own spawnable tile and not the x that was drawn, so the round trip
  // keeps the cells but not the pictures. Cells inside the box that the mask leaves out stay bare.
  editor.LoadSpawnableLayer(Layer::Fish, &*mask);
  EXPECT_EQ(*editor.GetTileMap(Layer::Fish).GetTile({-3, 2, 0}), editor.spawnableTile);
  EXPECT_EQ(*editor.GetTileMap(Layer::Fish).GetTile({0, 4, 0}), editor.spawnableTile);
  EXPECT_FALSE(editor.GetTileMap(Layer::Fish).HasTile({-2, 2, 0}));

  editor.GetTileMap(Layer::Boar).SetTile({1, 1, 0}, "<");
  // The stray tile still widens the box to two cells, but its cell carries no direction. Loading
  // the lanes back therefore leaves that position without a tile.
  editor.GetTileMap(Layer::Boar).SetTile({2, 1, 0}, "stray");
  auto lanes = editor.CreateBoarPatternMapData();
  EXPECT_EQ(lanes.Item(0, 0).vector, BoarPatternCellData::Vector::Left);
  EXPECT_EQ(lanes.Item(0, 1).vector, BoarPatternCellData::Vector::None);
  editor.LoadBoarLayer(&lanes);
  EXPECT_EQ(*editor.GetTileMap(Layer::Boar).GetTile({1, 1, 0}), "<");
  EXPECT_FALSE(editor.GetTileMap(Layer::Boar).HasTile({2, 1, 0}));
}

TEST(StageAuthoring, PlayerStartsIgnoreTilesOfMorePlayers) {
  stages::MultiPlayerPositionEditor editor;
  editor.playerTiles = {"1", "2", "3", "4"};
  // Index 1 is the map for two players. It holds a start for player 1 and a tile of player 3, who
  // does not take part.
  editor.tilemaps[1].SetTile({2, 3, 0}, "1");
  editor.tilemaps[1].SetTile({4, 1, 0}, "3");
  auto two = editor.GetPlayerPositions(2);
  ASSERT_EQ(two.positions.size(), 2u);
  EXPECT_EQ(two.tileMapPositions[0], (engine::Vec3i{2, 3, 0}));
  EXPECT_FLOAT_EQ(two.positions[0].z, 1.5f);
  // Player 2 has no tile on the map, so the entry stays at the origin. The list still has one
  // position for each player.
  EXPECT_EQ(two.tileMapPositions[1], (engine::Vec3i{0, 0, 0}));

  StageData stage;
  stage.playerPositionData.push_back(two);
  stages::MultiPlayerPositionEditor loaded;
  loaded.playerTiles = editor.playerTiles;
  loaded.LoadPositions(stage);
  EXPECT_EQ(*loaded.tilemaps[1].GetTile({2, 3, 0}), "1");
}

TEST(StageAuthoring, BindingsTakeTheFirstMatch) {
  stages::EditorTileBindData bind;
  bind.bindDataArray = {{"Items/Carrot", 1, "c"}, {"Items/Rock", 2, "c"}, {"Items/Rock", 2, "R"}};
  // The tables need not agree both ways: c is bound to the carrot first, yet looking up the rock
  // also gives c, because that is the rock's first entry. Reordering the bindings changes both
  // answers.
  EXPECT_EQ(bind.GetItemData("c")->item, "Items/Carrot");
  EXPECT_FALSE(bind.GetItemData("z"));
  EXPECT_EQ(bind.GetItemTile("Items/Rock")->first, "c");
  stages::EditorSceneTypeBindData types;
  types.bindDataArray = {{GameStageType::Beach, {"A", "B"}}, {GameStageType::Sky, {"B"}}};
  // Scene B is listed under two stage types, and the earlier entry wins. A scene listed nowhere
  // has type None.
  EXPECT_EQ(types.GetStageType("B"), GameStageType::Beach);
  EXPECT_EQ(types.GetStageType("C"), GameStageType::None);
  EXPECT_EQ(types.GetStageType(""), GameStageType::None);
}

}  // namespace
