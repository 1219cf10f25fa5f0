#pragma once
// Binds the device's fingers inside the playable area to a fixed number of
// slots. Each frame it lists the first four touches that lie on the playable
// screen area; a bound finger keeps its slot while it is listed, and free
// slots take the earliest unbound fingers in the device's order. So slot 0
// always holds the earliest free finger, and a finger stays in its slot until
// it ends or leaves the area.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "framework/players/touch/playable_area_touch.h"

namespace CorvatApp::Harvest {

class FieldPlayableArea;

class PlayableAreaInput {
 public:
  // At most this many touches inside the playable area count per frame.
  static constexpr int TouchCapacity = 4;

  // One touch found in the playable area this frame.
  struct TouchID {
    int touchIndex = -1;  // into this frame's device touches
    int fingerID = -1;
    bool isAlloc = false;  // already handed to a slot this frame

    bool IsValidate() const { return touchIndex >= 0; }
    void Clear() { *this = TouchID{}; }
  };

  PlayableAreaInput(FieldPlayableArea& playableArea, int validateTouchCount);

  PlayableAreaTouch& GetTouch(int index) { return *touches_.at(static_cast<std::size_t>(index)); }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Once per frame.
  void Update();

  TouchID* GetTouchID(int fingerID);
  TouchID* GetFreeTouchID();

 private:
  void Clear();
  void UpdateTouchIdList();
  void UpdateTouches();

  FieldPlayableArea* playableArea_;
  std::array<TouchID, TouchCapacity> touchList_{};
  std::vector<std::unique_ptr<PlayableAreaTouch>> touches_;
};

}  // namespace CorvatApp::Harvest
