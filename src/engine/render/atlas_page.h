#pragma once
// The stored form of an atlas page: a small header and zlib-compressed RGBA8
// pixels, premultiplied, rows from the top. The content compiler writes it
// and the renderer reads it.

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
// Nothing when the data is not a page or is damaged.
std::optional<AtlasPageImage> DecodeAtlasPage(std::string_view data);
// The page at half its size each way (an odd last row or column counts
// alone), each pixel the mean of the four it covers, as its next mipmap level
// would be; a page of one pixel stays as it is.
void HalveAtlasPage(AtlasPageImage& image);

}  // namespace engine
