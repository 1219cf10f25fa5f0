/*
 * Builds the whole PNG in memory and writes it out at the end: the pixels are flipped to run from
 * the top, deflated with zlib, and wrapped in chunks by Chunk, which uses Put32 for its numbers.
 */
#include "engine/render/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Most significant byte first, as PNG needs: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (width * 4 + 1));
  // Input rows run from the bottom, so the last one goes first. Each gains a leading filter byte:
  // 2 by 3 pixels give 3 * (1 + 8) = 27 bytes.
  for (int y = height - 1; y >= 0; --y) {
    raw.push_back(0);  // no filter
    const std::uint8_t* row = &rgba[static_cast<std::size_t>(y) * width * 4];
    raw.insert(raw.end(), row, row + static_cast<std::size_t>(width) * 4);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  // compress2 has replaced the upper bound in `size` with the bytes really used; the unused tail
  // must not reach the chunk.
  packed.resize(size);

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", packed);
  Chunk(file, "IEND", {});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // Buffered data may fail to reach the disk only at closing, so both results count. fclose stands
  // first so that a short write still closes the file.
  return std::fclose(f) == 0 && ok;
}

}  // namespace engine
