/*
 * Shows a save slot as a filled, empty or broken face and lets its frame be dragged about the
 * screen. The faces are switched by alpha alone. OnStart records where the frame belongs;
 * BeginDrag moves it under the drag root, Drag keeps it on the pointer and publishes the position,
 * and EndDrag publishes the last position and puts the frame back from the record. The isDragging
 * flag ties these together, so a move or an end without a begin does nothing.
 */
#include "framework/menus/slots/save_data_select_slot.h"

namespace CorvatApp {

namespace {

// Null in gives null out, so one check at the caller covers both a missing object and a missing
// component.
engine::ui::RectTransform* RectOf(engine::SceneObject* o) {
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->text = value;
}

void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
  if (auto* g = group.Get()) g->alpha = alpha;
}

}  // namespace

// Writes all four alphas on each call, so nothing of the face shown before stays visible.
void SaveDataSelectSlot::SetFaces(float filled, float empty, float broken, float badge) {
  SetAlpha(slotInfo, filled);
  SetAlpha(slotInfoEmpty, empty);
  SetAlpha(slotInfoBroken, broken);
  SetAlpha(completeBadge, badge);
}

void SaveDataSelectSlot::SetSaveDataInfo(const std::string& playTime, const std::string& stage, const std::string& star,
                                         const std::string& keyItem, bool isComplete) {
  SetFaces(1, 0, 0, isComplete ? 1 : 0);
  SetText(playTimeValueText, playTime);
  SetText(stageValueText, stage);
  SetText(starValueText, star);
  SetText(keyItemValueText, keyItem);
}

void SaveDataSelectSlot::SetSaveDataEmpty() {
  // The value texts keep their old contents; they are replaced when SetSaveDataInfo next shows the
  // filled face.
  SetFaces(0, 1, 0, 0);
}

void SaveDataSelectSlot::SetSaveDataBroken() {
  SetFaces(0, 0, 1, 0);
}

void SaveDataSelectSlot::OnStart() {
  engine::SceneObject* frame = frameRoot.Get();
  if (!frame) return;
  // The home place is recorded once, before the drag events are subscribed. A later change to the
  // frame's layout is undone by the end of the next drag.
  frameOriginPosition = frame->LocalPosition();
  frameOriginRoot = frame->Parent();
  frameOriginSibling = frame->SiblingIndex();
  frameCanvasGroup = frame->GetComponent<engine::ui::CanvasGroup>();
  if (auto* rt = RectOf(frame)) {
    frameOrigin = {rt->anchorMin, rt->anchorMax, rt->anchoredPosition, rt->sizeDelta, rt->pivot};
  }
  MenuItemDraggableButton* button = menuItemButton.Get();
  if (!button) return;
  button->OnBeginDragAsObservable().Subscribe(disposables, [this](int) { BeginDrag(); });
  button->OnDragAsObservable().Subscribe(disposables, [this](engine::Vec2 p) { Drag(p); });
  button->onEndDragAsObservable().Subscribe(disposables, [this](int) { EndDrag(); });
}

// Gives the frame's centre in screen coordinates, the same space as the pointer passed to
// PlaceFrameAt, or zero without a rect.
engine::Vec3 SaveDataSelectSlot::FramePosition() const {
  auto* rt = RectOf(frameRoot.Get());
  if (!rt) return engine::Vec3(0);
  engine::Vec2 c = rt->ScreenRect().Center();
  return {c.x, c.y, 0};
}

void SaveDataSelectSlot::PlaceFrameAt(engine::Vec2 screen) {
  auto* frame = RectOf(frameRoot.Get());
  auto* root = RectOf(dragObjRoot.Get());
  if (!frame || !root) return;
  const engine::ui::UiRect& px = root->ScreenRect();
  // Canvas units per screen pixel, as the drag root was last laid out.
  const float unit = px.width > 0 ? root->Size().x / px.width : 1.0f;
  // Both anchors at the root's zero corner make anchoredPosition an offset from that corner, and
  // the middle pivot puts the frame's centre on the given point.
  frame->anchorMin = frame->anchorMax = engine::Vec2(0);
  frame->pivot = engine::Vec2(0.5f);
  // For a root 1920 units wide drawn 960 pixels wide, unit is 2; with its corner at x 100, a
  // pointer at x 400 gives (400 - 100) * 2 = 600.
  frame->anchoredPosition = (screen - engine::Vec2(px.x, px.y)) * unit;
}

