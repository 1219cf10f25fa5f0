#pragma once

namespace CorvatApp {

// The button-hint bar, its slots and its glyph tables.
void RegisterNaviTypes();

}  // namespace CorvatApp
