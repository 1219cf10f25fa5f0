/*
 * Fills the panel that describes a stage before entry and lets the players reserve helper effects
 * for it. SetStageData hands the stage to three boards: area, border scores and boxes.
 * SetHelperFlag changes the reserve in the repository, and the energy display polls that reserve
 * every frame, so the two never call each other. The effect buttons read their state from the same
 * reserve and open a timed info window on a long press. RequestEntry and CancelConfirm pass the
 * decision on to the world map view.
 */
#include "framework/worldmap/map_stage_info_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/input/input_mapping.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/menu/menu_items.h"
#include "framework/save/game_data_repository.h"
#include "framework/sound/se_player.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/text/localized_setters.h"
#include "framework/worldmap/map_rules.h"
#include "framework/worldmap/world_map_view.h"

namespace CorvatApp::Harvest {

namespace {

// An unset group is skipped, so views may leave out parts of their layout.
void SetAlpha(engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
  if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = alpha;
}

// Without a repository every effect counts as locked.
bool IsUnlocked(HelperSproutlingEffectFlag flag) {
  GameDataRepository* progress = GameDataRepository::Instance();
  return progress && HasFlag(progress->SproutlingUnlockFlag(), flag);
}

}  // namespace

// ---- boards ----

void MapStageInfoBoardAreaView::SetStageInfoBoardAreaType(GameStageType stageType) {
  // Icon and caption are chosen together and applied only after the switch, so the sign cannot
  // show the picture of one area with the name of another. A stage type without a case returns
  // early and leaves both as they were.
  const engine::Sprite* icon = nullptr;
  const char* id = nullptr;
  switch (stageType) {
    case GameStageType::Farm:
      icon = stageInfoBoardAreaTypeIcon_Farm;
      id = stageInfoBoardAreaTypeTextId_Farm;
      break;
    case GameStageType::Beach:
      icon = stageInfoBoardAreaTypeIcon_Beach;
      id = stageInfoBoardAreaTypeTextId_Beach;
      break;
    case GameStageType::Underground:
      icon = stageInfoBoardAreaTypeIcon_Underground;
      id = stageInfoBoardAreaTypeTextId_Underground;
      break;
    case GameStageType::Sky:
      icon = stageInfoBoardAreaTypeIcon_Sky;
      id = stageInfoBoardAreaTypeTextId_Sky;
      break;
    default: return;
  }
  for (auto& image : stageInfoBoardAreaTypeIcons)
    if (engine::ui::Image* i = image.Get()) i->sprite = icon;
  if (LocalizedTextSetter* t = stageInfoBoardAreaTypeText.Get()) t->ReplaceTextId(id);
}

void MapStageInfoBoardAreaView::ActivateChallengeStage(bool isChallengeStage) {
  if (engine::ui::Image* i = challengeStage.Get()) i->SetEnabled(isChallengeStage);
}

void MapStageInfoBoardAreaView::Describe(engine::Describer<MapStageInfoBoardAreaView>& d) {
  d.Field("stageInfoBoardAreaTypeText", &MapStageInfoBoardAreaView::stageInfoBoardAreaTypeText);
  d.Field("stageInfoBoardAreaTypeIcons", &MapStageInfoBoardAreaView::stageInfoBoardAreaTypeIcons);
  d.Field("stageInfoBoardAreaTypeIcon_Farm", &MapStageInfoBoardAreaView::stageInfoBoardAreaTypeIcon_Farm);
  d.Field("stageInfoBoardAreaTypeIcon_Beach", &MapStageInfoBoardAreaView::stageInfoBoardAreaTypeIcon_Beach);
  d.Field("stageInfoBoardAreaTypeIcon_Underground", &MapStageInfoBoardAreaView::stageInfoBoardAreaTypeIcon_Underground);
  d.Field("stageInfoBoardAreaTypeIcon_Sky", &MapStageInfoBoardAreaView::stageInfoBoardAreaTypeIcon_Sky);
  d.Field("challengeStage", &MapStageInfoBoardAreaView::challengeStage);
}

void MapStageInfoBoardBorderScoreView::UpdateBorderScore(const StageData& stageData, int index) {
  // The index counts from 0 and the multiplier is asked for by number of players: SetStageData
  // passes 1 for 2 players, and the lookup is made with 2 again.
  const float multiplier = stageData.multiplierData.GetScoreMultiplier(index + 1);
  // Ranks count from 1 and texts from 0, so rank 1 goes to the first text. The loop ends at the
  // shorter of the two, so a layout with fewer texts shows only the lower rank numbers.
  for (int k = 1; k <= GameScore::RankMax && k <= static_cast<int>(stageInfoBorderScoreTexts.size()); ++k)
    if (engine::ui::Text* t = stageInfoBorderScoreTexts[k - 1].Get())
      t->text = fmt::format("{}", GameScoreUtility::GetScoreBorder(stageData, k, multiplier));
}

void MapStageInfoBoardBorderScoreView::Describe(engine::Describer<MapStageInfoBoardBorderScoreView>& d) {
  d.Field("stageInfoBorderScoreTexts", &MapStageInfoBoardBorderScoreView::stageInfoBorderScoreTexts);
}

// Keeps each of the three box kinds once, in the order first met, and drops other item types.
// Orders of Crop, FishTank, Crop give Crop, FishTank. The result therefore holds at most three
// entries.
std::vector<ItemType> MapStageInfoBoardBoxView::BoxKinds(const std::vector<ItemType>& orderTypeList) {
  std::vector<ItemType> kinds;
  for (ItemType t : orderTypeList)
    if ((t == ItemType::Crop || t == ItemType::AnimalSpawned || t == ItemType::FishTank) &&
        std::find(kinds.begin(), kinds.end(), t) == kinds.end())
      kinds.push_back(t);
  return kinds;
}

// Each set is the layout for one number of boxes: set 0 for one kind, set 1 for two, and so on.
// With Crop and FishTank, set 1 is shown and its first two children get the crop and fish
// pictures.
void MapStageInfoBoardBoxView::UpdateBox(const StageData& stageData) {
  std::vector<ItemType> kinds =
      stageData.orderListData ? BoxKinds(stageData.orderListData->OrderTypeList()) : std::vector<ItemType>{};
  // All sets are hidden before the count is checked, so a stage without order data, or with more
  // kinds than there are sets, shows no boxes instead of those of the stage before.
  for (auto& set : stageInfoBoxSets)
    if (engine::SceneObject* s = set.Get()) s->SetActive(false);
  if (kinds.empty() || kinds.size() > stageInfoBoxSets.size()) return;
  engine::SceneObject* set = stageInfoBoxSets[kinds.size() - 1].Get();
  if (!set) return;
  set->SetActive(true);
  for (std::size_t i = 0; i < kinds.size() && i < set->ChildCount(); ++i) {
    auto* image = set->Child(i).GetComponent<engine::ui::Image>();
    if (!image) continue;
    // BoxKinds lets only three types through, so what is neither crop nor fish tank here is
    // AnimalSpawned.
    image->sprite = kinds[i] == ItemType::Crop       ? boxSpriteCrop
                    : kinds[i] == ItemType::FishTank ? boxSpriteFish
                                                     : boxSpriteAnimal;
  }
}

void MapStageInfoBoardBoxView::Describe(engine::Describer<MapStageInfoBoardBoxView>& d) {
  d.Field("stageInfoBoxSets", &MapStageInfoBoardBoxView::stageInfoBoxSets);
  d.Field("boxSpriteCrop", &MapStageInfoBoardBoxView::boxSpriteCrop);
  d.Field("boxSpriteFish", &MapStageInfoBoardBoxView::boxSpriteFish);
  d.Field("boxSpriteAnimal", &MapStageInfoBoardBoxView::boxSpriteAnimal);
}

// ---- helper effect buttons ----

void MapHelperSproutlingEffectInfoView::OnEnable() {
  // The window is hidden by alpha alone; its object stays active. This also clears a window that
  // was still up when the view was last disabled.
  SetAlpha(skillInfoWindowRoot, 0);
}

void MapHelperSproutlingEffectInfoView::Show(HelperSproutlingEffectFlag flag) {
  // The close routine of an earlier press must be stopped first; otherwise it would hide the
  // window partway through this showing. Each press thus gets the full showDuration.
  closeProc.Stop();
  SetAlpha(skillInfoWindowRoot, 1);
  // Picks both the frame and the text: a locked effect shows the lock window with the matching
  // InfoLock text, an unlocked one the plain window with its Info text.
  const bool unlocked = IsUnlocked(flag);
  SetAlpha(skillInfoWindowLock, unlocked ? 0 : 1);
  SetAlpha(skillInfoWindow, unlocked ? 1 : 0);
  const char* id = nullptr;
  switch (flag) {
    case HelperSproutlingEffectFlag::TimerPlus:
      id = unlocked ? TextID_HelperSproutlingEffectInfo_TimerPlus : TextID_HelperSproutlingEffectInfoLock_TimerPlus;
      break;
    case HelperSproutlingEffectFlag::PowerPlus:
      id = unlocked ? TextID_HelperSproutlingEffectInfo_PowerPlus : TextID_HelperSproutlingEffectInfoLock_PowerPlus;
      break;
    case HelperSproutlingEffectFlag::GoddessBless:
      id = unlocked ? TextID_HelperSproutlingEffectInfo_GoddessBless
                    : TextID_HelperSproutlingEffectInfoLock_GoddessBless;
      break;
    default: break;
  }
  // A flag without a case leaves the previous text in place, though the window still opens.
  if (id)
    if (LocalizedTextSetter* t = skillInfoText.Get()) t->ReplaceTextId(id);
  if (engine::anim::TimelinePlayer* director = infoDirector.Get()) director->Play();
  // The handle is kept so that the next Show can stop this routine.
  closeProc = StartRoutine(CloseProc(showDuration));
}

engine::rx::Routine MapHelperSproutlingEffectInfoView::CloseProc(float duration) {
  co_await engine::rx::WaitSeconds(duration);
  // Hiding the root is enough, because Show sets the two inner windows again each time.
  SetAlpha(skillInfoWindowRoot, 0);
}

void MapHelperSproutlingEffectInfoView::Describe(engine::Describer<MapHelperSproutlingEffectInfoView>& d) {
  d.Field("skillInfoWindowRoot", &MapHelperSproutlingEffectInfoView::skillInfoWindowRoot);
  d.Field("skillInfoWindowLock", &MapHelperSproutlingEffectInfoView::skillInfoWindowLock);
  d.Field("skillInfoWindow", &MapHelperSproutlingEffectInfoView::skillInfoWindow);
  d.Field("skillInfoText", &MapHelperSproutlingEffectInfoView::skillInfoText);
  d.Field("showDuration", &MapHelperSproutlingEffectInfoView::showDuration);
  d.Field("infoDirector", &MapHelperSproutlingEffectInfoView::infoDirector);
}

void MapHelperSproutlingEffectView::OnStart() {
  // The cost is written once, at start; without helper data it reads 0.
  if (engine::ui::Text* t = pointText.Get())
    t->text = fmt::format("{}", helperData ? helperData->GetEffectConsumption(helperSproutlingEffectFlag) : 0);
  // The info window opens for locked effects too, since Show picks the lock text for them. The
  // subscription is bound to this component's lifetime because the callback captures this.
  if (MenuItemSingleButton* b = button.Get())
    b->OnLongPressedAsObservable().Subscribe(Lifetime(), [this](int) {
      if (MapHelperSproutlingEffectInfoView* info = mapHelperSproutlingEffectInfoView.Get())
        info->Show(helperSproutlingEffectFlag);
    });
  UpdateHelperSproutlingEffectState();
}

// The unlock flag is tested before the reserve, so a locked effect shows Lock even if its reserve
// flag is set. Unlocked and reserved gives On, unlocked and not reserved gives Off. The groups are
// touched only when the state differs from the one last set.
void MapHelperSproutlingEffectView::UpdateHelperSproutlingEffectState() {
  State s = State::Lock;
  if (IsUnlocked(helperSproutlingEffectFlag)) {
    GameDataRepository* progress = GameDataRepository::Instance();
    s = progress && HasFlag(progress->HelperSproutlingReserve.flags, helperSproutlingEffectFlag) ? State::On
                                                                                                 : State::Off;
  }
  if (s != rpState) SetState(s);
}

void MapHelperSproutlingEffectView::SetState(State state) {
  rpState = state;
  // None is only recorded; the pictures stay as they are.
  if (state == State::None) return;
  const bool on = state == State::On;
  // The frames know only on and off, so Lock shares the off frames. Of the three skill icons
  // exactly one is visible: for Lock the lock icon has alpha 1, the other two 0, and the energy
  // icon is hidden as well.
  SetAlpha(unSelectFrameOff, on ? 0 : 1);
  SetAlpha(unSelectFrameOn, on ? 1 : 0);
  SetAlpha(selectFrameOff, on ? 0 : 1);
  SetAlpha(selectFrameOn, on ? 1 : 0);
  SetAlpha(skillIconLock, state == State::Lock ? 1 : 0);
  SetAlpha(skillIconOff, state == State::Off ? 1 : 0);
  SetAlpha(skillIconOn, on ? 1 : 0);
  SetAlpha(energyCountIcon, state == State::Lock ? 0 : 1);
}

void MapHelperSproutlingEffectView::Describe(engine::Describer<MapHelperSproutlingEffectView>& d) {
  d.Field("unSelectFrameOff", &MapHelperSproutlingEffectView::unSelectFrameOff);
  d.Field("unSelectFrameOn", &MapHelperSproutlingEffectView::unSelectFrameOn);
  d.Field("selectFrameOff", &MapHelperSproutlingEffectView::selectFrameOff);
  d.Field("selectFrameOn", &MapHelperSproutlingEffectView::selectFrameOn);
  d.Field("skillIconLock", &MapHelperSproutlingEffectView::skillIconLock);
  d.Field("skillIconOff", &MapHelperSproutlingEffectView::skillIconOff);
  d.Field("skillIconOn", &MapHelperSproutlingEffectView::skillIconOn);
  d.Field("energyCountIcon", &MapHelperSproutlingEffectView::energyCountIcon);
  d.Field("pointText", &MapHelperSproutlingEffectView::pointText);
  d.Field("button", &MapHelperSproutlingEffectView::button);
  d.Field("mapHelperSproutlingEffectInfoView", &MapHelperSproutlingEffectView::mapHelperSproutlingEffectInfoView);
  d.Field("helperSproutlingEffectFlag", &MapHelperSproutlingEffectView::helperSproutlingEffectFlag);
  d.Field("helperData", &MapHelperSproutlingEffectView::helperData).Required();
}

// ---- the panel ----

void MapStageInfoView::SetUpOnStart() {
  // The back button is polled each frame but obeyed only while the panel has control, so it cannot
  // cancel after RequestEntry has switched the input off.
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (!IsEnableControl()) return;
    engine::input::InputPlayer* input =
        engine::input::InputSystem::Current().Mapping().GetPlayer(MenuCommonView::PlayerName);
    if (input && input->GetButtonDown(MenuCommonView::InputActionBack)) CancelConfirm();
  });
  SetupEventSystem();
  SetupSelector();
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { UpdateSproutlingEnergy(); });
  // The reserve is reset before the first drawing, so the panel opens with the count and bar of
  // the reset reserve and not with choices left from before.
  if (GameDataRepository* progress = GameDataRepository::Instance()) progress->ResetHelperSproutlingReserveData();
  UpdateSproutlingEnergy();
}

void MapStageInfoView::OnEnable() {
  // Runs each time the panel is enabled, so the selection starts on the first item again and not
  // where it was left. With no event system, or an empty first entry, the selection is not
  // changed.
  engine::ui::EventSystem* system = engine::ui::EventSystem::Current();
  if (system && !items.empty())
    if (MenuItemBase* first = items.front().Get()) system->SetSelected(&first->Object());
}

// Each board is optional and filled on its own, so a layout lacking one still shows the others.
// The player number counts from 1 here, while the border scores take an index from 0.
void MapStageInfoView::SetStageData(const StageData& stageData, int playerNum) {
  if (MapStageInfoBoardAreaView* area = mapStageInfoBoardAreaView.Get()) {
    area->SetStageInfoBoardAreaType(stageData.stageType);
    area->ActivateChallengeStage(stageData.IsChallengeMode());
  }
  if (MapStageInfoBoardBorderScoreView* score = mapStageInfoBoardBorderScoreView.Get())
    score->UpdateBorderScore(stageData, playerNum - 1);
  if (MapStageInfoBoardBoxView* box = mapStageInfoBoardBoxView.Get()) box->UpdateBox(stageData);
}

void MapStageInfoView::SetHelperFlag(int idx) {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  const HelperSproutlingEffectFlag flag = HelperFlagOfIndex(idx);
  auto& reserve = progress->HelperSproutlingReserve;
  // The toggle works on a copy that holds only the count and the flags; the reserve's energy
  // points are not part of it. Both values must be copied back below, or the choice would be heard
  // but not kept.
  HelperReserve r{reserve.count, reserve.flags};
  // Missing helper data makes the effect cost 0.
  const int cost = helperData ? helperData->GetEffectConsumption(flag) : 0;
  switch (ToggleHelperReserve(r, flag, progress->SproutlingUnlockFlag(), cost)) {
    // A refusal has one sound, whether the effect is locked or costs more than is left.
    case ReserveResult::Locked:
    case ReserveResult::TooExpensive: SEPlayer::Play(SkillCanNotUseSE); break;
    case ReserveResult::Removed: SEPlayer::Play(SkillUnselectSE); break;
    case ReserveResult::Added: SEPlayer::Play(SkillSelectSE); break;
  }
  reserve.count = r.count;
  reserve.flags = r.flags;
}

