// Audition tool, not part of the content compiler: renders every clip of one bundle folder into an output folder so
// the results can be listened to and measured. It is built only when SOUND_AUDITION_MAIN is defined:
//   g++ -std=c++20 -DSOUND_AUDITION_MAIN tools/content/sound/*.cpp -lyaml-cpp -lsndfile -o render-sounds
//   render-sounds assets/AssetBundles/se OUTPUT_FOLDER [-j N] [CLIP_NAME...]
#ifdef SOUND_AUDITION_MAIN

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clip_recipe.h"
#include "sound_render.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: render-sounds BUNDLE_FOLDER OUTPUT_FOLDER [-j JOBS] [CLIP_NAME...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace content_compiler::sound;
  if (argc < 3) return Usage();
  const std::filesystem::path bundle = argv[1];
  const std::filesystem::path output = argv[2];
  int jobs = 1;
  std::vector<std::string> only;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-j" && i + 1 < argc) {
      jobs = std::clamp(std::atoi(argv[++i]), 1, 8);
    } else {
      only.push_back(arg);
    }
  }

  std::string error;
  const auto recipes = LoadSoundManifest(bundle / "sounds.yaml", error);
  if (!recipes) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<ClipRecipe> chosen;
  for (const ClipRecipe& recipe : *recipes) {
    if (only.empty() || std::find(only.begin(), only.end(), recipe.name) != only.end()) chosen.push_back(recipe);
  }

  std::atomic<std::size_t> next = 0;
  std::atomic<int> failures = 0;
  std::mutex printing;
  const auto work = [&] {
    for (std::size_t i = next++; i < chosen.size(); i = next++) {
      std::string why;
      const bool ok = RenderClip(chosen[i], bundle, output / OutputFileName(chosen[i]), why);
      const std::lock_guard lock(printing);
      if (ok) {
        std::printf("%s\n", OutputFileName(chosen[i]).c_str());
      } else {
        std::fprintf(stderr, "%s\n", why.c_str());
        ++failures;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs; ++t)
    threads.emplace_back(work);
  for (std::thread& thread : threads)
    thread.join();
  return failures == 0 ? 0 : 1;
}

#endif  // SOUND_AUDITION_MAIN
