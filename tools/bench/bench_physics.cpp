#include "bench_physics.h"

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using engine::SceneObject;
using engine::Vec3;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Counter : engine::Component, engine::ITriggerListener {
  int contacts = 0;
  void OnTriggerEnter(engine::Collider&) override { ++contacts; }
  static void Describe(engine::Describer<Counter>&) {}
};

// A farm field's worth: ground, 12 fixed field objects, 4 pushed players,
// 8 animals and 5 running boars with triggers, and a ray cast a frame.
void PhysicsStep(Report& report) {
  engine::Engine e;
  e.SetDrawing(false);
  SceneObject& ground = SceneObject::Create("ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = SceneObject::Create("item");
    o.SetPosition({-4.0f + static_cast<float>(i % 6) * 1.5f, 0.25f, i < 6 ? -2.0f : 2.0f});
    o.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  }
  std::vector<engine::RigidBody*> players;
  for (int i = 0; i < 4; ++i) {
    SceneObject& o = SceneObject::Create("player");
    o.SetPosition({static_cast<float>(i) - 1.5f, 0.5f, 0});
    auto& c = o.AddComponent<engine::CapsuleCollider>();
    c.SetRadius(0.2f);
    c.SetHeight(1);
    auto& rb = o.AddComponent<engine::RigidBody>();
    rb.SetConstraints(engine::constraints::FreezeRotation);
    rb.SetDrag(5);
    players.push_back(&rb);
  }
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = SceneObject::Create("animal");
    o.SetLayer(9);
    o.SetPosition({-3.0f + static_cast<float>(i) * 0.8f, 0.3f, 3.5f});
    o.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    SceneObject& balloon = SceneObject::Create("balloon", &o);
    balloon.SetLayer(12);
    balloon.SetLocalPosition({0, 0.8f, 0});
    balloon.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  }
  std::vector<SceneObject*> boars;
  for (int i = 0; i < 5; ++i) {
    SceneObject& o = SceneObject::Create("boar");
    auto& c = o.AddComponent<engine::BoxCollider>();
    c.SetSize({0.6f, 0.6f, 0.9f});
    c.SetTrigger(true);
    o.AddComponent<Counter>();
    boars.push_back(&o);
  }
  auto frame = [&](int f) {
    float t = static_cast<float>(f) / 60.0f;
    for (std::size_t i = 0; i < boars.size(); ++i)
      boars[i]->SetPosition(
          {-5.0f + std::fmod(t * 2.0f + static_cast<float>(i), 10.0f), 0.3f, -4.0f + 2.0f * static_cast<float>(i)});
    for (std::size_t i = 0; i < players.size(); ++i)
      players[i]->AddForce({std::sin(t + static_cast<float>(i)) * 10.0f, 0, std::cos(t * 0.7f) * 10.0f});
    engine::Physics::Raycast({std::sin(t) * 3, 5, 0}, {0, -1, 0.2f}, 20, engine::Physics::LayerMask(12));
    e.StepFixed();
  };
  for (int f = 0; f < 120; ++f)
    frame(f);
  constexpr int kFrames = 3000;
  auto start = Clock::now();
  for (int f = 0; f < kFrames; ++f)
    frame(120 + f);
  double perFrame = Millis(Clock::now() - start) / kFrames;
  report.Add({"physics: 38 colliders, 4 bodies, 5 moving triggers, a frame", perFrame, 0.1, "ms"});
}

// Eight animals walking about the field while a fodder roll is picked up and
// put down elsewhere every half second.
void NavUpdate(Report& report) {
  engine::Engine e;
  e.SetDrawing(false);
  engine::NavMeshSettings s;
  s.agentRadius = 0.15f;
  s.agentHeight = 0.6f;
  engine::NavMesh::BuildGround({-3, -3.5f}, {3, 3.5f}, 0, s);
  std::vector<engine::NavMeshObstacle*> rolls;
  for (int i = 0; i < 6; ++i) {
    SceneObject& o = SceneObject::Create("roll");
    o.SetPosition({-2.0f + static_cast<float>(i % 3) * 2.0f, 0.25f, i < 3 ? -1.25f : 1.25f});
    auto& ob = o.AddComponent<engine::NavMeshObstacle>();
    ob.SetSize({0.5f, 0.5f, 0.5f});
    rolls.push_back(&ob);
  }
  std::vector<engine::NavMeshAgent*> animals;
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = SceneObject::Create("animal");
    o.SetPosition({-2.5f + static_cast<float>(i) * 0.7f, 0, -3.0f + static_cast<float>(i % 2) * 6.0f});
    auto& a = o.AddComponent<engine::NavMeshAgent>();
    a.SetRadius(0.15f);
    a.SetSpeed(0.5f);
    a.SetAcceleration(0.4f);
    a.SetAngularSpeed(90);
    a.SetAvoidancePriority(51 + i);
    animals.push_back(&a);
  }
  std::uint32_t seed = 7;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  double worst = 0;
  auto frame = [&](int f) {
    for (auto* a : animals) {
      if (!a->PathPending() && a->RemainingDistance() < 0.2f)
        a->SetDestination({next() * 5.6f - 2.8f, 0, next() * 6.6f - 3.3f});
    }
    if (f % 30 == 0) {
      auto* roll = rolls[static_cast<std::size_t>(f / 30) % rolls.size()];
      roll->Object().SetPosition({next() * 5.0f - 2.5f, 0.25f, next() * 6.0f - 3.0f});
    }
    auto t0 = Clock::now();
    e.StepFixed();
    worst = std::max(worst, Millis(Clock::now() - t0));
  };
  for (int f = 0; f < 120; ++f)
    frame(f);
  worst = 0;
  constexpr int kFrames = 3000;
  int tiles = engine::NavMesh::RebuiltTileCount();
  auto start = Clock::now();
  for (int f = 0; f < kFrames; ++f)
    frame(120 + f);
  double perFrame = Millis(Clock::now() - start) / kFrames;
  report.Add({"navigation: 8 agents, a roll moved every 0.5 s, a frame", perFrame, 0.2, "ms"});
  report.Add({"  the worst frame", worst, 2, "ms"});
  report.Add({"  tiles rebuilt a roll move",
              static_cast<double>(engine::NavMesh::RebuiltTileCount() - tiles) / (kFrames / 30.0), 8, ""});
}

}  // namespace

void PhysicsBenchmarks(Report& report) {
  PhysicsStep(report);
  NavUpdate(report);
}

}  // namespace bench