void MapStageInfoView::RequestEntry() {
  WorldMapView* view = worldMapView.Get();
  // The input is switched off only once the map view has accepted. If it refuses, the panel stays
  // usable and the players can try again or go back.
  if (!view || !view->RequestEntry()) return;
  SetIsEnableInput(false);
  UpdateRootCanvasGroup();
}

void MapStageInfoView::CancelConfirm() {
  if (WorldMapView* view = worldMapView.Get()) view->CancelConfirm();
}

void MapStageInfoView::OnEntry() {
  if (GameDataRepository* progress = GameDataRepository::Instance()) progress->ReplaceHelperSproutlingReserveData();
}

// Runs every frame and compares with the values last shown, so any change to the reserve appears
// without a call from whoever made it. Going from 5 to 3 rewrites the text once and plays the
// change timeline once.
void MapStageInfoView::UpdateSproutlingEnergy() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  const int count = progress->HelperSproutlingReserve.count;
  if (count != shownCount) {
    // A negative shownCount means nothing has been shown yet. It must be read before the text
    // update overwrites it, and it keeps the timeline from playing when the first count appears.
    const bool first = shownCount < 0;
    UpdateSproutlingEnergyCountText(count);
    if (!first)
      if (engine::anim::TimelinePlayer* director = sproutlingEnergyCountChangeDirector.Get()) director->Play();
  }
  const float rate = CalcSproutlingEnergyPointRate();
  // An exact comparison is enough here, since unchanged points give the very same quotient each
  // frame.
  if (rate != shownRate) UpdateSproutlingEnergyPointBarRate(rate);
}

