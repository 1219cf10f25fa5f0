#pragma once
// The seeds of the map and the effect that collects one: a timeline carries a
// seed picture from the seed's place to the seed counter while the seed model
// vanishes, and the counter counts it when the picture lands; a camera of its
// own draws the flight over the map and its counters. Also the seed models'
// bob and turn, and a player of named map timelines.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/motion_system.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

class MapKeyItemNumBoardView;

class MapSeedGetEffectEndPoint : public engine::Component {
 public:
  static void Describe(engine::Describer<MapSeedGetEffectEndPoint>&) {}
};

// Keeps its object where the map's camera shows the seed counter, `distance`
// in front of the camera, so that a seed's flight ends on the counter however
// the screen is shaped. The production holds its shot while the seed flies.
class MapSeedCounterPoint : public engine::Component {
 public:
  engine::Ref<engine::Camera> mapCamera;
  engine::Ref<engine::ui::RectTransform> counter;
  float distance = 20;

  void OnLateUpdate() override { Place(); }
  void Place();
  static void Describe(engine::Describer<MapSeedCounterPoint>& d);
};

// The camera of the seed-get effect shows the flight as the map's camera
// would, over the map and its counters: each frame, once the camera brain has
// moved the map's camera, it takes that camera's place and lens.
class MapEffectCamera : public engine::Component, private engine::anim::Animated {
 public:
  engine::Ref<engine::Camera> mapCamera;

  void OnEnable() override;
  void OnDisable() override;
  void Follow();
  static void Describe(engine::Describer<MapEffectCamera>& d) {
    d.Field("mapCamera", &MapEffectCamera::mapCamera).Required();
  }

 private:
  void Advance(float, float) override { Follow(); }
};

class MapSeedGetEffect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> startPositionTarget;
  engine::Ref<engine::SceneObject> endPositionTarget;
  engine::Ref<engine::SceneObject> keyItemCountupWaitTime;
  engine::Ref<engine::SpriteRenderer> keyItemSprite;

  engine::anim::TimelinePlayer* StartSeedGet(engine::SceneObject& seed, engine::Vec3 offset,
                                             engine::SceneObject& endPosition, MapKeyItemNumBoardView* board);
  void Setup(MapKeyItemNumBoardView* board);
  // 1 while this effect holds its seed back from the counter, else 0.
  int Holding() const { return holding; }
  // Set by the starter, which sums the holds of all its effects into the
  // counter; without it the effect writes its own hold to the counter.
  std::function<void()> onHoldingChanged;
  // Its production is set up: the seed is held back until it has flown.
  void SetHoldingForSetup() { SetHolding(1, nullptr); }
  // Its seed will not fly.
  void ReleaseHolding() { SetHolding(0, nullptr); }
  static void Describe(engine::Describer<MapSeedGetEffect>& d);

 private:
  engine::rx::Routine Follow(engine::Ref<engine::SceneObject> seed, engine::Ref<MapKeyItemNumBoardView> board,
                             engine::Ref<engine::anim::TimelinePlayer> director);
  void SetHolding(int n, MapKeyItemNumBoardView* board);
  int holding = 0;
};

class MapSeedGetEffectStarter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> mapSeeds;
  engine::Ref<engine::Camera> uiEffectCamera;
  Prefab mapSeedGetEffectPrefab;
  engine::Ref<MapKeyItemNumBoardView> mapKeyItemNumBoardView;

  bool IsRunning() const { return isRunning; }
  // Makes the effect of one production, which its seeds then play on, and
  // holds one seed back on the counter until it lands.
  MapSeedGetEffect* Setup();
  engine::SceneObject* FindSeed(const std::string& seedName) const;
  // On the effect of the latest Setup.
  void Play(const std::string& seedName, engine::Vec3 offset);
  void Play(engine::SceneObject& seed, engine::Vec3 offset);
  // On the effect that a production's Setup made.
  void Play(const std::string& seedName, engine::Vec3 offset, MapSeedGetEffect* effect);
  void Play(engine::SceneObject& seed, engine::Vec3 offset, MapSeedGetEffect* effect);
  // Each stop of that timeline player.
  static engine::rx::Observable<engine::rx::Unit> OnStopesAsObservable(const engine::anim::TimelinePlayer& director) {
    return director.Stopped();
  }

  static void Describe(engine::Describer<MapSeedGetEffectStarter>& d);

 private:
  engine::rx::Routine WaitStop(engine::Ref<engine::anim::TimelinePlayer> director,
                               engine::Ref<MapSeedGetEffect> effect);
  int Held() const;
  void UpdateActing();
  void Settle();
  engine::Ref<MapSeedGetEffect> mapSeedGetEffect;
  std::vector<engine::Ref<MapSeedGetEffect>> effects;
  bool isRunning = false;
  int flying = 0;
};

class SeedPositionFollower : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float pingPongStartTime = 0;
  float pingPongLength = 0.3f;
  float pingPongDuration = 2;

  // The bob above the target at a running time.
  static float Offset(float time, float length, float duration);
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<SeedPositionFollower>& d);

 private:
  float pingPongSumTime = 0;
};

class SeedRotator : public engine::Component {
 public:
  float speed = 45;
  void OnUpdate() override;
  static void Describe(engine::Describer<SeedRotator>& d) { d.Field("speed", &SeedRotator::speed); }
};

class MapTimelineEventStarter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::anim::TimelinePlayer>> directors;

  bool IsRunning() const { return isRunning; }
  engine::anim::TimelinePlayer* Find(const std::string& directorName) const;
  // Each stop of that timeline player.
  static engine::rx::Observable<engine::rx::Unit> OnStopesAsObservable(const engine::anim::TimelinePlayer& director) {
    return director.Stopped();
  }
  void Play(const std::string& directorName);
  void Play(engine::anim::TimelinePlayer& director);
  static void Describe(engine::Describer<MapTimelineEventStarter>& d);

 private:
  engine::rx::Routine WaitStop(engine::Ref<engine::anim::TimelinePlayer> director);
  bool isRunning = false;
};

}  // namespace CorvatApp::Harvest
