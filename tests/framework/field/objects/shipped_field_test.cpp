// The shipped items and their appearance: every item has a picture or a
// template, the crop catalogue holds every kind at every stage, and the first
// farm's field is laid out and its objects created from the shipped content.

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/render/sprite_renderer.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/field/objects/object_fixture.h"
#include "framework/field/respawn/block_pattern_creator.h"
#include "support/content_dir.h"

namespace {

using namespace object_test;

// Obstacles and the dust box from their templates.
class TemplateCreator : public FieldCreator {
 public:
  // CropCreator's test accepts crops only, so the two creators split the field between them and no
  // cell is claimed by both. Both refuse a null item.
  bool IsCreatable(const FieldItemData* item) const override {
    return item && (item->GetItemType() == ItemType::Obstacle || item->GetItemType() == ItemType::DustBox);
  }
  void SetUpObject(FieldGameObject&) override {}
  static void Describe(engine::Describer<TemplateCreator>&) {}
};

// Crops from the crop template, with the picture of their item's preset.
class CropFactory : public FieldGameObjectFactory {
 public:
  // Both pointers must be set before the first Create, which dereferences them directly.
  const engine::ObjectTemplate* crop = nullptr;
  const FieldItemStructureDataList* presets = nullptr;
  // The object is made under the factory's own scene object and stamped with the block's rank. The
  // rank also multiplies the scale the template came with, so a template of scale 1 created at
  // rank 2 ends at 2, and at rank 1 it stays as it was.
  FieldGameObject* Create(const FieldItemData* item, int rank) override {
    engine::SceneObject& o = crop->Instantiate(&Object());
    auto* obj = o.GetComponent<FieldGameObject>();
    obj->SetRank(rank);
    o.SetLocalScale(o.LocalScale() * static_cast<float>(rank));
    // An item with no preset keeps the template's own picture. With a preset, the template must
    // hold a sprite renderer at exactly this path, because the found object is used directly.
    const FieldItemStructureData* preset = presets->Find(item);
    if (preset) o.Find("Root/Structure/Body")->GetComponent<engine::SpriteRenderer>()->SetSprite(preset->Icon());
    return obj;
  }
  void Return(FieldGameObject& o) override { engine::World::Get().Destroy(o.Object()); }
  static void Describe(engine::Describer<CropFactory>&) {}
};

class CropCreator : public FieldCreatorFromFactory {
 public:
  // Empty planters are crops by type but get no object, so the type test alone would not do.
  bool IsCreatable(const FieldItemData* item) const override {
    return item && item->GetItemType() == ItemType::Crop && !item->IsEmpty();
  }
  void SetUpObject(FieldGameObject&) override {}
  static void Describe(engine::Describer<CropCreator>&) {}
};

class ShippedFieldTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db_->BundleDirectory() + "/");
    crops_ = db_->Load<FieldItemCropDataHolder>("Game/Items/CropItems");
    presets_ = db_->Load<FieldItemStructureDataList>("Game/Items/CropStructures");
    prefabs_ = db_->Load<FieldItemPrefabsHolder>("Game/Items/ItemPrefabs");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use the three tables
    // without checking them again.
    ASSERT_TRUE(crops_ && presets_ && prefabs_);
  }
  // Keeps only paths under the items folder: rfind with start 0 can match nowhere but at the
  // beginning, so a path holding the folder name further along is left out. The result is a fresh
  // list the caller may extend.
  std::vector<std::string> Items(std::string_view type) const {
    std::vector<std::string> out;
    for (auto& p : db_->AssetPaths(type)) {
      if (p.rfind("Game/Items/", 0) == 0) out.push_back(p);
    }
    return out;
  }

  engine::ContentDatabase* db_ = nullptr;
  const FieldItemCropDataHolder* crops_ = nullptr;
  const FieldItemStructureDataList* presets_ = nullptr;
  const FieldItemPrefabsHolder* prefabs_ = nullptr;
};

