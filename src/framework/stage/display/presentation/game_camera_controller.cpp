/*
 * Moves the camera rig on two changes of the game mode, in at Ready and out at Finish; other modes
 * leave it alone. Both moves share one tween, so starting either ends the other on the spot.
 */
#include "framework/stage/display/presentation/game_camera_controller.h"

#include "engine/scene/scene_object.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void GameCameraController::Describe(engine::Describer<GameCameraController>& d) {
  d.Field("basePosition", &GameCameraController::basePosition);
  d.Field("outPosition", &GameCameraController::outPosition);
  d.Field("inEaseType", &GameCameraController::inEaseType);
  d.Field("inDuration", &GameCameraController::inDuration);
  d.Field("outEaseType", &GameCameraController::outEaseType);
  d.Field("outDuration", &GameCameraController::outDuration);
  d.Operation("CameraIn", &GameCameraController::CameraIn);
  d.Operation("CameraOut", &GameCameraController::CameraOut);
}

void GameCameraController::Initialize(GameData& gameData) {
  // Placed before subscribing, so a move started by the first mode sets out from here.
  Object().SetPosition(outPosition);
  gameData.Mode().AsObservable().DistinctUntilChanged().Subscribe(Lifetime(), [this](GameMode mode) {
    if (mode == GameMode::Ready) CameraIn();
    if (mode == GameMode::Finish) CameraOut();
  });
}

void GameCameraController::SetUp() {
  ResetTween();
}

void GameCameraController::ResetTween() {
  tweener.Kill(false);
}

// The path starts wherever the rig stands, and the duration stays the same however little of the
// way is left.
void GameCameraController::MoveTo(engine::Vec3 to, float duration, engine::tween::Ease ease) {
  ResetTween();
  tweener = engine::tween::Move(Object(), to, duration).SetEase(ease);
}

void GameCameraController::CameraIn() {
  MoveTo(basePosition, inDuration, inEaseType);
}

void GameCameraController::CameraOut() {
  MoveTo(outPosition, outDuration, outEaseType);
}

}  // namespace CorvatApp::Harvest
