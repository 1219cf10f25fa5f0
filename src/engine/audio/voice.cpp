/*
 * Plays one clip in one of two modes, told apart by whether source_ is set. A mixed voice hands
 * OpenAL a whole buffer, or keeps a queue of decoded chunks filled; a timed voice only counts
 * frames. Each frame Apply comes first, to pass on settings and refill the stream, and Advance
 * follows, to notice the end. Stream buffers circulate between idleBuffers_ and queue_, while
 * streamBuffers_ lists them all for deletion. Once ended_ is set, the other calls do nothing and
 * Time gives 0.
 */
#include "engine/audio/voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_decoder.h"

namespace engine {
namespace {

ALenum FormatOf(const AudioClip& clip) {
  return clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

Voice::Voice(AudioSystem& system, std::shared_ptr<AudioClip> clip, double startSeconds, const VoiceSettings& settings)
    : system_(system), clip_(std::move(clip)), settings_(settings) {
  // The clip needs at least one frame, as clamping to an upper bound of -1 is undefined. A start
  // past the end begins at the last frame.
  auto frame =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(startSeconds * clip_->Frequency()), 0, clip_->Frames() - 1);
  // Set even when mixing, so that a voice that fails to get a mixer source starts its clock at the
  // right frame.
  position_ = static_cast<double>(frame);
  if (system_.Mixing()) StartMixed(frame);
}

Voice::~Voice() {
  StopMixed();
}

void Voice::StartMixed(std::int64_t frame) {
  if (clip_->IsStreamed()) {
    decoder_ = clip_->OpenStream();
    if (!decoder_) return;
  }
  unsigned buffer = 0;
  if (!clip_->IsStreamed() && (buffer = system_.BufferFor(*clip_)) == 0) return;
  source_ = system_.AcquireMixerSource();
  if (!source_) {
    decoder_.reset();
    return;
  }
  // The borrowed source still has its last user's settings, so all are written. The decoder must
  // be in place already, because the looping flag depends on it.
  SetMixerSettings(settings_, true);
  if (decoder_) {
    streamBuffers_.resize(kStreamBuffers);
    alGetError();
    alGenBuffers(kStreamBuffers, streamBuffers_.data());
    if (alGetError() != AL_NO_ERROR) {
      streamBuffers_.clear();
      StopMixed();
      return;
    }
    chunk_.resize(static_cast<std::size_t>(kStreamChunkFrames * clip_->Channels()));
    RestartStream(frame);
  } else {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    alSourcePlay(source_);
  }
}

void Voice::StopMixed() {
  if (!source_) return;
  alSourceStop(source_);
  // Detaching also empties the queue; OpenAL would refuse to delete buffers that are still queued.
  alSourcei(source_, AL_BUFFER, 0);
  system_.ReleaseMixerSource(source_);
  source_ = 0;
  if (!streamBuffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
  streamBuffers_.clear();
  idleBuffers_.clear();
  queue_.clear();
  decoder_.reset();
}

void Voice::SetMixerSettings(const VoiceSettings& s, bool all) {
  // Changes are found by comparing with settings_, so the caller must not overwrite that first.
  if (all || s.gain != settings_.gain) alSourcef(source_, AL_GAIN, s.gain);
  if (all || s.pitch != settings_.pitch) alSourcef(source_, AL_PITCH, s.pitch);
  // A stream loops by decoding the start again after the end, never by replaying its queue.
  if (all || s.loop != settings_.loop) alSourcei(source_, AL_LOOPING, s.loop && !decoder_ ? AL_TRUE : AL_FALSE);
  if (all || s.position != settings_.position)
    alSource3f(source_, AL_POSITION, s.position.x, s.position.y, s.position.z);
  if (all || s.minDistance != settings_.minDistance) alSourcef(source_, AL_REFERENCE_DISTANCE, s.minDistance);
  if (all || s.maxDistance != settings_.maxDistance) alSourcef(source_, AL_MAX_DISTANCE, s.maxDistance);
  // Positions already come relative to the listener, so OpenAL must not subtract its own listener
  // position.
  if (all) alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

// Drops whatever is queued and decodes again from `frame`.
void Voice::RestartStream(std::int64_t frame) {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  queue_.clear();
  idleBuffers_ = streamBuffers_;
  // If the seek fails, the stream starts from the beginning, and decodeFrame_ says so.
  decodeFrame_ = decoder_->Seek(frame) ? frame : 0;
  if (decodeFrame_ == 0 && frame != 0) decoder_->Seek(0);
  decodedToEnd_ = false;
  while (!idleBuffers_.empty() && QueueChunk(idleBuffers_.back()))
    idleBuffers_.pop_back();
  if (queue_.empty()) {
    ended_ = true;
    return;
  }
  if (!paused_) alSourcePlay(source_);
}

// Decodes the next chunk into `buffer` and queues it; false at the end of a
// clip that does not loop. A looping clip runs on into its start within the
// same chunk, so the seam is sample-exact.
bool Voice::QueueChunk(unsigned buffer) {
  if (decodedToEnd_) return false;
  const int channels = clip_->Channels();
  std::int64_t filled = 0;
  const std::int64_t start = decodeFrame_;
  // A looping clip of 10000 frames fills its second chunk with the last 1808 frames and then 6384
  // from the start, which leaves decodeFrame_ at 6384. Without looping that chunk is just 1808
  // frames long. A clip that yields nothing even from frame 0 counts as ended, or this loop would
  // never finish.
  while (filled < kStreamChunkFrames) {
    std::span<std::int16_t> rest(chunk_.data() + filled * channels,
                                 static_cast<std::size_t>((kStreamChunkFrames - filled) * channels));
    std::int64_t got = decoder_->Read(rest);
    filled += got;
    decodeFrame_ += got;
    if (filled == kStreamChunkFrames) break;
    // The end of the clip.
    if (!settings_.loop || (got == 0 && decodeFrame_ == 0) || !decoder_->Seek(0)) {
      decodedToEnd_ = true;
      break;
    }
    decodeFrame_ = 0;
  }
  if (filled == 0) return false;
  alBufferData(buffer, FormatOf(*clip_), chunk_.data(), static_cast<ALsizei>(filled * channels * 2),
               clip_->Frequency());
  alSourceQueueBuffers(source_, 1, &buffer);
  queue_.push_back({buffer, start});
  return true;
}

void Voice::Refill() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed && !queue_.empty(); ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    // OpenAL returns buffers in the order they were queued, so the one just taken is the front
    // entry.
    queue_.erase(queue_.begin());
    idleBuffers_.push_back(buffer);
  }
  // Looping switched on after the last chunk was decoded: go on from the start.
  if (decodedToEnd_ && settings_.loop && decoder_->Seek(0)) {
    decodedToEnd_ = false;
    decodeFrame_ = 0;
  }
  while (!idleBuffers_.empty() && QueueChunk(idleBuffers_.back()))
    idleBuffers_.pop_back();
  if (paused_ || queue_.empty()) return;
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) {
    // It ran dry before this frame's top-up: start again from what is queued.
    system_.CountUnderrun();
    alSourcePlay(source_);
  }
}

void Voice::Apply(const VoiceSettings& settings) {
  if (ended_) return;
  if (source_) SetMixerSettings(settings, false);
  // Stored before Refill, because QueueChunk reads the loop setting to decide what follows the
  // last frame.
  settings_ = settings;
  if (source_ && decoder_) Refill();
}

void Voice::Advance(double seconds) {
  if (ended_ || paused_) return;
  if (source_) {
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A paused or playing source has not finished; only a stopped one may have.
    if (state != AL_STOPPED) return;
    if (decoder_) {
      ALint queued = 0, processed = 0;
      alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
      alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
      // Ran dry with more to come: the next top-up restarts it.
      if (!decodedToEnd_ || queued > processed) return;
    }
    ended_ = true;
    StopMixed();
    return;
  }
  const auto frames = static_cast<double>(clip_->Frames());
  // Counts in clip frames: 1/60 s at 44100 Hz and pitch 2 adds 1470. A negative pitch holds the
  // position still.
  position_ += seconds * clip_->Frequency() * std::max(0.0f, settings_.pitch);
  // A hair's tolerance, so that 30 frames of 1/60 s end a clip of 0.5 s.
  if (position_ + 1e-3 >= frames) {
    if (settings_.loop) {
      // Keeps the overshoot, so loops stay in time: in a clip of 22050 frames, 22735 wraps to
      // about 685.
      position_ = std::fmod(position_ + 1e-3, frames);
    } else {
      ended_ = true;
    }
  }
}

void Voice::SetPaused(bool paused) {
  if (paused == paused_ || ended_) return;
  // For a timed voice the flag is enough, as Advance then leaves the position alone.
  paused_ = paused;
  if (!source_) return;
  if (paused) {
    alSourcePause(source_);
  } else {
    alSourcePlay(source_);
  }
}

double Voice::Time() const {
  if (ended_) return 0;
  if (!source_) return position_ / clip_->Frequency();
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  std::int64_t frame = offset;
  // The offset counts from the start of the oldest queued buffer, which may run over the loop
  // seam. In a clip of 10000 frames, a start of 8192 plus an offset of 3000 gives 11192, and the
  // remainder below makes that frame 1192.
  if (decoder_) frame = queue_.empty() ? decodeFrame_ : queue_.front().start + offset;
  return static_cast<double>(frame % clip_->Frames()) / clip_->Frequency();
}

void Voice::Seek(double seconds) {
  if (ended_) return;
  auto frame =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(seconds * clip_->Frequency()), 0, clip_->Frames() - 1);
  if (!source_) {
    position_ = static_cast<double>(frame);
  } else if (decoder_) {
    // While paused, the new chunks are queued but not started; SetPaused(false) plays them.
    RestartStream(frame);
  } else {
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  }
}

}  // namespace engine
