/*
 * Gathers the respawn reservers of the stage's layers in SetUp and runs them from a per-frame
 * subscription that passes only while the game mode is Playing. UpdateRespawn first lets each
 * reserver count down and place cells, then refreshes ranks, field objects and panel edges once
 * for the whole frame. Frames in which nothing respawned stop right after the count-down.
 */
#include "framework/field/respawn/field_game_object_reserver_updater.h"

#include "engine/rx/frame.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"
#include "framework/sound/se_player.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void FieldGameObjectReserverUpdater::Describe(engine::Describer<FieldGameObjectReserverUpdater>& d) {
  d.Field("respawnSE", &FieldGameObjectReserverUpdater::respawnSE);
}

void FieldGameObjectReserverUpdater::SetUp(GameData& gameData, StageMapInfo& mapInfo,
                                           std::span<FieldLayerBase* const> layers) {
  mapInfo_ = &mapInfo;
  // Dropping the old subscription first keeps a second SetUp from leaving two count-downs running
  // per frame.
  disposables_.Clear();
  reserverList_.clear();
  for (FieldLayerBase* layer : layers) {
    // A cross-cast: layers that don't implement IRespawnReserver give null and are skipped, as are
    // those whose Reserver() is null.
    auto* respawning = dynamic_cast<IRespawnReserver*>(layer);
    if (!respawning) continue;
    if (FieldGameObjectReserver* reserver = respawning->Reserver()) reserverList_.emplace_back(reserver);
  }
  GameData* data = &gameData;
  engine::rx::EveryUpdate()
      .Where([data](engine::rx::Unit) { return data->Mode().Value() == GameMode::Playing; })
      .Subscribe(disposables_, [this] { UpdateRespawn(); });
}

void FieldGameObjectReserverUpdater::UpdateRespawn() {
  for (const auto& ref : reserverList_) {
    FieldGameObjectReserver* reserver = ref.Get();
    if (reserver && reserver->CheckRespawn()) updateList_.push_back(reserver);
  }
  if (updateList_.empty()) return;
  // Ranks come before CreateField, so the objects are created from cells whose ranks already
  // include the respawned ones.
  mapInfo_->FieldDataMap().UpdateRank();
  IFrozenObjectRefresher* sky = mapInfo_->SkyLayer();
  // On a snow stage a respawn can change what freezes next to every layer's objects.
  if (sky) {
    for (const auto& ref : reserverList_) {
      if (ref && ref->Creator()) ref->Creator()->CreateField(true);
    }
  } else {
    for (FieldGameObjectReserver* reserver : updateList_) {
      if (reserver->Creator()) reserver->Creator()->CreateField(true);
    }
  }
  mapInfo_->UpdatePanelEdge();
  if (sky) sky->UpdateAllFreezeObj();
  SEPlayer::Play(respawnSE);
  updateList_.clear();
}

}  // namespace CorvatApp::Harvest
