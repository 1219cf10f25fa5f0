#pragma once

namespace CorvatApp {

// The character settings screen and the avatar pictures.
void RegisterCharacterMenuTypes();

}  // namespace CorvatApp
