#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshPathStatus;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class NavTest : public testing_support::EngineTest {
 protected:
  void Ground(float half = 5, float radius = 0.3f) {
    engine::NavMeshSettings s;
    s.agentRadius = radius;
    s.agentHeight = 1;
    ASSERT_TRUE(NavMesh::BuildGround({-half, -half}, {half, half}, 0, s));
  }
  NavMeshAgent& Agent(const char* name, Vec3 at, float speed = 2, int priority = 50) {
    SceneObject& o = SceneObject::Create(name);
    o.SetPosition(at);
    auto& a = o.AddComponent<NavMeshAgent>();
    a.SetRadius(NavMesh::Settings().agentRadius);
    a.SetSpeed(speed);
    a.SetAcceleration(8);
    a.SetAngularSpeed(360);
    a.SetAvoidancePriority(priority);
    return a;
  }
  NavMeshObstacle& Wall(Vec3 at, Vec3 size) {
    SceneObject& o = SceneObject::Create("wall");
    o.SetPosition(at);
    auto& ob = o.AddComponent<NavMeshObstacle>();
    ob.SetSize(size);
    return ob;
  }
  // Runs frames until the agent is at its goal (or the time is up).
  bool Arrive(NavMeshAgent& a, float seconds, float within = 0.05f) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (!a.PathPending() && a.RemainingDistance() <= within && glm::length(a.Velocity()) < 0.05f) return true;
    }
    return false;
  }
  static bool OnMesh(Vec3 p, float reach = 0.05f) {
    auto s = NavMesh::SamplePosition(p, Vec3(reach, 1, reach));
    return s && glm::length(Vec3(s->x - p.x, 0, s->z - p.z)) < reach;
  }
};

TEST_F(NavTest, AgentWalksAroundObstacleToGoal) {
  Ground();
  Wall({0, 0.5f, 0}, {1, 1, 6});
  NavMeshAgent& a = Agent("cow", {-3, 0, 0});
  Frames(1);
  ASSERT_TRUE(a.IsOnNavMesh());
  EXPECT_FALSE(a.HasPath());
  EXPECT_FALSE(OnMesh({0, 0, 0}));

  ASSERT_TRUE(a.SetDestination({3, 0, 0}));
  EXPECT_TRUE(a.PathPending());
  Frames(2);
  EXPECT_FALSE(a.PathPending());
  EXPECT_TRUE(a.HasPath());
  EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
  EXPECT_GT(a.RemainingDistance(), 8.0f);  // straight through would be 6

  bool enteredWall = false;
  float previous = a.RemainingDistance();
  bool shrinks = true;
  for (int i = 0; i < 60 * 8 && a.RemainingDistance() > 0.05f; ++i) {
    Frames(1);
    Vec3 p = a.Object().Position();
    if (std::abs(p.x) < 0.5f && std::abs(p.z) < 3) enteredWall = true;
    if (i % 30 == 0) {
      shrinks = shrinks && a.RemainingDistance() <= previous + 0.05f;
      previous = a.RemainingDistance();
    }
  }
  EXPECT_FALSE(enteredWall);
  EXPECT_TRUE(shrinks);
  EXPECT_NEAR(glm::length(a.Object().Position() - Vec3(3, 0, 0)), 0, 0.1f);
  EXPECT_TRUE(a.HasPath());  // it keeps its path at the goal
}

// The way an agent follows, corner by corner: from where it stands, round the
// wall's end and on to the goal, never through the wall; the corners it has
// passed drop off as it walks.
TEST_F(NavTest, PathCornersGoFromTheAgentRoundTheObstacleToTheGoal) {
  Ground();
  Wall({0, 0.5f, 0}, {1, 1, 6});
  NavMeshAgent& a = Agent("cow", {-3, 0, 0});
  Frames(1);
  EXPECT_TRUE(a.PathCorners().empty()) << "no goal, no way";

  ASSERT_TRUE(a.SetDestination({3, 0, 0}));
  Frames(2);
  ASSERT_TRUE(a.HasPath());
  const std::vector<Vec3> corners = a.PathCorners();
  ASSERT_GE(corners.size(), 3u) << "a straight line would go through the wall";
  EXPECT_LT(glm::length(corners.front() - a.Object().Position()), 1e-3f);
  EXPECT_LT(glm::length(corners.back() - Vec3(3, 0, 0)), 0.1f);
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec3 p = corners[i - 1], q = corners[i];
    length += glm::length(q - p);
    // Where a leg crosses the wall's line it passes beyond the wall's end.
    if ((p.x < 0) != (q.x < 0)) {
      const float z = p.z + (q.z - p.z) * (0 - p.x) / (q.x - p.x);
      EXPECT_GE(std::abs(z), 3.0f) << "leg " << i;
    }
  }
  EXPECT_NEAR(length, a.RemainingDistance(), 0.05f);

  // Past the wall's end only the last leg is left.
  for (int i = 0; i < 60 * 8 && a.Object().Position().x < 0.5f; ++i)
    Frames(1);
  ASSERT_GT(a.Object().Position().x, 0.5f);
  const std::vector<Vec3> later = a.PathCorners();
  EXPECT_LT(later.size(), corners.size());
  EXPECT_LT(glm::length(later.front() - a.Object().Position()), 1e-3f);
  EXPECT_LT(glm::length(later.back() - Vec3(3, 0, 0)), 0.1f);
}

