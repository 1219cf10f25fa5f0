#pragma once
// The two on-screen rotate buttons: shown only while the main touch player
// carries a group during play, each tap turning the carried group a quarter
// turn (left anticlockwise, right clockwise) unless the finger is dragging it.
// Their hint pictures follow the player's guide setting.

#include <functional>
#include <vector>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/players/touch/gesture_state.h"

namespace CorvatApp::Harvest {

class GameData;
class PlayerController;
class TouchPlayer;

// What the buttons ask of the main player.
class IRotateButtonTarget {
 public:
  virtual bool IsOnPickUp() const = 0;
  virtual GestureState TouchGestureState() const = 0;
  virtual void Rotate(int sign) = 0;

 protected:
  ~IRotateButtonTarget() = default;
};

class RotateButtonView : public engine::Component {
 public:
  // The buttons' own canvas, switched as a whole.
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::ui::Button> rotateButtonLeft;
  engine::Ref<engine::ui::Button> rotateButtonRight;
  std::vector<engine::Ref<engine::ui::Image>> guides;

  // Once per stage scene; the subscriptions live as long as the view.
  void Initialize(GameData& gameData, PlayerController* playerController);
  void SetGuideActivation(bool isVisible);
  bool IsGuideActive() const { return isGuideActive; }

  // The main player; the controller's touch player unless set. Tests stand in their own.
  using TargetSource = std::function<IRotateButtonTarget*()>;
  void SetTargetSource(TargetSource source) { targetSource = std::move(source); }

  static void Describe(engine::Describer<RotateButtonView>& d);

 private:
  // The controller's touch player, looked up afresh at each question.
  class MainTouchPlayer final : public IRotateButtonTarget {
   public:
    engine::Ref<PlayerController> players;
    TouchPlayer* Main() const;
    bool IsOnPickUp() const override;
    GestureState TouchGestureState() const override;
    void Rotate(int sign) override;
  };

  IRotateButtonTarget* Target();
  void Tick();
  void OnTap(int sign);
  void FollowGuideSetting();

  GameData* gameData = nullptr;
  MainTouchPlayer mainTouchPlayer;
  TargetSource targetSource;
  bool isGuideActive = true;
};

// A button's picture, swapped for its pressed look while a finger holds it down.
class PressedSpriteSwap : public engine::Component {
 public:
  engine::Ref<engine::ui::Selectable> button;
  engine::Ref<engine::ui::Image> image;
  const engine::Sprite* normalSprite = nullptr;
  const engine::Sprite* pressedSprite = nullptr;

  void OnLateUpdate() override;
  static void Describe(engine::Describer<PressedSpriteSwap>& d);
};

}  // namespace CorvatApp::Harvest
