/*
 * Plays the map's pending productions: it picks those due under the saved progress and runs their
 * camera rides, tweens, effects, sounds and seed flights. OnStart first hides models according to
 * what has already played, then CheckProduction gathers the due list and starts two routines, one
 * waiting for the sounds and one playing the list in groups of equal priority. The routines meet
 * through isSoundLoading, runningProductionCount and isRunning, so each is set before the routine
 * that depends on it starts. Names of started productions go into the save data, which decides
 * what is hidden on the next start.
 */
#include "framework/worldmap/map_production.h"

#include <algorithm>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/achievement/achievement_service.h"
#include "framework/debug_game_data.h"
#include "framework/presentation/tween_enum_names.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_seed_effect.h"

namespace CorvatApp::Harvest {

namespace {
// How long the sounds of the productions may take to load before they play without them.
constexpr float kSoundLoadTimeout = 5;
}  // namespace

// ---- data ----

void MapConditionData::TweenAnimationData::Describe(engine::Describer<TweenAnimationData>& d) {
  d.Field("targetName", &TweenAnimationData::targetName);
  d.Field("animationName", &TweenAnimationData::animationName);
  // Counted from the previous item of the same list, not from the start of the production; the
  // event procs add the delays up.
  d.Field("delay", &TweenAnimationData::delay);
}
void MapConditionData::EffectSpawnData::Describe(engine::Describer<EffectSpawnData>& d) {
  d.Field("targetName", &EffectSpawnData::targetName);
  d.Field("effectName", &EffectSpawnData::effectName);
  d.Field("offset", &EffectSpawnData::offset);
  d.Field("delay", &EffectSpawnData::delay);
}
void MapConditionData::SoundEffectData::Describe(engine::Describer<SoundEffectData>& d) {
  d.Field("soundName", &SoundEffectData::soundName);
  d.Field("delay", &SoundEffectData::delay);
}
void MapConditionData::SeedGetEffectData::Describe(engine::Describer<SeedGetEffectData>& d) {
  d.Field("seedName", &SeedGetEffectData::seedName);
  d.Field("offset", &SeedGetEffectData::offset);
  d.Field("delay", &SeedGetEffectData::delay);
}
void MapConditionData::CameraControlData::Describe(engine::Describer<CameraControlData>& d) {
  d.Field("followTargetName", &CameraControlData::followTargetName);
  d.Field("followSpeed", &CameraControlData::followSpeed);
  d.Field("productionWaitTime", &CameraControlData::productionWaitTime);
  d.Field("camaraReturnWaitTime", &CameraControlData::camaraReturnWaitTime);
}

// The asset name is also the key under which a production is recorded as finished, so renaming the
// asset makes a played production look unplayed.
std::string MapConditionData::Name() const {
  return AssetName();
}

// Copies the plain values out of the asset so that the selection and sorting functions can work on
// conditions alone.
ProductionCondition MapConditionData::Condition() const {
  ProductionCondition c;
  c.name = Name();
  c.mapIndex = mapIndex;
  c.mapProgress = mapProgress;
  c.areaIndex = areaIndex;
  c.totalStarCount = totalStarCount;
  c.areaStarCount = areaStarCount;
  c.seedFlag = seedFlag;
  c.totalSeedCount = totalSeedCount;
  c.priority = priority;
  c.isMainMapOnly = isMainMapOnly;
  // There is no separate flag for a ride: an empty follow target means none, and ProductionProc
  // makes the same test.
  c.hasCameraRide = !cameraControlData.followTargetName.empty();
  return c;
}

void MapConditionData::Describe(engine::Describer<MapConditionData>& d) {
  d.Field("isSequenceTweenAnimation", &MapConditionData::isSequenceTweenAnimation);
  d.Field("tweenAnimationData", &MapConditionData::tweenAnimationData);
  d.Field("effectSpawnData", &MapConditionData::effectSpawnData);
  d.Field("soundEffectData", &MapConditionData::soundEffectData);
  d.Field("seedGetEffectData", &MapConditionData::seedGetEffectData);
  d.Field("cameraControlData", &MapConditionData::cameraControlData);
  d.Field("isNonDisplayAtOpened", &MapConditionData::isNonDisplayAtOpened);
  d.Field("mapIndex", &MapConditionData::mapIndex);
  d.Field("mapProgress", &MapConditionData::mapProgress);
  d.Field("areaIndex", &MapConditionData::areaIndex);
  d.Field("totalStarCount", &MapConditionData::totalStarCount);
  d.Field("areaStarCount", &MapConditionData::areaStarCount);
  d.Field("seedFlag", &MapConditionData::seedFlag);
  d.Field("totalSeedCount", &MapConditionData::totalSeedCount);
  d.Field("priority", &MapConditionData::priority);
  d.Field("isMainMapOnly", &MapConditionData::isMainMapOnly);
}

void MapConditionListData::Describe(engine::Describer<MapConditionListData>& d) {
  d.Field("conditionData", &MapConditionListData::conditionData);
}

void MapAreaData::AreaData::Describe(engine::Describer<AreaData>& d) {
  d.Field("stageIndexLowerLimit", &AreaData::stageIndexLowerLimit);
  d.Field("stageIndexUpperLimit", &AreaData::stageIndexUpperLimit);
}
void MapAreaData::Describe(engine::Describer<MapAreaData>& d) {
  d.Field("areaData", &MapAreaData::areaData);
}

void MapTweenAnimationData::Describe(engine::Describer<MapTweenAnimationData>& d) {
  d.Field("tweenName", &MapTweenAnimationData::tweenName);
  // Written tweenType: "type" names the asset's own type in its file.
  d.Field("tweenType", &MapTweenAnimationData::type);
  d.Field("duration", &MapTweenAnimationData::duration);
  d.Field("easeType", &MapTweenAnimationData::easeType);
  d.Field("loopCount", &MapTweenAnimationData::loopCount);
  d.Field("loopType", &MapTweenAnimationData::loopType);
  d.Field("isToPlacement", &MapTweenAnimationData::isToPlacement);
  d.Field("value", &MapTweenAnimationData::value);
  d.Field("rotateMode", &MapTweenAnimationData::rotateMode);
}

// Skips empty entries and returns the first match, so a second tween with the same name is
// unreachable by name.
const MapTweenAnimationData* MapTweenAnimationListData::Find(const std::string& name) const {
  for (const MapTweenAnimationData* t : tweenAnimationData)
    if (t && t->tweenName == name) return t;
  return nullptr;
}
void MapTweenAnimationListData::Describe(engine::Describer<MapTweenAnimationListData>& d) {
  d.Field("tweenAnimationData", &MapTweenAnimationListData::tweenAnimationData);
}

// ---- repositories ----

void MapModelRepository::Fill() {
  // The hierarchy is walked once, on the first Find. Objects created or renamed afterwards are not
  // found under their new names.
  if (filled) return;
  filled = true;
  repository.reserve(1000);
  // The roots themselves are not entered, just what lies below them.
  for (auto& root : modelRoots)
    if (engine::SceneObject* r = root.Get())
      for (std::size_t i = 0; i < r->ChildCount(); ++i)
        Enter(r->Child(i));
}

// Walks depth first, so for a repeated name a parent beats its descendants, and everything under
// an earlier sibling beats a later sibling.
void MapModelRepository::Enter(engine::SceneObject& o) {
  repository.try_emplace(o.Name(), &o);  // the first of a name wins
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    Enter(o.Child(i));
}

engine::SceneObject* MapModelRepository::Find(const std::string& modelName) {
  Fill();
  auto it = repository.find(modelName);
  // The name stays in the table after its object is gone, so an empty Ref counts as not found too.
  if (it == repository.end() || !it->second) {
    engine::Log::Info("NotFound Model : {}", modelName);
    return nullptr;
  }
  return it->second.Get();
}

void MapModelRepository::Describe(engine::Describer<MapModelRepository>& d) {
  d.Field("modelRoots", &MapModelRepository::modelRoots);
}

// The result points into effectPrefabs and is valid just as long as that list is unchanged; a
// caller that needs it later must copy the Prefab.
const Prefab* MapEffectRepository::Find(const std::string& prefabName) const {
  for (const Prefab& p : effectPrefabs)
    if (const engine::SceneObject* s = p.Source(); s && s->Name() == prefabName) return &p;
  return nullptr;
}

void MapEffectRepository::Describe(engine::Describer<MapEffectRepository>& d) {
  d.Field("effectPrefabs", &MapEffectRepository::effectPrefabs);
}

// ---- the production player ----

bool MapModelProduction::IsRunning() const {
  const MapSeedGetEffectStarter* seeds = mapSeedGetEffectStarter.Get();
  // Seeds can still be flying after the production routine has ended, so both have to be idle
  // before the map counts as idle.
  return isRunning || (seeds && seeds->IsRunning());
}

// Null with no cameras, the single one with one, and with two or more the one at
// currentCameraIndex, which switches between 0 and 1.
engine::camera::VirtualCamera* MapModelProduction::ProductionCamera() const {
  if (productionCameras.size() < 2) return productionCameras.empty() ? nullptr : productionCameras[0].Get();
  return productionCameras[currentCameraIndex].Get();
}

// With fewer than two cameras there is no other one to lower, hence null.
engine::camera::VirtualCamera* MapModelProduction::PrevProductionCamera() const {
  if (productionCameras.size() < 2) return nullptr;
  return productionCameras[1 - currentCameraIndex].Get();
}

void MapModelProduction::OnStart() {
  isCheckedProduction = false;
  currentCameraIndex = 0;
  // Read before any ride raises a priority. This value of the first camera is later given to all
  // production cameras when the view returns.
  if (engine::camera::VirtualCamera* cam = ProductionCamera()) productionCameraPriorityOrigin = cam->Priority();
  if (engine::camera::CameraBrain* brain = cameraBrain.Get()) defaultCameraSpeedOrigin = brain->DefaultBlendTime();
  // Must come before CheckProduction: hiding relies on the finished list as it stood on arrival,
  // and the routine started there adds names to that list.
  CheckModelActivity();
  CheckProduction();
  if (engine::Engine::Get().IsDevelopment())
    if (DebugGameData* debug = DebugGameData::Instance())
      debug->OnDebugFinishProductionAsObservable().Subscribe(Lifetime(), [this](int) { DebugFinishProduction(); });
}

ProgressCounts MapModelProduction::CalculateStarAndSeedCount() const {
  GameDataRepository* progress = GameDataRepository::Instance();
  std::vector<AreaLimits> areas;
  if (mapAreaData)
    for (const auto& a : mapAreaData->areaData)
      areas.push_back({a.stageIndexLowerLimit, a.stageIndexUpperLimit});
  // Without save data the counts are taken from empty lists, but still with the configured areas.
  if (!progress) return CountProgress({}, {}, areas);
  return CountProgress(progress->StarCount(), progress->KeyItemFlag(), areas);
}

void MapModelProduction::AddListProduction(const std::vector<const MapConditionData*>& conditionData,
                                           std::vector<const MapConditionData*>& addList,
                                           const ProgressCounts& counts) const {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  std::vector<ProductionCondition> list;
  list.reserve(conditionData.size());
  // An empty entry is replaced by a default condition rather than skipped, because DueProductions
  // returns positions and position i must mean the same entry in both lists. The null test below
  // then drops it.
  for (const MapConditionData* c : conditionData)
    list.push_back(c ? c->Condition() : ProductionCondition{});
  ProgressView view{progress->GameProgress(), progress->KeyItemFlag(), progress->FinishedMapProductionName(),
                    progress->SelectMapIndex(), &counts};
  for (std::size_t i : DueProductions(list, view))
    if (conditionData[i]) addList.push_back(conditionData[i]);
}

// Expects a list without null entries, which AddListProduction guarantees; PreLoadSound and
// ProductionProc rely on the same.
bool MapModelProduction::CheckFindSeedGetEffect(const std::vector<const MapConditionData*>& list) {
  return std::any_of(list.begin(), list.end(), [](auto* c) { return !c->seedGetEffectData.empty(); });
}

std::vector<std::string> MapModelProduction::PreLoadSound(const std::vector<const MapConditionData*>& list) {
  std::vector<std::string> names;
  SEPlayer* se = SEPlayer::Instance();
  for (const MapConditionData* c : list)
    for (const auto& s : c->soundEffectData) {
      // Names may repeat, since the wait merely asks whether each one is present.
      names.push_back(s.soundName);
      if (se) se->LoadAudioClip(s.soundName);
    }
  return names;
}

engine::rx::Routine MapModelProduction::WaitAllSoundLoaded(std::vector<std::string> names) {
  // A clip that never loads (a sound bundle that never arrives) would hold
  // the map shut for good: after a while the productions play without it.
  float waited = 0;
  for (;;) {
    co_await engine::rx::NextFrame();
    // Unscaled time keeps the timeout running even if game time is slowed or stopped.
    waited += engine::Time::UnscaledDelta();
    SEPlayer* se = SEPlayer::Instance();
    // An empty name list counts as loaded, so a map without production sounds passes on the first
    // check, one frame in. A missing sound player does the same.
    const bool loaded = !se || std::all_of(names.begin(), names.end(),
                                           [se](const std::string& n) { return se->AudioClips().contains(n); });
    if (loaded) break;
    if (waited > kSoundLoadTimeout) {
      engine::Log::Warning("map: the production sounds did not load; they are skipped");
      break;
    }
  }
  // Reached after success and after the timeout alike; ProductionProc is held until this is
  // cleared.
  isSoundLoading = false;
}

void MapModelProduction::CheckModelActivity() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress || !mapConditionListData) return;
  const auto& finished = progress->FinishedMapProductionName();
  // The culling mark is made invalid even when the object was already inactive, as the two states
  // are separate.
  auto hide = [](engine::SceneObject* o) {
    if (!o) return;
    if (o->ActiveSelf()) o->SetActive(false);
    if (auto* mark = o->GetComponent<MapObjectCulling>()) mark->SetIsValid(false);
  };
  for (const MapConditionData* c : mapConditionListData->conditionData) {
    if (!c) continue;
    const bool played = std::find(finished.begin(), finished.end(), c->Name()) != finished.end();
    // Models are hidden when the two values agree. With the flag false and the production
    // unplayed, the model waits to be revealed; with the flag true and the production played, it
    // stays away afterwards. In the two mixed cases it is left as it is.
    if (c->isNonDisplayAtOpened != played) continue;
    if (MapModelRepository* models = mapModelRepository.Get())
      for (const auto& t : c->tweenAnimationData)
        hide(models->Find(t.targetName));
    if (MapSeedGetEffectStarter* seeds = mapSeedGetEffectStarter.Get())
      for (const auto& s : c->seedGetEffectData)
        hide(seeds->FindSeed(s.seedName));
  }
}

