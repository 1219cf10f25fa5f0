// The runner's lines for feats a player sets out to earn:
//   until achievement NAME  until that achievement is unlocked
//   lure N                  on a stage with farm animals: a finger lifts a bale
//                           that is one block and, held down, carries it before
//                           the noses of the animals in turn until N of them
//                           follow it, then lets it go on a free cell beside
//                           them, so that they all eat at it together
//   wither                  on a crop stage: drags a group of a crop beside
//                           the ripest group of its kind, again and again,
//                           until a group has withered
//   feverbox withered       in a fever: a finger drags the fever box from its
//   feverbox rank N         corner over a withered group, or over a harvestable
//                           block of rank N, and holds it there

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "bot/field_reader.h"
#include "engine/input/devices.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/achievement/achievement_service.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/layers/fodderroll/fodder_roll_cell_data.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/players/touch/touch_position_converter.h"
#include "framework/stage/display/fever/fever_box.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data_presenter.h"
#include "runner.h"

namespace playtest {
namespace {

namespace H = CorvatApp::Harvest;
namespace in = engine::input;
using State = H::FieldAnimal::AnimalState;

constexpr int kLureFinger = 1102;
constexpr int kBoxFinger = 1103;
constexpr int kDragFrames = 18;  // 0.3 s
// How far the carried bale is held before an animal's nose, and how fast the
// finger goes: about a cell and a half, and a little faster than an animal
// trots after a bale, so that those already following keep up.
constexpr float kBeforeNose = 0.7f;
constexpr float kFingerSpeed = 1.0f / kFramesPerSecond;  // field units a frame
constexpr int kLureLimitFrames = 90 * kFramesPerSecond;
constexpr int kHoldLimitFrames = 8 * kFramesPerSecond;
constexpr int kLureAttempts = 8;
// An animal eats for five seconds.
constexpr int kMealFrames = 5 * kFramesPerSecond;

engine::Vec2 ToScreen(const engine::Camera& camera, engine::Vec3 world) {
  const engine::Vec3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

engine::Vec3 Flat(engine::Vec3 v) {
  return {v.x, 0, v.z};
}

// An animal that has seen the carried bale and goes after it.
bool Follows(const H::FieldAnimal& animal) {
  const auto* common = dynamic_cast<const H::FieldAnimalCommon*>(&animal);
  if (!common || !common->rollFinder) return false;
  const State s = animal.State().Value();
  return (s == State::OnTargetFound || s == State::LockOn) &&
         common->rollFinder->TargetType() == H::FodderRollFinder::TargetRoll::Player;
}

// The camera that shows the field being played: the playable area's, else the main one.
const engine::Camera* FieldCamera(engine::World& world) {
  auto* area = world.FindObjectOfType<H::FieldPlayableArea>();
  return area && area->mainCamera ? area->mainCamera.Get() : engine::Camera::Main();
}

}  // namespace

bool Runner::AchieveLine(const std::vector<std::string>& w, std::string& failure) {
  const std::string& cmd = w[0];
  if (cmd == "until" && w.size() == 3 && w[1] == "achievement") {
    std::optional<CorvatApp::AchievementID> id;
    for (const auto& e : EnumNames(CorvatApp::AchievementID{}))
      if (e.name == w[2]) id = e.value;
    if (!id) {
      failure = "no achievement is named '" + w[2] + "'";
      return true;
    }
    for (int i = 0; i < kUntilLimitFrames; ++i) {
      auto* service = CorvatApp::AchievementService::Instance();
      if (service && service->IsUnlocked(*id)) return true;
      if (!CloseTipsInTheWay()) StepFrames(1);
    }
    failure = w[2] + " was not unlocked within 600 s of game time";
    return true;
  }
  if (cmd == "lure") {
    char* end = nullptr;
    const long n = w.size() == 2 ? std::strtol(w[1].c_str(), &end, 10) : 0;
    if (w.size() != 2 || *end != 0 || n < 1) {
      failure = "usage: lure N";
      return true;
    }
    Lure(static_cast<int>(n), failure);
    return true;
  }
  if (cmd == "wither") {
    if (w.size() != 1) {
      failure = "usage: wither";
      return true;
    }
    Wither(failure);
    return true;
  }
  if (cmd == "feverbox") {
    FeverBox(w, failure);
    return true;
  }
  return false;
}

bool Runner::Wither(std::string& failure) {
  if (!UntilMode("Playing", failure)) return false;
  engine::World& world = game_->Engine().GetWorld();
  constexpr int kMaxMoves = 12;
  for (int move = 0; move <= kMaxMoves; ++move) {
    auto* stage = world.FindObjectOfType<H::Stage>();
    auto* area = world.FindObjectOfType<H::FieldPlayableArea>();
    const engine::Camera* camera = FieldCamera(world);
    if (!stage || !camera) {
      failure = "there is no stage being played";
      return false;
    }
    const H::StageMapInfo& map = stage->MapInfo();
    const bot::FieldView view = bot::ReadField(map, nullptr, nullptr);
    for (const bot::Cell& c : view.cells)
      if (c.withered) return true;
    // A lifted group rides one cell up the field from the finger.
    const engine::Vec3 ride(0, 0, H::StageData::CellSize.y);
    if (move == kMaxMoves) break;
    std::map<int, std::vector<engine::Vec2i>> groups;
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x)
        if (const bot::Cell& c = view.At({x, y}); c.crop && c.group >= 0) groups[c.group].push_back({x, y});
    // The ripest group that another group of its kind can go down beside:
    // the fewest merges to withering.
    struct Move {
      int stage = -1;
      engine::Vec2i pick{0}, land{0};
    } best;
    for (const auto& [target, targetCells] : groups) {
      const bot::Cell& t = view.At(targetCells.front());
      if (t.withered || t.frozen || t.stage <= best.stage) continue;
      for (const auto& [mover, moverCells] : groups) {
        const bot::Cell& m = view.At(moverCells.front());
        if (mover == target || m.kind != t.kind || m.withered || !m.movable) continue;
        const engine::Vec2i pick = moverCells.front();
        auto own = [&view, &mover = mover](engine::Vec2i c) { return view.OnGrid(c) && view.At(c).group == mover; };
        for (int y = 0; y < view.height && best.stage < t.stage; ++y) {
          for (int x = 0; x < view.width && best.stage < t.stage; ++x) {
            bool fits = true, beside = false;
            for (engine::Vec2i c : moverCells) {
              const engine::Vec2i at = c - pick + engine::Vec2i(x, y);
              if (!view.OnGrid(at) || !view.At(at).locatable || view.At(at).discard ||
                  (!view.At(at).Empty() && !own(at))) {
                fits = false;
                break;
              }
              for (engine::Vec2i d :
                   {engine::Vec2i(0, 1), engine::Vec2i(0, -1), engine::Vec2i(1, 0), engine::Vec2i(-1, 0)})
                beside |= view.OnGrid(at + d) && view.At(at + d).group == target;
            }
            // A finger let go over the harvest area would send the group off instead.
            const engine::Vec3 land = map.OffsetToPos({x, y}, 1);
            if (fits && beside && area && !area->IsOnFieldHarvestArea(land) && !area->IsOnFieldHarvestArea(land - ride))
              best = {t.stage, pick, {x, y}};
          }
        }
      }
    }
    if (best.stage < 0) {
      failure = "no group of a crop can be put down beside another of its kind";
      return false;
    }
    DragPixels(ToScreen(*camera, map.OffsetToPos(best.pick, 1)),
               ToScreen(*camera, map.OffsetToPos(best.land, 1) - ride), kDragFrames, {});
    StepFrames(30);
  }
  failure = fmt::format("no group withered after {} moves", kMaxMoves);
  return false;
}

bool Runner::FeverBox(const std::vector<std::string>& w, std::string& failure) {
  const bool withered = w.size() == 2 && w[1] == "withered";
  int rank = 0;
  if (w.size() == 3 && w[1] == "rank") rank = std::atoi(w[2].c_str());
  if (!withered && rank < 1) {
    failure = "usage: feverbox withered|rank N";
    return false;
  }
  auto* stage = game_->Engine().GetWorld().FindObjectOfType<H::Stage>();
  if (!stage) {
    failure = "there is no stage with a fever box being played";
    return false;
  }
  const H::StageMapInfo& map = stage->MapInfo();
  std::optional<engine::Vec2i> target;
  const H::FieldItemData* item = nullptr;
  for (const H::RankBindCellPtr& block : map.FieldDataMap().RankList()) {
    const auto* crop = block ? dynamic_cast<const H::FieldItemCrop*>(block->Item()) : nullptr;
    const bool wanted = withered ? crop && crop->IsWithered()
                                 : block && block->Rank() == rank && H::ItemDataUtility::IsHarvestable(block->Item());
    if (wanted && !block->IsOnFreeze()) {
      target = block->Offset() + engine::Vec2i(block->Rank() / 2);
      item = block->Item();
    }
  }
  if (!target) {
    failure = withered ? std::string("there is no withered group on the field")
                       : fmt::format("there is no harvestable block of rank {} on the field", rank);
    return false;
  }
  if (!SweepFeverBox(*target, failure)) return false;
  if (const H::FieldCellPtr& left = map.FieldDataMap().GetCell(target->y, target->x);
      left && left->ItemData() == item) {
    failure = fmt::format("the fever box over cell ({}, {}) harvested nothing there", target->x, target->y);
    return false;
  }
  return true;
}

bool Runner::SweepFeverBox(engine::Vec2i cell, std::string& failure) {
  engine::World& world = game_->Engine().GetWorld();
  auto* stage = world.FindObjectOfType<H::Stage>();
  auto* presenter = world.FindObjectOfType<H::FeverBoxPresenter>();
  const engine::Camera* camera = FieldCamera(world);
  H::FeverBoxIcon* icon = presenter ? presenter->feverBox.Get() : nullptr;
  if (!stage || !icon || !camera) {
    failure = "there is no stage with a fever box being played";
    return false;
  }
  // The box shows once the fever has begun.
  std::optional<engine::Vec2> from;
  for (int i = 0; i < kFramesPerSecond && !(from = CenterIfTappable(icon->Object())); ++i)
    StepFrames(1);
  if (!from) {
    failure = "the fever box is not shown: no fever is on";
    return false;
  }
  const engine::Vec2 to = ToScreen(*camera, stage->MapInfo().OffsetToPos(cell, 1));
  const engine::Vec2 screen = ScreenSize();
  in::inject::FingerDown(kBoxFinger, *from / screen);
  StepFrames(1);
  constexpr int kSteps = 40;
  for (int i = 1; i <= kSteps; ++i) {
    in::inject::FingerMove(kBoxFinger, (*from + (to - *from) * (static_cast<float>(i) / kSteps)) / screen);
    StepFrames(1);
  }
  StepFrames(20);
  in::inject::FingerUp(kBoxFinger);
  StepFrames(2);
  return true;
}

bool Runner::Lure(int wanted, std::string& failure) {
  if (!UntilMode("Playing", failure)) return false;
  engine::World& world = game_->Engine().GetWorld();
  auto* stage = world.FindObjectOfType<H::Stage>();
  const engine::Camera* camera = FieldCamera(world);
  if (!stage || !camera) {
    failure = "there is no stage being played";
    return false;
  }
  // The animals eating at the block that covers the cell.
  auto eating = [&](engine::Vec2i at) {
    int n = 0;
    if (const H::RankBindCellPtr& block = stage->MapInfo().FieldDataMap().GetRankData(at))
      for (const H::FieldCellPtr& cell : block->BindCells())
        if (const auto* roll = dynamic_cast<const H::FodderRollCellData*>(cell.get())) n += roll->CurrentEatCount;
    return n;
  };
  // Those that do not find room at once may come a little later, while the
  // first still eat; when too few came, they finish, their produce is
  // taken, and the finger tries again with another bale.
  for (int attempt = 0; attempt < kLureAttempts; ++attempt) {
    // An animal that shows its produce follows nothing until its balloon is tapped.
    for (int i = 0; i < 16 && TapABalloon(*camera); ++i)
      StepFrames(6);
    engine::Vec2i at(0);
    if (!LureOnce(wanted, at, failure)) return false;
    for (int f = 0; f < kMealFrames; ++f) {
      if (eating(at) >= wanted) return true;
      StepFrames(1);
    }
  }
  failure = fmt::format("{} animals never ate at one bale together in {} tries", wanted, kLureAttempts);
  return false;
}

bool Runner::LureOnce(int wanted, engine::Vec2i& at, std::string& failure) {
  if (!UntilMode("Playing", failure)) return false;
  engine::World& world = game_->Engine().GetWorld();
  auto* layer = world.FindObjectOfType<H::FieldAnimalLayer>();
  auto* stage = world.FindObjectOfType<H::Stage>();
  auto* player = world.FindObjectOfType<H::TouchPlayer>();
  const engine::Camera* camera = FieldCamera(world);
  if (!layer || !stage || !player || !player->PickUpLayer() || !camera) {
    failure = "this is no stage with farm animals played by touch";
    return false;
  }
  if (static_cast<int>(layer->Animals().size()) < wanted) {
    failure = fmt::format("the stage has {} animals", layer->Animals().size());
    return false;
  }
  H::StageMapInfo& map = stage->MapInfo();
  const H::FieldCellDataMap& cells = map.FieldDataMap();
  const engine::Vec2 screen = ScreenSize();
  const engine::Vec3 ride(0, 0, H::StageData::CellSize.y);

  // A bale group that is a single block, so that every animal eats at the same one.
  std::optional<engine::Vec2i> pick;
  for (const auto& group : cells.LinkList()) {
    if (!group || group->LinkedData.empty() || group->RankBindData.size() != 1) continue;
    const H::FieldItemData* item = group->Item();
    if (!item || item->GetItemType() != H::ItemType::FodderRoll) continue;
    const engine::Vec2i at = group->LinkedData.front()->Offset();
    if (!stage->CanPickUp(at)) continue;
    // A bale of one cell first: the animals walk to the cell its object
    // stands on, and a single cell can be reached from all four sides.
    if (!pick || group->LinkedData.size() < cells.GetLinkData(*pick)->LinkedData.size()) pick = at;
  }
  if (!pick) {
    failure = "no bale of one block can be lifted";
    return false;
  }

  // Down on the bale and a few pixels on, past the tap radius, so that the drag lifts it.
  engine::Vec3 finger = map.OffsetToPos(*pick, 1);
  in::inject::FingerDown(kLureFinger, ToScreen(*camera, finger) / screen);
  StepFrames(1);
  in::inject::FingerMove(kLureFinger, (ToScreen(*camera, finger) + engine::Vec2(0, -12)) / screen);
  StepFrames(1);
  H::TouchPickUpLayer& carried = *player->PickUpLayer();
  auto carriedAt = [&]() -> std::optional<engine::Vec3> {
    if (!carried.IsCarrying()) return std::nullopt;
    for (const H::PickUpBindData& bind : carried.PickUpData().BindData)
      if (bind.ObjData && bind.ObjData->FieldObject()) return bind.ObjData->FieldObject()->Object().Position();
    return std::nullopt;
  };
  // The finger goes a step towards where it holds the bale at `target`: by
  // how far the bale is off it, as the bale trails the finger.
  auto stepTowards = [&](engine::Vec3 target) {
    const std::optional<engine::Vec3> bale = carriedAt();
    const engine::Vec3 want = finger + Flat(target - (bale ? *bale : finger + ride));
    const engine::Vec3 way = want - finger;
    const float length = glm::length(way);
    finger = length <= kFingerSpeed ? want : finger + way * (kFingerSpeed / length);
    in::inject::FingerMove(kLureFinger, ToScreen(*camera, finger) / screen);
    StepFrames(1);
  };
  auto letGo = [&] {
    in::inject::FingerUp(kLureFinger);
    StepFrames(2);
  };
  if (!carriedAt()) {
    letGo();
    failure = "the drag did not lift the bale";
    return false;
  }

  auto followers = [&] {
    std::vector<H::FieldAnimal*> out;
    for (const auto& ref : layer->Animals())
      if (H::FieldAnimal* a = ref.Get(); a && Follows(*a)) out.push_back(a);
    return out;
  };
  int frames = 0;
  for (; frames < kLureLimitFrames && static_cast<int>(followers().size()) < wanted; ++frames) {
    const std::optional<engine::Vec3> bale = carriedAt();
    if (!bale) {
      letGo();
      failure = "the bale was dropped on the way";
      return false;
    }
    // The nearest animal that looks about and does not follow yet.
    H::FieldAnimal* next = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& ref : layer->Animals()) {
      H::FieldAnimal* a = ref.Get();
      if (!a || Follows(*a)) continue;
      const State s = a->State().Value();
      if (s != State::Idle && s != State::Walk) continue;
      const float d = glm::length(Flat(a->Object().Position() - *bale));
      if (d < nearest) nearest = d, next = a;
    }
    if (!next) {
      StepFrames(1);
      continue;
    }
    engine::Vec3 nose = Flat(next->Object().Forward());
    if (glm::length(nose) < 1e-4f) nose = {0, 0, -1};
    stepTowards(next->Object().Position() + glm::normalize(nose) * kBeforeNose);
  }
  if (static_cast<int>(followers().size()) < wanted) {
    letGo();
    failure = fmt::format("only {} animals followed the bale within {} s", followers().size(),
                          kLureLimitFrames / kFramesPerSecond);
    return false;
  }

