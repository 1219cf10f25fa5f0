#pragma once
// The sound-effect player: clips of the "se" bundle played by name. One-shots
// share one source and overlap freely; an overlap-damped one-shot plays
// quieter while an earlier play of the same clip is recent; a clip set rents
// a pooled source and hands it to its caller through a holder, so that the
// caller can stop it, even before the clip has loaded.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/describe.h"
#include "engine/rx/object_pool.h"
#include "engine/rx/routine.h"
#include "engine/scene/ref.h"
#include "framework/singleton_component.h"
#include "framework/sound/clip_cache.h"

namespace CorvatApp {

class SEPlayer : public SingletonComponent<SEPlayer> {
 public:
  static constexpr const char* AssetBundleName = "se";

  // The handle of one clip-set play: empty of source until the clip has loaded
  // and a pooled source was rented. Owners keep it as a shared pointer, test
  // that for existence and drop it when they stop the sound.
  class AudioSourceHolder {
   public:
    engine::AudioSource* AudioSource() const { return audioSource.Get(); }
    bool HasSource() const { return static_cast<bool>(audioSource); }

   private:
    friend class SEPlayer;
    engine::Ref<engine::AudioSource> audioSource;
    bool returned = false;   // handed back to the pool; never twice
    bool cancelled = false;  // stopped while its clip loaded
  };
  using HolderPtr = std::shared_ptr<AudioSourceHolder>;
  using HolderCallback = std::function<void(const HolderPtr&)>;

  // Pooled sources: copies of the one-shot source under the pool object.
  class AudioSourcePool final : public engine::rx::ObjectPool<engine::AudioSource> {
   public:
    AudioSourcePool(engine::AudioSource& templateSource, engine::SceneObject& parent)
        : template_(&templateSource), parent_(&parent) {}

   protected:
    engine::AudioSource& CreateInstance() override;

   private:
    engine::Ref<engine::AudioSource> template_;
    engine::Ref<engine::SceneObject> parent_;
  };

  float SEMasterVolume() const { return seMasterVolume; }
  void SetSEMasterVolume(float volume) {
    if (volume != seMasterVolume) seMasterVolume = volume;
  }
  ClipCache::ClipMap& AudioClips() { return audioClips.Clips(); }
  void SetAudioClips(ClipCache::ClipMap clips) { audioClips.Clips() = std::move(clips); }

  void PlayOneShot(const std::string& fileName);
  // The one-shot on the running player; nothing where there is none (a
  // screen tried on its own).
  static void Play(const std::string& fileName);
  void PlayOneShotOverlap(const std::string& fileName, float interval, float overlapVolumeScale);
  void PlayClipSet(const std::string& fileName, bool isLoop, const HolderCallback& onPlayStart, HolderCallback onPlay);
  void StopPlay(const HolderPtr& audioSourceHolder, bool isReturn);
  static bool IsPlaying(const engine::AudioSource& source);
  void ReturnAudioSource(engine::AudioSource& source);
  engine::AudioSource* FindFromSourcePool(const std::string& fileName) const;
  // The scene-change release: idle pooled sources and every clip not preloaded.
  void StopAndUnloadAudioClip();
  void LoadAudioClip(const std::string& fileName);
  engine::rx::Routine AsyncLoadAudioClip(std::string fileName);

  // What tests look at.
  engine::AudioSource* OneShotSource() const { return oneShotAudioSources.Get(); }
  engine::SceneObject* SourcePoolObject() const { return seAudioSourcePool.Get(); }
  std::size_t StopRequestCount() const { return stopRequests.size(); }
  std::size_t OverlapCount() const { return overlapFileList.size(); }
  int IdleSourceCount() const { return audioSourcePool ? audioSourcePool->Count() : 0; }

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<SEPlayer>& d);

  engine::Ref<engine::SceneObject> seAudioSourcePool;
  std::vector<std::string> preLoadFileNames;

 private:
  // Runs `then` once the clip is cached: within the call when it is already.
  void AfterLoad(const std::string& fileName, std::function<void()> then);
  engine::rx::Routine LoadThen(std::string fileName, std::function<void()> then);
  void ReturnHeld(AudioSourceHolder& holder);

  engine::Ref<engine::AudioSource> oneShotAudioSources;
  std::unique_ptr<AudioSourcePool> audioSourcePool;
  float seMasterVolume = 1;
  ClipCache audioClips;
  std::set<std::string> preLoadFileNameList;
  std::vector<HolderPtr> stopRequests;
  std::vector<std::string> overlapFileList;
  bool volumeWritten = false;
  float lastVolume = 0;
  bool installedMenuSounds = false;
};

}  // namespace CorvatApp