TEST_F(ShippedFieldTest, EveryItemHasItsLook) {
  for (int kind = 0; kind < FieldItemCropType::CropTypeCount; ++kind) {
    const auto type = static_cast<CropType>(kind);
    for (int stage = FieldItemCropType::GrowthMin; stage <= 6; ++stage)
      EXPECT_NE(crops_->GetCropItem(type, stage), nullptr) << kind << "/" << stage;
    const FieldItemCrop* ripe = crops_->GetHarvestableCropItem(type);
    ASSERT_NE(ripe, nullptr);
    EXPECT_TRUE(ripe->IsHarvestable());
  }
  ASSERT_TRUE(crops_->WitheredCropItem() && crops_->WitheredCropItem()->IsWithered());
  ASSERT_TRUE(crops_->EmptyCropItem() && crops_->EmptyCropItem()->IsEmpty());

  std::vector<std::string> cropItems = Items("FieldItemCrop");
  // The floor on the count stops an empty or shortened listing from passing the loop below with
  // little or nothing checked.
  EXPECT_GE(cropItems.size(), 74u);
  for (const std::string& path : cropItems) {
    const auto* item = db_->Load<FieldItemCrop>(path);
    if (item->IsEmpty()) continue;  // an empty planter shows no crop
    const FieldItemStructureData* preset = presets_->Find(item);
    ASSERT_NE(preset, nullptr) << path;
    EXPECT_NE(preset->Icon(), nullptr) << path;
    EXPECT_NE(preset->GetRecord("Default"), nullptr) << path;
    EXPECT_NE(preset->GetRecord("Frozen"), nullptr) << path;
  }

  auto& dictionary = engine::SceneObject::Create("Prefabs").AddComponent<FieldItemPrefabDictionary>();
  dictionary.prefabHolder = prefabs_;
  std::vector<std::string> built = Items("FieldItemObstacle");
  // A farm animal's produce only ever flies to the orders; it never stands on a cell.
  for (auto& p : Items("FieldItemData"))
    if (db_->Load<FieldItemData>(p)->GetItemType() != ItemType::AnimalSpawned) built.push_back(p);
  EXPECT_GE(built.size(), 4u);
  for (const std::string& path : built) {
    const engine::ObjectTemplate* prefab = dictionary.GetPrefab(db_->Load<FieldItemData>(path));
    ASSERT_NE(prefab, nullptr) << path;
    EXPECT_NE(prefab->Prototype().GetComponent<FieldGameObject>(), nullptr) << path;
  }
}

