/*
 * Returns the content path fixed at compile time through SPROUT_CONTENT_DIR, so changing it takes
 * a recompile.
 */
#include "support/content_dir.h"

namespace testing_support {

std::string ContentDir() {
  return SPROUT_CONTENT_DIR;
}

}  // namespace testing_support
