#pragma once
// The content compiler: reads everything under assets/, refuses what is wrong
// with file, line and what was expected, and writes the bundles the game reads.

#include <string>
#include <vector>

namespace content_compiler {

struct CompileOptions {
  std::string assetsDir;
  std::string outDir;
  int jobs = 4;
  bool force = false;  // compile even when nothing changed
  // Where rendered sounds, pictures and cut fonts are kept by what they were
  // made from; empty for content-cache beside the output folder. Builds of
  // the same sources may share one.
  std::string cacheDir;
  // Sources of the compiler's own code (files or folders): a change to one
  // compiles again. Game code reaches the output only through the types'
  // descriptions, which the compiler compares itself.
  std::vector<std::string> codePaths;
};

struct CompileResult {
  bool ok = false;
  bool upToDate = false;
  std::vector<std::string> errors;
  int scenes = 0;
  int templates = 0;
  int assets = 0;
  int files = 0;
};

// Needs a running engine (it makes sample objects) and the game's types registered.
CompileResult CompileContent(const CompileOptions& options);

}  // namespace content_compiler
