/*
 * Runs the calls of an event and loads, copies and checks them. Loading keeps the operation as a
 * name and the argument as an unread node; both are resolved only when the event is invoked,
 * against the description of the target's type. The check does the same lookup ahead of time
 * through its context, so that a wrong name or argument is reported before anything runs.
 */
#include "engine/content/event_binding.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"

namespace engine {

namespace {

// Arguments are read without a tree: only plain values make sense here.
class ArgumentContext final : public LoadContext {
 public:
  // The argument is read before the operation is called, so this error means the operation did not
  // run; Invoke catches it.
  EngineObject* ResolveRef(std::int64_t, std::string_view) override {
    throw content::ContentError("an event argument cannot be a reference");
  }
  const DataAsset* LoadAsset(std::string_view) override {
    throw content::ContentError("an event argument cannot be an asset");
  }
  const ObjectTemplate* LoadTemplate(std::string_view) override {
    throw content::ContentError("an event argument cannot be a template");
  }
};

}  // namespace

void EventBinding::Invoke() const {
  for (const EventCall& c : calls_) {
    Component* target = c.target.Get();
    if (!target) continue;
    const OperationInfo* op = target->Type().description->FindOperation(c.call);
    if (!op) {
      Log::Error("{}: no operation '{}'", target->OwnerPath(), c.call);
      continue;
    }
    // The try block sits inside the loop, so a failing argument or operation ends its own call and
    // the following ones still run.
    try {
      ArgumentContext ctx;
      op->invoke(target, c.argument, &ctx);
    } catch (const std::exception& e) {
      ReportHandlerError(target, e.what());
    }
  }
}

void FieldTraits<EventBinding>::Read(EventBinding& e, const content::Node& n, LoadContext& ctx) {
  // Cleared first so that a repeated load replaces the calls; a null node has no items and leaves
  // the event empty.
  e.Calls().clear();
  for (const content::Node& item : n.Items()) {
    EventCall call;
    // A missing key gives a null node: the target is then reset and the argument stays null, but a
    // missing call throws in AsString.
    FieldTraits<Ref<Component>>::Read(call.target, item["target"], ctx);
    call.call = item["call"].AsString();
    call.argument = item["argument"];
    e.Calls().push_back(std::move(call));
  }
}

void FieldTraits<EventBinding>::Copy(EventBinding& d, const EventBinding& s, CloneContext& ctx) {
  d.Calls().clear();
  for (const EventCall& c : s.Calls()) {
    EventCall copy;
    // Only the target needs re-pointing, since an argument cannot hold a reference.
    FieldTraits<Ref<Component>>::Copy(copy.target, c.target, ctx);
    copy.call = c.call;
    copy.argument = c.argument;
    d.Calls().push_back(std::move(copy));
  }
}

void FieldTraits<EventBinding>::Check(const content::Node& n, CheckContext& ctx) {
  if (n.IsNull()) return;
  if (n.GetKind() != content::Node::Kind::List) {
    ctx.Error(n, std::string("expected a list of calls, found ") + n.KindName());
    return;
  }
  for (const content::Node& item : n.Items()) {
    if (item.GetKind() != content::Node::Kind::Map) {
      ctx.Error(item, "expected a call: target, call and an optional argument");
      continue;
    }
    for (auto& [k, v] : item.Fields()) {
      if (k != "target" && k != "call" && k != "argument") ctx.Error(v, "unknown key '" + k + "' in a call");
    }
    const content::Node& target = item["target"];
    // The kind is tested first because RefComponent throws on other kinds. A reference without a
    // component is refused, as operations belong to components.
    if (target.GetKind() != content::Node::Kind::Ref || target.RefComponent().empty()) {
      ctx.Error(item, "a call needs a target component");
      continue;
    }
    const content::Node& call = item["call"];
    if (call.GetKind() != content::Node::Kind::String) {
      ctx.Error(item, "a call needs the name of an operation");
      continue;
    }
    const OperationInfo* op = ctx.FindOperation(target, call.AsString());
    if (!op) {
      ctx.Error(call, target.RefComponent() + " has no operation '" + call.AsString() + "'");
      continue;
    }
    const content::Node* argument = item.Find("argument");
    if (op->argumentType.empty()) {
      // Find returns a node for a key written with a null value, so even `argument: null` is
      // refused here.
      if (argument) ctx.Error(*argument, "'" + call.AsString() + "' takes no argument");
    } else if (!argument || argument->IsNull()) {
      ctx.Error(item, "'" + call.AsString() + "' needs an argument (" + op->argumentType + ")");
    } else if (op->checkArgument) {
      op->checkArgument(*argument, ctx);
    }
  }
}

}  // namespace engine
