/*
 * Enters the coconut object, its creator and the layer in the engine's type registry, each under a
 * string equal to its class name.
 */
#include "framework/layers/coconut/register_coconut_types.h"

#include "engine/content/types.h"
#include "framework/layers/coconut/field_coconut_layer.h"
#include "framework/layers/coconut/field_coconut_object.h"

namespace CorvatApp::Harvest {

void RegisterCoconutTypes() {
  using engine::Types;
  Types::AddComponent<FieldCoconutObject>("FieldCoconutObject");
  Types::AddComponent<CoconutFieldCreator>("CoconutFieldCreator");
  Types::AddComponent<FieldCoconutLayer>("FieldCoconutLayer");
}

}  // namespace CorvatApp::Harvest