void MapModelProduction::CheckProduction() {
  // Raised even if nothing turns out to be due; ProductionProc clears it at its end, so
  // IsRunning() is true from here until then.
  isRunning = true;
  ProgressCounts counts = CalculateStarAndSeedCount();
  std::vector<const MapConditionData*> due;
  if (mapConditionListData) AddListProduction(mapConditionListData->conditionData, due, counts);
  isFindSeedGetEffect = CheckFindSeedGetEffect(due);
  std::vector<std::string> sounds = PreLoadSound(due);
  // Has to be set before the two routines start: the first clears it and the second polls it.
  isSoundLoading = true;
  StartRoutine(WaitAllSoundLoaded(std::move(sounds)));
  // The due list is moved away here, so the seed check and the sound names must be taken from it
  // beforehand.
  StartRoutine(ProductionProc(std::move(due), counts.totalSeedCount));
  isCheckedProduction = true;
}

// The list is taken by value because the routine suspends and outlives the call that started it.
engine::rx::Routine MapModelProduction::ProductionProc(std::vector<const MapConditionData*> list, int seedCount) {
  while (isSoundLoading)
    co_await engine::rx::NextFrame();
  std::vector<ProductionCondition> conditions;
  conditions.reserve(list.size());
  for (const MapConditionData* c : list)
    conditions.push_back(c->Condition());
  // Starts as 0, 1, 2 and so on; after sorting, each entry is a position valid in both list and
  // conditions.
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::vector<std::size_t> sorted = SortByPriority(conditions, order);
  GameDataRepository* progress = GameDataRepository::Instance();
  // The inner loop does the advancing. With sorted priorities 1, 1, 2 the first pass starts two
  // productions together and waits for both, and the second pass starts the third.
  for (std::size_t at = 0; at < sorted.size();) {
    const int group = conditions[sorted[at]].priority;
    for (; at < sorted.size() && conditions[sorted[at]].priority == group; ++at) {
      const bool restore = IsRestoreCamera(conditions, sorted, at);
      const MapConditionData* c = list[sorted[at]];
      ++runningProductionCount;
      StartRoutine(ProductionProc(c, restore));
      // Recorded right after the start rather than at the end, so a production cut short by
      // leaving the map still counts as played.
      if (progress) progress->FinishMapProduction(c->Name());
    }
    co_await engine::rx::WaitUntil([this] { return runningProductionCount == 0; });
  }
  if (SceneSequencer* sequencer = SceneSequencer::Instance()) {
    // Seed achievements are considered just when the player arrives from the Result scene. The
    // count was taken in CheckProduction, before anything played.
    const auto& prev = sequencer->PrevSceneNames();
    if (std::find(prev.begin(), prev.end(), "Result") != prev.end()) UnlockSeedGetAchievementProc(seedCount);
  }
  if (!list.empty() && progress) progress->FinishAllMapProduction();
  isRunning = false;
}

