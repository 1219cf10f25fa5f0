/*
 * Ties routines to the component that starts them. The component is passed as their owner, the
 * runner asks IsActiveOwner before resuming them, and the destructor stops those left.
 */
#include "engine/scene/component.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() {
  if (routineCount_ > 0) StopAllRoutines();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_->GetScene()) World::Get().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return live_ && !destroying_;
}

// Ignores enabled_, so disabling a component does not pause its routines.
bool Component::IsActiveOwner() const {
  return object_->ActiveInHierarchy() && !destroying_;
}

std::string Component::OwnerPath() const {
  std::string path = object_ ? object_->Path() : "?";
  return path + " (" + (type_ ? type_->name : "component") + ")";
}

rx::RoutineHandle Component::StartRoutine(rx::Routine routine) {
  if (!object_->ActiveInHierarchy()) return {};  // an inactive object starts no routine
  // Not lowered when a routine ends, so above zero means only that some may remain.
  routineCount_++;
  return rx::StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines() {
  rx::CurrentRoutines().StopOwnedBy(this);
  routineCount_ = 0;
}

}  // namespace engine
