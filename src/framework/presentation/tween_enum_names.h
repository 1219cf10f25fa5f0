/*
 * Pairs enumerators of the tweening enums with the text that stands for them in content. The
 * overloads share one function name and differ only in the type of an unnamed parameter, whose
 * value is never read: it just selects the table. They sit in the namespace of the enums, so
 * argument-dependent lookup finds them from generic code that knows only the enum type. Each table
 * is built by value and constexpr, with no shared state.
 */
#pragma once
// Authored names of the tweening library's eases, loop types and rotate modes,
// so that content says "OutQuad" rather than a number.

#include <array>

#include "engine/content/field_traits.h"
#include "engine/tween/tween.h"

namespace engine::tween {

constexpr auto EnumNames(Ease) {
  using N = EnumName<Ease>;
  // The array deduces its length from the rows, so adding one needs no count. Each text is tied to
  // its enumerator, not to a position: rows may be reordered freely, but changing a text cuts off
  // content that spells it the old way.
  return std::array{N{"Linear", Ease::Linear},
                    N{"InSine", Ease::InSine},
                    N{"OutSine", Ease::OutSine},
                    N{"InOutSine", Ease::InOutSine},
                    N{"InQuad", Ease::InQuad},
                    N{"OutQuad", Ease::OutQuad},
                    N{"InOutQuad", Ease::InOutQuad},
                    N{"InCubic", Ease::InCubic},
                    N{"OutCubic", Ease::OutCubic},
                    N{"InOutCubic", Ease::InOutCubic},
                    N{"InQuart", Ease::InQuart},
                    N{"OutQuart", Ease::OutQuart},
                    N{"InOutQuart", Ease::InOutQuart},
                    N{"InQuint", Ease::InQuint},
                    N{"OutQuint", Ease::OutQuint},
                    N{"InOutQuint", Ease::InOutQuint},
                    N{"InExpo", Ease::InExpo},
                    N{"OutExpo", Ease::OutExpo},
                    N{"InOutExpo", Ease::InOutExpo},
                    N{"InCirc", Ease::InCirc},
                    N{"OutCirc", Ease::OutCirc},
                    N{"InOutCirc", Ease::InOutCirc},
                    N{"InElastic", Ease::InElastic},
                    N{"OutElastic", Ease::OutElastic},
                    N{"InOutElastic", Ease::InOutElastic},
                    N{"InBack", Ease::InBack},
                    N{"OutBack", Ease::OutBack},
                    N{"InOutBack", Ease::InOutBack},
                    N{"InBounce", Ease::InBounce},
                    N{"OutBounce", Ease::OutBounce},
                    N{"InOutBounce", Ease::InOutBounce},
                    N{"Flash", Ease::Flash}};
}

constexpr auto EnumNames(LoopType) {
  using N = EnumName<LoopType>;
  return std::array{N{"Restart", LoopType::Restart}, N{"Yoyo", LoopType::Yoyo},
                    N{"Incremental", LoopType::Incremental}};
}

constexpr auto EnumNames(RotateMode) {
  using N = EnumName<RotateMode>;
  return std::array{N{"Fast", RotateMode::Fast}, N{"FastBeyond360", RotateMode::FastBeyond360}};
}

}  // namespace engine::tween
