#include "bot/planner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

namespace playtest::bot {
namespace {

struct Less {
  bool operator()(Vec2i a, Vec2i b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using CellSet = std::set<Vec2i, Less>;

const Vec2i kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The largest square inside the set: its side and lower-left corner.
int LargestSquare(const CellSet& cells, Vec2i* corner) {
  if (cells.empty()) return 0;
  int minX = cells.begin()->x, maxX = minX, minY = cells.begin()->y, maxY = minY;
  for (Vec2i c : cells) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const int w = maxX - minX + 1, h = maxY - minY + 1;
  // side[y][x]: the largest square with its upper-right corner at (x, y).
  std::vector<int> side(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  auto at = [w](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  };
  int best = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!cells.count({x + minX, y + minY})) continue;
      int s = 1;
      if (x > 0 && y > 0) {
        s = 1 + std::min({side[at(x - 1, y)], side[at(x, y - 1)], side[at(x - 1, y - 1)]});
      }
      side[at(x, y)] = s;
      if (s > best) {
        best = s;
        if (corner) *corner = {x + minX - s + 1, y + minY - s + 1};
      }
    }
  }
  return best;
}

int ItemsOf(CellSet cells, int* largest) {
  int items = 0;
  bool first = true;
  while (!cells.empty()) {
    Vec2i corner{0, 0};
    const int s = LargestSquare(cells, &corner);
    if (first && largest) *largest = s;
    first = false;
    items += BlockItems(s);
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x)
        cells.erase({corner.x + x, corner.y + y});
  }
  return items;
}

struct Group {
  int id = -1;
  std::vector<Vec2i> cells;
  Cell item;
};

std::vector<Group> Groups(const FieldView& view) {
  std::vector<Group> out;
  std::set<int> seen;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const Cell& c = view.At({x, y});
      if (c.group < 0 || c.Empty() || seen.count(c.group)) continue;
      seen.insert(c.group);
      out.push_back({c.group, view.GroupCells(c.group), c});
    }
  }
  return out;
}

// Higher is better; what a put-down adds, in items and in promise.
double MoveValue(const FieldView& view, const PutDownResult& r, const Cell& item, Skill skill) {
  if (!r.valid || !r.grows) return -1;
  if (item.tank) return r.ripening * 1.5;
  if (r.withers) return -1000;
  const int ripeAt = item.growthMax;
  double value = r.ripening * 2.0 + (r.items - r.itemsBefore);
  const bool ripe = r.stage >= ripeAt;
  if (ripe && view.Wanted(item.kind) > 0) value += 2 + std::min(r.items, view.Wanted(item.kind)) * 0.5;
  if (skill == Skill::Expert) {
    // Each merge ages every group in it by one stage only: merging several
    // groups at once spends merges that could each have aged a group.
    value -= (r.merged - 1) * 4.0;
    value += r.square * r.square * 2.0;
    // Past ripeness every merge brings the group nearer to withering.
    if (r.stage > ripeAt + 2) value -= 6;
  } else if (r.square >= 2) {
    value += 4;
  }
  return value;
}

// A ripe group that neither grows nor spoils where it lies, holding a big block.
bool Lasting(const Group& g) {
  if (!g.item.harvestable || g.item.crop || g.item.tank || g.item.withered || g.item.frozen) return false;
  int square = 0;
  RegionItems(g.cells, &square);
  return square >= kKeptForFeverSquare;
}

// The expert leaves a lasting group that no order wants for the next fever's box.
bool KeptForFever(const FieldView& view, const Group& g, Skill skill) {
  if (skill != Skill::Expert || view.fever || !Lasting(g) || view.Wanted(g.item.kind) > 0) return false;
  return view.timeLeft < 0 || view.timeLeft > kKeptForFeverLastSeconds;
}

