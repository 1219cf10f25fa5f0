// The stage file as a whole: settings, legend, items, fixed ranks and orders.

#include "stages/stage_compiler.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "yaml_reader.h"

namespace content_compiler::stages {
using engine::content::ContentError;

// ReadDrawing searches these raw lines to learn where a drawn row stands in the file. A file that
// cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

// Puts "Layouts/" right after the prefix, so the prefix followed by "a/b" becomes the prefix
// followed by "Layouts/a/b". The stage path must begin with kStagesPrefix, as its length is cut
// off without a comparison.
std::string LayoutPath(const std::string& stage) {
  return std::string(kStagesPrefix) + "Layouts/" + stage.substr(std::string(kStagesPrefix).size());
}

// The asset types a legend character may name; ReadLegend rejects an asset of another type.
const std::set<std::string>& ItemTypes() {
  static const std::set<std::string> types{"FieldItemData",    "FieldItemCrop",       "FieldItemFish",
                                           "FieldItemCoconut", "FieldItemFodderRoll", "FieldItemObstacle"};
  return types;
}

// Most errors only clear ok_ and let the run go on, so one pass reports many problems. The steps
// depend on each other: the legend comes before the items, the items before the animals, and both
// before the orders check.
void StageCompiler::Compile() {
  try {
    doc_ = ReadYamlFile(file_);
  } catch (const ContentError& e) {
    ctx_.Diag().errors.push_back(e.what());
    return;
  }
  if (doc_.GetKind() != Node::Kind::Map) return Error(file_, doc_.line, "a stage file is a map of settings and maps");
  lines_ = ReadLines(file_);
  // Strips the file suffix to get the asset name, then the common prefix to get the base name.
  // Both cuts go by length, so relPath must carry that prefix and suffix.
  std::string name = source_.relPath.substr(0, source_.relPath.size() - std::string(kStageSuffix).size());
  std::string base = name.substr(std::string(kStagesPrefix).size());

  ReadLegend();
  Node& fields = editor_.exportData;
  fields.line = doc_.line;
  ReadSettings(fields);
  auto items = ReadDrawing(doc_["items"], "items", file_, lines_);
  // Without a usable items drawing the run ends here, because the later steps loop over width_ and
  // height_ and read a cell at each position.
  if (!items) return;
  if (!CheckSize(*items)) return;
  width_ = items->Width();
  height_ = items->Height();
  position_ = ReadPosition();
  fields.Set("position", Vec3(position_));
  fields.Set("size", Vec3({width_, height_, 0}));

  BuildItems(*items, fields);
  BuildLayout(base, fields);
  BuildSpawnMaps(fields);
  BuildPlayers(fields);
  BuildAnimals(fields);
  CheckOrders();
  ReadRespawnShapes(fields);
  // Assets are handed over only after this test, so a stage with an error in an earlier step is
  // not written in part.
  if (!ok_) return;
  if (!layout_.path.empty()) ctx_.AddAsset(layout_.path, layout_.type, std::move(layout_.fields));
  if (!baseEntry_.name.empty()) ctx_.AddEntry(baseEntry_.name, std::move(baseEntry_.data), kLayoutBundle);
  // fields refers to editor_.exportData, so the editor's copy is moved from here and must not be
  // read afterwards.
  ctx_.AddAsset(name, "StageData", std::move(fields));
}

void StageCompiler::Error(const std::string& file, int line, const std::string& message) {
  ctx_.Diag().Add(file, line, message);
  ok_ = false;
}

// Takes a field cell, with y counted from the bottom, and turns it into the file's line and column
// through the positions ReadDrawing recorded. The path comes from the drawing, which may have been
// read from a file other than the stage's.
void StageCompiler::ErrorAt(const Drawing& d, int x, int y, const std::string& message) {
  ctx_.Diag().errors.push_back(d.file + ":" + std::to_string(d.LineOf(y)) + ":" + std::to_string(d.ColumnOf(x, y)) +
                               ": " + message);
  ok_ = false;
}

Node StageCompiler::Vec3(engine::Vec3i v) {
  Node n = Node::List();
  n.Append(Node::Int(v.x));
  n.Append(Node::Int(v.y));
  n.Append(Node::Int(v.z));
  return n;
}

Node StageCompiler::Vec3f(engine::Vec3 v) {
  Node n = Node::List();
  n.Append(Node::Float(v.x));
  n.Append(Node::Float(v.y));
  n.Append(Node::Float(v.z));
  return n;
}

// The text of a block scalar no longer tells where each row stood, so the rows are looked up again
// in the raw lines. This gives every row a line and a column for ErrorAt.
std::optional<Drawing> StageCompiler::ReadDrawing(const Node& n, const std::string& what, const std::string& file,
                                                  const std::vector<std::string>& lines) {
  if (n.GetKind() != Node::Kind::String) {
    Error(file, n.line ? n.line : doc_.line, "'" + what + "' must be drawn as rows of characters (a '|' block)");
    return std::nullopt;
  }
  Drawing d;
  d.file = file;
  d.line = n.line;
  std::istringstream in(n.AsString());
  for (std::string row; std::getline(in, row);)
    d.rows.push_back(row);
  // The index is not reset between rows, so two identical rows are matched to two successive lines
  // instead of both to the first.
  int at = std::max(n.line - 1, 0);  // from the key's own line
  for (auto& row : d.rows) {
    int col = 1;
    while (at < static_cast<int>(lines.size())) {
      const std::string& l = lines[static_cast<std::size_t>(at)];
      ++at;
      auto pos = l.find(row);
      // The row must start at the line's first non-space character; a match further in, such as
      // inside the key's own line, does not count. The column is the 0-based position plus one.
      if (!row.empty() && pos != std::string::npos && l.find_first_not_of(' ') == pos) {
        col = static_cast<int>(pos) + 1;
        break;
      }
      if (row.empty() && l.find_first_not_of(' ') == std::string::npos) break;
    }
    d.lines.push_back(at);
    d.columns.push_back(col);
  }
  if (d.rows.empty()) {
    Error(file, n.line, "'" + what + "' draws no rows");
    return std::nullopt;
  }
  return d;
}

// Stops at the first fault. Equal row widths matter because BuildItems and CheckFixedRanks read
// every x below width_ in every row.
bool StageCompiler::CheckSize(const Drawing& d) {
  for (int r = 0; r < d.Height(); ++r) {
    int w = static_cast<int>(d.rows[static_cast<std::size_t>(r)].size());
    if (w > kMaxStageCells) {
      // Columns count from 0, so x equal to the limit is the first cell too many. Here r counts
      // from the top, and Height() - 1 - r turns it into the y ErrorAt expects.
      ErrorAt(d, kMaxStageCells, d.Height() - 1 - r,
              "the field is " + std::to_string(w) + " cells wide; at most " + std::to_string(kMaxStageCells) + " fit");
      return false;
    }
    if (w != d.Width()) {
      // Points at the last cell of the short row; the max keeps x at 0 for an empty row.
      ErrorAt(d, std::max(w - 1, 0), d.Height() - 1 - r,
              "this row is " + std::to_string(w) + " cells wide, the widest is " + std::to_string(d.Width()) +
                  "; draw every row in full");
      return false;
    }
  }
  if (d.Height() > kMaxStageCells) {
    // This y is the first row too many from the top. Were the limit 10 and the height 12, y would
    // be 1, which is the eleventh row.
    ErrorAt(d, 0, d.Height() - 1 - kMaxStageCells,
            "the field is " + std::to_string(d.Height()) + " cells high; at most " + std::to_string(kMaxStageCells) +
                " fit");
    return false;
  }
  return true;
}

// Fills legend_ for the drawing steps and the editor's tile bindings for turning tiles back into
// items. A bad entry is reported and skipped, so the rest of the legend is still checked.
void StageCompiler::ReadLegend() {
  const Node& legend = doc_["legend"];
  if (legend.GetKind() != Node::Kind::Map) return Error(file_, doc_.line, "a stage needs a 'legend' of characters");
  for (auto& [key, value] : legend.Fields()) {
    if (key.size() != 1 || key == " ") {
      Error(file_, value.line, "a legend key is one character other than a space, found '" + key + "'");
      continue;
    }
    if (value.GetKind() != Node::Kind::String) {
      Error(file_, value.line, "'" + key + "' must name an item asset, 'empty' or 'dustbox'");
      continue;
    }
    LegendEntry e;
    e.line = value.line;
    const std::string& v = value.AsString();
    if (v == "empty") {
      e.kind = LegendEntry::Kind::Empty;
    } else if (v == "dustbox") {
      e.kind = LegendEntry::Kind::DustBox;
      // The entry is still recorded after this error, so the drawing's dust box cell does not
      // raise a second one.
      if (index_.assetTypes.count(kDustBoxItem) == 0)
        Error(file_, value.line,
              std::string("'dustbox' stands ") + kDustBoxItem + " on its cell, and there is no such item");
    } else {
      auto it = index_.assetTypes.find(v);
      if (it == index_.assetTypes.end() || !ItemTypes().count(it->second)) {
        Error(file_, value.line, "'" + v + "' is not an item asset");
        continue;
      }
      e.kind = LegendEntry::Kind::Item;
      e.item = v;
      ReadItem(e);
      // ReadItem must run first, because the rank it finds becomes the binding's size, with 1 as
      // the least. The bound tile is the key, the same one-character string BuildItems places on
      // the map.
      editor_.tileBindData.bindDataArray.push_back({v, std::max(e.fixedRank, 1), key});
    }
    // Rejected entries do not get this far, so BuildItems also reports each cell drawn with such a
    // character.
    legend_[key[0]] = e;
  }
}

// Fills in what the item's own file tells: its fixed rank, its kind, and whether that kind is a
// coconut. If a file cannot be read, the entry keeps what was set before the failure.
void StageCompiler::ReadItem(LegendEntry& e) {
  try {
    Node item = ReadYamlFile(assetsDir_ + e.item + ".asset.yaml");
    if (item["fixedRank"].GetKind() == Node::Kind::Int) e.fixedRank = static_cast<int>(item["fixedRank"].AsInt());
    if (item["typeData"].GetKind() == Node::Kind::String) e.typeData = item["typeData"].AsString();
    // The kind's file is opened only when the index knows it as a coconut type; the count test
    // also keeps at() from throwing on an unknown path.
    if (!e.typeData.empty() && index_.assetTypes.count(e.typeData) &&
        index_.assetTypes.at(e.typeData) == "FieldItemCoconutType") {
      const Node kind = ReadYamlFile(assetsDir_ + e.typeData + ".asset.yaml");
      e.coconut = kind["coconutType"].GetKind() == Node::Kind::String && kind["coconutType"].AsString() == "Coconut";
    }
  } catch (const ContentError&) {
    // The asset's own check reports it.
  }
}

// Copies the settings into the stage data under their field names. An absent optional setting is
// not written at all.
void StageCompiler::ReadSettings(Node& fields) {
  if (const Node& t = doc_["stageType"]; !t.IsNull()) fields.Set("stageType", t);
  const Node& borders = doc_["borderScore"];
  // Without borders all three stars would come at a score of nothing.
  if (borders.IsNull()) Error(file_, doc_.line, "a stage needs its three 'borderScore' borders");
  if (!borders.IsNull()) {
    bool rising = borders.GetKind() == Node::Kind::List && borders.Items().size() == StageData::ScoreBorderCount;
    // The loop ends at the first border that fails, so the previous border is known to be an
    // integer when it is compared. 100, 200, 300 passes; 100, 100, 300 fails at the second, since
    // equal is not higher.
    for (std::size_t i = 0; rising && i < borders.Items().size(); ++i) {
      rising = borders.Items()[i].GetKind() == Node::Kind::Int &&
               (i == 0 ? borders.Items()[i].AsInt() > 0 : borders.Items()[i].AsInt() > borders.Items()[i - 1].AsInt());
    }
    if (!rising)
      Error(file_, borders.line, "the score borders are three scores, above zero, each higher than the one before");
    fields.Set("borderScore", borders);
  }
  if (const Node& m = doc_["multiplier"]; !m.IsNull()) ReadMultiplier(m, fields);
  if (const Node& t = doc_["limitTime"]; !t.IsNull()) fields.Set("limitTime", t);
  if (const Node& o = doc_["orders"]; !o.IsNull()) fields.Set("orderListData", o);
  if (const Node& s = doc_["sceneList"]; !s.IsNull()) fields.Set("sceneListData", s);
  if (const Node& t = doc_["tuning"]; !t.IsNull()) fields.Set("gimmickDataList", t);
  if (const Node& c = doc_["challenge"]; !c.IsNull()) {
    CheckChallenge(c);
    fields.Set("sproutlingChallengeData", c);
  }
  if (const Node& n = doc_["name"]; !n.IsNull()) fields.Set("stageName", n);
}

void StageCompiler::CheckChallenge(const Node& c) {
  // A challenge asks for a block of rank 2 to 5, by a lottery of 0 to 100 percent.
  const Node& sizes = c["sizeDataList"];
  // The conditional yields a temporary list, empty when the node is no list, and the range-for
  // keeps it alive for the whole loop.
  for (auto& entry : sizes.GetKind() == Node::Kind::List ? sizes.Items() : std::vector<Node>{}) {
    const Node& size = entry["size"];
    if (!size.IsNumber() || size.AsInt() < 2 || size.AsInt() > 5)
      Error(file_, size.line ? size.line : entry.line, "a challenge asks for a block of rank 2 to 5");
  }
  const Node& p = c["challengeLotProbability"];
  // The probability may be left out, and both ends, 0 and 100, are allowed.
  if (!p.IsNull() && (!p.IsNumber() || p.AsFloat() < 0 || p.AsFloat() > 100))
    Error(file_, p.line, "a challenge's lottery probability is a percentage, 0 to 100");
}

void StageCompiler::ReadMultiplier(const Node& m, Node& fields) {
  // Stages share their factors: the file names a multiplier table, whose values are copied in.
  if (m.GetKind() == Node::Kind::String) {
    auto it = index_.assetTypes.find(m.AsString());
    if (it == index_.assetTypes.end() || it->second != "GameDataMultiplierTable") {
      Error(file_, m.line, "'" + m.AsString() + "' names no multiplier table (a GameDataMultiplierTable asset)");
      return;
    }
    Node table = ReadYamlFile(assetsDir_ + m.AsString() + ".asset.yaml");
    fields.Set("multiplierData", table["multiplierData"]);
    return;
  }
  static const char* kNames[] = {"two", "three", "four"};
  // A shared table named by its asset path: its multipliers are copied in.
  if (m.GetKind() == Node::Kind::String) {
    auto it = index_.assetTypes.find(m.AsString());
    if (it == index_.assetTypes.end() || it->second != "GameDataMultiplierTable")
      return Error(file_, m.line, "'" + m.AsString() + "' is not a GameDataMultiplierTable asset");
    try {
      fields.Set("multiplierData", ReadYamlFile(assetsDir_ + m.AsString() + ".asset.yaml")["multiplierData"]);
    } catch (const ContentError& e) {
      ctx_.Diag().errors.push_back(e.what());
      ok_ = false;
    }
    return;
  }
  Node out = Node::Map();
  for (const char* table : {"order", "score"}) {
    const Node& list = m[table];
    if (list.GetKind() != Node::Kind::List || list.Items().size() != 4) {
      Error(file_, list.line ? list.line : m.line,
            std::string("the '") + table + "' multipliers are a table of four, one per player count");
      continue;
    }
    std::string suffix = std::string(table) == "order" ? "PlayerOrderMultiplier" : "PlayerScoreMultiplier";
    // The names start at two players, so list index i pairs with kNames[i - 1]. An order list of
    // 1, 2, 3, 4 gives twoPlayerOrderMultiplier 2, threePlayerOrderMultiplier 3 and
    // fourPlayerOrderMultiplier 4.
    for (int i = 1; i < 4; ++i)
      out.Set(std::string(kNames[i - 1]) + suffix, list.Items()[static_cast<std::size_t>(i)]);
  }
  fields.Set("multiplierData", out);
}

// A missing position gives the fixed one without an error. A malformed one is reported and also
// falls back to it, so the remaining steps can still run and report.
engine::Vec3i StageCompiler::ReadPosition() {
  const Node& p = doc_["position"];
  if (p.IsNull()) return StageData::FixedStagePosition;
  if (p.GetKind() != Node::Kind::List || p.Items().size() != 2 || !p.Items()[0].IsNumber() ||
      !p.Items()[1].IsNumber()) {
    Error(file_, p.line, "'position' is the tile-map cell [x, y] of the field's lower-left cell");
    return StageData::FixedStagePosition;
  }
  return {static_cast<int>(p.Items()[0].AsInt()), static_cast<int>(p.Items()[1].AsInt()), 0};
}

// True when the tuning list names a beach gimmick asset. BuildItems uses it to accept coconuts
// drawn on the field, and CheckOrders to accept orders for them.
bool StageCompiler::DropsCoconuts() const {
  const Node& t = doc_["tuning"];
  if (t.GetKind() != Node::Kind::List) return false;
  for (auto& entry : t.Items()) {
    if (entry.GetKind() != Node::Kind::String) continue;
    auto it = index_.assetTypes.find(entry.AsString());
    if (it != index_.assetTypes.end() && it->second == "GameDataBeachGimmickData") return true;
  }
  return false;
}

// Makes two passes: the first turns characters into tiles and finds the dust box, the second
// writes the dense cell array from them. Unknown characters are reported cell by cell and leave
// the cell empty.
void StageCompiler::BuildItems(const Drawing& d, Node& fields) {
  TileMap tiles;
  std::optional<engine::Vec2i> dustBox;
  bool coconutRefused = false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      char c = d.At(x, y);
      auto it = legend_.find(c);
      if (it == legend_.end()) {
        ErrorAt(d, x, y, "'" + std::string(1, c) + "' is not in the legend");
        continue;
      }
      if (it->second.kind == LegendEntry::Kind::DustBox) {
        // The scan starts at the bottom row and runs left to right, so the lowest, then leftmost,
        // dust box cell is the one kept.
        if (!dustBox) dustBox = engine::Vec2i{x, y};
      } else if (it->second.kind == LegendEntry::Kind::Item) {
        tiles.SetTile(Cell(x, y), std::string(1, c));
        if (!it->second.typeData.empty()) yields_.insert(it->second.typeData);
        // The flag limits this to one report, however many coconuts are drawn.
        if (it->second.coconut && !coconutRefused && !DropsCoconuts()) {
          ErrorAt(d, x, y,
                  "a coconut laid here never turns to juice: no coconuts fall on a field without beach tuning");
          coconutRefused = true;
        }
      }
    }
  }
  if (!dustBox) Error(file_, d.line, "the field has no dust box: draw it with a 'dustbox' character of the legend");
  // Kept for BuildAnimals, which must not start an animal on this cell.
  dustBox_ = dustBox;
  fields.Set("dustBoxOffset", [&] {
    Node n = Node::List();
    // The zeros only fill the field when no dust box was drawn; that case has already been
    // reported as an error.
    n.Append(Node::Int(dustBox ? dustBox->x : 0));
    n.Append(Node::Int(dustBox ? dustBox->y : 0));
    return n;
  }());
  CheckFixedRanks(d);
  editor_.tileMap = tiles;

  Node map = Node::Map();
  map.Set("rowCount", Node::Int(width_));
  map.Set("columnCount", Node::Int(height_));
  Node cells = Node::List();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Node cell = Node::Map();
      if (dustBox && *dustBox == engine::Vec2i{x, y}) cell.Set("itemData", Node::String(kDustBoxItem));
      if (const Tile* t = tiles.GetTile(Cell(x, y))) {
        if (auto item = editor_.tileBindData.GetItemData(*t)) cell.Set("itemData", Node::String(item->item));
      }
      // A cell without an item is still appended, as an empty map, because a cell's place in the
      // array is its only address: y * width + x. On a field 8 wide, cell (3, 2) is entry 19.
      cells.Append(std::move(cell));
    }
  }
  map.Set("array", std::move(cells));
  fields.Set("mapData", std::move(map));
  fields.Set("filedTileCount", Node::Int(std::int64_t{width_} * height_));
}

