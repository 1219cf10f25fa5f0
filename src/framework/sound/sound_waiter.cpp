/*
 * Starts a clip without looping and turns the wait for its end into a stream backed by a
 * frame-by-frame routine.
 */
#include "framework/sound/sound_waiter.h"

#include "framework/sound/bgm_player.h"

namespace CorvatApp {
namespace rx = engine::rx;

rx::Observable<rx::Unit> SoundWaiter::PlayBgmAsObservable(const std::string& fileName, float fadeinDuration,
                                                          float fadeoutDuration, float fadeinDelay) {
  BGMPlayer* player = BGMPlayer::IsNullInstance() ? nullptr : BGMPlayer::Instance();
  // Must be read before Play, which sets the new clip going.
  prevClipName_ = player ? player->CurrentClipName() : std::string();
  if (player) player->Play(fileName, fadeinDuration, fadeoutDuration, fadeinDelay, false);
  return rx::FromRoutine([fileName] { return WaitSound(fileName); });
}

// The name is taken by value because the routine outlives the call. The player is looked up anew
// each frame, so its disappearance ends both waits.
rx::Routine SoundWaiter::WaitSound(std::string fileName) {
  auto live = [] { return BGMPlayer::IsNullInstance() ? nullptr : BGMPlayer::Instance(); };
  for (BGMPlayer* p = live(); p && (!p->IsLoadedAudioClip(fileName) || !p->IsPlaying()); p = live())
    co_await rx::NextFrame();
  co_await rx::EndOfFrame();
  for (BGMPlayer* p = live(); p && p->IsPlaying() && p->CurrentClipName() == fileName; p = live())
    co_await rx::NextFrame();
}

}  // namespace CorvatApp
