/*
 * Sends boars across a farm stage in randomly timed waves. The warning's timer calls Spawn, which
 * runs the stage's pattern; the pattern chooses lanes, shows a strip and a sign for them, and
 * after a delay rents boars from the pool and tweens them along. Pending spawns and blinks live in
 * the warning's SpawnDisposables, strip removals in gridDisposables, and the preloads and the mode
 * subscription in disposables, so fever can cancel the first two and leave the third. boarList and
 * guideList track what is out, for the paths that end a wave early. Initialize must come before
 * SetUp.
 */
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"

#include <algorithm>

#include "engine/content/describe.h"
#include "engine/core/random.h"
#include "engine/rx/frame.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/gimmicks/spawn/field_gimmick_calculater.h"
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/sound/se_player.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/tuning/game_data_effect_data.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

using Pattern = BoarPatternData::Pattern;

// The template's source object is only read here, to find its break effect; no boar is made yet.
// When it has one, a single effect pool is created and CreateInstance hands it to each boar.
void FieldGimmickBoarPool::Initialize(Stage& owner, const engine::ObjectTemplate* boarPrefab,
                                      engine::SceneObject* boarParent) {
  stage = &owner;
  prefab = boarPrefab;
  parent = boarParent;
  const engine::SceneObject* source = prefab ? Prefab{prefab, {}}.Source() : nullptr;
  const FieldGimmickBoar* model = source ? source->GetComponent<FieldGimmickBoar>() : nullptr;
  if (model && model->breakEffectPrefab) {
    breakEffects = std::make_shared<ParticleEffectPool>();
    breakEffects->SetInfo(boarParent, model->breakEffectPrefab);
  }
}

// Throws std::logic_error when there is no template or it carries no FieldGimmickBoar, so a wrong
// prefab shows up on the first boar made.
FieldGimmickBoar& FieldGimmickBoarPool::CreateInstance() {
  if (!prefab) throw std::logic_error("the boar pool has no boar template");
  engine::SceneObject& o = Prefab{prefab, {}}.Instantiate(parent.Get());
  auto* boar = o.GetComponent<FieldGimmickBoar>();
  if (!boar) throw std::logic_error("the boar template has no FieldGimmickBoar");
  if (Stage* s = stage.Get()) boar->Initialize(*s);
  boar->SetBreakEffectPool(breakEffects);
  return *boar;
}

void BoarGimmickSpawner::Describe(engine::Describer<BoarGimmickSpawner>& d) {
  d.Field("laneSelecter", &BoarGimmickSpawner::laneSelecter).Required();
  d.Field("boarPrefab", &BoarGimmickSpawner::boarPrefab).Required();
  d.Field("gridHolder", &BoarGimmickSpawner::gridHolder).Required();
  d.Field("colorData", &BoarGimmickSpawner::colorData).Required();
  d.Field("guideData", &BoarGimmickSpawner::guideData).Required();
  d.Field("guidePrefab", &BoarGimmickSpawner::guidePrefab).Required();
  d.Field("preloadCount", &BoarGimmickSpawner::preloadCount);
  d.Field("breakEffectPreloadCount", &BoarGimmickSpawner::breakEffectPreloadCount);
}

// The null argument takes the place of a drop shadow spawner: boars run in along the ground and
// cast no falling shadow.
void BoarGimmickSpawner::Initialize(Stage& stage) {
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->Initialize();
  warning.Bind(gridHolder.Get(), colorData, nullptr, guideData);
  pool.Initialize(stage, boarPrefab, &Object());
}

