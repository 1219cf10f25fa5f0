#pragma once

namespace CorvatApp {

// The title, the demo's end screen and the small components menu scenes share.
void RegisterTitleTypes();

}  // namespace CorvatApp
