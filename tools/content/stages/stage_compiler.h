#pragma once
// The compiler of one stage file: its settings, the maps drawn as rows of
// characters, and the checks that name the line and column of a fault.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/node.h"
#include "stages/stage_authoring.h"
#include "stages/stage_producer.h"

namespace content_compiler::stages {

// The authoring types of the field are this compiler's vocabulary.
using namespace CorvatApp::Harvest;
using engine::content::Node;

// The file's own lines, to find where the rows of a drawing stand.
std::vector<std::string> ReadLines(const std::string& path);
// Stages/<Name> lays out as Stages/Layouts/<Name>.
std::string LayoutPath(const std::string& stage);
// The asset types that an item of the legend may name.
const std::set<std::string>& ItemTypes();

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

  void Compile();

 private:
  struct LegendEntry {
    enum class Kind { Empty, DustBox, Item } kind = Kind::Empty;
    std::string item;
    int fixedRank = -1;
    std::string typeData;
    // A whole coconut, which only another coconut falling on it turns to juice.
    bool coconut = false;
    int line = 0;
  };
  void Error(const std::string& file, int line, const std::string& message);
  void ErrorAt(const Drawing& d, int x, int y, const std::string& message);
  static Node Vec3(engine::Vec3i v);
  static Node Vec3f(engine::Vec3 v);

  // A block scalar's rows begin on the line after its key; their indent is read from the file.
  std::optional<Drawing> ReadDrawing(const Node& n, const std::string& what, const std::string& file,
                                     const std::vector<std::string>& lines);
  bool CheckSize(const Drawing& d);

  void ReadLegend();
  void ReadItem(LegendEntry& e);

  void ReadSettings(Node& fields);
  // A challenge's sizes and lottery are within what the challenge rules can deal.
  void CheckChallenge(const Node& challenge);

  // Four multipliers each for orders and scores, by player count; one player's is always 1.
  void ReadMultiplier(const Node& m, Node& fields);
  engine::Vec3i ReadPosition();

  engine::Vec3i Cell(int x, int y) const { return {position_.x + x, position_.y + y, 0}; }

  void BuildItems(const Drawing& d, Node& fields);
  // The stage's tuning lets coconuts fall from the palms.
  bool DropsCoconuts() const;

  // A fixed-rank item fills whole squares of its rank, found from their lower-left cell.
  void CheckFixedRanks(const Drawing& d);

  // A drawing that must lie on the field, read into a tile map of `tile` where `marks` holds.
  bool DrawOnField(const Drawing& d, const std::string& what, TileMap& tiles, const std::string& tile,
                   const std::function<bool(char)>& marks);

  // Whether every character of the drawing is one of `marks`, else refused at the first that is not.
  bool OnlyMarks(const Drawing& d, const std::string& marks, const std::string& what);
  void BuildLayout(const std::string& base, Node& fields);

  // The layout's object, laid under the field, goes to the layout bundle under the layout's name.
  void ReadBase(const std::string& layoutName);
  static Node MaskNode(const SpawnableMapData& m);

  // A mask drawn in place, or named: Stages/Masks/<name>.mask.yaml with `rows`.
  std::optional<Drawing> ReadMask(const Node& n, const std::string& kind);
  void BuildSpawnMaps(Node& fields);

  Node BuildBoar(SpawnableMapEditSceneComponent& editor);

  // One start map per player count, 1 to 4; digit i marks player i's cell.
  void BuildPlayers(Node& fields);

  // The farm animals and their start cells; their produce counts as yielded.
  void BuildAnimals(Node& fields);

  // Every star rank deals orders, and each order asks for a kind the field holds.
  void CheckOrders();

  // The shapes freed cells come back in: each of its list's size, and at least one one-cell shape in use.
  void ReadRespawnShapes(Node& fields);

  const SourceFile& source_;
  std::string assetsDir_;
  const ContentIndex& index_;
  ProduceContext& ctx_;
  std::string file_;
  Node doc_;
  std::vector<std::string> lines_;
  std::vector<std::vector<std::string>> maskLines_;
  std::map<char, LegendEntry> legend_;
  // The stage being read, held in the editor's pieces: the item bindings and
  // map, the layout, the respawn masks and lanes, and the start maps.
  StageEditSceneComponent editor_;
  std::set<std::string> yields_;  // item kinds on the field
  std::optional<engine::Vec2i> dustBox_;
  ProduceContext::Asset layout_;  // added with the stage, once it is sound
  ProduceContext::Entry baseEntry_;
  int width_ = 0, height_ = 0;
  engine::Vec3i position_{0, 0, 0};
  bool ok_ = true;
};

}  // namespace content_compiler::stages
