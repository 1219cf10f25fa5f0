// Item definitions and layouts read from content through their descriptions,
// as the content compiler and the game load them.

#include <gtest/gtest.h>

#include <map>

#include "app/register_types.h"
#include "engine/content/types.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "support/assets_by_path.h"

namespace {

using namespace CorvatApp::Harvest;
using engine::content::Node;

using testing_support::AssetsByPath;

// Builds an asset the way content does: looks up the type by name, creates an instance and fills
// its fields from the node, with ctx at hand to resolve references to other assets. The types must
// be registered before the lookup. The null return stands in for a fatal assertion, which gtest
// allows only in functions returning void.
std::unique_ptr<engine::DataAsset> Read(std::string_view type, const Node& fields, AssetsByPath& ctx) {
  app::RegisterTypes();
  const engine::AssetType* t = engine::Types::FindAsset(type);
  EXPECT_NE(t, nullptr) << type;
  if (!t) return nullptr;
  auto asset = t->create();
  engine::detail::ReadRecord(*t->description, asset.get(), fields, ctx);
  return asset;
}

TEST(FieldItemAssets, CropKindAndCropReadByName) {
  AssetsByPath ctx;
  Node kindFields = Node::Map();
  kindFields.Set("id", Node::String("Crop_Carrot"));
  kindFields.Set("itemType", Node::String("Crop"));
  kindFields.Set("cropType", Node::String("Crop_04"));
  kindFields.Set("frameType", Node::String("Frame_Orange"));
  kindFields.Set("growthMax", Node::Int(4));
  kindFields.Set("icon", Node::String("Icon_Carrot"));
  auto kindAsset = Read("FieldItemCropType", kindFields, ctx);
  const auto* kind = dynamic_cast<const FieldItemCropType*>(kindAsset.get());
  // The cast gives null both for a failed read and for an asset of another class, so this one
  // check covers both.
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->id, TypeDataID::Crop_Carrot);
  EXPECT_EQ(kind->cropType, CropType::Crop_04);
  EXPECT_EQ(kind->frameType, CropFrameType::Frame_Orange);
  // The withered stage lies four past growthMax: 4 + 4 = 8.
  EXPECT_EQ(kind->WitheredStage(), 8);
  // The table keeps a plain pointer, so kindAsset has to outlive the crop that refers to it by
  // this path.
  ctx.assets["Game/Items/Carrot"] = kind;

  Node cropFields = Node::Map();
  cropFields.Set("typeData", Node::String("Game/Items/Carrot"));
  cropFields.Set("growthStage", Node::Int(4));
  cropFields.Set("isBreakable", Node::Bool(false));
  auto cropAsset = Read("FieldItemCrop", cropFields, ctx);
  const auto* crop = dynamic_cast<const FieldItemCrop*>(cropAsset.get());
  ASSERT_NE(crop, nullptr);
  // The reference must resolve to the very same kind object, not to an equal one.
  EXPECT_EQ(crop->TypeData(), kind);
  EXPECT_EQ(crop->GetItemType(), ItemType::Crop);
  // Stage 4 has reached the kind's growthMax of 4.
  EXPECT_TRUE(crop->IsHarvestable());
  EXPECT_FALSE(crop->IsBreakable());
  // The pickup flag and the rank were not among the fields given, so they show the defaults.
  EXPECT_TRUE(crop->IsPickupable());
  EXPECT_EQ(crop->FixedRank(), -1);

  Node wrong = Node::Map();
  wrong.Set("cropType", Node::String("Crop_13"));
  // An enum name that is not known must stop the read with an error instead of leaving the field
  // at its default.
  EXPECT_THROW(Read("FieldItemCropType", wrong, ctx), engine::content::ContentError);
}

TEST(FieldItemAssets, EveryKindIsRegistered) {
  app::RegisterTypes();
  for (const char* name : {"FieldItemColorData", "FieldItemTypeData", "FieldItemFishTankType", "FieldItemCoconutType",
                           "FieldItemData", "FieldItemFish", "FieldItemCoconut", "FieldItemFodderRoll",
                           "FieldItemObstacle", "BlockPatternData", "StageLayoutData", "StageData"})
    EXPECT_NE(engine::Types::FindAsset(name), nullptr) << name;
  // Components are found through a lookup of their own, separate from the assets above.
  EXPECT_NE(engine::Types::FindComponent("FieldMapSquareRange"), nullptr);
}

TEST(FieldItemAssets, LayoutMaskReadAsAFlatGrid) {
  AssetsByPath ctx;
  Node mask = Node::Map();
  // rowCount is the width, so the six flags below split into two rows of three: true, false, true
  // and then false, false, true.
  mask.Set("rowCount", Node::Int(3));
  mask.Set("columnCount", Node::Int(2));
  Node cells = Node::List();
  for (bool b : {true, false, true, false, false, true})
    cells.Append(Node::Bool(b));
  mask.Set("array", cells);
  Node fields = Node::Map();
  Node position = Node::List();
  for (int v : {1, 2, 0})
    position.Append(Node::Int(v));
  fields.Set("position", position);
  fields.Set("layoutData", mask);
  auto asset = Read("StageLayoutData", fields, ctx);
  const auto* layout = dynamic_cast<const StageLayoutData*>(asset.get());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->position, engine::Vec3i(1, 2, 0));
  EXPECT_TRUE(layout->layoutData.Item(0, 0));
  EXPECT_FALSE(layout->layoutData.Item(0, 1));
  // Row 1, column 2 is index 2 + 1 * 3 = 5, the last flag in the list.
  EXPECT_TRUE(layout->layoutData.Item(1, 2));
  EXPECT_TRUE(layout->layoutData.IsOnMap(1, 2));
  EXPECT_FALSE(layout->layoutData.IsOnMap(2, 0));
}

}  // namespace
