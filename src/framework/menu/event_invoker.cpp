/*
 * Raises events that carry a number: each authored call is looked up by name on its target and
 * run, then the code listeners receive the value. EventInvoker puts its enabled state in front of
 * all three lists, and its raising methods are themselves operations that authored calls can name.
 */
#include "framework/menu/event_invoker.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"

namespace CorvatApp {

namespace {

// Values raised are plain numbers: nothing in them resolves against a tree.
class ValueContext final : public engine::LoadContext {
 public:
  // An argument that asks for a reference, asset or template ends in an exception instead of
  // giving the operation a null.
  engine::EngineObject* ResolveRef(std::int64_t, std::string_view) override {
    throw engine::content::ContentError("an event value cannot be a reference");
  }
  const engine::DataAsset* LoadAsset(std::string_view) override {
    throw engine::content::ContentError("an event value cannot be an asset");
  }
  const engine::ObjectTemplate* LoadTemplate(std::string_view) override {
    throw engine::content::ContentError("an event value cannot be a template");
  }
};

engine::content::Node ToNode(int v) {
  return engine::content::Node::Int(v);
}
engine::content::Node ToNode(float v) {
  return engine::content::Node::Float(v);
}

}  // namespace

template <class T>
void ValueEvent<T>::Invoke(T value) {
  for (const engine::EventCall& c : calls.Calls()) {
    engine::Component* target = c.target.Get();
    // A call whose target is gone is skipped without a log entry.
    if (!target) continue;
    const engine::OperationInfo* op = target->Type().description->FindOperation(c.call);
    if (!op) {
      engine::Log::Error("{}: no operation '{}'", target->OwnerPath(), c.call);
      continue;
    }
    try {
      ValueContext ctx;
      // The authored argument wins: when 3 is raised, a call with argument 7 gets 7 and one
      // without gets 3.
      op->invoke(target, c.argument.IsNull() ? ToNode(value) : c.argument, &ctx);
    } catch (const std::exception& e) {
      // Caught per call, so a failing handler stops neither the later calls nor the listeners.
      engine::ReportHandlerError(target, e.what());
    }
  }
  listeners_.OnNext(value);
}

// The template body lives in this source file, so each value type used elsewhere needs an
// instantiation here to link.
template class ValueEvent<int>;
template class ValueEvent<float>;

void EventInvoker::InvokeEvent() {
  // An event raised while disabled is dropped, not kept for later.
  if (Enabled()) events.Invoke();
}

void EventInvoker::InvokeIntValueEvent(int value) {
  if (Enabled()) intValueEvents.Invoke(value);
}

void EventInvoker::InvokeFloatValueEvent(float value) {
  if (Enabled()) floatValueEvents.Invoke(value);
}

void EventInvoker::OnStart() {
  // Goes through InvokeEvent, so the enabled check applies at start too.
  if (invokeEventOnStart) InvokeEvent();
}

void EventInvoker::Describe(engine::Describer<EventInvoker>& d) {
  d.Field("invokeEventOnStart", &EventInvoker::invokeEventOnStart);
  d.Field("events", &EventInvoker::events);
  d.Field("intValueEvents", &EventInvoker::intValueEvents);
  d.Field("floatValueEvents", &EventInvoker::floatValueEvents);
  d.Operation("InvokeEvent", &EventInvoker::InvokeEvent);
  d.Operation("InvokeIntValueEvent", &EventInvoker::InvokeIntValueEvent);
  d.Operation("InvokeFloatValueEvent", &EventInvoker::InvokeFloatValueEvent);
}

void SliderDownUpEvent::Describe(engine::Describer<SliderDownUpEvent>& d) {
  d.Field("downEvents", &SliderDownUpEvent::downEvents);
  d.Field("upEvents", &SliderDownUpEvent::upEvents);
}

}  // namespace CorvatApp