// Checks that items of a fixed rank are drawn as full squares of rank by rank cells. Scanning from
// the lower left, the first unclaimed cell of such a character is taken as its block's lower-left
// corner. With rank 2, a corner at (1, 0) claims (1, 0), (2, 0), (1, 1) and (2, 1), and the scan
// then passes over those.
void StageCompiler::CheckFixedRanks(const Drawing& d) {
  std::set<std::pair<int, int>> claimed;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      auto it = legend_.find(d.At(x, y));
      if (it == legend_.end() || it->second.fixedRank <= 1 || claimed.count({x, y})) continue;
      int rank = it->second.fixedRank;
      for (int dy = 0; dy < rank; ++dy) {
        for (int dx = 0; dx < rank; ++dx) {
          int cx = x + dx, cy = y + dy;
          // The block fails where it leaves the field, meets another character or needs a cell
          // another block holds. After the block at (1, 0), one starting at (0, 1) fails because
          // (1, 1) is claimed. Characters are compared, not items, so two characters for one item
          // cannot share a block.
          if (cx >= width_ || cy >= height_ || d.At(cx, cy) != d.At(x, y) || claimed.count({cx, cy})) {
            // The missing cell may lie beyond the edge, so the position is clamped to the field's
            // last column and row.
            ErrorAt(d, std::min(cx, width_ - 1), std::min(cy, height_ - 1),
                    std::string("the rank-") + std::to_string(rank) + " block of '" + d.At(x, y) + "' drawn from row " +
                        std::to_string(d.LineOf(y)) + ", column " + std::to_string(d.ColumnOf(x, y)) +
                        " is missing this cell");
            // Stops at the first broken block, since a missing cell would shift where later blocks
            // are taken to start.
            return;
          }
          claimed.insert({cx, cy});
        }
      }
    }
  }
}

