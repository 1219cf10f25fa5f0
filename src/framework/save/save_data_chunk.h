#pragma once
// One save file is a run of named chunks standing back to back from offset 0,
// with no file header, trailer or padding. Each chunk is a 28-byte header of
// signed 32-bit little-endian fields followed by an optional digest and the
// payload:
//
//   0 name (4 ASCII bytes)  4 option  8 version  12 hash type
//  16 data length (before the option)  20 hash length  24 payload length
//  28 digest (hash length bytes), then the payload
//
// Readers find chunks by name from offset 0, never by position.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

// A chunk's stored MD5 digest does not match its payload.
class SavedataHashNotMatchException : public std::runtime_error {
 public:
  SavedataHashNotMatchException() : std::runtime_error("Savedata hash does not match") {}
  explicit SavedataHashNotMatchException(const std::string& message) : std::runtime_error(message) {}
  SavedataHashNotMatchException(const std::string& message, const std::exception& inner)
      : std::runtime_error(message + " (" + inner.what() + ")") {}
};

class SaveDataChunk {
 public:
  enum class Option : std::int32_t { None = 0, Compress = 1, Encrypt = 2 };
  enum class HashType : std::int32_t { None = 0, MD5 = 1 };

  static constexpr std::size_t HeaderSize = 28;
  static constexpr std::size_t MD5Size = 16;

  struct Header {
    std::string name;
    std::int32_t potion = 0;
    std::int32_t version = 0;
    std::int32_t hashType = 0;
    std::int32_t dataLength = 0;
    std::int32_t hashLength = 0;
    std::int32_t chankLength = 0;
  };

  struct ReadResult {
    std::int32_t size = 0;  // valid bytes at the front of `data`
    Bytes data;
  };

  static void WriteString(ByteWriter& writer, std::string_view chunkName, std::int32_t version,
                          std::string_view dataString, Option potion, HashType hashType);
  static void Write(ByteWriter& writer, std::string_view chunkName, std::int32_t version,
                    std::span<const std::uint8_t> data, Option potion, HashType hashType);
  static Bytes MakeMD5(std::span<const std::uint8_t> data);
  // Leaves the reader right behind the header of the first chunk of that name.
  static Header SeekChankHead(ByteReader& reader, std::string_view chankName);
  static ReadResult Read(ByteReader& reader, std::string_view chankName);
  static std::string ReadString(ByteReader& reader, std::string_view chankName);
  static std::string MD5ToString(std::span<const std::uint8_t> md5);
};

}  // namespace CorvatApp
