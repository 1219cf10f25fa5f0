#pragma once

namespace CorvatApp::Harvest {

// The farm animals and the fodder-roll layer they eat from.
void RegisterAnimalTypes();

}  // namespace CorvatApp::Harvest
