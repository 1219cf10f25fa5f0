/*
 * Drives the world map: OnStart places the avatar at the point the presenter finds, and OnUpdate
 * then syncs map, avatar, boards and buttons before it reads pad, free camera and touch input.
 * Input works from mapStageEntryPoint, which walks and warps move on while recording the selection
 * in GameDataRepository. Confirming a stage opens the info panel and sets isConfirm; from there
 * CancelConfirm goes back, or RequestEntry starts the entry, whose callback OnEntry changes the
 * scene. IsEnableControl holds these actions back during a walk, warp, entry, load or production.
 * MapTransitionPresenter supplies the wipes for warps and entries.
 */
#include "framework/worldmap/world_map_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_mapping.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/menu/event_invoker.h"
#include "framework/menu/menu_items.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/menus/tips/tips_checker.h"
#include "framework/platform_hooks.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/transition/transition_wipe.h"
#include "framework/transition_screen.h"
#include "framework/worldmap/map_cameras.h"
#include "framework/worldmap/map_player.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_stage_entry_point.h"
#include "framework/worldmap/map_stage_index_board_view.h"
#include "framework/worldmap/map_stage_info_view.h"

namespace CorvatApp::Harvest {

namespace {

// Looked up afresh on each call; callers test the result for null and skip pad input without it.
engine::input::InputPlayer* MapInput() {
  return engine::input::InputSystem::Current().Mapping().GetPlayer(WorldMapView::PlayerName);
}

// Without a main camera the middle of the screen stands in, so a wipe still has a usable centre.
engine::Vec2 ScreenPointOf(const engine::Vec3& world) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {engine::Screen::Width() / 2, engine::Screen::Height() / 2};
  engine::Vec3 p = cam->WorldToScreenPoint(world);
  return {p.x, p.y};
}

TransitionWipe* Wipe() {
  TransitionScreen* screen = TransitionScreen::Instance();
  return screen ? screen->Wipe() : nullptr;
}

}  // namespace

// ---- wipe ----

int MapTransitionPresenter::GetEntryWipeSpriteType(const StageData* stageData) {
  // Types 1 to 3 are used directly as sprite numbers. A missing stage counts as 0 and falls back
  // to Farm, as does any type above 3.
  const int t = stageData ? static_cast<int>(stageData->stageType) : 0;
  return t >= 1 && t <= 3 ? t : static_cast<int>(TransitionWipe::SpriteType::Farm);
}

int MapTransitionPresenter::GetWarpWipeSpriteType(MapFieldType fieldType) {
  if (fieldType == MapFieldType::Underground) return static_cast<int>(TransitionWipe::SpriteType::Underground);
  if (fieldType == MapFieldType::Sky) return static_cast<int>(TransitionWipe::SpriteType::Sky);
  return static_cast<int>(TransitionWipe::SpriteType::Farm);
}

int MapTransitionPresenter::GetWarpWipeMaskSpriteType(MapFieldType fieldType) {
  if (fieldType == MapFieldType::Underground) return static_cast<int>(TransitionWipe::MaskType::Underground);
  if (fieldType == MapFieldType::Sky) return static_cast<int>(TransitionWipe::MaskType::Sky);
  return static_cast<int>(TransitionWipe::MaskType::Ground);
}

// Fixes both wipe centres once, in contrast to the warp wipes, which follow their target. The wipe
// out closes on the target's present screen position; the wipe in belongs to the next scene and
// opens from the middle.
void MapTransitionPresenter::SetTransitionEntry(engine::SceneObject& target, const StageData* stageData) {
  using T = TransitionScreen::TransitionType;
  if (TransitionScreen* screen = TransitionScreen::Instance()) screen->SetTransitionType(T::Wipe, T::Wipe);
  if (TransitionWipe* wipe = Wipe()) {
    wipe->SetNextWipeInCentar({engine::Screen::Width() / 2, engine::Screen::Height() / 2});
    wipe->SetNextWipeOutCentar(ScreenPointOf(target.Position() + wipeOffset));
    wipe->ReplaceScreenImageSprites(GetEntryWipeSpriteType(stageData));
  }
  // Without this, OnLateUpdate would go on moving the centre after an earlier warp.
  trackingTarget = nullptr;
}

void MapTransitionPresenter::SetTransitionWarpFadeOut(engine::SceneObject& target, MapFieldType fieldType) {
  using T = TransitionScreen::TransitionType;
  if (TransitionScreen* screen = TransitionScreen::Instance()) screen->SetTransitionType(T::Wipe, T::Wipe);
  if (TransitionWipe* wipe = Wipe()) {
    wipe->ReplaceScreenImageSprites(GetWarpWipeSpriteType(fieldType));
    wipe->ReplaceMaskImageSprites(GetWarpWipeMaskSpriteType(fieldType));
  }
  // The avatar is moved to another point in the middle of a warp, so the centre is recomputed each
  // frame and not stored here.
  trackingTarget = &target;
}

