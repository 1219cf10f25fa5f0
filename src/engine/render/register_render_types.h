#pragma once

namespace engine {
// Registers the drawing components and assets by their content names.
void RegisterRenderTypes();
}  // namespace engine
