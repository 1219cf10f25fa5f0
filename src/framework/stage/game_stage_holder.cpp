/*
 * Keeps the chosen stage with its number and texts, and picks the scene list to load for it.
 */
#include "framework/stage/game_stage_holder.h"

#include "engine/core/log.h"
#include "framework/field/data/stage_data.h"
#include "framework/scene_list.h"

namespace CorvatApp {

void GameStageHolder::Describe(engine::Describer<GameStageHolder>& d) {
  d.Field("defaultScene", &GameStageHolder::defaultScene).Required();
}

void GameStageHolder::SetStage(const Harvest::StageData* stage, int index, std::string stageFieldTextId,
                               std::string stageIndexText) {
  currentStage_ = stage;
  currentStageIndex_ = index;
  currentStageFieldTextId_ = std::move(stageFieldTextId);
  currentStageIndexText_ = std::move(stageIndexText);
}

const SceneList* GameStageHolder::GetScene() const {
  // Having no stage chosen and having a stage without a list both lead to the default, so the
  // result is null only if defaultScene is.
  if (currentStage_ && currentStage_->sceneListData) return currentStage_->sceneListData;
  engine::Log::Info("GameScene is null. Use DefaultScene instead.");
  return defaultScene;
}

}  // namespace CorvatApp