// Swaps just the mask, to a circle; the screen image chosen for the fade out stays for the way
// back in.
void MapTransitionPresenter::SetTransitionWarpFadeIn(engine::SceneObject& target) {
  if (TransitionWipe* wipe = Wipe()) wipe->ReplaceMaskImageSprites(static_cast<int>(TransitionWipe::MaskType::Circle));
  trackingTarget = &target;
}

void MapTransitionPresenter::OnLateUpdate() {
  engine::SceneObject* target = trackingTarget.Get();
  if (!target) return;
  if (TransitionWipe* wipe = Wipe()) wipe->SetWipeCentarPosition(ScreenPointOf(target->Position() + wipeOffset));
}

// ---- the driver ----

int WorldMapView::AssignedPlayerNum() const {
  // Zero stands both for no assigner and for nobody assigned; callers treat the two alike.
  const PlayerAssigner* assigner = PlayerAssigner::Instance();
  return assigner ? assigner->AssignedPlayerCount() : 0;
}

bool WorldMapView::AvatarEnabled() const {
  const MapPlayerController* player = mapPlayerController.Get();
  return player && player->IsEnable();
}

// The common gate for map input. It leaves isConfirm out on purpose: CancelConfirm and
// RequestEntry need control while the panel is open, so code that must stop then tests isConfirm
// as well.
bool WorldMapView::IsEnableControl() const {
  // An overlay such as the options screen takes over as the active scene, and the map beneath must
  // not react to the same buttons.
  if (!SceneSequencer::IsBelongActiveScene(Object())) return false;
  if (const SceneSequencer* sequencer = SceneSequencer::Instance(); sequencer && sequencer->IsLoading()) return false;
  if (const MapModelProduction* production = mapModelProduction.Get(); production && production->IsRunning())
    return false;
  // Since a walk blocks control, a held direction or a pending tap takes its next link once the
  // current walk has ended.
  if (const MapPlayerController* player = mapPlayerController.Get(); player && player->IsMove()) return false;
  if (isEntry || isWarp) return false;
  if (const TipsChecker* tips = tipsChecker.Get(); tips && !tips->IsFinished()) return false;
  return true;
}

void WorldMapView::OnStart() {
  MapStageEntryPointPresenter* presenter = mapStageEntryPointPresenter.Get();
  if (presenter) {
    presenter->UpdateEntryPointImage();
    mapStageEntryPoint = presenter->FindEntryPoint();
  }
  MapStageEntryPoint* point = mapStageEntryPoint.Get();
  MapPlayerController* player = mapPlayerController.Get();
  if (point && player) {
    player->SetCharacterPosition(point->Object().Position());
    if (MapPlayerFollowCameraController* follow = mapFollowCameraController.Get()) {
      follow->SetFollowTarget(player->Player());
      follow->ReplaceCollider(point->MapIndex());
    }
    engine::Vec3 p = point->Object().Position();
    // Turns the avatar towards negative z: for a point at (4, 2, 7) it looks at (4, 0, 6).
    player->SetCharacterLookAt(engine::Vec3(p.x, 0, p.z - 1));
  }
  InactivateMapStageInfoView();
  InsertSEEvent();
  StartRoutine(DelayedStartBGM());
  ForceAssignPlayer();
  // Without an entry point the first map is shown. This has to be set before UpdateActiveMap,
  // which switches the roots by it.
  rpCurrentMapIndex = point ? point->MapIndex() : 1;
  UpdateActiveMap();
  UpdateMapPlayer();
  UpdateStageIndexBoard();
  UpdateNaviFrame();
  if (engine::Engine::Get().IsDevelopment())
    if (DebugGameData* debug = DebugGameData::Instance())
      debug->OnSelectStageClearAsObservable().Subscribe(Lifetime(), [this](int) {
        MapStageEntryPoint* p = mapStageEntryPoint.Get();
        // Warp points have no stage to register, so the debug clear is ignored on them.
        if (!p || p->IsWarp()) return;
        RegisterForGameStageHolder();
        if (GameDataRepository* progress = GameDataRepository::Instance())
          progress->SetSelectStage(p->MapIndex(), p->MapProgress(), p->StageIndex());
      });
  // OnUpdate does nothing until this is set, so no frame works on a half prepared map.
  started = true;
}

void WorldMapView::ForceAssignPlayer() {
  // Input player 0 always plays on the map; one already assigned stays as it is.
  if (PlayerAssigner* assigner = PlayerAssigner::Instance()) assigner->ForceAssign(0);
}

