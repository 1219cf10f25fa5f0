#include "fonts/font_producer.h"
#include "producer.h"

namespace content_compiler {

void RegisterStandardProducers() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each kind of source registers its producer here.
  RegisterProducer(fonts::MakeFontProducer());
}

}  // namespace content_compiler
