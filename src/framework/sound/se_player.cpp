/*
 * Plays sound effects by name in two ways: one-shots go through a single shared source, while clip
 * sets each rent a pooled source that the caller controls through a holder. Both pass through
 * AfterLoad, which runs the play at once for a cached clip and otherwise from a routine when the
 * load is done. OnStart has to run before anything can sound, since it makes the shared source and
 * the pool. The scene-change release clears the pool and the pending lists and drops the clips
 * that were not preloaded.
 */
#include "framework/sound/se_player.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/menu/menu_services.h"
#include "framework/sound/sound_file_name_helper.h"

namespace CorvatApp {
namespace rx = engine::rx;

void SEPlayer::Describe(engine::Describer<SEPlayer>& d) {
  d.Field("seAudioSourcePool", &SEPlayer::seAudioSourcePool);
  d.Field("preLoadFileNames", &SEPlayer::preLoadFileNames);
}

engine::AudioSource& SEPlayer::AudioSourcePool::CreateInstance() {
  engine::SceneObject& made = engine::SceneObject::Create("AudioSource", parent_.Get());
  auto& source = made.AddComponent<engine::AudioSource>();
  // The template is read when a source is made, so later changes to it do not reach sources that
  // already exist. PlayClipSet sets volume and loop anew for each play, but not the spatial blend.
  if (engine::AudioSource* t = template_.Get()) {
    source.SetVolume(t->Volume());
    source.SetLoop(t->Loop());
    source.SetSpatialBlend(t->SpatialBlend());
  }
  return source;
}

void SEPlayer::OnStart() {
  StartRoutine(AssetBundleManager::LoadAssetBundle(AssetBundleName, {[this](const BundleArray& bundles) {
                                                                       if (!bundles.empty())
                                                                         audioClips.SetBundle(bundles.front());
                                                                     },
                                                                     {}}));
  engine::SceneObject& oneShot = engine::SceneObject::Create("AudioSource", &Object());
  auto& source = oneShot.AddComponent<engine::AudioSource>();
  source.SetVolume(seMasterVolume);
  source.SetLoop(false);
  oneShotAudioSources = &source;
  // Without an authored pool object the pool gets one of its own, so that the
  // volume rule below never reaches the one-shot source.
  if (!seAudioSourcePool) seAudioSourcePool = &engine::SceneObject::Create("SEAudioSourcePool", &Object());
  audioSourcePool = std::make_unique<AudioSourcePool>(source, *seAudioSourcePool.Get());
  // These loads may start before the bundle is there, because the cache waits for it. The set of
  // names is what later shields the clips from the scene-change release.
  for (const std::string& name : preLoadFileNames) {
    StartRoutine(AsyncLoadAudioClip(name));
    preLoadFileNameList.insert(name);
  }
  // The menus' decision, select and cancel sounds.
  MenuServices::SoundPlayer() = [this](MenuSoundCue cue) {
    switch (cue) {
      case MenuSoundCue::Decision: PlayOneShot(SoundFileNameHelper::DecisionSE); break;
      case MenuSoundCue::Select: PlayOneShot(SoundFileNameHelper::SelectSE); break;
      case MenuSoundCue::Cancel: PlayOneShot(SoundFileNameHelper::CancelSE); break;
    }
  };
  installedMenuSounds = true;
}

void SEPlayer::OnDestroy() {
  // The callback captures this player, so it must not outlive it. The flag keeps a copy destroyed
  // before its OnStart from removing the callback of the live player.
  if (installedMenuSounds) MenuServices::SoundPlayer() = nullptr;
  if (audioSourcePool) audioSourcePool->Dispose();
}

void SEPlayer::OnUpdate() {
  // Pooled sources are muted while the time scale is 0. The volume is written on a change only;
  // volumeWritten forces the first write, which a master volume of 0 would otherwise skip, as
  // lastVolume starts at 0 too.
  float v = engine::Time::Scale() > 0 ? seMasterVolume : 0.0f;
  if (volumeWritten && v == lastVolume) return;
  volumeWritten = true;
  lastVolume = v;
  engine::SceneObject* pool = seAudioSourcePool.Get();
  if (!pool) return;
  for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
    if (auto* source = pool->Child(i).GetComponent<engine::AudioSource>()) source->SetVolume(v);
  }
}

rx::Routine SEPlayer::AsyncLoadAudioClip(std::string fileName) {
  co_await audioClips.Load(std::move(fileName));
}

void SEPlayer::LoadAudioClip(const std::string& fileName) {
  StartRoutine(AsyncLoadAudioClip(fileName));
}

// The parameters are taken by value because the routine outlives the call that started it. The
// callback also runs when the bundle had no such clip, so it must cope with a null clip.
rx::Routine SEPlayer::LoadThen(std::string fileName, std::function<void()> then) {
  co_await audioClips.Load(std::move(fileName));
  then();
}

void SEPlayer::AfterLoad(const std::string& fileName, std::function<void()> then) {
  if (audioClips.Contains(fileName)) {
    then();
    return;
  }
  StartRoutine(LoadThen(fileName, std::move(then)));
}

void SEPlayer::Play(const std::string& fileName) {
  if (SEPlayer* se = Instance()) se->PlayOneShot(fileName);
}

void SEPlayer::PlayOneShot(const std::string& fileName) {
  auto play = [this](const std::string& name) {
    engine::AudioSource* source = oneShotAudioSources.Get();
    auto clip = audioClips.Get(name);
    if (!source) return;
    // OnUpdate writes only to children of the pool object, so the shared source gets the master
    // volume here, at each shot.
    source->SetVolume(seMasterVolume);
    source->SetLoop(false);
    if (clip) source->PlayOneShot(clip);
  };
  // A cached clip plays within the call, without a callback to keep.
  if (audioClips.Contains(fileName)) {
    play(fileName);
    return;
  }
  AfterLoad(fileName, [play, fileName] { play(fileName); });
}