// Subscribes the decision sound to the option, avatar and character items. Absent buttons or
// invokers are skipped, and the subscriptions are tied to this component's Lifetime.
void WorldMapView::InsertSEEvent() {
  std::vector<EventInvoker*> invokers{optionItemEventInvoker.Get(), avatarItemEventInvoker.Get()};
  if (MenuItemSingleButton* b = charactorButton.Get()) invokers.push_back(b->eventInvoker.Get());
  for (EventInvoker* invoker : invokers)
    if (invoker)
      invoker->events.AsObservable().Subscribe(Lifetime(), [] { SEPlayer::Play(SoundFileNameHelper::DecisionSE); });
}

// The order matters for isConfirm: UpdateNaviFrame runs last and sees a confirmation made by pad
// or touch in the same frame, while UpdateButtons has already run and follows one frame later.
void WorldMapView::OnUpdate() {
  if (!started) return;
  UpdateActiveMap();
  UpdateMapPlayer();
  UpdateStageIndexBoard();
  UpdateButtons();
  PadControl();
  FreeCameraControl();
  TouchControl();
  UpdateNaviFrame();
}

void WorldMapView::OnDisable() {
  if (NaviFrameManager* navi = NaviFrameManager::Instance()) {
    navi->RemoveNaviFrame(NaviFrameManager::NaviFrameItemType::Back);
    navi->RemoveNaviFrame(NaviFrameManager::NaviFrameItemType::Avatar);
  }
  // -1 means that nothing is known to be shown, so the next UpdateNaviFrame sends both frames
  // again.
  naviBits = -1;
}

void WorldMapView::UpdateActiveMap() {
  if (rpCurrentMapIndex == activeMapIndex) return;
  activeMapIndex = rpCurrentMapIndex;
  ActivateMap(activeMapIndex);
}

void WorldMapView::ActivateMap(int mapIndex) {
  for (std::size_t i = 0; i < mapRoots.size(); ++i)
    if (engine::SceneObject* root = mapRoots[i].Get()) {
      // Map indices start at 1 and the list at 0: map 2 activates mapRoots[1] and turns the others
      // off.
      bool want = static_cast<int>(i) + 1 == mapIndex;
      if (root->ActiveSelf() != want) root->SetActive(want);
    }
}

// Runs each frame but spawns only when the first player's avatar or the number of assigned players
// has changed.
void WorldMapView::UpdateMapPlayer() {
  GameDataRepository* progress = GameDataRepository::Instance();
  MapPlayerController* player = mapPlayerController.Get();
  if (!progress || !player) return;
  const int avatar = progress->PlayerAvatar().empty() ? 0 : progress->PlayerAvatar()[0];
  const int assigned = AssignedPlayerNum();
  if (avatar == currentMainPlayerAvater && assigned == currentAssignedPlayerNum) return;
  // -1 is passed while nobody is assigned. When the count goes from 0 to 1 the comparison above
  // fails, and the chosen avatar is spawned.
  player->Spawn(assigned > 0 ? avatar : -1);
  currentMainPlayerAvater = avatar;
  currentAssignedPlayerNum = assigned;
}

void WorldMapView::UpdateStageIndexBoard() {
  MapStageIndexBoardView* board = mapStageIndexBoardView.Get();
  MapStageEntryPoint* point = mapStageEntryPoint.Get();
  if (!board || !point) return;
  board->UpdateStageIndexText(*point);
  board->UpdateStageFieldText(CheckFieldType(point->MapIndex()));
  board->UpdateHighScoreText(*point, AssignedPlayerNum());
}

void WorldMapView::UpdateButtons() {
  const bool on = IsEnableControl() && !isConfirm;
  // The options button also needs a scene list, as OpenOptionScene has nothing to open without
  // one.
  if (MenuItemSingleButton* b = optionButton.Get()) b->interactable = on && optionSceneList;
  for (MenuItemSingleButton* b : {avaterButton.Get(), charactorButton.Get()})
    if (b) b->interactable = on;
  // The stage panel reaches up into their corner on wide screens: they step aside while it is open.
  for (MenuItemSingleButton* b : {optionButton.Get(), avaterButton.Get(), charactorButton.Get()})
    if (b) b->Object().SetActive(!isConfirm);
}

// The conditions are tested again here because this is also exposed as an operation in Describe
// and so can be called without going through the button's interactable flag.
void WorldMapView::OpenOptionScene() {
  if (!optionSceneList || optionSceneList->ScenePaths().empty() || !IsEnableControl() || isConfirm) return;
  // The options screen is an overlay: its scene goes on top of the map.
  SceneSequencer::AddScene(optionSceneList->ScenePaths().back());
}

