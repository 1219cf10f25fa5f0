#pragma once
// The lava pools that a lava leaves behind when its ground dies down: a
// glowing picture with its bubbling sound over each live pool area of the
// stage's spawn-effect map. The spawner adds the area with the picture and
// fades the picture out when the map announces the area's end.

#include <vector>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "framework/presentation/prefab.h"
#include "framework/sound/se_player.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp {
class MeshFader;
class SpriteAlphaController;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class FieldSpawnEffectMap;
class StageMapInfo;

// One pool picture.
class FieldGimmickLavaEffect : public engine::Component {
 public:
  static constexpr const char* LavaEffectSE = "SE_087";

  std::vector<engine::Ref<MeshFader>> faders;
  engine::Ref<SpriteAlphaController> alphaController;
  float fadeInDuration = 0.5f;
  engine::tween::Ease fadeInEaseType = engine::tween::Ease::Linear;
  float fadeOutDuration = 0.5f;
  engine::tween::Ease fadeOutEaseType = engine::tween::Ease::Linear;

  // From transparent to opaque; the pool's sound starts once it is shown.
  void FadeIn();
  // From the alpha it has to transparent; then its sound stops and it goes.
  void FadeOutAsDestroySelf();
  engine::rx::Observable<engine::rx::Unit> FadeInAsObservable();
  engine::rx::Observable<engine::rx::Unit> FadeOutAsObservable();
  void DisposeAudioSource();

  float FadeOutDuration() const { return fadeOutDuration; }
  bool HasSound() const { return static_cast<bool>(lavaEffectSEAudioSource); }

  void OnDestroy() override;
  static void Describe(engine::Describer<FieldGimmickLavaEffect>& d);

 private:
  engine::rx::Observable<engine::rx::Unit> FadeAlpha(float to, float duration, engine::tween::Ease ease);

  SEPlayer::HolderPtr lavaEffectSEAudioSource;
  engine::tween::Tween alphaTween;
  engine::rx::Disposables disposables{this};
};

class FieldGimmickLavaEffectSpawner : public engine::Component {
 public:
  struct EffectData {
    engine::Vec2i offset{0, 0};
    engine::Ref<FieldGimmickLavaEffect> effectObj;
  };

  // Pools smaller than 4 cells across, and the larger ones.
  Prefab effectPrefab_3;
  Prefab effectPrefab_5;

  // Once per scene: the pictures follow the announcements of the stage's pools.
  void Initialize(StageMapInfo& mapInfo, FieldSpawnEffectMap& spawnEffectMap);
  // Every play: every picture goes at once.
  void SetUp();
  // A new pool of `size` cells across centred on `center` for `duration`
  // seconds; the older pools it overlaps go.
  void SpawnEffectArea(engine::Vec2i center, engine::Vec3 pos, int size, float duration);
  void DestroyEffectObj(engine::Vec2i offset);

  const std::vector<EffectData>& EffectDataList() const { return effectDataList; }

  static void Describe(engine::Describer<FieldGimmickLavaEffectSpawner>& d);

 private:
  StageMapInfo* mapInfo = nullptr;
  FieldSpawnEffectMap* spawnEffectMap = nullptr;
  std::vector<EffectData> effectDataList;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
