/*
 * Presents the stage's result, with displayedScore as the value the rest follows: a tween raises
 * it from 0 to the score, and on each update the score text, the stars and the bars are redrawn
 * from it. When the tween completes, or Quit cuts it short, TweenScoreFinishEvent ends the drum
 * roll and schedules the closing sounds and timelines. Quit adds the helper energy screen only
 * after a minimum time and once the menu music has been asked for again. Two smaller views serve
 * the screen, one for the star presentation and one for the row of shipped goods.
 */
#include "framework/menus/result/result_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/score/game_score.h"
#include "framework/text/localized_setters.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp::Harvest {

namespace {
// Rounds down, so the text does not run ahead of the count: 99.9 reads as 99, and a border of 100
// is not shown as reached before its star.
std::string Whole(float value) {
  return std::to_string(static_cast<long long>(std::floor(value)));
}
}  // namespace

// Also used by the helper energy screen. An empty list or an empty first reference leaves the
// selection as it is.
void SelectFirstItem(const std::vector<engine::Ref<MenuItemBase>>& items) {
  auto* es = engine::ui::EventSystem::Current();
  MenuItemBase* item = items.empty() ? nullptr : items.front().Get();
  if (es && item) es->SetSelected(&item->Object());
}

// Without an assigner one player is assumed; the repository then turns the number of assigned
// players into the one the results are kept under.
int ResultPlayerCount() {
  const PlayerAssigner* assigner = PlayerAssigner::Instance();
  return GameDataRepository::ResultPlayerCount(assigner ? assigner->AssignedPlayerCount() : 1);
}

// ---- clear presentation ----

void ClearResultPerformanceView::SetUp(int stars) {
  starCount = stars;
  // Forgets the earlier choice and hides the holders before one is picked, so that a second call
  // does not leave two of them showing.
  currentHolder = nullptr;
  for (const auto& ref : directorHolders) {
    DirectorHolder* holder = ref.Get();
    if (!holder) continue;
    holder->SetUp();
    holder->Object().SetActive(false);
  }
  // With 0 stars, or more stars than holders, none is shown and UpdateAnimation has nothing to
  // play. Otherwise 3 stars pick index 2.
  if (stars <= 0 || stars > static_cast<int>(directorHolders.size())) return;
  if (DirectorHolder* holder = directorHolders[static_cast<std::size_t>(stars - 1)].Get()) {
    holder->Object().SetActive(true);
    currentHolder = holder;
  }
}

// UpdateStars calls this on each update for each star already reached, so the same index arrives
// many times.
void ClearResultPerformanceView::UpdateAnimation(int index) {
  if (DirectorHolder* holder = currentHolder.Get()) holder->Play(index);
}

void ClearResultPerformanceView::Describe(engine::Describer<ClearResultPerformanceView>& d) {
  d.Field("directorHolders", &ClearResultPerformanceView::directorHolders);
}

// ---- shipment boxes ----

void ResultShipmentBox::SetCount(int count) {
  if (engine::ui::Text* text = counter.Get()) text->text = std::to_string(count);
}

void ResultShipmentBox::Describe(engine::Describer<ResultShipmentBox>& d) {
  d.Field("counter", &ResultShipmentBox::counter).Required();
}

void ResultShipmentBoxView::BindData::Describe(engine::Describer<BindData>& d) {
  d.Field("itemType", &BindData::itemType);
  d.Field("prefab", &BindData::prefab).Required();
}

void ResultShipmentBoxView::CreateBox(const Prefab& prefab, int count) {
  // An unset prefab adds nothing to the list, so the row closes up instead of keeping a gap.
  if (!prefab) return;
  engine::SceneObject& box = prefab.Instantiate(&Object());
  if (ResultShipmentBox* view = box.GetComponent<ResultShipmentBox>()) view->SetCount(count);
  // The order of this list is the order of the boxes from left to right.
  created.push_back(&box);
}

void ResultShipmentBoxView::LayOutRow() {
  const float n = static_cast<float>(created.size());
  for (std::size_t i = 0; i < created.size(); ++i) {
    engine::SceneObject* box = created[i].Get();
    if (!box) continue;
    // Centres the row on this object: at a spacing of 100, three boxes stand at -100, 0 and 100,
    // and two at -50 and 50.
    if (auto* rect = box->GetComponent<engine::ui::RectTransform>())
      rect->anchoredPosition = {(static_cast<float>(i) - (n - 1) / 2) * spacing, 0};
  }
}