// When a ripe group is worth throwing now rather than growing further.
bool WorthHarvesting(const FieldView& view, const Group& g, Skill skill, bool canStillGrow) {
  if (!g.item.harvestable || !g.item.movable || KeptForFever(view, g, skill)) return false;
  // Filled tanks do not wait: their fish swim off.
  if (g.item.tank) return true;
  if (g.item.withered) return true;
  if (skill == Skill::Casual) return true;
  int square = 0;
  const int items = RegionItems(g.cells, &square);
  const int wanted = view.Wanted(g.item.kind);
  if (wanted > 0 && items >= wanted) return true;  // fills an order in one throw
  if (!canStillGrow) return true;
  if (g.item.stage >= g.item.growthMax + 2) return true;  // one merge short of withering
  return square >= 3;
}

// A drag that cracks the ice: from the free cell nearest the first fully
// frozen cell through the nearest fully frozen cell each time. A drag that
// starts on a free cell lifts nothing, so it may cross any item on its way.
std::vector<Vec2i> CrackPath(const FieldView& view) {
  constexpr std::size_t kMaxCells = 12;
  std::vector<Vec2i> ice;
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x)
      if (view.At({x, y}).frozenFully) ice.push_back({x, y});
  if (ice.empty()) return {};
  auto distance = [](Vec2i a, Vec2i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); };
  std::optional<Vec2i> start;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const Cell& c = view.At({x, y});
      if (!c.Empty() || c.discard) continue;
      if (!start || distance({x, y}, ice.front()) < distance(*start, ice.front())) start = Vec2i{x, y};
    }
  }
  if (!start) return {};
  std::vector<Vec2i> path{*start};
  while (!ice.empty() && path.size() <= kMaxCells) {
    auto next = std::min_element(ice.begin(), ice.end(),
                                 [&](Vec2i a, Vec2i b) { return distance(a, path.back()) < distance(b, path.back()); });
    path.push_back(*next);
    ice.erase(next);
  }
  return path;
}

}  // namespace

std::vector<Vec2i> Turned(std::vector<Vec2i> offsets, int turns) {
  const int n = ((turns % 4) + 4) % 4;
  for (Vec2i& o : offsets) {
    for (int i = 0; i < n; ++i)
      o = Vec2i(o.y, -o.x);
  }
  return offsets;
}

int BlockItems(int rank) {
  const float r = static_cast<float>(rank);
  return static_cast<int>(std::floor(((r - 1.0f) * 0.5f + 1.0f) * r * r));
}

int RegionItems(const std::vector<Vec2i>& cells, int* largestSquare) {
  if (largestSquare) *largestSquare = 0;
  return ItemsOf(CellSet(cells.begin(), cells.end()), largestSquare);
}

