#pragma once
// The markup that authored texts may carry: `<color=#rrggbb>`,
// `<color=#rrggbbaa>` or a named colour (`<color=red>`: white, black, red,
// green, blue, yellow) ... `</color>`, nestable. Anything else in angle
// brackets, and a colour tag whose value does not parse, is shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

struct RichText {
  std::u32string chars;       // the visible text, tags removed
  std::vector<Color> colors;  // one per element of `chars`
};

RichText ParseRichText(std::u32string_view text, const Color& baseColor);

}  // namespace engine::text
