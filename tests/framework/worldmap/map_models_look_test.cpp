// The world map's scenery models, built and drawn from the compiled content:
// each draws, what stands on the ground stands on it, and every shape is one
// of the plain ones (or the box cut square), so that the whole map's shapes
// share a few instanced draw calls (a stray rounding or side count would cost
// a call of its own).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/database.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "support/shipped_look_fixture.h"

namespace {
using namespace engine;

constexpr int kSize = 256;
// The one other box: cut square, for rails and beams long and thin, whose
// roundings would stretch along them.
constexpr float kSquareRound = 0.015f;
const Color kBackground{0.55f, 0.78f, 0.42f, 1};

// Those that hang below their place (islands and clouds float, walls and pools
// sink into the floor) and are not held to the ground.
const std::set<std::string> kAfloat{"Models/Map/CloudIsland",   "Models/Map/SnowIsland", "Models/Map/Cloud",
                                    "Models/Map/CaveWall",      "Models/Map/LavaPool",   "Models/Map/Crystal",
                                    "Models/Map/Crystal_Violet"};

class MapModelsLook : public testing_support::ShippedLookTest {
 protected:
  MapModelsLook() : ShippedLookTest("map-models", kSize, kSize) {}
};

TEST_F(MapModelsLook, EveryMapModelDrawsStandsAndUsesThePlainShapes) {
  auto& camObject = SceneObject::Create("Camera");
  auto& cam = camObject.AddComponent<Camera>();
  cam.fieldOfView = 30;
  cam.nearClip = 0.05f;
  cam.backgroundColor = kBackground;
  int checked = 0;
  for (const std::string& path : db_->AssetPaths("Model")) {
    if (path.rfind("Models/Map/", 0) != 0) continue;
    SCOPED_TRACE(path);
    ++checked;
    auto& root = SceneObject::Create(path);
    root.AddComponent<ModelView>().SetModel(db_->Load<Model>(path));
    Frames(1);
    float lo = 1e9f, hi = -1e9f;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
      PrimitiveKey plain, square;
      plain.shape = square.shape = r->Shape().shape;
      square.round = kSquareRound;
      EXPECT_TRUE(r->Shape() == plain || (plain.shape == PrimitiveShape::RoundedBox && r->Shape() == square))
          << r->Object().Name() << " is not a plain shape";
      const Mat4& m = r->Object().LocalToWorld();
      for (int c = 0; c < 8; ++c) {
        const float y = (m * Vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1)).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
    }
    if (!kAfloat.count(path)) {
      EXPECT_NEAR(lo, 0, 0.15f) << "it stands on the ground";  // the box of a turned shape reaches a little lower
    }
    // Seen from the map's camera, a little above and in front.
    const float size = std::max(hi - lo, 2.0f);
    cam.Object().SetPosition({0, (lo + hi) * 0.5f + size * 1.6f, -size * 2.2f});
    cam.Object().SetLocalEuler({36, 0, 0});
    Frames(1);
    display_->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
    int drawn = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
      if (std::abs(px[i] - 140) + std::abs(px[i + 1] - 199) + std::abs(px[i + 2] - 107) > 24) ++drawn;
    }
    EXPECT_GT(drawn, kSize * kSize / 40) << "it shows";
    Destroy(root);
    Frames(1);
  }
  EXPECT_GE(checked, 30);
}

}  // namespace
