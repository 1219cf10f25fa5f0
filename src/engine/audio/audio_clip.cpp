/*
 * Builds shared clips from encoded bytes or raw samples and withdraws them from the audio system
 * when they go. Load picks a bundle entry and passes its bytes to FromBytes, which reads the
 * format through a decoder and then either decodes everything or keeps the bytes for OpenStream.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_decoder.h"
#include "engine/content/bundle.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, std::string& error,
                                                LoadMode mode) {
  auto encoded = std::make_shared<const std::string>(std::move(bytes));
  std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(encoded, error);
  if (!decoder) return nullptr;
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = decoder->Channels();
  clip->frequency_ = decoder->Frequency();
  clip->frames_ = decoder->Frames();
  // Length needs the frames and frequency set above. At 44100 Hz, 441000 frames last exactly 10
  // seconds and are still decoded whole; one more frame makes Auto stream.
  clip->streamed_ = mode == LoadMode::Stream || (mode == LoadMode::Auto && clip->Length() > kStreamAboveSeconds);
  if (clip->streamed_) {
    clip->encoded_ = std::move(encoded);
    return clip;
  }
  clip->samples_.resize(static_cast<std::size_t>(clip->frames_ * clip->channels_));
  // Read counts in frames, not samples, hence the multiplication by channels below.
  std::int64_t got = decoder->Read(clip->samples_);
  if (got <= 0) {
    error = "the sound could not be decoded";
    return nullptr;
  }
  // The header's frame count may promise more than the data holds.
  clip->frames_ = got;
  clip->samples_.resize(static_cast<std::size_t>(got * clip->channels_));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int frequency) {
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() < static_cast<std::size_t>(channels))
    return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // The division drops an incomplete last frame: 7 stereo samples give 3 frames, and 6 samples are
  // kept.
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  samples.resize(static_cast<std::size_t>(clip->frames_ * channels));
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const Bundle& bundle, std::string_view name, LoadMode mode) {
  // The first name found decides: if it cannot be decoded, the other endings are not tried.
  for (std::string entry : {std::string(name), std::string(name) + ".ogg", std::string(name) + ".wav"}) {
    if (!bundle.Contains(entry)) continue;
    std::optional<std::string> bytes = bundle.Read(entry);
    std::string error = "the entry could not be read";
    std::shared_ptr<AudioClip> clip = bytes ? FromBytes(std::string(name), std::move(*bytes), error, mode) : nullptr;
    if (!clip) Log::Error("sound '{}' of bundle {}: {}", entry, bundle.Name(), error);
    return clip;
  }
  return nullptr;
}

AudioClip::~AudioClip() {
  // Voices hold their clip, so none plays this one any more; only the mixer's copy is left.
  if (AudioSystem* system = AudioSystem::Current()) system->ForgetClip(*this);
}

void AudioClip::Unload() {
  if (!loaded_) return;
  if (AudioSystem* system = AudioSystem::Current()) {
    // Voices are stopped before the data they play from is released.
    system->StopClip(*this);
    system->ForgetClip(*this);
  }
  loaded_ = false;
  samples_ = {};
  encoded_.reset();
}

std::unique_ptr<SoundDecoder> AudioClip::OpenStream() const {
  if (!streamed_ || !encoded_) return nullptr;
  std::string error;
  // Each call opens a new decoder, so voices sharing a clip keep separate positions. The error
  // text is dropped and a failure shows only as null.
  return SoundDecoder::Open(encoded_, error);
}

}  // namespace engine
