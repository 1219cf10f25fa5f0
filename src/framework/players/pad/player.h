#pragma once
// A pad or keyboard player: a character on the field, one per game player.
// The stick walks it, "PickUp" lifts the linked group at its action cell and
// puts it down again, the rotate buttons turn the carried group, "Harvest"
// harvests or fishes with empty hands and "Appeal" pops up an emotion.
// Hazards stun it. It acts only while the stage is Playing and it is
// playable; whatever creates it initialises it once and sets it up at a
// start position for every play.

#include <memory>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/layers/fish/field_fishing_proc.h"
#include "framework/players/pad/player_state.h"

namespace CorvatApp::Harvest {

class GameData;
class PlayerActionRange;
class PlayerCursorAffecter;
class PlayerEmotionIcon;
class PlayerEmotionView;
class PlayerFieldObjectShaker;
class PlayerGimmickAffecter;
class PlayerHarvestProc;
class PlayerInput;
class PlayerModelView;
class PlayerPickUpLayer;
class PlayerPickUpPointGuide;
class PlayerStateView;
class Stage;

class Player : public engine::Component, public IFishingPlayer {
 public:
  static constexpr const char* pickUpSE = "SE_004";
  static constexpr const char* putDownSE = "SE_005";

  // The child that carries the model view.
  engine::Ref<engine::SceneObject> player;
  engine::Ref<PlayerPickUpLayer> pickUpLayer;
  engine::Ref<PlayerPickUpPointGuide> pickUpGuide;
  engine::Ref<PlayerActionRange> actionRange;
  engine::Ref<PlayerCursorAffecter> cursorAffecter;
  engine::Ref<PlayerStateView> stateView;
  engine::Ref<PlayerEmotionView> emotionView;

  Player();
  ~Player() override;

  // Once: spawns the game player's character and wires every piece.
  void Initialize(int gamePlayerID, Stage& stage, GameData& gameData);
  // At every play: stands at `spawnPos` (local to this object), playable,
  // empty-handed.
  void SetUp(const engine::Vec3& spawnPos);

  int GamePlayerID() const override { return gamePlayerID; }
  bool IsHarvestButtonDown() const override;
  bool IsStunned() const override { return state.IsStunned(); }

  PlayerPickUpLayer* PickUpLayer() const;
  PlayerStateView* StateView() const;
  PlayerModelView* PlayerView() const;
  PlayerState& State() { return state; }
  const PlayerState& State() const { return state; }
  class PlayerInput* PlayerInput() const;
  PlayerActionRange* ActionRange() const;
  PlayerHarvestProc* HarvestProc() const { return playerHarvestProc.get(); }
  PlayerEmotionIcon* EmotionIcon() const;
  PlayerGimmickAffecter* GimmickAffecter() const;
  PlayerFieldObjectShaker* FieldObjectShaker() const;
  bool IsCarrying() const;
  // The cell under the action pointer.
  engine::Vec2i ActionCell() const;

  void OnDestroy() override;
  static void Describe(engine::Describer<Player>& d);

 private:
  bool IsPlaying() const;
  static bool IsPaused();
  void Subscribe();
  void OnDirection(const engine::Vec3& direction);
  void PickUp(Stage& stage);
  void PutDown(Stage& stage);
  void Harvest(Stage& stage);
  void Rotate(int sign);
  void OnStateChanged(PlayerState::State state);
  void IdleAnimation();

  engine::Ref<class PlayerInput> playerInput;
  engine::Ref<PlayerGimmickAffecter> playerGimmickAffecter;
  engine::Ref<PlayerFieldObjectShaker> playerFieldObjShaker;
  engine::Ref<PlayerModelView> playerView;
  engine::Ref<Stage> stage;
  GameData* gameData = nullptr;
  std::unique_ptr<PlayerHarvestProc> playerHarvestProc;
  PlayerState state;
  int gamePlayerID = -1;
  // Pending ends of lift and put-down animations.
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
