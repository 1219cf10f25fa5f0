#pragma once
// The respawn shapes a stage uses: the one- to four-cell shapes, each marked
// whether the stage uses it, and the catalogue of shapes that stages pick from.

#include <array>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/data/block_pattern_data.h"

namespace CorvatApp::Harvest {

class RespawnBlockPatternData : public engine::DataAsset {
 public:
  struct BindData {
    const BlockPatternData* patternData = nullptr;
    bool isUse = true;

    static void Describe(engine::Describer<BindData>& d) {
      d.Field("patternData", &BindData::patternData).Required();
      d.Field("isUse", &BindData::isUse);
    }
  };

  std::vector<BindData> patternList_01;
  std::vector<BindData> patternList_02;
  std::vector<BindData> patternList_03;
  std::vector<BindData> patternList_04;

  // The list of shapes of that many cells, 1 to 4; null for other counts.
  const std::vector<BindData>* List(int blockCount) const;

  static void Describe(engine::Describer<RespawnBlockPatternData>& d) {
    d.Field("patternList_01", &RespawnBlockPatternData::patternList_01);
    d.Field("patternList_02", &RespawnBlockPatternData::patternList_02);
    d.Field("patternList_03", &RespawnBlockPatternData::patternList_03);
    d.Field("patternList_04", &RespawnBlockPatternData::patternList_04);
  }
};

// Every shape by cell count, for authors to pick from.
class BlockPatternDataList : public engine::DataAsset {
 public:
  std::vector<const BlockPatternData*> patternList_01;
  std::vector<const BlockPatternData*> patternList_02;
  std::vector<const BlockPatternData*> patternList_03;
  std::vector<const BlockPatternData*> patternList_04;

  static void Describe(engine::Describer<BlockPatternDataList>& d) {
    d.Field("patternList_01", &BlockPatternDataList::patternList_01);
    d.Field("patternList_02", &BlockPatternDataList::patternList_02);
    d.Field("patternList_03", &BlockPatternDataList::patternList_03);
    d.Field("patternList_04", &BlockPatternDataList::patternList_04);
  }
};

inline const std::vector<RespawnBlockPatternData::BindData>* RespawnBlockPatternData::List(int blockCount) const {
  switch (blockCount) {
    case 1: return &patternList_01;
    case 2: return &patternList_02;
    case 3: return &patternList_03;
    case 4: return &patternList_04;
    default: return nullptr;
  }
}

}  // namespace CorvatApp::Harvest
