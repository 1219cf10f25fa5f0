// The sound producer: renders the clips that each named bundle's sounds.yaml
// lists (scores and SoX recipes) into the files the game plays, and caches
// every render by the hash of its inputs, so that an unchanged clip is not
// rendered again. Clips render in parallel.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "file_util.h"
#include "producer.h"
#include "sound/clip_recipe.h"
#include "sound/sound_render.h"

namespace content_compiler {
namespace {
namespace fs = std::filesystem;

constexpr const char* kManifest = "sounds.yaml";
// Raised whenever the renderer changes what it makes.
constexpr int kRenderVersion = 1;

// Covers the recipe's settings and the source's contents, so a change to either gives a new cache
// file. The manifest line and the source's path stay out: moving an entry or renaming a source
// does not cause a new render. A setting added to ClipRecipe that alters the sound must be added
// here, or old renders would be reused.
std::string RecipeKey(const sound::ClipRecipe& r, const std::string& source) {
  std::ostringstream k;
  k << kRenderVersion << '|' << r.name << '|' << static_cast<int>(r.kind) << '|' << r.loop << '|' << r.tailSeconds
    << '|' << (r.loudnessDb ? *r.loudnessDb : 999) << '|' << r.peakDb << '|' << r.fadeInMs << '|' << r.fadeOutMs << '|'
    << r.maxSeconds << '|';
  std::ostringstream hex;
  // The hash of the settings is handed to the hash of the source, which ties both into one value.
  hex << std::hex << HashBytes(source, HashBytes(k.str()));
  return hex.str();
}

class SoundProducer final : public Producer {
 public:
  const char* Name() const override { return "sound"; }

  bool Accepts(const std::string& rel) const override {
    return rel.rfind("AssetBundles/bgm/", 0) == 0 || rel.rfind("AssetBundles/se/", 0) == 0;
  }

  void Declare(const std::vector<SourceFile>&, ContentIndex&, Diagnostics&) override {}

  void Produce(const std::vector<SourceFile>& files, const ContentIndex&, ProduceContext& ctx) override {
    struct Job {
      std::string bundle;
      fs::path folder;
      sound::ClipRecipe recipe;
      fs::path cached;
    };
    std::vector<Job> jobs;
    std::map<std::string, fs::path> folders;  // bundle -> folder holding its manifest
    for (const SourceFile& f : files) {
      fs::path p(f.relPath);
      // The bundle is named after the folder that holds the manifest:
      // "AssetBundles/se/sounds.yaml" gives "se".
      if (p.filename() == kManifest) folders[p.parent_path().filename().string()] = fs::path(f.fullPath).parent_path();
    }
    for (auto& [bundle, folder] : folders) {
      std::string error;
      auto recipes = sound::LoadSoundManifest(folder / kManifest, error);
      if (!recipes) {
        // A manifest that cannot be read costs only its own bundle; the others still render.
        ctx.Diag().errors.push_back(error);
        continue;
      }
      for (auto& r : *recipes) {
        fs::path source = folder / r.source;
        if (!fs::exists(source)) {
          ctx.Diag().Add((folder / kManifest).string(), r.line, "no source file " + r.source.string());
          continue;
        }
        fs::path cached = fs::path(ctx.CacheDir()) / "sound" / bundle /
                          (RecipeKey(r, ReadFileBytes(source)) + "-" + sound::OutputFileName(r));
        jobs.push_back(Job{bundle, folder, r, cached});
      }
    }

    std::atomic<std::size_t> next{0};
    std::mutex errorsMutex;
    auto work = [&] {
      // The shared counter gives each index to one worker. `jobs` is no longer changed at this
      // point, so the workers can read it without a lock; the mutex guards only the diagnostics.
      for (std::size_t i = next++; i < jobs.size(); i = next++) {
        Job& j = jobs[i];
        if (fs::exists(j.cached)) continue;
        std::error_code ec;
        fs::create_directories(j.cached.parent_path(), ec);
        std::string error;
        // A finished cache file is recognised by its mere existence, so the clip is rendered under
        // another name and renamed once complete.
        const fs::path part = PrivateTempPath(j.cached);
        if (!sound::RenderClip(j.recipe, j.folder, part, error)) {
          std::lock_guard lock(errorsMutex);
          ctx.Diag().Add((j.folder / kManifest).string(), j.recipe.line, error);
          continue;
        }
        fs::rename(part, j.cached, ec);
      }
    };
    // The calling thread works too, so only `threads` - 1 are started. With no jobs the count is
    // still 1, and work() returns at once.
    int threads = std::max(1, std::min<int>(ctx.Jobs(), static_cast<int>(jobs.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
      pool.emplace_back(work);
    work();
    for (auto& t : pool)
      t.join();

    // Entries are added after all workers have joined and in job order, so the order does not
    // depend on which clip finished first. A clip that failed has no cache file and is passed
    // over.
    for (Job& j : jobs) {
      if (fs::exists(j.cached)) ctx.AddEntry(sound::OutputFileName(j.recipe), ReadFileBytes(j.cached), j.bundle);
    }
  }
};

}  // namespace

std::unique_ptr<Producer> MakeSoundProducer() {
  return std::make_unique<SoundProducer>();
}

}  // namespace content_compiler
