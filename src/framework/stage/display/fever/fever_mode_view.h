#pragma once
// The fever overlay: a set of timelines that comes in when fever starts,
// rises through three stages as deliveries pile up during one fever, bounces
// the fever box and flutters a leaf at each thrown delivery, pulses its stars,
// and goes out when fever ends. The presenter wires it to the game data, fades
// the field's colour grading with it and counts the stages' harvests.

#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/ui/graphic.h"
#include "framework/camera/camera_helpers.h"
#include "framework/sound/timeline_helpers.h"

namespace CorvatApp::Harvest {

class FeverBoxPresenter;
class GameData;
class GameDataFeverData;
class PlayerController;

// One star of the overlay: it shrinks and its glow warms once per period.
class FeverStarIcon : public engine::Component {
 public:
  float startTime = 0;
  float animDuration = 1;
  engine::Ref<engine::ui::Image> star;
  float starScaleFrom = 1;
  float starScaleTo = 0.5f;
  engine::Ref<engine::ui::Image> glow;
  float glowScaleFrom = 1;
  float glowScaleTo = 0.5f;
  engine::Color glowColorFrom{1, 1, 1, 1};
  engine::Color glowColorTo{1, 0.52923f, 0.20283f, 1};
  float animationTime = 0;

  // The pulse's weight at a time: sin((t mod period) x 180 degrees), 0 to 1.
  static float Weight(float time, float period);
  void ResetAnimation() { animationTime = startTime; }
  // Draws the icon at `time`.
  void UpdateAnimation(float time);
  // Advances by the frame time and draws.
  void UpdateAnimation();

  static void Describe(engine::Describer<FeverStarIcon>& d);
};

class FeverStarIconView : public engine::Component {
 public:
  std::vector<engine::Ref<FeverStarIcon>> starIconList;

  // Every frame from now on, for the life of the view, the icons advance.
  void Initialize();
  void ResetAnimation();

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FeverStarIconView>& d);

 private:
  engine::rx::Disposables disposables{this};
};

class FeverModeView : public engine::Component {
 public:
  enum class FeverStage : int { First = 0, Second = 1, Third = 2 };

  engine::Ref<engine::anim::TimelinePlayer> feverCommonInDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverFirstInDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverSecondInDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverThirdInDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverCommonOutDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverFirstOutDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverSecondOutDirector;
  engine::Ref<engine::anim::TimelinePlayer> feverThirdOutDirector;
  // The second and third stages: their objects' active state is the stage.
  engine::Ref<engine::anim::TimelinePlayer> feverSecond;
  engine::Ref<engine::anim::TimelinePlayer> feverThird;
  engine::Ref<engine::anim::TimelinePlayer> feverBox;
  engine::Ref<engine::anim::TimelinePlayer> feverLeaf;
  // The out timeline whose stop hides the overlay.
  engine::Ref<engine::anim::TimelinePlayer> finishDirector;
  engine::Ref<FeverStarIconView> starIconView;
  engine::Ref<engine::SceneObject> feverLogo;

  void Initialize();
  // Each play: hidden, every timeline stopped.
  void SetUp();
  void StartFeverView();
  void StartSecondView();
  void StartThirdView();
  void FinishFeverView();
  // A thrown delivery during fever: the box bounces, and the leaf flutters unless it already does.
  void OnHarvest();
  FeverStage GetFeverStage() const;
  bool IsFeverStageMax() const { return GetFeverStage() == FeverStage::Third; }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FeverModeView>& d);

 private:
  void SetUpOnPreStart();
  void StartFirstView();
  std::vector<engine::anim::TimelinePlayer*> StageDirectors() const;

  TimelineAnimationWaiter firstWaiter;
  TimelineAnimationWaiter secondWaiter;
  TimelineAnimationWaiter thirdWaiter;
  TimelineAnimationWaiter finishWaiter;
  engine::rx::Disposables disposables{this};
};

class FeverModeViewPresenter : public engine::Component {
 public:
  using FeverStage = FeverModeView::FeverStage;
  static constexpr float GradingDuration = 0.4f;

  engine::Ref<ColorGradingBoard> colorGradingBoard;
  engine::Ref<FeverModeView> feverModeView;
  const GameDataFeverData* feverData = nullptr;
  engine::Ref<FeverBoxPresenter> feverBoxPresenter;

  // Once per stage scene: the overlay and the box follow the fever mode while the play runs.
  void Initialize(GameData& gameData, PlayerController* playerController);
  // Each play, after the game data's set-up: the overlay hidden and the
  // deliveries of this play's orders counted.
  void SetUp(GameData& gameData);
  void StartNextFeverView(FeverStage stage);
  // The harvest count that raises the overlay from this stage.
  int GetBorder(FeverStage stage) const;
  void ResetHarvestCount() { harvestCount = 0; }
  int HarvestCount() const { return harvestCount; }

  void OnDestroy() override;
  static void Describe(engine::Describer<FeverModeViewPresenter>& d);

 private:
  int harvestCount = 0;
  engine::rx::Disposables disposables{this};
  engine::rx::Disposables lifeDisposables{this};
};

}  // namespace CorvatApp::Harvest
