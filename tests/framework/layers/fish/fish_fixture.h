#pragma once
// A real small field from the shipped content: the fish beach's stage, its
// orders and tuning, the shipped fish items and the fish layer's template
// with its factory, updater, reserver and fishing updater, throwing through a
// harvest thrower of its own. Tests draw the tanks they need as rows of
// letters (the first row is y = 0) and play through a stage stand-in that
// routes put-downs to the fish layer.

#include <map>
#include <string>
#include <vector>

#include "framework/field/objects/field_item_catalogues.h"
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/fish/field_fish_object.h"
#include "framework/layers/fish/field_fishing_proc.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/shipped_field_fixture.h"

namespace fish_test {

using namespace CorvatApp::Harvest;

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

class ShippedFishTest : public layer_test::ShippedLayerFixture<FieldFishLayer> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OpenField();
    stage = db->Load<StageData>("Stages/BeachField02");
    timeData = db->Load<GameDataTimeData>("Game/Excel/GameDataTimeData");
    ASSERT_TRUE(stage && timeData);

    MakeRoot();
    thrower = Make("Templates/Layers/HarvestItemThrower").GetComponent<HarvestItemThrower>();
    engine::SceneObject& fish = Make("Templates/Layers/FishLayer");
    layer = fish.GetComponent<FieldFishLayer>();
    ASSERT_TRUE(layer && thrower);
    factory = fish.GetComponentInChildren<FieldFishObjectFactory>();
    layer->thrower = thrower;
    factory->throwObjPool = thrower->pool;
    StartPlay();
  }

  const FieldItemFish* Item(const std::string& name) { return db->Load<FieldItemFish>("Game/Items/Fish/" + name); }
  const FieldItemFish* Empty() { return Item("EmptyTank"); }

  void Draw(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    DrawCells<FishCellData>(rows, legend);
  }
  // The usual legend: e empty, r trout, s snapper, t tuna.
  std::map<char, const FieldItemData*> Tanks() {
    return {{'e', Empty()}, {'r', Item("RainbowTrout")}, {'s', Item("RedSnapper")}, {'t', Item("Tuna")}};
  }

  FishCellData* CellAt(int x, int y) const { return AsFishCell(mapInfo.FieldDataMap().GetCell(y, x)); }
  FieldFishObjectHarvestable* TankAt(int x, int y) const {
    const FieldGameObjectDataPtr& data = mapInfo.FieldObjMap().GetCell(y, x);
    return data ? dynamic_cast<FieldFishObjectHarvestable*>(data->FieldObject()) : nullptr;
  }

  FieldFishLayerUpdater& Updater() { return *layer->layerUpdater; }
  std::size_t Pending() const { return layer->fishReserver->ReserveList().size(); }

  const GameDataTimeData* timeData = nullptr;
  FieldFishObjectFactory* factory = nullptr;
};

}  // namespace fish_test
