// The bot's care of the farm animals, by touches as a player gives it: a
// balloon over an animal is tapped as soon as it shows, and a bale is laid
// in front of a hungry animal's nose, where it sees it, every few seconds.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "bot/field_view.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/gimmicks/animal/animal_emotion_icon_view.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/stage/field/stage.h"
#include "runner.h"

namespace playtest {

namespace H = CorvatApp::Harvest;

namespace {

constexpr int kFeedIntervalFrames = 180;  // 3 s between two feedings
constexpr int kFeedDragFrames = 18;

engine::Vec2 Screen(const engine::Camera& camera, engine::Vec3 world) {
  const engine::Vec3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool IsBale(const H::FieldCellData* cell) {
  return cell && cell->ItemData() && cell->ItemData()->GetItemType() == H::ItemType::FodderRoll;
}

// A free cell within the animal's reach and view where a bale of `shape` fits
// with nothing nearer in view to hide it; the one nearest its nose first.
std::optional<engine::Vec2i> CellBeforeNose(H::Stage& stage, const H::FieldAnimalLayer& layer,
                                            const H::FieldAnimal& animal, const std::vector<engine::Vec2i>& shape) {
  const H::StageMapInfo& map = stage.MapInfo();
  const H::FieldCellDataMap& cells = map.FieldDataMap();
  const engine::Vec3 pos = animal.Object().Position();
  const engine::Vec3 fwd = animal.Object().Forward();
  const engine::Vec2i at = map.PosToOffset(pos);
  auto free = [&](engine::Vec2i c) {
    if (!cells.IsOnMap(c.y, c.x) || !cells.IsLocatable(c) || cells.GetCell(c.y, c.x) || stage.IsDustBoxArea(c))
      return false;
    for (const auto& other : layer.Animals())
      if (other && map.PosToOffset(other->Object().Position()) == c) return false;
    return true;
  };
  float nearestOccupied = std::numeric_limits<float>::infinity();
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const engine::Vec2i c = at + engine::Vec2i(dx, dy);
      if (!cells.IsOnMap(c.y, c.x) || !cells.GetCell(c.y, c.x)) continue;
      const engine::Vec3 p = map.OffsetToPos(c, 1);
      if (H::FodderRollFinder::ViewAngle(fwd, pos, p) <= 22)
        nearestOccupied = std::min(nearestOccupied, glm::length(p - pos));
    }
  std::optional<engine::Vec2i> best;
  float bestAngle = 14;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const engine::Vec2i c = at + engine::Vec2i(dx, dy);
      const engine::Vec3 p = map.OffsetToPos(c, 1);
      const float d = glm::length(p - pos);
      const float angle = H::FodderRollFinder::ViewAngle(fwd, pos, p);
      if (d < 0.35f || d >= nearestOccupied || angle > bestAngle) continue;
      if (!std::all_of(shape.begin(), shape.end(), [&](engine::Vec2i o) { return free(c + o); })) continue;
      best = c;
      bestAngle = angle;
    }
  return best;
}

}  // namespace

void Runner::MarkAnimals(bot::FieldView& view) const {
  engine::World& world = game_->Engine().GetWorld();
  auto* layer = world.FindObjectOfType<H::FieldAnimalLayer>();
  auto* stage = world.FindObjectOfType<H::Stage>();
  if (!layer || !stage) return;
  for (const auto& ref : layer->Animals()) {
    const H::FieldAnimal* animal = ref.Get();
    if (!animal) continue;
    const engine::Vec2i under = stage->MapInfo().PosToOffset(animal->Object().Position());
    if (view.OnGrid({under.x, under.y})) view.At({under.x, under.y}).occupied = true;
  }
}

bool Runner::TapABalloon(const engine::Camera& camera) {
  auto* layer = game_->Engine().GetWorld().FindObjectOfType<H::FieldAnimalLayer>();
  if (!layer) return false;
  for (const auto& ref : layer->Animals()) {
    H::FieldAnimal* animal = ref.Get();
    auto* balloon = animal ? animal->Object().GetComponentInChildren<H::AnimalBaloonIcon>(true) : nullptr;
    if (!animal || !animal->IsHarvestable() || !balloon || !balloon->Object().ActiveSelf()) continue;
    TapPixels(Screen(camera, balloon->Object().Position() + engine::Vec3(0, 0.22f, 0)));
    return true;
  }
  return false;
}

bool Runner::CareForAnimals(const engine::Camera& camera, bool carrying) {
  engine::World& world = game_->Engine().GetWorld();
  auto* layer = world.FindObjectOfType<H::FieldAnimalLayer>();
  auto* stage = world.FindObjectOfType<H::Stage>();
  if (!layer || !stage || layer->Animals().empty()) return false;
  const H::StageMapInfo& map = stage->MapInfo();
  // A carried group goes down or out first: while it is held, a tap on a balloon
  // is taken as a place to put it.
  if (carrying) return false;
  if (TapABalloon(camera)) return true;
  if (engine::Time::FrameCount() < nextFeedFrame_) return false;

  // The liftable bale groups, each by its picked cell and its cells relative to it.
  struct Bale {
    engine::Vec2i pick;
    std::vector<engine::Vec2i> shape;
  };
  std::vector<Bale> bales;
  const H::FieldCellDataMap& cells = map.FieldDataMap();
  for (const auto& group : cells.LinkList()) {
    if (!group || group->LinkedData.empty() || !IsBale(group->LinkedData.front().get())) continue;
    const engine::Vec2i pick = group->LinkedData.front()->Offset();
    if (!stage->CanPickUp(pick)) continue;
    Bale b{pick, {}};
    for (const auto& cell : group->LinkedData)
      b.shape.push_back(cell->Offset() - pick);
    bales.push_back(std::move(b));
  }
  if (bales.empty()) return false;
  for (const auto& ref : layer->Animals()) {
    H::FieldAnimal* animal = ref.Get();
    if (!animal) continue;
    const auto s = animal->State().Value();
    if (s != H::FieldAnimal::AnimalState::Idle) continue;
    const engine::Vec3 pos = animal->Object().Position();
    // The nearest bale that fits before the nose.
    std::sort(bales.begin(), bales.end(), [&](const Bale& a, const Bale& b) {
      return glm::length(map.OffsetToPos(a.pick, 1) - pos) < glm::length(map.OffsetToPos(b.pick, 1) - pos);
    });
    for (const Bale& bale : bales) {
      const std::optional<engine::Vec2i> target = CellBeforeNose(*stage, *layer, *animal, bale.shape);
      if (!target) continue;
      // The lifted group rides a cell above the finger, so the finger ends a cell below.
      DragPixels(Screen(camera, map.OffsetToPos(bale.pick, 1)),
                 Screen(camera, map.OffsetToPos(*target, 1) - engine::Vec3(0, 0, H::StageData::CellSize.y)),
                 kFeedDragFrames, {});
      nextFeedFrame_ = engine::Time::FrameCount() + kFeedIntervalFrames;
      return true;
    }
  }
  return false;
}

}  // namespace playtest
