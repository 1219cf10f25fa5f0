#pragma once
// Development scene driver for the stage display: plays the helper intro of
// the chosen effects, the ready count-down and "Go", then runs the timer down
// through its alerts and the last seconds' announcement to time-up, the way a
// stage's mode chain would. No game flow reaches it.

#include <memory>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "framework/save/save_flags.h"

namespace CorvatApp::Harvest {

class CountDownAnnounceView;
class GameData;
class HelperSproutlingEffectView;
class StageTimerUI;

class StageDisplayPreview : public engine::Component {
 public:
  HelperSproutlingEffectFlag flags = HelperSproutlingEffectFlag::None;
  // The stage's own time, and what TimerPlus adds to it.
  float stageTime = 60;
  float timerPlusSeconds = 30;
  engine::Ref<StageTimerUI> timer;
  engine::Ref<HelperSproutlingEffectView> helperIntro;
  std::vector<engine::Ref<CountDownAnnounceView>> announceViews;
  engine::Ref<engine::anim::TimelinePlayer> readyDirector;
  engine::Ref<engine::anim::TimelinePlayer> goDirector;
  bool playOnStart = true;

  // Sets the display up for one play and starts it from the helper intro.
  void Play();
  GameData* Data() const { return gameData.get(); }

  ~StageDisplayPreview() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<StageDisplayPreview>& d);

 private:
  void StartReady();
  std::unique_ptr<GameData> gameData;
  bool initialized = false;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
