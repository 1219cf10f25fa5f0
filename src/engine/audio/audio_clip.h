#pragma once
// A sound the game plays: decoded whole when short, or kept in its encoded form
// and decoded in chunks while it plays, so that a long piece of music does not
// sit decoded in memory. Clips are shared by every source that plays them and
// are released explicitly: after Unload() a clip has no audio data, sources
// that played it have stopped, and its length and format stay readable.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bundle;
class SoundDecoder;

class AudioClip {
 public:
  enum class LoadMode : std::uint8_t {
    Auto,        // streamed when longer than kStreamAboveSeconds
    Decompress,  // decoded whole when loaded
    Stream,      // decoded while it plays
  };
  static constexpr double kStreamAboveSeconds = 10;

  // Decodes `bytes`; null with `error` set when they are not a readable sound.
  // Also safe on the worker.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes, std::string& error,
                                              LoadMode mode = LoadMode::Auto);
  // A clip of 16-bit frames made in code, interleaved when stereo.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                int frequency);
  // The entry `name` of a bundle, or `name` with ".ogg" or ".wav" added. Null
  // when the bundle holds no such entry; null and an error logged when the
  // entry is not a readable sound. Loading touches no mixer, so it may run on
  // the engine's worker while the bundle stays open.
  static std::shared_ptr<AudioClip> Load(const Bundle& bundle, std::string_view name, LoadMode mode = LoadMode::Auto);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  std::int64_t Frames() const { return frames_; }
  double Length() const { return static_cast<double>(frames_) / frequency_; }
  bool IsStreamed() const { return streamed_; }
  bool IsLoaded() const { return loaded_; }

  // Stops every source that plays it and frees its audio data.
  void Unload();

  // The whole clip, decoded; empty for a streamed or unloaded clip.
  std::span<const std::int16_t> Samples() const { return samples_; }
  // A decoder at the start of a streamed clip; null when it is not streamed or was unloaded.
  std::unique_ptr<SoundDecoder> OpenStream() const;

 private:
  AudioClip() = default;

  std::string name_;
  int channels_ = 1;
  int frequency_ = 44100;
  std::int64_t frames_ = 0;
  bool streamed_ = false;
  bool loaded_ = true;
  std::vector<std::int16_t> samples_;
  std::shared_ptr<const std::string> encoded_;
};

}  // namespace engine
