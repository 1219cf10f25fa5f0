#pragma once
// The stored form of an atlas page: a small header and zlib-compressed RGBA8
// pixels, premultiplied, rows from the top, in bands of rows compressed apart
// so that a page is inflated on several threads at once. The content compiler
// writes it and the renderer reads it; pages stored as one stream still read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasPageImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

std::string EncodeAtlasPage(int width, int height, std::span<const std::uint8_t> rgba);
// Nothing when the data is not a page or is damaged. The page comes halved
// `halvings` times, as HalveAtlasPage would leave it.
std::optional<AtlasPageImage> DecodeAtlasPage(std::string_view data, int halvings = 0);
// The page at half its size each way, rounded down (an odd size's last row
// or column is left out, a side of one pixel stays one), each pixel the mean
// of the four it covers; a page of one pixel stays as it is.
void HalveAtlasPage(AtlasPageImage& image);
// The page resampled to `width` x `height`, no larger than it is, each pixel
// the mean of the area it covers, whatever the factor.
void ScaleAtlasPage(AtlasPageImage& image, int width, int height);
// The next level of the mipmap chain of `rgba`, `width` x `height` pixels:
// half its size each way, rounded down and at least one, laid over the whole
// picture (an odd size's last row or column is not left out), each pixel
// sampled between the four pixels nearest its centre, as a driver makes its
// levels. Of an odd size a little more than two pixels fall to one of the
// level's, so now and then a row or column between two samples is read by
// neither; a side of three goes to one pixel, its middle.
AtlasPageImage NextMipLevel(std::span<const std::uint8_t> rgba, int width, int height);
// The entry of a shared page's copy stored halved, for the surfaces that draw
// the page halved: it inflates a quarter of the pixels and is not halved again.
std::string HalfPageEntry(std::string_view page);

}  // namespace engine
