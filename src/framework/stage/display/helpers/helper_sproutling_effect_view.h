#pragma once
// The helper intro before a stage's count-down: a backdrop comes up, one
// group of Sproutlings for each reserved helper effect comes in, the groups
// standing in a row, and then, one effect after another in the order
// TimerPlus, PowerPlus, GoddessBless, the group somersaults and throws its
// badge to the display element the effect acts on, which plays the effect's
// arrival before the next group's turn.

#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/rx/routine.h"
#include "engine/tween/tween.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/save_flags.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"

namespace CorvatApp::Harvest {

class GameData;
class GameDataHelperSproutlingData;
class StageTimerUI;

class HelperSproutlingEffectView : public engine::Component {
 public:
  struct UseHelperData {
    const GameDataHelperSproutlingData* helperData = nullptr;
    engine::Vec3 point{0};
    engine::Ref<HelperSproutlingEffectSet> effectSet;
    // The element that plays the effect's arrival (an IHelperEffectView); may be none.
    engine::Ref<engine::Component> view;

    IHelperEffectView* View() const;
  };

  std::vector<const GameDataHelperSproutlingData*> helperDataArray;
  engine::Ref<StageTimerUI> timerView;
  // The fever gauge: any component that plays the PowerPlus arrival as an IHelperEffectView.
  engine::Ref<engine::Component> gaugeView;
  engine::Ref<engine::SceneObject> effectSetParent;
  engine::Vec3 timerPoint{0};
  engine::Vec3 gaugePoint{0};
  engine::Vec3 blessPoint{0};
  engine::Ref<TweenAnimator> backGround;
  float showSproutlingDelay = 0.2f;
  float jumpSproutlingDelay = 0.4f;
  engine::Ref<engine::SceneObject> uiEffectParent;
  engine::Vec3 sproutlingPosInterval{0};
  engine::Vec2 iconPosInterval{0};
  float throwDuration = 1;
  engine::tween::Ease throwEaseType = engine::tween::Ease::Linear;
  float throwScaleTo = 0.8f;

  // Each play: the groups of the reserved effects, laid out and hidden.
  void SetUp(HelperSproutlingEffectFlag flags);
  // Completes when the intro has played; at once with no reserved effect.
  engine::rx::Observable<engine::rx::Unit> PlayHelperIntro(GameData& gameData);
  engine::rx::Routine PlayEffectView(GameData& gameData);
  // Emits once every group has come in.
  engine::rx::Observable<engine::rx::Unit> ShowAllAsObservable();
  // Ends the play's subscriptions and removes its groups.
  void Clear();

  const std::vector<UseHelperData>& UseHelperDataList() const { return useHelperDataList; }

  void OnDestroy() override { Clear(); }
  static void Describe(engine::Describer<HelperSproutlingEffectView>& d);

 private:
  engine::rx::Disposables disposables{this};
  std::vector<UseHelperData> useHelperDataList;
};

}  // namespace CorvatApp::Harvest
