// sfcc: the content compiler, run by the build.
//   sfcc ASSETS_DIR OUT_DIR [--force] [--jobs N] [--cache DIR] [--code PATH]...

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/register_types.h"
#include "compiler.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "producer.h"

// The exit code tells the build how it went: 2 for too few arguments, 1 when the content has
// errors, 0 when it was compiled or already up to date.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sfcc ASSETS_DIR OUT_DIR [--force] [--jobs N] [--cache DIR] [--code PATH]...\n");
    return 2;
  }
  content_compiler::CompileOptions options;
  options.assetsDir = argv[1];
  options.outDir = argv[2];
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--force") == 0) options.force = true;
    // Text that is no number gives 0 from atoi, which max raises to 1, so there is at least one
    // job. The ++i steps past the value.
    if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) options.jobs = std::max(1, std::atoi(argv[++i]));
    // May be given several times, each adding a path; for --jobs and --cache the last one counts.
    if (std::strcmp(argv[i], "--code") == 0 && i + 1 < argc) options.codePaths.push_back(argv[++i]);
    if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc) options.cacheDir = argv[++i];
  }
  // Types, producers and the engine must all be in place before CompileContent, which makes sample
  // objects.
  app::RegisterTypes();
  content_compiler::RegisterStandardProducers();
  engine::Engine engine;
  auto result = content_compiler::CompileContent(options);
  for (auto& e : result.errors)
    std::fprintf(stderr, "%s\n", e.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "content: %zu error(s)\n", result.errors.size());
    return 1;
  }
  // An up-to-date run prints nothing on success.
  if (!result.upToDate) {
    std::printf("content: %d scenes, %d templates, %d data assets from %d files\n", result.scenes, result.templates,
                result.assets, result.files);
  }
  return 0;
}
