/*
 * Samples the movement axes on frames and publishes them on physics steps, linked by the stored
 * sample. Two physics steps between frames publish the same sample twice, and with no step between
 * two frames the newer sample replaces the older. Button streams are built on demand by KeyDown
 * and checked every frame.
 */
#include "framework/players/pad/player_input.h"

#include "engine/input/input_mapping.h"
#include "engine/rx/frame.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp::Harvest {

void PlayerInput::Initialize(int id) {
  gamePlayerID = id;
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    // The axes fill x and z, leaving y at 0: horizontal 0.5 and vertical -1 give (0.5, 0, -1).
    if (const engine::input::InputPlayer* player = InputPlayer())
      sample = engine::Vec3(player->GetAxisRaw(Horizontal), 0, player->GetAxisRaw(Vertical));
  });
  engine::rx::EveryFixedUpdate().Subscribe(disposables, [this] {
    // Until the first sample there is nothing to publish; once the player
    // goes away the last sample goes on being published.
    if (!sample) return;
    current = *sample;
    direction.OnNext(current);
  });
}

engine::input::InputPlayer* PlayerInput::InputPlayer() const {
  if (PlayerAssigner::IsNullInstance()) return nullptr;
  const PlayerAssigner* assigner = PlayerAssigner::Instance();
  return assigner ? assigner->GetInputPlayer(gamePlayerID) : nullptr;
}

bool PlayerInput::IsButtonDown(const char* action) const {
  const engine::input::InputPlayer* player = InputPlayer();
  return player && player->GetButtonDown(action);
}

// The action pointer is kept, not its text, so it must outlive the stream; the class's string
// constants do.
engine::rx::Observable<engine::rx::Unit> PlayerInput::KeyDown(const char* action) const {
  const engine::Ref<PlayerInput> self(const_cast<PlayerInput*>(this));
  return engine::rx::EveryUpdate()
      .Where([self, action](engine::rx::Unit) {
        const PlayerInput* input = self.Get();
        return input && input->IsButtonDown(action);
      })
      .TakeUntil(destroyed.AsObservable());
}

engine::rx::Observable<engine::rx::Unit> PlayerInput::OnPickUpKeyDownAsObservable() const {
  return KeyDown(PickUp);
}
engine::rx::Observable<engine::rx::Unit> PlayerInput::OnHarvestKeyDownAsObservable() const {
  return KeyDown(Harvest);
}
engine::rx::Observable<engine::rx::Unit> PlayerInput::OnRightRotateKeyDownAsObservable() const {
  return KeyDown(RightRotate);
}
engine::rx::Observable<engine::rx::Unit> PlayerInput::OnLeftRotateKeyDownAsObservable() const {
  return KeyDown(LeftRotate);
}
engine::rx::Observable<engine::rx::Unit> PlayerInput::OnAppealKeyDownAsObservable() const {
  return KeyDown(Appeal);
}

engine::rx::Observable<engine::rx::Unit> PlayerInput::OnPauseKeyDownAsObservable() const {
  const engine::Ref<PlayerInput> self(const_cast<PlayerInput*>(this));
  return KeyDown(Pause).Where([self](engine::rx::Unit) {
    const PlayerInput* input = self.Get();
    return input && SceneSequencer::IsBelongActiveScene(input->Object());
  });
}

void PlayerInput::OnDestroy() {
  // Sampling and publishing stop first; the signal after it then ends the button streams handed
  // out, through their TakeUntil.
  disposables.Clear();
  destroyed.OnNext();
  destroyed.OnCompleted();
}

}  // namespace CorvatApp::Harvest
