#pragma once
// Packs pictures onto atlas pages, each with a margin of padding that repeats
// its edge pixels outwards, so filtering and mipmaps never pull in a
// neighbour's colour. Pictures are placed on square pages, and each page is
// then cut to the part its pictures cover: a page is resident whole wherever
// any picture on it is drawn, so empty space costs texture memory.

#include <cstdint>
#include <vector>

#include "svg_raster.h"

namespace content_compiler {

struct AtlasPlacement {
  int page = -1;     // -1: too large for any page
  int x = 0, y = 0;  // the picture's top left on its page, inside the padding
};

struct AtlasLayout {
  int pageSize = 0;  // the side of the square the pictures were placed in
  int pageCount = 0;
  std::vector<std::pair<int, int>> pageExtents;  // by page: its width and height once cut
  std::vector<AtlasPlacement> placements;        // in the order of the sizes given
};

constexpr int kAtlasPadding = 4;
// A cut page keeps sides that are a multiple of this, so that it halves evenly
// for the smaller surfaces and the lower texture qualities.
constexpr int kPageCutStep = 16;
constexpr int kMaxPageSize = 4096;
// The side of the pages a folder's pictures share. A picture larger than such
// a page is drawn smaller until it fits one: a page of twice the side costs
// four times the memory wherever any picture on it is shown.
constexpr int kSharedPageSize = 2048;

// Chooses the smallest page side (256 up to 2048, or 4096 for a picture that
// needs it) that holds everything on one page, else as many 2048 pages as it
// takes, and cuts each page to what it holds.
AtlasLayout PackAtlas(const std::vector<std::pair<int, int>>& sizes);

// Draws the pictures onto their pages, padding extruded.
std::vector<RasterImage> ComposePages(const AtlasLayout& layout, const std::vector<const RasterImage*>& images);

}  // namespace content_compiler
