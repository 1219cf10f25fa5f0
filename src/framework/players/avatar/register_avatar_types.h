#pragma once

namespace CorvatApp::Harvest {

// The avatar manager, the overlap check, the avatar slot and the avatar screen.
void RegisterAvatarTypes();

}  // namespace CorvatApp::Harvest