// Adds the boxes in a fixed order, crop, fish and animal, then fever. The first three appear only
// if the stage's orders ask for that kind and a template is bound to it, and a count of 0 still
// gets its box. The fever box does not depend on the orders.
void ResultShipmentBoxView::SetInfo(const StageData& stageData, const GameDataRepository::ResultData& result) {
  std::vector<ItemType> kinds;
  // Without an order list the kinds stay empty and only the fever box can appear.
  if (stageData.orderListData) kinds = stageData.orderListData->OrderTypeList();
  const auto has = [&](ItemType type) { return std::find(kinds.begin(), kinds.end(), type) != kinds.end(); };
  const auto templateOf = [&](ItemType type) -> const Prefab* {
    for (const BindData& data : boxDataList)
      if (data.itemType == type) return &data.prefab;
    return nullptr;
  };
  const std::pair<ItemType, int> rows[] = {{ItemType::Crop, result.harvestCountPlant},
                                           {ItemType::FishTank, result.harvestCountFish},
                                           {ItemType::AnimalSpawned, result.harvestCountAnimal}};
  for (const auto& [type, count] : rows)
    if (has(type))
      if (const Prefab* prefab = templateOf(type)) CreateBox(*prefab, count);
  CreateBox(feverBoxPrefab, result.harvestCountFever);
  LayOutRow();
}

void ResultShipmentBoxView::Describe(engine::Describer<ResultShipmentBoxView>& d) {
  d.Field("boxDataList", &ResultShipmentBoxView::boxDataList);
  d.Field("feverBoxPrefab", &ResultShipmentBoxView::feverBoxPrefab).Required();
  d.Field("spacing", &ResultShipmentBoxView::spacing);
}

// ---- the screen ----

void ResultView::OnEnable() {
  // The game stands still behind the result, which is why the timers and the score tween on this
  // screen run on real time.
  if (PauseManager* pause = PauseManager::Instance(); pause && !pause->IsPause()) pause->Pause();
}

void ResultView::OnDisable() {
  // Listeners, timers and the tween end first, so that no delayed sound or timeline starts after
  // the screen has gone.
  disposables.Clear();
  scoreTween.Kill();
  if (drumRoll) {
    if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(drumRoll, true);
    drumRoll = nullptr;
  }
  if (PauseManager* pause = PauseManager::Instance(); pause && pause->IsPause()) pause->UnPause(false);
  if (NaviFrameManager* navi = NaviFrameManager::Instance())
    navi->RemoveNaviFrame(NaviFrameManager::NaviFrameItemType::Close);
  // Leaving before the jingle has ended still asks for the menu music.
  PlayPreviousBGM();
}

void ResultView::SetUpOnStart() {
  if (DirectorHolder* praise = praisePlayableDirectorHolder.Get()) praise->SetUp();

  GameDataRepository* repository = GameDataRepository::Instance();
  // Without a repository the default result is shown instead.
  const GameDataRepository::ResultData result = repository ? repository->Result : GameDataRepository::ResultData{};
  isSucceed = result.currentStarCount > 0;
  score = static_cast<float>(result.currentScore);

  const GameStageHolder* holder = GameStageHolder::Instance();
  stage = holder ? holder->CurrentStage() : nullptr;
  const int players = ResultPlayerCount();
  // Without a stage the multiplier is 1, the borders show as 0, and the stars and bars are left
  // alone.
  multiplier = stage ? stage->multiplierData.GetScoreMultiplier(players) : 1;
  if (holder) {
    if (LocalizedTextSetter* name = stageText.Get()) name->ReplaceTextId(holder->CurrentStageFieldTextId());
    if (engine::ui::Text* index = stageIndexText.Get()) index->text = holder->CurrentStageIndexText();
  }

  displayedScore = 0;
  TweenScore(score, result.currentStarCount, displayedScoreTweenDuration, false);
  // The stars start hidden and are switched on one by one by UpdateStars as the count passes their
  // borders.
  for (const auto& s : star)
    if (engine::SceneObject* object = s.Get()) object->SetActive(false);

  const DebugGameData* debug = DebugGameData::Instance();
  // When play came from the debug stage list, the score just made is shown as the high score and
  // the stored table is not read.
  if (engine::Engine::Get().IsDevelopment() && debug && debug->IsUseStageSelectView()) {
    displayedHighScore = score;
  } else if (repository) {
    // The selected stage and the player count are both counted from 1, the tables from 0: stage 3
    // with 2 players reads entry 2 and, within it, score 1. A stage outside the table leaves
    // displayedHighScore as it was.
    const int stageIndex = repository->SelectStage() - 1;
    const auto& highScores = repository->HighScore();
    if (stageIndex >= 0 && stageIndex < static_cast<int>(highScores.size()))
      displayedHighScore = static_cast<float>(
          highScores[static_cast<std::size_t>(stageIndex)].highScore[static_cast<std::size_t>(players - 1)]);
  }
  if (engine::ui::Text* high = highScoreText.Get()) high->text = Whole(displayedHighScore);
  isNewRecord = result.isNewRecord;

  if (ClearResultPerformanceView* clear = clearPerformanceView.Get()) clear->SetUp(result.currentStarCount);

  MenuCommonView::SetUpOnStart();
  SelectFirstItem(items);
  if (NaviFrameManager* navi = NaviFrameManager::Instance())
    navi->SetNaviFrame(NaviFrameManager::NaviFrameItemType::Close);

  // Fills as many texts as there are both texts and borders. GetScoreBorder counts stars from 1,
  // hence i + 1.
  for (int i = 0; i < static_cast<int>(borderScoreTexts.size()) && i < StageData::ScoreBorderCount; ++i)
    if (engine::ui::Text* text = borderScoreTexts[static_cast<std::size_t>(i)].Get())
      text->text = stage ? std::to_string(GameScoreUtility::GetScoreBorder(*stage, i + 1, multiplier)) : "0";

  if (stage)
    if (ResultShipmentBoxView* boxes = shipmentBoxView.Get()) boxes->SetInfo(*stage, result);

  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (engine::ui::Text* text = scoreText.Get()) text->text = Whole(displayedScore);
    UpdateStars();
    UpdateBars();
  });
  // Until this time has passed Quit does not leave the screen, so a press carried over from play
  // cannot skip the result.
  engine::rx::Timer(disableInputTime, engine::rx::TimeKind::Real).Subscribe(disposables, [this] {
    isEnableClose = true;
  });

  // Cleared before the jingle starts; PlayPreviousBGM sets it, and Quit does not leave before
  // that.
  isPlayedPreviousBGM = false;
  soundWaiter.PlayBgmAsObservable(isSucceed ? StageClearJingle : StageFailedJingle, 0, 0, 0)
      .Subscribe(disposables, [this](engine::rx::Unit) { PlayPreviousBGM(); });
}

