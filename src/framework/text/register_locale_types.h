#pragma once

namespace CorvatApp {

// Registers the language list, text-asset list, alias table and text
// spreadsheet asset types by their authored names.
void RegisterLocaleTypes();

}  // namespace CorvatApp