// Plays one production: an optional camera ride, then all its steps, then an optional ride back.
// The condition is a plain pointer used across every wait, so the asset must stay loaded until the
// routine ends.
engine::rx::Routine MapModelProduction::ProductionProc(const MapConditionData* condition, bool isRestoreCamera) {
  // The count was raised when the group started it, so the group waits for it.
  engine::Log::Info("StartProduction : {} ({})", condition->Name(), runningProductionCount);
  bool isRestore = false;
  const auto& cam = condition->cameraControlData;
  if (!cam.followTargetName.empty()) {
    co_await engine::rx::NextFrame();
    engine::SceneObject* target = mapModelRepository ? mapModelRepository->Find(cam.followTargetName) : nullptr;
    if (target) {
      // Raises one camera, lowers the other and then switches the index, so consecutive rides
      // alternate. From index 0, camera 0 is raised and camera 1 lowered; the next ride does the
      // reverse. Switching earlier would make both lookups return the wrong camera.
      if (engine::camera::VirtualCamera* c = ProductionCamera()) {
        c->SetFollow(target);
        c->SetPriority(productionCameraPriority);
      }
      // Despite its name, followSpeed is a time: it sets the blend duration and is then waited out
      // in seconds, so a larger value gives a slower ride.
      if (engine::camera::CameraBrain* brain = cameraBrain.Get()) brain->SetDefaultBlendTime(cam.followSpeed);
      if (engine::camera::VirtualCamera* prev = PrevProductionCamera())
        prev->SetPriority(productionCameraPriorityOrigin);
      if (productionCameras.size() >= 2) currentCameraIndex = 1 - currentCameraIndex;
      isRestore = isRestoreCamera;
      co_await engine::rx::WaitSeconds(cam.followSpeed);
      co_await engine::rx::WaitSeconds(cam.productionWaitTime);
    } else {
      // A ride to a model the map lacks is left out; the steps still play.
      isRestore = false;
    }
  }
  // Each call schedules its steps at once and returns the summed delay of its list. If the tweens
  // add up to 1.0 and the sounds to 2.0, the wait is 2.0. This is when the last step starts, not
  // when its animation ends.
  const float wait = std::max({0.0f, TweenAnimationEventProc(*condition), EffectSpawnEventProc(*condition),
                               SoundEffectEventProc(*condition), SeedGetEffectProc(*condition)});
  co_await engine::rx::WaitSeconds(wait);
  if (isRestore) {
    co_await engine::rx::WaitSeconds(cam.camaraReturnWaitTime);
    // Resets all listed cameras, not just the last one used, since earlier productions may have
    // left another one following a model.
    for (auto& c : productionCameras)
      if (engine::camera::VirtualCamera* v = c.Get()) {
        v->SetFollow(nullptr);
        v->SetPriority(productionCameraPriorityOrigin);
      }
    // The blend back still uses followSpeed; the default blend time returns after it, otherwise
    // the ride home would run at the default pace.
    co_await engine::rx::WaitSeconds(cam.followSpeed);
    if (engine::camera::CameraBrain* brain = cameraBrain.Get()) brain->SetDefaultBlendTime(defaultCameraSpeedOrigin);
  }
  // Lowered last, so the next group does not start until this production's camera has returned.
  --runningProductionCount;
  engine::Log::Info("FinishProduction : {} ({})", condition->Name(), runningProductionCount);
}