// The stage's border scaled for the number of players: 1000 with a multiplier of 2 becomes 2000.
// Without a stage, or for an index out of range, it is 0, at which UpdateBars stops.
float ResultView::Border(int i) const {
  if (!stage || i < 0 || i >= StageData::ScoreBorderCount) return 0;
  return static_cast<float>(stage->borderScore[static_cast<std::size_t>(i)]) * multiplier;
}

void ResultView::UpdateStars() {
  // Without a stage each border would be 0 and the stars would all light up at a score of 0.
  if (!stage) return;
  for (int i = 0; i < static_cast<int>(star.size()) && i < StageData::ScoreBorderCount; ++i) {
    // Stars are only switched on here, not off, so one that is reached stays lit.
    if (displayedScore < Border(i)) continue;
    if (engine::SceneObject* object = star[static_cast<std::size_t>(i)].Get()) object->SetActive(true);
    if (ClearResultPerformanceView* clear = clearPerformanceView.Get()) clear->UpdateAnimation(i);
  }
}

// Each bar covers the stretch between two borders. With borders of 100 and 300 and 200 points
// shown, the first bar is full and the second stands at (200 - 100) / (300 - 100) = 0.5.
void ResultView::UpdateBars() {
  float lower = 0;
  for (int i = 0; i < static_cast<int>(bars.size()) && i < StageData::ScoreBorderCount; ++i) {
    const float upper = Border(i);
    if (upper <= 0) return;
    const float fill = std::clamp((displayedScore - lower) / (upper - lower), 0.0f, 1.0f);
    if (engine::ui::Image* bar = bars[static_cast<std::size_t>(i)].Get()) bar->fillAmount = fill;
    // The bars after one that is not yet full have nothing to show and are not touched.
    if (fill < 1) return;
    lower = upper;
  }
}

void ResultView::TweenScore(float target, int starCount, float duration, bool isSkip) {
  // A skip brings the finish event forward to now, and the completion below leaves it out, so that
  // the skipping tween does not raise it again.
  if (isSkip) {
    TweenScoreFinishEvent(starCount);
  } else if (target > 0 && !drumRoll) {
    if (SEPlayer* se = SEPlayer::Instance())
      se->PlayClipSet(
          DrumRollSE, true, [this](const SEPlayer::HolderPtr& h) { drumRoll = h; }, nullptr);
  }
  // The new tween replaces the running one and starts from the score shown at that moment:
  // skipping at 400 of 1000 runs on from 400 without a jump.
  scoreTween.Kill(false);
  scoreTween = engine::tween::Value(this, displayedScore, target, duration, [this](float v) { displayedScore = v; })
                   .SetEase(displayedScoreTweenEaseType)
                   .SetUnscaled()
                   .OnComplete([this, starCount, isSkip] {
                     if (!isSkip) TweenScoreFinishEvent(starCount);
                     // Empties the handle, by which Quit tells whether the score is still
                     // counting.
                     scoreTween = {};
                   });
}

