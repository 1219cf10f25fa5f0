#pragma once
// The field as a player sees it, reduced to what the playtest bot plans on:
// the cell grid with each cell's item kind, growth stage and link group,
// where items may stand, the visible orders and the group being carried.
// Plain data, so that plans can be tested on small drawn grids.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace playtest::bot {

using engine::Vec2i;

struct Cell {
  bool locatable = false;  // items may stand here
  bool discard = false;    // a put-down here goes to the dust box
  int kind = -1;           // -1 for an empty cell, else the item's kind
  int stage = 0;           // growth stage of a crop
  int growthMax = 3;       // the stage from which a crop is ripe
  bool crop = false;       // grows when a group of its kind is put down next to it
  bool movable = false;    // can be picked up now
  bool harvestable = false;
  bool withered = false;
  bool tank = false;         // a fish tank: fish spread into an empty tank put beside a filled one
  bool filled = false;       // a tank with fish, to be shipped before they swim off
  bool frozen = false;       // under ice, cracked or whole
  bool frozenFully = false;  // under whole ice, which a drag over or beside it cracks
  int group = -1;            // link group; cells of one group are lifted together
  bool occupied = false;     // an animal stands here: nothing goes down on it

  bool Empty() const { return kind < 0; }
  // Two cells link when they hold the same item: one kind at one stage.
  bool SameItem(const Cell& o) const { return kind == o.kind && stage == o.stage && withered == o.withered; }
};

struct Order {
  int kind = -1;
  int remaining = 0;  // items still to book
};

struct FieldView {
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  // row y from the bottom, x within a row
  std::vector<Order> orders;
  // Offsets, relative to the picked cell, of a group being carried, and its cell.
  std::optional<std::vector<Vec2i>> carried;
  Cell carriedCell;
  // A fever is on and its box can be dragged over the field.
  bool fever = false;
  // Play seconds left; below zero when not known.
  float timeLeft = -1;

  bool OnGrid(Vec2i p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
  Cell& At(Vec2i p) { return cells[Index(p)]; }
  const Cell& At(Vec2i p) const { return cells[Index(p)]; }
  std::size_t Index(Vec2i p) const {
    return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p.x);
  }
  // The cells of one link group, in grid order.
  std::vector<Vec2i> GroupCells(int group) const;
  // Groups anew from the items: 4-connected cells of the same item.
  void Relink();
  // Items still asked for of that kind by the visible orders.
  int Wanted(int kind) const;

  // A grid drawn as rows of two-character cells separated by spaces, top row
  // first: a letter and a digit for a crop of that kind at that stage ("a1"),
  // "w7" a withered crop, ".." an empty cell (drawn back, other items show
  // as an upper-case letter by item type, fish tanks as T and their fish:
  // T0 empty, T1 to T3 trout, snapper, tuna; G0 a coconut, G1 juice),
  // "##" a fixed obstacle, "~~" the
  // dust box's area and "xx" no cell. Groups are linked from the items.
  static FieldView Draw(std::string_view rows, int growthMax = 3);
  // The grid drawn back, for failure messages.
  std::string ToString() const;
};

}  // namespace playtest::bot
