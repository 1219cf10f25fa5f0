// The farm animals of a stage: an `animals` map drawn with the characters of
// `animalLegend`, each naming an animal kind and the produce kind it yields
// (for the orders check). An animal starts on an empty cell of the field.

#include "stages/stage_compiler.h"

namespace content_compiler::stages {

// Runs after BuildItems, whose tile map and dust box tell which cells are taken, and before
// CheckOrders, which needs the yields added here. A stage without an 'animals' map gets no
// "animalMapData" field.
void StageCompiler::BuildAnimals(Node& fields) {
  const Node& map = doc_["animals"];
  if (map.IsNull()) return;
  const Node& legend = doc_["animalLegend"];
  if (legend.GetKind() != Node::Kind::Map)
    return Error(file_, map.line, "'animals' is drawn with the characters of an 'animalLegend'");
  EditorTileBindData& bind = editor_.tileBindData;
  for (auto& [key, value] : legend.Fields()) {
    // Both characters are kept out of the legend because the cell loop below reads them as "no
    // animal here".
    if (key.size() != 1 || key == " " || key == ".") {
      Error(file_, value.line,
            "an animal's legend key is one character other than a space or '.', found '" + key + "'");
      continue;
    }
    const Node& animal = value["animal"];
    const Node& yields = value["yields"];
    if (animal.GetKind() != Node::Kind::String || yields.GetKind() != Node::Kind::String) {
      Error(file_, value.line, "'" + key + "' is {animal: <FieldAnimalData>, yields: <the produce's kind>}");
      continue;
    }
    auto a = index_.assetTypes.find(animal.AsString());
    if (a == index_.assetTypes.end() || a->second != "FieldAnimalData") {
      Error(file_, animal.line, "'" + animal.AsString() + "' is not an animal kind (a FieldAnimalData asset)");
      continue;
    }
    auto y = index_.assetTypes.find(yields.AsString());
    if (y == index_.assetTypes.end() || y->second != "FieldItemTypeData") {
      Error(file_, yields.line, "'" + yields.AsString() + "' is not an item kind (a FieldItemTypeData asset)");
      continue;
    }
    yields_.insert(yields.AsString());
    // The tile is the one-character key itself, so GetAnimalData can later be asked with the
    // character found in a drawn cell.
    bind.animalDataArray.push_back({key, animal.AsString()});
  }
  auto d = ReadDrawing(map, "animals", file_, lines_);
  if (!d) return;
  TileMap unused;
  if (!DrawOnField(*d, "animal map", unused, "", [](char) { return false; })) return;
  Node list = Node::List();
  for (int y = 0; y < d->Height(); ++y) {
    // Rows are stored top first while y counts up from the bottom, so in a drawing three rows high
    // y 0 reads rows[2]. The bound is that row's own length, not the field's width.
    for (int x = 0; x < static_cast<int>(d->rows[static_cast<std::size_t>(d->Height() - 1 - y)].size()); ++x) {
      const char c = d->At(x, y);
      if (c == '.' || c == ' ') continue;
      const std::optional<std::string> animalData = bind.GetAnimalData(std::string(1, c));
      if (!animalData) {
        ErrorAt(*d, x, y, "'" + std::string(1, c) + "' is not in the 'animalLegend'");
        continue;
      }
      // BuildItems leaves the dust box out of the tile map, so it needs its own test. It is
      // compared in field coordinates, while tiles are looked up through Cell.
      if (editor_.tileMap.HasTile(Cell(x, y)) || (dustBox_ && *dustBox_ == engine::Vec2i{x, y})) {
        ErrorAt(*d, x, y, "an animal starts on an empty cell, and this one holds an item");
        continue;
      }
      Node entry = Node::Map();
      Node offset = Node::List();
      offset.Append(Node::Int(x));
      offset.Append(Node::Int(y));
      entry.Set("offset", std::move(offset));
      entry.Set("animalData", Node::String(*animalData));
      list.Append(std::move(entry));
    }
  }
  fields.Set("animalMapData", std::move(list));
}

}  // namespace content_compiler::stages
