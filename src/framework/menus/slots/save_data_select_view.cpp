/*
 * Wires the slot screen's streams at start and turns presses, keys and drags into slot numbers on
 * two subjects. Input opens once the "Show" animation has ended and SetSlotsReady has been called,
 * in whichever order the two come. A per-frame poll remembers the slot last focused, and the
 * delete button and RestoreSelection fall back on it. The delete key, the button and a drop on the
 * trash all end in SaveDelete. Back leaves through Close and removes the scene only when the
 * closing animation reports its end.
 */
#include "framework/menus/slots/save_data_select_view.h"

#include "framework/menu/navi/navi_frame_manager.h"

#include <glm/geometric.hpp>

#include "engine/rx/frame.h"
#include "engine/ui/event_system.h"
#include "framework/menu/menu_services.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/save_records.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

namespace {

// Gives a rect's centre in screen pixels, the measure in which the slots report their dragged
// frame, so that InTrashReach can compare the two directly.
engine::Vec3 ScreenCentre(const engine::SceneObject& o) {
  if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) {
    engine::Vec2 c = rt->ScreenRect().Center();
    return {c.x, c.y, 0};
  }
  return o.Position();
}

}  // namespace

void SaveDataSelectView::SetFileInfo(const SaveDataFileInfo& info) {
  // A number outside the slot list is dropped. The sign is tested before the cast, so the size
  // comparison only ever sees a non-negative number.
  if (info.FileNo < 0 || static_cast<std::size_t>(info.FileNo) >= saveDataSelectSlots.size()) return;
  SaveDataSelectSlot* slot = saveDataSelectSlots[static_cast<std::size_t>(info.FileNo)].Get();
  if (!slot) return;
  // Exists is tested first: a file that is not there shows as empty whatever Broken says, and the
  // summary is read only for a file that is there and whole.
  if (!info.Exists) {
    slot->SetSaveDataEmpty();
  } else if (info.Broken) {
    slot->SetSaveDataBroken();
  } else {
    const SummarySaveData& s = info.Summary;
    // The last argument marks a complete file, at three stars for each stage: were StageMax 10, 29
    // stars would not be enough and 30 would.
    slot->SetSaveDataInfo(s.PlayTimeToString(), std::to_string(s.clearStage), std::to_string(s.totalStar),
                          std::to_string(s.totalKeyItem), s.totalStar >= GameSaveData::StageMax * 3);
  }
}

void SaveDataSelectView::SetUpOnStart() {
  SetupViewRootActivate();
  InsertSaveSlotButtonEvent();
  SetupEventSystem();
  SetupSelector();
  SetupCancelItem();
  InsertItemsSEEvent();
  IsAllowTransitionFadeIn = true;
  UpdateNaviFrame();
  for (std::size_t i = 0; i < saveDataSelectSlots.size(); ++i) {
    SaveDataSelectSlot* slot = saveDataSelectSlots[i].Get();
    if (!slot) continue;
    // The streams carry only a position, so each subscription keeps its own copy of the slot
    // number. An empty entry is skipped without shifting the numbers of the slots after it.
    const int index = static_cast<int>(i);
    slot->OnSlotDragAsObservable().Subscribe(disposables, [this, index](engine::Vec3 p) { SlotDrag(index, p); });
    slot->OnSlotEndDragAsObservable().Subscribe(disposables, [this, index](engine::Vec3 p) { SlotEndDrag(index, p); });
  }
  if (auto* transition = TransitionScreen::Instance()) {
    transition->SetTransitionType(TransitionScreen::TransitionType::Timeline, TransitionScreen::TransitionType::None);
  }
  // Both sizes become uniform vectors, 1.05 giving (1.05, 1.05, 1.05). SetTrashScale and
  // IsTrashInReach compare against these very vectors, so they must be filled before the first
  // drag.
  trashSelectScaleVector = engine::Vec3(trashSelectScale);
  trashUnSelectScaleVector = engine::Vec3(trashUnSelectScale);
  Show();
}