// Clears the previous play before building the new one: subscriptions and timers end first, so
// that none of their callbacks runs against the boars and signs destroyed next.
void BoarGimmickSpawner::SetUp(GameData& gameData, Stage& stage, const GameDataFarmGimmickData& gimmickData) {
  disposables.Clear();
  gridDisposables.Clear();
  warning.Stop();
  DestroyBoars();
  DestroyGuides();
  if (BoarLaneSelecter* lanes = laneSelecter.Get()) lanes->SetUp(stage.MapInfo());
  if (FieldGuideGridHolder* holder = gridHolder.Get()) holder->SetUp();
  // Set together with boarPatternData before StartTimer, because GetSpawnInterval reads both for
  // the first wait.
  additionalInterval = gimmickData.GetAdditionalInterval(gameData.PlayerCount());
  const StageData* stageData = stage.MapInfo().RawStageData();
  boarPatternData = stageData ? &stageData->spawnableMapListData.boarPatternData : nullptr;
  // The subscription is held in disposables, so Stop or another SetUp also ends a preload that has
  // not finished.
  if (pool.IsInitialized()) pool.PreloadAsync(preloadCount, 1).Subscribe(disposables, [](engine::rx::Unit) {});
  if (const auto& bursts = pool.BreakEffects())
    bursts->PreloadAsync(breakEffectPreloadCount, 2).Subscribe(disposables, [](engine::rx::Unit) {});
  // The timer callback keeps plain pointers to the game data and the stage, so both must live
  // until warning.Stop() is called.
  GameData* data = &gameData;
  Stage* s = &stage;
  warning.StartTimer(
      gameData, GetSpawnInterval(), [this] { return GetSpawnInterval(); }, [this, data, s] { Spawn(*data, *s); });
  // After time up the boars run on to the ends of their lanes, until the result comes; game time stops
  // under the result, so a boar still on its lane would stand over it with its footsteps looping.
  gameData.Mode()
      .AsObservable()
      .DistinctUntilChanged()
      .Where([](GameMode mode) { return mode == GameMode::Result; })
      .Subscribe(disposables, [this](GameMode) { OnResult(); });
}

// The same teardown as at the start of SetUp, with nothing started afterwards.
void BoarGimmickSpawner::Stop() {
  disposables.Clear();
  gridDisposables.Clear();
  warning.Stop();
  DestroyBoars();
  DestroyGuides();
}

void BoarGimmickSpawner::OnFever() {
  // The countdown keeps its value; only what is announced or running ends.
  warning.ClearPending();
  gridDisposables.Clear();
  DestroyBoars();
  DestroyGuides();
}

void BoarGimmickSpawner::OnResult() {
  warning.ClearPending();
  gridDisposables.Clear();
  // Each run completes: the boar stands at its lane's end and goes back to the pool.
  const std::vector<engine::Ref<FieldGimmickBoar>> running = boarList;
  // The loop walks a copy because completing a tween runs its OnComplete, which calls RemoveBoar
  // and erases from boarList in the middle of the loop.
  for (const auto& b : running) {
    FieldGimmickBoar* boar = b.Get();
    if (!boar) continue;
    engine::tween::KillTweensOf(boar->Object(), true);
    // Without its run to complete it leaves from where it is.
    if (std::any_of(boarList.begin(), boarList.end(), [&](const auto& r) { return r.Get() == boar; }))
      RemoveBoar(*boar);
  }
  boarList.clear();
  DestroyGuides();
}

// With no pattern data the range is 10 to 15 seconds; an additional interval of 3 makes it 13 to
// 18. std::max keeps the range from running backwards: a minimum of 12 and a maximum of 8 with 3
// added give 15 and 11, so the draw is from 15 to 15.
float BoarGimmickSpawner::GetSpawnInterval() const {
  const float lo = (boarPatternData ? boarPatternData->spawnIntervalMin : 10.0f) + additionalInterval;
  const float hi = (boarPatternData ? boarPatternData->spawnIntervalMax : 15.0f) + additionalInterval;
  return engine::Random::Rules().Range(lo, std::max(lo, hi));
}

void BoarGimmickSpawner::Spawn(GameData& gameData, Stage& stage) {
  // The pattern methods dereference both without checking again, so this test is their guard.
  if (boarPatternData && laneSelecter) {
    switch (boarPatternData->patternType) {
      case Pattern::Normal: SpawnPatternNormal(gameData, stage); break;
      case Pattern::Multiple: SpawnPatternMultiple(gameData, stage); break;
      case Pattern::Series: SpawnPatternSeries(gameData, stage); break;
      case Pattern::Parallel: SpawnPatternParallel(gameData, stage); break;
      case Pattern::Unidentified: break;
    }
  }
  // Played once per wave, however many lanes the pattern announced.
  SEPlayer::Play(gimmickAlertSE);
}