// Works out which navigation frames should show, packs them into bits and passes on just the
// differences from the last call.
void WorldMapView::UpdateNaviFrame() {
  const bool active = SceneSequencer::IsBelongActiveScene(Object());
  const int assigned = AssignedPlayerNum();
  if (isConfirm) {
    isShowNaviFrameBack = true;
    isShowNaviFrameAvatar = false;
  } else {
    GameDataRepository* progress = GameDataRepository::Instance();
    // With another scene on top, Back appears only once the assigned players have all chosen
    // avatars and no two are the same.
    isShowNaviFrameBack = !active && assigned > 0 && progress && progress->IsAvatarAllSelected(assigned) &&
                          progress->IsAllDifferentAvatar(assigned);
    isShowNaviFrameAvatar = active && assigned > 0;
  }
  const TransitionScreen* transition = TransitionScreen::Instance();
  // During a fade neither frame is wanted. With no transition screen there is nothing to wait for.
  const bool settled = !transition || (transition->finished() && transition->IsFadeIn());
  int bits = 0;
  if (settled && isShowNaviFrameBack) bits |= static_cast<int>(NaviFrameManager::NaviFrameItemType::Back);
  if (settled && isShowNaviFrameAvatar) bits |= static_cast<int>(NaviFrameManager::NaviFrameItemType::Avatar);
  if (bits == naviBits) return;
  NaviFrameManager* navi = NaviFrameManager::Instance();
  if (!navi) return;
  for (auto kind : {NaviFrameManager::NaviFrameItemType::Back, NaviFrameManager::NaviFrameItemType::Avatar}) {
    const int bit = static_cast<int>(kind);
    const bool want = (bits & bit) != 0;
    // A negative naviBits forces both kinds to be sent. Otherwise, going from Back to Avatar
    // removes the first and sets the second, and an unchanged frame is left alone.
    if (naviBits < 0 || want != ((naviBits & bit) != 0)) {
      if (want)
        navi->SetNaviFrame(kind);
      else
        navi->RemoveNaviFrame(kind);
    }
  }
  // Stored only after the manager has been told; if it was absent, the early return above leaves
  // the old value and the next frame tries again.
  naviBits = bits;
}

bool WorldMapView::IsWarp() const {
  const MapStageEntryPoint* p = mapStageEntryPoint.Get();
  return p && p->IsWarp();
}

const StageData* WorldMapView::GetCurrentStageData() const {
  const MapStageEntryPoint* p = mapStageEntryPoint.Get();
  if (!p || !stageDataList) return nullptr;
  // Stage indices start at 1: stage 1 is stageList[0], while index 0 becomes -1 and yields null,
  // as does an index past the end.
  const int i = p->StageIndex() - 1;
  if (i < 0 || i >= static_cast<int>(stageDataList->stageList.size())) return nullptr;
  return stageDataList->stageList[i];
}

void WorldMapView::ActivateMapStageInfoView() {
  if (MapStageInfoView* info = mapStageInfoView.Get()) info->Object().SetActive(true);
}

void WorldMapView::InactivateMapStageInfoView() {
  if (MapStageInfoView* info = mapStageInfoView.Get()) info->Object().SetActive(false);
}

// Opens the panel for the current point. The early return leaves isConfirm and the camera
// untouched, so a point without a stage does not lock the map. The pad passes true for log, touch
// passes false.
void WorldMapView::Confirm(bool log) {
  MapStageEntryPoint* p = mapStageEntryPoint.Get();
  const StageData* stage = GetCurrentStageData();
  if (!p || !stage) {
    // A point whose stage the list lacks cannot be played; say so once.
    engine::Log::Warning("map: no stage {} in the stage list", p ? p->StageIndex() : 0);
    return;
  }
  if (MapPlayerController* player = mapPlayerController.Get())
    if (engine::Camera* cam = engine::Camera::Main()) player->SetCharacterLookAt(cam->Object().Position());
  if (MapPlayerFollowCameraController* follow = mapFollowCameraController.Get()) follow->AttachZoomCamera();
  // The panel is filled before it is activated, so it does not open with the previous stage's
  // contents.
  if (MapStageInfoView* info = mapStageInfoView.Get()) info->SetStageData(*stage, AssignedPlayerNum());
  ActivateMapStageInfoView();
  isConfirm = true;
  if (log) engine::Log::Info("STAGE : {}", p->StageIndex());
  SEPlayer::Play(SoundFileNameHelper::DecisionSE);
}

