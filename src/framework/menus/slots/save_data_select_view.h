#pragma once
// The slot screen: three slot buttons, the trash a slot is dragged onto and a
// delete button. It only shows and reports: a chosen slot and a delete
// request leave as streams of slot numbers, and SaveDataLoadSequencer decides
// what they do. The screen takes input although the title left the
// transition covered.

#include <vector>

#include "engine/render/sprite.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "framework/menu/event_invoker.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menus/slots/save_data_select_slot.h"
#include "framework/save/save_load_manager_model.h"

namespace CorvatApp {

class SaveDataSelectView : public MenuCommonView {
 public:
  static constexpr float TrashScaleTweenDuration = 0.1f;
  static constexpr const char* InputActionSaveDelete = "Menu SaveDelete";

  std::vector<engine::Ref<SaveDataSelectSlot>> saveDataSelectSlots;
  engine::Ref<engine::SceneObject> trash;
  // The bin opens its lid while a dragged slot is within reach.
  engine::Ref<engine::ui::Image> trashImage;
  const engine::Sprite* trashOpenSprite = nullptr;
  const engine::Sprite* trashClosedSprite = nullptr;
  float trashAreaSize = 128;
  float trashSelectScale = 1.05f;
  float trashUnSelectScale = 1.0f;
  IntValueEvent onCloseFinished;

  engine::rx::Observable<int> OnSaveFileSelectSubject() const { return onSaveFileSelect.AsObservable(); }
  engine::rx::Observable<int> OnSaveFileDeleteSubject() const { return onSaveFileDelete.AsObservable(); }
  engine::rx::Observable<int> OnClosedAsObservable() const { return onCloseFinished.AsObservable(); }

  // Shows the face of slot info.FileNo.
  void SetFileInfo(const SaveDataFileInfo& info);
  // Input off, the "Close" animation, then onCloseFinished(0); the scene stays.
  void Close();
  // Closes and removes this scene, uncovering the title.
  void Back();
  // Asks for the deletion of a slot, whatever it holds.
  void SaveDelete(int slotIdx);
  // The delete button: the slot chosen last by pad, keys or pointer.
  void SaveDeleteSelected() { SaveDelete(lastSelectedSlot); }
  void SlotDrag(int slotIdx, engine::Vec3 position);
  void SlotEndDrag(int slotIdx, engine::Vec3 position);
  void SetTrashScale(engine::SceneObject& target, engine::Vec3 scale);
  // Makes the button of that slot the selected object.
  void Select(int index);
  // After a dialog took the selection with it: back to the slot chosen last.
  void RestoreSelection();

  // The slots show what the scan found: choosing opens once the screen has
  // shown itself too, never on slot information not yet filled in.
  void SetSlotsReady();
  bool IsShowed() const { return isShowed; }
  // Whether the hints Back and SaveDelete belong on the hint bar now.
  const engine::rx::ReactiveProperty<bool>& NaviFrameShown() const { return naviFrameShown; }
  bool IsTrashInReach() const { return trashTargetScale == trashSelectScaleVector; }

  void OnDisable() override;
  static void Describe(engine::Describer<SaveDataSelectView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void Show();
  void InsertSaveSlotButtonEvent();
  void SetupSelector();
  void UpdateNaviFrame();
  bool InTrashReach(engine::Vec3 position) const;

  engine::rx::Subject<int> onSaveFileSelect;
  engine::rx::Subject<int> onSaveFileDelete;
  bool isShowed = false;
  bool slotsReady = false;
  int lastSelectedSlot = 0;
  engine::Vec3 trashTargetScale{0};
  engine::tween::Tween trashScaleTweener;
  engine::Vec3 trashSelectScaleVector{1};
  engine::Vec3 trashUnSelectScaleVector{1};
  engine::rx::ReactiveProperty<bool> naviFrameShown{false};
  // Holds the wait of the running "Show" or "Close" animation, whose follow-up
  // runs on the first frame the animator is idle.
  engine::rx::Disposables animation{this};
};

}  // namespace CorvatApp