// The lane and the strip are captured by value because the caller's locals are gone when the timer
// fires. The timer sits in SpawnDisposables, so clearing what is pending also cancels the boar.
// SpawnBoar has to come first: it sets the boar up with its size, and the two calls after it work
// from the boar's Speed().
void BoarGimmickSpawner::SpawnAfterDelay(GameData& gameData, Stage& stage, int size, const LaneInfo& lane,
                                         const GridPtr& guide) {
  GameData* data = &gameData;
  Stage* s = &stage;
  engine::rx::Timer(warning.GuideData().SpawnDelay())
      .Subscribe(warning.SpawnDisposables(), [this, data, s, size, lane, guide](engine::rx::Unit) {
        FieldGimmickBoar& boar = SpawnBoar(*data, *s, size);
        SetUpBoarLane(boar, lane);
        SetUpBoarGridGuide(boar, guide, lane);
      });
}

void BoarGimmickSpawner::SpawnPatternNormal(GameData& gameData, Stage& stage) {
  BoarLaneSelecter& lanes = *laneSelecter;
  lanes.ClearCheckMap();
  lanes.ShuffleSpawnMap();
  // The size is drawn before the lane because GetRandomLane needs it to choose one.
  const int size = FieldGimmickCalculater::GetSpawnSize(std::span(boarPatternData->spawnRate));
  const LaneInfo lane = lanes.GetRandomLane(size);
  // SpawnGuide runs while the arguments are evaluated, so the strip and sign appear at once and
  // only the boar waits for the delay.
  SpawnAfterDelay(gameData, stage, size, lane, SpawnGuide(lane));
}

void BoarGimmickSpawner::SpawnPatternMultiple(GameData& gameData, Stage& stage) {
  BoarLaneSelecter& lanes = *laneSelecter;
  // The maps are reset once per wave, ahead of the loop, so the picks for all its boars work on
  // the same maps.
  lanes.ClearCheckMap();
  lanes.ShuffleSpawnMap();
  const int count = FieldGimmickCalculater::GetBoarSpawnCount(std::span(boarPatternData->frequencyRate));
  for (int i = 0; i < count; ++i) {
    const int size = FieldGimmickCalculater::GetSpawnSize(std::span(boarPatternData->spawnRate));
    const LaneInfo lane = lanes.GetRandomLane(size);
    SpawnAfterDelay(gameData, stage, size, lane, SpawnGuide(lane));
  }
}

namespace {

// n lanes or places, all taken but a gap of `empty` from a random start in
// [1, upper) (1 when that range is empty). A gap too long for the flags
// stops at their end.
std::vector<bool> GapFlags(int n, int empty, int upper) {
  // A negative n gives an empty list, which covers a field with fewer than two lanes in
  // SpawnPatternParallel.
  std::vector<bool> flags(static_cast<std::size_t>(std::max(n, 0)), true);
  // Starting at 1 or later keeps the first flag taken. Both callers pass the flag count less the
  // gap as `upper`, so a gap that fits also leaves the last one taken: 10 flags with a gap of 3
  // give upper 7 and a start from 1 to 6, and a start of 6 clears 6, 7 and 8 but not 9.
  const int s = upper > 1 ? engine::Random::Rules().Range(1, upper) : 1;
  for (int i = s; i < s + empty && i < n; ++i)
    flags[static_cast<std::size_t>(i)] = false;
  return flags;
}

}  // namespace