engine::tween::Tween MapModelProduction::MakeTween(engine::SceneObject& model, const MapTweenAnimationData& t) {
  using Type = MapTweenAnimationData::TweenType;
  switch (t.type) {
    case Type::Scale: {
      engine::Vec3 end = t.value;
      if (t.isToPlacement) {
        // The placed value has to be read before it is overwritten. With a placed scale of 1 and a
        // value of 0, the model jumps to 0 and grows back to 1; without isToPlacement it shrinks
        // from its current scale to 0. Rotate and Move follow the same pattern.
        end = model.LocalScale();
        model.SetLocalScale(t.value);
      }
      return engine::tween::Scale(model, end, t.duration);
    }
    case Type::Rotate: {
      engine::Vec3 end = t.value;
      if (t.isToPlacement) {
        end = model.LocalEuler();
        model.SetLocalEuler(t.value);
      }
      return engine::tween::LocalRotate(model, end, t.duration, t.rotateMode);
    }
    case Type::Move: {
      engine::Vec3 end = t.value;
      if (t.isToPlacement) {
        end = model.LocalPosition();
        model.SetLocalPosition(t.value);
      }
      return engine::tween::LocalMove(model, end, t.duration);
    }
  }
  return {};
}

float MapModelProduction::TweenAnimationEventProc(const MapConditionData& c) {
  float at = 0;
  for (const auto& item : c.tweenAnimationData) {
    // Added before the lookups, so a skipped step still shifts the later ones. Delays 0.5, 1.0 and
    // 0.25 start at 0.5, 1.5 and 1.75, even if the second step has no model.
    at += item.delay;
    engine::SceneObject* model = mapModelRepository ? mapModelRepository->Find(item.targetName) : nullptr;
    const MapTweenAnimationData* t =
        tweenAnimationListData ? tweenAnimationListData->Find(item.animationName) : nullptr;
    if (!model || !t) {
      // A step naming what the map lacks is left out; the production goes on.
      if (!t) engine::Log::Warning("map: no tween named '{}'", item.animationName);
      continue;
    }
    // The model is switched on now, not when its delay has passed. MakeTween also applies a
    // placement tween's starting value now, so the model waits in that pose.
    if (!model->ActiveSelf()) model->SetActive(true);
    engine::tween::Tween tween = MakeTween(*model, *t);
    if (c.isSequenceTweenAnimation) {
      engine::tween::Tween seq = engine::tween::Sequence(this);
      seq.Append(tween);
      seq.SetEase(t->easeType).SetLoops(t->loopCount, t->loopType).SetDelay(at);
    } else {
      tween.SetEase(t->easeType).SetLoops(t->loopCount, t->loopType).SetDelay(at);
    }
  }
  return at;
}

