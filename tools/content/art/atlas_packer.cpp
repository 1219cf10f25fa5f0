/*
 * Lays pictures out on square pages, cuts the pages to their content and copies the pixels in.
 * Place sorts the pictures and tries page sides through Shelve; CutPages then works from sizes and
 * placements, and ComposePages fills pages of the cut size. Sizes, placements and images are
 * matched by index, so ComposePages must get the pictures in the order in which PackAtlas got
 * their sizes.
 */
#include "atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace content_compiler {
namespace {

// Shelves: rows as high as their first, tallest picture, filled left to right.
bool Shelve(const std::vector<std::pair<int, int>>& sizes, const std::vector<std::size_t>& order, int side,
            int maxPages, AtlasLayout& out) {
  // Reset on entry, since a failed attempt returns with part of the placements filled in.
  out.pageSize = side;
  out.pageCount = 0;
  out.placements.assign(sizes.size(), {});
  int page = -1, x = side, y = 0, shelf = 0;
  for (std::size_t i : order) {
    int w = sizes[i].first + 2 * kAtlasPadding, h = sizes[i].second + 2 * kAtlasPadding;
    if (w > side || h > side) return false;
    if (page < 0 || x + w > side) {
      // With a side of 256, pictures of 100x50, 100x40 and 60x40 take 108, 108 and 68 across with
      // their padding. 216 + 68 passes 256, so the third starts a shelf at y = 58 and its own
      // pixels begin at (4, 62).
      y += shelf;
      x = 0;
      shelf = h;
      if (page < 0 || y + h > side) {
        if (++page >= maxPages) return false;
        y = 0;
      }
    }
    out.placements[i] = {page, x + kAtlasPadding, y + kAtlasPadding};
    x += w;
  }
  out.pageCount = page + 1;
  return true;
}

// Cuts each page to the pictures on it and their padding, in steps of
// kPageCutStep, no larger than the square they were placed in.
void CutPages(const std::vector<std::pair<int, int>>& sizes, AtlasLayout& layout) {
  layout.pageExtents.assign(static_cast<std::size_t>(layout.pageCount), {0, 0});
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const AtlasPlacement& at = layout.placements[i];
    // A picture without a page has no extent to widen, and -1 must not become an index.
    if (at.page < 0) continue;
    auto& extent = layout.pageExtents[static_cast<std::size_t>(at.page)];
    extent.first = std::max(extent.first, at.x + sizes[i].first + kAtlasPadding);
    extent.second = std::max(extent.second, at.y + sizes[i].second + kAtlasPadding);
  }
  // Rounds up to the step: an extent of 108 becomes 112, and 112 stays.
  auto cut = [&](int v) {
    return std::min(layout.pageSize, std::max(kPageCutStep, (v + kPageCutStep - 1) / kPageCutStep * kPageCutStep));
  };
  for (auto& [w, h] : layout.pageExtents) {
    w = cut(w);
    h = cut(h);
  }
}

AtlasLayout Place(const std::vector<std::pair<int, int>>& sizes) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, because a shelf is as high as its first picture; wider first among equal
  // heights. The stable sort keeps the given order for equal sizes, so the same input gives the
  // same layout.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sizes[a].second != sizes[b].second ? sizes[a].second > sizes[b].second : sizes[a].first > sizes[b].first;
  });
  AtlasLayout layout;
  for (int side = 256; side <= 2048; side *= 2)
    if (Shelve(sizes, order, side, 1, layout)) return layout;
  // The page limit is high enough to mean "as many as it takes", so what fails here is a picture
  // that is larger than 2048 with its padding.
  if (Shelve(sizes, order, 2048, 1 << 20, layout)) return layout;
  if (Shelve(sizes, order, kMaxPageSize, 1 << 20, layout)) return layout;
  // Whatever cannot fit keeps page -1 and is reported by the caller.
  std::vector<std::pair<int, int>> fitting = sizes;
  for (auto& s : fitting)
    if (s.first + 2 * kAtlasPadding > kMaxPageSize || s.second + 2 * kAtlasPadding > kMaxPageSize) s = {0, 0};
  Shelve(fitting, order, kMaxPageSize, 1 << 20, layout);
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (fitting[i].first == 0 && sizes[i].first != 0) layout.placements[i].page = -1;
  return layout;
}

}  // namespace

AtlasLayout PackAtlas(const std::vector<std::pair<int, int>>& sizes) {
  AtlasLayout layout = Place(sizes);
  CutPages(sizes, layout);
  return layout;
}

std::vector<RasterImage> ComposePages(const AtlasLayout& layout, const std::vector<const RasterImage*>& images) {
  std::vector<RasterImage> pages(static_cast<std::size_t>(layout.pageCount));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p].width = layout.pageExtents[p].first;
    pages[p].height = layout.pageExtents[p].second;
    pages[p].pixels.assign(static_cast<std::size_t>(pages[p].width) * pages[p].height * 4, 0);
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    const AtlasPlacement& at = layout.placements[i];
    const RasterImage& img = *images[i];
    if (at.page < 0 || img.width == 0 || img.height == 0) continue;
    RasterImage& page = pages[static_cast<std::size_t>(at.page)];
    // The loops run 4 pixels past the picture on each side while the clamps hold the source at the
    // nearest edge: x = -4 reads column 0, and in a picture 100 wide x = 103 reads column 99.
    for (int y = -kAtlasPadding; y < img.height + kAtlasPadding; ++y) {
      int sy = std::clamp(y, 0, img.height - 1);
      for (int x = -kAtlasPadding; x < img.width + kAtlasPadding; ++x) {
        int sx = std::clamp(x, 0, img.width - 1);
        const std::uint8_t* s = &img.pixels[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
        std::uint8_t* d = &page.pixels[(static_cast<std::size_t>(at.y + y) * page.width + at.x + x) * 4];
        std::copy(s, s + 4, d);
      }
    }
  }
  return pages;
}

}  // namespace content_compiler
