/*
 * Runs a farm animal as a state machine: it wanders, chases a fodder roll, eats, waits with its
 * produce and sleeps after the harvest. A state change does its entry work in OnStateChanged, and
 * UpdateOnState then checks each frame whether to move on; both act only while the game is
 * playing. Work tied to one state lives in stateDisposables and ends with the next change, while
 * baseDisposables lasts for the play. SetUp must run before SetUpMovement, whose handlers use the
 * data it stores.
 */
#include "framework/gimmicks/animal/field_animal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/objects/field_game_object_map.h"
#include "framework/gimmicks/animal/animal_base_param_data.h"
#include "framework/gimmicks/animal/animal_eat_condition_updater.h"
#include "framework/gimmicks/animal/animal_emotion_icon_view.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

// ---- agent helpers ----

void NavMeshUtility::StopImmediate(engine::NavMeshAgent& agent) {
  // The stop flag is touched only while the agent is on the mesh; the velocity is zeroed either
  // way.
  if (agent.IsOnNavMesh()) agent.SetStopped(true);
  agent.SetVelocity(engine::Vec3(0));
}

void NavMeshUtility::ResumeImmediate(engine::NavMeshAgent& agent) {
  if (agent.IsOnNavMesh()) agent.SetStopped(false);
}

// ---- mover ----

void FieldAnimalMover::Describe(engine::Describer<FieldAnimalMover>& d) {
  d.Field("agent", &FieldAnimalMover::agent).Required();
}

void FieldAnimalMover::SetBaseParameter(const AnimalBaseParamData& p) {
  agent->SetSpeed(p.AgentSpeed());
  agent->SetAcceleration(p.AgentAcceleration());
  agent->SetAngularSpeed(p.AgentAngularSpeed());
}

void FieldAnimalMover::SetLockOnParameter(const AnimalBaseParamData& p) {
  agent->SetSpeed(p.AgentSpeedLockOn());
  agent->SetAcceleration(p.AgentAccelerationLockOn());
  agent->SetAngularSpeed(p.AgentAngularSpeedLockOn());
}

void FieldAnimalMover::SetDestination(engine::Vec3 pos) {
  // A goal is dropped while the path is invalid, so whoever needs a fresh start has to reset the
  // path first, as SetWalkDestination does.
  if (agent->PathStatus() == engine::NavMeshPathStatus::Invalid) return;
  agent->SetDestination(pos);
}

// Sends the agent its present goal again; the Walk entry uses it after lifting the stop.
void FieldAnimalMover::SetDestination() {
  SetDestination(agent->Destination());
}

// Tries random empty cells until one has a complete path, then ends with that path set on the
// agent. It holds the mover and info across frames, so both must outlive it or its subscription
// must be cleared first.
engine::rx::Routine FieldAnimalMover::SetWalkDestination(StageMapInfo* info) {
  engine::NavMeshAgent* a = agent.Get();
  for (;;) {
    const std::optional<engine::Vec2i> cell = info->FieldDataMap().GetRandomLocatableEmptyCellOffset();
    // With no empty cell on the field it asks again next frame; without the wait the loop would
    // never yield.
    if (!cell) {
      co_await engine::rx::NextFrame();
      continue;
    }
    // An agent whose last goal lost its ground ignores every new goal, so an
    // animal in that plight would never walk again: it forgets that goal first.
    if (a->PathStatus() == engine::NavMeshPathStatus::Invalid) a->ResetPath();
    SetDestination(info->OffsetToPos(*cell, 1));
    // The path is worked out over time, so its status says nothing about the new goal until it is
    // no longer pending.
    co_await engine::rx::WaitUntil([a] { return !a->PathPending(); });
    // A partial path is refused too: the animal would stop short of the cell. Another cell is
    // drawn next frame.
    if (a->PathStatus() != engine::NavMeshPathStatus::Complete || !a->HasPath()) {
      co_await engine::rx::NextFrame();
      continue;
    }
    co_return;
  }
}

// While a path is pending the goal never counts as reached, since the remaining distance need not
// belong to the new goal yet. A distance equal to the limit counts as reached.
bool FieldAnimalMover::IsGoal(float goalJudgeDistance) const {
  return !agent->PathPending() && goalJudgeDistance >= agent->RemainingDistance();
}

