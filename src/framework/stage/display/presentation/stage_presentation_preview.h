#pragma once
// Development scene driver for the stage's presentations: it plays the mode
// chain's start and finish over and over, the way the stage would: the
// camera waits out, comes in for the count-down (with the challenge intro on
// every other round), a short play runs with a carried group that the rotate
// buttons turn and bonus badges popping over the field, then time-up brings
// the banner and the jingle and the camera goes out again. No game flow
// reaches it.

#include <memory>

#include "engine/content/describe.h"
#include "engine/rx/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/presentation/renderer_helpers.h"

namespace CorvatApp::Harvest {

class BonusBadgePoolHolder;
class GameCameraController;
class GameData;
class GamePresentationView;
class RotateButtonView;
class StageTimerUI;

class StagePresentationPreview : public engine::Component {
 public:
  engine::Ref<GamePresentationView> presentation;
  engine::Ref<GameCameraController> cameraRig;
  engine::Ref<RotateButtonView> rotateButtons;
  engine::Ref<BonusBadgePoolHolder> badges;
  engine::Ref<StageTimerUI> timer;
  // The group the buttons turn while the round plays.
  engine::Ref<engine::SceneObject> carried;
  // Where the badges pop up, one after another.
  engine::Ref<engine::SceneObject> badgePoint;
  const SpriteData* badgeIcons = nullptr;
  float waitTime = 1.2f;
  float playTime = 12;
  float badgeInterval = 1.6f;
  float restTime = 2.5f;
  // Whether the first round is a challenge stage's; the rounds alternate.
  bool startChallenge = true;
  bool playOnStart = true;

  GameData* Data() const { return gameData.get(); }
  bool IsChallengeRound() const { return challenge; }

  StagePresentationPreview();
  ~StagePresentationPreview() override;
  void OnStart() override;
  static void Describe(engine::Describer<StagePresentationPreview>& d);

 private:
  class CarriedGroup;
  engine::rx::Routine Run();

  std::unique_ptr<GameData> gameData;
  std::unique_ptr<CarriedGroup> carriedGroup;
  bool challenge = true;
};

}  // namespace CorvatApp::Harvest
