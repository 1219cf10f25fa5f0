// The playtest's boar lines: waiting for a farm stage's boars, and what the
// state line tells of them.
//
//   until boars warned    the next wave's warning is up
//   until boars running   its boars run
//   until boars gone      no boar runs, no warning or lane strip is left
//
// state: boars.pattern, boars.running (boars now), boars.lanes (the lanes
// they run on), boars.warnings (signs up) and boars.strips (lane strips
// shown); null off a farm stage.

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/scene/world.h"
#include "framework/field/data/boar_pattern_data.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/gimmicks/boar/farm_field_gimmick_layer.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/layers/pickup/field_guide.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;

constexpr int kBoarLimitFrames = 120 * 60;

// The active farm layer's spawner; null off a farm stage.
const H::BoarGimmickSpawner* FindSpawner(const engine::World& world) {
  const auto* layer = world.FindObjectOfType<H::FarmFieldGimmickLayer>();
  return layer && layer->GimmickData() ? layer->spawner.Get() : nullptr;
}

std::size_t Strips(const engine::World& world) {
  std::size_t n = 0;
  for (const auto* holder : world.FindObjectsOfType<H::FieldGuideGridHolder>())
    if (holder->Object().GetComponentInParent<H::FarmFieldGimmickLayer>()) n += holder->GridCount();
  return n;
}

// Distinct (orientation, lane) of the running boars.
std::size_t Lanes(const H::BoarGimmickSpawner& spawner, const engine::World& world) {
  (void)world;
  std::set<std::pair<bool, int>> lanes;
  for (const auto& ref : spawner.BoarList()) {
    const H::FieldGimmickBoar* boar = ref.Get();
    if (!boar) continue;
    const engine::Vec3 p = boar->Object().Position();
    const bool isRow = std::abs(boar->Object().Forward().x) > 0.5f;
    // Lanes are half a world unit apart: one per cell.
    lanes.insert({isRow, static_cast<int>(std::lround((isRow ? p.z : p.x) * 2.0f))});
  }
  return lanes.size();
}

}  // namespace

bool Runner::UntilBoars(const std::string& what, std::string& failure) {
  const engine::World& world = game_->Engine().GetWorld();
  if (what != "warned" && what != "running" && what != "gone") {
    failure = "usage: until boars warned|running|gone";
    return false;
  }
  for (int i = 0; i < kBoarLimitFrames; ++i) {
    const H::BoarGimmickSpawner* spawner = FindSpawner(world);
    if (!spawner) {
      failure = "no boars run on this stage";
      return false;
    }
    const bool warned = spawner->GuideCount() > 0;
    const bool running = !spawner->BoarList().empty();
    if ((what == "warned" && warned) || (what == "running" && running) ||
        (what == "gone" && !warned && !running && Strips(world) == 0))
      return true;
    StepFrames(1);
  }
  failure = "the boars were not " + what + " within 120 s of game time";
  return false;
}

void Runner::BoarState(nlohmann::json& state) const {
  const engine::World& world = game_->Engine().GetWorld();
  const H::BoarGimmickSpawner* spawner = FindSpawner(world);
  if (!spawner || !spawner->PatternData()) {
    state["boars"] = nullptr;
    return;
  }
  const auto pattern = spawner->PatternData()->patternType;
  std::string name;
  for (const auto& e : H::EnumNames(pattern))
    if (e.value == pattern) name = e.name;
  state["boars"] = {{"pattern", name},
                    {"running", spawner->BoarList().size()},
                    {"lanes", Lanes(*spawner, world)},
                    {"warnings", spawner->GuideCount()},
                    {"strips", Strips(world)}};
}

}  // namespace playtest
