/*
 * Registers the standard producers of the content compiler, one for each kind of source.
 */
#include "art/svg_atlas_producer.h"
#include "fonts/font_producer.h"
#include "producer.h"
#include "stages/stage_producer.h"
#include "texts/text_producer.h"

namespace content_compiler {

std::unique_ptr<Producer> MakeSoundProducer();

void RegisterStandardProducers() {
  // Shared by all calls, so a second call returns at once and no producer is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  // Each kind of source registers its producer here.
  RegisterProducer(MakeSoundProducer());
  RegisterProducer(fonts::MakeFontProducer());
  RegisterProducer(std::make_unique<SvgAtlasProducer>());
  RegisterProducer(texts::MakeTextProducer());
  RegisterProducer(stages::MakeStageProducer());
}

}  // namespace content_compiler
