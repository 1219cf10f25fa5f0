#include "engine/render/atlas_page.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr char kMagic[4] = {'S', 'F', 'A', '1'};
constexpr std::size_t kHeader = 16;
constexpr int kMaxSide = 8192;

void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::uint32_t Get32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}
}  // namespace

std::string EncodeAtlasPage(int width, int height, std::span<const std::uint8_t> rgba) {
  uLongf bound = compressBound(static_cast<uLong>(rgba.size()));
  std::string out(kMagic, 4);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put32(out, static_cast<std::uint32_t>(rgba.size()));
  out.resize(kHeader + bound);
  compress2(reinterpret_cast<Bytef*>(out.data() + kHeader), &bound, rgba.data(), static_cast<uLong>(rgba.size()), 6);
  out.resize(kHeader + bound);
  return out;
}

std::optional<AtlasPageImage> DecodeAtlasPage(std::string_view data) {
  if (data.size() < kHeader || std::memcmp(data.data(), kMagic, 4) != 0) return std::nullopt;
  AtlasPageImage img;
  img.width = static_cast<int>(Get32(data, 4));
  img.height = static_cast<int>(Get32(data, 8));
  std::uint32_t bytes = Get32(data, 12);
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxSide || img.height > kMaxSide ||
      bytes != static_cast<std::uint32_t>(img.width) * static_cast<std::uint32_t>(img.height) * 4) {
    return std::nullopt;
  }
  img.pixels.resize(bytes);
  uLongf size = bytes;
  if (uncompress(img.pixels.data(), &size, reinterpret_cast<const Bytef*>(data.data() + kHeader),
                 static_cast<uLong>(data.size() - kHeader)) != Z_OK ||
      size != bytes) {
    return std::nullopt;
  }
  return img;
}

void HalveAtlasPage(AtlasPageImage& image) {
  if (image.width <= 1 && image.height <= 1) return;
  const int w = std::max(1, image.width / 2), h = std::max(1, image.height / 2);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  auto at = [&](int x, int y) {
    x = std::min(x, image.width - 1);
    y = std::min(y, image.height - 1);
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y), *c = at(2 * x, 2 * y + 1),
                         *d = at(2 * x + 1, 2 * y + 1);
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
      for (int ch = 0; ch < 4; ++ch)
        o[ch] = static_cast<std::uint8_t>((a[ch] + b[ch] + c[ch] + d[ch] + 2) / 4);
    }
  image.width = w;
  image.height = h;
  image.pixels = std::move(out);
}

}  // namespace engine
