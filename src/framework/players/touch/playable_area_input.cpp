/*
 * Feeds the device's touches to the finger slots in `touches_`. Update runs three steps in a fixed
 * order: it empties `touchList_`, refills it with this frame's touches in the area, then serves
 * the slots from it. The list lives for one frame, while the binding of finger to slot lives in
 * the slots themselves.
 */
#include "framework/players/touch/playable_area_input.h"

#include "engine/input/input_system.h"
#include "framework/field/area/field_playable_area.h"

namespace CorvatApp::Harvest {

PlayableAreaInput::PlayableAreaInput(FieldPlayableArea& playableArea, int validateTouchCount)
    : playableArea_(&playableArea) {
  for (int i = 0; i < validateTouchCount; ++i)
    touches_.push_back(std::make_unique<PlayableAreaTouch>());
}

void PlayableAreaInput::Update() {
  Clear();
  UpdateTouchIdList();
  UpdateTouches();
}

void PlayableAreaInput::Clear() {
  for (TouchID& id : touchList_)
    id.Clear();
}

void PlayableAreaInput::UpdateTouchIdList() {
  const auto all = engine::input::InputSystem::Current().GetTouches().All();
  std::size_t filled = 0;
  // With touch 0 outside the area and touch 1 inside, entry 0 gets touchIndex 1.
  for (std::size_t i = 0; i < all.size() && filled < touchList_.size(); ++i) {
    if (!playableArea_->IsOnScreenPlayableArea(all[i].position)) continue;
    touchList_[filled].touchIndex = static_cast<int>(i);
    touchList_[filled].fingerID = all[i].fingerId;
    ++filled;
  }
}

void PlayableAreaInput::UpdateTouches() {
  // Bound slots go first and mark their entries, so the second loop cannot give one finger to two
  // slots. A slot freed here can be bound again in the same frame.
  for (auto& slot : touches_) {
    if (!slot->HasFingerID()) continue;
    if (TouchID* id = GetTouchID(slot->FingerID())) {
      id->isAlloc = true;
      slot->Update(id->touchIndex);
    } else {
      slot->OnOutPlayableArea();
    }
  }
  for (auto& slot : touches_) {
    if (slot->HasFingerID()) continue;
    TouchID* id = GetFreeTouchID();
    if (!id) break;
    slot->SetFingerID(id->fingerID);
    id->isAlloc = true;
    slot->StartFromBinding(id->touchIndex);
    slot->Update(id->touchIndex);
  }
}

PlayableAreaInput::TouchID* PlayableAreaInput::GetTouchID(int fingerID) {
  for (TouchID& id : touchList_) {
    if (id.fingerID == fingerID) return &id;
  }
  return nullptr;
}

PlayableAreaInput::TouchID* PlayableAreaInput::GetFreeTouchID() {
  for (TouchID& id : touchList_) {
    if (id.touchIndex >= 0 && !id.isAlloc) return &id;
  }
  return nullptr;
}

}  // namespace CorvatApp::Harvest
