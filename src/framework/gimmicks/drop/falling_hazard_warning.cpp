/*
 * Counts down to the next falling hazard and announces it with markers, a shadow and a sound
 * before calling back for the fall. The countdown and the announced falls live in two separate
 * sets of subscriptions, so ClearPending can drop the falls while the countdown goes on; Stop ends
 * both.
 */
#include "framework/gimmicks/drop/falling_hazard_warning.h"

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/scene/component.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/sound/se_player.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_effect_data.h"

namespace CorvatApp::Harvest {

FallingHazardWarning::FallingHazardWarning(engine::Component& owner)
    : owner(&owner), timerDisposables(&owner), spawnDisposables(&owner) {}

// The pointers are kept, not owned. Each may be null: no holder means no markers, no colors white
// ones, no spawner a null shadow, no timing the defaults.
void FallingHazardWarning::Bind(FieldGuideGridHolder* holder, const FieldGuideColorData* colors,
                                FieldDropShadowSpawner* shadows, const GameDataEffectTimeData* timing) {
  gridHolder = holder;
  colorData = colors;
  shadowSpawner = shadows;
  guideData = timing;
}

const GameDataEffectTimeData& FallingHazardWarning::GuideData() const {
  static const GameDataEffectTimeData defaults;
  return guideData ? *guideData : defaults;
}

void FallingHazardWarning::StartTimer(const GameData& gameData, float firstInterval,
                                      std::function<float()> nextInterval, std::function<void()> onDue) {
  // Restarting replaces the running countdown, so two never tick together. gameData is kept by
  // address and must outlive the subscription.
  timerDisposables.Clear();
  spawnTimer = firstInterval;
  const GameData* data = &gameData;
  engine::rx::EveryUpdate()
      .Where([data](engine::rx::Unit) {
        // Outside play and during fever the countdown pauses and later resumes where it stood.
        return data->Mode().Value() == GameMode::Playing && !data->FeverData().IsOnFeverMode();
      })
      .Subscribe(timerDisposables, [this, next = std::move(nextInterval), due = std::move(onDue)] {
        spawnTimer -= engine::Time::Delta();
        if (spawnTimer > 0) return;
        due();
        // Set, not added, so the overshoot is dropped: at -0.03 with a next interval of 3, it
        // restarts at 3, not 2.97.
        spawnTimer = next();
      });
}

void FallingHazardWarning::Announce(std::span<const engine::Vec3> markerCellPositions, engine::Vec3 shadowPosition,
                                    std::function<void(engine::SceneObject* shadow)> fall) {
  const GameDataEffectTimeData& timing = GuideData();
  if (gridHolder) {
    std::shared_ptr<GuideGridData> grid = gridHolder->CreateGrid();
    for (const engine::Vec3& p : markerCellPositions)
      grid->SetGuide(p + PickUpPointGuideLayer::GuideOffset);
    // Where a hazard lands is no place to put anything down: the markers say so.
    grid->SetCanPutDown(false);
    const engine::Color from = colorData ? colorData->GetColor(false) : engine::Color{1, 1, 1, 1};
    engine::Color to = from;
    to.a = 0;
    FieldGuideGridHolder* holder = gridHolder;
    // The callback keeps the grid alive and uses the holder it was created in, even if Bind has
    // since set another.
    grid->ColorAnimation(from, to, timing.Duration(), timing.LoopCount(), timing.EaseType())
        .Subscribe(spawnDisposables, [holder, grid](engine::rx::Unit) { holder->RemoveGrid(grid); });
  }
  engine::Ref<engine::SceneObject> shadow = shadowSpawner ? shadowSpawner->Rent(shadowPosition, 1) : nullptr;
  SEPlayer::Play(gimmickAlertSE);
  // The fall has its own delay, independent of the marker animation. fall receives null if the
  // shadow is gone by then.
  engine::rx::Timer(timing.SpawnDelay())
      .Subscribe(spawnDisposables, [shadow, fall = std::move(fall)](engine::rx::Unit) { fall(shadow.Get()); });
}

void FallingHazardWarning::ClearPending() {
  // This also drops the pending RemoveGrid calls, so the holder is reset as a whole next.
  spawnDisposables.Clear();
  if (gridHolder) gridHolder->SetUp();
  if (shadowSpawner) shadowSpawner->Clear();
}

void FallingHazardWarning::Stop() {
  timerDisposables.Clear();
  ClearPending();
}

}  // namespace CorvatApp::Harvest