float MapModelProduction::EffectSpawnEventProc(const MapConditionData& c) {
  float at = 0;
  for (const auto& item : c.effectSpawnData) {
    at += item.delay;
    // Held as a Ref because the timer fires later, when the target may be gone; the callback then
    // makes no effect.
    engine::Ref<engine::SceneObject> target = mapModelRepository ? mapModelRepository->Find(item.targetName) : nullptr;
    const Prefab* effect = mapEffectRepository ? mapEffectRepository->Find(item.effectName) : nullptr;
    if (!target || !effect) {
      if (!effect) engine::Log::Warning("map: no effect named '{}'", item.effectName);
      continue;
    }
    // Copied so that the delayed callback does not depend on a pointer into the repository's list.
    const Prefab prefab = *effect;
    const engine::Vec3 offset = item.offset;
    engine::rx::Timer(at).Subscribe(Lifetime(), [this, target, prefab, offset] {
      engine::SceneObject* t = target.Get();
      if (!t) return;
      engine::SceneObject& made = prefab.Instantiate(t);
      // The offset is applied while the target is still the parent, so it is measured from the
      // target. Afterwards the effect hangs under this object instead.
      made.SetLocalPosition(offset);
      made.SetParent(&Object(), true);
      StartRoutine(DestroyParticle(&made));
    });
  }
  return at;
}