// The first entries of items must be the slot buttons in slot order, because the place in that
// list becomes the slot number sent out. The smaller of the two counts keeps the loop inside a
// shorter list.
void SaveDataSelectView::InsertSaveSlotButtonEvent() {
  const std::size_t count = std::min<std::size_t>(SaveLoadManagerModel::SaveFileCount, items.size());
  for (std::size_t i = 0; i < count; ++i) {
    MenuItemBase* item = items[i].Get();
    if (!item) continue;
    item->Object().SetActive(true);
    auto* invoker = item->GetComponent<EventInvoker>();
    if (!invoker) continue;
    const int index = static_cast<int>(i);
    invoker->events.AsObservable().Subscribe(disposables, [this, index] { onSaveFileSelect.OnNext(index); });
  }
}

void SaveDataSelectView::SetupSelector() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    // The delete button acts on the slot chosen last, wherever the focus went since.
    auto* es = engine::ui::EventSystem::Current();
    // This runs before the input check below, so the last slot is followed even while input is
    // off. Focus on anything other than a slot button leaves the remembered number as it was.
    if (engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr) {
      for (std::size_t i = 0; i < items.size() && i < SaveLoadManagerModel::SaveFileCount; ++i) {
        if (auto* item = items[i].Get(); item && &item->Object() == selected) lastSelectedSlot = static_cast<int>(i);
      }
    }
    if (!IsEnableControl()) return;
    const IMenuActionSource* input = MenuServices::Actions(PlayerName);
    if (!input) return;
    // When both buttons go down in the same frame, the decision wins and no deletion is asked for.
    if (input->GetButtonDown(InputActionDecision)) {
      engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
      if (auto* item = selected ? selected->GetComponent<MenuItemBase>() : nullptr) item->Decision();
    } else if (input->GetButtonDown(InputActionSaveDelete)) {
      SaveDelete(GetSelectIndex());
    }
  });
}

void SaveDataSelectView::UpdateNaviFrame() {
  using Item = NaviFrameManager::NaviFrameItemType;
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    TransitionScreen* transition = TransitionScreen::Instance();
    // A missing transition screen counts as finished, so the hints then depend on isShowed alone.
    naviFrameShown.SetValue((!transition || transition->finished()) && isShowed);
  });
  naviFrameShown.Changes().Subscribe(disposables, [](bool shown) {
    NaviFrameManager* hints = NaviFrameManager::Instance();
    if (!hints) return;
    for (Item kind : {Item::Back, Item::SaveDelete}) {
      if (shown) {
        hints->SetNaviFrame(kind);
      } else {
        hints->RemoveNaviFrame(kind);
      }
    }
  });
}

// The hints are also removed directly, so their removal does not hang on the subscription made in
// UpdateNaviFrame still being alive.
void SaveDataSelectView::OnDisable() {
  naviFrameShown.SetValue(false);
  if (NaviFrameManager* hints = NaviFrameManager::Instance()) {
    hints->RemoveNaviFrame(NaviFrameManager::NaviFrameItemType::Back);
    hints->RemoveNaviFrame(NaviFrameManager::NaviFrameItemType::SaveDelete);
  }
}

void SaveDataSelectView::Show() {
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Show", animation, [this] {
    isShowed = true;
    // If the slots were filled in during the animation, SetSlotsReady only set its flag and input
    // opens here. Otherwise input stays off and SetSlotsReady opens it later.
    if (slotsReady) SetIsEnableInput(true);
  });
}

void SaveDataSelectView::SetSlotsReady() {
  slotsReady = true;
  if (isShowed) SetIsEnableInput(true);
}

void SaveDataSelectView::Close() {
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Close", animation, [this] { onCloseFinished.Invoke(0); });
}

void SaveDataSelectView::Back() {
  // Subscribed before Close is called, so that the end is caught even if it comes at once. First
  // lets this reaction run a single time.
  OnClosedAsObservable().First().Subscribe(disposables, [this](int) {
    if (engine::Scene* scene = Object().GetScene()) SceneSequencer::RemoveScene(scene->Name());
    if (auto* transition = TransitionScreen::Instance()) {
      transition->SetTransitionType(TransitionScreen::TransitionType::Timeline, TransitionScreen::TransitionType::None);
      transition->StartFadeIn(0, nullptr);
    }
  });
  Close();
}

