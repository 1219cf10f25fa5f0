#pragma once
// Reads the RIFF chunk structure of WAV files: the form chunk "RIFF" and the
// sampler chunk "smpl" with its loop records, enough to tell whether a file
// defines loop points. Sizes and counts come from the file, so every read is
// bounded by the bytes actually there.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace CorvatApp {

// The data ended inside a chunk header or inside the fixed part of a sampler chunk.
class WaveEndOfDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is not the RIFF structure expected: another first chunk, a negative
// size, or nesting deeper than any WAV file has.
class WaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Little-endian reads over a span of bytes, never past its end.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Throws WaveEndOfDataError when fewer than four bytes are left.
  std::int32_t ReadInt32();
  std::string ReadId();
  // Up to `count` bytes: fewer when the data ends first.
  std::span<const std::uint8_t> ReadBytes(std::size_t count);
  void Skip(std::size_t count) { pos_ += std::min(count, Remaining()); }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

class IWaveFileChunk {
 public:
  virtual ~IWaveFileChunk() = default;
  virtual std::string Id() const = 0;
  virtual int PayloadSize() const = 0;
};

class RiffChunk final : public IWaveFileChunk {
 public:
  static constexpr const char* ChunkId = "RIFF";
  explicit RiffChunk(std::span<const std::uint8_t> payload, int depth = 0);

  std::string Id() const override { return ChunkId; }
  int PayloadSize() const override;
  // The sub-chunks in file order; null for each id that is not recognised.
  const std::vector<std::shared_ptr<IWaveFileChunk>>& Chunks() const { return chunks_; }
  void SetChunks(std::vector<std::shared_ptr<IWaveFileChunk>> chunks) { chunks_ = std::move(chunks); }

 private:
  std::vector<std::shared_ptr<IWaveFileChunk>> chunks_;
};

class SamplerChunk final : public IWaveFileChunk {
 public:
  static constexpr const char* ChunkId = "smpl";
  struct SampleLoop {
    static constexpr int Size = 24;
    std::int32_t LoopIdentifier = 0;
    std::int32_t LoopType = 0;
    std::int32_t LoopStart = 0;
    std::int32_t LoopEnd = 0;
    std::int32_t LoopFraction = 0;
    std::int32_t LoopPlayCount = 0;
  };

  SamplerChunk() = default;
  explicit SamplerChunk(std::span<const std::uint8_t> payload);

  std::string Id() const override { return ChunkId; }
  int PayloadSize() const override { return 36 + SampleLoop::Size * SampleLoopCount(); }
  int SampleLoopCount() const { return static_cast<int>(SampleLoops.size()); }

  std::int32_t Manufacturer = 0;
  std::int32_t Product = 0;
  std::int32_t SamplePeriod = 0;
  std::int32_t MIDIUnityNote = 0;
  std::int32_t MIDIPitchFraction = 0;
  std::int32_t SMPTEFormat = 0;
  std::int32_t SMPTEOffset = 0;
  std::int32_t SamplerData = 0;
  std::vector<SampleLoop> SampleLoops;
};

class WaveFileChunkReader {
 public:
  // RIFF chunks nested deeper than this are refused.
  static constexpr int MaxDepth = 8;

  // One chunk at the reader's position, leaving the reader after it (and its
  // pad byte); null for an id that is not recognised.
  static std::unique_ptr<IWaveFileChunk> Read(LittleEndianReader& reader, int depth = 0);
  // Whether the file's RIFF chunk holds a sampler chunk. Throws
  // std::ios_base::failure when the file cannot be read.
  static bool IsLoopWaveFile(const std::string& fullPath);
};

}  // namespace CorvatApp
