/*
 * Packs and unpacks whole buffers in memory with zlib. Both directions must use the same window
 * setting, -15, where the minus sign selects raw DEFLATE. The zlib state is released before the
 * result code is judged, so a failed run does not leak it.
 */
#include "framework/save/deflate.h"

#include <zlib.h>

namespace CorvatApp {

Bytes Deflate::Compress(std::span<const std::uint8_t> source) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw SaveStreamError("Compression set-up failed");
  // deflateBound needs the initialised stream and returns the worst case, which lets a single
  // Z_FINISH call reach the end.
  Bytes out(deflateBound(&z, static_cast<uLong>(source.size())) + 16);
  z.next_in = const_cast<Bytef*>(source.data());
  z.avail_in = static_cast<uInt>(source.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw SaveStreamError("Compression failed");
  return out;
}

Bytes Deflate::Decompress(std::int32_t buffSize, std::span<const std::uint8_t> source) {
  if (buffSize < 0 || buffSize > MaxInflatedSize) throw SaveStreamError("Invalid inflated size");
  Bytes out(static_cast<std::size_t>(buffSize));
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) throw SaveStreamError("Decompression set-up failed");
  z.next_in = const_cast<Bytef*>(source.data());
  z.avail_in = static_cast<uInt>(source.size());
  std::uint8_t none = 0;  // zlib refuses a null output pointer, even for no room
  z.next_out = out.empty() ? &none : out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  if ((rc == Z_OK || rc == Z_BUF_ERROR) && z.avail_out == 0) {
    // The buffer is full: the stream must end right here.
    std::uint8_t probe = 0;
    z.next_out = &probe;
    z.avail_out = 1;
    rc = inflate(&z, Z_FINISH);
    // If the stream holds 11 bytes and buffSize is 10, the eleventh lands in the probe and the
    // data is rejected; with exactly 10, the probe stays unused.
    if (z.avail_out == 0) rc = Z_DATA_ERROR;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END || z.total_out != out.size())
    throw SaveStreamError("The compressed data is damaged or does not match its length");
  return out;
}

}  // namespace CorvatApp
