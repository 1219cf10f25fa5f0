#include "stages/stage_producer.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/content/node.h"
#include "stages/stage_authoring.h"
#include "tree_compiler.h"
#include "yaml_reader.h"

namespace content_compiler::stages {
using namespace CorvatApp::Harvest;
using engine::content::ContentError;
using engine::content::Node;

namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

// Stages/<Name> lays out as Stages/Layouts/<Name>.
std::string LayoutPath(const std::string& stage) {
  return std::string(kStagesPrefix) + "Layouts/" + stage.substr(std::string(kStagesPrefix).size());
}

const std::set<std::string>& ItemTypes() {
  static const std::set<std::string> types{"FieldItemData",    "FieldItemCrop",       "FieldItemFish",
                                           "FieldItemCoconut", "FieldItemFodderRoll", "FieldItemObstacle"};
  return types;
}

// A map drawn as rows of characters, top row first, and where each row is.
struct Drawing {
  std::string file;
  std::vector<std::string> rows;
  std::vector<int> lines;
  std::vector<int> columns;  // 1-based column of each row's first character
  int line = 0;              // the key's line

  int Width() const {
    std::size_t w = 0;
    for (auto& r : rows)
      w = std::max(w, r.size());
    return static_cast<int>(w);
  }
  int Height() const { return static_cast<int>(rows.size()); }
  // The character at grid cell (x, y), y counting from the bottom row; ' ' off the drawing.
  char At(int x, int y) const {
    int r = Height() - 1 - y;
    if (r < 0 || r >= Height() || x < 0 || x >= static_cast<int>(rows[r].size())) return ' ';
    return rows[r][static_cast<std::size_t>(x)];
  }
  int LineOf(int y) const { return lines[static_cast<std::size_t>(Height() - 1 - y)]; }
  int ColumnOf(int x, int y) const { return columns[static_cast<std::size_t>(Height() - 1 - y)] + x; }
};

class StageCompiler {
 public:
  StageCompiler(const SourceFile& source, const std::string& assetsDir, const ContentIndex& index, ProduceContext& ctx)
      : source_(source), assetsDir_(assetsDir), index_(index), ctx_(ctx), file_(source.fullPath) {}

  void Compile() {
    try {
      doc_ = ReadYamlFile(file_);
    } catch (const ContentError& e) {
      ctx_.Diag().errors.push_back(e.what());
      return;
    }
    if (doc_.GetKind() != Node::Kind::Map) return Error(file_, doc_.line, "a stage file is a map of settings and maps");
    lines_ = ReadLines(file_);
    std::string name = source_.relPath.substr(0, source_.relPath.size() - std::string(kStageSuffix).size());
    std::string base = name.substr(std::string(kStagesPrefix).size());

    ReadLegend();
    Node fields = Node::Map();
    fields.line = doc_.line;
    ReadSettings(fields);
    auto items = ReadDrawing(doc_["items"], "items", file_, lines_);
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
    CheckOrders();
    if (!ok_) return;
    if (!layout_.path.empty()) ctx_.AddAsset(layout_.path, layout_.type, std::move(layout_.fields));
    if (!baseEntry_.name.empty()) ctx_.AddEntry(baseEntry_.name, std::move(baseEntry_.data), kLayoutBundle);
    ctx_.AddAsset(name, "StageData", std::move(fields));
  }

 private:
  struct LegendEntry {
    enum class Kind { Empty, DustBox, Item } kind = Kind::Empty;
    std::string item;
    int fixedRank = -1;
    std::string typeData;
    int line = 0;
  };

  void Error(const std::string& file, int line, const std::string& message) {
    ctx_.Diag().Add(file, line, message);
    ok_ = false;
  }
  void ErrorAt(const Drawing& d, int x, int y, const std::string& message) {
    ctx_.Diag().errors.push_back(d.file + ":" + std::to_string(d.LineOf(y)) + ":" + std::to_string(d.ColumnOf(x, y)) +
                                 ": " + message);
    ok_ = false;
  }

