#include "engine/render/atlas_page.h"

#include <zlib.h>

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

}  // namespace engine
