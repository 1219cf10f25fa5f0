#pragma once
// What a subscription, routine or tween belongs to. Components implement it;
// the reactive and routine libraries ask it whether per-frame work should run
// now, and name it when a handler fails.

#include <string>

namespace engine {

class Owner {
 public:
  // Per-frame streams and routines of an inactive owner wait.
  virtual bool IsActiveOwner() const = 0;
  // The object's path, for error messages.
  virtual std::string OwnerPath() const = 0;

 protected:
  ~Owner() = default;
};

// Logs an error raised inside a hook, handler or routine, with its owner's path.
void ReportHandlerError(const Owner* owner, const char* what);

}  // namespace engine
