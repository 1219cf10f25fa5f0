/*
 * Advances registered animations once per frame, in order of stage and then of registration. Add
 * and Remove may be called from within an Advance: while Run walks the list, newcomers wait in a
 * second list and removed entries are only blanked, and Merge settles both afterwards.
 */
#include "engine/anim/motion_system.h"

#include <algorithm>
#include <exception>

#include "engine/core/time.h"
#include "engine/scene/component.h"

namespace engine::anim {

MotionSystem& MotionSystem::Get() {
  Engine& engine = Engine::Get();
  if (auto* s = engine.FindSystem<MotionSystem>()) return *s;
  return engine.AddSystem(std::make_unique<MotionSystem>());
}

// Unlike Get, creates nothing and gives null without an engine or a system.
MotionSystem* MotionSystem::Find() {
  return Engine::Exists() ? Engine::Get().FindSystem<MotionSystem>() : nullptr;
}

void MotionSystem::Add(Component& owner, Animated& animated, MotionStage stage) {
  // An owner has one entry at most; adding it again moves it behind the others of its stage.
  Remove(owner);
  pending_.push_back(Entry{Ref<Component>(&owner), &animated, stage, nextSequence_++});
  if (!iterating_) Merge();
}

void MotionSystem::Remove(const Component& owner) {
  for (auto& e : entries_) {
    if (e.animated && e.owner.Get() == &owner) {
      // Blanked, not erased, because erasing would shift the entries under a running loop.
      e.animated = nullptr;
      dirty_ = true;
    }
  }
  std::erase_if(pending_, [&](const Entry& e) { return e.owner.Get() == &owner; });
  if (!iterating_) Merge();
}

std::size_t MotionSystem::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.animated; })) +
         pending_.size();
}

void MotionSystem::Merge() {
  if (dirty_) {
    std::erase_if(entries_, [](const Entry& e) { return e.animated == nullptr; });
    dirty_ = false;
  }
  if (pending_.empty()) return;
  // The entries stay ordered by stage, then by when they came; a newcomer has
  // the highest sequence, so it goes after the last of its stage. Inserting in
  // place, unlike sorting, needs no buffer once the list has grown.
  for (auto& e : pending_) {
    // With two entries of one stage followed by one of a later stage, a newcomer of the first
    // stage goes in third.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.stage,
                               [](MotionStage stage, const Entry& o) { return stage < o.stage; });
    entries_.insert(at, e);
  }
  pending_.clear();
}

void MotionSystem::Run(EnginePhase phase) {
  if (phase != EnginePhase::Animation && phase != EnginePhase::Layout) return;
  const float delta = Time::Delta();
  const float unscaled = Time::UnscaledDelta();
  iterating_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    bool layout = e.stage == MotionStage::Cameras;
    // Cameras wait for the layout phase; the other stages run in the animation phase.
    if (!e.animated || layout != (phase == EnginePhase::Layout)) continue;
    Component* owner = e.owner.Get();
    // An owner destroyed without calling Remove is dropped here, before its animation is touched.
    if (!owner) {
      e.animated = nullptr;
      dirty_ = true;
      continue;
    }
    // A disabled owner keeps its place and resumes once enabled.
    if (!owner->IsActiveAndEnabled()) continue;
    try {
      e.animated->Advance(delta, unscaled);
    } catch (const std::exception& ex) {
      // Reported and passed over, so one failing animation does not hold up the rest.
      ReportHandlerError(owner, ex.what());
    }
  }
  iterating_ = false;
  Merge();
}

}  // namespace engine::anim