PutDownResult EvaluatePutDown(const FieldView& view, const std::vector<Vec2i>& shape, const Cell& item, Vec2i target,
                              const std::vector<Vec2i>& lifted) {
  PutDownResult r;
  const CellSet free(lifted.begin(), lifted.end());
  CellSet placed;
  if (!view.OnGrid(target) || view.At(target).discard) return r;
  for (Vec2i s : shape) {
    const Vec2i q = target + s;
    if (!view.OnGrid(q)) return r;
    const Cell& c = view.At(q);
    if (!c.locatable || c.occupied || (!c.Empty() && !free.count(q))) return r;
    placed.insert(q);
  }
  r.valid = true;
  if (item.tank) {
    // An empty group beside a filled tank fills; a filled one fills the empty groups it touches.
    std::set<int> touched;
    int bestX = 1 << 20, bestY = -1;
    for (Vec2i p : placed) {
      for (Vec2i d : kSides) {
        const Vec2i q = p + d;
        if (!view.OnGrid(q) || free.count(q) || placed.count(q)) continue;
        const Cell& n = view.At(q);
        if (!n.tank) continue;
        if (!item.filled && n.filled && (q.x < bestX || (q.x == bestX && q.y > bestY))) {
          bestX = q.x, bestY = q.y;
          r.fillKind = n.kind;
        }
        if (item.filled && !n.filled && n.group >= 0 && touched.insert(n.group).second)
          r.ripening += static_cast<int>(view.GroupCells(n.group).size());
      }
    }
    if (!item.filled && r.fillKind >= 0) r.ripening = static_cast<int>(placed.size());
    r.grows = r.ripening > 0;
    r.merged = static_cast<int>(touched.size());
    r.size = static_cast<int>(placed.size());
    r.items = ItemsOf(placed, &r.square);
    r.itemsBefore = r.items;
    return r;
  }
  // The groups of the same crop kind reached from the placed cells, through one another.
  std::set<int> found;
  CellSet region = placed;
  std::vector<Vec2i> frontier(placed.begin(), placed.end());
  int oldest = item.stage;
  // Stage and cell count of the carried group and of every group it reaches.
  std::vector<std::pair<int, int>> stagesOf{{item.stage, static_cast<int>(placed.size())}};
  r.itemsBefore = ItemsOf(placed, nullptr);
  while (item.crop && !item.withered && !frontier.empty()) {
    const Vec2i p = frontier.back();
    frontier.pop_back();
    for (Vec2i d : kSides) {
      const Vec2i q = p + d;
      if (!view.OnGrid(q) || free.count(q) || region.count(q)) continue;
      const Cell& n = view.At(q);
      if (n.Empty() || !n.crop || n.withered || n.kind != item.kind || n.group < 0 || found.count(n.group)) continue;
      found.insert(n.group);
      oldest = std::max(oldest, n.stage);
      const std::vector<Vec2i> cells = view.GroupCells(n.group);
      stagesOf.push_back({n.stage, static_cast<int>(cells.size())});
      r.itemsBefore += ItemsOf(CellSet(cells.begin(), cells.end()), nullptr);
      for (Vec2i g : cells) {
        region.insert(g);
        frontier.push_back(g);
      }
    }
  }
  r.grows = !found.empty();
  r.stage = r.grows ? std::min(oldest + 1, item.growthMax + 4) : item.stage;
  r.withers = r.grows && r.stage >= item.growthMax + 4;
  r.merged = static_cast<int>(found.size());
  if (r.grows) {
    for (auto [stage, cells] : stagesOf)
      r.ripening += cells * std::max(0, std::min(r.stage, item.growthMax) - std::min(stage, item.growthMax));
  }
  r.size = static_cast<int>(region.size());
  r.items = ItemsOf(region, &r.square);
  return r;
}

