/*
 * Decodes sound held in memory by giving libsndfile callbacks that read from a shared string
 * instead of a file. Open checks the sound and stores its format, after which Read and Seek move
 * through it in frames. The library keeps a raw pointer to the Source, so that object lives on the
 * heap and outlasts the library's handle.
 */
#include "engine/audio/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

// The bytes and a read position, seen by the library through its virtual I/O.
struct SoundDecoder::Source {
  std::shared_ptr<const std::string> bytes;
  sf_count_t position = 0;

  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Source*>(user)->bytes->size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* s = static_cast<Source*>(user);
    sf_count_t size = static_cast<sf_count_t>(s->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? size : 0;
    // Keeps the position within the bytes, so Read never computes a negative remainder.
    s->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return s->position;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* s = static_cast<Source*>(user);
    sf_count_t size = static_cast<sf_count_t>(s->bytes->size());
    // Reads short at the end: with 100 bytes, position 90 and a count of 32, it copies 10.
    sf_count_t n = std::clamp<sf_count_t>(size - s->position, 0, count);
    if (n > 0) std::memcpy(out, s->bytes->data() + s->position, static_cast<std::size_t>(n));
    s->position += n;
    return n;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* user) { return static_cast<Source*>(user)->position; }
};

std::unique_ptr<SoundDecoder> SoundDecoder::Open(std::shared_ptr<const std::string> bytes, std::string& error) {
  static SF_VIRTUAL_IO io{&Source::Length, &Source::Seek, &Source::Read, &Source::Write, &Source::Tell};
  if (!bytes || bytes->empty()) {
    error = "no sound data";
    return nullptr;
  }
  std::unique_ptr<SoundDecoder> d(new SoundDecoder());
  d->source_ = std::make_unique<Source>();
  d->source_->bytes = std::move(bytes);
  SF_INFO info{};
  SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, d->source_.get());
  if (!f) {
    // With no handle to ask, the library reports the error of the failed open.
    error = sf_strerror(nullptr);
    return nullptr;
  }
  // Stored before the format checks, so that their early return closes the handle through the
  // destructor.
  d->file_ = f;
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
    error = info.frames <= 0 ? "the sound is empty"
                             : "a sound needs one or two channels, this one has " + std::to_string(info.channels);
    return nullptr;
  }
  // Decoded floats past full scale are clipped instead of wrapping round.
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  d->channels_ = info.channels;
  d->frequency_ = info.samplerate;
  d->frames_ = info.frames;
  return d;
}

SoundDecoder::~SoundDecoder() {
  if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

std::int64_t SoundDecoder::Read(std::span<std::int16_t> out) {
  // Rounds down to whole frames: a span of 5 samples asks for 2 stereo frames.
  sf_count_t want = static_cast<sf_count_t>(out.size()) / channels_;
  sf_count_t got = sf_readf_short(static_cast<SNDFILE*>(file_), out.data(), want);
  // A failed read looks like the end of the sound to the caller.
  return got < 0 ? 0 : got;
}

bool SoundDecoder::Seek(std::int64_t frame) {
  return sf_seek(static_cast<SNDFILE*>(file_), frame, SEEK_SET) == frame;
}

}  // namespace engine
