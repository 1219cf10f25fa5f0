#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "framework/field/area/stage_camera_fitter.h"
#include "framework/field/data/stage_data.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class StageCameraFitterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = &engine::SceneObject::Create("Camera");
    camera->SetLocalPosition({0, 9.6f, -8.4f});
    camera->SetLocalEuler({52, 0, 0});
    fitter = &camera->AddComponent<StageCameraFitter>();
  }
  // Where the camera's line of sight meets the ground.
  engine::Vec3 LookedAt() const {
    const engine::Vec3 f = camera->Forward();
    return camera->Position() + f * (-camera->Position().y / f.y);
  }
  static StageData Field(engine::Vec3i position, engine::Vec3i size) {
    StageData s;
    s.position = position;
    s.size = size;
    return s;
  }
  engine::SceneObject* camera = nullptr;
  StageCameraFitter* fitter = nullptr;
};

TEST_F(StageCameraFitterTest, SmallerFieldsAreFramedCloserDownToTheNearestDistance) {
  struct Case {
    engine::Vec3i size;
    float aspect;
    float scale;
  } cases[] = {{{16, 12, 0}, 16.0f / 9, 1},  {{10, 10, 0}, 16.0f / 9, 10.0f / 12}, {{12, 6, 0}, 4.0f / 3, 0.75f},
               {{6, 6, 0}, 16.0f / 9, 0.7f}, {{20, 14, 0}, 21.0f / 9, 1},          {{12, 12, 0}, 9.0f / 16, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " " << c.aspect);
    EXPECT_FLOAT_EQ(fitter->DistanceScale(Field({-c.size.x / 2, -c.size.y / 2, 0}, c.size), c.aspect), c.scale);
  }
}

TEST_F(StageCameraFitterTest, TheCameraLooksAtTheFieldsCentreFromAlongItsAuthoredLine) {
  const engine::Vec3 authoredTarget = LookedAt();
  fitter->SetUp(Field({-5, -5, 0}, {10, 10, 0}));
  EXPECT_NEAR(glm::distance(LookedAt(), authoredTarget), 0, 1e-4f) << "a centred field keeps the centre";
  EXPECT_NEAR(glm::distance(camera->Position(), authoredTarget),
              glm::distance(engine::Vec3(0, 9.6f, -8.4f), authoredTarget) * 10 / 12, 1e-3f);
  // A field off the middle is looked at in its own middle; set up again, the
  // authored position is the one scaled, not the last.
  fitter->SetUp(Field({-8, -2, 0}, {8, 8, 0}));
  EXPECT_NEAR(LookedAt().x, -2, 1e-4f);
  EXPECT_NEAR(LookedAt().z, authoredTarget.z + 1, 1e-4f);
  EXPECT_NEAR(camera->Position().y, 9.6f * 0.7f, 1e-4f);
}

}  // namespace