  static Node Vec3(engine::Vec3i v) {
    Node n = Node::List();
    n.Append(Node::Int(v.x));
    n.Append(Node::Int(v.y));
    n.Append(Node::Int(v.z));
    return n;
  }
  static Node Vec3f(engine::Vec3 v) {
    Node n = Node::List();
    n.Append(Node::Float(v.x));
    n.Append(Node::Float(v.y));
    n.Append(Node::Float(v.z));
    return n;
  }

  // A block scalar's rows begin on the line after its key; their indent is read from the file.
  std::optional<Drawing> ReadDrawing(const Node& n, const std::string& what, const std::string& file,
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
    int at = std::max(n.line - 1, 0);  // from the key's own line
    for (auto& row : d.rows) {
      int col = 1;
      while (at < static_cast<int>(lines.size())) {
        const std::string& l = lines[static_cast<std::size_t>(at)];
        ++at;
        auto pos = l.find(row);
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

  bool CheckSize(const Drawing& d) {
    for (int r = 0; r < d.Height(); ++r) {
      int w = static_cast<int>(d.rows[static_cast<std::size_t>(r)].size());
      if (w > kMaxStageCells) {
        ErrorAt(
            d, kMaxStageCells, d.Height() - 1 - r,
            "the field is " + std::to_string(w) + " cells wide; at most " + std::to_string(kMaxStageCells) + " fit");
        return false;
      }
      if (w != d.Width()) {
        ErrorAt(d, std::max(w - 1, 0), d.Height() - 1 - r,
                "this row is " + std::to_string(w) + " cells wide, the widest is " + std::to_string(d.Width()) +
                    "; draw every row in full");
        return false;
      }
    }
    if (d.Height() > kMaxStageCells) {
      ErrorAt(d, 0, d.Height() - 1 - kMaxStageCells,
              "the field is " + std::to_string(d.Height()) + " cells high; at most " + std::to_string(kMaxStageCells) +
                  " fit");
      return false;
    }
    return true;
  }

  void ReadLegend() {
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
      } else {
        auto it = index_.assetTypes.find(v);
        if (it == index_.assetTypes.end() || !ItemTypes().count(it->second)) {
          Error(file_, value.line, "'" + v + "' is not an item asset");
          continue;
        }
        e.kind = LegendEntry::Kind::Item;
        e.item = v;
        ReadItem(e);
        bind_.bindDataArray.push_back({v, std::max(e.fixedRank, 1), key});
      }
      legend_[key[0]] = e;
    }
  }

  void ReadItem(LegendEntry& e) {
    try {
      Node item = ReadYamlFile(assetsDir_ + e.item + ".asset.yaml");
      if (item["fixedRank"].GetKind() == Node::Kind::Int) e.fixedRank = static_cast<int>(item["fixedRank"].AsInt());
      if (item["typeData"].GetKind() == Node::Kind::String) e.typeData = item["typeData"].AsString();
    } catch (const ContentError&) {
      // The asset's own check reports it.
    }
  }

  void ReadSettings(Node& fields) {
    if (const Node& t = doc_["stageType"]; !t.IsNull()) fields.Set("stageType", t);
    const Node& borders = doc_["borderScore"];
    if (!borders.IsNull()) {
      bool rising = borders.GetKind() == Node::Kind::List && borders.Items().size() == StageData::ScoreBorderCount;
      for (std::size_t i = 0; rising && i < borders.Items().size(); ++i) {
        rising =
            borders.Items()[i].GetKind() == Node::Kind::Int &&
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
    if (const Node& c = doc_["challenge"]; !c.IsNull()) fields.Set("sproutlingChallengeData", c);
    if (const Node& n = doc_["name"]; !n.IsNull()) fields.Set("stageName", n);
  }

  // Four multipliers each for orders and scores, by player count; one player's is always 1.
  void ReadMultiplier(const Node& m, Node& fields) {
    static const char* kNames[] = {"two", "three", "four"};
    Node out = Node::Map();
    for (const char* table : {"order", "score"}) {
      const Node& list = m[table];
      if (list.GetKind() != Node::Kind::List || list.Items().size() != 4) {
        Error(file_, list.line ? list.line : m.line,
              std::string("the '") + table + "' multipliers are a table of four, one per player count");
        continue;
      }
      std::string suffix = std::string(table) == "order" ? "PlayerOrderMultiplier" : "PlayerScoreMultiplier";
      for (int i = 1; i < 4; ++i)
        out.Set(std::string(kNames[i - 1]) + suffix, list.Items()[static_cast<std::size_t>(i)]);
    }
    fields.Set("multiplierData", out);
  }

  engine::Vec3i ReadPosition() {
    const Node& p = doc_["position"];
    if (p.IsNull()) return StageData::FixedStagePosition;
    if (p.GetKind() != Node::Kind::List || p.Items().size() != 2 || !p.Items()[0].IsNumber() ||
        !p.Items()[1].IsNumber()) {
      Error(file_, p.line, "'position' is the tile-map cell [x, y] of the field's lower-left cell");
      return StageData::FixedStagePosition;
    }
    return {static_cast<int>(p.Items()[0].AsInt()), static_cast<int>(p.Items()[1].AsInt()), 0};
  }

  engine::Vec3i Cell(int x, int y) const { return {position_.x + x, position_.y + y, 0}; }

  void BuildItems(const Drawing& d, Node& fields) {
    TileMap tiles;
    std::optional<engine::Vec2i> dustBox;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        char c = d.At(x, y);
        auto it = legend_.find(c);
        if (it == legend_.end()) {
          ErrorAt(d, x, y, std::string("'") + c + "' is not in the legend");
          continue;
        }
        if (it->second.kind == LegendEntry::Kind::DustBox) {
          if (!dustBox) dustBox = engine::Vec2i{x, y};
        } else if (it->second.kind == LegendEntry::Kind::Item) {
          tiles.SetTile(Cell(x, y), std::string(1, c));
          if (!it->second.typeData.empty()) yields_.insert(it->second.typeData);
        }
      }
    }
    if (!dustBox) Error(file_, d.line, "the field has no dust box: draw it with a 'dustbox' character of the legend");
    dustBox_ = dustBox;
    fields.Set("dustBoxOffset", [&] {
      Node n = Node::List();
      n.Append(Node::Int(dustBox ? dustBox->x : 0));
      n.Append(Node::Int(dustBox ? dustBox->y : 0));
      return n;
    }());
    CheckFixedRanks(d);
    items_ = tiles;

    Node map = Node::Map();
    map.Set("rowCount", Node::Int(width_));
    map.Set("columnCount", Node::Int(height_));
    Node cells = Node::List();
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        Node cell = Node::Map();
        if (const Tile* t = tiles.GetTile(Cell(x, y))) {
          if (auto item = bind_.GetItemData(*t)) cell.Set("itemData", Node::String(item->item));
        }
        cells.Append(std::move(cell));
      }
    }
    map.Set("array", std::move(cells));
    fields.Set("mapData", std::move(map));
    fields.Set("filedTileCount", Node::Int(width_ * height_));
  }

