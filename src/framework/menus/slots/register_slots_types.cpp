/*
 * Adds the slot, its view and the load sequencer to the engine's component types, each under a
 * string that equals its class name and is typed by hand.
 */
#include "framework/menus/slots/register_slots_types.h"

#include "engine/content/types.h"
#include "framework/menus/slots/save_data_load_sequencer.h"
#include "framework/menus/slots/save_data_select_slot.h"
#include "framework/menus/slots/save_data_select_view.h"

namespace CorvatApp {

void RegisterSaveSlotTypes() {
  using engine::Types;
  Types::AddComponent<SaveDataSelectSlot>("SaveDataSelectSlot");
  Types::AddComponent<SaveDataSelectView>("SaveDataSelectView");
  Types::AddComponent<SaveDataLoadSequencer>("SaveDataLoadSequencer");
}

}  // namespace CorvatApp