Plan PlanMove(const FieldView& view, Skill skill) {
  Plan plan;
  const std::vector<Group> groups = Groups(view);

  // A group still carried: throw it when it is ripe, else find it a place.
  if (view.carried) {
    const Cell& item = view.carriedCell;
    if (item.harvestable) {
      plan.kind = Plan::Kind::Harvest;
      return plan;
    }
    double best = -1e9;
    bool any = false;
    for (int turns : {0, 1, 2, -1}) {
      const std::vector<Vec2i> shape = Turned(*view.carried, turns);
      for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
          const PutDownResult r = EvaluatePutDown(view, shape, item, {x, y}, {});
          if (!r.valid) continue;
          const double v = r.grows ? MoveValue(view, r, item, skill) : 0;
          if (!any || v > best) {
            best = v, any = true;
            plan = {Plan::Kind::PutDown, {0, 0}, turns, {x, y}, {}};
          }
        }
      }
    }
    if (any) return plan;
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x)
        if (view.At({x, y}).discard) return {Plan::Kind::Discard, {0, 0}, 0, {x, y}, {}};
    return plan;
  }

  // In a fever the box takes the biggest lasting group where it lies.
  if (skill == Skill::Expert && view.fever) {
    const Group* sweep = nullptr;
    for (const Group& g : groups)
      if (Lasting(g) && (!sweep || RegionItems(g.cells) > RegionItems(sweep->cells))) sweep = &g;
    if (sweep) return {Plan::Kind::Sweep, sweep->cells.front(), 0, {0, 0}, {}};
  }

  // Ice first: thawed crops come back ripe, and frozen ones neither grow nor ship.
  if (std::vector<Vec2i> path = CrackPath(view); !path.empty()) {
    plan.kind = Plan::Kind::Crack;
    plan.path = std::move(path);
    return plan;
  }

  // The best growing move of each group, with and without turns.
  struct Candidate {
    double value = -1;
    Plan plan;
  };
  Candidate bestMove;
  std::set<int> canGrow;
  const std::vector<int> turnChoices = skill == Skill::Expert ? std::vector<int>{0, 1, 2, -1} : std::vector<int>{0};
  for (const Group& g : groups) {
    // Empty tanks move to fill; filled ones are shipped instead.
    if (!g.item.movable || g.item.withered || (!g.item.crop && !(g.item.tank && !g.item.filled))) continue;
    const Vec2i pick = g.cells.front();
    std::vector<Vec2i> rel;
    for (Vec2i c : g.cells)
      rel.push_back(c - pick);
    for (int turns : turnChoices) {
      const std::vector<Vec2i> shape = Turned(rel, turns);
      for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
          const PutDownResult r = EvaluatePutDown(view, shape, g.item, {x, y}, g.cells);
          if (!r.valid || !r.grows || r.withers) continue;
          canGrow.insert(g.id);
          const double v = MoveValue(view, r, g.item, skill);
          if (v > bestMove.value) bestMove = {v, {Plan::Kind::Move, pick, turns, {x, y}, {}}};
        }
      }
    }
  }
  // A group can still grow while another group of its kind could be put beside it.
  for (const Group& g : groups) {
    for (const Group& o : groups)
      if (o.id != g.id && o.item.kind == g.item.kind && o.item.movable && g.item.stage + 1 < g.item.growthMax + 4)
        canGrow.insert(g.id);
  }

  // Ripe groups: those the orders want first, then the largest.
  const Group* harvest = nullptr;
  auto rank = [&](const Group& g) {
    return (view.Wanted(g.item.kind) > 0 ? 1000 : 0) + RegionItems(g.cells) + (g.item.withered ? -500 : 0);
  };
  for (const Group& g : groups) {
    if (!WorthHarvesting(view, g, skill, canGrow.count(g.id) > 0)) continue;
    if (!harvest || rank(g) > rank(*harvest)) harvest = &g;
  }
  const bool harvestWanted = harvest && view.Wanted(harvest->item.kind) > 0;
  // The casual player throws whatever has ripened; the expert keeps growing
  // a ripe group while that is worth more.
  if (harvest && (skill == Skill::Casual || harvestWanted || harvest->item.tank || bestMove.value <= 0)) {
    return {Plan::Kind::Harvest, harvest->cells.front(), 0, {0, 0}, {}};
  }
  if (bestMove.value > 0) return bestMove.plan;
  if (harvest) return {Plan::Kind::Harvest, harvest->cells.front(), 0, {0, 0}, {}};
  // A withered group that cannot be thrown only takes room: into the dust box.
  for (const Group& g : groups) {
    if (!g.item.withered || !g.item.movable || g.item.harvestable) continue;
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x)
        if (view.At({x, y}).discard && view.At({x, y}).Empty())
          return {Plan::Kind::Move, g.cells.front(), 0, {x, y}, {}};
  }
  // Nothing grows: any ripe group is still worth points.
  for (const Group& g : groups)
    if (g.item.harvestable && g.item.movable && !KeptForFever(view, g, skill))
      return {Plan::Kind::Harvest, g.cells.front(), 0, {0, 0}, {}};
  return plan;
}

