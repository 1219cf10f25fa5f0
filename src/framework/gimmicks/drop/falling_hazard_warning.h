#pragma once
// The one sequence that every falling hazard follows (coconuts on the beach,
// snowflakes in the sky, lava underground): a timer that runs only while the
// stage is being played and fever is off; at zero the hazard's layer picks a
// landing place and announces it here with flashing markers over its cells, a
// shadow on the ground and the warning sound; after the warning's delay the
// layer's fall begins. Fever and retries clear whatever is pending. Each
// hazard's layer owns one and keeps its own landing rules.

#include <functional>
#include <memory>
#include <span>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace CorvatApp::Harvest {

class FieldDropShadowSpawner;
class FieldGuideColorData;
class FieldGuideGridHolder;
class GameData;
class GameDataEffectTimeData;

class FallingHazardWarning {
 public:
  static constexpr const char* gimmickAlertSE = "SE_035";

  // The timer's frames are the owner's: an inactive owner's timer waits.
  explicit FallingHazardWarning(engine::Component& owner);
  FallingHazardWarning(const FallingHazardWarning&) = delete;
  FallingHazardWarning& operator=(const FallingHazardWarning&) = delete;

  // The markers, their colours, the shadows and the warning's timing; the
  // holder is expected to be initialised by the owner.
  void Bind(FieldGuideGridHolder* gridHolder, const FieldGuideColorData* colorData,
            FieldDropShadowSpawner* shadowSpawner, const GameDataEffectTimeData* guideData);

  // Counts `firstInterval` down on the frames in which the game mode is
  // Playing and fever is off; at zero calls `onDue`, then counts down the
  // interval that `nextInterval` gives, and so on. Replaces a running timer.
  void StartTimer(const GameData& gameData, float firstInterval, std::function<float()> nextInterval,
                  std::function<void()> onDue);
  float SpawnTimer() const { return spawnTimer; }

  // One guide grid with a marker over each cell position, flashing from the
  // refused colour to transparent for the warning's loops and then removed; a
  // one-cell shadow at `shadowPosition`; the warning sound. After the
  // warning's delay, `fall` gets the shadow (null when there is no shadow
  // template), which it gives back at the landing.
  void Announce(std::span<const engine::Vec3> markerCellPositions, engine::Vec3 shadowPosition,
                std::function<void(engine::SceneObject* shadow)> fall);

  // Pending falls, flashes and whatever landing subscriptions the layer adds.
  engine::rx::Disposables& SpawnDisposables() { return spawnDisposables; }
  // Fever or a retry: everything pending ends, every marker and shadow goes back.
  void ClearPending();
  // ClearPending, and the timer stops.
  void Stop();

  const GameDataEffectTimeData& GuideData() const;

 private:
  engine::Component* owner;
  FieldGuideGridHolder* gridHolder = nullptr;
  const FieldGuideColorData* colorData = nullptr;
  FieldDropShadowSpawner* shadowSpawner = nullptr;
  const GameDataEffectTimeData* guideData = nullptr;
  float spawnTimer = 0;
  engine::rx::Disposables timerDisposables;
  engine::rx::Disposables spawnDisposables;
};

}  // namespace CorvatApp::Harvest
