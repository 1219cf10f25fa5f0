#pragma once

namespace app {

// Registers every component and data asset type by its authored name. The
// game, the content compiler and the tests share this one list.
void RegisterTypes();

}  // namespace app