TEST_F(NavTest, DestinationInsideObstacleEndsBesideIt) {
  // The farm's scale: slow animals, a fodder roll of one cell.
  Ground(2, 0.15f);
  SceneObject& roll = SceneObject::Create("roll");
  roll.SetPosition({1, 0.25f, 0});
  auto& ob = roll.AddComponent<NavMeshObstacle>();
  ob.SetShape(NavMeshObstacle::Shape::Cylinder);
  ob.SetRadius(0.25f);
  ob.SetHeight(0.5f);
  NavMeshAgent& a = Agent("sheep", {-1, 0, 0}, 0.5f);
  a.SetAcceleration(0.4f);
  a.SetAngularSpeed(90);
  a.SetStoppingDistance(0.1f);
  Frames(1);

  ASSERT_TRUE(a.SetDestination({1, 0, 0}));
  float toRoll = glm::length(a.Destination() - Vec3(1, 0, 0));
  EXPECT_GT(toRoll, 0.25f);  // outside the roll
  EXPECT_LT(toRoll, 0.25f + 0.15f + 0.1f);
  Frames(2);
  EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
  EXPECT_TRUE(a.HasPath());

  // Walks up until within stopping distance plus radius, and stops there.
  bool atGoal = false;
  for (int i = 0; i < 60 * 10 && !atGoal; ++i) {
    Frames(1);
    a.SetDestination({1, 0, 0});  // as the animal does every frame
    atGoal = !a.PathPending() && a.RemainingDistance() <= a.StoppingDistance() + a.Radius();
  }
  ASSERT_TRUE(atGoal);
  Seconds(2);
  Vec3 p = a.Object().Position();
  float d = glm::length(Vec3(p.x - 1, 0, p.z));
  EXPECT_GT(d, 0.25f);
  EXPECT_LT(d, 0.25f + 0.15f + 0.1f + 0.15f);
  EXPECT_LT(glm::length(a.Velocity()), 0.05f);
  // It faces the way it walked: towards the roll.
  EXPECT_GT(a.Object().Forward().x, 0.8f);
}

TEST_F(NavTest, LessImportantAgentGoesAroundAndNeverPushes) {
  struct Case {
    int standing, walker;
    bool standingMayMove;
  };
  for (const Case& c : {Case{50, 70, false}, Case{70, 50, true}}) {
    Ground();
    NavMeshAgent& s = Agent("standing", {0, 0, 0}, 2, c.standing);
    NavMeshAgent& w = Agent("walker", {-3, 0, 0.05f}, 2, c.walker);
    Frames(1);
    Vec3 start = s.Object().Position();
    ASSERT_TRUE(w.SetDestination({3, 0, 0}));
    float maxShift = 0, minGap = 10;
    for (int i = 0; i < 60 * 6; ++i) {
      Frames(1);
      maxShift = std::max(maxShift, glm::length(s.Object().Position() - start));
      minGap = std::min(minGap, glm::length(s.Object().Position() - w.Object().Position()));
    }
    EXPECT_NEAR(glm::length(w.Object().Position() - Vec3(3, 0, 0)), 0, 0.1f) << c.walker;
    if (c.standingMayMove) {
      EXPECT_GT(maxShift, 0.1f);  // the important walker went straight through
    } else {
      EXPECT_LT(maxShift, 0.02f);
      EXPECT_GT(minGap, 0.5f);  // two radii, less a little
    }
    engine::Destroy(s.Object());
    engine::Destroy(w.Object());
    Frames(1);
  }
}

