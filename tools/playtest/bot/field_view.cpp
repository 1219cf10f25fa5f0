/*
 * Turns drawn text into a grid and back, and answers queries on link groups and orders. Draw fills
 * the cells, then has Relink write the group ids that GroupCells matches against. Those ids go
 * stale when an item's kind, stage, withered or movable changes, so Relink must run again before
 * groups are used. Row 0 is the bottom of the grid while text starts with the top row, so Draw and
 * ToString both flip y.
 */
#include "bot/field_view.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace playtest::bot {

std::vector<Vec2i> FieldView::GroupCells(int group) const {
  std::vector<Vec2i> out;
  // Empty cells carry group -1, so without this a query for -1 would return them as if they were
  // linked.
  if (group < 0) return out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At({x, y}).group == group) out.push_back({x, y});
    }
  }
  return out;
}

// Flood fill with an explicit stack. Ids are handed out from 0 in grid order, so a group may get a
// different number on each call.
void FieldView::Relink() {
  for (Cell& c : cells)
    c.group = -1;
  int next = 0;
  std::vector<Vec2i> stack;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Cell& start = At({x, y});
      if (start.Empty() || start.group >= 0) continue;
      start.group = next;
      stack.push_back({x, y});
      while (!stack.empty()) {
        Vec2i p = stack.back();
        stack.pop_back();
        for (Vec2i d : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
          Vec2i q = p + d;
          if (!OnGrid(q)) continue;
          Cell& n = At(q);
          // Obstacles stand alone, as they link with nothing.
          if (n.group >= 0 || n.Empty() || !n.movable || !start.movable || !n.SameItem(start)) continue;
          // Marked when pushed, not when popped, so that no cell enters the stack twice.
          n.group = next;
          stack.push_back(q);
        }
      }
      ++next;
    }
  }
}

int FieldView::Wanted(int kind) const {
  int n = 0;
  for (const Order& o : orders)
    if (o.kind == kind) n += o.remaining;
  return n;
}

FieldView FieldView::Draw(std::string_view rows, int growthMax) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in{std::string(rows)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> row;
    std::string w;
    while (words >> w)
      row.push_back(w);
    // Blank lines are dropped, so a drawing may start or end with a line break.
    if (!row.empty()) lines.push_back(row);
  }
  FieldView v;
  v.height = static_cast<int>(lines.size());
  v.width = lines.empty() ? 0 : static_cast<int>(lines[0].size());
  v.cells.assign(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height), Cell{});
  for (int r = 0; r < v.height; ++r) {
    const auto& row = lines[static_cast<std::size_t>(r)];
    if (static_cast<int>(row.size()) != v.width) throw std::invalid_argument("rows of a drawn grid differ in width");
    // With three rows, the first line (r = 0) lands on y = 2.
    const int y = v.height - 1 - r;
    for (int x = 0; x < v.width; ++x) {
      const std::string& w = row[static_cast<std::size_t>(x)];
      if (w.size() != 2) throw std::invalid_argument("a drawn cell is two characters: " + w);
      Cell& c = v.At({x, y});
      c.growthMax = growthMax;
      if (w == "xx") continue;
      // Set before the tests below, so dust box and obstacle cells are locatable too; only "xx" is
      // not.
      c.locatable = true;
      if (w == "..") continue;
      if (w == "~~") {
        c.discard = true;
        continue;
      }
      if (w == "##") {
        c.kind = 100;
        continue;
      }
      if (w[0] == 'T' && w[1] >= '0' && w[1] <= '9') {
        // A fish tank: 0 empty, 1 and up a fish by its kind id from 12.
        c.tank = c.movable = true;
        c.filled = c.harvestable = w[1] != '0';
        // T2 becomes 200 + 11 + 2 = 213, which ToString turns back into 213 - 211 = 2.
        c.kind = 200 + (c.filled ? 11 + (w[1] - '0') : 0);
        continue;
      }
      if (w[0] == 'G' && (w[1] == '0' || w[1] == '1')) {
        // A coconut (G0) or juice (G1), as the reader tells them: item type 6, juice a stage on.
        c.kind = 106;
        c.stage = w[1] - '0';
        c.movable = true;
        c.harvestable = c.stage == 1;
        continue;
      }
      if (w[0] < 'a' || w[0] > 'z' || w[1] < '0' || w[1] > '9') throw std::invalid_argument("unknown drawn cell " + w);
      c.kind = w[0] - 'a';
      c.stage = w[1] - '0';
      c.crop = true;
      c.movable = true;
      c.withered = w[0] == 'w';
      // With growthMax 3, "a2" is unripe and "a3" ripe; a withered crop counts as harvestable at
      // any stage.
      c.harvestable = c.withered || c.stage >= growthMax;
    }
  }
  // Linking compares neighbours, so it has to wait until the whole grid is filled.
  v.Relink();
  return v;
}

std::string FieldView::ToString() const {
  std::string s;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Cell& c = At({x, y});
      if (x) s += ' ';
      if (!c.locatable) {
        s += "xx";
      } else if (c.discard && c.Empty()) {
        s += "~~";
      } else if (c.Empty()) {
        s += "..";
      } else if (!c.movable) {
        s += "##";
      } else if (c.tank) {
        // Fish tanks: T0 empty, T1 trout, T2 snapper, T3 tuna (by the fish's kind id, from 12).
        s += 'T';
        s += static_cast<char>('0' + (c.filled ? std::clamp(c.kind - 211, 1, 9) : 0));
      } else if (!c.crop) {
        // Coconuts, fodder rolls and the like, by their item type.
        s += static_cast<char>('A' + ((c.kind - 100) % 26 + 26) % 26);
        // Only the last digit of the stage fits the two-character cell: stage 12 prints as 2.
        s += static_cast<char>('0' + (c.stage % 10));
      } else {
        s += static_cast<char>('a' + (c.kind % 26));
        s += static_cast<char>('0' + (c.stage % 10));
      }
    }
    s += '\n';
  }
  return s;
}

}  // namespace playtest::bot
