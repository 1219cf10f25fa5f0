/*
 * Counts, prints and hands out log lines through one shared state. The mutex guards the output
 * flag and the listener list, while the counters are atomic and are read without it. Write takes a
 * copy of the listeners under the lock and calls them after releasing it.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool output = true;
  std::atomic<std::uint64_t> errors{0};
  std::atomic<std::uint64_t> warnings{0};
  // Starts at 1 because id 0 marks a handle that holds no listener.
  std::uint64_t nextListener = 1;
  std::vector<std::pair<std::uint64_t, std::function<void(const LogMessage&)>>> listeners;
};

// Set while this thread hands a line to the listeners: a listener that logs
// would recurse. Listeners run on the thread that logged.
thread_local bool dispatching = false;

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) s.errors++;
  if (level == LogLevel::Warning) s.warnings++;
  std::vector<std::function<void(const LogMessage&)>> listeners;
  {
    std::lock_guard lock(s.mutex);
    if (s.output) {
      // The explicit length is needed because a string_view need not end in a null character.
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    // A listener's own lines are still counted and printed, not dispatched.
    if (dispatching) return;
    // Copied so that the calls happen unlocked: a listener may log, add a listener or drop a
    // handle, each of which takes this non-recursive mutex again. One removed after the copy still
    // receives this line.
    for (auto& [id, fn] : s.listeners)
      listeners.push_back(fn);
  }
  if (listeners.empty()) return;
  struct Dispatch {
    Dispatch() { dispatching = true; }
    ~Dispatch() { dispatching = false; }
  } dispatch;  // cleared even when a listener throws
  LogMessage message{level, std::string(text)};
  for (auto& fn : listeners)
    fn(message);
}

void Log::SetOutputEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().output = enabled;
}

bool Log::OutputEnabled() {
  std::lock_guard lock(State().mutex);
  return State().output;
}

std::uint64_t Log::ErrorCount() {
  return State().errors;
}
std::uint64_t Log::WarningCount() {
  return State().warnings;
}
void Log::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}

Log::Listener Log::Listen(std::function<void(const LogMessage&)> listener) {
  std::lock_guard lock(State().mutex);
  std::uint64_t id = State().nextListener++;
  State().listeners.emplace_back(id, std::move(listener));
  return Listener(id);
}

Log::Listener& Log::Listener::operator=(Listener&& o) noexcept {
  if (this != &o) {
    this->~Listener();
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

// An empty or moved-from handle has id 0 and removes nothing, so a moved listener is unregistered
// only once, by its last holder.
Log::Listener::~Listener() {
  if (id_ == 0) return;
  std::lock_guard lock(State().mutex);
  auto& l = State().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [&](auto& e) { return e.first == id_; }), l.end());
}

}  // namespace engine