// Compares what the orders ask for with yields_, so it must run after BuildItems and BuildAnimals
// have filled that set. An orders file that cannot be read ends the check without an error from
// here.
void StageCompiler::CheckOrders() {
  const Node& ref = doc_["orders"];
  if (ref.GetKind() != Node::Kind::String) return;
  if (index_.assetTypes.count(ref.AsString()) == 0) return;  // the asset check names the dangling reference
  std::string file = assetsDir_ + ref.AsString() + ".asset.yaml";
  Node orders;
  try {
    orders = ReadYamlFile(file);
  } catch (const ContentError&) {
    return;
  }
  const Node& sets = orders["orderSetList"];
  // A beach stage's coconuts fall from the palms, so its coconut kinds need
  // not stand on the field when the play starts.
  auto typeOf = [&](const std::string& path) {
    auto it = index_.assetTypes.find(path);
    return it == index_.assetTypes.end() ? std::string() : it->second;
  };
  const bool dropsCoconuts = DropsCoconuts();
  // Freed crop cells come back as the kinds the orders ask for, so a field
  // that grows crops at all yields every crop kind an order names.
  const bool growsCrops = std::any_of(yields_.begin(), yields_.end(),
                                      [&](const std::string& kind) { return typeOf(kind) == "FieldItemCropType"; });
  std::set<int> ranks;
  for (auto& set : sets.GetKind() == Node::Kind::List ? sets.Items() : std::vector<Node>{}) {
    // A set without an integer rank counts as rank 1.
    int rank = set["rank"].GetKind() == Node::Kind::Int ? static_cast<int>(set["rank"].AsInt()) : 1;
    const Node& list = set["orders"];
    // An empty set does not count for its rank, so a rank with only empty sets is reported below
    // as having no orders.
    if (list.GetKind() != Node::Kind::List || list.Items().empty()) continue;
    ranks.insert(rank);
    for (auto& order : list.Items()) {
      const Node& item = order["item"];
      // The two exceptions work by kind, not by asset: beach tuning admits any coconut type, and
      // one crop among the yields admits every crop type. Anything else must be in yields_ itself.
      if (item.GetKind() == Node::Kind::String && !yields_.count(item.AsString()) &&
          !(dropsCoconuts && typeOf(item.AsString()) == "FieldItemCoconutType") &&
          !(growsCrops && typeOf(item.AsString()) == "FieldItemCropType"))
        Error(file_, ref.line,
              "the order at " + file + ":" + std::to_string(item.line) + " asks for '" + item.AsString() +
                  "', which nothing on this field yields");
    }
  }
  // Each star rank needs at least one set with orders. With sets for ranks 1 and 3 only, rank 2 is
  // reported.
  for (int rank = 1; rank <= StageData::ScoreBorderCount; ++rank) {
    if (!ranks.count(rank))
      Error(file_, ref.line, "star rank " + std::to_string(rank) + " has no orders in " + ref.AsString());
  }
}

}  // namespace content_compiler::stages
