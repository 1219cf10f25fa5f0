// The 16:9 view kept on narrower screens, and the small camera components.

#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/camera/camera_helpers.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using engine::Vec3;

class CameraHelpersTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The surface size is static and outlives the engine, so a test that changes it would
    // otherwise affect the ones after it.
    engine::Screen::Reset();
    EngineTest::TearDown();
  }
  // An object whose components are set up before it joins the scene.
  template <class C, class F>
  engine::SceneObject& Make(F setUp) {
    // Components such as the grading board and the follower take their starting values when they
    // join the scene. Their fields must therefore be filled in while the object is still detached.
    auto o = World().CreateDetached("Object");
    setUp(o->AddComponent<C>(), *o);
    // Taken before the pointer is moved away. The object itself stays where it is, so the
    // reference remains valid under the world's ownership.
    engine::SceneObject& ref = *o;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    roots.push_back(std::move(o));
    World().AttachRoots(std::move(roots), World().PersistentScene());
    return ref;
  }
};

TEST_F(CameraHelpersTest, ANarrowScreenKeepsTheAuthoredWidth) {
  struct Case {
    int width, height;
    bool orthographic;
    float wantHeight, wantY, wantFov;
  };
  // At 1080 x 1920 the aspect is 0.5625 against 16:9. An orthographic view shrinks to 0.5625 /
  // 1.7778 = 0.3164 of the height and is centred at (1 - 0.3164) / 2 = 0.3418. A perspective one
  // widens its angle: 2 * atan(tan(15) * 3.16) is about 80.5 degrees. Wider screens change
  // nothing.
  for (Case c : {Case{1080, 1920, true, 0.3164f, 0.3418f, 30}, Case{1080, 1920, false, 1, 0, 80.5f},
                 Case{2560, 1080, true, 1, 0, 30}, Case{2560, 1080, false, 1, 0, 30}}) {
    engine::Screen::SetSurface(c.width, c.height, 96);
    engine::SceneObject& o = World().CreateObject("Camera", nullptr);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographic = c.orthographic;
    // Set before the solver is added, so the solver finds the authored angle.
    camera.fieldOfView = 30;
    o.AddComponent<CameraRectSolver>();
    Frames(1);
    EXPECT_NEAR(camera.viewportRect.w, c.wantHeight, 1e-3f) << c.width << " " << c.orthographic;
    EXPECT_NEAR(camera.viewportRect.y, c.wantY, 1e-3f) << c.width << " " << c.orthographic;
    EXPECT_NEAR(camera.fieldOfView, c.wantFov, 0.1f) << c.width << " " << c.orthographic;
    // The camera is removed and a frame stepped, so that each row is checked with a single camera
    // in the scene.
    World().Destroy(o);
    Frames(1);
  }
}

TEST_F(CameraHelpersTest, AScreenIsPortraitWhenItIsNarrowerThanTheTargetAspect) {
  struct Case {
    int screenWidth, screenHeight;
    float width, height;
    bool portrait;
  };
  engine::SceneObject& o = engine::SceneObject::Create("Camera");
  auto& camera = o.AddComponent<engine::Camera>();
  auto& rect = o.AddComponent<CameraRectSolver>();
  auto& lens = engine::SceneObject::Create("Lens").AddComponent<VirtualCameraFOVSolver>();
  // What counts is the comparison of aspects, not which side is longer. 1440 x 1080 is narrower
  // than 16:9 and so portrait, although it is wider than high. An equal aspect is not portrait.
  for (Case c :
       {Case{1080, 1920, 1920, 1080, true}, Case{1920, 1080, 1920, 1080, false}, Case{2560, 1080, 1920, 1080, false},
        Case{1440, 1080, 1920, 1080, true}, Case{1080, 1920, 1080, 1920, false}, Case{1080, 1920, 1000, 1920, false},
        Case{1080, 1920, 1100, 1920, true}}) {
    engine::Screen::SetSurface(c.screenWidth, c.screenHeight, 96);
    // Both solvers get the same target, as they must agree on every row.
    rect.width = lens.width = c.width;
    rect.height = lens.height = c.height;
    EXPECT_EQ(rect.IsPortrait(camera), c.portrait) << c.screenWidth << "x" << c.screenHeight << " " << c.width;
    EXPECT_EQ(lens.IsPortrait(), c.portrait) << c.screenWidth << "x" << c.screenHeight << " " << c.width;
  }
}

