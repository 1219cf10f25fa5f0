/*
 * Pins down the rules that decide which field items join, which count as the same type and which
 * can be harvested. A shared fixture makes one set of items through ItemBook, and table-driven
 * tests run pairs or single items through ItemDataUtility, naming the case on failure. The
 * remaining tests cover items whose kind record is missing or of the wrong class, and the meaning
 * of a fixed rank.
 */
#include <gtest/gtest.h>

#include "framework/field/field_fixture.h"
#include "framework/field/items/item_data_utility.h"

namespace {

using namespace field_test;

class FieldItemRules : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the book must stay first and each
  // kind must stand above the crops made from it.
  ItemBook book;
  const FieldItemCropType* tomato = book.CropKind(CropType::Crop_01);
  const FieldItemCropType* carrot = book.CropKind(CropType::Crop_04);
  const FieldItemCropType* withered = book.CropKind(CropType::Withered);
  const FieldItemCrop* tomato1 = book.Crop(tomato, 1);
  const FieldItemCrop* tomato3 = book.Crop(tomato, 3);
  const FieldItemCrop* carrot3 = book.Crop(carrot, 3);
  const FieldItemCrop* dead = book.Crop(withered, 7);
  const FieldItemFish* trout = book.Tank(TypeDataID::FishTank_RainbowTrout, FishTankType::Filled);
  const FieldItemFish* tuna = book.Tank(TypeDataID::FishTank_Tuna, FishTankType::Filled);
  const FieldItemFish* emptyTank = book.Tank(TypeDataID::Unidentified, FishTankType::Empty);
  const FieldItemCoconut* nut = book.Coconut(CoconutType::Coconut);
  // A second asset of the same sort, like roll2 below, shows that coconuts and rolls link by kind
  // and not by being the same object.
  const FieldItemCoconut* nut2 = book.Coconut(CoconutType::Coconut);
  const FieldItemCoconut* juice = book.Coconut(CoconutType::Juice);
  const FieldItemData* roll = book.Plain(ItemType::FodderRoll);
  const FieldItemData* roll2 = book.Plain(ItemType::FodderRoll);
  const FieldItemData* rock = book.Plain(ItemType::Obstacle);
  const FieldItemData* flake = book.Plain(ItemType::Snowflake);
  const FieldItemData* milk = book.Plain(ItemType::AnimalSpawned);
  const FieldItemData* box = book.Plain(ItemType::DustBox);
};

TEST_F(FieldItemRules, LinkAndKind) {
  struct Case {
    const char* what;
    const FieldItemData* a;
    const FieldItemData* b;
    bool linkable;
    bool equalType;
  };
  // Linking is stricter than equal type. Crops must share kind and stage, tanks must agree in
  // being filled whatever the fish, and coconuts must be in the same state. Obstacles, snowflakes,
  // animal products and dust boxes fail both tests even against themselves, and so does a null on
  // either side.
  const Case cases[] = {
      {"same crop asset", tomato3, tomato3, true, true},
      {"same crop, other stage", tomato1, tomato3, false, true},
      {"other crop, same stage", tomato3, carrot3, false, false},
      {"withered with living", dead, tomato3, false, false},
      {"withered with itself", dead, dead, true, true},
      {"filled tanks of two fish", trout, tuna, true, true},
      {"filled and empty tank", trout, emptyTank, false, true},
      {"two coconuts", nut, nut2, true, true},
      {"coconut and juice", nut, juice, false, true},
      {"two fodder rolls", roll, roll2, true, true},
      {"obstacle with itself", rock, rock, false, false},
      {"snowflake with itself", flake, flake, false, false},
      {"animal product with itself", milk, milk, false, false},
      {"dust box with itself", box, box, false, false},
      {"crop and fodder roll", tomato3, roll, false, false},
      {"absent", nullptr, roll, false, false},
      {"both absent", nullptr, nullptr, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ItemDataUtility::IsLinkable(c.a, c.b), c.linkable) << c.what;
    // Linking must not depend on the order of the pair, because a group can grow from either cell.
    EXPECT_EQ(ItemDataUtility::IsLinkable(c.b, c.a), c.linkable) << c.what << " (swapped)";
    EXPECT_EQ(ItemDataUtility::IsEqualType(c.a, c.b), c.equalType) << c.what;
  }
}

TEST_F(FieldItemRules, Harvestable) {
  const FieldItemCrop* tomato4 = book.Crop(tomato, 4);
  const FieldItemCrop* tomato6 = book.Crop(tomato, 6);
  struct Case {
    const char* what;
    const FieldItemData* item;
    bool harvestable;
  };
  // The tomato's growthMax is 3, so stages 3 and 4 are ripe and stage 1 is not. Tanks must be
  // filled and coconuts must have become juice.
  const Case cases[] = {
      {"crop below growthMax", tomato1, false},
      {"crop at growthMax", tomato3, true},
      {"crop beyond growthMax", tomato4, true},
      {"filled tank", trout, true},
      {"empty tank", emptyTank, false},
      {"coconut", nut, false},
      {"juice", juice, true},
      {"animal product", milk, true},
      {"fodder roll", roll, false},
      {"obstacle", rock, false},
      {"absent", nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemDataUtility::IsHarvestable(c.item), c.harvestable) << c.what;
  EXPECT_FALSE(tomato4->IsNoticeStage());
  EXPECT_TRUE(tomato6->IsNoticeStage());
  // With growthMax 3 the notice stage is 3 + 3 = 6 and the withered stage 3 + 4 = 7, so stage 4
  // above is ripe but not yet at notice.
  EXPECT_EQ(tomato->NoticeStage(), 6);
  EXPECT_EQ(tomato->WitheredStage(), 7);
}

TEST_F(FieldItemRules, KindRecordsOfTheWrongClass) {
  // A crop pointing at a kind that is no crop kind, and a tank at one that is no tank kind.
  const FieldItemCrop* odd = book.Crop(roll->TypeData(), 5);
  // The kind is a real record, only not a crop kind, so the crop must answer None instead of
  // reading fields that the record lacks. Stage 5 would otherwise look ripe.
  EXPECT_EQ(odd->GetCropType(), CropType::None);
  EXPECT_FALSE(odd->IsWithered());
  EXPECT_FALSE(odd->IsHarvestable());
  EXPECT_TRUE(dead->IsWithered());
  FieldItemFish fish;
  fish.typeData = tomato;
  EXPECT_EQ(fish.GetFishTankType(), FishTankType::None);
  // No kind is set here at all; the item reports None and does not link even to itself.
  FieldItemData noKind;
  EXPECT_EQ(noKind.GetItemType(), ItemType::None);
  EXPECT_FALSE(ItemDataUtility::IsLinkable(&noKind, &noKind));
}

TEST_F(FieldItemRules, FixedRank) {
  // Only a rank above zero counts as fixed, so both -1, which is the default, and 0 leave it open.
  for (int rank : {-1, 0})
    EXPECT_FALSE(book.Plain(ItemType::Obstacle, rank)->IsFixedRank()) << rank;
  EXPECT_TRUE(book.Plain(ItemType::Obstacle, 1)->IsFixedRank());
  FieldItemData fresh;
  EXPECT_EQ(fresh.FixedRank(), -1);
  EXPECT_TRUE(fresh.IsPickupable());
  EXPECT_TRUE(fresh.IsBreakable());
  EXPECT_FALSE(fresh.IsEmpty());
}

}  // namespace
