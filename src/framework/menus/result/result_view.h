#pragma once
// The result screen, added over the stage once its result is written. It
// pauses the stage, counts the score up under a drum roll while the stars and
// the score bars fill, then plays the clear or failed presentation with the
// praise for the star count, shows the best score and one shipment box per
// order kind, and on confirmation adds the helper energy screen. It only
// reads: the repository's result record, the stored high scores and the held
// stage.

#include <array>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/field/items/item_enums.h"
#include "framework/menu/menu_common_view.h"
#include "framework/presentation/prefab.h"
#include "framework/save/game_data_repository.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_waiter.h"

namespace CorvatApp {
class SimpleSceneLoader;
class LocalizedTextSetter;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class DirectorHolder;
class StageData;

// One star count's presentation for each of 1 to 3 stars; the objects of the
// current one come up as the count-up passes each border.
class ClearResultPerformanceView : public engine::Component {
 public:
  std::vector<engine::Ref<DirectorHolder>> directorHolders;

  void SetUp(int starCount);
  void UpdateAnimation(int index);

  static void Describe(engine::Describer<ClearResultPerformanceView>& d);

 private:
  int starCount = 0;
  engine::Ref<DirectorHolder> currentHolder;
};

// A box with the number of blocks shipped of one kind.
class ResultShipmentBox : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> counter;

  void SetCount(int count);

  static void Describe(engine::Describer<ResultShipmentBox>& d);
};

// The row of shipment boxes: one per order kind of the stage, then the fever box.
class ResultShipmentBoxView : public engine::Component {
 public:
  struct BindData {
    ItemType itemType = ItemType::None;
    Prefab prefab;
    static void Describe(engine::Describer<BindData>& d);
  };

  std::vector<BindData> boxDataList;
  Prefab feverBoxPrefab;
  // The distance between the middles of two boxes; the row is centred on the view.
  float spacing = 200;

  void SetInfo(const StageData& stageData, const GameDataRepository::ResultData& resultData);

  static void Describe(engine::Describer<ResultShipmentBoxView>& d);

 private:
  void CreateBox(const Prefab& prefab, int count);
  void LayOutRow();

  std::vector<engine::Ref<engine::SceneObject>> created;
};

class ResultView : public MenuCommonView {
 public:
  static constexpr const char* StageClearJingle = "JINGLE_02";
  static constexpr const char* StageFailedJingle = "JINGLE_03";
  static constexpr const char* FailedSE = "SE_049";
  static constexpr const char* PraiseSE = "SE_050";
  static constexpr const char* DrumRollSE = "SE_068";

  engine::Ref<LocalizedTextSetter> stageText;
  engine::Ref<engine::ui::Text> stageIndexText;
  std::vector<engine::Ref<engine::SceneObject>> star;
  std::vector<engine::Ref<engine::ui::Text>> borderScoreTexts;
  std::vector<engine::Ref<engine::ui::Image>> bars;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> highScoreText;
  engine::Ref<ResultShipmentBoxView> shipmentBoxView;
  engine::Ref<ClearResultPerformanceView> clearPerformanceView;
  engine::Ref<engine::anim::TimelinePlayer> clearPlayableDirector;
  engine::Ref<engine::anim::TimelinePlayer> failedPlayableDirector;
  engine::Ref<engine::anim::TimelinePlayer> newRecordPlayableDirector;
  engine::Ref<SimpleSceneLoader> resultHelperSproutlingEffectSceneLoader;
  engine::Ref<DirectorHolder> praisePlayableDirectorHolder;

  float displayedScoreTweenDuration = 4;
  float displayedScoreTweenSkipDuration = 0.2f;
  float disableInputTime = 1;
  engine::tween::Ease displayedScoreTweenEaseType = engine::tween::Ease::InOutQuart;
  float clearEffectDelay = 0.5f;
  float failedEffectDelay = 0.2f;
  float praiseSoundDelay = 0.5f;

  // The confirm action: skips a running count-up, or leaves once the screen
  // may be closed.
  void Quit();

  // What tests look at.
  float DisplayedScore() const { return displayedScore; }
  float DisplayedHighScore() const { return displayedHighScore; }
  bool IsEnableClose() const { return isEnableClose; }
  bool IsPlayedPreviousBGM() const { return isPlayedPreviousBGM; }
  bool IsCountingUp() const { return scoreTween.IsActive(); }
  bool IsDrumRollPlaying() const { return drumRoll != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<ResultView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void TweenScore(float target, int starCount, float duration, bool isSkip);
  void TweenScoreFinishEvent(int starCount);
  void PlayPreviousBGM();
  void UpdateStars();
  void UpdateBars();
  // The stage's border for star i (0-based) times the player multiplier.
  float Border(int i) const;

  const StageData* stage = nullptr;
  float multiplier = 1;
  bool isSucceed = false;
  float score = 0;
  float displayedScore = 0;
  float displayedHighScore = 0;
  bool isNewRecord = false;
  bool isEnableClose = false;
  bool isSkipped = false;
  bool isPlayedPreviousBGM = false;
  engine::tween::Tween scoreTween;
  SEPlayer::HolderPtr drumRoll;
  bool drumRollRequested = false;
  SoundWaiter soundWaiter;
};

// The number of players a result is filed and shown under: the assigned
// players, a count below one counting as one player.
int ResultPlayerCount();
// Keys and pads start on the screen's first item, its confirm button.
void SelectFirstItem(const std::vector<engine::Ref<MenuItemBase>>& items);

}  // namespace CorvatApp::Harvest