TEST_F(CameraHelpersTest, AVirtualLensWidensFromItsAuthoredFieldOfViewOnEachNewAspect) {
  engine::Screen::SetSurface(1080, 1920, 96);
  engine::SceneObject& o = World().CreateObject("Virtual", nullptr);
  o.SetPosition({0, 6, -10});
  auto& vcam = o.AddComponent<engine::camera::VirtualCamera>();
  vcam.SetFieldOfView(30);
  o.AddComponent<VirtualCameraFOVSolver>();
  Frames(1);
  EXPECT_FLOAT_EQ(vcam.FieldOfView(), 30);  // the aspect has not changed yet
  vcam.SetLensAspect(0.5625f);
  Frames(1);
  // The aspect of the lens is now narrower than 16:9, so 30 degrees grow to about 80.5 to keep the
  // same width in view.
  EXPECT_NEAR(vcam.FieldOfView(), 80.5f, 0.1f);
  vcam.SetLensAspect(1);
  Frames(1);
  // Worked out from the authored 30 degrees again, about 50.9. Starting from the 80.5 set before
  // would widen the lens further with each change.
  EXPECT_NEAR(vcam.FieldOfView(), WidenedFieldOfView(30, 16.0f / 9.0f, 1), 1e-3f);
  // On the world x axis the lens is left alone.
  o.SetPosition({3, 0, 0});
  vcam.SetLensAspect(0.5625f);
  Frames(1);
  // The aspect changed once more, but y and z are both 0 here, so the angle from the previous
  // aspect stays.
  EXPECT_NEAR(vcam.FieldOfView(), WidenedFieldOfView(30, 16.0f / 9.0f, 1), 1e-3f);
}

TEST_F(CameraHelpersTest, TheGradingBoardFadesInAndOutAndHidesWhenClear) {
  engine::SpriteRenderer* renderer = nullptr;
  engine::SceneObject& o = Make<ColorGradingBoard>([&](ColorGradingBoard& b, engine::SceneObject& obj) {
    // The renderer has to be assigned before the board joins the scene, because the board reads
    // its alpha and hides it at that point.
    renderer = &obj.AddComponent<engine::SpriteRenderer>();
    renderer->SetColor({1, 0.8f, 0.4f, 0.6f});
    b.sr = renderer;
  });
  auto* board = o.GetComponent<ColorGradingBoard>();
  // The authored alpha is kept as the level a full fade returns to, while the renderer itself
  // starts at 0.
  EXPECT_FLOAT_EQ(board->defaultAlpha, 0.6f);
  EXPECT_FALSE(renderer->Enabled());
  // The first fade in starts from nothing, as every later one does.
  EXPECT_EQ(renderer->GetColor().a, 0);
  // The first argument is a share of the default alpha, so 1 ends at 0.6. The second is the
  // duration in seconds.
  board->ExecuteColorGrading(1, 0.4f);
  EXPECT_TRUE(renderer->Enabled());
  Seconds(0.2f);
  // The bounds around the halfway point are wide, so the test does not depend on the exact curve
  // of the fade.
  EXPECT_GT(renderer->GetColor().a, 0.1f);
  EXPECT_LT(renderer->GetColor().a, 0.5f);
  Seconds(0.3f);
  EXPECT_NEAR(renderer->GetColor().a, 0.6f, 1e-4f);
  board->ExecuteColorGrading(0, 0.5f);
  Seconds(0.25f);
  // A second call restarts from where the first left the alpha.
  const float midway = renderer->GetColor().a;
  EXPECT_GT(midway, 0.05f);
  EXPECT_LT(midway, 0.55f);
  board->ExecuteColorGrading(0, 0.5f);
  Frames(1);
  // If the new fade began at the default alpha, the board would flash brighter here than it was
  // before the call.
  EXPECT_LE(renderer->GetColor().a, midway);
  EXPECT_TRUE(renderer->Enabled());
  Seconds(0.6f);
  EXPECT_NEAR(renderer->GetColor().a, 0, 1e-4f);
  // The renderer is switched off only when the fade out has ended. It was still on one frame after
  // the second call.
  EXPECT_FALSE(renderer->Enabled());
}

