#pragma once
// A real small field from the shipped content: the animal farm's stage and
// tuning, the shipped roll item and the fodder-roll layer's template with its
// pooled factory and reserver. Tests draw the rolls they need as rows of
// letters (the first row is y = 0) and play through a stage stand-in that
// routes put-downs to the roll layer.

#include <map>
#include <string>
#include <vector>

#include "framework/layers/fodderroll/field_fodder_roll_layer.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/layers/fodderroll/fodder_roll_cell_data.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/shipped_field_fixture.h"

namespace fodder_test {

using namespace CorvatApp::Harvest;

class ShippedFodderRollTest : public layer_test::ShippedLayerFixture<FieldFodderRollLayer> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OpenField();
    stage = db->Load<StageData>("Stages/FarmField06");
    roll = db->Load<FieldItemData>("Game/Items/FodderRoll/FodderRoll");
    ASSERT_TRUE(stage && roll);

    MakeRoot();
    thrower = Make("Templates/Layers/HarvestItemThrower").GetComponent<HarvestItemThrower>();
    layer = Make("Templates/Layers/FodderRollLayer").GetComponent<FieldFodderRollLayer>();
    ASSERT_TRUE(layer && thrower);
    StartPlay();
  }

  // 'f' is a roll; other letters of `legend` are other items.
  void Draw(const std::vector<std::string>& rows, std::map<char, const FieldItemData*> legend = {}) {
    FieldCellDataMap& map = mapInfo.FieldDataMap();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
        const char c = rows[y][x];
        if (c == 'f') {
          map.SetData(y, x, std::make_shared<FodderRollCellData>(roll, 1, x, y));
        } else if (const auto found = legend.find(c); found != legend.end()) {
          map.SetData(y, x, std::make_shared<FieldCellData>(found->second, 1, x, y));
        }
      }
    }
    map.UpdateLink();
    map.UpdateRank();
    layer->CreateField(false);
  }

  FodderRollCellData* RollCell(engine::Vec2i at) const {
    return dynamic_cast<FodderRollCellData*>(mapInfo.FieldDataMap().GetCell(at.y, at.x).get());
  }
  FieldFodderRollObject* RollObject(engine::Vec2i at) const {
    const FieldGameObjectDataPtr& record = mapInfo.FieldObjMap().GetCell(at.y, at.x);
    return record ? dynamic_cast<FieldFodderRollObject*>(record->FieldObject()) : nullptr;
  }
  FodderRollReserver& Reserver() const { return *layer->fieldCreator->Reserver(); }

  const FieldItemData* roll = nullptr;
};

}  // namespace fodder_test
