#pragma once
// The small sign that names the entry point the avatar stands on: the field
// caption, the stage label (7, or 2-3 off the first map) and the best score
// for the players now assigned. It slides in once the map is on screen and
// out while the avatar stands on a warp.

#include <string>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/worldmap/map_rules.h"

namespace CorvatApp {
class LocalizedTextSetter;
}

namespace CorvatApp::Harvest {

class MapStageEntryPoint;

class MapStageIndexBoardView : public engine::Component {
 public:
  static constexpr const char* TextID_WorldMap_Stage = "WorldMap_Stage";
  static constexpr const char* TextID_WorldMap_StageUnderGround = "WorldMap_StageUnderGround";
  static constexpr const char* TextID_WorldMap_StageSky = "WorldMap_StageSky";

  engine::Ref<LocalizedTextSetter> stageText;
  engine::Ref<engine::ui::Text> stageIndexText;
  engine::Ref<engine::ui::Text> highScoreText;
  engine::Ref<engine::SceneObject> stageIndexBoard;
  engine::Ref<engine::SceneObject> hightScoreBoard;

  static std::string GetStageFieldText(MapFieldType fieldType) { return StageFieldTextId(fieldType); }
  void UpdateStageFieldText(MapFieldType fieldType);
  static std::string GetStageIndexText(const MapStageEntryPoint& point);
  void UpdateStageIndexText(const MapStageEntryPoint& point);
  void UpdateHighScoreText(const MapStageEntryPoint& point, int playerNum);
  void ShowHideStageIndexBoard(bool isShow);
  bool IsStageIndexBoardShowing() const { return isStageIndexBoardShowing; }

  void OnStart() override;
  static void Describe(engine::Describer<MapStageIndexBoardView>& d);

 private:
  engine::rx::Routine ShowWhenUncovered();
  bool isStageIndexBoardShowing = false;
  std::string shownCaption;
};

}  // namespace CorvatApp::Harvest
