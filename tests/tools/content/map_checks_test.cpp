// The compiler's check of the map productions against their map scene: every
// model, seed, tween and effect a production names must be there.

#include "map_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "yaml_reader.h"

namespace {

namespace fs = std::filesystem;
using content_compiler::Diagnostics;
using engine::content::Node;

struct MapChecksTest : ::testing::Test {
  fs::path scene = fs::temp_directory_path() / ("map-checks-" + std::to_string(::getpid()) + ".scene.yaml");
  std::map<std::string, Node> docs;
  std::map<std::string, std::string> files;

  void SetUp() override {
    std::ofstream(scene) << R"(objects:
  - name: WorldMap
    components:
      - {type: MapModelProduction, mapConditionListData: Map/List, tweenAnimationListData: Map/Tweens}
      - {type: MapEffectRepository, effectPrefabs: [Templates/Sparkle]}
      - {type: MapSeedGetEffectStarter, mapSeeds: [{ref: Maps/Seeds/Seed1}]}
  - name: Maps
    children:
      - name: Bridge
      - name: Seeds
        children: [{name: Seed1}]
)";
    Doc("Map/List", "type: MapConditionListData\nconditionData: [Map/Open]\n");
    Doc("Map/Tweens", "type: MapTweenAnimationListData\ntweenAnimationData: [Map/Pop]\n");
    Doc("Map/Pop", "type: MapTweenAnimationData\ntweenName: PopIn\n");
  }
  void TearDown() override { fs::remove(scene); }
  void Doc(const std::string& path, const std::string& text) {
    docs[path] = content_compiler::ReadYamlText(text, path);
    files[path] = path + ".asset.yaml";
  }
  std::vector<std::string> Check() {
    Diagnostics diag;
    content_compiler::CheckMapProductions({{"Scenes/Map", scene.string()}}, docs, files, diag);
    return diag.errors;
  }
};

TEST_F(MapChecksTest, NamesTheSceneHasPass) {
  Doc("Map/Open", R"(type: MapConditionData
tweenAnimationData: [{targetName: Bridge, animationName: PopIn}]
effectSpawnData: [{targetName: Bridge, effectName: Sparkle}]
seedGetEffectData: [{seedName: Seed1}]
cameraControlData: {followTargetName: Bridge}
)");
  EXPECT_TRUE(Check().empty());
}

TEST_F(MapChecksTest, EachMissingNameIsRefusedAtItsLine) {
  Doc("Map/Open", R"(type: MapConditionData
tweenAnimationData: [{targetName: Tower, animationName: Spin}]
effectSpawnData: [{targetName: Bridge, effectName: Smoke}]
seedGetEffectData: [{seedName: Seed9}]
cameraControlData: {followTargetName: Lighthouse}
)");
  std::vector<std::string> errors = Check();
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find("Map/Open.asset.yaml:2: no model named 'Tower'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("no map tween named 'Spin'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find(":3: no effect named 'Smoke'"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find(":4: no seed named 'Seed9'"), std::string::npos) << errors[3];
  EXPECT_NE(errors[4].find(":5: no model named 'Lighthouse'"), std::string::npos) << errors[4];
}

}  // namespace