void WorldMapView::PadControl() {
  engine::input::InputPlayer* input = MapInput();
  MapStageEntryPoint* current = mapStageEntryPoint.Get();
  if (!input || !current || !IsEnableControl()) return;
  // The decision.
  if (input->GetButtonDown(InputActionDecision) && current->Enabled() && AvatarEnabled()) {
    // A warp point travels at once; a stage point opens the panel. If the panel is already open,
    // the press starts nothing here, because entry goes through RequestEntry.
    if (current->IsWarp()) {
      Warp(current->WayPointWarp());
      SEPlayer::Play(SoundFileNameHelper::DecisionSE);
    } else if (!isConfirm) {
      Confirm(true);
    }
    if (MapFreeCameraController* free = mapFreeCameraController.Get()) free->Detach();
    // The decision uses up this frame's input, so a direction held at the same time does not start
    // a walk.
    return;
  }
  if (isConfirm || !AvatarEnabled()) return;
  // Walking: the first held direction that has a neighbour.
  struct Way {
    MapStageEntryPoint* target;
    const char* action;
  };
  // The order of the list is the priority: with right and up both held, right wins if it has a
  // neighbour, and otherwise up is taken.
  const Way ways[] = {{current->WayPointNext(), InputActionMoveRight},
                      {current->WayPointPrev(), InputActionMoveLeft},
                      {current->WayPointUp(), InputActionMoveUp},
                      {current->WayPointDown(), InputActionMoveDown}};
  for (const Way& w : ways) {
    if (!w.target || !input->GetButton(w.action)) continue;
    const bool dash = input->GetButtonLongPress(w.action);
    if (w.target->IsReachable()) {
      MapPlayerMove(w.target, dash ? DashMoveTime : MoveTime, dash);
      if (MapFreeCameraController* free = mapFreeCameraController.Get(); free && free->IsAttached()) free->Detach();
    }
    // Reached even when the neighbour cannot be entered, so a blocked direction does not fall
    // through to another held one.
    break;
  }
}

void WorldMapView::FreeCameraControl() {
  MapFreeCameraController* free = mapFreeCameraController.Get();
  if (!free || !IsEnableControl() || isConfirm || !AvatarEnabled()) return;
  if (engine::input::InputPlayer* input = MapInput()) {
    // The free camera is attached only on map 1, and its position is reset as it takes over.
    if (rpCurrentMapIndex == 1 && (input->GetButtonDown(MapCameraR) || input->GetButtonDown(MapCameraL))) {
      free->Attach();
      free->ResetPosition();
    }
    if (input->GetButton(MapCameraR))
      free->Move(engine::Vec3(1, 0, 0));
    else if (input->GetButton(MapCameraL))
      free->Move(engine::Vec3(-1, 0, 0));
  }
  if (requestFreeCamDir != 0) {
    if (rpCurrentMapIndex == 1 && !free->IsAttached()) {
      free->Attach();
      free->ResetPosition();
    }
    // The sign is turned round so that the map follows the finger: a drag to the right shifts the
    // camera to the left. What Move returns becomes the request for the next frame.
    requestFreeCamDir = free->Move(engine::Vec3(-requestFreeCamDir, 0, 0));
    // A tiny rest such as 0.005 is dropped. Left in place it would keep this branch running and
    // attach the free camera again after a walk had detached it.
    if (std::fabs(requestFreeCamDir) < 0.01f) requestFreeCamDir = 0;
  }
}

// Carries out a tap over several frames, one link at a time. The request stays set between links,
// and IsEnableControl keeps this from running while the avatar walks.
void WorldMapView::TouchControl() {
  MapStageEntryPoint* request = requestMapStageEntryPoint.Get();
  MapStageEntryPoint* current = mapStageEntryPoint.Get();
  if (!request || !current || !IsEnableControl() || !AvatarEnabled()) return;
  MapFreeCameraController* free = mapFreeCameraController.Get();
  // A tap on the point where the avatar stands acts like the decision button; if the point is not
  // enabled, the tap is simply used up.
  if (request == current) {
    if (current->Enabled()) {
      if (current->IsWarp()) {
        Warp(current->WayPointWarp());
        SEPlayer::Play(SoundFileNameHelper::DecisionSE);
      } else if (!isConfirm) {
        Confirm(false);
      }
    }
    // Cleared whatever the outcome, or the same tap would act again on the next frame.
    requestMapStageEntryPoint = nullptr;
    if (free) {
      free->Detach();
      free->ResetBrainBlendTime();
    }
    return;
  }
  MapStageEntryPoint* next = FindRequestMapStageEntryPoint();
  // When the avatar is out of view, it is first moved in zero time to a point close to the visible
  // part, so the player need not wait for a long walk off screen. The flag allows this once per
  // tap.
  if (isPlayerAdjustPosition && !MapFreeCameraUtility::IsInsideCamera(current->Object().Position())) {
    MapPlayerMove(FindMoveStartMapStageEntryPoint(current), 0, false);
    isPlayerAdjustPosition = false;
    if (free) free->Detach();
    return;
  }
  if (next && next->IsReachable()) {
    const bool last = next == request;
    // Links on the way are dashed, and the last one is walked at normal pace.
    MapPlayerMove(next, last ? MoveTime : DashMoveTime, !last);
    // Arrived: the avatar stands still there, and a second tap confirms.
    if (last) requestMapStageEntryPoint = nullptr;
  } else {
    // With no link that leads on, or a closed one, the tap is given up and not retried each frame.
    requestMapStageEntryPoint = nullptr;
  }
  if (free) free->Detach();
}