// Boars of size 1 in single file on one lane, with a gap in the file to slip through. They share
// one strip, one sign and one timer.
void BoarGimmickSpawner::SpawnPatternSeries(GameData& gameData, Stage& stage) {
  BoarLaneSelecter& lanes = *laneSelecter;
  lanes.ClearCheckMap();
  lanes.ShuffleSpawnMap();
  const LaneInfo lane = lanes.GetRandomLane(1);
  const int e = boarPatternData->emptyCellCount;
  const int n = lane.isRow ? StageData::FixedStageSize.x : StageData::FixedStageSize.y;
  const std::vector<bool> flags = GapFlags(n, e, n - e);
  int last = -1;
  // Places lie farther back as i grows, so the highest taken index is the rearmost boar.
  for (int i = 0; i < n; ++i) {
    if (flags[static_cast<std::size_t>(i)]) last = i;
  }
  const GridPtr guide = SpawnGuide(lane);
  // Behind the start, away from the field: one world unit (two cells) per place.
  engine::Vec3 step = lane.isRow ? engine::Vec3(1, 0, 0) : engine::Vec3(0, 0, 1);
  step *= lane.isInverse ? 1.0f : -1.0f;
  GameData* data = &gameData;
  Stage* s = &stage;
  engine::rx::Timer(warning.GuideData().SpawnDelay())
      .Subscribe(warning.SpawnDisposables(), [this, data, s, lane, guide, flags, last, step, n](engine::rx::Unit) {
        for (int i = 0; i < n; ++i) {
          if (!flags[static_cast<std::size_t>(i)]) continue;
          LaneInfo place = lane;
          // Only the start moves and the end is shared, so boars of equal speed keep their
          // spacing. On a row that is not inverse, a lane starting at x -6 puts place 3 at x -9.
          place.from = lane.from + step * static_cast<float>(i);
          FieldGimmickBoar& boar = SpawnBoar(*data, *s, 1);
          SetUpBoarLane(boar, place);
          // The strip stays until the rearmost boar has passed.
          if (i == last) SetUpBoarGridGuide(boar, guide, place);
        }
      });
}

// Boars of size 1 side by side on neighbouring lanes, all running the same way, with a gap between
// them. The lane found first only supplies the direction; its position is not used.
void BoarGimmickSpawner::SpawnPatternParallel(GameData& gameData, Stage& stage) {
  BoarLaneSelecter& lanes = *laneSelecter;
  lanes.ClearCheckMap();
  lanes.ShuffleSpawnMap();
  const auto found = lanes.GetSpawnableOffsetFromMap(1);
  if (!found) return;
  const StageData* stageData = stage.MapInfo().RawStageData();
  if (!stageData) return;
  const int e = boarPatternData->emptyCellCount;
  // Lanes that run along a row are stacked over the stage's y size, the others over its x size.
  const int n = found->isRow ? stageData->size.y : stageData->size.x;
  // Lanes 1 .. n - 2: the outermost lanes never get a boar.
  const std::vector<bool> flags = GapFlags(n - 2, e, n - e - 2);
  for (int i = 0; i < n - 2; ++i) {
    if (!flags[static_cast<std::size_t>(i)]) continue;
    // Flag i stands for lane i + 1. With 8 lanes and a gap of 2 there are 6 flags and a start from
    // 1 to 3; a start of 2 clears flags 2 and 3, so lanes 3 and 4 stay free and lanes 1, 2, 5 and
    // 6 get boars.
    const LaneInfo lane = lanes.CreateLaneInfo(1, i + 1, found->isRow, found->isInverse);
    SpawnAfterDelay(gameData, stage, 1, lane, SpawnGuide(lane));
  }
}

// Shows the strip on the field and the sign on the order canvas, each independent of whether the
// other can be made. The returned strip is null without a grid holder, which the callbacks using
// it check for.
BoarGimmickSpawner::GridPtr BoarGimmickSpawner::SpawnGuide(const LaneInfo& lane) {
  GridPtr grid;
  const GameDataEffectTimeData& timing = warning.GuideData();
  if (FieldGuideGridHolder* holder = gridHolder.Get()) {
    grid = holder->CreateGrid();
    for (const engine::Vec3& p : lane.cellPosList)
      grid->SetGuide(p);
    // The lane is no place to put anything down: the crossed tiles. Pooled tiles keep the look of their last
    // use, so the strip sets it rather than showing whichever the put-down guide left.
    grid->SetCanPutDown(false);
    // The blink runs between the colour and the same colour at alpha 0, so only the opacity
    // changes. White is used when there is no colour data.
    const engine::Color from = colorData ? colorData->GetColor(false) : engine::Color{1, 1, 1, 1};
    engine::Color to = from;
    to.a = 0;
    grid->ColorAnimation(from, to, timing.Duration(), timing.LoopCount(), timing.EaseType())
        .Subscribe(warning.SpawnDisposables(), [](engine::rx::Unit) {});
  }
  GimmickWarningGuide* sign = nullptr;
  if (OrderCanvasGuideCreator* canvas = OrderCanvasGuideCreator::Instance(); canvas && guidePrefab)
    sign = canvas->CreateGuide<GimmickWarningGuide>(*guidePrefab, lane.guidePos);
  if (!sign) return grid;
  // A boar from the left shows the sign mirrored.
  if (lane.isRow && lane.from.x < 0) sign->Flip();
  guideList.emplace_back(sign);
  engine::Ref<GimmickWarningGuide> signRef(sign);
  const FieldGuideColorData* colors = colorData;
  // When the sign's tween ends, the strip changes to the steady prediction colour and the sign is
  // destroyed. The callback holds a Ref because DestroyGuides may already have destroyed the sign,
  // and the erase also sweeps out entries that have died.
  sign->PlayTween(timing).Subscribe(warning.SpawnDisposables(), [this, grid, signRef, colors](engine::rx::Unit) {
    if (grid && colors) grid->SetColor(colors->ColorPredictionLine());
    std::erase_if(guideList, [&](const auto& g) { return !g || g.Get() == signRef.Get(); });
    if (GimmickWarningGuide* g = signRef.Get()) engine::Destroy(g->Object());
  });
  return grid;
}

