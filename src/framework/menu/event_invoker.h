#pragma once
// The event lists through which every menu item reports what happened: one
// without an argument, one with an integer and one with a float. Each holds
// the calls authored on the template and the listeners code adds. A disabled
// invoker raises nothing; the menu screen's input gate relies on that.

#include <string>

#include "engine/content/event_binding.h"
#include "engine/rx/subject.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events.h"

namespace CorvatApp {

// An authored list of calls that receive a value: a call without an argument
// of its own is passed the value raised.
template <class T>
class ValueEvent {
 public:
  engine::EventBinding calls;

  void Invoke(T value);
  engine::rx::Observable<T> AsObservable() const { return listeners_.AsObservable(); }

 private:
  engine::rx::Subject<T> listeners_;
};

using IntValueEvent = ValueEvent<int>;
using FloatValueEvent = ValueEvent<float>;

// An authored list of calls without argument, and its code listeners.
class PlainEvent {
 public:
  engine::EventBinding calls;

  void Invoke() {
    calls.Invoke();
    listeners_.OnNext();
  }
  engine::rx::Observable<engine::rx::Unit> AsObservable() const { return listeners_.AsObservable(); }

 private:
  engine::rx::Subject<> listeners_;
};

class EventInvoker : public engine::Component {
 public:
  bool invokeEventOnStart = false;
  PlainEvent events;
  IntValueEvent intValueEvents;
  FloatValueEvent floatValueEvents;

  void InvokeEvent();
  void InvokeIntValueEvent(int value);
  void InvokeFloatValueEvent(float value);

  void OnStart() override;
  static void Describe(engine::Describer<EventInvoker>& d);
};

// Relays pointer down and up on a slider to two event lists.
class SliderDownUpEvent : public engine::Component,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
 public:
  PlainEvent downEvents;
  PlainEvent upEvents;

  void OnPointerDownEvent() { downEvents.Invoke(); }
  void OnPointerUpEvent() { upEvents.Invoke(); }
  void OnPointerDown(engine::ui::PointerEventData&) override { OnPointerDownEvent(); }
  void OnPointerUp(engine::ui::PointerEventData&) override { OnPointerUpEvent(); }

  static void Describe(engine::Describer<SliderDownUpEvent>& d);
};

}  // namespace CorvatApp

namespace engine {

template <class T>
struct FieldTraits<CorvatApp::ValueEvent<T>> {
  static std::string Name() { return "event"; }
  static void Read(CorvatApp::ValueEvent<T>& e, const content::Node& n, LoadContext& ctx) {
    FieldTraits<EventBinding>::Read(e.calls, n, ctx);
  }
  static void Copy(CorvatApp::ValueEvent<T>& d, const CorvatApp::ValueEvent<T>& s, CloneContext& ctx) {
    FieldTraits<EventBinding>::Copy(d.calls, s.calls, ctx);
  }
  static void Check(const content::Node& n, CheckContext& ctx) { FieldTraits<EventBinding>::Check(n, ctx); }
};

template <>
struct FieldTraits<CorvatApp::PlainEvent> {
  static std::string Name() { return "event"; }
  static void Read(CorvatApp::PlainEvent& e, const content::Node& n, LoadContext& ctx) {
    FieldTraits<EventBinding>::Read(e.calls, n, ctx);
  }
  static void Copy(CorvatApp::PlainEvent& d, const CorvatApp::PlainEvent& s, CloneContext& ctx) {
    FieldTraits<EventBinding>::Copy(d.calls, s.calls, ctx);
  }
  static void Check(const content::Node& n, CheckContext& ctx) { FieldTraits<EventBinding>::Check(n, ctx); }
};

}  // namespace engine
