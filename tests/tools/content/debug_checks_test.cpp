// The compiler refuses map presets with arrays shorter than the lists they
// rewrite, and stage lists with an empty entry.

#include "debug_checks.h"

#include <gtest/gtest.h>

#include "yaml_reader.h"

namespace {

using content_compiler::Diagnostics;
using engine::content::Node;

// Builds a YAML flow list, with a comma before every entry but the first: Zeros(3) gives "[0, 0,
// 0]" and Zeros(0) gives "[]".
std::string Zeros(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += i ? ", 0" : "0";
  return s + "]";
}

// Only three arrays vary with the arguments. The others keep their full lengths of 9, 100 and 8,
// so an error can come only from a length the test chose.
std::string Preset(int maps, int stages, int seeds) {
  return "type: DebugMapConditionData\nName: Test\nGameProgress: " + Zeros(maps) + "\nPrevGameProgress: " + Zeros(9) +
         "\nSimpleStarCount: " + Zeros(9) + "\nSimplePrevStarCount: " + Zeros(9) + "\nStarCount: " + Zeros(stages) +
         "\nPrevStarCount: " + Zeros(100) + "\nSeed: " + Zeros(seeds) + "\nPrevSeed: " + Zeros(8) + "\n";
}

// Runs the check on a single document held in memory. The made-up file name, path plus
// ".asset.yaml", is what the messages begin with.
std::vector<std::string> Check(const std::string& path, const std::string& text) {
  std::map<std::string, Node> docs{{path, content_compiler::ReadYamlText(text, path)}};
  std::map<std::string, std::string> files{{path, path + ".asset.yaml"}};
  Diagnostics diag;
  content_compiler::CheckDebugAssets(docs, files, diag);
  return diag.errors;
}

TEST(DebugChecksTest, APresetNeedsFullLengthArrays) {
  EXPECT_TRUE(Check("P/Full", Preset(9, 100, 8)).empty());
  // Two arrays are one entry short, 8 of 9 and 99 of 100, while the seeds are complete, hence
  // exactly two errors.
  auto errors = Check("P/Short", Preset(8, 99, 8));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'GameProgress' has 8 entries; a map preset needs 9"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'StarCount' has 99 entries"), std::string::npos) << errors[1];
  EXPECT_EQ(errors[0].rfind("P/Short.asset.yaml:", 0), 0u) << errors[0];
}

TEST(DebugChecksTest, AStageListMayNotHaveAnEmptyEntry) {
  EXPECT_TRUE(Check("S/List", "type: StageDataList\nstageList: [Stages/A, Stages/B]\n").empty());
  // A bare dash is a null item in YAML. It stays in the list and is counted from one, so the gap
  // is stage 2.
  auto errors = Check("S/Gap", "type: StageDataList\nstageList:\n  - Stages/A\n  -\n  - Stages/B\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("stage 2 of 'stageList' is empty"), std::string::npos) << errors[0];
}

}  // namespace