bool FieldAnimalMover::IsGoalAsStopDistance() const {
  return IsGoal(agent->StoppingDistance());
}

// Looser than IsGoalAsStopDistance: with a stopping distance of 0.5 and a radius of 0.3, an animal
// 0.8 away has arrived. The chase uses this one, the walk the stricter one.
bool FieldAnimalMover::IsGoalAsRadius() const {
  return IsGoal(agent->StoppingDistance() + agent->Radius());
}

AgentPathDrawing AgentPathDrawing::Of(std::span<const engine::Vec3> corners, bool hasPath) {
  AgentPathDrawing d;
  d.lineColor = hasPath ? kWithPath : kNoPath;
  // Starts at 1 to pair each corner with the one before: three corners give two lines, one corner
  // gives none but still sets the end, and no corners leave the end unset.
  for (std::size_t i = 1; i < corners.size(); ++i)
    d.lines.push_back({corners[i - 1], corners[i]});
  if (!corners.empty()) d.end = corners.back();
  return d;
}

AgentPathDrawing FieldAnimalMover::PathDrawing() const {
  const engine::NavMeshAgent* a = agent.Get();
  if (!a) return {};
  const std::vector<engine::Vec3> corners = a->PathCorners();
  return AgentPathDrawing::Of(corners, a->HasPath());
}

void FieldAnimalMover::DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) {
  if (!agent || !IsActiveAndEnabled() || !camera.Sees(Object().Layer())) return;
  const AgentPathDrawing drawing = PathDrawing();
  constexpr float kLineWidth = 0.03f;
  // The line buffer is a member, so the lines of the last draw have to go first.
  lines_.Clear();
  for (const AgentPathDrawing::Line& line : drawing.lines)
    lines_.Line(line.first, line.second, kLineWidth, drawing.lineColor);
  if (drawing.end) lines_.Disc(*drawing.end, AgentPathDrawing::kEndRadius, AgentPathDrawing::kEndColor);
  lines_.Draw(renderer, camera);
}

// ---- the animal ----

FieldAnimal::FieldAnimal() = default;
FieldAnimal::~FieldAnimal() = default;

const FieldItemData* FieldAnimal::SpawnItemData() const {
  return itemSpawner ? itemSpawner->SpawnItem() : nullptr;
}

// False before SetUp, which also keeps the handlers from using a map that is not set.
bool FieldAnimal::IsPlaying() const {
  return gameData && gameData->Mode().Value() == GameMode::Playing;
}

// Both parts count: Harvest empties the records before it changes the state, so the animal stops
// being harvestable at once.
bool FieldAnimal::IsHarvestable() const {
  return state.Value() == AnimalState::Harvestable && !harvestData.empty();
}

float FieldAnimal::EatTime() const {
  const bool fever = gameData && gameData->FeverData().IsOnFeverMode();
  return fever ? animalData->AnimalFeverEatTime() : animalData->AnimalNormalEatTime();
}

float FieldAnimal::GetSleepTime() const {
  return engine::Random::Rules().Range(animalData->AnimalSleepTimeMin(), animalData->AnimalSleepTimeMax());
}

float FieldAnimal::GetWaitTime() const {
  return engine::Random::Rules().Range(animalData->WaitTimeMin(), animalData->WaitTimeMax());
}

// The highest rank among the queued records: ranks 1, 3 and 2 give 3. With no records it is
// RankMin, so IconSize never gets a rank below that from here.
int FieldAnimal::GetHarvestableRank() const {
  int rank = FieldCellData::RankMin;
  for (const HarvestItemPtr& record : harvestData)
    rank = std::max(rank, record->rank);
  return rank;
}

void FieldAnimal::CrossFade(const char* stateName, float fadeLength) {
  if (SimpleAnimationChanger* changer = animationChanger.Get()) changer->CrossFade(stateName, fadeLength);
}

