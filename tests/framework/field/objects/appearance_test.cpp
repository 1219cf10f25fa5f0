// The item appearance tables: crop and fish catalogues and the item-to-template lookup.

#include <gtest/gtest.h>

#include <map>

#include "framework/field/objects/field_item_catalogues.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/field/objects/object_fixture.h"

namespace {

using namespace object_test;

// The book is a member, so the items it makes stay valid while the catalogues of a test point at
// them.
class AppearanceTest : public testing_support::EngineTest {
 protected:
  field_test::ItemBook book;
};

TEST_F(AppearanceTest, CropCatalogueFindsTheFirstItemOfAKindAndStage) {
  const FieldItemCropType* tomato = book.CropKind(CropType::Crop_01, 3);
  const FieldItemCropType* carrot = book.CropKind(CropType::Crop_04, 2);
  FieldItemCropDataHolder holder;
  const FieldItemCrop* t1 = book.Crop(tomato, 1);
  const FieldItemCrop* t3 = book.Crop(tomato, 3);
  const FieldItemCrop* t3again = book.Crop(tomato, 3);
  const FieldItemCrop* c1 = book.Crop(carrot, 1);
  const FieldItemCrop* c2 = book.Crop(carrot, 2);
  // t3 and t3again share kind and stage, so comparing pointers below shows that the earlier entry
  // wins.
  holder.cropItemList = {t1, t3, t3again, c1, c2};

  struct Case {
    CropType kind;
    int stage;
    const FieldItemCrop* expected;
  };
  // Two sorts of miss are covered: a kind that is listed but lacks the stage, and a kind that is
  // not listed at all.
  const Case cases[] = {{CropType::Crop_01, 1, t1},
                        {CropType::Crop_01, 3, t3},
                        {CropType::Crop_01, 2, nullptr},
                        {CropType::Crop_04, 2, c2},
                        {CropType::Crop_12, 1, nullptr}};
  for (const Case& c : cases)
    EXPECT_EQ(holder.GetCropItem(c.kind, c.stage), c.expected) << static_cast<int>(c.kind) << "/" << c.stage;

  // Just ripe is the kind's own growthMax.
  EXPECT_EQ(holder.GetHarvestableCropItem(CropType::Crop_01), t3);
  // Ripeness differs by kind: the carrot's growthMax is 2, so its stage 2 item is the answer where
  // the tomato needed stage 3.
  EXPECT_EQ(holder.GetHarvestableCropItem(CropType::Crop_04), c2);
  EXPECT_EQ(holder.GetHarvestableCropItem(CropType::Crop_07), nullptr);

  // A stage the catalogue lacks gives nothing, whatever kind is drawn.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(holder.GetRandomCropItem(5), nullptr);
}

TEST_F(AppearanceTest, FishOfTheAskedKindsInProportion) {
  const FieldItemFish* a = book.Tank(TypeDataID::FishTank_Tuna, FishTankType::Filled);
  const FieldItemFish* b = book.Tank(TypeDataID::FishTank_RedSnapper, FishTankType::Filled);
  FieldItemFishDataHolder holder;
  holder.fishItemList = {a, b};
  // The dictionary is made from the holder, so the list has to be filled first.
  FieldItemFishDataDictionary dictionary(holder);
  EXPECT_EQ(dictionary.GetItem(a->TypeData()), a);
  EXPECT_EQ(dictionary.GetItem(book.Tank(TypeDataID::FishTank_RainbowTrout, FishTankType::Filled)->TypeData()),
            nullptr);

  // Naming a kind twice doubles its share: two of three entries are a's, so 3000 draws should give
  // about 2000 and 1000.
  const std::vector<const FieldItemTypeData*> kinds{a->TypeData(), a->TypeData(), b->TypeData()};
  std::map<const FieldItemFish*, int> seen;
  for (int i = 0; i < 3000; ++i)
    ++seen[dictionary.GetRandomFishInType(kinds)];
  // The count's standard deviation is about 26, the root of 3000 * 2/3 * 1/3, so a margin of 120
  // leaves more than four deviations and chance failures stay rare.
  EXPECT_NEAR(seen[a], 2000, 120);
  EXPECT_NEAR(seen[b], 1000, 120);

  // The old counts must go, or both fish would be present before the next draws.
  seen.clear();
  for (int i = 0; i < 400; ++i)
    ++seen[dictionary.GetRandomFishInType({})];
  // An empty list of kinds means no restriction, so both fish must turn up.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AppearanceTest, TemplateLookupHasNothingForAnItemWithoutARowAndKeepsTheFirstOfTwo) {
  const FieldItemData* rock = book.Plain(ItemType::Obstacle);
  const FieldItemData* stump = book.Plain(ItemType::Obstacle);
  engine::ObjectTemplate first("Rock", engine::content::Node::Map(), nullptr);
  engine::ObjectTemplate second("RockAgain", engine::content::Node::Map(), nullptr);
  FieldItemPrefabs row1, row2;
  row1.itemData = rock;
  row1.prefab = &first;
  row2.itemData = rock;
  row2.prefab = &second;
  FieldItemPrefabsHolder holder;
  // Order matters: row1 comes first, so its template is the one kept for the rock.
  holder.prefabsDataList = {&row1, &row2};
  auto& dictionary = engine::SceneObject::Create("Prefabs").AddComponent<FieldItemPrefabDictionary>();
  // The component is created without its table, so the holder must be set before the first lookup.
  dictionary.prefabHolder = &holder;
  // The expectation is for one error over three lookups, so the duplicate row may be reported only
  // once.
  ExpectErrors(1);  // the second row of the same item
  EXPECT_EQ(dictionary.GetPrefab(rock), &first);
  EXPECT_EQ(dictionary.GetPrefab(stump), nullptr);
  // A bare nullptr has no pointee type; the cast makes this a lookup by animal data.
  EXPECT_EQ(dictionary.GetPrefab(static_cast<const FieldAnimalData*>(nullptr)), nullptr);
}

}  // namespace
