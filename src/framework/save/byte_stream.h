#pragma once
// Little-endian byte streams over memory for the save file image. The writer
// never grows past its buffer and the reader never reads past its data: both
// throw SaveStreamError instead, which the save manager reports as a failed
// save or a broken file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace CorvatApp {

class SaveStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
 public:
  explicit ByteWriter(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteInt32(std::int32_t value);
  std::size_t Position() const { return position_; }

 private:
  std::span<std::uint8_t> buffer_;
  std::size_t position_ = 0;
};

// A growing writer for codecs that build a payload before its size is known.
class ByteBuilder {
 public:
  void WriteBytes(std::span<const std::uint8_t> bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }
  void WriteInt32(std::int32_t value);
  Bytes& Data() { return data_; }

 private:
  Bytes data_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::span<const std::uint8_t> ReadBytes(std::size_t count);
  std::int32_t ReadInt32();
  void Seek(std::size_t position);
  // Moves forward; a target beyond the data is an end-of-data failure.
  void Skip(std::int64_t count);
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return data_.size() - position_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

std::span<const std::uint8_t> AsBytes(std::string_view text);
std::string AsText(std::span<const std::uint8_t> bytes);

}  // namespace CorvatApp
