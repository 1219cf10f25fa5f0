#include "art/svg_atlas_producer.h"
#include "producer.h"

namespace content_compiler {

void RegisterStandardProducers() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each kind of source registers its producer here.
  RegisterProducer(std::make_unique<SvgAtlasProducer>());
}

}  // namespace content_compiler