TEST_F(CameraHelpersTest, ACameraLineMeetsTheGround) {
  engine::SceneObject& o = World().CreateObject("Camera", nullptr);
  o.SetPosition({0, 10, 0});
  o.SetLocalEuler({45, 0, 0});  // looking down, forward along +z
  auto& camera = o.AddComponent<engine::Camera>();
  Vec3 hit = CameraUtility::GetCamFwdCrossGroundPosition(camera, 0);
  EXPECT_NEAR(hit.y, 0, 1e-3f);
  // From a height of 10 at 45 degrees downwards, the line travels 10 units along the ground before
  // it reaches it.
  EXPECT_NEAR(glm::length(Vec3(hit.x, 0, hit.z)), 10, 1e-2f);
  EXPECT_GT(hit.z, 0);
  // Here the line runs from the camera through a given point. It falls 4 for every 4 along x, so
  // the 8 units down to height 2 lead to x = 8.
  Vec3 far = CameraUtility::GetCamFwdCrossGroundPosition(camera, {4, 6, 0}, 2);
  EXPECT_NEAR(far.x, 8, 1e-4f);
  EXPECT_NEAR(far.y, 2, 1e-4f);
  // A level line never meets the ground: its far end is where it stops.
  Vec3 level = CameraUtility::GetCamFwdCrossGroundPosition(camera, {5, 10, 3}, 0);
  EXPECT_EQ(level, Vec3(5, 10, 3));
}

TEST_F(CameraHelpersTest, ABillboardShowsItsFrontToTheCamera) {
  engine::SceneObject& cam = World().CreateObject("Camera", nullptr);
  cam.SetPosition({0, 5, -10});
  // The billboard is not given a camera, so the scene needs a main one for it to face.
  cam.AddComponent<engine::Camera>().isMain = true;
  engine::SceneObject& sign = World().CreateObject("Sign", nullptr);
  sign.SetPosition({2, 0, 3});
  auto& board = sign.AddComponent<BillBoard>();
  Frames(2);
  // With the half turn its back (-forward) points at the camera.
  Vec3 toCamera = glm::normalize(cam.Position() - sign.Position());
  EXPECT_NEAR(glm::dot(-sign.Forward(), toCamera), 1, 1e-4f);
  // Without the half turn the front itself points at the camera. This direct call leaves the
  // stored extra rotation as it was, so the next frame turns the board round again.
  board.Look({0, 0, 0}, false);
  EXPECT_NEAR(glm::dot(sign.Forward(), toCamera), 1, 1e-4f);
  EXPECT_EQ(board.AdditionalRotate(), Vec3(0, -180, 0));
  cam.SetPosition({-8, 2, 3});
  // The board follows the camera by itself on each frame, with no further call to Look.
  Frames(1);
  toCamera = glm::normalize(cam.Position() - sign.Position());
  EXPECT_NEAR(glm::dot(-sign.Forward(), toCamera), 1, 1e-4f);
}

TEST_F(CameraHelpersTest, AFollowerKeepsItsOffsetToTheTargetItWasGiven) {
  engine::SceneObject& a = World().CreateObject("A", nullptr);
  engine::SceneObject& b = World().CreateObject("B", nullptr);
  b.SetPosition({10, 0, 0});
  engine::SceneObject& follower = Make<FollowCamera>([&](FollowCamera& f, engine::SceneObject& obj) {
    // The offset is measured from these starting positions. With A at the origin it is {0, 3, -5},
    // so A's move to {1, 0, 1} brings the follower to {1, 3, -4}.
    obj.SetPosition({0, 3, -5});
    f.target = &a;
  });
  Frames(1);
  a.SetPosition({1, 0, 1});
  Frames(1);
  EXPECT_EQ(follower.Position(), Vec3(1, 3, -4));
  // The offset is measured anew against B at its present place: {1, 3, -4} - {10, 0, 0} = {-9, 3,
  // -4}. B must move only after this call, or its step would become part of the offset.
  follower.GetComponent<FollowCamera>()->SetTarget(&b);
  b.SetPosition({12, 0, 0});
  a.SetPosition({50, 0, 0});
  Frames(1);
  // B's step of 2 along x carries over, while A's move to x = 50 has no effect any more.
  EXPECT_EQ(follower.Position(), Vec3(1 + 2, 3, -4));
}

}  // namespace
