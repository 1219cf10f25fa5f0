/*
 * Writes handler errors to the log, without a path when the owner is null.
 */
#include "engine/core/owner.h"

#include "engine/core/log.h"

namespace engine {

void ReportHandlerError(const Owner* owner, const char* what) {
  if (owner) {
    Log::Error("{}: {}", owner->OwnerPath(), what);
  } else {
    Log::Error("{}", what);
  }
}

}  // namespace engine