void SaveDataSelectSlot::BeginDrag() {
  engine::SceneObject* frame = frameRoot.Get();
  if (!frame || isDragging) return;
  isDragging = true;
  if (auto* image = stringImage.Get()) image->color.a = 0;
  // Read before the frame changes parent, so that it starts the drag from where it was seen.
  const engine::Vec3 at = FramePosition();
  if (auto* rt = RectOf(frame)) {
    // The size stays what the layout gave it in its own place.
    const engine::Vec2 size = rt->Size();
    frame->SetParent(dragObjRoot.Get(), false);
    // PlaceFrameAt sets both anchors to one point, and there sizeDelta is the whole size rather
    // than a difference from the parent's.
    rt->sizeDelta = size;
    PlaceFrameAt({at.x, at.y});
  }
  // A drag that ends without a move then reports the starting place, not the end of an earlier
  // drag.
  lastPosition = at;
  if (auto* g = frameCanvasGroup.Get()) g->alpha = DraggingFrameAlpha;
  if (auto* t = menuButtonTransition.Get()) t->rpIsEnebleHighlight.SetValue(false);
}

void SaveDataSelectSlot::Drag(engine::Vec2 pointer) {
  if (!isDragging) return;
  PlaceFrameAt(pointer);
  lastPosition = {pointer.x, pointer.y, 0};
  onSlotDrag.OnNext(lastPosition);
}

void SaveDataSelectSlot::EndDrag() {
  if (!isDragging) return;
  isDragging = false;
  // Listeners hear of the drop while the frame is still under the drag root; it goes home
  // afterwards.
  onSlotEndDrag.OnNext(lastPosition);
  if (auto* image = stringImage.Get()) image->color.a = 1;
  if (engine::SceneObject* frame = frameRoot.Get()) {
    // The parent comes first because the sibling index counts among that parent's children.
    frame->SetParent(frameOriginRoot.Get(), false);
    frame->SetSiblingIndex(frameOriginSibling);
    frame->SetLocalPosition(frameOriginPosition);
    if (auto* rt = RectOf(frame)) {
      // PlaceFrameAt and BeginDrag overwrote these layout values, so changing the parent back is
      // not enough.
      rt->anchorMin = frameOrigin.anchorMin;
      rt->anchorMax = frameOrigin.anchorMax;
      rt->anchoredPosition = frameOrigin.anchoredPosition;
      rt->sizeDelta = frameOrigin.sizeDelta;
      rt->pivot = frameOrigin.pivot;
    }
  }
  if (auto* g = frameCanvasGroup.Get()) g->alpha = 1;
  if (auto* t = menuButtonTransition.Get()) t->rpIsEnebleHighlight.SetValue(true);
}

// The required fields are those a drag cannot do without; the others may stay unset, and the code
// here skips the ones it finds null.
void SaveDataSelectSlot::Describe(engine::Describer<SaveDataSelectSlot>& d) {
  d.Field("slotInfo", &SaveDataSelectSlot::slotInfo);
  d.Field("slotInfoEmpty", &SaveDataSelectSlot::slotInfoEmpty);
  d.Field("slotInfoBroken", &SaveDataSelectSlot::slotInfoBroken);
  d.Field("completeBadge", &SaveDataSelectSlot::completeBadge);
  d.Field("playTimeValueText", &SaveDataSelectSlot::playTimeValueText);
  d.Field("stageValueText", &SaveDataSelectSlot::stageValueText);
  d.Field("starValueText", &SaveDataSelectSlot::starValueText);
  d.Field("keyItemValueText", &SaveDataSelectSlot::keyItemValueText);
  d.Field("stringImage", &SaveDataSelectSlot::stringImage);
  d.Field("frameRoot", &SaveDataSelectSlot::frameRoot).Required();
  d.Field("menuItemButton", &SaveDataSelectSlot::menuItemButton).Required();
  d.Field("menuButtonTransition", &SaveDataSelectSlot::menuButtonTransition);
  d.Field("dragObjRoot", &SaveDataSelectSlot::dragObjRoot).Required();
  d.Field("selectAnim", &SaveDataSelectSlot::selectAnim);
}

}  // namespace CorvatApp