// Taps made during a walk are ignored, so the request under way keeps its target. An accepted tap
// also allows one jump for an avatar that is out of view.
void WorldMapView::RequestMoveForTouchController(MapStageEntryPoint* request) {
  if (!IsEnableControl() || isConfirm) return;
  requestMapStageEntryPoint = request;
  isPlayerAdjustPosition = true;
}

// Unlike taps, drags are not gated: one made while control is off is merged with what is pending
// and used by FreeCameraControl when control returns.
void WorldMapView::RequestFreeCamDir(float request) {
  requestFreeCamDir = AccumulateFreeCamDir(requestFreeCamDir, request);
}

MapStageEntryPoint* WorldMapView::FindRequestMapStageEntryPoint() const {
  const MapStageEntryPoint* request = requestMapStageEntryPoint.Get();
  const MapStageEntryPoint* current = mapStageEntryPoint.Get();
  if (!request || !current) return nullptr;
  return NextPointTowards(*current, *request);
}

// Picks one link, not a whole path, by comparing progress numbers. With current at 5 and the
// request at 8, links 4 and 6 give 6; with the request at 3 they give 4, as links up to and
// including 5 qualify.
MapStageEntryPoint* WorldMapView::NextPointTowards(const MapStageEntryPoint& current,
                                                   const MapStageEntryPoint& request) {
  const int a = request.MapProgress();
  const int b = current.MapProgress();
  MapStageEntryPoint* found = nullptr;
  for (MapStageEntryPoint* c : current.Links()) {
    if (!c) continue;
    if (c == &request) return c;
    // The search goes on after a first match, because a later link may be the requested point
    // itself and that one wins.
    if (found) continue;
    // From a warp point progress is not compared, so its first link is taken unless another is the
    // request.
    const bool ok = current.IsWarp() || (a > b ? c->MapProgress() > b : c->MapProgress() <= b);
    if (ok) found = c;
  }
  return found;
}

// Follows the links towards the request and stops just before the first point in view. With the
// avatar at 2, the request at 6 and points 5 and 6 visible, it goes through 3 to 4 and returns 4,
// so the avatar walks in from the edge.
MapStageEntryPoint* WorldMapView::FindMoveStartMapStageEntryPoint(MapStageEntryPoint* point) const {
  const MapStageEntryPoint* request = requestMapStageEntryPoint.Get();
  const MapStageEntryPoint* current = mapStageEntryPoint.Get();
  if (!point || !request || !current) return point;
  const bool ahead = request->MapProgress() > current->MapProgress();
  // Each step moves strictly along the progress line, so the walk ends.
  for (int guard = 0; guard < 1000; ++guard) {
    MapStageEntryPoint* taken = nullptr;
    for (MapStageEntryPoint* c : point->Links()) {
      if (!c) continue;
      // Only the starting point may leave a warp regardless of progress; later steps must follow
      // the chosen direction.
      const bool ok = (point == current && point->IsWarp()) ||
                      (ahead ? c->MapProgress() > point->MapProgress() : c->MapProgress() < point->MapProgress());
      if (ok) {
        taken = c;
        break;
      }
    }
    // At a dead end the last point reached is the answer, which may be the starting point itself.
    if (!taken) return point;
    if (MapFreeCameraUtility::IsInsideCamera(taken->Object().Position())) return point;
    if (taken->MapIndex() != point->MapIndex()) return point;  // never jump through a warp
    point = taken;
  }
  return point;
}

void WorldMapView::MapPlayerMove(MapStageEntryPoint* nextPoint, float currentMoveTime, bool isDash) {
  if (!nextPoint) return;
  // The target becomes the current point when the walk begins, not when it ends. Boards and saved
  // selection therefore change at once, while input waits for the avatar to stop.
  mapStageEntryPoint = nextPoint;
  if (MapPlayerController* player = mapPlayerController.Get())
    player->Move(nextPoint->Object().Position(), currentMoveTime, isDash);
  if (MapStageIndexBoardView* board = mapStageIndexBoardView.Get())
    board->ShowHideStageIndexBoard(!nextPoint->IsWarp());
  if (GameDataRepository* progress = GameDataRepository::Instance())
    progress->SetSelectStage(nextPoint->MapIndex(), nextPoint->MapProgress(), nextPoint->StageIndex());
}

