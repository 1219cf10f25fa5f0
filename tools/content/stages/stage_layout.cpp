// Where items may stand, and the object laid under the field.

#include "stages/stage_compiler.h"

#include "tree_compiler.h"

namespace content_compiler::stages {

// Rows are stored top first while field cells count y from the bottom, so in a drawing of three
// rows, row 0 becomes y = 2 and the last row y = 0. Blanks are skipped before the bounds test: on
// a field 10 wide, trailing spaces past x = 9 pass, but a '.' there is refused. The scan stops at
// the first cell off the field, and tiles already set stay set, so a caller must not go on using
// the map after false.
bool StageCompiler::DrawOnField(const Drawing& d, const std::string& what, TileMap& tiles, const std::string& tile,
                                const std::function<bool(char)>& marks) {
  for (int r = 0; r < d.Height(); ++r) {
    const std::string& row = d.rows[static_cast<std::size_t>(r)];
    int y = d.Height() - 1 - r;
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      if (row[static_cast<std::size_t>(x)] == ' ') continue;
      // The height test looks at the whole drawing, so one with too many rows is refused at its
      // first character that is not blank, even where that cell itself would fit.
      if (x >= width_ || d.Height() > height_) {
        ErrorAt(d, x, y,
                "the " + what + " lies off the field, which is " + std::to_string(width_) + " by " +
                    std::to_string(height_) + " cells");
        return false;
      }
      if (marks(row[static_cast<std::size_t>(x)])) tiles.SetTile(Cell(x, y), tile);
    }
  }
  return true;
}

// The blank is added to the allowed marks because short or indented rows are legal, and At() reads
// cells off the drawing as blanks too. Only the first fault, from the top row down, is reported.
bool StageCompiler::OnlyMarks(const Drawing& d, const std::string& marks, const std::string& what) {
  for (int r = 0; r < d.Height(); ++r) {
    const std::string& row = d.rows[static_cast<std::size_t>(r)];
    auto bad = row.find_first_not_of(marks + " ");
    if (bad == std::string::npos) continue;
    ErrorAt(d, static_cast<int>(bad), d.Height() - 1 - r, what);
    return false;
  }
  return true;
}

// Reads position_, width_, height_, the item tile map and dustBox_, so all of these must be filled
// in before this runs.
void StageCompiler::BuildLayout(const std::string& base, Node& fields) {
  const Node& n = doc_["layout"];
  EditorLocatableTileData& locatable = editor_.layoutComponent.locatableTileData;
  locatable.locatableTiles = {"#"};
  TileMap& tiles = editor_.layoutComponent.tileMap;
  const TileMap& items = editor_.tileMap;
  bool drawn = !n.IsNull();
  // Without a layout no cell of the field takes an item, so nothing could
  // ever be put down or grow back.
  if (!drawn) return Error(file_, doc_.line, "a stage needs a 'layout' of the cells where items may stand");
  if (drawn) {
    auto d = ReadDrawing(n, "layout", file_, lines_);
    if (!d) return;
    if (!OnlyMarks(*d, "#.", "a layout is drawn with '#' where items may stand and '.' elsewhere")) return;
    if (!DrawOnField(*d, "layout", tiles, "#", [](char c) { return c == '#'; })) return;
    // Items stand only where the layout lets them.
    items.ForEach([&](engine::Vec3i cell, const Tile&) {
      const Tile* t = tiles.GetTile(cell);
      // A '.' sets no tile, so a null tile here means either '.' or a cell the drawing doesn't
      // reach. Item cells carry the field's offset, which is subtracted again to get drawing
      // coordinates.
      if (!t || !locatable.IsContain(*t))
        ErrorAt(*d, cell.x - position_.x, cell.y - position_.y, "an item stands where the layout has no cell");
    });
  }
  // A free cell is on the layout, holds no item and is not the dust box's; the search ends at the
  // first one. A field of two cells drawn "##", with an item on one and the dust box on the other,
  // has none and is refused. dustBox_ is compared in grid coordinates, without position_.
  bool free = false;
  for (int y = 0; y < height_ && !free; ++y) {
    for (int x = 0; x < width_ && !free; ++x) {
      const Tile* t = tiles.GetTile(Cell(x, y));
      bool onLayout = !drawn || (t && locatable.IsContain(*t));
      bool dust = dustBox_ && *dustBox_ == engine::Vec2i{x, y};
      free = onLayout && !dust && !items.HasTile(Cell(x, y));
    }
  }
  if (!free) Error(file_, drawn ? n.line : doc_["items"].line, "the field has no free cell to put a block down on");
  if (!drawn) return;
  // The text after the last slash is the name; without a slash, npos + 1 wraps to 0 and the whole
  // string is kept.
  ReadBase(base.substr(base.rfind('/') + 1));

  // The layout keeps the field's frame, so that its cells are the field's.
  std::string path = LayoutPath(std::string(kStagesPrefix) + base);
  Node layout = Node::Map();
  layout.Set("position", Vec3(position_));
  layout.Set("size", Vec3({width_, height_, 0}));
  Node grid = Node::Map();
  // The grid's rowCount carries the width and columnCount the height. The cells below follow
  // bottom row first with x running fastest, so on a field 5 wide, cell (2, 1) is entry 7.
  grid.Set("rowCount", Node::Int(width_));
  grid.Set("columnCount", Node::Int(height_));
  Node cells = Node::List();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Tile* t = tiles.GetTile(Cell(x, y));
      cells.Append(Node::Bool(t && locatable.IsContain(*t)));
    }
  }
  grid.Set("array", std::move(cells));
  layout.Set("layoutData", std::move(grid));
  layout_ = {path, "StageLayoutData", std::move(layout)};
  fields.Set("layoutData", Node::String(path));
}

void StageCompiler::ReadBase(const std::string& layoutName) {
  const Node& base = doc_["base"];
  // A missing or non-string 'base' is mapped to end(), so it shares one message with a path that
  // no template has.
  auto it =
      base.GetKind() == Node::Kind::String ? index_.templateFiles.find(base.AsString()) : index_.templateFiles.end();
  if (it == index_.templateFiles.end()) {
    return Error(file_, base.line ? base.line : doc_["layout"].line,
                 "a drawn layout needs its 'base': the path of the object template laid under the field");
  }
  editor_.layoutComponent.basePrefab = base.AsString();
  TreeCompiler trees(index_, ctx_.Diag());
  Node tree = trees.CompileTemplate(it->second);
  // The tree compiler was handed the same diagnostics, so a failed template only marks the stage
  // as unsound here.
  if (tree.IsNull()) {
    ok_ = false;
    return;
  }
  baseEntry_.name = layoutName;
  tree.Write(baseEntry_.data);
}

}  // namespace content_compiler::stages
