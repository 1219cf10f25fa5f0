/*
 * Writes and reads single named chunks, turning a block of bytes into header, optional digest and
 * payload, and back. Writing applies the option first and hashes the result, so the digest covers
 * the stored bytes. Reading goes the other way: it scans from offset 0 for the name, checks the
 * digest, and only then decrypts or decompresses. Nothing is kept between calls except the
 * position of the writer or reader passed in, so chunks land in the order they are written.
 */
#include "framework/save/save_data_chunk.h"

#include <openssl/evp.h>

#include "engine/core/log.h"
#include "framework/save/crypto.h"
#include "framework/save/deflate.h"

namespace CorvatApp {

void SaveDataChunk::WriteString(ByteWriter& writer, std::string_view chunkName, std::int32_t version,
                                std::string_view dataString, Option potion, HashType hashType) {
  Write(writer, chunkName, version, AsBytes(dataString), potion, hashType);
}

// A bad name is logged and nothing is written, while oversized data throws; both happen before the
// first byte goes out, so neither leaves half a chunk. Five bytes with no option and MD5 give data
// length 5, hash length 16 and payload length 5, then 16 + 5 bytes, 49 with the header.
void SaveDataChunk::Write(ByteWriter& writer, std::string_view chunkName, std::int32_t version,
                          std::span<const std::uint8_t> data, Option potion, HashType hashType) {
  // Names are four ASCII characters; anything else has no four-byte form.
  bool ascii = chunkName.size() >= 4;
  for (std::size_t i = 0; ascii && i < 4; ++i)
    ascii = static_cast<unsigned char>(chunkName[i]) < 0x80;
  if (!ascii) {
    engine::Log::Error("WriteChunk chunkName Error. chunkName = {}", chunkName);
    return;
  }
  // The length goes into a signed 32-bit field, and a larger value would read back as negative.
  if (data.size() > 0x7fffffff) throw SaveStreamError("Chunk data too large");

  Bytes payload;
  switch (potion) {
    case Option::Encrypt: payload = Crypto::Encrypt(data); break;
    case Option::Compress: payload = Deflate::Compress(data); break;
    default: payload.assign(data.begin(), data.end()); break;
  }

  writer.WriteBytes(AsBytes(chunkName.substr(0, 4)));
  writer.WriteInt32(static_cast<std::int32_t>(potion));
  writer.WriteInt32(version);
  writer.WriteInt32(static_cast<std::int32_t>(hashType));
  writer.WriteInt32(static_cast<std::int32_t>(data.size()));
  if (hashType == HashType::MD5) {
    const Bytes md5 = MakeMD5(payload);
    writer.WriteInt32(static_cast<std::int32_t>(md5.size()));
    writer.WriteInt32(static_cast<std::int32_t>(payload.size()));
    writer.WriteBytes(md5);
  } else {
    writer.WriteInt32(0);
    writer.WriteInt32(static_cast<std::int32_t>(payload.size()));
  }
  writer.WriteBytes(payload);
}

Bytes SaveDataChunk::MakeMD5(std::span<const std::uint8_t> data) {
  Bytes out(MD5Size);
  unsigned int n = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_md5(), nullptr) != 1 || n != MD5Size)
    throw SaveStreamError("MD5 failed");
  return out;
}

// Each search restarts at offset 0, so the reader's earlier position does not matter, and a later
// chunk with the same name is never reached.
SaveDataChunk::Header SaveDataChunk::SeekChankHead(ByteReader& reader, std::string_view chankName) {
  reader.Seek(0);
  for (;;) {
    Header h;
    h.name = AsText(reader.ReadBytes(4));
    h.potion = reader.ReadInt32();
    h.version = reader.ReadInt32();
    h.hashType = reader.ReadInt32();
    h.dataLength = reader.ReadInt32();
    h.hashLength = reader.ReadInt32();
    h.chankLength = reader.ReadInt32();
    // A negative length would move the scan backwards, so it is refused even in chunks that are
    // only passed over.
    if (h.hashLength < 0 || h.chankLength < 0) throw SaveStreamError("Chunk header with a negative length");
    if (h.name == chankName) return h;
    // Widened to 64 bits before adding, since two large 32-bit lengths could overflow. Hash length
    // 16 and payload length 100 skip 116 bytes to the next header.
    reader.Skip(static_cast<std::int64_t>(h.hashLength) + h.chankLength);
  }
}

SaveDataChunk::ReadResult SaveDataChunk::Read(ByteReader& reader, std::string_view chankName) {
  const Header h = SeekChankHead(reader, chankName);
  // Both lengths are checked against the data left before anything is copied.
  if (static_cast<std::uint64_t>(h.hashLength) + static_cast<std::uint64_t>(h.chankLength) > reader.Remaining())
    throw SaveStreamError("Unable to read beyond the end of the stream");
  const auto stored = reader.ReadBytes(static_cast<std::size_t>(h.hashLength));
  const auto payload = reader.ReadBytes(static_cast<std::size_t>(h.chankLength));

  if (h.hashType == static_cast<std::int32_t>(HashType::MD5)) {
    const Bytes md5 = MakeMD5(payload);
    // The four-iterator form also compares lengths, so a stored digest that is not 16 bytes long
    // counts as a mismatch.
    if (!std::equal(md5.begin(), md5.end(), stored.begin(), stored.end()))
      throw SavedataHashNotMatchException(
          fmt::format("Md5 not match. Chank={} InFileMd5={} MD5={}", chankName, MD5ToString(stored), MD5ToString(md5)));
  }

  ReadResult result;
  switch (static_cast<Option>(h.potion)) {
    // The size comes from the decryption here; the header's data length is not consulted.
    case Option::Encrypt: result.data = Crypto::Decrypt(result.size, payload); break;
    case Option::Compress:
      if (h.dataLength < 0) throw SaveStreamError("Chunk header with a negative length");
      result.data = Deflate::Decompress(h.dataLength, payload);
      result.size = h.dataLength;
      break;
    case Option::None:
      if (h.dataLength < 0 || h.dataLength > h.chankLength)
        throw SaveStreamError("Chunk data length exceeds its payload");
      // The whole payload is kept and only the size is narrowed: data length 3 in an 8-byte
      // payload gives 8 bytes in data and size 3.
      result.data.assign(payload.begin(), payload.end());
      result.size = h.dataLength;
      break;
    default: throw SaveStreamError(fmt::format("Chunk {} has the unknown option {}", chankName, h.potion));
  }
  return result;
}

std::string SaveDataChunk::ReadString(ByteReader& reader, std::string_view chankName) {
  ReadResult r = Read(reader, chankName);
  // Read passes on the decrypted size unchecked, so it is tested here before it is used to cut the
  // text.
  if (r.size < 0 || static_cast<std::size_t>(r.size) > r.data.size())
    throw SaveStreamError(fmt::format("Chunk {} holds no readable data", chankName));
  return AsText(std::span<const std::uint8_t>(r.data).first(static_cast<std::size_t>(r.size)));
}

// Two digits per byte, zero-padded, so 10 becomes "0a" and a 16-byte digest becomes 32 characters.
std::string SaveDataChunk::MD5ToString(std::span<const std::uint8_t> md5) {
  std::string out;
  for (std::uint8_t b : md5)
    out += fmt::format("{:02x}", b);
  return out;
}

}  // namespace CorvatApp