  // A fixed-rank item fills whole squares of its rank, found from their lower-left cell.
  void CheckFixedRanks(const Drawing& d) {
    std::set<std::pair<int, int>> claimed;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        auto it = legend_.find(d.At(x, y));
        if (it == legend_.end() || it->second.fixedRank <= 1 || claimed.count({x, y})) continue;
        int rank = it->second.fixedRank;
        for (int dy = 0; dy < rank; ++dy) {
          for (int dx = 0; dx < rank; ++dx) {
            int cx = x + dx, cy = y + dy;
            if (cx >= width_ || cy >= height_ || d.At(cx, cy) != d.At(x, y) || claimed.count({cx, cy})) {
              ErrorAt(d, std::min(cx, width_ - 1), std::min(cy, height_ - 1),
                      std::string("the rank-") + std::to_string(rank) + " block of '" + d.At(x, y) +
                          "' drawn from row " + std::to_string(d.LineOf(y)) + ", column " +
                          std::to_string(d.ColumnOf(x, y)) + " is missing this cell");
              return;
            }
            claimed.insert({cx, cy});
          }
        }
      }
    }
  }

  // A drawing that must lie on the field, read into a tile map of `tile` where `marks` holds.
  bool DrawOnField(const Drawing& d, const std::string& what, TileMap& tiles, const std::string& tile,
                   const std::function<bool(char)>& marks) {
    for (int r = 0; r < d.Height(); ++r) {
      const std::string& row = d.rows[static_cast<std::size_t>(r)];
      int y = d.Height() - 1 - r;
      for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        if (row[static_cast<std::size_t>(x)] == ' ') continue;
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

  // Whether every character of the drawing is one of `marks`, else refused at the first that is not.
  bool OnlyMarks(const Drawing& d, const std::string& marks, const std::string& what) {
    for (int r = 0; r < d.Height(); ++r) {
      const std::string& row = d.rows[static_cast<std::size_t>(r)];
      auto bad = row.find_first_not_of(marks + " ");
      if (bad == std::string::npos) continue;
      ErrorAt(d, static_cast<int>(bad), d.Height() - 1 - r, what);
      return false;
    }
    return true;
  }

  void BuildLayout(const std::string& base, Node& fields) {
    const Node& n = doc_["layout"];
    EditorLocatableTileData locatable{{"#"}};
    TileMap tiles;
    bool drawn = !n.IsNull();
    if (drawn) {
      auto d = ReadDrawing(n, "layout", file_, lines_);
      if (!d) return;
      if (!OnlyMarks(*d, "#.", "a layout is drawn with '#' where items may stand and '.' elsewhere")) return;
      if (!DrawOnField(*d, "layout", tiles, "#", [](char c) { return c == '#'; })) return;
      // Items stand only where the layout lets them.
      items_.ForEach([&](engine::Vec3i cell, const Tile&) {
        const Tile* t = tiles.GetTile(cell);
        if (!t || !locatable.IsContain(*t))
          ErrorAt(*d, cell.x - position_.x, cell.y - position_.y, "an item stands where the layout has no cell");
      });
    }
    bool free = false;
    for (int y = 0; y < height_ && !free; ++y) {
      for (int x = 0; x < width_ && !free; ++x) {
        const Tile* t = tiles.GetTile(Cell(x, y));
        bool onLayout = !drawn || (t && locatable.IsContain(*t));
        bool dust = dustBox_ && *dustBox_ == engine::Vec2i{x, y};
        free = onLayout && !dust && !items_.HasTile(Cell(x, y));
      }
    }
    if (!free) Error(file_, drawn ? n.line : doc_["items"].line, "the field has no free cell to put a block down on");
    if (!drawn) return;
    ReadBase(base.substr(base.rfind('/') + 1));

    // The layout keeps the field's frame, so that its cells are the field's.
    std::string path = LayoutPath(std::string(kStagesPrefix) + base);
    Node layout = Node::Map();
    layout.Set("position", Vec3(position_));
    layout.Set("size", Vec3({width_, height_, 0}));
    Node grid = Node::Map();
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

  // The layout's object, laid under the field, goes to the layout bundle under the layout's name.
  void ReadBase(const std::string& layoutName) {
    const Node& base = doc_["base"];
    auto it =
        base.GetKind() == Node::Kind::String ? index_.templateFiles.find(base.AsString()) : index_.templateFiles.end();
    if (it == index_.templateFiles.end()) {
      return Error(file_, base.line ? base.line : doc_["layout"].line,
                   "a drawn layout needs its 'base': the path of the object template laid under the field");
    }
    TreeCompiler trees(index_, ctx_.Diag());
    Node tree = trees.CompileTemplate(it->second);
    if (tree.IsNull()) {
      ok_ = false;
      return;
    }
    baseEntry_.name = layoutName;
    tree.Write(baseEntry_.data);
  }

  static Node MaskNode(const SpawnableMapData& m) {
    Node n = Node::Map();
    n.Set("rowCount", Node::Int(m.RowCount()));
    n.Set("columnCount", Node::Int(m.ColumnCount()));
    Node cells = Node::List();
    for (auto& f : m.array)
      cells.Append(Node::Bool(f.value));
    n.Set("array", std::move(cells));
    n.Set("position", Vec3(m.position));
    n.Set("size", Vec3(m.size));
    return n;
  }

  // A mask drawn in place, or named: Stages/Masks/<name>.mask.yaml with `rows`.
  std::optional<Drawing> ReadMask(const Node& n, const std::string& kind) {
    if (n.GetKind() == Node::Kind::String && n.AsString().find('\n') == std::string::npos) {
      std::string file = assetsDir_ + kStagesPrefix + "Masks/" + n.AsString() + kMaskSuffix;
      Node mask;
      try {
        mask = ReadYamlFile(file);
      } catch (const ContentError&) {
        Error(file_, n.line,
              "'" + n.AsString() + "' names no mask (" + kStagesPrefix + "Masks/" + n.AsString() + kMaskSuffix + ")");
        return std::nullopt;
      }
      maskLines_.push_back(ReadLines(file));
      return ReadDrawing(mask["rows"], "rows", file, maskLines_.back());
    }
    return ReadDrawing(n, kind, file_, lines_);
  }

  void BuildSpawnMaps(Node& fields) {
    using Layer = SpawnableMapEditSceneComponent::Layer;
    static const std::pair<const char*, Layer> kKinds[] = {
        {"crop", Layer::Crop},       {"fish", Layer::Fish}, {"fodderRoll", Layer::FodderRoll},
        {"coconut", Layer::Coconut}, {"lava", Layer::Lava}, {"snowflake", Layer::Snowflake}};
    SpawnableMapEditSceneComponent editor;
    editor.boarVecTiles = {"^", ">", "v", "<", "?"};
    Node list = Node::Map();
    const Node& spawn = doc_["spawn"];
    if (!spawn.IsNull() && spawn.GetKind() != Node::Kind::Map)
      Error(file_, spawn.line, "'spawn' maps each kind (crop, fish, ...) to the mask of where it lands");
    if (spawn.GetKind() == Node::Kind::Map) {
      for (auto& [kind, value] : spawn.Fields()) {
        auto k = std::find_if(std::begin(kKinds), std::end(kKinds), [&](auto& e) { return kind == e.first; });
        if (k == std::end(kKinds)) {
          Error(file_, value.line,
                "'" + kind + "' is not a kind that lands: crop, fish, fodderRoll, coconut, lava or snowflake");
          continue;
        }
        auto d = ReadMask(value, kind);
        if (!d || !OnlyMarks(*d, "#.", "a mask is drawn with '#' where the kind may land and '.' elsewhere")) continue;
        if (!DrawOnField(*d, kind + " mask", editor.GetTileMap(k->second), editor.spawnableTile,
                         [](char c) { return c == '#'; }))
          continue;
        if (editor.GetTileMap(k->second).Empty()) {
          Error(d->file, d->line, "the " + kind + " mask has no cell: mark where it lands with '#'");
          continue;
        }
      }
    }
    for (auto& [kind, layer] : kKinds)
      list.Set(std::string(kind) + "Map", MaskNode(*editor.CreateSpawnableMapData(layer)));
    list.Set("boarPatternData", BuildBoar(editor));
    fields.Set("spawnableMapListData", std::move(list));
  }

  Node BuildBoar(SpawnableMapEditSceneComponent& editor) {
    Node out = Node::Map();
    const Node& boar = doc_["boar"];
    if (boar.IsNull()) return out;
    if (boar.GetKind() != Node::Kind::Map) {
      Error(file_, boar.line, "'boar' holds the boars' pattern, interval, gap, sizes, counts and lanes");
      return out;
    }
    if (const Node& p = boar["pattern"]; !p.IsNull()) out.Set("patternType", p);
    if (const Node& i = boar["interval"]; !i.IsNull()) {
      if (i.GetKind() != Node::Kind::List || i.Items().size() != 2) {
        Error(file_, i.line, "the boar 'interval' is [shortest, longest] in seconds");
      } else {
        out.Set("spawnIntervalMin", i.Items()[0]);
        out.Set("spawnIntervalMax", i.Items()[1]);
      }
    }
    if (const Node& g = boar["gap"]; !g.IsNull()) {
      int lanes = std::min(width_, height_);
      if (g.GetKind() != Node::Kind::Int || g.AsInt() < 0 || g.AsInt() >= lanes) {
        Error(file_, g.line, "the boar gap must leave a lane free: 0 to " + std::to_string(lanes - 1) + " cells");
      }
      out.Set("emptyCellCount", g);
    }
    auto table = [&](const char* key, const char* field, const char* what, int min, int max) {
      const Node& t = boar[key];
      if (t.IsNull()) return;
      if (t.GetKind() != Node::Kind::Map)
        return Error(file_, t.line, std::string("the boar '") + key + "' map " + what + " to weights");
      Node list = Node::List();
      for (auto& [k, w] : t.Fields()) {
        int n = std::atoi(k.c_str());
        if (std::to_string(n) != k || n < min || n > max) {
          Error(file_, w.line,
                std::string("no ") + what + " " + k + " can be drawn: it runs from " + std::to_string(min) + " to " +
                    std::to_string(max));
          continue;
        }
        Node e = Node::Map();
        e.Set(field, Node::Int(n));
        e.Set("rate", w);
        list.Append(std::move(e));
      }
      out.Set(std::string(field) == "size" ? "spawnRate" : "frequencyRate", std::move(list));
    };
    table("sizes", "size", "boar size", BoarPatternData::BoarSizeMin, BoarPatternData::BoarSizeMax);
    table("counts", "count", "boar count", BoarPatternData::FrequencyCountMin, BoarPatternData::FrequencyCountMax);
    if (const Node& l = boar["lanes"]; !l.IsNull()) {
      auto d = ReadDrawing(l, "lanes", file_, lines_);
      if (d) {
        static const std::string kMarks = "^>v<?";
        OnlyMarks(*d, kMarks + ".", "a lane start is '^', '>', 'v', '<' or '?' (either way), '.' elsewhere");
        TileMap& tiles = editor.GetTileMap(SpawnableMapEditSceneComponent::Layer::Boar);
        if (DrawOnField(*d, "boar lanes", tiles, "", [](char) { return false; })) {
          for (int y = 0; y < d->Height(); ++y) {
            for (int x = 0; x < d->Width(); ++x) {
              char c = d->At(x, y);
              if (kMarks.find(c) != std::string::npos) tiles.SetTile(Cell(x, y), std::string(1, c));
            }
          }
        }
      }
    }
    BoarPatternMapData map = editor.CreateBoarPatternMapData();
    Node mapNode = Node::Map();
    mapNode.Set("rowCount", Node::Int(map.RowCount()));
    mapNode.Set("columnCount", Node::Int(map.ColumnCount()));
    Node cells = Node::List();
    for (auto& c : map.array) {
      Node cell = Node::Map();
      for (auto& e : EnumNames(BoarPatternCellData::Vector{})) {
        if (e.value == c.vector) cell.Set("vector", Node::String(std::string(e.name)));
      }
      cells.Append(std::move(cell));
    }
    mapNode.Set("array", std::move(cells));
    mapNode.Set("position", Vec3(map.position));
    mapNode.Set("size", Vec3(map.size));
    out.Set("mapData", std::move(mapNode));
    return out;
  }

  // One start map per player count, 1 to 4; digit i marks player i's cell.
  void BuildPlayers(Node& fields) {
    const Node& players = doc_["players"];
    if (players.IsNull()) return;
    if (players.GetKind() != Node::Kind::Map || players.Fields().size() != 4) {
      return Error(file_, players.line, "'players' is a table of four start maps, for 1, 2, 3 and 4 players");
    }
    MultiPlayerPositionEditor editor;
    editor.playerTiles = {"1", "2", "3", "4"};
    Node list = Node::List();
    for (int count = 1; count <= 4; ++count) {
      const Node* m = players.Find(std::to_string(count));
      if (!m) {
        Error(file_, players.line,
              "'players' is a table of four start maps, for 1, 2, 3 and 4 players; " + std::to_string(count) +
                  " is missing");
        continue;
      }
      auto d = ReadDrawing(*m, "players " + std::to_string(count), file_, lines_);
      if (!d || !OnlyMarks(*d, "1234.", "a start map marks player i's cell with the digit i, '.' elsewhere")) continue;
      TileMap& tiles = editor.tilemaps[static_cast<std::size_t>(count - 1)];
      if (!DrawOnField(*d, "start map", tiles, "", [](char) { return false; })) continue;
      for (int y = 0; y < d->Height(); ++y) {
        for (int x = 0; x < d->Width(); ++x) {
          char c = d->At(x, y);
          if (c >= '1' && c <= '4') tiles.SetTile(Cell(x, y), std::string(1, c));
        }
      }
      for (int p = 1; p <= count; ++p) {
        bool found = false;
        tiles.ForEach([&](engine::Vec3i, const Tile& t) { found = found || t == std::to_string(p); });
        if (!found)
          Error(file_, m->line,
                "the start map for " + std::to_string(count) + " players has no start for player " + std::to_string(p));
      }
      StagePlayerPositionData data = editor.GetPlayerPositions(count);
      Node entry = Node::Map();
      entry.Set("playerCount", Node::Int(count));
      Node positions = Node::List(), cells = Node::List();
      for (auto& p : data.positions)
        positions.Append(Vec3f(p));
      for (auto& c : data.tileMapPositions)
        cells.Append(Vec3(c));
      entry.Set("positions", std::move(positions));
      entry.Set("tileMapPositions", std::move(cells));
      list.Append(std::move(entry));
    }
    fields.Set("playerPositionData", std::move(list));
  }

  // Every star rank deals orders, and each order asks for a kind the field holds.
  void CheckOrders() {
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
    std::set<int> ranks;
    for (auto& set : sets.GetKind() == Node::Kind::List ? sets.Items() : std::vector<Node>{}) {
      int rank = set["rank"].GetKind() == Node::Kind::Int ? static_cast<int>(set["rank"].AsInt()) : 1;
      const Node& list = set["orders"];
      if (list.GetKind() != Node::Kind::List || list.Items().empty()) continue;
      ranks.insert(rank);
      for (auto& order : list.Items()) {
        const Node& item = order["item"];
        if (item.GetKind() == Node::Kind::String && !yields_.count(item.AsString()))
          Error(file_, ref.line,
                "the order at " + file + ":" + std::to_string(item.line) + " asks for '" + item.AsString() +
                    "', which nothing on this field yields");
      }
    }
    for (int rank = 1; rank <= StageData::ScoreBorderCount; ++rank) {
      if (!ranks.count(rank))
        Error(file_, ref.line, "star rank " + std::to_string(rank) + " has no orders in " + ref.AsString());
    }
  }

  const SourceFile& source_;
  std::string assetsDir_;
  const ContentIndex& index_;
  ProduceContext& ctx_;
  std::string file_;
  Node doc_;
  std::vector<std::string> lines_;
  std::vector<std::vector<std::string>> maskLines_;
  std::map<char, LegendEntry> legend_;
  EditorTileBindData bind_;
  TileMap items_;
  std::set<std::string> yields_;  // item kinds on the field
  std::optional<engine::Vec2i> dustBox_;
  ProduceContext::Asset layout_;  // added with the stage, once it is sound
  ProduceContext::Entry baseEntry_;
  int width_ = 0, height_ = 0;
  engine::Vec3i position_{0, 0, 0};
  bool ok_ = true;
};

class StageProducer final : public Producer {
 public:
  const char* Name() const override { return "stages"; }
  bool Accepts(const std::string& relPath) const override {
    return relPath.rfind(kStagesPrefix, 0) == 0 && (EndsWith(relPath, kStageSuffix) || EndsWith(relPath, kMaskSuffix));
  }
  void Declare(const std::vector<SourceFile>& files, ContentIndex& index, Diagnostics&) override {
    for (auto& f : files) {
      if (!EndsWith(f.relPath, kStageSuffix)) continue;
      std::string name = f.relPath.substr(0, f.relPath.size() - std::string(kStageSuffix).size());
      index.assetTypes[name] = "StageData";
      try {
        if (!ReadYamlFile(f.fullPath)["layout"].IsNull()) index.assetTypes[LayoutPath(name)] = "StageLayoutData";
      } catch (const ContentError&) {
        // Reported when the stage is compiled.
      }
    }
  }
  void Produce(const std::vector<SourceFile>& files, const ContentIndex& index, ProduceContext& ctx) override {
    for (auto& f : files) {
      if (!EndsWith(f.relPath, kStageSuffix)) continue;
      std::string assetsDir = f.fullPath.substr(0, f.fullPath.size() - f.relPath.size());
      StageCompiler(f, assetsDir, index, ctx).Compile();
    }
  }
};

}  // namespace

std::unique_ptr<Producer> MakeStageProducer() {
  return std::make_unique<StageProducer>();
}

}  // namespace content_compiler::stages