void MapStageInfoView::UpdateSproutlingEnergyCountText(int energyCount) {
  shownCount = energyCount;
  if (engine::ui::Text* t = sproutlingEnergyCountText.Get()) t->text = fmt::format("{}", energyCount);
}

// The filled part of the bar: a quarter of EnergyPointMax gives 0.25. No repository, or points of
// zero or less, gives 0. The cast comes before the division to keep the fraction.
float MapStageInfoView::CalcSproutlingEnergyPointRate() const {
  GameDataRepository* progress = GameDataRepository::Instance();
  const int point = progress ? progress->HelperSproutlingReserve.point : 0;
  if (point <= 0) return 0;
  return static_cast<float>(point) / GameDataSproutlingEffectData::EnergyPointMax;
}

void MapStageInfoView::UpdateSproutlingEnergyPointBarRate(float energyPoint) {
  // Remembered even when no bar is set, so the caller does not come back every frame with the same
  // rate.
  shownRate = energyPoint;
  if (engine::ui::Image* bar = sproutlingEnergyPointBar.Get()) bar->fillAmount = energyPoint;
}

void MapStageInfoView::Describe(engine::Describer<MapStageInfoView>& d) {
  // A static Describe does not call the base class's by itself; without this line the fields
  // described there would be missing.
  MenuCommonView::Describe(d);
  d.Field("worldMapView", &MapStageInfoView::worldMapView).Required();
  d.Field("mapStageInfoBoardAreaView", &MapStageInfoView::mapStageInfoBoardAreaView);
  d.Field("mapStageInfoBoardBorderScoreView", &MapStageInfoView::mapStageInfoBoardBorderScoreView);
  d.Field("mapStageInfoBoardBoxView", &MapStageInfoView::mapStageInfoBoardBoxView);
  d.Field("sproutlingEnergyCountText", &MapStageInfoView::sproutlingEnergyCountText);
  d.Field("sproutlingEnergyPointBar", &MapStageInfoView::sproutlingEnergyPointBar);
  d.Field("helperData", &MapStageInfoView::helperData).Required();
  d.Field("sproutlingEnergyCountChangeDirector", &MapStageInfoView::sproutlingEnergyCountChangeDirector);
  d.Operation("SetHelperFlag", &MapStageInfoView::SetHelperFlag);
  d.Operation("RequestEntry", &MapStageInfoView::RequestEntry);
  d.Operation("CancelConfirm", &MapStageInfoView::CancelConfirm);
}

}  // namespace CorvatApp::Harvest
