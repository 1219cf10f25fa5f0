/*
 * Flies a collected seed from its place on the map to its end mark, and meanwhile tells the seed
 * counter how many seeds to hold back. A production calls MapSeedGetEffectStarter::Setup for an
 * effect of its own and later passes that effect to Play; each flight then has a routine that
 * waits for its timeline to end. The starter sums the holds of its living effects and settles,
 * clearing isRunning, when no flight and no hold is left. Smaller components place the counter's
 * mark, copy the map camera, bob and spin seeds, and play timelines by name.
 */
#include "framework/worldmap/map_seed_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "framework/worldmap/map_counters.h"

namespace CorvatApp::Harvest {

namespace {
// Waits for a timeline player to stop (or to be gone).
bool Stopped(const engine::Ref<engine::anim::TimelinePlayer>& d) {
  const engine::anim::TimelinePlayer* p = d.Get();
  return !p || !p->IsPlaying();
}
}  // namespace

// Turns the centre of the counter's screen rectangle into a world point at the set distance from
// the camera, so that something in the world can aim at a piece of the interface. On an early
// return the object stays where it was.
void MapSeedCounterPoint::Place() {
  const engine::Camera* camera = mapCamera.Get();
  const engine::ui::RectTransform* rect = counter.Get();
  if (!camera || !rect) return;
  const engine::ui::UiRect& s = rect->ScreenRect();
  if (s.width <= 0 || s.height <= 0) return;  // not laid out yet
  Object().SetPosition(camera->ScreenToWorldPoint(engine::Vec3(s.Center(), distance)));
}

void MapSeedCounterPoint::Describe(engine::Describer<MapSeedCounterPoint>& d) {
  d.Field("mapCamera", &MapSeedCounterPoint::mapCamera).Required();
  d.Field("counter", &MapSeedCounterPoint::counter).Required();
  d.Field("distance", &MapSeedCounterPoint::distance);
}

void MapEffectCamera::OnEnable() {
  // After the brain, which joined the cameras' stage when the map loaded.
  engine::anim::MotionSystem::Get().Add(*this, *this, engine::anim::MotionStage::Cameras);
  // Copies once right away, so the camera does not start out with the pose and lens it had when it
  // was last switched off.
  Follow();
}

void MapEffectCamera::OnDisable() {
  // Find may give null, unlike the Get used on enabling, so a motion system that is already gone
  // is left alone.
  if (auto* s = engine::anim::MotionSystem::Find()) s->Remove(*this);
}

// Copies the pose and the lens together: were either to differ, the same world point would land on
// different pixels in the two cameras.
void MapEffectCamera::Follow() {
  const engine::Camera* from = mapCamera.Get();
  auto* camera = GetComponent<engine::Camera>();
  if (!from || !camera) return;
  Object().SetPosition(from->Object().Position());
  Object().SetRotation(from->Object().Rotation());
  camera->orthographic = from->orthographic;
  camera->orthographicSize = from->orthographicSize;
  camera->fieldOfView = from->fieldOfView;
  camera->nearClip = from->nearClip;
  camera->farClip = from->farClip;
  camera->viewportRect = from->viewportRect;
}

// Both marks are set before the timeline starts, since the flight is drawn between them. They
// receive positions, not the objects themselves, so hiding the seed later does not disturb the end
// mark. Returns null when the object has no timeline player.
engine::anim::TimelinePlayer* MapSeedGetEffect::StartSeedGet(engine::SceneObject& seed, engine::Vec3 offset,
                                                             engine::SceneObject& endPosition,
                                                             MapKeyItemNumBoardView* board) {
  if (engine::SceneObject* s = startPositionTarget.Get()) s->SetPosition(seed.Position() + offset);
  if (engine::SceneObject* e = endPositionTarget.Get()) e->SetPosition(endPosition.Position());
  Object().SetActive(true);
  auto* director = GetComponent<engine::anim::TimelinePlayer>();
  if (director) {
    director->SetTime(0);
    director->Play();
  }
  // Hidden until Follow switches it on a frame later and puts it on the arc; otherwise it would
  // show for a frame where it last stood.
  if (engine::SpriteRenderer* picture = keyItemSprite.Get()) picture->SetEnabled(false);
  StartRoutine(Follow(&seed, board, director));
  return director;
}

// Runs once a frame until the timeline stops or is gone. The parameters are Refs, looked up again
// after each wait, because the seed, the board or the player may be destroyed in between.
engine::rx::Routine MapSeedGetEffect::Follow(engine::Ref<engine::SceneObject> seed,
                                             engine::Ref<MapKeyItemNumBoardView> board,
                                             engine::Ref<engine::anim::TimelinePlayer> director) {
  // The active flag of keyItemCountupWaitTime serves as a switch: while it is on and the timeline
  // plays, this effect holds one seed back from the counter.
  auto acting = [this, director]() {
    const engine::SceneObject* wait = keyItemCountupWaitTime.Get();
    return wait && wait->ActiveSelf() && !Stopped(director) ? 1 : 0;
  };
  SetHolding(acting(), board.Get());
  co_await engine::rx::NextFrame();
  while (!Stopped(director)) {
    if (engine::SpriteRenderer* picture = keyItemSprite.Get()) {
      picture->SetEnabled(true);
      // The timeline keeps the time; the picture rides an arc between the two
      // marks over its first four fifths, which the authored flight waits out.
      const engine::SceneObject* from = startPositionTarget.Get();
      const engine::SceneObject* to = endPositionTarget.Get();
      const engine::anim::TimelinePlayer* d = director.Get();
      if (from && to && d && d->Duration() > 0) {
        // For a timeline of 5 seconds the flight takes 4. At 2 seconds s is 0.5, which the easing
        // below leaves at 0.5, so the picture is halfway along and at the top of its arc, 1.5
        // units up.
        float s = std::clamp(d->Time() / (d->Duration() * 0.8f), 0.0f, 1.0f);
        // Eases in and out: the speed is zero at both ends, and 0 and 1 stay what they are.
        s = s * s * (3 - 2 * s);
        engine::Vec3 p = from->Position() + (to->Position() - from->Position()) * s;
        p.y += std::sin(s * 3.1415927f) * 1.5f;
        picture->Object().SetPosition(p);
      }
    }
    // The map's own seed goes dark once the picture has taken over.
    if (engine::SceneObject* s = seed.Get(); s && s->ActiveSelf()) s->SetActive(false);
    SetHolding(acting(), board.Get());
    co_await engine::rx::NextFrame();
  }
  SetHolding(0, board.Get());
}

// With a listener, a change is reported and the starter writes the sum of all effects to the
// board. Writing n directly in that case would overwrite what the other effects hold; that path is
// for an effect without a starter.
void MapSeedGetEffect::SetHolding(int n, MapKeyItemNumBoardView* board) {
  const bool changed = n != holding;
  holding = n;
  if (onHoldingChanged) {
    if (changed) onHoldingChanged();
  } else if (board) {
    board->SetActingKeyItemNum(n);
  }
}

void MapSeedGetEffect::Setup(MapKeyItemNumBoardView* board) {
  if (board) board->SetActingKeyItemNum(1);
}

void MapSeedGetEffect::Describe(engine::Describer<MapSeedGetEffect>& d) {
  d.Field("startPositionTarget", &MapSeedGetEffect::startPositionTarget).Required();
  d.Field("endPositionTarget", &MapSeedGetEffect::endPositionTarget).Required();
  d.Field("keyItemCountupWaitTime", &MapSeedGetEffect::keyItemCountupWaitTime).Required();
  d.Field("keyItemSprite", &MapSeedGetEffect::keyItemSprite);
}

// The caller should keep the returned effect and hand it to Play. Its hold lasts until a flight or
// a skipped seed releases it, and until then the starter does not settle and isRunning stays true.
// The result is null when there is no prefab or the prefab lacks the component.
MapSeedGetEffect* MapSeedGetEffectStarter::Setup() {
  isRunning = true;
  if (engine::Camera* cam = uiEffectCamera.Get()) cam->Object().SetActive(true);
  // Every production's seeds fly on an effect of their own, so that two
  // productions of one group never restart each other's flight.
  MapSeedGetEffect* effect = nullptr;
  if (mapSeedGetEffectPrefab) {
    engine::SceneObject& made = mapSeedGetEffectPrefab.Instantiate(Object().Parent());
    effect = made.GetComponentInChildren<MapSeedGetEffect>(true);
  }
  // The newest effect, which the Play overloads without an effect argument fall back on.
  mapSeedGetEffect = effect;
  // Drops the entries whose effects have been destroyed, so the list does not grow with each
  // production.
  std::erase_if(effects, [](const engine::Ref<MapSeedGetEffect>& e) { return !e; });
  if (effect) {
    // Captures a Ref instead of a plain pointer, since the effect is an object of its own and may
    // still report after the starter is gone.
    effect->onHoldingChanged = [self = engine::Ref<MapSeedGetEffectStarter>(this)] {
      if (MapSeedGetEffectStarter* starter = self.Get()) starter->UpdateActing();
    };
    // The counter holds the seed back while the production's delays run.
    effect->SetHoldingForSetup();
    effects.emplace_back(effect);
  }
  UpdateActing();
  return effect;
}

int MapSeedGetEffectStarter::Held() const {
  int held = 0;
  for (const auto& e : effects)
    if (const MapSeedGetEffect* effect = e.Get()) held += effect->Holding();
  return held;
}

void MapSeedGetEffectStarter::UpdateActing() {
  if (MapKeyItemNumBoardView* board = mapKeyItemNumBoardView.Get()) board->SetActingKeyItemNum(Held());
}

engine::SceneObject* MapSeedGetEffectStarter::FindSeed(const std::string& seedName) const {
  for (const auto& s : mapSeeds)
    if (engine::SceneObject* o = s.Get(); o && o->Name() == seedName) return o;
  return nullptr;
}

void MapSeedGetEffectStarter::Play(const std::string& seedName, engine::Vec3 offset) {
  Play(seedName, offset, mapSeedGetEffect.Get());
}

void MapSeedGetEffectStarter::Play(engine::SceneObject& seed, engine::Vec3 offset) {
  Play(seed, offset, mapSeedGetEffect.Get());
}

void MapSeedGetEffectStarter::Play(const std::string& seedName, engine::Vec3 offset, MapSeedGetEffect* effect) {
  engine::SceneObject* seed = FindSeed(seedName);
  if (!seed) {
    // A production naming a seed the map lacks would keep the controls shut
    // for good; it skips the seed and lets the starter settle.
    engine::Log::Warning("map: no seed named '{}'", seedName);
    if (effect) effect->ReleaseHolding();
    // If another seed still flies or is held, settling is left to the WaitStop that ends last.
    if (flying == 0 && Held() == 0) Settle();
    return;
  }
  Play(*seed, offset, effect);
}

void MapSeedGetEffectStarter::Play(engine::SceneObject& seed, engine::Vec3 offset, MapSeedGetEffect* effect) {
  isRunning = true;
  // A seed may carry its own end point among its children; without one the flight ends at the
  // seed's own position.
  auto* end = seed.GetComponentInChildren<MapSeedGetEffectEndPoint>(true);
  engine::anim::TimelinePlayer* director =
      effect ? effect->StartSeedGet(seed, offset, end ? end->Object() : seed, mapKeyItemNumBoardView.Get()) : nullptr;
  // Counted before the routine starts, because WaitStop takes one off again, and with a null
  // player it has nothing to wait for.
  ++flying;
  StartRoutine(WaitStop(director, effect));
}

engine::rx::Routine MapSeedGetEffectStarter::WaitStop(engine::Ref<engine::anim::TimelinePlayer> director,
                                                      engine::Ref<MapSeedGetEffect> effect) {
  // The lambda points at the parameter, which lives in the routine's frame for as long as the wait
  // does. A null or destroyed player counts as stopped.
  co_await engine::rx::WaitUntil([d = &director] { return Stopped(*d); });
  if (engine::anim::TimelinePlayer* p = director.Get()) p->Object().SetActive(false);
  // Must come before the test below, or this flight's own hold could keep the starter from
  // settling.
  if (MapSeedGetEffect* e = effect.Get()) e->ReleaseHolding();
  // Done when no seed flies and no production's seed is still to come.
  if (--flying > 0 || Held() > 0) co_return;
  Settle();
}

void MapSeedGetEffectStarter::Settle() {
  if (engine::Camera* cam = uiEffectCamera.Get()) cam->Object().SetActive(false);
  UpdateActing();
  isRunning = false;
}

void MapSeedGetEffectStarter::Describe(engine::Describer<MapSeedGetEffectStarter>& d) {
  d.Field("mapSeeds", &MapSeedGetEffectStarter::mapSeeds);
  d.Field("uiEffectCamera", &MapSeedGetEffectStarter::uiEffectCamera);
  d.Field("mapSeedGetEffectPrefab", &MapSeedGetEffectStarter::mapSeedGetEffectPrefab).Required();
  d.Field("mapKeyItemNumBoardView", &MapSeedGetEffectStarter::mapKeyItemNumBoardView);
}

// A triangle wave centred on 0 that takes duration for one full cycle. With length 2 and duration
// 4 it gives -1 at time 0, 0 at 1, 1 at 2, 0 at 3 and -1 again at 4. The early return also keeps a
// zero from reaching the divisions.
float SeedPositionFollower::Offset(float time, float length, float duration) {
  if (length <= 0 || duration <= 0) return 0;
  float t = std::fmod(2 * time * length / duration, 2 * length);
  // fmod keeps the sign of its first argument, so a negative time has to be shifted into the
  // cycle.
  if (t < 0) t += 2 * length;
  const float pingPong = t <= length ? t : 2 * length - t;
  return pingPong - length / 2;
}

void SeedPositionFollower::OnStart() {
  if (engine::SceneObject* t = target.Get()) {
    Object().SetPosition(t->Position());
    // Starting elsewhere in the cycle lets seeds with equal settings bob out of step.
    pingPongSumTime = pingPongStartTime;
  }
}

void SeedPositionFollower::OnUpdate() {
  engine::SceneObject* t = target.Get();
  if (!t) return;
  pingPongSumTime += engine::Time::Delta();
  // Built afresh from the target's position each frame instead of added to the last one, so the
  // seed follows a moving target and the bobbing does not drift.
  Object().SetPosition(t->Position() + engine::Vec3(0, Offset(pingPongSumTime, pingPongLength, pingPongDuration), 0));
}

void SeedPositionFollower::Describe(engine::Describer<SeedPositionFollower>& d) {
  d.Field("target", &SeedPositionFollower::target);
  d.Field("pingPongStartTime", &SeedPositionFollower::pingPongStartTime);
  d.Field("pingPongLength", &SeedPositionFollower::pingPongLength);
  d.Field("pingPongDuration", &SeedPositionFollower::pingPongDuration);
}

void SeedRotator::OnUpdate() {
  // Around the seed's own up axis, so a tilted seed spins like a coin on edge.
  const engine::Quat turn = glm::angleAxis(glm::radians(speed * engine::Time::Delta()), engine::Vec3(0, 1, 0));
  Object().SetLocalRotation(Object().LocalRotation() * turn);
}

engine::anim::TimelinePlayer* MapTimelineEventStarter::Find(const std::string& directorName) const {
  for (const auto& d : directors)
    if (engine::anim::TimelinePlayer* p = d.Get(); p && p->Object().Name() == directorName) return p;
  return nullptr;
}

void MapTimelineEventStarter::Play(const std::string& directorName) {
  // A name that matches no director does nothing and leaves isRunning as it was.
  if (engine::anim::TimelinePlayer* p = Find(directorName)) Play(*p);
}

void MapTimelineEventStarter::Play(engine::anim::TimelinePlayer& director) {
  isRunning = true;
  director.Object().SetActive(true);
  director.Play();
  StartRoutine(WaitStop(&director));
}

engine::rx::Routine MapTimelineEventStarter::WaitStop(engine::Ref<engine::anim::TimelinePlayer> director) {
  // A director destroyed midway also ends the wait, so isRunning is still cleared.
  co_await engine::rx::WaitUntil([d = &director] { return Stopped(*d); });
  if (engine::anim::TimelinePlayer* p = director.Get()) p->Object().SetActive(false);
  isRunning = false;
}

void MapTimelineEventStarter::Describe(engine::Describer<MapTimelineEventStarter>& d) {
  d.Field("directors", &MapTimelineEventStarter::directors);
}

}  // namespace CorvatApp::Harvest
