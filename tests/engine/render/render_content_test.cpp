/*
 * Compiles a small SVG and a YAML model in a temporary folder, then loads and draws them and
 * checks single pixels. Types and producers are registered before the compile, and the database is
 * opened on the output folder only once the compile has succeeded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/register_types.h"
#include "compiler.h"
#include "engine/content/database.h"
#include "engine/render/model.h"
#include "engine/render/sprite_renderer.h"
#include "producer.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;
using testing_support::Near;

// From SVG and YAML sources through the compiler and the bundle to the screen.
class RenderContent : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    app::RegisterTypes();
    content_compiler::RegisterStandardProducers();
    // The process id keeps test processes running at the same time out of each other's folder;
    // clearing it removes what an earlier process with the same id may have left.
    root_ = fs::temp_directory_path() / ("render_content_" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override {
    // The base fixture is torn down before the folder goes, as the engine holds a database opened
    // on it.
    RenderTest::TearDown();
    fs::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / "assets" / rel).parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the compiler reads it.
    std::ofstream(root_ / "assets" / rel) << text;
  }
  fs::path root_;
};

TEST_F(RenderContent, CompiledSpritesAndModelsDraw) {
  Write("Art/Test/Tile.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' "
        "fill='#e8463c'/></svg>");
  // The face names the SVG above by its path without the extension, and sits at z -0.5, on the
  // side of the sphere toward the camera.
  Write("Models/Ball.asset.yaml",
        "type: Model\n"
        "joints:\n"
        "  - { name: Body, position: [0, 0.5, 0] }\n"
        "parts:\n"
        "  - { joint: Body, shape: { shape: Sphere }, color: '#3c7ce8' }\n"
        "  - { joint: Body, shape: { shape: Face }, position: [0, 0, -0.5], sprite: Art/Test/Tile }\n"
        "shadowSize: [1, 0.6]\n");
  content_compiler::CompileOptions options;
  options.assetsDir = (root_ / "assets").string();
  options.outDir = (root_ / "out").string();
  auto result = content_compiler::CompileContent(options);
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);

  auto& db = engine_->AddSystem(std::make_unique<ContentDatabase>(options.outDir));
  const Sprite* tile = db.Load<Sprite>("Art/Test/Tile");
  ASSERT_NE(tile, nullptr);
  // 40 pixels make 0.4 units, so a sprite has 100 pixels to the unit here.
  EXPECT_FLOAT_EQ(tile->WorldSize().x, 0.4f);

  auto& cam = OrthoCamera();
  cam.orthographicSize = 0.6f;  // 100 pixels to the unit
  auto& s = SceneObject::Create("Tile");
  s.SetPosition({-0.4f, 0, 0});
  s.AddComponent<SpriteRenderer>().SetSprite(tile);
  EXPECT_TRUE(Near(Draw(kWidth / 2 - 40, kHeight / 2), {0xe8, 0x46, 0x3c, 255})) << Pixel(kWidth / 2 - 40, kHeight / 2);
  // The tile's centre is 40 pixels left of the middle; 24 to its right is 4 past its edge, so the
  // background shows.
  EXPECT_TRUE(Near(Pixel(kWidth / 2 - 40 + 24, kHeight / 2), {0, 0, 255, 255})) << "20 pixels each side";

  const Model* ball = db.Load<Model>("Models/Ball");
  ASSERT_NE(ball, nullptr);
  auto& m = SceneObject::Create("Ball");
  // The body joint's height of 0.5 is halved by the scale, so the ball's centre is at y = -0.5 +
  // 0.25 = -0.25: 50 pixels right of the middle and 25 below it.
  m.SetPosition({0.5f, -0.5f, 0});
  m.SetLocalScale(Vec3(0.5f));
  m.AddComponent<ModelView>().SetModel(ball);
  // The face shows the tile's colour on the ball's front.
  EXPECT_TRUE(Near(Draw(kWidth / 2 + 50, kHeight / 2 - 25), {0xe8, 0x46, 0x3c, 255}, 10))
      << Pixel(kWidth / 2 + 50, kHeight / 2 - 25);
}

}  // namespace