void SaveDataSelectView::SaveDelete(int slotIdx) {
  onSaveFileDelete.OnNext(slotIdx);
  if (!SEPlayer::IsNullInstance()) SEPlayer::Instance()->PlayOneShot(SoundFileNameHelper::DecisionSE);
}

// trashAreaSize is a radius around the bin's centre, its edge included. With 128, a frame 100
// pixels across and 50 up is about 112 away and in reach, while 100 and 100 is about 141 and out.
// Without a bin nothing is in reach, so a drop deletes nothing.
bool SaveDataSelectView::InTrashReach(engine::Vec3 position) const {
  const engine::SceneObject* bin = trash.Get();
  return bin && glm::distance(ScreenCentre(*bin), position) <= trashAreaSize;
}

void SaveDataSelectView::SlotDrag(int, engine::Vec3 position) {
  engine::SceneObject* bin = trash.Get();
  if (!bin) return;
  SetTrashScale(*bin, InTrashReach(position) ? trashSelectScaleVector : trashUnSelectScaleVector);
}

// The drop point is measured afresh instead of trusting the bin's present look, which may still be
// in the middle of its tween.
void SaveDataSelectView::SlotEndDrag(int slotIdx, engine::Vec3 position) {
  if (InTrashReach(position)) SaveDelete(slotIdx);
}

void SaveDataSelectView::SetTrashScale(engine::SceneObject& target, engine::Vec3 scale) {
  // Drags report continuously, and this check keeps the tween from starting over at each report.
  // The target begins at zero, so the first report of a drag sets size and picture even when the
  // frame is out of reach.
  if (scale == trashTargetScale) return;
  // A running tween is brought to its end first, so that two tweens never pull at the bin's scale
  // together.
  if (trashScaleTweener.IsPlaying()) trashScaleTweener.Complete();
  trashScaleTweener =
      engine::tween::Scale(target, scale, TrashScaleTweenDuration).SetEase(engine::tween::Ease::OutQuart).SetUnscaled();
  trashTargetScale = scale;
  if (auto* image = trashImage.Get()) {
    const engine::Sprite* sprite = scale == trashSelectScaleVector ? trashOpenSprite : trashClosedSprite;
    if (sprite) image->sprite = sprite;
  }
}

void SaveDataSelectView::Select(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  MenuItemBase* item = items[static_cast<std::size_t>(index)].Get();
  auto* es = engine::ui::EventSystem::Current();
  if (!item || !es) return;
  es->SetSelected(&item->Object());
  // Remembered only after the selection was really made, and at once, without waiting for the poll
  // in SetupSelector.
  lastSelectedSlot = index;
}

// A living selection in this scene is left alone. An object already being destroyed may still be
// the selected one, hence the extra test.
void SaveDataSelectView::RestoreSelection() {
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  // A dialog's button lives in the managers' scene and goes with its dialog.
  if (!selected || selected->IsDestroying() || selected->GetScene() != Object().GetScene()) Select(lastSelectedSlot);
}

void SaveDataSelectView::Describe(engine::Describer<SaveDataSelectView>& d) {
  MenuCommonView::Describe(d);
  d.Field("saveDataSelectSlots", &SaveDataSelectView::saveDataSelectSlots);
  d.Field("trash", &SaveDataSelectView::trash);
  d.Field("trashImage", &SaveDataSelectView::trashImage);
  d.Field("trashOpenSprite", &SaveDataSelectView::trashOpenSprite);
  d.Field("trashClosedSprite", &SaveDataSelectView::trashClosedSprite);
  d.Field("trashAreaSize", &SaveDataSelectView::trashAreaSize);
  d.Field("trashSelectScale", &SaveDataSelectView::trashSelectScale);
  d.Field("trashUnSelectScale", &SaveDataSelectView::trashUnSelectScale);
  d.Field("onCloseFinished", &SaveDataSelectView::onCloseFinished);
  d.Operation("Back", &SaveDataSelectView::Back);
  d.Operation("SaveDelete", &SaveDataSelectView::SaveDelete);
  d.Operation("SaveDeleteSelected", &SaveDataSelectView::SaveDeleteSelected);
  d.Operation("Close", &SaveDataSelectView::Close);
}

}  // namespace CorvatApp
