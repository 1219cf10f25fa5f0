#pragma once
// A real small field from the shipped content: the first farm's stage, its
// orders and tuning, the shipped crop items and the crop layer's template
// with its factory, reserver and harvest thrower. Tests draw the crops they
// need as rows of letters (the first row is y = 0) and play through a stage
// stand-in that routes put-downs to the crop layer.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/scene/scene_object.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_item_catalogues.h"
#include "framework/field/panels/field_panel_object_pool.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/layers/crop/field_crop_layer.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/stage_fixture.h"
#include "support/engine_fixture.h"

namespace layer_test {

using namespace CorvatApp::Harvest;

// The stage field's part in a put-down: every carried cell on the grid,
// locatable and free; the merge goes to the crop layer.
class CropStage : public IPickUpStage {
 public:
  explicit CropStage(StageMapInfo& mapInfo) : mapInfo(&mapInfo) {}
  void SetLayer(FieldCropLayer& l) { layer = &l; }
  StageMapInfo& MapInfo() override { return *mapInfo; }
  bool CanPutDown(const PickUpCellData& data, engine::Vec2i offset) override {
    const engine::Vec2i delta = offset - data.PickUpCell->Offset();
    for (const FieldCellPtr& cell : data.LinkedData.LinkedData) {
      const engine::Vec2i at = cell->Offset() + delta;
      if (!mapInfo->FieldDataMap().IsLocatableEmptyCell(at) || mapInfo->FieldObjMap().GetCell(at.y, at.x)) return false;
    }
    return true;
  }
  void Merge(const PickUpCellData& data, engine::Vec2i offset) override { layer->UpdateLayer(data, offset); }

 private:
  StageMapInfo* mapInfo;
  FieldCropLayer* layer = nullptr;
};

class ShippedLayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(SPROUT_CONTENT_DIR));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    stage = db->Load<StageData>("Stages/FarmField01");
    crops = db->Load<FieldItemCropDataHolder>("Game/Items/CropItems");
    ASSERT_TRUE(stage && crops);

    root = &engine::SceneObject::Create("Stage");
    auto* tiles = Make("Templates/Field/FieldPanelObjectPool").GetComponent<FieldPanelObjectPoolHolder>();
    tiles->Initialize();
    if (auto* edges = Make("Templates/Field/PanelEdgeIconDataHolder").GetComponent<PanelEdgeIconDataHolder>())
      edges->Initialize();
    layer = Make("Templates/Layers/CropLayer").GetComponent<FieldCropLayer>();
    ASSERT_NE(layer, nullptr);
    fieldStage.SetLayer(*layer);
    thrower = layer->thrower.Get();
    cage = &engine::SceneObject::Create("Cage", root);
    cage->SetPosition({2.5f, 0, 4});
    thrower->cagePoint = cage;
    player = &engine::SceneObject::Create("Player", root);
    pickUp = &player->AddComponent<PickUpLayer>();

    layer->Initialize();
    thrower->Initialize();
    Play();
  }

  // A new play: game data, grids, thrower, layer and carrier set up again.
  void Play() {
    gameData.SetUp(*stage, 1);
    gameData.SetGameMode(GameMode::Playing);
    mapInfo.SetUp({0, 0, 0}, *stage);
    thrower->SetUp(gameData);
    layer->SetUp(gameData, mapInfo);
    pickUp->SetUp();
  }

  engine::SceneObject& Make(const std::string& path) {
    const engine::ObjectTemplate* t = db->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Instantiate(root);
  }

  const FieldItemCrop* Crop(const std::string& kind, int stage) {
    return db->Load<FieldItemCrop>("Game/Items/Crops/" + kind + std::to_string(stage));
  }
  const FieldItemCrop* Withered() { return crops->WitheredCropItem(); }

  // Letters of the legend become rank-1 cells; '.' stays empty.
  void Draw(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    FieldCellDataMap& map = mapInfo.FieldDataMap();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
        const auto found = legend.find(rows[y][x]);
        if (found != legend.end()) map.SetData(y, x, std::make_shared<FieldCellData>(found->second, 1, x, y));
      }
    }
    map.UpdateLink();
    map.UpdateRank();
    layer->CreateField(false);
  }

  const FieldItemData* ItemAt(int x, int y) const {
    const FieldCellPtr& cell = mapInfo.FieldDataMap().GetCell(y, x);
    return cell ? cell->ItemData() : nullptr;
  }
  FieldGameObject* ObjectAt(int x, int y) const {
    const FieldGameObjectDataPtr& data = mapInfo.FieldObjMap().GetCell(y, x);
    return data ? data->FieldObject() : nullptr;
  }
  int StageAt(int x, int y) const {
    const auto* crop = dynamic_cast<const FieldItemCrop*>(ItemAt(x, y));
    return crop ? crop->GrowthStage() : 0;
  }

  // Lifts the group at `from` and puts it down with the picked cell at `to`.
  void Move(engine::Vec2i from, engine::Vec2i to) {
    player->SetPosition(mapInfo.OffsetToPos(from, 1) + engine::Vec3(0, 0.5f, 0));
    pickUp->PickUp(fieldStage, from);
    player->SetPosition(mapInfo.OffsetToPos(to, 1) + engine::Vec3(0, 0.5f, 0));
    ASSERT_TRUE(fieldStage.CanPutDown(pickUp->PickUpData(), to));
    pickUp->PutDown(fieldStage, to);
  }

  engine::ContentDatabase* db = nullptr;
  const StageData* stage = nullptr;
  const FieldItemCropDataHolder* crops = nullptr;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* cage = nullptr;
  engine::SceneObject* player = nullptr;
  FieldCropLayer* layer = nullptr;
  HarvestItemThrower* thrower = nullptr;
  PickUpLayer* pickUp = nullptr;
  GameData gameData;
  StageMapInfo mapInfo;
  CropStage fieldStage{mapInfo};
  stage_test::Recorder records;
};

}  // namespace layer_test
