#pragma once
// What a finger is doing: still within the tap radius of where it went down,
// or dragging.

#include <array>
#include <cstdint>

#include "engine/content/field_traits.h"

namespace CorvatApp::Harvest {

enum class GestureState : std::int32_t {
  None = 0,  // no touch, or a touch that has not left the tap radius
  Drag = 1,  // the touch has moved beyond the tap radius since it began
};

constexpr auto EnumNames(GestureState) {
  using E = engine::EnumName<GestureState>;
  return std::array{E{"None", GestureState::None}, E{"Drag", GestureState::Drag}};
}

}  // namespace CorvatApp::Harvest
