/*
 * Changes the running game for debugging through its singletons. They are looked up when needed
 * and may be absent, in which case the action or its part is skipped. Some actions write to the
 * game data repository, others send an event through DebugGameData and leave the effect to its
 * subscribers; the two clear actions do both and then reload the map. The language index kept here
 * is pushed into the system settings by WatchLanguage.
 */
#include "framework/debug/debug_actions.h"

#include "engine/rx/frame.h"
#include "framework/debug_game_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/text/locale_list_data.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp {
namespace {
// True when at least one bit is shared, so a mask of several flags needs just one of them to be
// set.
bool Has(HelperSproutlingEffectFlag set, HelperSproutlingEffectFlag flag) {
  return (set & flag) != HelperSproutlingEffectFlag::None;
}
void ReloadMap(const SceneList* mapSceneList) {
  if (auto* sequencer = SceneSequencer::Instance()) sequencer->StartChangeScene(mapSceneList, true);
}
}  // namespace

bool DebugActions::IgnoreTime() {
  auto* debug = DebugGameData::Instance();
  if (!debug) return false;
  debug->SetIsIgnoreTimer(!debug->IsIgnoreTimer());
  return debug->IsIgnoreTimer();
}

void DebugActions::HightSpeedMode() {
  if (auto* t = TimeScaleManager::Instance()) {
    if (isHightSpeed) {
      t->RemoveTimeScale(HighSpeedScale);
    } else {
      t->AddTimeScale(HighSpeedScale);
    }
  }
  isHightSpeed = !isHightSpeed;
}

void DebugActions::AllStageClear(const SceneList* mapSceneList) {
  if (auto* repo = GameDataRepository::Instance()) {
    for (auto& progress : repo->GameProgress())
      progress = 100;
    for (auto& stars : repo->StarCount())
      stars = 3;
    for (auto& key : repo->KeyItemFlag())
      key = 1;
  }
  if (auto* debug = DebugGameData::Instance()) debug->onDebugFinishProduction.OnNext(0);
  // Comes last, so that the values are written before the scene change starts. It runs even when
  // there was no repository to write to.
  ReloadMap(mapSceneList);
}

void DebugActions::SelectStageClear(const SceneList* mapSceneList) {
  if (auto* debug = DebugGameData::Instance()) debug->onSelectStageClear.OnNext(0);
  auto* holder = GameStageHolder::Instance();
  if (auto* repo = GameDataRepository::Instance(); repo && holder)
    repo->WriteStageResult(holder->CurrentStageIndex(), 3, 99999, 1);
  ReloadMap(mapSceneList);
}

void DebugActions::ForceFever() {
  if (auto* debug = DebugGameData::Instance()) debug->onSelectForceFeverMode.OnNext({});
}

void DebugActions::ForceGetStar() {
  if (auto* debug = DebugGameData::Instance()) debug->onSelectForceGetStar.OnNext({});
}

void DebugActions::ForceTimeUp() {
  if (auto* debug = DebugGameData::Instance()) debug->onSelectForceTimeUp.OnNext({});
}

void DebugActions::NextLanguage() {
  int next = rpLanguageIndex.Value() + 1;
  // LanguageIndexMax itself is still used; one step past it wraps to 0.
  if (next > LanguageIndexMax) next = 0;
  rpLanguageIndex.SetValue(next);
}

std::string DebugActions::LanguageName(const LocaleListData* locales) const {
  int index = rpLanguageIndex.Value();
  if (index < 0) return "None";
  if (!locales || static_cast<std::size_t>(index) >= locales->languages.size()) return "None";
  return locales->languages[static_cast<std::size_t>(index)];
}

void DebugActions::UnlockAllHelper() {
  auto* repo = GameDataRepository::Instance();
  if (!repo) return;
  for (auto flag : {HelperSproutlingEffectFlag::TimerPlus, HelperSproutlingEffectFlag::PowerPlus,
                    HelperSproutlingEffectFlag::GoddessBless}) {
    // The unlocked set is read again on each pass, so that a flag is added to the earlier ones and
    // does not replace them.
    repo->DebugSproutlingUnlockFlag(repo->SproutlingUnlockFlag() | flag);
  }
}

void DebugActions::EnergyCountMax() {
  auto* repo = GameDataRepository::Instance();
  if (!repo) return;
  repo->DebugSproutlingEnergyCount(Harvest::GameDataSproutlingEffectData::EnergyCountMax);
  repo->DebugSproutlingEnergyPoint(0);
  repo->ResetHelperSproutlingReserveData();
}

std::string DebugActions::GetHelperStateLabel(HelperSproutlingEffectFlag flag) {
  auto* repo = GameDataRepository::Instance();
  // Locked outranks On: an effect that is reserved but not unlocked still shows Locked. Without a
  // stage holder an unlocked one shows Off.
  if (!repo || !Has(repo->SproutlingUnlockFlag(), flag)) return "Locked";
  auto* holder = GameStageHolder::Instance();
  return holder && Has(holder->SproutlingEffectFlags(), flag) ? "On" : "Off";
}

// Toggles one effect and settles its energy: with 5 in store and a cost of 2, switching on leaves
// 3 and switching off brings it back to 5. With 1 in store, switching on returns before anything
// is written.
void DebugActions::SetHelperFlag(HelperSproutlingEffectFlag flag,
                                 const Harvest::GameDataSproutlingEffectData* helperData) {
  auto* repo = GameDataRepository::Instance();
  auto* holder = GameStageHolder::Instance();
  if (!repo || !holder || !helperData || !Has(repo->SproutlingUnlockFlag(), flag)) return;
  HelperSproutlingEffectFlag reserved = holder->SproutlingEffectFlags();
  int cost = helperData->GetEffectConsumption(flag);
  int count = repo->SproutlingEnergyCount();
  if (Has(reserved, flag)) {
    count += cost;
  } else if (count < cost) {
    return;
  } else {
    count -= cost;
  }
  repo->DebugSproutlingEnergyCount(count);
  // The exclusive or flips this flag alone and leaves the other reserved effects as they were.
  holder->SetSproutlingEffectFlag(
      static_cast<HelperSproutlingEffectFlag>(static_cast<std::int32_t>(reserved) ^ static_cast<std::int32_t>(flag)));
}

// The update callback reads this object, so it must outlive the subscriptions held by `owner`.
void DebugActions::WatchLanguage(engine::rx::Disposables& owner) {
  rpLanguageIndex.AsObservable().Subscribe(owner, [](int index) {
    if (auto* settings = SystemDataRepository::Instance()) settings->SetLanguageIndex(index);
  });
  // Puts the index back when the settings were changed elsewhere, or had no instance at the time
  // of the change. An index of 0 or less is left to the subscription above.
  engine::rx::EveryUpdate().Subscribe(owner, [this] {
    int index = rpLanguageIndex.Value();
    auto* settings = SystemDataRepository::Instance();
    if (index > 0 && settings && settings->LanguageIndex() != index) settings->SetLanguageIndex(index);
  });
}

}  // namespace CorvatApp
