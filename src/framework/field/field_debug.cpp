/*
 * Forwards text to the log only while an engine exists and reports a development build; otherwise
 * the text is dropped.
 */
#include "framework/field/field_debug.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace CorvatApp::Harvest {

bool IsFieldDebugLogEnabled() {
  return engine::Engine::Exists() && engine::Engine::Get().IsDevelopment();
}

void FieldDebugLog(std::string_view text) {
  if (IsFieldDebugLogEnabled()) engine::Log::Info("{}", text);
}

}  // namespace CorvatApp::Harvest
