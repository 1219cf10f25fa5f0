/*
 * Keeps the registry of timeline behaviours, works out a timeline's length and checks authored
 * clips. Add fills the registry; Create then makes a behaviour and reads its fields, while the
 * Check functions look names up through Has and Description. A behaviour therefore has to be
 * registered before content naming it is checked or created.
 */
#include "engine/anim/timeline.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::anim {
namespace {

// Custom clip fields are plain values; they cannot name objects or load content.
class FieldsContext final : public LoadContext {
 public:
  EngineObject* ResolveRef(std::int64_t, std::string_view) override {
    throw content::ContentError("a timeline clip cannot refer to scene objects");
  }
  const DataAsset* LoadAsset(std::string_view path) override {
    throw content::ContentError("a timeline clip cannot load '" + std::string(path) + "'");
  }
  const ObjectTemplate* LoadTemplate(std::string_view path) override {
    throw content::ContentError("a timeline clip cannot load '" + std::string(path) + "'");
  }
};

}  // namespace

// Built on the first call, so start-up code can add behaviours in any order. std::less<> lets find
// take a string_view without making a string.
std::map<std::string, TimelineBehaviours::Entry, std::less<>>& TimelineBehaviours::Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}

bool TimelineBehaviours::Has(std::string_view name) {
  return Registry().find(name) != Registry().end();
}

const TypeDescription* TimelineBehaviours::Description(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.description;
}

std::unique_ptr<TimelineBehaviour> TimelineBehaviours::Create(std::string_view name, const content::Node& fields) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("no timeline behaviour '{}'", name);
    return nullptr;
  }
  std::unique_ptr<TimelineBehaviour> b = it->second.create();
  if (!fields.IsNull()) {
    FieldsContext ctx;
    try {
      detail::ReadRecord(*it->second.description, it->second.self(*b), fields, ctx);
    } catch (const content::ContentError& e) {
      // A bad field does not lose the behaviour: it is logged and the object is still returned.
      Log::Error("timeline behaviour '{}': {}", name, e.what());
    }
  }
  return b;
}

// With no authored duration, a clip ending at 1.5 and a marker at 2.5 give 2.5; an empty timeline
// gives 0.
float Timeline::Duration() const {
  if (duration_ > 0) return duration_;
  float end = 0;
  for (auto& t : tracks_) {
    for (auto& c : t.clips)
      end = std::max(end, c.End());
    for (auto& m : t.markers)
      end = std::max(end, m.time);
  }
  return end;
}

// The reference holds only until the next AddTrack, which may move the tracks.
TimelineTrack& Timeline::AddTrack(std::string name, TrackKind kind) {
  tracks_.push_back(TimelineTrack{});
  tracks_.back().name = std::move(name);
  tracks_.back().kind = kind;
  return tracks_.back();
}

}  // namespace engine::anim

namespace engine {

void FieldTraits<anim::TimelineClip>::Check(const content::Node& n, CheckContext& ctx) {
  detail::CheckRecord(DescriptionOf<anim::TimelineClip>(), n, ctx);
  if (n.GetKind() != content::Node::Kind::Map) return;
  const content::Node* behaviour = n.Find("behaviour");
  const content::Node* fields = n.Find("fields");
  if (!behaviour || !fields || behaviour->GetKind() != content::Node::Kind::String) return;
  // An unknown name has no description to check against; the check of BehaviourName below reports
  // it.
  if (const TypeDescription* d = anim::TimelineBehaviours::Description(behaviour->AsString()))
    detail::CheckRecord(*d, *fields, ctx);
}

void FieldTraits<anim::BehaviourName>::Check(const content::Node& n, CheckContext& ctx) {
  if (n.GetKind() != content::Node::Kind::String) {
    ctx.Error(n, std::string("expected the name of a timeline behaviour, found ") + n.KindName());
    return;
  }
  // An empty name passes, as clips outside custom tracks have no behaviour.
  if (!n.AsString().empty() && !anim::TimelineBehaviours::Has(n.AsString()))
    ctx.Error(n, "no timeline behaviour '" + n.AsString() + "'");
}

}  // namespace engine