void FieldAnimal::SetUp(GameData& data, StageMapInfo& info, AnimalEatConditionUpdater& updater) {
  // The old handlers go first, so that the Idle set at the end does not reach those of the play
  // before.
  baseDisposables.Clear();
  harvestData.clear();
  // The clips are added once per animal, however often SetUp runs.
  if (!statesAdded && clipData && animationChanger) {
    for (const AnimationClipData::ClipData& clip : clipData->ClipDataList()) {
      if (clip.clip) animationChanger->AddState(*clip.clip, clip.stateLabel);
      animationChanger->SetSpeed(clip.stateLabel, clip.speed);
    }
    statesAdded = true;
  }
  itemSpawner->SetUp(data);
  animalMover->SetBaseParameter(*animalData);
  gameData = &data;
  mapInfo = &info;
  conditionUpdater = &updater;
  SetState(AnimalState::Idle);
}

void FieldAnimal::SetUpMovement() {
  // Setting the state it already has does not run the entry work again, and a change made while
  // the game is not playing is skipped, not caught up later.
  state.AsObservable()
      .DistinctUntilChanged()
      .Where([this](AnimalState) { return IsPlaying(); })
      .Subscribe(baseDisposables, [this](AnimalState) { OnStateChanged(*mapInfo); });
  engine::rx::EveryUpdate()
      .Where([this](engine::rx::Unit) { return IsPlaying(); })
      .Subscribe(baseDisposables, [this](engine::rx::Unit) { UpdateOnState(*mapInfo); });
}

void FieldAnimal::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3 affecterPos) {
  // A stunned animal hit again keeps its running stun.
  if (state.Value() != AnimalState::Stun) SetState(AnimalState::Stun);
  // Outside the stun check, so a boar hitting an already stunned animal still shows its hit
  // effect.
  if (affecter.GimmickType() == GameDataGimmickDataBase::GimmickType::Boar) {
    if (auto* effects = dynamic_cast<IHitEffects*>(effectSpawner.Get()))
      effects->SpawnHitEffectWithRotate(Object().Position(), affecterPos, 1);
  }
}

void FieldAnimal::OnDestroy() {
  baseDisposables.Clear();
}

// ---- the common animal ----

void FieldAnimalCommon::Describe(engine::Describer<FieldAnimalCommon>& d) {
  DescribeAnimal(d);
  d.Field("rollFinder", &FieldAnimalCommon::rollFinder).Required();
  d.Field("emotionIconView", &FieldAnimalCommon::emotionIconView).Required();
  d.Field("lockOnSE", &FieldAnimalCommon::lockOnSE);
  d.Field("harvestableSE", &FieldAnimalCommon::harvestableSE);
}

FodderRollFinder& FieldAnimalCommon::RollFinder() const {
  return *rollFinder;
}

void FieldAnimalCommon::SetUp(GameData& data, StageMapInfo& info, AnimalEatConditionUpdater& updater) {
  // Comes before the base SetUp, so no timer or walk routine of the play before can still change
  // the state.
  stateDisposables.Clear();
  FieldAnimal::SetUp(data, info, updater);
  rollFinder->SetUp(data, info);
  emotionIconView->SetUp(*this, SpawnItemData());
}

void FieldAnimalCommon::SetUpMovement() {
  FieldAnimal::SetUpMovement();
  engine::rx::EveryUpdate()
      .Where([this](engine::rx::Unit) {
        // A resting or walking animal looks for a roll every frame; in the other states a new roll
        // does not distract it.
        const AnimalState s = state.Value();
        return IsPlaying() && (s == AnimalState::Idle || s == AnimalState::Walk);
      })
      .Subscribe(baseDisposables, [this](engine::rx::Unit) {
        if (SearchFodderRoll()) SetState(AnimalState::OnTargetFound);
      });
  // The start of fever gets idle animals back to work: a sleeper wakes through its motion, a
  // stunned one goes straight to Idle. gameData is used here at once, so SetUp must have run.
  gameData->FeverData()
      .FeverMode()
      .AsObservable()
      .DistinctUntilChanged()
      .Where([](FeverModeData::Mode m) { return m == FeverModeData::Mode::Fever; })
      .Subscribe(baseDisposables, [this](FeverModeData::Mode) {
        if (state.Value() == AnimalState::Sleep)
          WakeUp();
        else if (state.Value() == AnimalState::Stun)
          SetState(AnimalState::Idle);
      });
}