TEST_F(NavTest, ObstaclesAddedMovedAndRemovedAtRunTime) {
  Ground();
  EXPECT_TRUE(OnMesh({2, 0, 0}));
  NavMeshAgent& a = Agent("donkey", {-3, 0, 0});
  Frames(1);
  ASSERT_TRUE(a.SetDestination({3, 0, 0}));
  Frames(2);
  float straight = a.RemainingDistance();
  EXPECT_NEAR(straight, 6, 0.1f);

  // A wall put down across the way: carved within the frame, the agent re-routes.
  NavMeshObstacle& wall = Wall({0, 0.5f, 0}, {1, 1, 6});
  EXPECT_TRUE(NavMesh::HasPendingChanges());
  Frames(1);
  EXPECT_FALSE(NavMesh::HasPendingChanges());
  EXPECT_FALSE(OnMesh({0, 0, 0}));
  EXPECT_TRUE(OnMesh({0, 0, 4}));
  Frames(2);
  EXPECT_GT(a.RemainingDistance(), straight + 1);

  // Moved: the old place opens, the new one closes. Small moves do nothing.
  wall.Object().SetPosition({2, 0.5f, 0});
  Frames(1);
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  EXPECT_FALSE(OnMesh({2, 0, 0}));
  int tiles = NavMesh::RebuiltTileCount();
  wall.Object().SetPosition({2.05f, 0.5f, 0});
  Frames(1);
  EXPECT_EQ(NavMesh::RebuiltTileCount(), tiles);

  // Picked up (disabled), then put down again, then destroyed.
  wall.SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(OnMesh({2, 0, 0}));
  wall.SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(OnMesh({2, 0, 0}));
  engine::Destroy(wall.Object());
  Frames(2);
  EXPECT_TRUE(OnMesh({2, 0, 0}));
  EXPECT_NEAR(a.RemainingDistance(), glm::length(a.Object().Position() - Vec3(3, 0, 0)), 0.1f);
  EXPECT_TRUE(Arrive(a, 5));

  // A whole field of objects made in one frame is cut within that frame.
  std::vector<NavMeshObstacle*> crops;
  for (int i = 0; i < 100; ++i)
    crops.push_back(
        &Wall({-4.5f + static_cast<float>(i % 10), 0.25f, -4.5f + static_cast<float>(i / 10)}, {0.2f, 0.5f, 0.2f}));
  Frames(1);
  EXPECT_TRUE(std::all_of(crops.begin(), crops.end(), [](auto* c) { return c->IsCarved(); }));
  EXPECT_FALSE(OnMesh({-4.5f, 0, -4.5f}));
  for (auto* c : crops)
    engine::Destroy(c->Object());
  Frames(2);
  EXPECT_TRUE(OnMesh({-4.5f, 0, -4.5f}));
  EXPECT_TRUE(OnMesh({-3.5f, 0, -3.5f}));

  // A turned box carves along its own axes.
  SceneObject& beam = SceneObject::Create("beam");
  beam.SetPosition({0, 0.5f, 2});
  beam.SetLocalEuler({0, 45, 0});
  beam.AddComponent<NavMeshObstacle>().SetSize({0.4f, 1, 4});
  Frames(1);
  float k = std::sqrt(0.5f);
  EXPECT_FALSE(OnMesh(Vec3(0, 0, 2) + Vec3(k, 0, k) * 1.5f));
  EXPECT_TRUE(OnMesh(Vec3(0, 0, 2) + Vec3(k, 0, -k) * 1.5f));
}

TEST_F(NavTest, PathStatusWarpAndStop) {
  // Two islands: the far one cannot be reached.
  engine::NavMeshSettings s;
  s.agentRadius = 0.3f;
  ExpectErrors(1);
  EXPECT_FALSE(NavMesh::Build({}, s));  // no ground: refused with a log line
  EXPECT_FALSE(NavMesh::IsBuilt());
  NavMeshAgent& a = Agent("chicken", {0, 0, 0});  // waits for a mesh
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_FALSE(a.SetDestination({1, 0, 0}));
  ASSERT_TRUE(NavMesh::Build({{{0, -0.05f, 0}, {6, 0.1f, 6}}, {{10, -0.05f, 0}, {4, 0.1f, 4}}}, s));
  EXPECT_TRUE(a.IsOnNavMesh());
  Frames(1);
  ASSERT_TRUE(a.SetDestination({10, 0, 0}));
  Frames(3);
  EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Partial);
  EXPECT_TRUE(a.HasPath());
  EXPECT_FALSE(a.SetDestination({50, 0, 50}));  // nowhere near the mesh
  EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Partial);

  EXPECT_TRUE(a.Warp({10, 0, 1}));
  EXPECT_FALSE(a.HasPath());
  EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
  EXPECT_EQ(a.Object().Position().x, 10);
  ASSERT_TRUE(a.SetDestination({10, 0, -1.5f}));
  Frames(20);
  Vec3 v = a.Velocity();
  EXPECT_GT(glm::length(v), 0.5f);
  a.SetStopped(true);
  a.SetVelocity({0, 0, 0});
  Vec3 held = a.Object().Position();
  Frames(10);
  EXPECT_LT(glm::length(a.Object().Position() - held), 1e-3f);
  EXPECT_TRUE(a.HasPath());
  a.SetStopped(false);
  EXPECT_TRUE(Arrive(a, 3));
  EXPECT_NEAR(a.Object().Position().z, -1.5f, 0.1f);

  // Moving the object by hand warps the agent; off the mesh it is lost.
  a.Object().SetPosition({0, 0, 2});
  Frames(1);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_NEAR(a.Object().Position().z, 2, 1e-3f);
  EXPECT_FALSE(a.Warp({30, 0, 30}));
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_FALSE(a.SetDestination({0, 0, 0}));
}

}  // namespace
