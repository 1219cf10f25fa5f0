/*
 * Takes in the stage files for the content compiler. Declare records in the index which assets
 * each stage will yield, and Produce then runs a new StageCompiler on each stage, so no state
 * passes from one stage to the next.
 */
#include "stages/stage_producer.h"

#include <string_view>

#include "stages/stage_compiler.h"
#include "yaml_reader.h"

namespace content_compiler::stages {
using engine::content::ContentError;

namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class StageProducer final : public Producer {
 public:
  const char* Name() const override { return "stages"; }
  bool Accepts(const std::string& relPath) const override {
    // Mask files are accepted too, but Declare and Produce skip them: a mask is read through the
    // stage that names it.
    return relPath.rfind(kStagesPrefix, 0) == 0 && (EndsWith(relPath, kStageSuffix) || EndsWith(relPath, kMaskSuffix));
  }
  void Declare(const std::vector<SourceFile>& files, ContentIndex& index, Diagnostics&) override {
    for (auto& f : files) {
      if (!EndsWith(f.relPath, kStageSuffix)) continue;
      std::string name = f.relPath.substr(0, f.relPath.size() - std::string(kStageSuffix).size());
      index.assetTypes[name] = "StageData";
      try {
        if (!ReadYamlFile(f.fullPath)["layout"].IsNull()) index.assetTypes[LayoutPath(name)] = "StageLayoutData";
      } catch (const ContentError&) {
        // Reported when the stage is compiled.
      }
    }
  }
  void Produce(const std::vector<SourceFile>& files, const ContentIndex& index, ProduceContext& ctx) override {
    for (auto& f : files) {
      if (!EndsWith(f.relPath, kStageSuffix)) continue;
      // Cutting the relative path off the full one leaves the assets root with its closing slash,
      // so paths can be appended directly.
      std::string assetsDir = f.fullPath.substr(0, f.fullPath.size() - f.relPath.size());
      StageCompiler(f, assetsDir, index, ctx).Compile();
    }
  }
};

}  // namespace

std::unique_ptr<Producer> MakeStageProducer() {
  return std::make_unique<StageProducer>();
}

}  // namespace content_compiler::stages
