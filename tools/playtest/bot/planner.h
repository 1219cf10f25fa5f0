#pragma once
// The playtest bot's choices over a field view: which group to lift, how to
// turn it and where to put it down, or which ripe group to throw to the
// orders. Plain code over the view; the runner turns a plan into touches.
//
// Fish tanks: an empty group put beside a filled tank takes its fish, and a
// filled group is shipped at once, before its fish swim off.
//
// It plans with the field's own rules as a player learns them: a group put
// down next to groups of its crop kind makes them all one stage older than
// the oldest of them (ripe from the kind's growth maximum, withered four
// stages later), groups of one item merge, and the square blocks inside a
// group are worth more the larger they are.
//
// A ripe group that neither grows nor spoils (juice) and that no order asks
// for scores a tenth of its worth when thrown, and half as much again as its
// worth in a fever. The expert leaves such a group on the field while it
// holds a big block, and sweeps the fever box over it once a fever is on;
// in the last seconds of play it throws it after all.

#include <vector>

#include "bot/field_view.h"

namespace playtest::bot {

enum class Skill { Casual, Expert };

struct Plan {
  enum class Kind {
    Wait,     // nothing worth doing
    Harvest,  // lift the group at `pick` (unless one is carried) and throw it
    Move,     // lift the group at `pick`, turn it, put the picked cell on `target`
    PutDown,  // put the carried group's picked cell on `target`, after `turns`
    Discard,  // put the carried group into the dust box at `target`
    Crack,    // drag a free finger along `path`, over and beside the ice
    Sweep,    // in a fever: drag the fever box over the group at `pick`
  };
  Kind kind = Kind::Wait;
  Vec2i pick{0, 0};
  // Quarter turns clockwise seen from above: 0, 1, 2, or -1 for one back.
  int turns = 0;
  Vec2i target{0, 0};
  // For Crack: a free cell to start on, then the fully frozen cells in turn.
  std::vector<Vec2i> path;
};

// What putting a group down somewhere would make of it.
struct PutDownResult {
  bool valid = false;
  bool grows = false;
  bool withers = false;
  int stage = 0;        // the stage of the merged group afterwards
  int size = 0;         // cells of the merged group
  int square = 0;       // side of the largest square block in it
  int items = 0;        // items it would be worth if harvested now
  int itemsBefore = 0;  // what the groups it merges were worth apart
  int merged = 0;       // groups of the field it grows with
  // Stages gained towards ripeness, summed over every cell it grows; for
  // fish tanks, the empty cells that fill.
  int ripening = 0;
  // The fish kind an empty tank group takes; -1 when none.
  int fillKind = -1;
};

// Offsets turned by quarter turns clockwise seen from above, about (0, 0).
std::vector<Vec2i> Turned(std::vector<Vec2i> offsets, int turns);
// The items one rank block is worth, as the orders count them.
int BlockItems(int rank);
// The items a set of cells of one item is worth, its squares taken largest first.
int RegionItems(const std::vector<Vec2i>& cells, int* largestSquare = nullptr);

// `shape` are the carried cells relative to the picked cell, already turned;
// `lifted` the grid cells the group came from, which count as free.
PutDownResult EvaluatePutDown(const FieldView& view, const std::vector<Vec2i>& shape, const Cell& item, Vec2i target,
                              const std::vector<Vec2i>& lifted);

Plan PlanMove(const FieldView& view, Skill skill);

// A block at least this side makes a lasting group worth keeping for a fever.
constexpr int kKeptForFeverSquare = 3;
// With this little play time left, a group kept for a fever is thrown.
constexpr float kKeptForFeverLastSeconds = 8;

// The field after a plan, as the bot predicts it: a put-down grows and merges
// as EvaluatePutDown says, a harvest takes the group off (and off the orders).
// Returns the items harvested; a plan that cannot be carried out changes nothing.
int Apply(FieldView& view, const Plan& plan);

}  // namespace playtest::bot