// Rolls of the players come first; the map is searched only when none of those was locked on.
bool FieldAnimalCommon::SearchFodderRoll() {
  return rollFinder->LockOnPlayersFodderRoll(playerList) || rollFinder->LockOnMapFodderRoll();
}

// A pending path passes as long as the agent still has one, so an animal whose goal is renewed
// during the chase does not give up while the new path is worked out. A partial path fails.
bool FieldAnimalCommon::IsPathVerified() const {
  const engine::NavMeshAgent& a = animalMover->Agent();
  return (a.PathPending() || a.PathStatus() == engine::NavMeshPathStatus::Complete) && a.HasPath();
}

void FieldAnimalCommon::SetTargetDestination() {
  const FieldFodderRollObject* roll = rollFinder->LockOnRoll();
  if (!roll || !mapInfo) return;
  // Aims at the roll's cell, not its exact spot, by going from position to cell and back. Without
  // a roll the last goal stays.
  animalMover->SetDestination(mapInfo->OffsetToPos(mapInfo->PosToOffset(roll->Object().Position()), 1));
}

// Runs `then` once when the motion is over, or at once when there is no animation changer. The
// wait belongs to the state, so a stun in the middle cancels it.
void FieldAnimalCommon::AfterMotion(const char* stateName, std::function<void()> then) {
  if (!animationChanger) {
    then();
    return;
  }
  animationWaiter.WaitAnimation(*animationChanger, stateName)
      .First()
      .Subscribe(stateDisposables, [then = std::move(then)](engine::rx::Unit) { then(); });
}

void FieldAnimalCommon::WalkOrder() {
  // Ends the wait timer of Idle, which would otherwise order a second walk. The animal stays in
  // its state until a path is found and only then turns to Walk.
  stateDisposables.Clear();
  FieldAnimalMover* mover = animalMover.Get();
  StageMapInfo* info = mapInfo;
  engine::rx::FromRoutine([mover, info] {
    return mover->SetWalkDestination(info);
  }).Subscribe(stateDisposables, [this](engine::rx::Unit) { SetState(AnimalState::Walk); });
}

void FieldAnimalCommon::WakeUp() {
  // Called both by the sleep timer and by the start of fever, so it does nothing unless the animal
  // sleeps.
  if (state.Value() != AnimalState::Sleep) return;
  // Drops the sleep timer or the wait for the sleep-in motion. The state stays Sleep until the
  // wake-up motion ends.
  stateDisposables.Clear();
  CrossFade(SleepOutAnim, 0.1f);
  AfterMotion(SleepOutAnim, [this] {
    // Has to come before WalkOrder: entering Idle clears stateDisposables and would take the walk
    // routine with it.
    SetState(AnimalState::Idle);
    // Awake, the animal sets off at once instead of pausing.
    WalkOrder();
  });
}

