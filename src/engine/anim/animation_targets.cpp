/*
 * Turns property names into numbered slots, gathers weighted samples in them and writes each
 * slot's mean to the scene. Bind resolves a name once, so that a frame works with indices: Add and
 * AddClip sum into the slots, then Apply divides by the weights, writes and resets. Position,
 * rotation and scale channels are grouped per object, because their setters take a whole vector.
 * Slot indices hold until Clear, after which clips must be bound again.
 */
#include "engine/anim/animation_targets.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {

int AnimationTargets::Bind(SceneObject& root, const std::string& property) {
  // The key is the property text alone, without the root, so one instance serves one root. A slot
  // whose object is gone is passed over, and the name is resolved afresh into a new slot.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].key == property && slots_[i].object) return static_cast<int>(i);
  }
  auto parsed = PropertyPath::Parse(property);
  if (!parsed) {
    Log::Warning("{}: '{}' is not an animated property", root.Path(), property);
    return -1;
  }
  SceneObject* object = parsed->path.empty() ? &root : root.Find(parsed->path);
  if (!object) {
    Log::Warning("{}: no object '{}' to animate", root.Path(), parsed->path);
    return -1;
  }
  Slot slot;
  slot.key = property;
  slot.property = *parsed;
  slot.object = object;
  if (parsed->kind == PropertyPath::Kind::Field) {
    // Only the first component of the named type counts: the loop ends there whether or not its
    // field can be animated.
    for (auto& c : object->Components()) {
      if (c->Type().name != parsed->component) continue;
      const FieldInfo* f = c->Type().description->FindField(parsed->field);
      if (f && f->animate) {
        slot.component = c.get();
        slot.field = f;
      }
      break;
    }
    if (!slot.field) {
      Log::Warning("{}: no animated field {}.{}", object->Path(), parsed->component, parsed->field);
      return -1;
    }
  }
  // The index the slot will have once pushed, taken now because its group stores it. The failing
  // returns all lie above, so no group refers to a slot that was not added.
  int index = static_cast<int>(slots_.size());
  if (parsed->kind == PropertyPath::Kind::Position || parsed->kind == PropertyPath::Kind::Rotation ||
      parsed->kind == PropertyPath::Kind::Scale) {
    int g = -1;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i].kind == parsed->kind && groups_[i].object == slot.object) g = static_cast<int>(i);
    }
    if (g < 0) {
      g = static_cast<int>(groups_.size());
      groups_.push_back(Group{slot.object, parsed->kind, {-1, -1, -1}});
    }
    groups_[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(parsed->channel)] = index;
    slot.group = g;
  }
  slots_.push_back(std::move(slot));
  return index;
}

std::vector<int> AnimationTargets::BindClip(SceneObject& root, const AnimationClip& clip) {
  std::vector<int> out;
  out.reserve(clip.Curves().size());
  for (auto& c : clip.Curves())
    out.push_back(Bind(root, c.property.text));
  // Room for a frame that writes every slot, so that applying never grows the lists.
  touched_.reserve(slots_.size());
  groupDone_.reserve(groups_.size());
  return out;
}

void AnimationTargets::Add(int slot, float value, float weight) {
  if (slot < 0 || weight <= 0) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // A weight of zero marks the first sample since the last Apply. Added weights are above zero, so
  // a slot is listed once however many clips write it.
  if (s.weight == 0) touched_.push_back(slot);
  s.sum += value * weight;
  s.weight += weight;
}

void AnimationTargets::AddClip(const AnimationClip& clip, const std::vector<int>& slots, float time, float weight) {
  const auto& curves = clip.Curves();
  for (std::size_t i = 0; i < curves.size() && i < slots.size(); ++i) {
    if (slots[i] >= 0) Add(slots[i], curves[i].keys.Evaluate(time), weight);
  }
}

void AnimationTargets::Apply() {
  // The weights need not sum to 1: value 0 at weight 0.5 and value 3 at weight 1 give 3 / 1.5 = 2.
  // Callers make sure the weight is above zero before dividing.
  auto value = [&](int slot) {
    return slots_[static_cast<std::size_t>(slot)].sum / slots_[static_cast<std::size_t>(slot)].weight;
  };
  auto written = [&](int slot) { return slot >= 0 && slots_[static_cast<std::size_t>(slot)].weight > 0; };
  groupDone_.assign(groups_.size(), 0);
  for (int index : touched_) {
    Slot& s = slots_[static_cast<std::size_t>(index)];
    if (s.weight <= 0) continue;
    SceneObject* o = s.object.Get();
    if (o && s.group >= 0) {
      Group& g = groups_[static_cast<std::size_t>(s.group)];
      // The group's channels are written together, once.
      auto& done = groupDone_[static_cast<std::size_t>(s.group)];
      if (!done) {
        done = 1;
        // Starting from the object's present value lets a channel without samples keep it: with
        // only y sampled, as 5, (1, 2, 3) becomes (1, 5, 3).
        Vec3 v = g.kind == PropertyPath::Kind::Position   ? o->LocalPosition()
                 : g.kind == PropertyPath::Kind::Rotation ? o->LocalEuler()
                                                          : o->LocalScale();
        for (int c = 0; c < 3; ++c) {
          if (written(g.slots[static_cast<std::size_t>(c)])) v[c] = value(g.slots[static_cast<std::size_t>(c)]);
        }
        if (g.kind == PropertyPath::Kind::Position) {
          o->SetLocalPosition(v);
        } else if (g.kind == PropertyPath::Kind::Rotation) {
          o->SetLocalEuler(v);
        } else {
          o->SetLocalScale(v);
        }
      }
    } else if (o && s.property.kind == PropertyPath::Kind::Active) {
      // A blended flag is cut at a half: 1 at weight 0.7 against 0 at weight 0.3 gives 0.7 and is
      // on, while an even split gives 0.5 and is off.
      bool active = value(index) > 0.5f;
      if (o->ActiveSelf() != active) o->SetActive(active);
    } else if (o && s.field) {
      if (Component* c = s.component.Get()) s.field->animate(c, s.property.channel, value(index));
    }
  }
  // Cleared only after every group was written, since groups read their channels' sums.
  for (int index : touched_) {
    slots_[static_cast<std::size_t>(index)].sum = 0;
    slots_[static_cast<std::size_t>(index)].weight = 0;
  }
  touched_.clear();
}

void AnimationTargets::Clear() {
  slots_.clear();
  groups_.clear();
  touched_.clear();
}

}  // namespace engine::anim
