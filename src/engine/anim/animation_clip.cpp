/*
 * Parses the property texts that curves drive, measures and wraps clip time, and fires a clip's
 * events as calls on an object's components. FireEvents gathers the occurrences due in a time
 * window, sorts them and passes each to the listener and then to InvokeOperation, which finds the
 * component and operation by name. The field traits at the end use the same parser and type
 * descriptions to refuse bad properties and calls while content is read or checked.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/content/database.h"
#include "engine/content/types.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine::anim {
namespace {

int ChannelIndex(std::string_view c) {
  if (c == "x" || c == "r") return 0;
  if (c == "y" || c == "g") return 1;
  if (c == "z" || c == "b") return 2;
  if (c == "w" || c == "a") return 3;
  return -1;
}

// Arguments of operations called at run time may name data assets, not objects.
class ArgumentContext final : public LoadContext {
 public:
  // The throw ends up in InvokeOperation, which catches it and reports it against the component.
  EngineObject* ResolveRef(std::int64_t, std::string_view) override {
    throw content::ContentError("an event argument cannot refer to scene objects");
  }
  const DataAsset* LoadAsset(std::string_view path) override {
    auto* db = Engine::Get().FindSystem<ContentDatabase>();
    if (!db) throw content::ContentError("no content to load '" + std::string(path) + "' from");
    return db->LoadAsset(path);
  }
  const ObjectTemplate* LoadTemplate(std::string_view path) override {
    auto* db = Engine::Get().FindSystem<ContentDatabase>();
    if (!db) throw content::ContentError("no content to load '" + std::string(path) + "' from");
    return db->LoadTemplate(path);
  }
};

}  // namespace

// "Face:MeshFader.color.a" gives path "Face", component "MeshFader", field "color" and channel 3.
// Malformed text gives nothing rather than a partly filled path.
std::optional<PropertyPath> PropertyPath::Parse(std::string_view text) {
  PropertyPath p;
  // Splits at the last colon, so the child path may itself contain colons.
  if (auto colon = text.rfind(':'); colon != std::string_view::npos) {
    p.path = std::string(text.substr(0, colon));
    text = text.substr(colon + 1);
  }
  if (text.empty()) return std::nullopt;
  std::vector<std::string_view> parts;
  while (true) {
    auto dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) break;
    text = text.substr(dot + 1);
  }
  for (auto part : parts) {
    if (part.empty()) return std::nullopt;
  }
  auto transformKind = [&](std::string_view n) -> std::optional<Kind> {
    if (n == "position") return Kind::Position;
    if (n == "rotation") return Kind::Rotation;
    if (n == "scale") return Kind::Scale;
    return std::nullopt;
  };
  if (auto kind = transformKind(parts[0])) {
    if (parts.size() != 2) return std::nullopt;
    p.kind = *kind;
    p.channel = ChannelIndex(parts[1]);
    // Transforms have three axes, so w and a are refused here though ChannelIndex knows them.
    if (p.channel < 0 || p.channel > 2) return std::nullopt;
    return p;
  }
  if (parts[0] == "active") {
    if (parts.size() != 1) return std::nullopt;
    p.kind = Kind::Active;
    return p;
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  p.kind = Kind::Field;
  p.component = std::string(parts[0]);
  p.field = std::string(parts[1]);
  // Without a third part the channel stays 0, so "Component.field" and "Component.field.x" parse
  // to the same result.
  if (parts.size() == 3) {
    p.channel = ChannelIndex(parts[2]);
    if (p.channel < 0) return std::nullopt;
  }
  return p;
}

// An authored length above 0 wins even when keys or events lie beyond it. Otherwise the latest key
// or event decides: a last key at 1.0 and an event at 1.2 give 1.2.
float AnimationClip::Length() const {
  if (length_ > 0) return length_;
  float end = 0;
  for (auto& c : curves_)
    end = std::max(end, c.keys.EndTime());
  for (auto& e : events_)
    end = std::max(end, e.time);
  return end;
}

void AnimationClip::AddCurve(std::string property, std::vector<Keyframe> keys) {
  // The sort is stable, so keys that share a time keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.t < b.t; });
  curves_.push_back(ClipCurve{PropertyText{std::move(property)}, Curve(std::move(keys))});
}

void AnimationClip::AddEvent(ClipEvent event) {
  // The binary search presumes that the list is already in time order, which inserting here
  // preserves. An event goes after those with the same time.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

float AnimationClip::LocalTime(float time) const {
  float length = Length();
  if (length <= 0) return 0;
  if (wrap_ == WrapMode::Loop) {
    float t = std::fmod(time, length);
    // fmod keeps the sign of the time: with length 2, a time of -0.5 stays -0.5 and becomes 1.5
    // here. A time of exactly 2 gives 0 when looping, but 2 when clamped.
    return t < 0 ? t + length : t;
  }
  return std::clamp(time, 0.0f, length);
}

bool InvokeOperation(SceneObject& object, std::string_view component, std::string_view operation,
                     const content::Node& argument) {
  for (auto& c : object.Components()) {
    if (c->Type().name != component) continue;
    const OperationInfo* op = c->Type().description->FindOperation(operation);
    // The search ends at the first component of the type; a second one is not tried when the
    // operation is missing.
    if (!op) {
      Log::Error("{}: {} has no operation '{}'", object.Path(), component, operation);
      return false;
    }
    ArgumentContext ctx;
    try {
      op->invoke(c.get(), argument, &ctx);
    } catch (const std::exception& e) {
      ReportHandlerError(c.get(), e.what());
    }
    // Also reached when the operation threw: that error has been reported, and true means only
    // that a call was attempted.
    return true;
  }
  Log::Error("{}: no {} for the operation '{}'", object.Path(), component, operation);
  return false;
}

void FireEvents(const AnimationClip& clip, SceneObject& object, float from, float to, bool includeFrom,
                const std::function<void(const ClipEvent&)>& heard) {
  const auto& events = clip.Events();
  if (events.empty() || to < from || (to == from && !includeFrom)) return;
  float length = clip.Length();
  // Listeners and operations may destroy the object. This reference then tests false, which skips
  // the pending operation and ends the remaining events.
  Ref<SceneObject> keep(&object);
  auto call = [&](const ClipEvent& e) {
    if (heard) heard(e);
    if (keep && !e.component.empty()) InvokeOperation(object, e.component, e.operation, e.argument.node);
  };
  // A looping clip's event recurs at time + k * length; each occurrence in the
  // window fires once, in the order they fall, whatever order they were authored in.
  const bool loops = clip.Wrap() == WrapMode::Loop && length > 0;
  struct Occurrence {
    float at;
    const ClipEvent* event;
  };
  std::vector<Occurrence> due;
  for (auto& e : events) {
    // The first repeat that can lie in the window. With length 1, an event at 0.3 and a window
    // from 2.5 to 3.4, ceil(2.2) gives k = 3: it fires at 3.3, and the next at 4.3 is past the
    // end. Repeats before the first pass are cut off by the 0.
    float k0 = loops ? std::max(0.0f, std::ceil((from - e.time) / length)) : 0;
    // The limit counts the occurrences of all events together, so a very short loop in a long
    // window cannot grow the list without end.
    for (float k = k0; due.size() < 4096; k += 1) {
      float at = e.time + k * length;
      if (!loops && k > 0) break;
      if (at > to) break;
      // The end belongs to the window and the start normally does not: an event at 0.3 fires in
      // the window 0 to 0.3 and not again in 0.3 to 0.6.
      bool inside = includeFrom ? at >= from : at > from;
      if (inside) due.push_back({at, &e});
    }
  }
  // Occurrences were gathered event by event, so they need sorting across events; those at the
  // same time keep the clip's event order.
  std::stable_sort(due.begin(), due.end(), [](const Occurrence& a, const Occurrence& b) { return a.at < b.at; });
  for (auto& o : due) {
    if (!keep) return;
    call(*o.event);
  }
}

}  // namespace engine::anim

namespace engine {

void FieldTraits<anim::PropertyText>::Read(anim::PropertyText& v, const content::Node& n, LoadContext&) {
  v.text = n.AsString();
  // Refused at load, so a text read from content is known to parse later on.
  if (!anim::PropertyPath::Parse(v.text)) throw content::ContentError("'" + v.text + "' is not an animated property");
}

void FieldTraits<anim::PropertyText>::Check(const content::Node& n, CheckContext& ctx) {
  if (n.GetKind() != content::Node::Kind::String) {
    ctx.Error(n, std::string("expected an animated property, found ") + n.KindName());
    return;
  }
  auto p = anim::PropertyPath::Parse(n.AsString());
  if (!p) {
    ctx.Error(n, "'" + n.AsString() +
                     "' is not an animated property (expected [path:]position.x, rotation.y, scale.z, " +
                     "active or Component.field[.channel])");
    return;
  }
  // Transforms and the active flag name no component, so parsing was their whole check.
  if (p->kind != anim::PropertyPath::Kind::Field) return;
  const ComponentType* type = Types::FindComponent(p->component);
  if (!type) {
    ctx.Error(n, "'" + n.AsString() + "': unknown component '" + p->component + "'");
    return;
  }
  const FieldInfo* f = type->description->FindField(p->field);
  // A field that exists but is not marked as animated gets the same error as an unknown one.
  if (!f || !f->animate)
    ctx.Error(n, "'" + n.AsString() + "': " + p->component + " has no animated field '" + p->field + "'");
}

}  // namespace engine

namespace engine {

void CheckOperationCall(const content::Node& record, CheckContext& ctx) {
  if (record.GetKind() != content::Node::Kind::Map) return;
  const content::Node* component = record.Find("component");
  // An event without a component only informs listeners, so there is no call to check.
  if (!component || component->GetKind() != content::Node::Kind::String || component->AsString().empty()) return;
  const ComponentType* type = Types::FindComponent(component->AsString());
  if (!type) {
    ctx.Error(*component, "unknown component '" + component->AsString() + "'");
    return;
  }
  const content::Node* operation = record.Find("operation");
  std::string name = operation && operation->GetKind() == content::Node::Kind::String ? operation->AsString() : "";
  if (!type->description->FindOperation(name))
    ctx.Error(operation ? *operation : record, component->AsString() + " has no operation '" + name + "'");
}

}  // namespace engine