TEST_F(ShippedFieldTest, FirstFarmFieldIsLaidOutWithItsObjects) {
  const auto* stage = db_->Load<StageData>("Stages/FarmField01");
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->patternData, nullptr);
  ASSERT_FALSE(BlockPatternCreator(stage->patternData).GetArray(1).empty());

  StageMapInfo mapInfo;
  mapInfo.SetUp({0, 0, 0}, *stage);
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  int crops = 0;
  for (int y = 0; y < stage->size.y; ++y) {
    for (int x = 0; x < stage->size.x; ++x) {
      const FieldItemData* item = stage->mapData.Item(y, x).itemData;
      if (!item) continue;
      // Rows come first in the map's calls, but the cell's constructor takes x before y; mixing
      // the two up would give cells mirrored positions.
      map.SetData(y, x, std::make_shared<FieldCellData>(item, 1, x, y));
      // Every crop is counted, an empty planter too. CropCreator makes nothing for those, so the
      // checks further down hold only while the stage lays out none.
      crops += item->GetItemType() == ItemType::Crop ? 1 : 0;
    }
  }
  // The dust box layer's one cell.
  const auto* dustBox = db_->Load<FieldItemData>("Game/Items/DustBox/DustBox");
  const engine::Vec2i box = stage->dustBoxOffset;
  map.SetData(box, std::make_shared<FieldCellData>(dustBox, 1, box.x, box.y));
  // Links and ranks describe groups of cells, so both are worked out after the last cell, the dust
  // box included, is in the map and before a creator reads it.
  map.UpdateLink();
  map.UpdateRank();

  GameData gameData;
  engine::SceneObject& stageObj = engine::SceneObject::Create("Stage");
  auto& dictionary = stageObj.AddComponent<FieldItemPrefabDictionary>();
  dictionary.prefabHolder = prefabs_;
  engine::SceneObject& obstacles = engine::SceneObject::Create("Obstacles", &stageObj);
  auto& templates = obstacles.AddComponent<TemplateCreator>();
  templates.prefabHolder = &dictionary;
  engine::SceneObject& cropLayer = engine::SceneObject::Create("Crops", &stageObj);
  auto& factory = cropLayer.AddComponent<CropFactory>();
  factory.crop = db_->LoadTemplate("Templates/Layers/CropObject");
  factory.presets = presets_;
  ASSERT_NE(factory.crop, nullptr);
  auto& cropCreator = cropLayer.AddComponent<CropCreator>();
  cropCreator.factory = &factory;
  for (FieldCreatorBase* c : std::initializer_list<FieldCreatorBase*>{&templates, &cropCreator}) {
    c->Initialize();
    c->SetUp(gameData, mapInfo);
    c->CreateField(false);
  }

  // The boulder: one object on its four cells, kept at its template's scale of two.
  const RankBindCellPtr rock = map.GetRankData({5, 6});
  ASSERT_TRUE(rock);
  EXPECT_EQ(rock->Rank(), 2);
  EXPECT_EQ(rock->Offset(), (engine::Vec2i{5, 6}));
  // GetCell takes the row first, so this is the block's lower-left cell x 5, y 6; the next lookup
  // is its opposite corner x 6, y 7. The same pointer at both shows one object spanning the block.
  FieldGameObject* boulder = mapInfo.FieldObjMap().GetCell(6, 5)->FieldObject();
  ASSERT_NE(boulder, nullptr);
  EXPECT_EQ(mapInfo.FieldObjMap().GetCell(7, 6)->FieldObject(), boulder);
  EXPECT_EQ(boulder->Object().LocalScale(), engine::Vec3(2));
  const engine::Vec3 centre = mapInfo.OffsetToPos({5, 6}, 2);
  EXPECT_NEAR(boulder->Object().Position().x, centre.x, 1e-5f);
  EXPECT_NEAR(boulder->Object().Position().z, centre.z, 1e-5f);
  EXPECT_NE(boulder->obstacle.Get(), nullptr);

  // Every crop cell shows its item's picture; the dust box stands on its cell.
  int cropObjects = 0;
  for (int y = 0; y < stage->size.y; ++y) {
    for (int x = 0; x < stage->size.x; ++x) {
      const FieldCellPtr& cell = map.GetCell(y, x);
      if (!cell || cell->ItemData()->GetItemType() != ItemType::Crop) continue;
      const FieldGameObjectDataPtr& data = mapInfo.FieldObjMap().GetCell(y, x);
      ASSERT_TRUE(data && data->IsObjExsists()) << x << "," << y;
      EXPECT_EQ(data->ItemData(), cell->ItemData());
      auto* sprite = data->FieldObject()->Object().Find("Root/Structure/Body")->GetComponent<engine::SpriteRenderer>();
      EXPECT_EQ(sprite->GetSprite(), presets_->Find(cell->ItemData())->Icon());
      ++cropObjects;
    }
  }
  // The first count comes from the finished map and the second from the stage data, so equality
  // shows that no crop was lost on the way. The check for more than zero keeps a stage without
  // crops from passing emptily.
  EXPECT_EQ(cropObjects, crops);
  EXPECT_GT(crops, 0);
  const FieldGameObjectDataPtr& boxData = mapInfo.FieldObjMap().GetCell(box.y, box.x);
  ASSERT_TRUE(boxData && boxData->IsObjExsists());

  // An item without a fixed rank grows with its block: a stone placed for a rank-2 block.
  const auto* stone = db_->Load<FieldItemData>("Game/Items/Obstacles/SmallRock");
  ASSERT_NE(stone, nullptr);
  // The block's corner is x 0, y 2. Bound cell (i, j) gets x = j and y = 2 + i, so (1, 1) is x 1,
  // y 3, the cell read back below. These cells are handed to the creator directly and not set in
  // the map here.
  RankBindCellData square(stone, 2, {0, 2});
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j)
      square.SetBindCell(i, j, std::make_shared<FieldCellData>(stone, 2, j, 2 + i));
  }
  templates.CreateObject(stone, square, true);
  FieldGameObject* big = mapInfo.FieldObjMap().GetCell(3, 1)->FieldObject();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Object().LocalScale(), engine::Vec3(2));
  EXPECT_EQ(big->Rank(), 2);

  // The appearance pop plays on a placed object and settles at its full size.
  FieldGameObject* crop = mapInfo.FieldObjMap().GetCell(8, 1)->FieldObject();  // a carrot
  ASSERT_NE(crop, nullptr);
  crop->ShowAnimation();
  Seconds(1);
  // The scale checked is that of the body below the object's root, so a rank scale on the object
  // itself would not show here.
  EXPECT_EQ(crop->Object().Find("Root/Structure/Body")->LocalScale(), engine::Vec3(1));
}

}  // namespace
