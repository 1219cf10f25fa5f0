/*
 * Forwards timeline clip starts and stops to the sound players, skipping the call when a player is
 * gone. Only the looping effect keeps state: the holder of its current play, which links start,
 * stop and destruction.
 */
#include "framework/sound/timeline_sound_controls.h"

#include <algorithm>

#include "framework/sound/bgm_player.h"

namespace CorvatApp {

namespace {
SEPlayer* LiveSEPlayer() {
  return SEPlayer::IsNullInstance() ? nullptr : SEPlayer::Instance();
}
BGMPlayer* LiveBGMPlayer() {
  return BGMPlayer::IsNullInstance() ? nullptr : BGMPlayer::Instance();
}
}  // namespace

void TimelinePlayablePlaySE::OnControlStart() {
  if (SEPlayer* player = LiveSEPlayer()) player->PlayOneShot(fileName);
}

void TimelinePlayablePlayLoopSE::StopHeld() {
  if (!seAudioSource) return;
  if (SEPlayer* player = LiveSEPlayer()) player->StopPlay(seAudioSource, true);
  seAudioSource.reset();
}

void TimelinePlayablePlayLoopSE::OnControlStart() {
  SEPlayer* player = LiveSEPlayer();
  if (!player) return;
  // A restart first stops the earlier play, whose holder is about to be overwritten.
  if (seAudioSource) player->StopPlay(seAudioSource, true);
  // The holder is stored at once, so that a stop while the clip loads cancels the play.
  player->PlayClipSet(
      fileName, true, [this](const SEPlayer::HolderPtr& holder) { seAudioSource = holder; }, nullptr);
}

void TimelinePlayablePlayLoopSE::OnControlStop() {
  // With the flag off the loop outlasts its clip, until the next start or OnDestroy stops it.
  if (isControlEndSoundStop) StopHeld();
}

void TimelinePlayablePlayLoopSE::OnDestroy() {
  StopHeld();
}

void TimelinePlayablePlayBGM::OnControlStart() {
  if (BGMPlayer* player = LiveBGMPlayer()) player->Play(fileName, fadeinDuration, fadeoutDuration, fadeinDelay, isLoop);
}

void TimelinePlayableStopBGM::OnControlStart() {
  if (BGMPlayer* player = LiveBGMPlayer()) player->Stop(fadeoutDuration);
}

void LoopSEVolumeBehaviour::OnClipProcess(engine::SceneObject*, float localTime, float duration) {
  SEPlayer* player = LiveSEPlayer();
  if (!player) return;
  engine::AudioSource* source = player->FindFromSourcePool(loopSEName);
  if (!source) return;
  // A clip of zero length goes straight to the end volume. With master 0.8, a ramp from 1 to 0 and
  // second 1 of 4, p is 0.25 and the volume 0.8 * 0.75 = 0.6.
  float p = duration > 0 ? std::clamp(localTime / duration, 0.0f, 1.0f) : 1.0f;
  source->SetVolume(player->SEMasterVolume() * (startVolume + (endVolume - startVolume) * p));
}

}  // namespace CorvatApp
