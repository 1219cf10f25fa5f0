#pragma once
// An authored event: a list of calls, each a described operation of a target
// component with an optional argument, set in content and invoked by code (a
// button's click, an animation event, a timeline signal).
//
//   onClick:
//     - target: {ref: Canvas/Menu, component: SimpleSceneLoader}
//       call: LoadSceneList

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/scene/component.h"

namespace engine {

struct EventCall {
  Ref<Component> target;
  std::string call;
  content::Node argument;
};

class EventBinding {
 public:
  // Invokes every call in order; a call whose target is gone is skipped, and
  // one that fails is logged with its target's path.
  void Invoke() const;
  bool Empty() const { return calls_.empty(); }
  std::vector<EventCall>& Calls() { return calls_; }
  const std::vector<EventCall>& Calls() const { return calls_; }

 private:
  std::vector<EventCall> calls_;
};

template <>
struct FieldTraits<EventBinding> {
  static std::string Name() { return "event"; }
  static void Read(EventBinding& e, const content::Node& n, LoadContext& ctx);
  static void Copy(EventBinding& d, const EventBinding& s, CloneContext& ctx);
  static void Check(const content::Node& n, CheckContext& ctx);
};

}  // namespace engine