void FieldAnimalCommon::OnStateChanged(StageMapInfo& info) {
  // Ends whatever the last state had running, such as its timer, motion wait or retarget interval,
  // so none of it can change the new state.
  stateDisposables.Clear();
  engine::NavMeshAgent& agent = animalMover->Agent();
  switch (state.Value()) {
    case AnimalState::Idle:
      // Gives up the target, so a failed chase or a stopped meal starts again with a fresh search.
      rollFinder->ResetTarget();
      NavMeshUtility::StopImmediate(agent);
      CrossFade(IdleAnim, 0.5f);
      engine::rx::Timer(GetWaitTime()).Subscribe(stateDisposables, [this](engine::rx::Unit) { WalkOrder(); });
      break;
    case AnimalState::Walk:
      // Brings back the walking speeds, which LockOn replaces with its own.
      animalMover->SetBaseParameter(*animalData);
      NavMeshUtility::ResumeImmediate(agent);
      CrossFade(WalkAnim, 0.1f);
      animalMover->SetDestination();
      break;
    case AnimalState::OnTargetFound:
      // Asks for the path now, so that the frame checks in UpdateOnState have something to verify.
      SetTargetDestination();
      isReserveLockOn = false;
      break;
    case AnimalState::LockOn:
      animalMover->SetLockOnParameter(*animalData);
      NavMeshUtility::ResumeImmediate(agent);
      CrossFade(WalkAnim, 0.1f);
      // Looks at the choice of roll again at intervals; leaving LockOn ends this.
      engine::rx::Interval(UpdateTargetInterval).Subscribe(stateDisposables, [this](std::int64_t) {
        rollFinder->UpdateLockOnFodderRoll(playerList);
      });
      StageRecorder::Current().PlayOneShotSE(lockOnSE.c_str());
      break;
    case AnimalState::OnReward: EnterOnReward(info); break;
    case AnimalState::Harvestable:
      // The rank is read once on entry, so the records must be queued before the state turns
      // Harvestable.
      emotionIconView->SetIconWindowActive(GetHarvestableRank());
      CrossFade(HarvestableAnim, 0.1f);
      StageRecorder::Current().PlayOneShotSE(harvestableSE.c_str());
      break;
    case AnimalState::Sleep:
      CrossFade(SleepInAnim, 0.1f);
      // The sleep time starts only after the sleep-in motion, so the whole rest lasts both motions
      // longer than GetSleepTime.
      AfterMotion(SleepInAnim, [this] {
        CrossFade(SleepingAnim, 0.1f);
        engine::rx::Timer(GetSleepTime()).Subscribe(stateDisposables, [this](engine::rx::Unit) { WakeUp(); });
      });
      break;
    case AnimalState::Stun:
      NavMeshUtility::StopImmediate(agent);
      CrossFade(IdleAnim, 0.2f);
      // A further hit does not restart this timer, because ApplyGimmick leaves a stunned animal in
      // its state.
      engine::rx::Timer(animalData->StunDuration()).Subscribe(stateDisposables, [this](engine::rx::Unit) {
        SetState(AnimalState::Idle);
      });
      break;
  }
}

void FieldAnimalCommon::EnterOnReward(StageMapInfo& info) {
  // The roll is checked again here, since it may have gone between the decision to eat and this
  // entry.
  const FieldFodderRollObject* roll = rollFinder->LockOnRoll();
  if (!roll) {
    SetState(AnimalState::Idle);
    return;
  }
  const engine::Vec2i c = info.PosToOffset(roll->Object().Position());
  FieldCellDataMap& map = info.FieldDataMap();
  // The bounds are tested before the cell is fetched; a position off the map gives a null cell.
  // The map takes the row, y, first.
  const FieldCellData* cell = map.IsOnMap(c.y, c.x) ? map.GetCell(c.y, c.x).get() : nullptr;
  if (!FodderRollFinder::IsEatableRollExsistsOnMap(cell)) {
    SetState(AnimalState::Idle);
    return;
  }
  // Points the lock at the object standing in the cell and marks it as a map roll, since the chase
  // may have begun with a player's roll.
  if (const FieldGameObjectDataPtr& record = info.FieldObjMap().GetCell(c.y, c.x); record && record->IsObjExsists())
    rollFinder->SetTarget(dynamic_cast<FieldFodderRollObject*>(record->FieldObject()),
                          FodderRollFinder::TargetRoll::Map);
  conditionUpdater->Register(*this, c);
  // Registering may have sent the animal back to Idle.
  if (state.Value() != AnimalState::OnReward) return;
  NavMeshUtility::StopImmediate(animalMover->Agent());
  CrossFade(EatAnim, 0.1f);
}

void FieldAnimalCommon::UpdateOnState(StageMapInfo& info) {
  switch (state.Value()) {
    case AnimalState::Walk:
      // Idle is the rest between walks: its timer orders the next one.
      if (animalMover->IsGoalAsStopDistance() || !IsPathVerified()) SetState(AnimalState::Idle);
      break;
    case AnimalState::OnTargetFound:
      // Takes two frames: the first sees a lock and a good path and sets the flag, the second sees
      // the path still good and locks on. A failure in either sends the animal back to Idle.
      if (isReserveLockOn && IsPathVerified())
        SetState(AnimalState::LockOn);
      else if (rollFinder->IsLockOn() && IsPathVerified())
        isReserveLockOn = true;
      else
        SetState(AnimalState::Idle);
      break;
    case AnimalState::LockOn: UpdateLockOn(info); break;
    case AnimalState::OnReward:
      if (rollFinder->IsLockOn()) TurnToRoll();
      break;
    // Idle, Harvestable, Sleep and Stun have no frame check here; timers, a harvest or the roll
    // search end them.
    default: break;
  }
}

void FieldAnimalCommon::UpdateLockOn(StageMapInfo& info) {
  // Also guards the use of LockOnRoll further down.
  if (!rollFinder->IsLockOn() || !IsPathVerified()) {
    SetState(AnimalState::Idle);
    return;
  }
  engine::NavMeshAgent& agent = animalMover->Agent();
  if (!animalMover->IsGoalAsRadius()) {
    // The agent may have been stopped beside a carrier who has since moved on, so it is released
    // and sent to the roll's present cell.
    NavMeshUtility::ResumeImmediate(agent);
    SetTargetDestination();
    return;
  }
  const engine::Vec2i c = info.PosToOffset(rollFinder->LockOnRoll()->Object().Position());
  FieldCellDataMap& map = info.FieldDataMap();
  const FieldCellData* cell = map.IsOnMap(c.y, c.x) ? map.GetCell(c.y, c.x).get() : nullptr;
  if (!FodderRollFinder::IsRollExsistsonMap(cell)) {
    // Still carried: wait beside the carrier.
    NavMeshUtility::StopImmediate(agent);
    // Keeps the goal on the carrier's cell, so that next frame's distance shows whether the roll
    // has moved away.
    SetTargetDestination();
  } else if (FodderRollFinder::IsEatable(cell)) {
    SetState(AnimalState::OnReward);
  } else {
    // The roll lies on the field but cannot be eaten.
    SetState(AnimalState::Idle);
  }
}

void FieldAnimalCommon::TurnToRoll() {
  engine::SceneObject& self = Object();
  const engine::Vec3 to = rollFinder->LockOnRoll()->Object().Position() - self.Position();
  // Straight above or below there is no direction to turn to. Height is ignored, so the animal
  // does not tilt.
  if (to.x == 0 && to.z == 0) return;
  // x comes before z, so a roll along +z gives 0 degrees and one along +x gives 90.
  const engine::Quat look = engine::EulerToQuat({0, glm::degrees(std::atan2(to.x, to.z)), 0});
  // A share of the angle still left, so the turn slows as it closes in. At an angular speed of 360
  // and a 0.02 s frame, t is 0.04, and 90 degrees shrink by 3.6. The upper limit keeps a long
  // frame from turning past the roll.
  const float t = std::clamp(animalMover->Agent().AngularSpeed() / 180.0f * engine::Time::Delta(), 0.0f, 1.0f);
  self.SetRotation(glm::normalize(glm::slerp(self.Rotation(), look, t)));
}

// Does not ask IsHarvestable itself; the balloon's touch does so before calling.
void FieldAnimalCommon::Harvest(HarvestItemThrower& thrower, int playerID) {
  // Spawn takes its own copy of the records, so clearing them next does not disturb the throw.
  itemSpawner->Spawn(thrower, HarvestData(), playerID);
  HarvestData().clear();
  // Needed here because the emotion view does not close the balloon when the animal goes to Sleep.
  emotionIconView->SetIconWindowDeactive();
  const bool bless = gameData && (static_cast<int>(gameData->SproutlingEffectFlags()) &
                                  static_cast<int>(HelperSproutlingEffectFlag::GoddessBless)) != 0;
  const bool fever = gameData && gameData->FeverData().IsOnFeverMode();
  // Under the blessing or in fever the animal skips its sleep and walks off without the Idle
  // pause. WalkOrder follows SetState because entering Idle would clear the routine.
  if (bless || fever) {
    SetState(AnimalState::Idle);
    WalkOrder();
  } else {
    SetState(AnimalState::Sleep);
  }
}

void FieldAnimalCommon::OnDestroy() {
  stateDisposables.Clear();
  FieldAnimal::OnDestroy();
}

}  // namespace CorvatApp::Harvest
