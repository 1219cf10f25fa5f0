// The runner's beach lines: `coconut feed` carries a coconut lying on the
// field, by a finger drag, onto the cell the next falling coconut is
// announced for, and waits for the landing; `coconut ship` drags a juice
// group to the harvest area and waits for the score to rise. The state line
// gets "beach": warnings, coconuts in the air, coconut and juice cells.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/gimmicks/beach/beach_field_gimmick_layer.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/layers/coconut/field_coconut_object.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/players/touch/touch_position_converter.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_data_presenter.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;

// Caps the wait of `coconut feed` at 7200 passes, each of which steps one frame when nothing can
// be dragged yet.
constexpr int kLimitFrames = 120 * 60;
constexpr int kDragFrames = 18;

// Borrowed pointers into the running scene, any of which may be null after Find. Check Playable()
// first, because the other methods dereference them unchecked.
struct Beach {
  const H::GameData* gameData = nullptr;
  H::IPickUpStage* stage = nullptr;
  H::BeachFieldGimmickLayer* layer = nullptr;
  const engine::Camera* camera = nullptr;
  H::FieldPlayableArea* area = nullptr;

  static Beach Find(const engine::World& world) {
    Beach b;
    if (auto* presenter = world.FindObjectOfType<H::GameDataPresenter>()) b.gameData = presenter->GameData();
    b.stage = world.FindObjectOfType<H::IPickUpStage>();
    b.layer = world.FindObjectOfType<H::BeachFieldGimmickLayer>();
    b.area = world.FindObjectOfType<H::FieldPlayableArea>();
    if (b.area && b.area->mainCamera) b.camera = b.area->mainCamera.Get();
    // Falls back to the main camera when there is no playable area or it has no camera set.
    if (!b.camera) b.camera = engine::Camera::Main();
    return b;
  }
  bool Playable() const { return gameData && stage && layer && camera && area; }
  const H::StageMapInfo& Map() const { return stage->MapInfo(); }

  // The cells under the shadows lent out now.
  std::vector<engine::Vec2i> Warnings() const {
    std::vector<engine::Vec2i> cells;
    // Without a spawner the list is empty, which callers cannot tell from a moment with no warning
    // up.
    H::FieldDropShadowSpawner* shadows = layer->dropShadowSpawner.Get();
    if (!shadows) return cells;
    const engine::SceneObject& parent = shadows->Object();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      const engine::SceneObject& s = parent.Child(i);
      // An inactive child is a shadow not in use, so only active ones count. The shadow's world
      // position gives its cell.
      if (s.ActiveSelf()) cells.push_back(Map().PosToOffset(s.Position()));
    }
    return cells;
  }
  int Falling() const {
    int n = 0;
    // Coconuts already being destroyed are still found in the hierarchy, so each adds 0 instead of
    // 1.
    for (H::FieldCoconutObject* c : layer->Object().GetComponentsInChildren<H::FieldCoconutObject>())
      n += !c->Object().IsDestroying();
    return n;
  }
  // Coconut cells of that kind, in scan order.
  std::vector<engine::Vec2i> Cells(H::CoconutType type) const {
    std::vector<engine::Vec2i> out;
    const H::FieldCellDataMap& map = Map().FieldDataMap();
    // GetCell takes (y, x) while the cells returned are {x, y}: the item read with GetCell(5, 3)
    // is listed as {3, 5}. Swapping either order would send drags to the wrong cell.
    for (int y = 0; y < map.Column(); ++y) {
      for (int x = 0; x < map.Row(); ++x) {
        const H::FieldCellPtr& c = map.GetCell(y, x);
        // An empty cell or another kind of item gives null here and is skipped.
        const auto* nut = c ? dynamic_cast<const H::FieldItemCoconut*>(c->ItemData()) : nullptr;
        if (nut && nut->GetCoconutType() == type) out.push_back({x, y});
      }
    }
    return out;
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

}  // namespace

