#pragma once
// Item definitions made in code, and cell grids drawn as rows of characters,
// top row first, so that a test shows the field it works on.

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "support/asset_book.h"

namespace field_test {

using namespace CorvatApp::Harvest;

// Owns the assets a test makes.
class ItemBook : public testing_support::AssetBook {
 public:
  const FieldItemCropType* CropKind(CropType crop, int growthMax = 3) {
    auto& k = Make<FieldItemCropType>();
    k.itemType = ItemType::Crop;
    k.cropType = crop;
    k.growthMax = growthMax;
    return &k;
  }
  const FieldItemCrop* Crop(const FieldItemTypeData* kind, int stage) {
    auto& c = Make<FieldItemCrop>();
    c.typeData = kind;
    c.growthStage = stage;
    return &c;
  }
  const FieldItemFish* Tank(TypeDataID fish, FishTankType state) {
    auto& k = Make<FieldItemFishTankType>();
    k.id = fish;
    k.itemType = ItemType::FishTank;
    k.fishTankType = state;
    auto& f = Make<FieldItemFish>();
    f.typeData = &k;
    return &f;
  }
  const FieldItemCoconut* Coconut(CoconutType state) {
    auto& k = Make<FieldItemCoconutType>();
    k.itemType = ItemType::Coconut;
    k.coconutType = state;
    auto& c = Make<FieldItemCoconut>();
    c.typeData = &k;
    return &c;
  }
  // An item of a kind with no rules of its own (fodder roll, obstacle, snowflake ...).
  const FieldItemData* Plain(ItemType type, int fixedRank = -1, bool isEmpty = false) {
    auto& k = Make<FieldItemTypeData>();
    k.itemType = type;
    auto& i = Make<FieldItemData>();
    i.typeData = &k;
    i.fixedRank = fixedRank;
    i.isEmpty = isEmpty;
    return &i;
  }
};

// A stage of the given size at the given tile-map position, without a layout.
inline StageData MakeStage(int width, int height, engine::Vec3i position = {0, 0, 0}) {
  StageData s;
  s.size = {width, height, 0};
  s.position = position;
  return s;
}

// Draws rows (top row first) into a grid: '.' is empty, other characters
// look up `legend`; a character in `frozen` stands for its lower-case item, frozen.
struct DrawnGrid {
  StageData stage;
  FieldCellDataMap map;

  DrawnGrid(std::initializer_list<std::string> rows, const std::map<char, const FieldItemData*>& legend) {
    std::vector<std::string> r(rows);
    const int height = static_cast<int>(r.size());
    const int width = height ? static_cast<int>(r[0].size()) : 0;
    stage = MakeStage(width, height);
    map.SetUp(stage);
    for (int row = 0; row < height; ++row) {
      const int y = height - 1 - row;
      for (int x = 0; x < width; ++x) {
        char ch = r[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
        if (ch == '.') continue;
        const bool frozen = std::isupper(static_cast<unsigned char>(ch)) != 0;
        if (frozen) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto cell = std::make_shared<FieldCellData>(legend.at(ch), 1, x, y);
        if (frozen) cell->SetFreezeCondition(FreezeCondition::State::Frozen_Fully);
        map.SetData(y, x, cell);
      }
    }
  }

  void Relink() {
    map.UpdateLink();
    map.UpdateRank();
  }
  const FieldCellPtr& At(int x, int y) const { return map.GetCell(y, x); }
  // The ranks, drawn like the input.
  std::vector<std::string> Ranks() const {
    std::vector<std::string> out;
    for (int y = map.Column() - 1; y >= 0; --y) {
      std::string line;
      for (int x = 0; x < map.Row(); ++x) {
        const auto& c = map.GetCell(y, x);
        line += c ? static_cast<char>('0' + c->Rank()) : '.';
      }
      out.push_back(line);
    }
    return out;
  }
};

inline std::vector<engine::Vec2i> Offsets(const LinkedFieldCellData& group) {
  std::vector<engine::Vec2i> out;
  for (const auto& c : group)
    out.push_back(c->Offset());
  return out;
}

}  // namespace field_test
