#pragma once
// A real small field from the shipped content: the first farm's stage, its
// orders and tuning, the shipped crop items and the crop layer's template
// with its factory, reserver and harvest thrower. Tests draw the crops they
// need as rows of letters (the first row is y = 0) and play through a stage
// stand-in that routes put-downs to the crop layer.

#include <map>
#include <string>
#include <vector>

#include "framework/field/objects/field_item_catalogues.h"
#include "framework/layers/crop/field_crop_layer.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/shipped_field_fixture.h"

namespace layer_test {

class ShippedLayerTest : public ShippedLayerFixture<FieldCropLayer> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OpenField();
    stage = db->Load<StageData>("Stages/FarmField01");
    crops = db->Load<FieldItemCropDataHolder>("Game/Items/CropItems");
    ASSERT_TRUE(stage && crops);

    MakeRoot();
    layer = Make("Templates/Layers/CropLayer").GetComponent<FieldCropLayer>();
    ASSERT_NE(layer, nullptr);
    thrower = layer->thrower.Get();
    StartPlay();
  }

  const FieldItemCrop* Crop(const std::string& kind, int stage) {
    return db->Load<FieldItemCrop>("Game/Items/Crops/" + kind + std::to_string(stage));
  }
  const FieldItemCrop* Withered() { return crops->WitheredCropItem(); }

  void Draw(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    DrawCells<FieldCellData>(rows, legend);
  }

  FieldGameObject* ObjectAt(int x, int y) const {
    const FieldGameObjectDataPtr& data = mapInfo.FieldObjMap().GetCell(y, x);
    return data ? data->FieldObject() : nullptr;
  }
  int StageAt(int x, int y) const {
    const auto* crop = dynamic_cast<const FieldItemCrop*>(ItemAt(x, y));
    return crop ? crop->GrowthStage() : 0;
  }

  const FieldItemCropDataHolder* crops = nullptr;
};

}  // namespace layer_test
