#pragma once
// Reads the live field into a FieldView: the cell grid of the stage's map
// information, the visible orders and the group a player carries. Read only.

#include "bot/field_view.h"

namespace CorvatApp::Harvest {
class StageMapInfo;
class GameOrderHolder;
class PickUpCellData;
}  // namespace CorvatApp::Harvest

namespace playtest::bot {

// Crops take their crop kind (0 to 11) as kind, withered crops kWitheredKind,
// fish tanks kTankKinds and up, other items kOtherKinds plus their item type. `orders` and `carried` may be null.
inline constexpr int kWitheredKind = 'w' - 'a';
inline constexpr int kOtherKinds = 100;
// Fish tanks: kTankKinds for an empty tank, plus the fish's kind id for a filled one.
inline constexpr int kTankKinds = 200;

FieldView ReadField(const CorvatApp::Harvest::StageMapInfo& map, const CorvatApp::Harvest::GameOrderHolder* orders,
                    const CorvatApp::Harvest::PickUpCellData* carried);

}  // namespace playtest::bot
