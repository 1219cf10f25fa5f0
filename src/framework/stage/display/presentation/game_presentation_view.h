#pragma once
// The stage's start and finish presentations for the mode chain. At the start
// a challenge stage shows its challenge intro, and every stage counts down
// 3-2-1 and calls "Go!"; play begins as the count-down ends, whatever the
// intro and the call are still doing. At time-up the banner comes in with the
// finish jingle, and the finish is over once both are. The view also owns the
// announcements of the last seconds.

#include <memory>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "framework/sound/sound_waiter.h"
#include "framework/sound/timeline_helpers.h"

namespace CorvatApp::Harvest {

class CountDownAnnounceView;
class GameData;

class GamePresentationView : public engine::Component {
 public:
  static constexpr const char* StageFinishJingle = "JINGLE_01";

  engine::Ref<engine::anim::TimelinePlayer> challengeStageDirector;
  engine::Ref<engine::anim::TimelinePlayer> startCountDownDirector;
  engine::Ref<engine::anim::TimelinePlayer> gameGoDirector;
  engine::Ref<engine::anim::TimelinePlayer> timeUpDirector;
  std::vector<engine::Ref<CountDownAnnounceView>> announceViewList;

  // Once per stage scene.
  void Initialize(GameData& gameData);
  // Every play: what the last play left running is stopped and hidden.
  void SetUp(GameData& gameData);
  // Starts at once; emits once, when the count-down ends. Later subscribers
  // of an ended count-down get the value at once.
  engine::rx::Observable<engine::rx::Unit> PlayReadyGoAnim(bool isChallengeMode);
  // Starts at once; emits once, when both the banner and the jingle are over.
  engine::rx::Observable<engine::rx::Unit> PlayFinishAnim();

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<GamePresentationView>& d);

 private:
  // A presentation's end, kept for whoever subscribes late.
  class Completion {
   public:
    void Finish();
    engine::rx::Observable<engine::rx::Unit> AsObservable() const;

   private:
    struct State {
      bool done = false;
      engine::rx::Subject<engine::rx::Unit> finished;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
  };

  void PrepareDirectors();
  void PlayGameGoAnim();
  // Shows the director's object and plays it from its start; `onStopped` runs at its first stop.
  void PlayFromStart(engine::anim::TimelinePlayer& director, TimelineAnimationWaiter& waiter,
                     std::function<void()> onStopped);
  std::vector<engine::anim::TimelinePlayer*> Directors() const;

  engine::rx::Disposables disposables{this};
  SoundWaiter soundWaiter;
  TimelineAnimationWaiter mainAnimationWaiter;
  TimelineAnimationWaiter goAnimationWaiter;
  TimelineAnimationWaiter challengeAnimationWaiter;
  TimelineAnimationWaiter timeUpAnimationWaiter;
};

}  // namespace CorvatApp::Harvest
