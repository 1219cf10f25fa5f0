#pragma once
// Registers the motion types by their content names: clips, timelines, clip
// players, particle systems, virtual cameras and the camera brain.

namespace engine {

void RegisterAnimTypes();

}  // namespace engine