// Starts what follows the count. The sound and the timeline have delays of their own, both
// measured from this call, so either may come first.
void ResultView::TweenScoreFinishEvent(int starCount) {
  if (drumRoll) {
    if (SEPlayer* se = SEPlayer::Instance()) se->StopPlay(drumRoll, true);
    drumRoll = nullptr;
  }
  if (isNewRecord)
    if (auto* director = newRecordPlayableDirector.Get()) director->Play();
  engine::rx::Timer(praiseSoundDelay, engine::rx::TimeKind::Real).Subscribe(disposables, [this] {
    SEPlayer::Play(isSucceed ? PraiseSE : FailedSE);
  });
  const float delay = isSucceed ? clearEffectDelay : failedEffectDelay;
  engine::rx::Timer(delay, engine::rx::TimeKind::Real).Subscribe(disposables, [this, starCount] {
    if (isSucceed) {
      if (auto* director = clearPlayableDirector.Get()) director->Play();
      // Star counts start at 1 and the holder's index at 0, so 3 stars play index 2. Success means
      // at least one star, which keeps the index from going below 0.
      if (DirectorHolder* praise = praisePlayableDirectorHolder.Get()) praise->Play(starCount - 1);
    } else if (auto* director = failedPlayableDirector.Get()) {
      director->Play();
    }
  });
}

void ResultView::PlayPreviousBGM() {
  if (BGMPlayer* bgm = BGMPlayer::Instance()) bgm->Play(SoundFileNameHelper::MenuBGM, 0, 0.5f, 0, true);
  // Set even without a music player, as Quit would otherwise wait for it for good.
  isPlayedPreviousBGM = true;
}

// Does one of two things. While the score is counting, the first call shortens the count and
// further calls are ignored until the short tween ends. After that it leaves, but only once the
// minimum time has passed and the menu music has been asked for.
void ResultView::Quit() {
  if (scoreTween.IsActive()) {
    if (!isSkipped) {
      isSkipped = true;
      GameDataRepository* repository = GameDataRepository::Instance();
      TweenScore(score, repository ? repository->Result.currentStarCount : 0, displayedScoreTweenSkipDuration, true);
    }
    return;
  }
  if (!isEnableClose || !isPlayedPreviousBGM) return;
  SEPlayer::Play(SoundFileNameHelper::DecisionSE);
  if (SimpleSceneLoader* loader = resultHelperSproutlingEffectSceneLoader.Get()) loader->AddScene();
}

void ResultView::Describe(engine::Describer<ResultView>& d) {
  MenuCommonView::Describe(d);
  d.Field("stageText", &ResultView::stageText);
  d.Field("stageIndexText", &ResultView::stageIndexText);
  d.Field("star", &ResultView::star);
  d.Field("borderScoreTexts", &ResultView::borderScoreTexts);
  d.Field("bars", &ResultView::bars);
  // The two score texts and the loader of the energy screen are marked Required, the latter being
  // the only way on from here; the other references are checked for null where they are used.
  d.Field("scoreText", &ResultView::scoreText).Required();
  d.Field("highScoreText", &ResultView::highScoreText).Required();
  d.Field("shipmentBoxView", &ResultView::shipmentBoxView);
  d.Field("clearPerformanceView", &ResultView::clearPerformanceView);
  d.Field("clearPlayableDirector", &ResultView::clearPlayableDirector);
  d.Field("failedPlayableDirector", &ResultView::failedPlayableDirector);
  d.Field("newRecordPlayableDirector", &ResultView::newRecordPlayableDirector);
  d.Field("resultHelperSproutlingEffectSceneLoader", &ResultView::resultHelperSproutlingEffectSceneLoader).Required();
  d.Field("praisePlayableDirectorHolder", &ResultView::praisePlayableDirectorHolder);
  d.Field("displayedScoreTweenDuration", &ResultView::displayedScoreTweenDuration);
  d.Field("displayedScoreTweenSkipDuration", &ResultView::displayedScoreTweenSkipDuration);
  d.Field("disableInputTime", &ResultView::disableInputTime);
  d.Field("displayedScoreTweenEaseType", &ResultView::displayedScoreTweenEaseType);
  d.Field("clearEffectDelay", &ResultView::clearEffectDelay);
  d.Field("failedEffectDelay", &ResultView::failedEffectDelay);
  d.Field("praiseSoundDelay", &ResultView::praiseSoundDelay);
  d.Operation("Quit", &ResultView::Quit);
}

}  // namespace CorvatApp::Harvest