// Undoes what Confirm set up: the flag, the zoom camera and the panel. Outside confirmation it
// does nothing, not even the sound.
void WorldMapView::CancelConfirm() {
  if (!IsEnableControl() || !isConfirm || !AvatarEnabled()) return;
  isConfirm = false;
  if (MapPlayerFollowCameraController* follow = mapFollowCameraController.Get()) follow->RemoveZoomCamera();
  InactivateMapStageInfoView();
  SEPlayer::Play(SoundFileNameHelper::CancelSE);
}

// Returns true only if the entry has begun. A second press is refused because Entry sets isEntry,
// which makes IsEnableControl false.
bool WorldMapView::RequestEntry() {
  if (!IsEnableControl() || !isConfirm || !AvatarEnabled()) return false;
  Entry();
  SEPlayer::Play(SoundFileNameHelper::DecisionSE);
  return true;
}

void WorldMapView::Entry() {
  isEntry = true;
  MapPlayerController* player = mapPlayerController.Get();
  if (player)
    if (engine::Camera* cam = engine::Camera::Main()) player->SetCharacterLookAt(cam->Object().Position());
  // The scene change lives in the callback, so nothing is loaded here. RequestEntry has checked
  // AvatarEnabled first, which guarantees a player to make the call.
  if (player) player->Entry([this] { OnEntry(); });
  if (NintendoControllerWatcher* watcher = NintendoControllerWatcher::Instance()) watcher->SetIsEnabledWatch(false);
  if (PlayerAssigner* assigner = PlayerAssigner::Instance()) assigner->SetIsAutoReAssign(true);
}

void WorldMapView::RegisterForGameStageHolder() {
  GameStageHolder* holder = GameStageHolder::Instance();
  MapStageEntryPoint* p = mapStageEntryPoint.Get();
  if (!holder || !p) return;
  holder->SetStage(GetCurrentStageData(), p->StageIndex(),
                   MapStageIndexBoardView::GetStageFieldText(CheckFieldType(p->MapIndex())),
                   MapStageIndexBoardView::GetStageIndexText(*p));
}

// The holder has to be filled first, as its GetScene decides which scene is started at the end.
// The panel's OnEntry and the wipe must likewise come before StartChangeScene.
void WorldMapView::OnEntry() {
  MapStageEntryPoint* p = mapStageEntryPoint.Get();
  if (!p) return;
  RegisterForGameStageHolder();
  if (MapStageInfoView* info = mapStageInfoView.Get()) info->OnEntry();
  if (MapTransitionPresenter* wipe = mapTransitionPresenter.Get(); wipe && mapPlayerController)
    wipe->SetTransitionEntry(mapPlayerController->Player(), GetCurrentStageData());
  if (GameDataRepository* progress = GameDataRepository::Instance())
    progress->SetSelectStage(p->MapIndex(), p->MapProgress(), p->StageIndex());
  SceneSequencer* sequencer = SceneSequencer::Instance();
  GameStageHolder* holder = GameStageHolder::Instance();
  if (sequencer && holder) sequencer->StartChangeScene(holder->GetScene(), true);
}

// A warp point without a destination passes null and stays put.
void WorldMapView::Warp(MapStageEntryPoint* point) {
  if (!point) return;
  StartRoutine(WarpRoutineProc(point));
}

// Takes a Ref by value so that it lives in the coroutine's own frame, and asks it for the target
// again after the fade out instead of keeping a raw pointer across the wait.
engine::rx::Routine WorldMapView::WarpRoutineProc(engine::Ref<MapStageEntryPoint> movePoint) {
  isWarp = true;
  MapTransitionPresenter* wipe = mapTransitionPresenter.Get();
  MapPlayerController* player = mapPlayerController.Get();
  // The wipe takes its look from the map being travelled to, not from the one being left.
  if (MapStageEntryPoint* target = movePoint.Get(); wipe && player && target)
    wipe->SetTransitionWarpFadeOut(player->Player(), CheckFieldType(target->MapIndex()));
  if (TransitionScreen* screen = TransitionScreen::Instance()) screen->StartFadeOut(0, nullptr);
  // The avatar may be moved only when the screen is covered, or the jump would be seen. Without a
  // transition screen the warp carries on at once.
  co_await engine::rx::WaitUntil([] {
    TransitionScreen* s = TransitionScreen::Instance();
    return !s || s->finished();
  });
  if (MapStageEntryPoint* target = movePoint.Get()) {
    if (player) player->SetCharacterPosition(target->Object().Position());
    mapStageEntryPoint = target;
    if (MapPlayerFollowCameraController* follow = mapFollowCameraController.Get()) {
      follow->ReplaceCollider(target->MapIndex());
      // With damping on, the camera would glide across to the new map; it is restored after the
      // fade in.
      follow->DisableCameraDamping();
    }
    // UpdateActiveMap picks this up in the next OnUpdate and switches the map roots, and the wait
    // below gives it time to do so behind the covered screen.
    rpCurrentMapIndex = target->MapIndex();
    ChangeBGM(target->MapIndex(), 0);
    if (GameDataRepository* progress = GameDataRepository::Instance())
      progress->SetSelectStage(target->MapIndex(), target->MapProgress(), target->StageIndex());
    if (MapStageIndexBoardView* board = mapStageIndexBoardView.Get()) board->ShowHideStageIndexBoard(!target->IsWarp());
  }
  co_await engine::rx::WaitSeconds(WarpWaitTime);
  // Turned after the wait, when the camera has had time to reach the new place.
  if (player)
    if (engine::Camera* cam = engine::Camera::Main()) player->SetCharacterLookAt(cam->Object().Position());
  if (wipe && player) wipe->SetTransitionWarpFadeIn(player->Player());
  if (TransitionScreen* screen = TransitionScreen::Instance()) screen->StartFadeIn(0, nullptr);
  co_await engine::rx::WaitUntil([] {
    TransitionScreen* s = TransitionScreen::Instance();
    return !s || s->finished();
  });
  // Checked once the new map is in view and before isWarp is cleared. If a production starts, its
  // IsRunning goes on holding back control.
  if (MapModelProduction* production = mapModelProduction.Get()) production->CheckProduction();
  if (MapPlayerFollowCameraController* follow = mapFollowCameraController.Get()) follow->ResetCameraDamping();
  isWarp = false;
}

