/*
 * Measures two costs of the engine core without drawing: a fixed step with many components, and
 * the copying of a ten-object template. Both benches build their own Engine, set up their objects
 * before the clock starts and divide the whole run by its count. The names in TenObjectTree must
 * match the type names that InstantiateCost registers and the field names given in the Describe
 * methods.
 */
#include "engine_bench.h"

#include <chrono>

#include "alloc_counter.h"
#include "engine/content/object_tree.h"
#include "engine/content/types.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Spinner : engine::Component {
  float angle = 0;
  float speed = 1;
  void OnUpdate() override { angle += speed * engine::Time::Delta(); }
  static void Describe(engine::Describer<Spinner>& d) { d.Field("speed", &Spinner::speed); }
};

struct Linked : engine::Component {
  engine::Ref<Spinner> target;
  std::string label;
  static void Describe(engine::Describer<Linked>& d) {
    d.Field("target", &Linked::target);
    d.Field("label", &Linked::label);
  }
};

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void FrameCost(Report& report) {
  engine::Engine e;
  e.SetDrawing(false);
  engine::World& w = e.GetWorld();
  for (int i = 0; i < 1000; ++i)
    engine::SceneObject::Create("active").AddComponent<Spinner>();
  engine::SceneObject& pool = engine::SceneObject::Create("pool");
  // The parked objects are not switched off themselves; they are inactive through this parent.
  pool.SetActive(false);
  for (int i = 0; i < 10000; ++i)
    engine::SceneObject::Create("parked", &pool).AddComponent<Spinner>();
  (void)w;
  // Unmeasured steps, so that the work of the first ones stays out of both figures.
  for (int i = 0; i < 120; ++i)
    e.StepFixed();
  constexpr int kFrames = 2000;
  std::uint64_t allocs = AllocationCount();
  auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i)
    e.StepFixed();
  // Microseconds to milliseconds: a run of 200,000 us over 2,000 frames is 100 us a frame, or 0.1
  // ms, which just meets the budget.
  double perFrame = Micros(Clock::now() - start) / kFrames / 1000.0;
  double allocsPerFrame = static_cast<double>(AllocationCount() - allocs) / kFrames;
  report.Add({"frame: 1,000 active components, 10,000 inactive", perFrame, 0.1, "ms"});
  report.Add({"  allocations a frame", allocsPerFrame, 0, ""});
}

engine::content::Node TenObjectTree() {
  using engine::content::Node;
  Node objects = Node::List();
  for (int i = 0; i < 10; ++i) {
    Node o = Node::Map();
    o.Set("name", Node::String("part" + std::to_string(i)));
    // A parent comes before its children in the list. Objects 1 to 3 hang under 0, and 4 to 9
    // under 2, 3, 1, 2, 3, 1, which gives levels of 1, 3 and 6 objects.
    if (i > 0) o.Set("parent", Node::Int(i < 4 ? 0 : 1 + (i % 3)));
    Node comps = Node::List();
    Node spinner = Node::Map();
    spinner.Set("type", Node::String("BenchSpinner"));
    Node sf = Node::Map();
    sf.Set("speed", Node::Float(2));
    spinner.Set("fields", sf);
    comps.Append(spinner);
    Node linked = Node::Map();
    linked.Set("type", Node::String("BenchLinked"));
    Node lf = Node::Map();
    // All ten Linked components point at the Spinner of object 0, so nine of them refer to another
    // object of the tree.
    lf.Set("target", Node::Ref(0, "BenchSpinner"));
    lf.Set("label", Node::String("a label that is long enough to be on the heap"));
    linked.Set("fields", lf);
    comps.Append(linked);
    o.Set("components", comps);
    objects.Append(o);
  }
  Node tree = Node::Map();
  tree.Set("objects", objects);
  return tree;
}

void InstantiateCost(Report& report) {
  // Registered ahead of the template, whose tree refers to both types by these names.
  engine::Types::AddComponent<Spinner>("BenchSpinner");
  engine::Types::AddComponent<Linked>("BenchLinked");
  engine::Engine e;
  e.SetDrawing(false);
  // Prototype is called once before the clock starts, so that its first call is not part of the
  // measured copies.
  engine::ObjectTemplate t("bench", TenObjectTree(), nullptr);
  (void)t.Prototype();
  // The copies stay under this parent for the whole run, 20,000 objects by its end.
  engine::SceneObject& parent = engine::SceneObject::Create("copies");
  constexpr int kCopies = 2000;
  auto start = Clock::now();
  for (int i = 0; i < kCopies; ++i)
    t.Instantiate(&parent);
  double each = Micros(Clock::now() - start) / kCopies;
  report.Add({"instantiate a 10-object template", each, 20, "us"});
}

}  // namespace

void EngineBenchmarks(Report& report) {
  FrameCost(report);
  InstantiateCost(report);
}

}  // namespace bench
