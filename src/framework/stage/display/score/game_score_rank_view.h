#pragma once
// The rank stars of the score display. When the star rank rises, the star-gain
// timeline flies one star per gained rank to its slot, one after another, and
// each star appears in the row, with its own sound, as its flight arrives:
// the row shows the stars delivered, never more than the timeline has flown.

#include <string>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp::Harvest {

class GameData;
class GameScoreRankView;

// One star slot: the empty outline behind, the star shown by activating its object.
class RankStarUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> back;
  engine::Ref<engine::ui::Image> star;
  // Authored pop settings of the slot, kept with it.
  engine::Vec3 scaleFrom{1, 1, 1};
  engine::Vec3 scaleTo{1, 1, 1};
  engine::tween::Ease scaleEaseType = engine::tween::Ease::InBack;
  engine::Color colorFrom{1, 1, 1, 1};
  engine::Color colorTo{1, 1, 1, 1};
  float duration = 1;

  // Hidden.
  void SetUp();
  // Each touches the star only when its state changes.
  void Show();
  void Hide();
  bool IsShown() const;

  static void Describe(engine::Describer<RankStarUI>& d);
};

class RankStartEffect : public engine::Component {
 public:
  static inline const std::string GetStar1SE = "SE_046";
  static inline const std::string GetStar2SE = "SE_047";
  static inline const std::string GetStar3SE = "SE_048";

  // Where the timeline flies the star; placed on the slot of the star in flight.
  engine::Ref<engine::SceneObject> rankStartEndPositionTarget;
  // Switched on by the timeline when the star arrives.
  engine::Ref<engine::SceneObject> uiRankVisibleSignal;
  // The arrival effect, restarted at the slot.
  engine::Ref<engine::SceneObject> getEffectParent;

  // Once per stage scene.
  void Initailize();
  // Every play: the timeline stopped and hidden, no star shown.
  void SetUp();
  // Flies stars until `starRank` have arrived.
  void StartEffect(int starRank);
  void ResetEffect();
  void PlayNextStarEffect();
  void PlayGetStarAudio(int starRank);

  int StarRank() const { return starRank; }
  int CurrentStarRank() const { return currentStarRank; }

  static void Describe(engine::Describer<RankStartEffect>& d);

 private:
  void OnStarArrived();
  void FollowSlot();

  engine::Ref<engine::anim::TimelinePlayer> playableDirector;
  engine::Ref<GameScoreRankView> gameScoreRankView;
  engine::Ref<engine::ui::Canvas> canvas;
  int starRank = 0;
  int currentStarRank = 0;
  bool initialized = false;
};

class GameScoreRankView : public engine::Component {
 public:
  engine::Ref<RankStartEffect> starEffect;
  std::vector<engine::Ref<RankStarUI>> starList;

  // Once per stage scene: each later change of the star rank starts the effect.
  void Initialize(GameData& gameData);
  // Every play.
  void SetUp();
  // Star i is shown when i < rank.
  void UpdateRank(int rank);
  const std::vector<engine::Ref<RankStarUI>>& StarList() const { return starList; }

  static void Describe(engine::Describer<GameScoreRankView>& d);
};

}  // namespace CorvatApp::Harvest
