/*
 * Checks the camera's conversions between world, viewport and screen space in three ways: against
 * numbers worked by hand, by going there and back, and against the pixels of a drawn frame. The
 * conversion tests share the global Screen state, which their fixture resets around each test and
 * sets to a known size. The last test uses the render fixture instead, since it has to draw.
 */
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using testing_support::Near;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class RenderCamera : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
    // The expected numbers depend on this size: the centre is (640, 360) and the top row edge is y
    // = 720.
    Screen::SetSurface(1280, 720, 96);
  }
  void TearDown() override {
    Screen::Reset();
    EngineTest::TearDown();
  }
  Camera& Make(bool ortho, Vec3 position, Vec3 euler) {
    auto& o = SceneObject::Create("Camera");
    o.SetPosition(position);
    o.SetLocalEuler(euler);
    auto& c = o.AddComponent<Camera>();
    c.orthographic = ortho;
    return c;
  }
};

TEST_F(RenderCamera, KnownPointsLandWhereExpected) {
  // Orthographic, 5 units up from the centre: 72 pixels to the unit on 720 rows.
  Camera& ortho = Make(true, {0, 0, -10}, {0, 0, 0});
  // Screen y grows upward, and z is the depth along the view in world units: 0 - (-10) = 10. The
  // camera's default orthographicSize has to stay 5 for this.
  ExpectNear(ortho.WorldToScreenPoint({1, 2, 0}), {640 + 72, 360 + 144, 10});
  // Perspective, 90 degrees: at distance 5 the top edge is 5 units up.
  Camera& persp = Make(false, {0, 0, 0}, {0, 0, 0});
  persp.fieldOfView = 90;
  ExpectNear(persp.WorldToScreenPoint({0, 5, 5}), {640, 720, 5});
  ExpectNear(persp.WorldToViewportPoint({0, 0, 7}), {0.5f, 0.5f, 7});
  // Turned +90 about y, the camera looks along +x; left-handed, +z is then on its left.
  Camera& turned = Make(false, {0, 0, 0}, {0, 90, 0});
  // Depth is taken along the view direction, so it is the point's x of 10 and not its distance,
  // the root of 101.
  Vec3 s = turned.WorldToScreenPoint({10, 0, 1});
  EXPECT_LT(s.x, 640);
  EXPECT_NEAR(s.z, 10, 1e-3f);
  // A viewport in the right half moves screen points by its offset.
  ortho.viewportRect = {0.5f, 0, 0.5f, 1};
  // The right half spans x from 640 to 1280, so the view's centre lands on 960; the height is
  // unchanged, and so is y.
  ExpectNear(ortho.WorldToScreenPoint({0, 0, 0}), {960, 360, 10});
}

TEST_F(RenderCamera, ConversionsRoundTrip) {
  struct Case {
    bool ortho;
    Vec3 position, euler;
    Vec4 viewport;
  } cases[] = {
      {true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
      {true, {3, 8, -4}, {50, 20, 0}, {0.25f, 0.1f, 0.5f, 0.8f}},
      {false, {0, 10, -6}, {55, 0, 0}, {0, 0, 1, 1}},
      {false, {-2, 4, 7}, {30, 200, 10}, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 0.5f, 8}};
  for (const Case& c : cases) {
    Camera& cam = Make(c.ortho, c.position, c.euler);
    cam.viewportRect = c.viewport;
    for (Vec3 p : points) {
      Vec3 s = cam.WorldToScreenPoint(p);
      // The way back needs the depth that WorldToScreenPoint left in z; x and y alone fix only a
      // line of sight.
      ExpectNear(cam.ScreenToWorldPoint(s), p);
      ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
      Ray ray = cam.ScreenPointToRay(Vec2(s));
      // The ray through a point's screen position passes through the point.
      float t = glm::dot(p - ray.origin, ray.direction);
      ExpectNear(ray.At(t), p, 2e-3f);
    }
    Destroy(cam.Object());
    Frames(1);
  }
}

TEST_F(RenderCamera, MainPrefersTheMarkedCamera) {
  Camera& a = Make(true, {}, {});
  Camera& b = Make(true, {}, {});
  a.depth = 3, b.depth = 1;
  Frames(1);
  // With neither marked, the lower depth wins: 1 before 3, though b was made later.
  EXPECT_EQ(Camera::Main(), &b);
  a.isMain = true;
  EXPECT_EQ(Camera::Main(), &a);
  a.SetEnabled(false);
  // A disabled camera is passed over even when marked, and without a frame in between.
  EXPECT_EQ(Camera::Main(), &b);
}

// What the camera's conversion says is where the drawing appears.
class RenderProjection : public testing_support::RenderTest {};

TEST_F(RenderProjection, DrawingAgreesWithWorldToScreenPoint) {
  SolidPage("red", {255, 0, 0, 255});
  auto& o = SceneObject::Create("Camera");
  o.SetPosition({1, 6, -5});
  o.SetLocalEuler({40, 10, 0});
  auto& cam = o.AddComponent<Camera>();
  cam.fieldOfView = 50;
  cam.backgroundColor = {0, 0, 1, 1};
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    auto& s = SceneObject::Create("Dot");
    s.SetPosition({2.5f, 0.5f, 3});
    s.SetRotation(o.Rotation());  // facing the camera
    s.AddComponent<SpriteRenderer>().SetSprite(MakeSprite("red", {2, 2}, 10));
    Vec3 at = cam.WorldToScreenPoint(s.Position());
    int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // The background check reads three pixels further right and up, so x may be at most kWidth - 4
    // for that to stay in the frame.
    ASSERT_TRUE(x > 2 && x < kWidth - 3 && y > 2 && y < kHeight - 3) << at.x << ", " << at.y;
    EXPECT_TRUE(Near(Draw(x, y), {255, 0, 0, 255}, 40)) << (ortho ? "orthographic " : "perspective ") << Pixel(x, y);
    // The dot is only a few pixels wide; blue this close to it shows that the red was not a larger
    // area covering a misplaced point.
    EXPECT_TRUE(Near(Pixel(x + 3, y + 3), {0, 0, 255, 255}));
    Destroy(s);
  }
}

}  // namespace
