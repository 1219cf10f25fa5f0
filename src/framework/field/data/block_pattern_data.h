#pragma once
// A respawn shape: cells relative to its lower-left cell.

#include <cstdint>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"

namespace CorvatApp::Harvest {

class BlockPatternData : public engine::DataAsset {
 public:
  // The bounding box, for authoring.
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::vector<engine::Vec2i> Offsets;

  int BlockCount() const { return static_cast<int>(Offsets.size()); }

  static void Describe(engine::Describer<BlockPatternData>& d) {
    d.Field("Row", &BlockPatternData::Row);
    d.Field("Column", &BlockPatternData::Column);
    d.Field("Offsets", &BlockPatternData::Offsets);
  }
};

}  // namespace CorvatApp::Harvest
