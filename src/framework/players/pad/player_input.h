#pragma once
// A pad or keyboard player's controls. It reads the input player that the
// assigner has bound to its game player, looked up anew on every use so that
// a join or a leave counts at once. The movement axes are sampled once a
// frame and the latest direction is published once a physics step; every
// button action has a stream of its presses.

#include <optional>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"

namespace engine::input {
class InputPlayer;
}

namespace CorvatApp::Harvest {

class PlayerInput : public engine::Component {
 public:
  static constexpr const char* Horizontal = "Move Horizontal";
  static constexpr const char* Vertical = "Move Vertical";
  static constexpr const char* PickUp = "PickUp";
  static constexpr const char* Harvest = "Harvest";
  static constexpr const char* Pause = "Pause";
  static constexpr const char* RightRotate = "Rotate Right";
  static constexpr const char* LeftRotate = "Rotate Left";
  static constexpr const char* Appeal = "Appeal";

  // Once, by the player: keeps the id and starts sampling the direction.
  void Initialize(int gamePlayerID);

  int GamePlayerID() const { return gamePlayerID; }
  // Null while nobody is bound to the game player or the input is not ready.
  engine::input::InputPlayer* InputPlayer() const;
  // Published on every physics step once a frame has sampled the axes, also
  // when the value stays the same.
  engine::rx::Observable<engine::Vec3> Direction() const { return direction.AsObservable(); }
  const engine::Vec3& CurrentDirection() const { return current; }

  engine::rx::Observable<engine::rx::Unit> OnPickUpKeyDownAsObservable() const;
  engine::rx::Observable<engine::rx::Unit> OnHarvestKeyDownAsObservable() const;
  engine::rx::Observable<engine::rx::Unit> OnRightRotateKeyDownAsObservable() const;
  engine::rx::Observable<engine::rx::Unit> OnLeftRotateKeyDownAsObservable() const;
  engine::rx::Observable<engine::rx::Unit> OnAppealKeyDownAsObservable() const;
  // Held back while the player's scene is not the active one (an overlay such
  // as the pause menu is in front).
  engine::rx::Observable<engine::rx::Unit> OnPauseKeyDownAsObservable() const;
  // "Harvest" went down this frame; false without an input player.
  bool IsHarvestButtonDown() const { return IsButtonDown(Harvest); }
  bool IsButtonDown(const char* action) const;

  void OnDestroy() override;
  static void Describe(engine::Describer<PlayerInput>&) {}

 private:
  engine::rx::Observable<engine::rx::Unit> KeyDown(const char* action) const;

  int gamePlayerID = -1;
  engine::rx::Subject<engine::Vec3> direction;
  engine::Vec3 current{0};
  std::optional<engine::Vec3> sample;
  // Ends the button streams when the component goes.
  engine::rx::Subject<engine::rx::Unit> destroyed;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
