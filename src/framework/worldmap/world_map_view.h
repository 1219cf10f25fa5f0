#pragma once
// Runs the world map scene: puts the avatar on the stored entry point, shows
// that point's map with its music, and once a frame decides whether the
// players may act. It confirms the stage under the avatar (the info panel
// opens and the zoom camera takes over), cancels, warps to another map,
// walks by pad and touch, and enters the stage: the entry animation, the
// stage holder, a wipe closing on the avatar, the stage's scene list.

#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "framework/menu/menu_input_names.h"
#include "framework/worldmap/map_rules.h"
#include "framework/worldmap/map_stage_entry_point.h"

namespace CorvatApp {
class EventInvoker;
class SceneList;
class MenuItemSingleButton;
class TipsChecker;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class MapFreeCameraController;
class MapModelProduction;
class MapPlayerController;
class MapPlayerFollowCameraController;

class MapStageEntryPointPresenter;
class MapStageIndexBoardView;
class MapStageInfoView;
class StageData;
class StageDataList;

// Aims the full-screen wipe at the avatar for entries and warps.
class MapTransitionPresenter : public engine::Component {
 public:
  static inline const engine::Vec3 wipeOffset{0, 0.8f, 0};

  void SetTransitionEntry(engine::SceneObject& target, const StageData* stageData);
  void SetTransitionWarpFadeOut(engine::SceneObject& target, MapFieldType fieldType);
  void SetTransitionWarpFadeIn(engine::SceneObject& target);
  static int GetEntryWipeSpriteType(const StageData* stageData);
  static int GetWarpWipeSpriteType(MapFieldType fieldType);
  static int GetWarpWipeMaskSpriteType(MapFieldType fieldType);

  void OnLateUpdate() override;
  static void Describe(engine::Describer<MapTransitionPresenter>&) {}

 private:
  engine::Ref<engine::SceneObject> trackingTarget;
};

class WorldMapView : public engine::Component, public MenuInputNames {
 public:
  using FieldType = MapFieldType;
  static constexpr const char* MapCameraR = "Map Camera Right";
  static constexpr const char* MapCameraL = "Map Camera Left";
  static constexpr float MoveTime = 0.3f;
  static constexpr float DashMoveTime = 0.15f;
  static constexpr float WarpWaitTime = 0.5f;
  static constexpr float DelayedBGMFadeinDuration = 2;

  const StageDataList* stageDataList = nullptr;
  engine::Ref<EventInvoker> optionItemEventInvoker;
  engine::Ref<EventInvoker> avatarItemEventInvoker;
  engine::Ref<MenuItemSingleButton> optionButton;
  engine::Ref<MenuItemSingleButton> avaterButton;
  // The button that opens the character settings, where more players join;
  // it opens and closes with the other two.
  engine::Ref<MenuItemSingleButton> charactorButton;
  engine::Ref<MapStageEntryPointPresenter> mapStageEntryPointPresenter;
  engine::Ref<MapModelProduction> mapModelProduction;
  engine::Ref<MapFreeCameraController> mapFreeCameraController;
  engine::Ref<MapPlayerFollowCameraController> mapFollowCameraController;
  engine::Ref<MapStageIndexBoardView> mapStageIndexBoardView;
  engine::Ref<MapStageInfoView> mapStageInfoView;
  engine::Ref<MapPlayerController> mapPlayerController;
  engine::Ref<MapTransitionPresenter> mapTransitionPresenter;
  engine::Ref<TipsChecker> tipsChecker;
  std::vector<engine::Ref<engine::SceneObject>> mapRoots;
  // The options screen, added over the map by the options button; while it
  // is not set the button stays off.
  const SceneList* optionSceneList = nullptr;

  static FieldType CheckFieldType(int mapIndex) { return CheckMapFieldType(mapIndex); }

  bool IsEnableControl() const;
  bool RequestEntry();
  void CancelConfirm();
  void RequestMoveForTouchController(MapStageEntryPoint* request);
  void RequestFreeCamDir(float request);
  void Warp(MapStageEntryPoint* point);
  void OpenOptionScene();

  MapStageEntryPoint* CurrentPoint() const { return mapStageEntryPoint.Get(); }
  MapStageEntryPoint* RequestPoint() const { return requestMapStageEntryPoint.Get(); }
  bool IsConfirm() const { return isConfirm; }
  bool IsEntry() const { return isEntry; }
  bool IsWarping() const { return isWarp; }
  int CurrentMapIndex() const { return rpCurrentMapIndex; }
  float PendingFreeCamDir() const { return requestFreeCamDir; }

  // Walking (the next point towards the touch target, and where an avatar
  // out of view starts from).
  MapStageEntryPoint* FindRequestMapStageEntryPoint() const;
  // One step of a touch walk: the neighbour that leads from current towards
  // request by the points' progress numbers, or none.
  static MapStageEntryPoint* NextPointTowards(const MapStageEntryPoint& current, const MapStageEntryPoint& request);
  MapStageEntryPoint* FindMoveStartMapStageEntryPoint(MapStageEntryPoint* point) const;
  void MapPlayerMove(MapStageEntryPoint* nextPoint, float currentMoveTime, bool isDash);

  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  static void Describe(engine::Describer<WorldMapView>& d);

 private:
  void Entry();
  void OnEntry();
  void RegisterForGameStageHolder();
  const StageData* GetCurrentStageData() const;
  void ActivateMapStageInfoView();
  void InactivateMapStageInfoView();
  bool IsWarp() const;
  void Confirm(bool log);
  engine::rx::Routine WarpRoutineProc(engine::Ref<MapStageEntryPoint> movePoint);
  void ChangeBGM(int mapIndex, float fadeinDuration);
  engine::rx::Routine DelayedStartBGM();
  void ActivateMap(int mapIndex);
  void UpdateActiveMap();
  void UpdateMapPlayer();
  void UpdateStageIndexBoard();
  void UpdateNaviFrame();
  void UpdateButtons();
  void InsertSEEvent();
  void ForceAssignPlayer();
  void PadControl();
  void TouchControl();
  void FreeCameraControl();
  bool AvatarEnabled() const;
  int AssignedPlayerNum() const;

  engine::Ref<MapStageEntryPoint> mapStageEntryPoint;
  engine::Ref<MapStageEntryPoint> requestMapStageEntryPoint;
  bool isPlayerAdjustPosition = false;
  float requestFreeCamDir = 0;
  bool isEntry = false;
  bool isWarp = false;
  bool isConfirm = false;
  int currentMainPlayerAvater = -1;
  int currentAssignedPlayerNum = 0;
  bool isShowNaviFrameBack = false;
  bool isShowNaviFrameAvatar = false;
  int naviBits = -1;  // the hint bits last told to the bar; -1 before the first
  int rpCurrentMapIndex = 0;
  int activeMapIndex = -1;
  bool started = false;
};

}  // namespace CorvatApp::Harvest
