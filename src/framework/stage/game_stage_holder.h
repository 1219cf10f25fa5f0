#pragma once
// Carries the stage chosen outside the stage scene (on the world map or in
// the development stage list) into it: the stage, its 1-based number, the
// field name's text id, its number label and the helper effects reserved for
// the next play.

#include <string>

#include "engine/content/describe.h"
#include "framework/save/save_flags.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class SceneList;
namespace Harvest {
class StageData;
}

class GameStageHolder : public SingletonComponent<GameStageHolder> {
 public:
  const SceneList* defaultScene = nullptr;

  void SetStage(const Harvest::StageData* stage, int index, std::string stageFieldTextId, std::string stageIndexText);
  // Replaces the reserved effects as a whole.
  void SetSproutlingEffectFlag(HelperSproutlingEffectFlag flags) { sproutlingEffectFlags_ = flags; }
  // The stage's own scene list, or the default one (with a log line) when it
  // names none.
  const SceneList* GetScene() const;

  const Harvest::StageData* CurrentStage() const { return currentStage_; }
  int CurrentStageIndex() const { return currentStageIndex_; }
  const std::string& CurrentStageFieldTextId() const { return currentStageFieldTextId_; }
  const std::string& CurrentStageIndexText() const { return currentStageIndexText_; }
  HelperSproutlingEffectFlag SproutlingEffectFlags() const { return sproutlingEffectFlags_; }
  const SceneList* DefaultScene() const { return defaultScene; }

  static void Describe(engine::Describer<GameStageHolder>& d);

 private:
  const Harvest::StageData* currentStage_ = nullptr;
  int currentStageIndex_ = 0;
  std::string currentStageFieldTextId_;
  std::string currentStageIndexText_;
  HelperSproutlingEffectFlag sproutlingEffectFlags_ = HelperSproutlingEffectFlag::None;
};

}  // namespace CorvatApp