// The boar returned is set up but not yet placed or moving; the caller must follow with
// SetUpBoarLane. Its entry in boarList is what lets fever, the result and Stop reach it.
FieldGimmickBoar& BoarGimmickSpawner::SpawnBoar(GameData& gameData, Stage&, int spawnSize) {
  FieldGimmickBoar& boar = pool.Rent();
  boar.SetUp(gameData, spawnSize);
  boarList.emplace_back(&boar);
  return boar;
}

void BoarGimmickSpawner::SetUpBoarLane(FieldGimmickBoar& boar, const LaneInfo& lane) {
  engine::SceneObject& o = boar.Object();
  const engine::Vec3 dir = lane.to - lane.from;
  // The boar's forward (+z) along its run.
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  o.SetRotation(engine::EulerToQuat({0, yaw, 0}));
  o.SetPosition(lane.from);
  const float duration = boar.Speed() > 0 ? glm::length(dir) / boar.Speed() : 0.0f;
  engine::Ref<FieldGimmickBoar> ref(&boar);
  // Linear easing keeps the speed constant, which SetUpBoarGridGuide relies on when it works out
  // the passing time from distance and speed.
  engine::tween::Move(o, lane.to, duration).SetEase(engine::tween::Ease::Linear).OnComplete([this, ref] {
    if (FieldGimmickBoar* b = ref.Get()) RemoveBoar(*b);
  });
}

// The footsteps are stopped before the boar goes back, so that it does not lie in the pool with
// its sound still looping.
void BoarGimmickSpawner::RemoveBoar(FieldGimmickBoar& boar) {
  std::erase_if(boarList, [&](const auto& b) { return !b || b.Get() == &boar; });
  boar.StopFootStep();
  pool.Return(boar);
}

// The strip goes when the boar, from its own start, reaches gridBorderPos: 10 units at speed 4
// take 2.5 seconds. In a series the rearmost boar's shifted start makes this longer.
void BoarGimmickSpawner::SetUpBoarGridGuide(FieldGimmickBoar& boar, const GridPtr& guide, const LaneInfo& lane) {
  const float duration = boar.Speed() > 0 ? glm::length(lane.gridBorderPos - lane.from) / boar.Speed() : 0.0f;
  FieldGuideGridHolder* holder = gridHolder.Get();
  engine::rx::Timer(duration).Subscribe(gridDisposables, [holder, guide](engine::rx::Unit) {
    if (holder && guide) holder->RemoveGrid(guide);
  });
}

void BoarGimmickSpawner::DestroyBoars() {
  // Running boars go outright, not back to the pool.
  for (const auto& b : boarList) {
    if (FieldGimmickBoar* boar = b.Get()) {
      boar->StopFootStep();
      engine::Destroy(boar->Object());
    }
  }
  boarList.clear();
}

// Destroys the signs only; entries whose sign is already gone are skipped.
void BoarGimmickSpawner::DestroyGuides() {
  for (const auto& g : guideList) {
    if (GimmickWarningGuide* guide = g.Get()) engine::Destroy(guide->Object());
  }
  guideList.clear();
}

// Ends the timers and subscriptions, whose callbacks hold a pointer to this component.
void BoarGimmickSpawner::OnDestroy() {
  disposables.Clear();
  gridDisposables.Clear();
  warning.Stop();
}

}  // namespace CorvatApp::Harvest