// Polls once a frame until no particle system under the effect is alive, then destroys it. An
// effect without any particle system goes at the first check, and one already destroyed elsewhere
// ends the routine.
engine::rx::Routine MapModelProduction::DestroyParticle(engine::Ref<engine::SceneObject> effect) {
  for (;;) {
    co_await engine::rx::NextFrame();
    engine::SceneObject* o = effect.Get();
    if (!o) co_return;
    bool alive = false;
    for (engine::anim::ParticleSystem* p : o->GetComponentsInChildren<engine::anim::ParticleSystem>(true))
      alive = alive || p->IsAlive(false);
    if (!alive) {
      engine::World::Get().Destroy(*o);
      co_return;
    }
  }
}

float MapModelProduction::SoundEffectEventProc(const MapConditionData& c) {
  float at = 0;
  for (const auto& item : c.soundEffectData) {
    at += item.delay;
    // The name is copied into the callback, which runs after this loop has moved on.
    std::string name = item.soundName;
    engine::rx::Timer(at).Subscribe(Lifetime(), [name] { SEPlayer::Play(name); });
  }
  return at;
}

float MapModelProduction::SeedGetEffectProc(const MapConditionData& c) {
  // Leaves before Setup(), so a production without seeds does not ask for a flight effect.
  if (c.seedGetEffectData.empty()) return 0;
  MapSeedGetEffectStarter* seeds = mapSeedGetEffectStarter.Get();
  // This production's seeds fly on the effect made for it.
  engine::Ref<MapSeedGetEffect> effect = seeds ? seeds->Setup() : nullptr;
  float at = 0;
  for (const auto& item : c.seedGetEffectData) {
    at += item.delay;
    std::string name = item.seedName;
    engine::Vec3 offset = item.offset;
    // The starter is looked up again when the timer fires, and the effect is held as a Ref, so
    // neither is assumed to have lasted through the delay.
    engine::rx::Timer(at).Subscribe(Lifetime(), [this, name, offset, effect] {
      if (MapSeedGetEffectStarter* s = mapSeedGetEffectStarter.Get()) s->Play(name, offset, effect.Get());
    });
  }
  return at;
}

