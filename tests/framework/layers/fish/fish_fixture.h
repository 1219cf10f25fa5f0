#pragma once
// A real small field from the shipped content: the fish beach's stage, its
// orders and tuning, the shipped fish items and the fish layer's template
// with its factory, updater, reserver and fishing updater, throwing through a
// harvest thrower of its own. Tests draw the tanks they need as rows of
// letters (the first row is y = 0) and play through a stage stand-in that
// routes put-downs to the fish layer.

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
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/fish/field_fish_object.h"
#include "framework/layers/fish/field_fishing_proc.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/stage_fixture.h"
#include "support/engine_fixture.h"

namespace fish_test {

using namespace CorvatApp::Harvest;

class FishStage : public IPickUpStage {
 public:
  explicit FishStage(StageMapInfo& mapInfo) : mapInfo(&mapInfo) {}
  void SetLayer(FieldFishLayer& l) { layer = &l; }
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
  FieldFishLayer* layer = nullptr;
};

// A pad player as fishing reads it.
class Fisher : public engine::Component, public IFishingPlayer {
 public:
  int id = 0;
  bool press = false;
  bool stunned = false;
  int GamePlayerID() const override { return id; }
  bool IsHarvestButtonDown() const override { return press; }
  bool IsStunned() const override { return stunned; }
  static void Describe(engine::Describer<Fisher>&) {}
};

class ShippedFishTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(SPROUT_CONTENT_DIR));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    stage = db->Load<StageData>("Stages/BeachField02");
    timeData = db->Load<GameDataTimeData>("Game/Excel/GameDataTimeData");
    ASSERT_TRUE(stage && timeData);

    root = &engine::SceneObject::Create("Stage");
    Make("Templates/Field/FieldPanelObjectPool").GetComponent<FieldPanelObjectPoolHolder>()->Initialize();
    if (auto* edges = Make("Templates/Field/PanelEdgeIconDataHolder").GetComponent<PanelEdgeIconDataHolder>())
      edges->Initialize();
    thrower = Make("Templates/Layers/HarvestItemThrower").GetComponent<HarvestItemThrower>();
    engine::SceneObject& fish = Make("Templates/Layers/FishLayer");
    layer = fish.GetComponent<FieldFishLayer>();
    ASSERT_TRUE(layer && thrower);
    factory = fish.GetComponentInChildren<FieldFishObjectFactory>();
    layer->thrower = thrower;
    factory->throwObjPool = thrower->pool;
    fieldStage.SetLayer(*layer);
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

  const FieldItemFish* Item(const std::string& name) { return db->Load<FieldItemFish>("Game/Items/Fish/" + name); }
  const FieldItemFish* Empty() { return Item("EmptyTank"); }

  // Letters of the legend become rank-1 tank cells; '.' stays empty.
  void Draw(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    FieldCellDataMap& map = mapInfo.FieldDataMap();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
        const auto found = legend.find(rows[y][x]);
        if (found != legend.end()) map.SetData(y, x, std::make_shared<FishCellData>(found->second, 1, x, y));
      }
    }
    map.UpdateLink();
    map.UpdateRank();
    layer->CreateField(false);
  }
  // The usual legend: e empty, r trout, s snapper, t tuna.
  std::map<char, const FieldItemData*> Tanks() {
    return {{'e', Empty()}, {'r', Item("RainbowTrout")}, {'s', Item("RedSnapper")}, {'t', Item("Tuna")}};
  }

  FishCellData* CellAt(int x, int y) const { return AsFishCell(mapInfo.FieldDataMap().GetCell(y, x)); }
  const FieldItemData* ItemAt(int x, int y) const {
    const FieldCellPtr& cell = mapInfo.FieldDataMap().GetCell(y, x);
    return cell ? cell->ItemData() : nullptr;
  }
  FieldFishObjectHarvestable* TankAt(int x, int y) const {
    const FieldGameObjectDataPtr& data = mapInfo.FieldObjMap().GetCell(y, x);
    return data ? dynamic_cast<FieldFishObjectHarvestable*>(data->FieldObject()) : nullptr;
  }

  // Lifts the group at `from` and puts it down with the picked cell at `to`.
  void Move(engine::Vec2i from, engine::Vec2i to) {
    player->SetPosition(mapInfo.OffsetToPos(from, 1) + engine::Vec3(0, 0.5f, 0));
    pickUp->PickUp(fieldStage, from);
    player->SetPosition(mapInfo.OffsetToPos(to, 1) + engine::Vec3(0, 0.5f, 0));
    ASSERT_TRUE(fieldStage.CanPutDown(pickUp->PickUpData(), to)) << Describe(pickUp->PickUpData(), to);
    pickUp->PutDown(fieldStage, to);
  }

  std::string Describe(const PickUpCellData& data, engine::Vec2i to) {
    std::string out = "carried";
    if (!data.PickUpCell) return out + " nothing";
    for (const FieldCellPtr& cell : data.LinkedData.LinkedData) {
      const engine::Vec2i at = cell->Offset() - data.PickUpCell->Offset() + to;
      out += " (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
    }
    return out;
  }
  FieldFishLayerUpdater& Updater() { return *layer->layerUpdater; }
  std::size_t Pending() const { return layer->fishReserver->ReserveList().size(); }

  engine::ContentDatabase* db = nullptr;
  const StageData* stage = nullptr;
  const GameDataTimeData* timeData = nullptr;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* cage = nullptr;
  engine::SceneObject* player = nullptr;
  FieldFishLayer* layer = nullptr;
  FieldFishObjectFactory* factory = nullptr;
  HarvestItemThrower* thrower = nullptr;
  PickUpLayer* pickUp = nullptr;
  GameData gameData;
  StageMapInfo mapInfo;
  FishStage fieldStage{mapInfo};
  stage_test::Recorder records;
};

}  // namespace fish_test