// Maps that are neither underground nor sky play the ground music, which is the name set
// beforehand.
void WorldMapView::ChangeBGM(int mapIndex, float fadeinDuration) {
  const char* name = SoundFileNameHelper::MapGroundBGM;
  switch (CheckFieldType(mapIndex)) {
    case MapFieldType::Underground: name = SoundFileNameHelper::MapUndergroundBGM; break;
    case MapFieldType::Sky: name = SoundFileNameHelper::MapSkyBGM; break;
    default: break;
  }
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Play(name, fadeinDuration, 0.5f, 0, true);
}

// Waits until the production has been checked. If there is a seed effect to show, the music is
// stopped, the production plays to its end, and the map music then fades in; otherwise it starts
// directly without a fade.
engine::rx::Routine WorldMapView::DelayedStartBGM() {
  MapModelProduction* production = mapModelProduction.Get();
  if (production) {
    co_await engine::rx::WaitUntil([production] { return production->IsCheckedProduction(); });
    if (production->IsFindSeedGetEffect()) {
      if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Stop(1);
      co_await engine::rx::WaitUntil([production] { return !production->IsRunning(); });
      // The map index is read after the wait, so the music fits the map that is current by then.
      ChangeBGM(rpCurrentMapIndex, DelayedBGMFadeinDuration);
      co_return;
    }
  }
  ChangeBGM(rpCurrentMapIndex, 0);
}

// The code above tests references for null before use, so a scene may leave out those not marked
// Required and lose just the matching feature.
void WorldMapView::Describe(engine::Describer<WorldMapView>& d) {
  d.Field("stageDataList", &WorldMapView::stageDataList).Required();
  d.Field("optionItemEventInvoker", &WorldMapView::optionItemEventInvoker);
  d.Field("avatarItemEventInvoker", &WorldMapView::avatarItemEventInvoker);
  d.Field("optionButton", &WorldMapView::optionButton);
  d.Field("avaterButton", &WorldMapView::avaterButton);
  d.Field("charactorButton", &WorldMapView::charactorButton);
  d.Field("mapStageEntryPointPresenter", &WorldMapView::mapStageEntryPointPresenter).Required();
  d.Field("mapModelProduction", &WorldMapView::mapModelProduction);
  d.Field("mapFreeCameraController", &WorldMapView::mapFreeCameraController);
  d.Field("mapFollowCameraController", &WorldMapView::mapFollowCameraController);
  d.Field("mapStageIndexBoardView", &WorldMapView::mapStageIndexBoardView);
  d.Field("mapStageInfoView", &WorldMapView::mapStageInfoView);
  d.Field("mapPlayerController", &WorldMapView::mapPlayerController).Required();
  d.Field("mapTransitionPresenter", &WorldMapView::mapTransitionPresenter);
  d.Field("tipsChecker", &WorldMapView::tipsChecker);
  d.Field("mapRoots", &WorldMapView::mapRoots);
  d.Field("optionSceneList", &WorldMapView::optionSceneList);
  // Operations are offered by name for scene content to call. RequestEntry is not among them and
  // is reached from code.
  d.Operation("OpenOptionScene", &WorldMapView::OpenOptionScene);
  d.Operation("CancelConfirm", &WorldMapView::CancelConfirm);
}

}  // namespace CorvatApp::Harvest
