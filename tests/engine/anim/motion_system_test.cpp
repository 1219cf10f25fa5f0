// The order in which the motion system moves its members: timelines, then
// clip players, then particles, each stage in the order its members came,
// whatever order they come in and however they come and go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/motion_system.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace engine::anim;

std::vector<std::string> moved;

class Mover final : public Component, public Animated {
 public:
  void Advance(float, float) override { moved.push_back(Object().Name()); }
  static void Describe(Describer<Mover>&) {}
};

using MotionSystemTest = testing_support::EngineTest;

TEST_F(MotionSystemTest, StagesRunInTurnAndMembersInTheOrderTheyCame) {
  Types::AddComponent<Mover>("Mover");
  moved.clear();
  auto add = [](const char* name, MotionStage stage) -> Mover& {
    Mover& m = SceneObject::Create(name).AddComponent<Mover>();
    MotionSystem::Get().Add(m, m, stage);
    return m;
  };
  add("particles1", MotionStage::Particles);
  add("clip1", MotionStage::Clips);
  Mover& timeline1 = add("timeline1", MotionStage::Timelines);
  add("clip2", MotionStage::Clips);
  add("timeline2", MotionStage::Timelines);
  Frames(1);
  EXPECT_EQ(moved, (std::vector<std::string>{"timeline1", "timeline2", "clip1", "clip2", "particles1"}));

  // One that leaves and comes back goes to the end of its stage.
  MotionSystem::Get().Remove(timeline1);
  add("particles2", MotionStage::Particles);
  MotionSystem::Get().Add(timeline1, timeline1, MotionStage::Timelines);
  moved.clear();
  Frames(1);
  EXPECT_EQ(moved, (std::vector<std::string>{"timeline2", "timeline1", "clip1", "clip2", "particles1", "particles2"}));
}

}  // namespace
