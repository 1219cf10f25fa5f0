// The compiler's check of the map productions against their map scene: every
// model, seed, tween, effect and sound a production names must be where the
// game's look-up searches, so a name elsewhere in the scene is refused too.

#include "map_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/register_types.h"
#include "support/engine_fixture.h"
#include "tree_compiler.h"
#include "yaml_reader.h"

namespace {

namespace fs = std::filesystem;
using content_compiler::Diagnostics;
using engine::content::Node;

// The scene is compiled as the compiler does, inside an engine, so that the
// check sees templates expanded and references resolved.
class MapChecksTest : public testing_support::EngineTest {
 protected:
  fs::path dir = fs::temp_directory_path() / ("map-checks-" + std::to_string(::getpid()));
  std::map<std::string, Node> docs;
  std::map<std::string, std::string> files;
  content_compiler::ContentIndex index;

  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    fs::create_directories(dir);
    // The sparkle's root is named apart from its file; the tower stands under
    // a template instance inside the model root; the lamp is outside it.
    Write("Sparkle.template.yaml", "root:\n  name: Glints\n");
    Write("Lighthouse.template.yaml", "root:\n  name: Lighthouse\n  children: [{name: Tower}]\n");
    index.templateFiles["Templates/Sparkle"] = (dir / "Sparkle.template.yaml").string();
    index.templateFiles["Templates/Lighthouse"] = (dir / "Lighthouse.template.yaml").string();
    Write("Map.scene.yaml", R"(objects:
  - name: WorldMap
    components:
      - {type: MapModelRepository, modelRoots: [{ref: Maps}]}
      - {type: MapEffectRepository, effectPrefabs: [Templates/Sparkle]}
      - type: MapModelProduction
        mapConditionListData: Map/List
        tweenAnimationListData: Map/Tweens
        mapModelRepository: {ref: WorldMap, component: MapModelRepository}
        mapEffectRepository: {ref: WorldMap, component: MapEffectRepository}
        mapSeedGetEffectStarter: {ref: SeedEffects, component: MapSeedGetEffectStarter}
  - name: SeedEffects
    components:
      - {type: MapSeedGetEffectStarter, mapSeeds: [{ref: Maps/Seeds/Seed1}], mapSeedGetEffectPrefab: Templates/Sparkle}
  - name: Lamp
  - name: Maps
    children:
      - name: Bridge
      - {name: Coast, template: Templates/Lighthouse}
      - name: Seeds
        children: [{name: Seed1}]
)");
    Doc("Map/List", "type: MapConditionListData\nconditionData: [Map/Open]\n");
    Doc("Map/Tweens", "type: MapTweenAnimationListData\ntweenAnimationData: [Map/Pop]\n");
    Doc("Map/Pop", "type: MapTweenAnimationData\ntweenName: PopIn\n");
  }
  void TearDown() override {
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  void Doc(const std::string& path, const std::string& text) {
    docs[path] = content_compiler::ReadYamlText(text, path);
    files[path] = path + ".asset.yaml";
    index.assetTypes[path] = StringOf(docs[path].Find("type"));
  }
  static std::string StringOf(const Node* n) { return n ? n->AsString() : std::string(); }
  std::vector<std::string> Check() {
    Diagnostics compiled;
    content_compiler::TreeCompiler trees(index, compiled);
    content_compiler::MapCheckInput input;
    input.scenes.emplace_back("Map.scene.yaml", trees.CompileScene((dir / "Map.scene.yaml").string()));
    EXPECT_TRUE(compiled.errors.empty()) << compiled.errors.front();
    input.assetDocs = &docs;
    input.assetFiles = &files;
    input.templateRootNames = {{"Templates/Sparkle", "Glints"}, {"Templates/Lighthouse", "Lighthouse"}};
    input.soundNames = {"SE_006"};
    Diagnostics diag;
    content_compiler::CheckMapProductions(input, diag);
    return diag.errors;
  }
};

TEST_F(MapChecksTest, NamesTheGameFindsPass) {
  Doc("Map/Open", R"(type: MapConditionData
tweenAnimationData: [{targetName: Bridge, animationName: PopIn}, {targetName: Tower, animationName: PopIn}]
effectSpawnData: [{targetName: Coast, effectName: Glints}]
soundEffectData: [{soundName: SE_006}]
seedGetEffectData: [{seedName: Seed1}]
cameraControlData: {followTargetName: Tower}
)");
  std::vector<std::string> errors = Check();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MapChecksTest, EachNameTheGameWouldNotFindIsRefusedAtItsLine) {
  Doc("Map/Open", R"(type: MapConditionData
tweenAnimationData: [{targetName: Lamp, animationName: Spin}]
effectSpawnData: [{targetName: Maps, effectName: Sparkle}]
seedGetEffectData: [{seedName: Bridge}]
soundEffectData: [{soundName: SE_999}]
cameraControlData: {followTargetName: SeedEffects}
)");
  std::vector<std::string> errors = Check();
  ASSERT_EQ(errors.size(), 7u);
  // Objects outside the model roots, and the root itself, are not searched.
  EXPECT_NE(errors[0].find("Map/Open.asset.yaml:2: no model named 'Lamp' under the model roots"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find(":2: no map tween named 'Spin'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find(":3: no model named 'Maps'"), std::string::npos) << errors[2];
  // Effects go by their template's root name, not the file's.
  EXPECT_NE(errors[3].find(":3: no effect named 'Sparkle'"), std::string::npos) << errors[3];
  // A model that is no seed of the starter.
  EXPECT_NE(errors[4].find(":4: no seed named 'Bridge'"), std::string::npos) << errors[4];
  EXPECT_NE(errors[5].find(":5: no sound effect named 'SE_999'"), std::string::npos) << errors[5];
  EXPECT_NE(errors[6].find(":6: no model named 'SeedEffects'"), std::string::npos) << errors[6];
}

}  // namespace
