/*
 * Registers one bridge for the scene and passes the stage's calls on to its gimmick layers in list
 * order. Initialize completes layerList with the layers found in the world, so it has to run
 * before SetUp, OnFever and the three questions for those layers to take part. References that no
 * longer resolve are skipped everywhere.
 */
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/display/helpers/field_bless_effect_view.h"

namespace CorvatApp::Harvest {

namespace {
engine::Ref<FieldGimmickLayerBridge> instance;
}

// Null entries are passed over. The result is the base type, so a caller casts it to the tuning
// class it needs.
const GameDataGimmickDataBase* FieldGimickLayerBase::GetGimmickData(const StageData& stageData,
                                                                    GameDataGimmickDataBase::GimmickType gimmickType) {
  for (const GameDataGimmickDataBase* data : stageData.gimmickDataList) {
    if (data && data->GetGimmickType() == gimmickType) return data;
  }
  return nullptr;
}

FieldGimmickLayerBridge* FieldGimmickLayerBridge::Instance() {
  return instance.Get();
}

FieldBlessEffectView* FieldGimmickLayerBridge::BlessEffectView() const {
  return blessEffectView.Get();
}

void FieldGimmickLayerBridge::Describe(engine::Describer<FieldGimmickLayerBridge>& d) {
  d.Field("layerList", &FieldGimmickLayerBridge::layerList);
  d.Field("blessEffectView", &FieldGimmickLayerBridge::blessEffectView);
}

void FieldGimmickLayerBridge::OnCreate() {
  // The newest bridge wins: an earlier one is destroyed and this one takes its place.
  if (FieldGimmickLayerBridge* earlier = instance.Get(); earlier && earlier != this) {
    engine::World::Get().Destroy(*earlier);
    instance = nullptr;
    engine::Log::Info("Instance is already exsists.");
  }
  instance = this;
  // The helper effects find the field's blessing view through the bridge.
  SetBlessEffectViewLookup([]() -> FieldBlessEffectView* {
    // The lookup captures nothing and asks for the instance at each call, so it stays valid after
    // this bridge is gone and then yields null.
    FieldGimmickLayerBridge* bridge = Instance();
    return bridge ? bridge->BlessEffectView() : nullptr;
  });
}

void FieldGimmickLayerBridge::OnDestroy() {
  // A replaced bridge may be torn down after its successor has registered; without this check it
  // would wipe the successor's entry.
  if (instance.Get() == this) instance = nullptr;
}

void FieldGimmickLayerBridge::Initialize(Stage& stage) {
  // The layers of one stage kind may come with the area's scene, which is
  // loaded with the stage scene only for the stages of that kind: they join
  // the authored ones, in scene order.
  for (FieldGimickLayerBase* found : engine::World::Get().FindObjectsOfType<FieldGimickLayerBase>(true)) {
    // The search also finds the authored layers. Listing one twice would initialize it and set it
    // up twice.
    const bool listed =
        std::any_of(layerList.begin(), layerList.end(), [found](const auto& layer) { return layer.Get() == found; });
    if (!listed) layerList.emplace_back(found);
  }
  // Starts only once the list is complete, so the loop never runs over a vector that is still
  // growing.
  for (const auto& layer : layerList) {
    if (FieldGimickLayerBase* l = layer.Get()) l->Initialize(stage);
  }
}

void FieldGimmickLayerBridge::SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList) {
  for (const auto& layer : layerList) {
    if (FieldGimickLayerBase* l = layer.Get()) l->SetUp(gameData, stage, playerList);
  }
}

void FieldGimmickLayerBridge::OnFever() {
  for (const auto& layer : layerList) {
    if (FieldGimickLayerBase* l = layer.Get()) l->OnFever();
  }
}

// Stops at the first refusal, so later layers may not be asked at all. With no layers the answer
// is true.
template <typename Ask>
bool FieldGimmickLayerBridge::All(Ask ask) {
  for (const auto& layer : layerList) {
    FieldGimickLayerBase* l = layer.Get();
    if (l && !ask(*l)) return false;
  }
  return true;
}

bool FieldGimmickLayerBridge::CanPickUp(engine::Vec2i offset) {
  return All([&](FieldGimickLayerBase& l) { return l.CanPickUp(offset); });
}

bool FieldGimmickLayerBridge::CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  return All([&](FieldGimickLayerBase& l) { return l.CanPutDown(pickUpData, putDownOffset); });
}

bool FieldGimmickLayerBridge::CanHarvest(engine::Vec2i offset) {
  return All([&](FieldGimickLayerBase& l) { return l.CanHarvest(offset); });
}

}  // namespace CorvatApp::Harvest
