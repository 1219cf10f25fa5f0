// The runner's lines for the lava of an underground stage: waiting until a
// lava is announced, burning or has left a pool, and the lava's part of the
// state line (how many warnings, shadows, live lavas and pools there are).

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/scene/world.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/lava/field_gimmick_lava.h"
#include "framework/gimmicks/lava/field_gimmick_lava_effect.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/layers/pickup/field_guide.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;

// Counted in stepped frames, so it is game time, not wall time. The failure text in UntilLava
// spells out the 120 s and has to change with it.
constexpr int kLavaUntilLimitFrames = 120 * kFramesPerSecond;

// The defaults double as the answer for whatever is not there: a missing layer, grid holder or
// spawner leaves its counts at zero.
struct LavaCounts {
  bool active = false;
  int warnings = 0;  // marker grids up
  int shadows = 0;
  int lavas = 0;
  int burning = 0;  // landed and not yet cooled
  int pools = 0;
};

// Reads the layer afresh on each call and keeps nothing between calls, so a result holds only
// until the next frame is stepped.
LavaCounts Count() {
  LavaCounts c;
  const H::UndergroundFieldGimmickLayer* layer = H::UndergroundFieldGimmickLayer::Instance();
  if (!layer) return c;
  c.active = layer->IsActive();
  if (const H::FieldGuideGridHolder* grids = layer->gridHolder.Get()) c.warnings = static_cast<int>(grids->GridCount());
  if (const H::FieldDropShadowSpawner* shadows = layer->dropShadowSpawner.Get())
    c.shadows = static_cast<int>(shadows->RentalCount());
  // An entry that resolves to null is skipped. With three entries, one null and one whose ground
  // is inactive, lavas is 2 and burning at most 1.
  for (const auto& ref : layer->LavaList()) {
    const H::FieldGimmickLava* lava = ref.Get();
    if (!lava) continue;
    ++c.lavas;
    const H::FieldGimmickLavaGround* ground = lava->Ground();
    if (ground && ground->Object().ActiveInHierarchy() && !ground->IsCollisionDeactive()) ++c.burning;
  }
  if (const H::FieldGimmickLavaEffectSpawner* pools = layer->lavaEffectSpawner.Get())
    c.pools = static_cast<int>(pools->EffectDataList().size());
  return c;
}

}  // namespace

bool Runner::UntilLava(const std::string& what, std::string& failure) {
  auto reached = [&] {
    const LavaCounts c = Count();
    if (what == "warning") return c.warnings > 0;
    if (what == "burning") return c.burning > 0;
    if (what == "pool") return c.pools > 0;
    return false;
  };
  // Checked before the loop because reached() is false for an unknown word, which would otherwise
  // step through the whole limit before failing.
  if (what != "warning" && what != "burning" && what != "pool") {
    failure = "usage: until lava warning|burning|pool";
    return false;
  }
  for (int i = 0; i < kLavaUntilLimitFrames; ++i) {
    // Tested before stepping, so a state that already holds passes without advancing the game.
    if (reached()) return true;
    StepFrames(1);
  }
  failure = fmt::format("no lava {} within 120 s of game time", what);
  return false;
}

void Runner::LavaState(nlohmann::json& state) const {
  // Null tells a script that there is no layer; Count() alone would give the same zeros as a layer
  // without lava.
  if (!H::UndergroundFieldGimmickLayer::Instance()) {
    state["lava"] = nullptr;
    return;
  }
  const LavaCounts c = Count();
  state["lava"] = {{"active", c.active}, {"warnings", c.warnings}, {"shadows", c.shadows},
                   {"lavas", c.lavas},   {"burning", c.burning},   {"pools", c.pools}};
}

}  // namespace playtest
