// Where each kind may land, the boars, and the players' start cells.

#include "stages/stage_compiler.h"

#include <algorithm>

#include "yaml_reader.h"

namespace content_compiler::stages {
using engine::content::ContentError;

Node StageCompiler::MaskNode(const SpawnableMapData& m) {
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

// A line break tells the two forms apart: a string without one, such as "Pond", is a name and
// leads to Stages/Masks/Pond.mask.yaml, while anything else is read as a drawing in the stage file
// itself.
std::optional<Drawing> StageCompiler::ReadMask(const Node& n, const std::string& kind) {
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
    // A named mask's rows stand in its own file, so that file's lines are passed along with its
    // path, and faults in the drawing point there instead of into the stage.
    maskLines_.push_back(ReadLines(file));
    return ReadDrawing(mask["rows"], "rows", file, maskLines_.back());
  }
  return ReadDrawing(n, kind, file_, lines_);
}

// All six kinds are written out whether or not 'spawn' names them; a kind left out simply keeps
// its tile map as it was. A fault in one mask moves on to the next, so one run reports the faults
// of several.
void StageCompiler::BuildSpawnMaps(Node& fields) {
  using Layer = SpawnableMapEditSceneComponent::Layer;
  // Each name serves twice: as the key under 'spawn' and, with "Map" added, as the output field,
  // so "crop" is written as "cropMap". A new kind also has to be added to the error text below.
  static const std::pair<const char*, Layer> kKinds[] = {
      {"crop", Layer::Crop},       {"fish", Layer::Fish}, {"fodderRoll", Layer::FodderRoll},
      {"coconut", Layer::Coconut}, {"lava", Layer::Lava}, {"snowflake", Layer::Snowflake}};
  SpawnableMapEditSceneComponent& editor = editor_.spawnableMapComponent;
  // These are the same five marks that BuildBoar accepts in 'lanes'; the two lists have to stay in
  // step.
  editor.boarVecTiles = {"^", ">", "v", "<", "?"};
  Node list = Node::Map();
  const Node& spawn = doc_["spawn"];
  if (!spawn.IsNull() && spawn.GetKind() != Node::Kind::Map)
    Error(file_, spawn.line, "'spawn' maps each kind (crop, fish, ...) to the mask of where it lands");
  if (spawn.GetKind() == Node::Kind::Map) {
    for (auto& [kind, value] : spawn.Fields()) {
      // The init-capture is needed because a C++17 lambda cannot capture a structured binding by
      // its name.
      auto k = std::find_if(std::begin(kKinds), std::end(kKinds), [&kind = kind](auto& e) { return kind == e.first; });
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
      // A mask of nothing but '.' passes both checks above, yet it names a kind that could land
      // nowhere. Leaving the kind out is the accepted way to say that.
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

// Without a 'boar' key the result is an empty map, which the caller still stores. With one, the
// settings are copied over one by one, and each key left out is left out of the result as well.
Node StageCompiler::BuildBoar(SpawnableMapEditSceneComponent& editor) {
  Node out = Node::Map();
  const Node& boar = doc_["boar"];
  if (boar.IsNull()) return out;
  if (boar.GetKind() != Node::Kind::Map) {
    Error(file_, boar.line, "'boar' holds the boars' pattern, interval, gap, sizes, counts and lanes");
    return out;
  }
  // The pattern is passed on as written. Below, only "Series" and "Parallel" change the bound of
  // the gap.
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
    // A train runs on a lane of the fixed grid's length; a herd fills the
    // field's lanes but its outer two and the one beside the gap. Either may
    // run along or across the field, so the shorter way bounds the gap.
    const Node& p = boar["pattern"];
    const std::string pattern = p.GetKind() == Node::Kind::String ? p.AsString() : "";
    // On a field of 8 by 6 the gap may be up to 5 cells, or up to 3 for "Parallel". "Series"
    // ignores the field's own size and takes its bound from FixedStageSize.
    int most = std::min(width_, height_) - 1;
    if (pattern == "Series") most = std::min(StageData::FixedStageSize.x, StageData::FixedStageSize.y) - 1;
    if (pattern == "Parallel") most = std::min(width_, height_) - 3;
    if (g.GetKind() != Node::Kind::Int || g.AsInt() < 0 || g.AsInt() > most) {
      Error(file_, g.line, "the boar gap must leave a lane free: 0 to " + std::to_string(most) + " cells");
    }
    out.Set("emptyCellCount", g);
  }
  // Turns a map of number to weight into a list of entries: under 'sizes', a key 2 with weight 30
  // becomes {size: 2, rate: 30}, provided 2 is within min and max. The weight is passed on as it
  // is. A bad key is reported and dropped while the rest are still read.
  auto table = [&](const char* key, const char* field, const char* what, int min, int max) {
    const Node& t = boar[key];
    if (t.IsNull()) return;
    if (t.GetKind() != Node::Kind::Map)
      return Error(file_, t.line, std::string("the boar '") + key + "' map " + what + " to weights");
    Node list = Node::List();
    for (auto& [k, w] : t.Fields()) {
      int n = std::atoi(k.c_str());
      // atoi gives 0 for plain text and stops at the first character that is not a digit, so the
      // number is turned back into text and compared: "2x" and "03" are both refused.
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
    // The entry's field name also picks the output key: "size" goes to spawnRate and "count" to
    // frequencyRate.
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
      // The predicate never holds, so this call sets no tile and serves only as the bounds check.
      // DrawOnField can write just one tile name per call, while lanes need a different one for
      // each mark.
      if (DrawOnField(*d, "boar lanes", tiles, "", [](char) { return false; })) {
        for (int y = 0; y < d->Height(); ++y) {
          for (int x = 0; x < d->Width(); ++x) {
            char c = d->At(x, y);
            // The tile's name is the mark itself. Short rows need no care, as At() gives a blank
            // beyond their end and a blank is not a mark.
            if (kMarks.find(c) != std::string::npos) tiles.SetTile(Cell(x, y), std::string(1, c));
          }
        }
      }
    }
  }
  // Read from the editor after the lanes are drawn, and also when there are none, so mapData is
  // present whenever 'boar' is a map.
  BoarPatternMapData map = editor.CreateBoarPatternMapData();
  Node mapNode = Node::Map();
  mapNode.Set("rowCount", Node::Int(map.RowCount()));
  mapNode.Set("columnCount", Node::Int(map.ColumnCount()));
  Node cells = Node::List();
  for (auto& c : map.array) {
    Node cell = Node::Map();
    // The direction is written by its enum name, found by comparing values; a value with no name
    // would leave the cell without a 'vector'.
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

// A stage without 'players' gets no playerPositionData and no error. Otherwise each of the four
// maps is checked by itself, and a faulty one doesn't keep the later ones from being read.
void StageCompiler::BuildPlayers(Node& fields) {
  const Node& players = doc_["players"];
  if (players.IsNull()) return;
  // The size is checked here and the keys in the loop: a table with keys 1, 2, 3 and 5 passes this
  // test and is then refused because 4 is missing.
  if (players.GetKind() != Node::Kind::Map || players.Fields().size() != 4) {
    return Error(file_, players.line, "'players' is a table of four start maps, for 1, 2, 3 and 4 players");
  }
  MultiPlayerPositionEditor& editor = editor_.playerPositionEditor;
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
    // As with the boar lanes, this only checks that the drawing lies on the field; the digits are
    // set below, since each needs its own tile.
    if (!DrawOnField(*d, "start map", tiles, "", [](char) { return false; })) continue;
    for (int y = 0; y < d->Height(); ++y) {
      for (int x = 0; x < d->Width(); ++x) {
        char c = d->At(x, y);
        if (c >= '1' && c <= '4') tiles.SetTile(Cell(x, y), std::string(1, c));
      }
    }
    // Every player up to the count needs a start: a map for 2 players that holds only '1' is
    // refused for player 2.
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

// Follows the reference through two levels of files: the pattern asset named by the stage, then
// each shape file that its lists name. Faults of the reference are reported in the stage file, and
// a shape of the wrong size in the pattern asset.
void StageCompiler::ReadRespawnShapes(Node& fields) {
  const Node& ref = doc_["respawn"];
  if (ref.GetKind() != Node::Kind::String) {
    // An absent key has no line of its own, so the fault falls back to the line of the document.
    return Error(file_, ref.line ? ref.line : doc_.line,
                 "a stage needs 'respawn': the RespawnBlockPatternData asset of the shapes freed cells come back in");
  }
  const std::string& path = ref.AsString();
  auto type = index_.assetTypes.find(path);
  if (type == index_.assetTypes.end() || type->second != "RespawnBlockPatternData")
    return Error(file_, ref.line, "'" + path + "' is not a RespawnBlockPatternData asset");
  fields.Set("patternData", ref);
  const std::string file = assetsDir_ + path + ".asset.yaml";
  Node shapes;
  try {
    shapes = ReadYamlFile(file);
  } catch (const ContentError&) {
    return;  // the asset's own check reports it
  }
  bool oneCell = false;
  // The lists are patternList_01 to patternList_04, and the number is the count of cells that each
  // shape in the list must have.
  for (int size = 1; size <= 4; ++size) {
    const Node& list = shapes["patternList_0" + std::to_string(size)];
    if (list.GetKind() != Node::Kind::List) continue;
    for (auto& entry : list.Items()) {
      const Node& shape = entry["patternData"];
      if (shape.GetKind() != Node::Kind::String) continue;
      // A shape counts as used unless isUse is plainly false; a missing value or one that is not a
      // boolean means yes.
      const bool used = entry["isUse"].GetKind() != Node::Kind::Bool || entry["isUse"].AsBool();
      int cells = -1;
      try {
        const Node shapeFile = ReadYamlFile(assetsDir_ + shape.AsString() + ".asset.yaml");
        const Node& offsets = shapeFile["Offsets"];
        // Missing or malformed Offsets count as 0 cells, which matches no list and so ends in the
        // size error below.
        cells = offsets.GetKind() == Node::Kind::List ? static_cast<int>(offsets.Items().size()) : 0;
      } catch (const ContentError&) {
        continue;  // a dangling shape is named by the asset's own check
      }
      // Shapes switched off are held to this as well. A shape with three offsets in
      // patternList_02, for instance, is refused at its entry.
      if (cells != size) {
        Error(file, shape.line,
              "'" + shape.AsString() + "' has " + std::to_string(cells) + " cells but stands among the " +
                  std::to_string(size) + "-cell shapes");
        continue;
      }
      oneCell = oneCell || (size == 1 && used);
    }
  }
  if (!oneCell)
    Error(file_, ref.line,
          "the respawn shapes in " + path +
              " use no one-cell shape; a freed cell that fits no larger shape could never come back");
}

}  // namespace content_compiler::stages
