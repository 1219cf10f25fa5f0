/*
 * Switches the boar spawner on or off at each SetUp and checks put-downs against the boars it
 * lists. gimmickData is the one switch: IsActive reads it, so SetUp assigns it before anything
 * else asks. An inactive layer ignores fever and allows every put-down.
 */
#include "framework/gimmicks/boar/farm_field_gimmick_layer.h"

#include "engine/content/describe.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/square_range.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

void FarmFieldGimmickLayer::Describe(engine::Describer<FarmFieldGimmickLayer>& d) {
  d.Field("spawner", &FarmFieldGimmickLayer::spawner).Required();
}

void FarmFieldGimmickLayer::Initialize(Stage& stage) {
  if (BoarGimmickSpawner* s = spawner.Get()) s->Initialize(stage);
}

void FarmFieldGimmickLayer::SetUp(GameData& gameData, Stage& stage, const PlayerList*) {
  mapInfo = &stage.MapInfo();
  const StageData* stageData = stage.MapInfo().RawStageData();
  // An entry of the Boar type that is of another class casts to null and leaves the layer
  // inactive, just like a missing entry.
  gimmickData = stageData ? dynamic_cast<const GameDataFarmGimmickData*>(
                                GetGimmickData(*stageData, GameDataGimmickDataBase::GimmickType::Boar))
                          : nullptr;
  Object().SetActive(IsActive());
  BoarGimmickSpawner* s = spawner.Get();
  if (!s) return;
  if (IsActive())
    s->SetUp(gameData, stage, *gimmickData);
  else
    s->Stop();
}

void FarmFieldGimmickLayer::OnFever() {
  if (!IsActive()) return;
  if (BoarGimmickSpawner* s = spawner.Get()) s->OnFever();
}

bool FarmFieldGimmickLayer::CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  BoarGimmickSpawner* s = spawner.Get();
  if (!IsActive() || !s || !mapInfo || !pickUpData.PickUpCell) return true;
  // The whole group moves by one difference: lifted at (2, 3) and put down at (5, 3), d is (3, 0),
  // so a linked cell at (2, 4) is tested at (5, 4). One cell in range is enough to refuse.
  const engine::Vec2i d = putDownOffset - pickUpData.PickUpCell->Offset();
  // Every running boar counts, also while it is still outside the field or past it.
  for (const auto& ref : s->BoarList()) {
    const FieldGimmickBoar* boar = ref.Get();
    const SquareRange* range = boar ? boar->Range() : nullptr;
    if (!range) continue;
    for (const FieldCellPtr& cell : pickUpData.LinkedData.Cells()) {
      if (cell && range->IsInRangeXZ(mapInfo->OffsetToPos(cell->Offset() + d, 1))) return false;
    }
  }
  return true;
}

}  // namespace CorvatApp::Harvest
