/*
 * Runs the fever cycle of a play through three subscriptions that SetUp renews. A harvest in
 * normal play becomes points on the gauge; the gauge's change leads to the check that starts fever
 * and unlocks achievements; a per-frame countdown then returns the mode to Normal. The changing
 * state lives in the FeverModeData of GameData, while the controller holds just its tuning data
 * and subscriptions.
 */
#include "framework/stage/fever/fever_mode_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"
#include "framework/stage/tuning/game_data_fever_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace {
// Used when no tuning data is assigned, so that Fever() and Effect() can always return a
// reference.
const GameDataFeverData defaultFever;
const GameDataSproutlingEffectData defaultEffect;

// Tested at each event rather than when subscribing, so gauge and countdown both stand still
// whenever the mode is not Playing.
bool IsCounting(const GameData& data, FeverModeData::Mode fever) {
  return data.Mode().Value() == GameMode::Playing && data.FeverData().FeverMode().Value() == fever;
}
}  // namespace

void FeverModeController::Describe(engine::Describer<FeverModeController>& d) {
  d.Field("sproutlingEffectData", &FeverModeController::sproutlingEffectData).Required();
  d.Field("feverData", &FeverModeController::feverData).Required();
}

const GameDataFeverData& FeverModeController::Fever() const {
  return feverData ? *feverData : defaultFever;
}

const GameDataSproutlingEffectData& FeverModeController::Effect() const {
  return sproutlingEffectData ? *sproutlingEffectData : defaultEffect;
}

void FeverModeController::SetUp(GameData& gameData) {
  // Without this a retry would count each harvest twice.
  disposables.Clear();
  GameData* data = &gameData;
  using Mode = FeverModeData::Mode;
  data->Order()
      .OnHarvest()
      .Where([data](const HarvestItemPtr&) { return IsCounting(*data, Mode::Normal); })
      .Subscribe(disposables, [this, data](const HarvestItemPtr& item) {
        const float points = ConvertToFeverPoint(*data, *item);
        if (points > 0) AddFeverPoint(data->FeverData(), points);
      });
  // Starting fever sets the gauge to 0 while the mode is still Normal, so this handler is entered
  // again from within itself; 0 is below a positive maximum, and the inner check ends there.
  data->FeverData()
      .FeverPoint()
      .AsObservable()
      .Where([data](float) { return IsCounting(*data, Mode::Normal); })
      .Subscribe(disposables, [this, data] { CheckFeverPoint(data->FeverData(), *data); });
  engine::rx::EveryUpdate()
      .Where([data](engine::rx::Unit) { return IsCounting(*data, Mode::Fever); })
      .Subscribe(disposables, [data] { CountDown(data->FeverData(), engine::Time::Delta()); });
}

bool FeverModeController::IsSpecialItem(const HarvestItemData& item, float& point) const {
  for (const auto& special : Fever().SpecialItemList()) {
    // Compares the item references, not their contents. The first entry that matches wins, and an
    // entry without an item matches nothing, even a block without one.
    if (special.item && special.item == item.item) {
      point = special.point;
      return true;
    }
  }
  point = 0;
  return false;
}

float FeverModeController::ConvertToFeverPoint(const GameData& gameData, const HarvestItemData& item) const {
  if (!item.resultData) return 0;
  const GameDataFeverData& f = Fever();
  const float rate = HasFlag(gameData.SproutlingEffectFlags(), HelperSproutlingEffectFlag::PowerPlus)
                         ? Effect().AdditionalGaugeRate()
                         : 1.0f;
  const float unit = GameDataFeverData::AddPointUnit;
  const float n = static_cast<float>(item.resultData->harvestCount);
  const float o = static_cast<float>(item.resultData->overCount);
  float special = 0;
  // Special items leave here, so the result type has no effect on their points.
  if (IsSpecialItem(item, special)) return rate * special * n;
  switch (item.resultData->resultType) {
    case HarvestResultType::Default:
    case HarvestResultType::OneShot: return rate * (unit * n * f.PowerDefault());
    case HarvestResultType::OutOfOrder: return rate * (f.PowerOutOfOrder() * unit * n);
    // Only the surplus earns the over rate: with n = 10 and o = 4, four items count at
    // PowerOverOrder and six at PowerDefault. This relies on o not exceeding n.
    case HarvestResultType::Over: return rate * (unit * o * f.PowerOverOrder() + unit * (n - o) * f.PowerDefault());
    case HarvestResultType::OneShotOver:
      return rate * (unit * o * f.PowerOneShotOverOrder() + unit * (n - o) * f.PowerDefault());
    default: return 0;
  }
}

void FeverModeController::AddFeverPoint(FeverModeData& fever, float addPoint) const {
  // Points above the maximum are lost: with a maximum of 100, 95 plus 10 gives 100.
  fever.SetFeverPoint(std::min(fever.FeverPoint().Value() + addPoint, Fever().FeverPointMax()));
}

void FeverModeController::CheckFeverPoint(FeverModeData& fever, GameData& gameData) const {
  if (fever.FeverPoint().Value() < Fever().FeverPointMax()) return;
  // Must precede the achievements, because it raises the fever counts they are judged by.
  fever.DoFeverMode(Fever().FeverModeDuration());
  UnlockAchievementProc(fever, gameData);
}

void FeverModeController::UnlockAchievementProc(const FeverModeData& fever, const GameData& gameData) const {
  StageRecorder& records = StageRecorder::Current();
  auto unlockOnce = [&records](StageAchievement id) {
    if (!records.IsUnlocked(id)) records.Unlock(id, -1);
  };
  // The count already includes the fever just started, so this is met from the fifth fever of a
  // play.
  if (fever.FeverCount() > 4) unlockOnce(StageAchievement::GroovySproutling);
  if (gameData.GameLeftTime().Value() <= 1.0f) unlockOnce(StageAchievement::LastChance);
  if (records.GameFeverCount() >= 100) unlockOnce(StageAchievement::FarmFestival);
}

void FeverModeController::CountDown(FeverModeData& fever, float deltaTime) {
  // Held at 0 when a frame overshoots: 0.01 left and a step of 0.016 gives 0, which is announced
  // before the mode turns to Normal.
  const float t = std::max(0.0f, fever.LeftTime().Value() - deltaTime);
  fever.SetLeftTime(t);
  if (t <= 0) fever.SetFeverMode(FeverModeData::Mode::Normal);
}

}  // namespace CorvatApp::Harvest
