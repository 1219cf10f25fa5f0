/*
 * Owns the OpenAL device and context and steps the sources that have sounds once per frame, in the
 * Layout phase. Run lets the sources apply their settings against one listener pose, then renders
 * a loopback mix, then advances the sources and packs the list. A source joins the list through
 * Activate and keeps its index there until Deactivate empties the slot. Voices borrow mixer
 * sources from an idle pool and share one uploaded buffer per clip. A result of 0 from either
 * lender means the voice must do without the mixer.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/voice.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {
AudioSystem* current = nullptr;
}

struct AudioSystem::Mixer {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::vector<ALuint> idleSources;
  std::size_t sourceCount = 0;
  // Looked up by clip, never walked in an order that matters.
  std::unordered_map<const AudioClip*, ALuint> buffers;

  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
  // holds, and the context goes before its device. Only idle sources are deleted here, so voices
  // must have given theirs back by now.
  ~Mixer() {
    if (context) {
      if (!idleSources.empty()) alDeleteSources(static_cast<ALsizei>(idleSources.size()), idleSources.data());
      for (auto& [clip, buffer] : buffers)
        alDeleteBuffers(1, &buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // On failure the context, if one was made, stays in the field, so the destructor still destroys
  // it.
  bool MakeContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) return false;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
  }
};

ListenerPose ListenerPose::Of(const AudioListener* listener) {
  // Without a listener the pose is the default one: at the origin and unrotated.
  if (!listener) return {};
  const SceneObject& o = listener->Object();
  return {o.Position(), glm::inverse(o.Rotation())};
}

AudioSystem::AudioSystem(const AudioOptions& options) : mixFrequency_(options.mixFrequency) {
  if (current) {
    std::fprintf(stderr, "fatal: a second audio system was made while one exists\n");
    std::abort();
  }
  current = this;
  if (options.backend == AudioBackend::Device) OpenDevice();
  if (options.backend == AudioBackend::Loopback) OpenLoopback();
}

AudioSystem::~AudioSystem() {
  // Voices stop while the mixer still exists, since giving back their sources and deleting their
  // stream buffers need the live context.
  for (AudioSource* source : active_) {
    if (source) source->DropVoices();
  }
  active_.clear();
  mixer_.reset();
  current = nullptr;
}

AudioSystem* AudioSystem::Current() {
  return current;
}

void AudioSystem::OpenDevice() {
  // The mixer is built in a local and handed over only once it works. An early return therefore
  // closes whatever was opened and leaves the back-end at its Silent default.
  auto mixer = std::make_unique<Mixer>();
  mixer->device = alcOpenDevice(nullptr);
  if (!mixer->device) {
    Log::Info("no sound device: the game runs silently");
    return;
  }
  if (!mixer->MakeContext(nullptr)) {
    Log::Warning("the sound device could not be used: the game runs silently");
    return;
  }
  mixer_ = std::move(mixer);
  backend_ = AudioBackend::Device;
}

void AudioSystem::OpenLoopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Warning("the mixer offers no loopback device: sound runs silently");
    return;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto mixer = std::make_unique<Mixer>();
  mixer->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  mixer->device = open ? open(nullptr) : nullptr;
  // Plain stereo with no limiter and no head model, so that levels in the mix are the levels set.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               mixFrequency_,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  if (!mixer->device || !mixer->render || !mixer->MakeContext(attributes)) {
    Log::Warning("the loopback mixer could not be opened: sound runs silently");
    return;
  }
  mixer_ = std::move(mixer);
  backend_ = AudioBackend::Loopback;
}

void AudioSystem::Run(EnginePhase phase) {
  if (phase != EnginePhase::Layout) return;
  const double seconds = Engine::Get().GetClock().unscaledDelta;
  const ListenerPose pose = ListenerPose::Of(AudioListener::Active());
  // Indexing, with the size read again on each pass, stays valid if a source is appended to the
  // list meanwhile; an iterator might not.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i]) active_[i]->ApplyVoices(pose);
  }
  if (backend_ == AudioBackend::Loopback) Render(seconds);
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i]) active_[i]->AdvanceVoices(seconds);
  }
  // Closes the gaps in place and keeps the starting order: [A, null, B] becomes [A, B], and B's
  // slot changes from 2 to 1. The slot must be rewritten here, or a later Deactivate would empty
  // another source's entry.
  std::size_t kept = 0;
  for (AudioSource* source : active_) {
    if (!source) continue;
    source->activeSlot_ = kept;
    active_[kept++] = source;
  }
  active_.resize(kept);
}

void AudioSystem::Render(double seconds) {
  // Carries the fraction of a frame over, so that rounding down does not make the mix drift behind
  // the clock. At 44100 Hz a step of 1/144 s is 306.25 frames: three steps render 306 and the
  // fourth about 307.
  renderCarry_ += seconds * mixFrequency_;
  auto frames = static_cast<std::size_t>(std::floor(renderCarry_));
  renderCarry_ -= static_cast<double>(frames);
  if (frames == 0) return;
  std::size_t at = mix_.size();
  // Two floats per stereo frame, appended after whatever TakeMix has not yet collected.
  mix_.resize(at + frames * 2);
  mixer_->render(mixer_->device, mix_.data() + at, static_cast<ALCsizei>(frames));
}

std::vector<float> AudioSystem::TakeMix() {
  std::vector<float> out;
  out.swap(mix_);
  return out;
}

std::size_t AudioSystem::VoiceCount() const {
  std::size_t n = 0;
  for (const AudioSource* source : active_) {
    if (source) n += source->VoiceCount();
  }
  return n;
}

void AudioSystem::Activate(AudioSource& source) {
  if (source.activeSlot_ != AudioSource::kInactive) return;
  source.activeSlot_ = active_.size();
  active_.push_back(&source);
}

void AudioSystem::Deactivate(AudioSource& source) {
  if (source.activeSlot_ == AudioSource::kInactive) return;
  // The slot is emptied rather than erased, so the indices held by the other sources stay right
  // until Run packs the list.
  active_[source.activeSlot_] = nullptr;
  source.activeSlot_ = AudioSource::kInactive;
}

unsigned AudioSystem::AcquireMixerSource() {
  if (!mixer_) return 0;
  if (!mixer_->idleSources.empty()) {
    ALuint s = mixer_->idleSources.back();
    mixer_->idleSources.pop_back();
    return s;
  }
  // Clears any earlier error, so that the check below reports on this call alone.
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  // Out of mixer sources: the sound is timed on the clock instead, unheard.
  if (alGetError() != AL_NO_ERROR) return 0;
  ++mixer_->sourceCount;
  return s;
}

void AudioSystem::ReleaseMixerSource(unsigned source) {
  if (!mixer_ || !source) return;
  // Rewinding and detaching the buffer frees the clip's buffer for deletion. Gain, pitch and the
  // rest keep their old values, so the next voice must set them all.
  alSourceRewind(source);
  alSourcei(source, AL_BUFFER, 0);
  mixer_->idleSources.push_back(source);
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
  if (!mixer_ || clip.Samples().empty()) return 0;
  // Buffers are keyed by the clip's address. ForgetClip has to run before that address is used for
  // another clip, or the new clip would play the old sound.
  if (auto it = mixer_->buffers.find(&clip); it != mixer_->buffers.end()) return it->second;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  std::span<const std::int16_t> samples = clip.Samples();
  alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip.Frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // Stored only after a successful upload, so a failed clip is tried again on the next request.
  mixer_->buffers.emplace(&clip, buffer);
  return buffer;
}

void AudioSystem::StopClip(const AudioClip& clip) {
  for (AudioSource* source : active_) {
    if (source) source->StopVoicesOf(clip);
  }
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
  if (!mixer_) return;
  auto it = mixer_->buffers.find(&clip);
  if (it == mixer_->buffers.end()) return;
  // No source may still hold the buffer, or OpenAL keeps it while the entry below is lost;
  // StopClip comes first.
  alDeleteBuffers(1, &it->second);
  mixer_->buffers.erase(it);
}

}  // namespace engine
