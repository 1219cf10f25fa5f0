#pragma once
// What the shipped-content layer fixtures share: the content database, a
// stage root with the panel pools and edge icons, a cage and a carrying
// player, the play set-up, cells drawn as rows of letters (the first row is
// y = 0) and a stage stand-in that routes put-downs to the layer under test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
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
#include "framework/field/panels/field_panel_object_pool.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/stage_fixture.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace layer_test {

using namespace CorvatApp::Harvest;

// The stage field's part in a put-down: every carried cell on the grid,
// locatable and free; the merge goes to the layer.
template <class Layer>
class LayerStage : public IPickUpStage {
 public:
  explicit LayerStage(StageMapInfo& mapInfo) : mapInfo(&mapInfo) {}
  void SetLayer(Layer& l) { layer = &l; }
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
  Layer* layer = nullptr;
};

template <class Layer>
class ShippedLayerFixture : public testing_support::EngineTest {
 protected:
  // The shipped content, and the stage root with its panel pools and edge icons.
  void OpenField() {
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
  }
  void MakeRoot() {
    root = &engine::SceneObject::Create("Stage");
    Make("Templates/Field/FieldPanelObjectPool").template GetComponent<FieldPanelObjectPoolHolder>()->Initialize();
    if (auto* edges = Make("Templates/Field/PanelEdgeIconDataHolder").template GetComponent<PanelEdgeIconDataHolder>())
      edges->Initialize();
  }
  // The cage the thrower aims at and the player who carries; then the first play.
  void StartPlay() {
    fieldStage.SetLayer(*layer);
    cage = &engine::SceneObject::Create("Cage", root);
    cage->SetPosition({2.5f, 0, 4});
    thrower->cagePoint = cage;
    player = &engine::SceneObject::Create("Player", root);
    pickUp = &player->template AddComponent<PickUpLayer>();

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

  // Letters of the legend become rank-1 cells of type Cell; '.' stays empty.
  template <class Cell>
  void DrawCells(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    FieldCellDataMap& map = mapInfo.FieldDataMap();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
        const auto found = legend.find(rows[y][x]);
        if (found != legend.end()) map.SetData(y, x, std::make_shared<Cell>(found->second, 1, x, y));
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

  // Lifts the group at `from` and puts it down with the picked cell at `to`.
  void Move(engine::Vec2i from, engine::Vec2i to) {
    player->SetPosition(mapInfo.OffsetToPos(from, 1) + engine::Vec3(0, 0.5f, 0));
    pickUp->PickUp(fieldStage, from);
    player->SetPosition(mapInfo.OffsetToPos(to, 1) + engine::Vec3(0, 0.5f, 0));
    ASSERT_TRUE(fieldStage.CanPutDown(pickUp->PickUpData(), to)) << Describe(pickUp->PickUpData(), to);
    pickUp->PutDown(fieldStage, to);
  }

  // Where the carried cells would land, for a refused put-down's message.
  static std::string Describe(const PickUpCellData& data, engine::Vec2i to) {
    std::string out = "carried";
    if (!data.PickUpCell) return out + " nothing";
    for (const FieldCellPtr& cell : data.LinkedData.LinkedData) {
      const engine::Vec2i at = cell->Offset() - data.PickUpCell->Offset() + to;
      out += " (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
    }
    return out;
  }

  engine::ContentDatabase* db = nullptr;
  const StageData* stage = nullptr;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* cage = nullptr;
  engine::SceneObject* player = nullptr;
  Layer* layer = nullptr;
  HarvestItemThrower* thrower = nullptr;
  PickUpLayer* pickUp = nullptr;
  GameData gameData;
  StageMapInfo mapInfo;
  LayerStage<Layer> fieldStage{mapInfo};
  stage_test::Recorder records;
};

}  // namespace layer_test
