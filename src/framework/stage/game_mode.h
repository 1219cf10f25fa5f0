#pragma once
// The phase of a play. The numbers are fixed: HelperIntro comes second in the
// chain but is numbered last.

#include <array>
#include <cstdint>

#include "engine/content/field_traits.h"

namespace CorvatApp::Harvest {

enum class GameMode : std::int32_t { Wait = 0, Ready = 1, Playing = 2, Finish = 3, Result = 4, HelperIntro = 5 };

constexpr auto EnumNames(GameMode) {
  using E = engine::EnumName<GameMode>;
  return std::array{E{"Wait", GameMode::Wait},       E{"Ready", GameMode::Ready},
                    E{"Playing", GameMode::Playing}, E{"Finish", GameMode::Finish},
                    E{"Result", GameMode::Result},   E{"HelperIntro", GameMode::HelperIntro}};
}

}  // namespace CorvatApp::Harvest
