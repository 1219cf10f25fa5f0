/*
 * Fills the engine's type table with the field's types in one straight run, pairing each C++ type
 * with a name string. Data types go in through AddAsset and scene object parts through
 * AddComponent. Content that refers to a type by name depends on its entry being there first.
 */
#include "framework/field/register_field_types.h"

#include "engine/content/types.h"
#include "framework/field/cells/field_layout_layer.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/field/geometry/square_range.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/field_item_type_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/field/panels/field_game_object_fader.h"
#include "framework/field/panels/field_game_object_panel.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/field/panels/field_panel_object_pool.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/field/respawn/field_game_object_reserver_updater.h"
#include "framework/field/respawn/respawn_block_pattern_data.h"

namespace CorvatApp::Harvest {

// A type added to the field's content needs its own line here. The template argument and the
// string are independent: the class can be renamed in C++ while the string stays, but changing the
// string cuts off content authored under the old name.
void RegisterFieldTypes() {
  engine::Types::AddAsset<StageDataList>("StageDataList");
  using engine::Types;
  Types::AddAsset<FieldItemColorData>("FieldItemColorData");
  Types::AddAsset<FieldItemTypeData>("FieldItemTypeData");
  Types::AddAsset<FieldItemCropType>("FieldItemCropType");
  Types::AddAsset<FieldItemFishTankType>("FieldItemFishTankType");
  Types::AddAsset<FieldItemCoconutType>("FieldItemCoconutType");
  // The general item type and the concrete kinds after it each have an entry of their own, since a
  // name stands for exactly one C++ type.
  Types::AddAsset<FieldItemData>("FieldItemData");
  Types::AddAsset<FieldItemCrop>("FieldItemCrop");
  Types::AddAsset<FieldItemFish>("FieldItemFish");
  Types::AddAsset<FieldItemCoconut>("FieldItemCoconut");
  Types::AddAsset<FieldItemFodderRoll>("FieldItemFodderRoll");
  Types::AddAsset<FieldItemObstacle>("FieldItemObstacle");
  Types::AddAsset<BlockPatternData>("BlockPatternData");
  Types::AddAsset<StageLayoutData>("StageLayoutData");
  Types::AddAsset<StageData>("StageData");
  Types::AddComponent<SquareRange>("SquareRange");
  Types::AddComponent<FieldLayoutLayer>("FieldLayoutLayer");
  Types::AddComponent<FieldMapSquareRange>("FieldMapSquareRange");
  // The icon data is an asset, while its holder a few lines below is a component.
  Types::AddAsset<PanelEdgeIconData>("PanelEdgeIconData");
  Types::AddComponent<FieldGameObjectPanel>("FieldGameObjectPanel");
  Types::AddComponent<FieldGameObjectPanelHolder>("FieldGameObjectPanelHolder");
  Types::AddComponent<FieldPanelObjectPoolHolder>("FieldPanelObjectPoolHolder");
  Types::AddComponent<PanelEdgeIconDataHolder>("PanelEdgeIconDataHolder");
  Types::AddComponent<FieldGameObjectFader>("FieldGameObjectFader");
  Types::AddComponent<FieldObjectShaker>("FieldObjectShaker");
  Types::AddAsset<RespawnBlockPatternData>("RespawnBlockPatternData");
  Types::AddAsset<BlockPatternDataList>("BlockPatternDataList");
  Types::AddAsset<FieldAnimalData>("FieldAnimalData");
  Types::AddAsset<FieldItemPrefabs>("FieldItemPrefabs");
  Types::AddAsset<FieldAnimalPrefabs>("FieldAnimalPrefabs");
  // The suffix does not tell which call is right: this holder is an asset, whereas the panel and
  // pool holders above are components. It follows from the type itself.
  Types::AddAsset<FieldItemPrefabsHolder>("FieldItemPrefabsHolder");
  Types::AddAsset<FieldItemCropDataHolder>("FieldItemCropDataHolder");
  Types::AddAsset<FieldItemFishDataHolder>("FieldItemFishDataHolder");
  Types::AddAsset<FieldItemStructureData>("FieldItemStructureData");
  Types::AddAsset<FieldItemStructureDataList>("FieldItemStructureDataList");
  Types::AddComponent<FieldGameObject>("FieldGameObject");
  Types::AddComponent<FieldGameObjectPickupable>("FieldGameObjectPickupable");
  // One of three similar names: FieldItemPrefabs and FieldItemPrefabsHolder are registered as
  // assets, this one as a component.
  Types::AddComponent<FieldItemPrefabDictionary>("FieldItemPrefabDictionary");
  Types::AddComponent<FieldGameObjectReserverUpdater>("FieldGameObjectReserverUpdater");
}

}  // namespace CorvatApp::Harvest