int Apply(FieldView& view, const Plan& plan) {
  auto takeOrders = [&](int kind, int items) {
    for (Order& o : view.orders) {
      if (o.kind != kind || items <= 0) continue;
      const int booked = std::min(o.remaining, items);
      o.remaining -= booked;
      items -= booked;
    }
  };
  switch (plan.kind) {
    case Plan::Kind::Wait: return 0;
    case Plan::Kind::Crack: {
      // Each cell on the way and its four sides crack; a frozen patch with no whole ice left thaws.
      for (Vec2i p : plan.path) {
        for (Vec2i d : {Vec2i{0, 0}, Vec2i{0, 1}, Vec2i{1, 0}, Vec2i{0, -1}, Vec2i{-1, 0}})
          if (view.OnGrid(p + d)) view.At(p + d).frozenFully = false;
      }
      bool whole = false;
      for (const Cell& c : view.cells)
        whole |= c.frozenFully;
      if (!whole) {
        for (Cell& c : view.cells) {
          if (!c.frozen) continue;
          c.frozen = false;
          if (c.crop && !c.withered) c.stage = std::max(c.stage, c.growthMax);
          c.harvestable = c.crop && (c.withered || c.stage >= c.growthMax);
          c.movable = c.movable || c.crop;
        }
      }
      return 0;
    }
    case Plan::Kind::Sweep:
    case Plan::Kind::Harvest: {
      if (view.carried) {
        const int items = RegionItems(*view.carried);
        takeOrders(view.carriedCell.kind, items);
        view.carried.reset();
        return items;
      }
      if (!view.OnGrid(plan.pick) || !view.At(plan.pick).harvestable) return 0;
      const Cell item = view.At(plan.pick);
      const std::vector<Vec2i> cells = view.GroupCells(item.group);
      const int items = RegionItems(cells);
      for (Vec2i c : cells) {
        const Cell keep = view.At(c);
        view.At(c) = Cell{};
        view.At(c).locatable = keep.locatable;
        view.At(c).discard = keep.discard;
      }
      // The fever box's harvests go to no order.
      if (plan.kind == Plan::Kind::Harvest) takeOrders(item.kind, items);
      view.Relink();
      return items;
    }
    case Plan::Kind::Discard: view.carried.reset(); return 0;
    case Plan::Kind::Move:
    case Plan::Kind::PutDown: {
      Cell item;
      std::vector<Vec2i> lifted, rel;
      if (plan.kind == Plan::Kind::PutDown) {
        if (!view.carried) return 0;
        item = view.carriedCell;
        rel = *view.carried;
      } else {
        if (!view.OnGrid(plan.pick) || view.At(plan.pick).Empty()) return 0;
        item = view.At(plan.pick);
        lifted = view.GroupCells(item.group);
        for (Vec2i c : lifted)
          rel.push_back(c - plan.pick);
      }
      const std::vector<Vec2i> shape = Turned(rel, plan.turns);
      const PutDownResult r = EvaluatePutDown(view, shape, item, plan.target, lifted);
      if (!r.valid) return 0;
      // The groups it grows with, found before anything moves.
      std::vector<Vec2i> grown;
      if (r.grows) {
        FieldView probe = view;
        for (Vec2i c : lifted)
          probe.At(c).kind = -1;
        std::vector<Vec2i> frontier;
        frontier.reserve(shape.size());
        for (Vec2i s : shape)
          frontier.push_back(plan.target + s);
        std::set<int> found;
        while (!frontier.empty()) {
          const Vec2i p = frontier.back();
          frontier.pop_back();
          for (Vec2i d : kSides) {
            const Vec2i q = p + d;
            if (!probe.OnGrid(q)) continue;
            const Cell& n = probe.At(q);
            if (n.Empty() || !n.crop || n.withered || n.kind != item.kind || found.count(n.group)) continue;
            found.insert(n.group);
            for (Vec2i g : probe.GroupCells(n.group)) {
              grown.push_back(g);
              frontier.push_back(g);
            }
          }
        }
      }
      for (Vec2i c : lifted) {
        const Cell keep = view.At(c);
        view.At(c) = Cell{};
        view.At(c).locatable = keep.locatable;
        view.At(c).discard = keep.discard;
      }
      Cell placed = item;
      if (item.tank) {
        if (r.fillKind >= 0) {
          placed.kind = r.fillKind;
          placed.filled = placed.harvestable = true;
        }
      } else {
        placed.stage = r.stage;
        if (r.withers) placed.withered = true;
        placed.harvestable = placed.withered || placed.stage >= placed.growthMax;
      }
      for (Vec2i s : shape) {
        const Cell keep = view.At(plan.target + s);
        view.At(plan.target + s) = placed;
        view.At(plan.target + s).locatable = keep.locatable;
        view.At(plan.target + s).discard = keep.discard;
      }
      for (Vec2i g : grown) {
        view.At(g).stage = placed.stage;
        view.At(g).withered = placed.withered;
        view.At(g).harvestable = placed.harvestable;
      }
      view.carried.reset();
      view.Relink();
      return 0;
    }
  }
  return 0;
}

}  // namespace playtest::bot