// Returns false only when the first word is not `coconut`, leaving the line to others. A handled
// line returns true even when it fails, so the outcome is in `failure`. `w` must hold at least one
// word.
bool Runner::BeachLine(const std::vector<std::string>& w, std::string& failure) {
  if (w[0] != "coconut") return false;
  if (w.size() != 2 || (w[1] != "feed" && w[1] != "ship")) {
    failure = "usage: coconut feed|ship";
    return true;
  }
  engine::World& world = game_->Engine().GetWorld();
  // The cell size is two-dimensional; its y runs along the world's z axis, hence the offsets in z
  // below.
  const float cellDepth = H::StageData::CellSize.y;
  if (w[1] == "feed") {
    for (int frames = 0; frames < kLimitFrames; ++frames) {
      // Looked up again on every pass, since the frame stepped in between may have changed the
      // scene.
      const Beach b = Beach::Find(world);
      if (!b.Playable()) {
        failure = "there is no beach stage being played";
        return true;
      }
      const std::vector<engine::Vec2i> warned = b.Warnings();
      const std::vector<engine::Vec2i> lying = b.Cells(H::CoconutType::Coconut);
      // The target must be free both of items and of field objects. With several candidates the
      // last one wins.
      std::optional<engine::Vec2i> target;
      for (engine::Vec2i c : warned)
        if (b.Map().FieldDataMap().IsLocatableEmptyCell(c) && !b.Map().FieldObjMap().GetCell(c.y, c.x)) target = c;
      std::optional<engine::Vec2i> from;
      for (engine::Vec2i c : lying) {
        // Only a coconut linked to no other is taken, so that the drag moves a single cell.
        const H::LinkedFieldCellPtr& group = b.Map().FieldDataMap().GetLinkData(c);
        if (group && group->LinkedData.size() == 1) from = c;
      }
      if (b.gameData->Mode().Value() == H::GameMode::Playing && target && from) {
        // A lifted group rides one cell up the field from the finger.
        const engine::Vec2 start = b.ScreenOf(b.Map().OffsetToPos(*from, 1));
        // The finger stops one cell short in z so that the group itself is over the target: with a
        // depth of 0.5, a target at z 3.0 puts the finger at z 2.5.
        const engine::Vec2 end = b.ScreenOf(b.Map().OffsetToPos(*target, 1) - engine::Vec3(0, 0, cellDepth));
        DragPixels(start, end, kDragFrames, {});
        if (b.Cells(H::CoconutType::Coconut).empty() || !b.Map().FieldDataMap().GetCell(target->y, target->x)) {
          failure = fmt::format("the coconut at ({}, {}) did not go down on ({}, {})", from->x, from->y, target->x,
                                target->y);
          return true;
        }
        // The announced coconut lands on it.
        for (int f = 0; f < 10 * 60 && !b.Warnings().empty(); ++f)
          StepFrames(1);
        // The wait above ends once no warning at all is left, or after 600 frames. Another 30
        // frames pass before the juice is looked for.
        StepFrames(30);
        if (b.Cells(H::CoconutType::Juice).empty()) failure = "the landing made no juice";
        return true;
      }
      StepFrames(1);
    }
    failure = "no coconut lay on the field while a free cell was announced";
    return true;
  }
  // ship
  const Beach b = Beach::Find(world);
  if (!b.Playable()) {
    failure = "there is no beach stage being played";
    return true;
  }
  const std::vector<engine::Vec2i> juice = b.Cells(H::CoconutType::Juice);
  if (juice.empty()) {
    failure = "there is no juice on the field";
    return true;
  }
  // Read before the drag, as the wait below ends on the first difference from it.
  const int before = b.gameData->Score().GetTotalScore();
  const engine::Vec2 start = b.ScreenOf(b.Map().OffsetToPos(juice.front(), 1));
  // Straight down the screen to the bottom of the playable area, in front of the field.
  std::optional<engine::Vec2> end;
  // Steps down 4 pixels at a time and keeps overwriting `end`, so the lowest fitting point wins.
  // From y 300 it tries 300, 296 and so on to 4, unless it leaves the playable area first.
  for (float y = start.y; y > 1; y -= 4) {
    const engine::Vec2 p{start.x, y};
    if (!b.area->IsOnScreenPlayableArea(p)) break;
    const engine::Vec3 ground = H::TouchPositionConverter().GetFieldPos(*b.camera, p);
    // Tests the spot one cell up the field from the finger, where the lifted group would be, not
    // the finger's own.
    if (b.area->IsOnFieldHarvestArea(ground + engine::Vec3(0, 0, cellDepth))) end = p;
  }
  if (!end) {
    failure = "no point of the harvest area lies below the juice";
    return true;
  }
  DragPixels(start, *end, kDragFrames, {});
  // Gives the score up to 300 frames to change after the drop.
  for (int f = 0; f < 5 * 60 && b.gameData->Score().GetTotalScore() == before; ++f)
    StepFrames(1);
  if (b.gameData->Score().GetTotalScore() == before) failure = "shipping the juice scored nothing";
  return true;
}

void Runner::BeachState(nlohmann::json& state) const {
  // Set first so that the key is present, as null, when the early return below is taken.
  state["beach"] = nullptr;
  const Beach b = Beach::Find(game_->Engine().GetWorld());
  if (!b.Playable() || !b.layer->IsActive()) return;
  // Coconuts and juice are counted by cell, not by group: three linked juice cells count as 3.
  state["beach"] = {{"warnings", b.Warnings().size()},
                    {"falling", b.Falling()},
                    {"coconuts", b.Cells(H::CoconutType::Coconut).size()},
                    {"juice", b.Cells(H::CoconutType::Juice).size()}};
}

}  // namespace playtest