void MapModelProduction::UnlockSeedGetAchievementProc(int seedCount) {
  AchievementService* service = AchievementService::Instance();
  if (!service) return;
  // One seed count can yield several achievements; those already unlocked are passed over.
  for (int id : SeedAchievements(seedCount)) {
    auto a = static_cast<AchievementID>(id);
    if (!service->IsUnlocked(a)) service->Unlock(a, -1);
  }
}

void MapModelProduction::DebugFinishProduction() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  ProgressCounts counts = CalculateStarAndSeedCount();
  // Emptied before the due list is built, so productions that have already played are judged
  // afresh. Those due are then marked finished without being played.
  progress->FinishedMapProductionName().clear();
  std::vector<const MapConditionData*> due;
  if (mapConditionListData) AddListProduction(mapConditionListData->conditionData, due, counts);
  for (const MapConditionData* c : due)
    progress->FinishMapProduction(c->Name());
  if (!due.empty()) progress->FinishAllMapProduction();
}

void MapModelProduction::Describe(engine::Describer<MapModelProduction>& d) {
  d.Field("mapConditionListData", &MapModelProduction::mapConditionListData).Required();
  d.Field("mapAreaData", &MapModelProduction::mapAreaData);
  d.Field("tweenAnimationListData", &MapModelProduction::tweenAnimationListData).Required();
  d.Field("mapModelRepository", &MapModelProduction::mapModelRepository).Required();
  d.Field("mapEffectRepository", &MapModelProduction::mapEffectRepository);
  d.Field("mapSeedGetEffectStarter", &MapModelProduction::mapSeedGetEffectStarter);
  // May be left empty: a ride then moves no camera, though its waits still pass if the follow
  // target exists.
  d.Field("productionCameras", &MapModelProduction::productionCameras);
  d.Field("cameraBrain", &MapModelProduction::cameraBrain);
  d.Field("productionCameraPriority", &MapModelProduction::productionCameraPriority);
}

}  // namespace CorvatApp::Harvest
