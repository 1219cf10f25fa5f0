#pragma once
// Raw DEFLATE (no zlib or gzip wrapper) for chunks stored with option Compress.

#include <cstdint>
#include <span>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

class Deflate {
 public:
  // The largest inflated size accepted; the size comes from the file.
  static constexpr std::int32_t MaxInflatedSize = 1 << 20;

  static Bytes Compress(std::span<const std::uint8_t> source);
  // Exactly `buffSize` bytes; a stream that ends early, runs on or is damaged
  // throws SaveStreamError.
  static Bytes Decompress(std::int32_t buffSize, std::span<const std::uint8_t> source);
};

}  // namespace CorvatApp
