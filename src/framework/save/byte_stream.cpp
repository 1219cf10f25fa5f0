/*
 * Turns integers and byte blocks into a flat image and back. Both integer writers share PutInt32
 * and pass its four bytes to their own WriteBytes, and ReadInt32 rebuilds the same order. Checks
 * come before any move, so a throw leaves the position unchanged.
 */
#include "framework/save/byte_stream.h"

#include <cstring>

namespace CorvatApp {

namespace {
void PutInt32(std::uint8_t* out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // Shifting an unsigned value makes the order independent of the machine: 258 becomes 02 01 00
  // 00.
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
}  // namespace

void ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  // Comparing with the space left avoids a sum that could wrap around.
  if (bytes.size() > buffer_.size() - position_)
    throw SaveStreamError("Memory stream is not expandable: the save image does not fit its buffer");
  if (!bytes.empty()) std::memcpy(buffer_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
}

void ByteWriter::WriteInt32(std::int32_t value) {
  std::uint8_t b[4];
  PutInt32(b, value);
  WriteBytes(b);
}

void ByteBuilder::WriteInt32(std::int32_t value) {
  std::uint8_t b[4];
  PutInt32(b, value);
  WriteBytes(b);
}

// Returns a view into the source data, not a copy, so that data must outlive it.
std::span<const std::uint8_t> ByteReader::ReadBytes(std::size_t count) {
  if (count > Remaining()) throw SaveStreamError("Unable to read beyond the end of the stream");
  auto out = data_.subspan(position_, count);
  position_ += count;
  return out;
}

std::int32_t ByteReader::ReadInt32() {
  auto b = ReadBytes(4);
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

void ByteReader::Seek(std::size_t position) {
  // The end itself is a valid target, with nothing remaining.
  if (position > data_.size()) throw SaveStreamError("Unable to seek beyond the end of the stream");
  position_ = position;
}

void ByteReader::Skip(std::int64_t count) {
  if (count < 0 || static_cast<std::uint64_t>(count) > Remaining())
    throw SaveStreamError("Unable to read beyond the end of the stream");
  position_ += static_cast<std::size_t>(count);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace CorvatApp
