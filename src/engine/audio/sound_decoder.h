#pragma once
// Reads encoded sound (WAV, Ogg Vorbis and the other formats the decoding
// library knows) straight from bytes in memory, as 16-bit interleaved frames.
// Streamed clips keep one decoder per playing voice over the shared bytes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class SoundDecoder {
 public:
  // Null with `error` set when the bytes are not a sound the library can read.
  static std::unique_ptr<SoundDecoder> Open(std::shared_ptr<const std::string> bytes, std::string& error);
  ~SoundDecoder();
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;

  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  std::int64_t Frames() const { return frames_; }

  // Fills `out` with whole frames from the current position; returns the
  // number of frames read, fewer only at the end.
  std::int64_t Read(std::span<std::int16_t> out);
  // Exact at frame 0; elsewhere a compressed sound may land a few
  // milliseconds off, which a seek in music does not make heard.
  bool Seek(std::int64_t frame);

 private:
  struct Source;
  SoundDecoder() = default;

  std::unique_ptr<Source> source_;
  void* file_ = nullptr;
  int channels_ = 0;
  int frequency_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace engine