  // Set down beside the followers. While the bale is carried they stand
  // round the point under it, which the camera shows a little nearer than
  // the cell the finger would set it down on; and an animal that stands
  // waiting when the bale goes down begins to eat at once. So the bale is
  // held still over a free cell near them until all but one stand waiting
  // (there is seldom room for more) and is then let go; the last one walks
  // the few steps to it.
  auto herdMiddle = [&] {
    const std::vector<H::FieldAnimal*> herd = followers();
    engine::Vec3 middle(0);
    for (H::FieldAnimal* a : herd)
      middle += Flat(a->Object().Position()) / static_cast<float>(std::max<std::size_t>(herd.size(), 1));
    return middle;
  };
  // A cell the bale may go down on, where no animal stands.
  auto canGo = [&](engine::Vec2i c) {
    if (!cells.IsOnMap(c.y, c.x) || stage->IsDustBoxArea(c) || !stage->CanPutDown(carried.PickUpData(), c))
      return false;
    for (const auto& ref : layer->Animals())
      if (ref && map.PosToOffset(ref->Object().Position()) == c) return false;
    return true;
  };
  auto freeCellNear = [&](engine::Vec3 middle) {
    const engine::Vec2i around = map.PosToOffset(middle);
    std::optional<engine::Vec2i> drop;
    float best = std::numeric_limits<float>::infinity();
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const engine::Vec2i c = around + engine::Vec2i(dx, dy);
        if (!canGo(c)) continue;
        const float d = glm::length(Flat(map.OffsetToPos(c, 1) - middle));
        if (d < best) best = d, drop = c;
      }
    }
    return drop;
  };
  auto ground = [&] { return H::TouchPositionConverter().GetFieldPos(*camera, ToScreen(*camera, finger)) + ride; };
  auto waiting = [&] {
    int n = 0;
    for (H::FieldAnimal* a : followers())
      n += a->animalMover && a->animalMover->IsGoalAsRadius();
    return n;
  };
  std::optional<engine::Vec2i> drop = freeCellNear(herdMiddle());
  int held = 0;
  for (int i = 0; drop && i < kHoldLimitFrames; ++i) {
    if (!canGo(*drop)) drop = freeCellNear(herdMiddle());
    if (!drop || !carriedAt() || static_cast<int>(followers().size()) < wanted) break;
    const engine::Vec3 way = Flat(map.OffsetToPos(*drop, 1) - ground());
    const float length = glm::length(way);
    if (length > 0.02f) {
      finger += length <= kFingerSpeed ? way : way * (kFingerSpeed / length);
      in::inject::FingerMove(kLureFinger, ToScreen(*camera, finger) / screen);
    }
    StepFrames(1);
    held = map.PosToOffset(ground()) == *drop ? held + 1 : 0;
    const int ready = waiting();
    if (held > 0 && (ready >= wanted - 1 || (ready >= wanted - 2 && held > 5 * kFramesPerSecond))) break;
  }
  letGo();
  // An animal stepped onto the cell: the bale, still held up, goes down by a
  // tap on a free cell beside them.
  if (carried.IsCarrying() && (drop = freeCellNear(herdMiddle()))) {
    TapPixels(ToScreen(*camera, map.OffsetToPos(*drop, 1)));
    StepFrames(1);
  }
  if (drop) at = *drop;
  if (carried.IsCarrying()) {
    failure = drop ? fmt::format("the bale could not be set down on cell ({}, {})", drop->x, drop->y)
                   : std::string("no free cell for the bale beside the animals");
    return false;
  }
  return true;
}

}  // namespace playtest