void SEPlayer::PlayOneShotOverlap(const std::string& fileName, float interval, float overlapVolumeScale) {
  AfterLoad(fileName, [this, fileName, interval, overlapVolumeScale] {
    engine::AudioSource* source = oneShotAudioSources.Get();
    if (!source) return;
    source->SetVolume(seMasterVolume);
    source->SetLoop(false);
    // The test comes before this play adds its own entry, so a first play is at full scale. With
    // an interval of 0.1 and a scale of 0.5, a second play at 0.06 gets 0.5.
    bool overlapped = std::find(overlapFileList.begin(), overlapFileList.end(), fileName) != overlapFileList.end();
    if (auto clip = audioClips.Get(fileName)) source->PlayOneShot(clip, overlapped ? overlapVolumeScale : 1.0f);
    // Every play adds its own entry and timer, so damping lasts until the last one has run out:
    // after plays at 0 and 0.06 with an interval of 0.1, a third at 0.12 is still damped.
    overlapFileList.push_back(fileName);
    rx::Timer(interval).Subscribe(Lifetime(), [this, fileName] {
      auto it = std::find(overlapFileList.begin(), overlapFileList.end(), fileName);
      // A scene change may have emptied the list before the timer fires.
      if (it != overlapFileList.end()) overlapFileList.erase(it);
    });
  });
}

void SEPlayer::PlayClipSet(const std::string& fileName, bool isLoop, const HolderCallback& onPlayStart,
                           HolderCallback onPlay) {
  auto holder = std::make_shared<AudioSourceHolder>();
  // The holder is handed out before loading begins, so the caller can already stop a play that has
  // no source yet. For a cached clip onPlay follows within the same call.
  if (onPlayStart) onPlayStart(holder);
  AfterLoad(fileName, [this, fileName, isLoop, holder, onPlay = std::move(onPlay)] {
    // The mark on the holder outlives the scene change that empties the
    // requests, so a cancelled loop never starts with nobody left to stop it.
    if (holder->cancelled) {
      std::erase(stopRequests, holder);
      return;
    }
    if (!audioSourcePool) return;  // not started yet
    engine::AudioSource& source = audioSourcePool->Rent();
    holder->audioSource = &source;
    source.SetVolume(seMasterVolume);
    source.SetLoop(isLoop);
    source.SetClip(audioClips.Get(fileName));
    source.Play();
    if (onPlay) onPlay(holder);
  });
}

bool SEPlayer::IsPlaying(const engine::AudioSource& source) {
  // A source that is not playing but stands past the start of its clip still counts as playing.
  return source.IsPlaying() || source.Time() > 0;
}

void SEPlayer::ReturnHeld(AudioSourceHolder& holder) {
  engine::AudioSource* source = holder.audioSource.Get();
  // After its return a source may be rented for another play, so a holder gives it back once at
  // most.
  if (!source || holder.returned || !audioSourcePool) return;
  holder.returned = true;
  audioSourcePool->Return(*source);
}

void SEPlayer::StopPlay(const HolderPtr& audioSourceHolder, bool isReturn) {
  if (!audioSourceHolder) return;
  if (!audioSourceHolder->HasSource()) {
    // Still loading: the play is dropped when its clip arrives.
    audioSourceHolder->cancelled = true;
    if (std::find(stopRequests.begin(), stopRequests.end(), audioSourceHolder) == stopRequests.end())
      stopRequests.push_back(audioSourceHolder);
    return;
  }
  engine::AudioSource* source = audioSourceHolder->AudioSource();
  // Stopping through a holder already returned could silence whoever rents the source now.
  if (!source || audioSourceHolder->returned) return;
  // A clip that has played out is no longer playing and is back at 0, yet its
  // source is still rented: it goes back to the pool all the same, or it would
  // stay rented for good.
  source->Stop();
  // Without isReturn the source stays rented, and it is up to the caller to hand it back later.
  if (isReturn) ReturnHeld(*audioSourceHolder);
}

void SEPlayer::ReturnAudioSource(engine::AudioSource& source) {
  if (audioSourcePool) audioSourcePool->Return(source);
}

engine::AudioSource* SEPlayer::FindFromSourcePool(const std::string& fileName) const {
  if (!audioClips.Contains(fileName)) return nullptr;
  auto clip = audioClips.Get(fileName);
  engine::SceneObject* pool = seAudioSourcePool.Get();
  // Without the clip test, a name cached with no clip would match any source that has none, as
  // both pointers are null.
  if (!pool || !clip) return nullptr;
  for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
    engine::SceneObject& child = pool->Child(i);
    if (child.IsDestroying()) continue;
    auto* source = child.GetComponent<engine::AudioSource>();
    // The first match in child order wins, whether or not it is playing.
    if (source && source->Clip() == clip) return source;
  }
  return nullptr;
}

void SEPlayer::StopAndUnloadAudioClip() {
  if (audioSourcePool) audioSourcePool->Clear();
  // Cancelled plays still loading stay cancelled, since the mark is on their holders and not in
  // this list.
  stopRequests.clear();
  overlapFileList.clear();
  audioClips.Release(
      [this](const std::string& name, const engine::AudioClip&) { return preLoadFileNameList.contains(name); });
}

}  // namespace CorvatApp
