#pragma once
// One save slot on the slot screen: its three faces (a file with its summary,
// an empty slot, a damaged file) and the drag of its frame towards the trash.
// While dragged, the frame leaves its place for the drag root, so that it is
// drawn above the other slots, and follows the pointer half transparent.

#include <string>

#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_button_transition.h"
#include "framework/menu/menu_items.h"

namespace CorvatApp {

class SaveDataSelectSlot : public engine::Component {
 public:
  static constexpr float DraggingFrameAlpha = 0.5f;

  engine::Ref<engine::ui::CanvasGroup> slotInfo;
  engine::Ref<engine::ui::CanvasGroup> slotInfoEmpty;
  engine::Ref<engine::ui::CanvasGroup> slotInfoBroken;
  engine::Ref<engine::ui::CanvasGroup> completeBadge;
  engine::Ref<engine::ui::Text> playTimeValueText;
  engine::Ref<engine::ui::Text> stageValueText;
  engine::Ref<engine::ui::Text> starValueText;
  engine::Ref<engine::ui::Text> keyItemValueText;
  engine::Ref<engine::ui::Image> stringImage;
  engine::Ref<engine::SceneObject> frameRoot;
  engine::Ref<MenuItemDraggableButton> menuItemButton;
  engine::Ref<MenuButtonTransition> menuButtonTransition;
  engine::Ref<engine::SceneObject> dragObjRoot;
  // A presentation of its own, played by the scene's bindings.
  engine::Ref<engine::Component> selectAnim;

  engine::ui::Text* PlayTimeValueText() const { return playTimeValueText.Get(); }
  engine::ui::Text* StageValueText() const { return stageValueText.Get(); }
  engine::ui::Text* StarValueText() const { return starValueText.Get(); }
  engine::ui::Text* KeyItemValueText() const { return keyItemValueText.Get(); }

  // The frame's centre in screen pixels, while it moves and when it is let go.
  engine::rx::Observable<engine::Vec3> OnSlotDragAsObservable() const { return onSlotDrag.AsObservable(); }
  engine::rx::Observable<engine::Vec3> OnSlotEndDragAsObservable() const { return onSlotEndDrag.AsObservable(); }

  void SetSaveDataInfo(const std::string& playTime, const std::string& stage, const std::string& star,
                       const std::string& keyItem, bool isComplete);
  void SetSaveDataEmpty();
  void SetSaveDataBroken();
  bool IsDragging() const { return isDragging; }

  void OnStart() override;
  static void Describe(engine::Describer<SaveDataSelectSlot>& d);

 private:
  void SetFaces(float filled, float empty, float broken, float badge);
  void BeginDrag();
  void Drag(engine::Vec2 pointer);
  void EndDrag();
  // The frame's centre in screen pixels.
  engine::Vec3 FramePosition() const;
  // Puts the frame's centre on a screen point, inside the drag root.
  void PlaceFrameAt(engine::Vec2 screen);

  // Where the frame stood in its own parent, put back when the drag ends.
  struct FramePlace {
    engine::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  };
  engine::Vec3 frameOriginPosition{0};
  engine::Ref<engine::SceneObject> frameOriginRoot;
  std::size_t frameOriginSibling = 0;
  engine::Ref<engine::ui::CanvasGroup> frameCanvasGroup;
  FramePlace frameOrigin{};
  engine::Vec3 lastPosition{0};
  bool isDragging = false;
  engine::rx::Subject<engine::Vec3> onSlotDrag;
  engine::rx::Subject<engine::Vec3> onSlotEndDrag;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp
