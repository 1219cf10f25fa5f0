// The agents of the navigation world and their frame: crowd membership,
// destinations and paths, and the avoidance priorities laid over the crowd.

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene_object.h"

namespace engine::nav_detail {

// ---- agents ----

const dtCrowdAgent* NavWorld::CrowdAgent(const AgentSlot& s) const {
  // Gives null for no crowd, an unplaced agent or an inactive entry, so callers need test just one
  // pointer.
  if (!crowd_ || s.crowd < 0) return nullptr;
  const dtCrowdAgent* ag = crowd_->getAgent(s.crowd);
  return ag && ag->active ? ag : nullptr;
}

dtCrowdAgent* NavWorld::CrowdAgent(const AgentSlot& s) {
  if (!crowd_ || s.crowd < 0) return nullptr;
  dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowd);
  return ag && ag->active ? ag : nullptr;
}

// Runs every frame before the crowd's step, so changes to the agent's speed, radius or priority
// take effect without being announced.
void NavWorld::PushParameters(AgentSlot& s) {
  if (s.crowd < 0) return;
  NavMeshAgent& a = *s.agent;
  dtCrowdAgentParams p{};
  p.radius = a.radius_;
  p.height = a.height_;
  p.maxAcceleration = a.acceleration_;
  p.maxSpeed = a.speed_;
  // Radius 0.6 looks 7.2 around itself; very small agents still look 1 unit.
  p.collisionQueryRange = std::max(a.radius_ * 12, 1.0f);
  p.pathOptimizationRange = a.radius_ * 30;
  p.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  // Braking sets the top speed to zero but keeps the goal and path, so the agent can go on later.
  // While a path is pending the distance is not asked for, and an infinite distance never brakes.
  if (const dtCrowdAgent* ag = CrowdAgent(s)) {
    // Braking: stopped, or within the stopping distance of the goal.
    if (a.isStopped_ ||
        (s.hasTarget && a.stoppingDistance_ > 0 && !PathPending(a) && RemainingDistance(a) <= a.stoppingDistance_))
      p.maxSpeed = 0;
    // An agent steers only around agents at least as important as itself.
    bool yield = false;
    // A lower number is more important: with priorities 10 and 50 the agent with 50 steers and the
    // other does not, and equals both steer. The flag covers the whole agent, so one such
    // neighbour in range switches avoidance on.
    for (auto& o : agents_) {
      if (&o == &s || !o.agent) continue;
      const dtCrowdAgent* other = CrowdAgent(o);
      if (!other || o.agent->avoidancePriority_ > a.avoidancePriority_) continue;
      if (dtVdist2DSqr(other->npos, ag->npos) < p.collisionQueryRange * p.collisionQueryRange) {
        yield = true;
        break;
      }
    }
    if (!yield) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  crowd_->updateAgentParameters(s.crowd, &p);
}

// Leaves the crowd first, so it serves for moving an agent as well as adding one. If no mesh is
// near, the agent ends up outside the crowd and its object is not moved. The crowd's own target is
// lost, while hasTarget is left to the caller.
void NavWorld::PlaceAgent(AgentSlot& s, const Vec3& position) {
  RemoveFromCrowd(s);
  if (!crowd_) return;
  dtPolyRef ref = 0;
  // Searches twice the radius sideways, at least 0.5, and the agent height of the settings up and
  // down.
  Vec3 e(std::max(s.agent->radius_ * 2, 0.5f), settings_.agentHeight, std::max(s.agent->radius_ * 2, 0.5f));
  auto p = Sample(position, e, &ref);
  if (!p) return;
  dtCrowdAgentParams params{};
  params.radius = s.agent->radius_;
  params.height = s.agent->height_;
  params.maxSpeed = s.agent->speed_;
  params.maxAcceleration = s.agent->acceleration_;
  params.collisionQueryRange = std::max(s.agent->radius_ * 12, 1.0f);
  params.pathOptimizationRange = s.agent->radius_ * 30;
  int idx = crowd_->addAgent(P(*p), &params);
  if (idx < 0) {
    Log::Error("navigation: more than {} agents", kMaxAgents);
    return;
  }
  // Must be set before PushParameters, which does nothing for a negative index.
  s.crowd = idx;
  s.hadPath = false;
  PushParameters(s);
  // The object is snapped to the same point below, so Update does not mistake this for a move by
  // hand.
  s.written = *p;
  s.remainingFrame = ~0ull;
  s.agent->Object().SetPosition(*p);
}

void NavWorld::RemoveFromCrowd(AgentSlot& s) {
  if (crowd_ && s.crowd >= 0) crowd_->removeAgent(s.crowd);
  s.crowd = -1;
}

// Registers even without a mesh; PlaceAgent then returns early and a later Build places the agent.
// Adding twice does nothing.
void NavWorld::AddAgent(NavMeshAgent& a) {
  if (a.slot_ >= 0) return;
  int i;
  if (!freeAgents_.empty()) {
    i = freeAgents_.back();
    freeAgents_.pop_back();
  } else {
    i = static_cast<int>(agents_.size());
    agents_.emplace_back();
  }
  AgentSlot& s = agents_[static_cast<std::size_t>(i)];
  s = AgentSlot{};
  s.agent = &a;
  a.slot_ = i;
  PlaceAgent(s, a.Object().Position());
}

// The crowd index is cleared along with the agent. ResolvePriorities counts on this: it tests the
// crowd agent and then reads through the agent pointer.
void NavWorld::RemoveAgent(NavMeshAgent& a) {
  AgentSlot* s = SlotOf(a);
  if (!s) return;
  RemoveFromCrowd(*s);
  s->agent = nullptr;
  freeAgents_.push_back(a.slot_);
  a.slot_ = -1;
}

// Samples the point first asked for, not the last target, so a goal pushed aside by an obstacle
// returns when the obstacle goes.
void NavWorld::RequestTarget(AgentSlot& s) {
  if (s.crowd < 0) return;
  dtPolyRef ref = 0;
  auto p = Sample(s.requested, settings_.sampleExtents, &ref);
  if (!p) {
    // The goal's ground is gone: stay where it was last reachable.
    s.failed = true;
    // hasTarget stays true, so the next applied obstacle change tries again; until then PathStatus
    // is Invalid.
    crowd_->resetMoveTarget(s.crowd);
    return;
  }
  s.target = *p;
  s.targetRef = ref;
  s.failed = false;
  s.remainingFrame = ~0ull;
  // Only files the request; the path is found during later crowd updates, and PathPending is true
  // until then.
  crowd_->requestMoveTarget(s.crowd, ref, P(*p));
}

bool NavWorld::SetDestination(NavMeshAgent& a, const Vec3& target) {
  AgentSlot* s = SlotOf(a);
  if (!s || !CrowdAgent(*s)) return false;
  dtPolyRef ref = 0;
  auto p = Sample(target, settings_.sampleExtents, &ref);
  // Refused before anything is stored, so an earlier goal stays in force.
  if (!p) return false;
  // The same goal again (as when it is set every frame) keeps the path.
  if (s->hasTarget && !s->failed && glm::length(*p - s->target) < cs_ * 0.5f) return true;
  // Small steps add up, since the comparison is with the stored target: with cells of 0.2, a goal
  // creeping 0.04 a frame is requested again on the third, at 0.12.
  s->hasTarget = true;
  s->requested = target;
  s->target = *p;
  RequestTarget(*s);
  return true;
}

// The point on the mesh, which may differ from the one asked for; without a goal, the agent's own
// position.
Vec3 NavWorld::Destination(const NavMeshAgent& a) const {
  const AgentSlot* s = SlotOf(a);
  if (s && s->hasTarget) return s->target;
  return a.Object().Position();
}

// Drops the goal but leaves the agent in the crowd.
void NavWorld::ResetPath(NavMeshAgent& a) {
  AgentSlot* s = SlotOf(a);
  if (!s) return;
  s->hasTarget = false;
  s->failed = false;
  s->hadPath = false;
  if (CrowdAgent(*s)) crowd_->resetMoveTarget(s->crowd);
}

// These states cover the time from the request until the path arrives.
bool NavWorld::PathPending(const NavMeshAgent& a) const {
  const AgentSlot* s = SlotOf(a);
  const dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  if (!ag || !s->hasTarget) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavWorld::PathStatus(const NavMeshAgent& a) const {
  const AgentSlot* s = SlotOf(a);
  const dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  // Having no goal counts as complete, even off the mesh, so this test comes before the one for a
  // missing crowd agent.
  if (!s || !s->hasTarget) return NavMeshPathStatus::Complete;
  if (!ag || s->failed || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::Invalid;
  if (PathPending(a)) return NavMeshPathStatus::Complete;
  // The corridor ends in another polygon than the goal's when the search got only as near as it
  // could.
  if (ag->partial || ag->corridor.getLastPoly() != s->targetRef) return NavMeshPathStatus::Partial;
  return NavMeshPathStatus::Complete;
}

bool NavWorld::HasPath(const NavMeshAgent& a) const {
  const AgentSlot* s = SlotOf(a);
  const dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  if (!ag || !s->hasTarget || s->failed) return false;
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return true;
  // While a new path is looked for, the last one still counts.
  return PathPending(a) && s->hadPath;
}

// Computed at most once a frame and kept in the slot, as PushParameters and outside callers may
// both ask. Placing, a new request and the crowd's step make the stored value stale.
float NavWorld::RemainingDistance(const NavMeshAgent& a) {
  AgentSlot* s = SlotOf(a);
  dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  if (!s || !s->hasTarget) return 0;
  if (!ag || s->failed) return std::numeric_limits<float>::infinity();
  std::uint64_t frame = Time::FrameCount();
  if (s->remainingFrame == frame) return s->remaining;
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, query_, &filter_);
  float d = 0;
  const float* prev = ag->npos;
  // Sums the legs from the agent through its corners: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is
  // 3 + 4 = 7.
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    d += dtVdist(prev, &verts[i * 3]);
    prev = &verts[i * 3];
  }
  // No corners are left near the end, so the straight line to the target serves.
  if (n == 0) d = dtVdist(ag->npos, ag->corridor.getTarget());
  // Without the end flag the corners stop short of the goal, and their sum would be too small and
  // could brake the agent early. Infinity says that the distance is not known.
  if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END)) d = std::numeric_limits<float>::infinity();
  s->remaining = d;
  s->remainingFrame = frame;
  return d;
}

// Starts with the agent's position and holds at most kMaxCorners corners after it, so a long path
// is given only in part.
std::vector<Vec3> NavWorld::PathCorners(const NavMeshAgent& a) {
  AgentSlot* s = SlotOf(a);
  dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  if (!ag || !s->hasTarget || !query_) return {};
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  // The corridor's own corners leave out the point the agent stands on.
  const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, query_, &filter_);
  std::vector<Vec3> corners;
  corners.reserve(static_cast<std::size_t>(n) + 2);
  corners.push_back(V(ag->npos));
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    corners.push_back(V(&verts[i * 3]));
  // At the end of the way, or before the first path has come: its end.
  if (n == 0) corners.push_back(V(ag->corridor.getTarget()));
  return corners;
}

bool NavWorld::IsOnNavMesh(const NavMeshAgent& a) const {
  const AgentSlot* s = SlotOf(a);
  const dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavWorld::Velocity(const NavMeshAgent& a) const {
  const AgentSlot* s = SlotOf(a);
  const dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  return ag ? V(ag->vel) : Vec3(0);
}

// The crowd steers from the desired velocity through the adjusted one to the actual one. With vel
// alone set, the next step would pull back towards the old values.
void NavWorld::SetVelocity(NavMeshAgent& a, const Vec3& v) {
  AgentSlot* s = SlotOf(a);
  dtCrowdAgent* ag = s ? CrowdAgent(*s) : nullptr;
  if (!ag) return;
  dtVcopy(ag->vel, P(v));
  dtVcopy(ag->nvel, P(v));
  dtVcopy(ag->dvel, P(v));
}

// Forgets the goal. False means no mesh was near or the crowd was full, and the agent is then out
// of the crowd.
bool NavWorld::Warp(NavMeshAgent& a, const Vec3& position) {
  AgentSlot* s = SlotOf(a);
  if (!s) return false;
  s->hasTarget = false;
  s->failed = false;
  PlaceAgent(*s, position);
  return CrowdAgent(*s) != nullptr;
}

// ---- the frame ----

void NavWorld::ResolvePriorities() {
  // A less important agent never pushes a more important one that stands:
  // the standing one goes back, the other is moved out of it.
  for (auto& si : agents_) {
    dtCrowdAgent* ai = CrowdAgent(si);
    if (!ai) continue;
    for (auto& sj : agents_) {
      if (&si == &sj) continue;
      dtCrowdAgent* aj = CrowdAgent(sj);
      // Strictly less important only, so each pair is handled from one side and equals are left to
      // the crowd.
      if (!aj || sj.agent->avoidancePriority_ <= si.agent->avoidancePriority_) continue;
      // si is the more important.
      float minDist = ai->params.radius + aj->params.radius;
      if (dtVdist2DSqr(ai->npos, aj->npos) >= minDist * minDist) continue;
      // Almost no desired velocity means the agent stands, so any movement came from being pushed.
      // Moving through the corridor keeps it in step with the position, and the result is copied
      // back because the mesh may have stopped it short.
      if (dtVlen(ai->dvel) < 1e-3f && ai->corridor.movePosition(P(si.before), query_, &filter_))
        dtVcopy(ai->npos, ai->corridor.getPos());
      float d[3];
      dtVsub(d, aj->npos, ai->npos);
      d[1] = 0;
      float len = dtVlen(d);
      // Agents on the same spot have no direction between them, so +X is taken; this also avoids
      // dividing by zero.
      if (len < 1e-4f) {
        d[0] = 1;
        d[2] = 0;
        len = 1;
      }
      float out[3];
      // Puts the other agent at touching distance on the same line: 0.6 away with radii adding to
      // 1, it is scaled by 1 / 0.6 and lands 1 away.
      dtVmad(out, ai->npos, d, minDist / len);
      out[1] = aj->npos[1];
      if (aj->corridor.movePosition(out, query_, &filter_)) dtVcopy(aj->npos, aj->corridor.getPos());
    }
  }
}

void NavWorld::Update(float dt) {
  if (!navMesh_) return;
  // Called even when nothing is flagged, because this is what notices moved obstacles and raises
  // the flag ApplyChanges tests.
  UpdateObstacles();
  ApplyChanges();
  // With time standing still, obstacles are still cut, but agents do not move.
  if (!crowd_ || dt <= 0) return;

  for (auto& s : agents_) {
    if (!s.agent) continue;
    if (!CrowdAgent(s)) continue;
    // Moved by hand: the agent goes where the object is.
    Vec3 p = s.agent->Object().Position();
    if (glm::length(p - s.written) > 1e-4f) {
      bool had = s.hasTarget;
      PlaceAgent(s, p);
      // Placing the agent anew lost the crowd's target, so the goal is requested again.
      if (had) RequestTarget(s);
    }
    s.before = V(CrowdAgent(s)->npos);
    PushParameters(s);
  }
  crowd_->update(dt, nullptr);
  // Comes after the crowd's step and before positions reach the objects, so overlaps it resolves
  // are not seen in the scene.
  ResolvePriorities();

  for (auto& s : agents_) {
    if (!s.agent) continue;
    const dtCrowdAgent* ag = CrowdAgent(s);
    if (!ag) continue;
    SceneObject& obj = s.agent->Object();
    Vec3 pos = V(ag->npos);
    obj.SetPosition(pos);
    // Read back rather than taken from pos, so rounding in the object's transform does not look
    // like a move by hand next frame.
    s.written = obj.Position();
    // The distance PushParameters may have stored this frame was measured before the step.
    s.remainingFrame = ~0ull;
    if (s.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID) s.hadPath = true;
    Vec3 v = V(ag->vel);
    // Turning is about the vertical axis only, and slow agents keep their facing, as a tiny
    // velocity has no steady direction.
    v.y = 0;
    if (glm::length(v) > 1e-3f && s.agent->angularSpeed_ > 0) {
      float yaw = std::atan2(v.x, v.z);
      Quat want = glm::angleAxis(yaw, Vec3(0, 1, 0));
      Quat have = obj.Rotation();
      // min keeps rounding above 1 from making acos return NaN, and abs takes the shorter way
      // round.
      float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(want, have)))));
      float step = s.agent->angularSpeed_ * dt;
      // At 120 degrees a second and dt 0.05 the step is 6: a gap of 24 closes by a quarter, a gap
      // of 4 at once. The first branch also covers angle 0, which would divide by zero.
      obj.SetRotation(angle <= step ? want : glm::slerp(have, want, step / angle));
    }
  }
}

}  // namespace engine::nav_detail
