/*
 * Parses a WAV file held in memory into a tree of chunks and looks for a sampler chunk in it. Read
 * takes one header, cuts out its payload and hands it to the matching constructor; RiffChunk calls
 * Read again for its contents. Each payload gets a reader of its own, so a nested chunk cannot
 * read beyond its parent.
 */
#include "framework/sound/wave_file_chunk_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace CorvatApp {

std::int32_t LittleEndianReader::ReadInt32() {
  if (Remaining() < 4) throw WaveEndOfDataError("the data ends inside a 32-bit value");
  std::uint32_t v = 0;
  // The highest byte goes in first: the hex bytes 24 00 00 00 become 0x24, or 36. Shifting an
  // unsigned value keeps the top bit out of signed arithmetic.
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

std::string LittleEndianReader::ReadId() {
  if (Remaining() < 4) throw WaveEndOfDataError("the data ends inside a chunk id");
  std::string id(reinterpret_cast<const char*>(data_.data() + pos_), 4);
  pos_ += 4;
  return id;
}

std::span<const std::uint8_t> LittleEndianReader::ReadBytes(std::size_t count) {
  std::size_t n = std::min(count, Remaining());
  auto out = data_.subspan(pos_, n);
  pos_ += n;
  return out;
}

RiffChunk::RiffChunk(std::span<const std::uint8_t> payload, int depth) {
  LittleEndianReader reader(payload);
  reader.ReadId();  // the form type, not compared
  // Each Read consumes at least the eight header bytes or throws, so the loop ends; a tail of one
  // to seven bytes throws.
  while (!reader.AtEnd())
    chunks_.push_back(WaveFileChunkReader::Read(reader, depth + 1));
}

int RiffChunk::PayloadSize() const {
  // Four bytes for the form type, then eight of header per recognised chunk. One sampler chunk
  // with one loop gives 4 + 8 + 60 = 72.
  int size = 4;
  for (const auto& c : chunks_) {
    if (c) size += 8 + c->PayloadSize();
  }
  return size;
}

SamplerChunk::SamplerChunk(std::span<const std::uint8_t> payload) {
  LittleEndianReader reader(payload);
  Manufacturer = reader.ReadInt32();
  Product = reader.ReadInt32();
  SamplePeriod = reader.ReadInt32();
  MIDIUnityNote = reader.ReadInt32();
  MIDIPitchFraction = reader.ReadInt32();
  SMPTEFormat = reader.ReadInt32();
  SMPTEOffset = reader.ReadInt32();
  std::int32_t count = reader.ReadInt32();
  SamplerData = reader.ReadInt32();
  // The count is the file's word; only the records that are there are read.
  for (std::int32_t i = 0; i < count && reader.Remaining() >= SampleLoop::Size; ++i) {
    SampleLoop loop;
    loop.LoopIdentifier = reader.ReadInt32();
    loop.LoopType = reader.ReadInt32();
    loop.LoopStart = reader.ReadInt32();
    loop.LoopEnd = reader.ReadInt32();
    loop.LoopFraction = reader.ReadInt32();
    loop.LoopPlayCount = reader.ReadInt32();
    SampleLoops.push_back(loop);
  }
}

std::unique_ptr<IWaveFileChunk> WaveFileChunkReader::Read(LittleEndianReader& reader, int depth) {
  std::string id = reader.ReadId();
  std::int32_t size = reader.ReadInt32();
  // Checked before the cast, which would turn a negative size into a huge one.
  if (size < 0) throw WaveFormatError("chunk '" + id + "' has a negative size");
  auto payload = reader.ReadBytes(static_cast<std::size_t>(size));
  // An odd payload is followed by a pad byte that its size leaves out; without the skip the next
  // id would start one byte early.
  if (size % 2 == 1) reader.Skip(1);
  if (id == RiffChunk::ChunkId) {
    if (depth >= MaxDepth) throw WaveFormatError("RIFF chunks are nested too deeply");
    return std::make_unique<RiffChunk>(payload, depth);
  }
  if (id == SamplerChunk::ChunkId) return std::make_unique<SamplerChunk>(payload);
  return nullptr;
}

bool WaveFileChunkReader::IsLoopWaveFile(const std::string& fullPath) {
  std::ifstream file(fullPath, std::ios::binary);
  if (!file) throw std::ios_base::failure("cannot open " + fullPath);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  file.close();
  LittleEndianReader reader(bytes);
  auto chunk = Read(reader);
  auto* riff = dynamic_cast<RiffChunk*>(chunk.get());
  if (!riff) throw WaveFormatError(fullPath + " does not begin with a RIFF chunk");
  // Null entries fail the cast and are passed over; a sampler chunk counts even with no loop
  // records.
  return std::any_of(riff->Chunks().begin(), riff->Chunks().end(),
                     [](const auto& c) { return dynamic_cast<SamplerChunk*>(c.get()) != nullptr; });
}

}  // namespace CorvatApp
