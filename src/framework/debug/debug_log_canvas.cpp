#include "framework/debug/debug_log_canvas.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace CorvatApp {
namespace {
// The trace without its first line; a trace of one line stays whole.
std::string WithoutFirstLine(const std::string& trace) {
  auto newline = trace.find('\n');
  return newline == std::string::npos ? trace : trace.substr(newline + 1);
}
// The colours by the names the text's markup knows.
constexpr const char* kWhite = "white";
constexpr const char* kRed = "red";
}  // namespace

void DebugLogCanvas::OnCreate() {
  mainThread = std::this_thread::get_id();
  if (!engine::Engine::Get().IsDevelopment()) {
    engine::SceneObject* canvas = Object().Parent() ? Object().Parent() : &Object();
    engine::World::Get().Destroy(*canvas);
  }
}

void DebugLogCanvas::OnEnable() {
  listener = engine::Log::Listen([this](const engine::LogMessage& m) {
    if (std::this_thread::get_id() != mainThread) return;
    LogType type = m.level == engine::LogLevel::Error     ? LogType::Error
                   : m.level == engine::LogLevel::Warning ? LogType::Warning
                                                          : LogType::Log;
    // The engine's log carries no stack trace.
    LogCallback(m.text, std::string(), type);
  });
}

void DebugLogCanvas::OnDisable() {
  listener = engine::Log::Listener();
}

void DebugLogCanvas::LogCallback(const std::string& condition, const std::string& stackTrace, LogType type) {
  std::string color;
  std::string trace;
  switch (type) {
    case LogType::Warning: return;
    case LogType::Log:
      color = kWhite;
      trace = WithoutFirstLine(stackTrace);
      break;
    case LogType::Error:
    case LogType::Assert:
      color = kRed;
      trace = WithoutFirstLine(stackTrace);
      break;
    case LogType::Exception:
      color = kRed;
      trace = stackTrace;
      break;
  }
  // A message's closing line breaks would push the rest of its entry onto a line of its own.
  std::string message = condition;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  if (logStack.size() >= LogMax) logStack.pop_front();
  logStack.push_back(fmt::format("<color={}>{}</color> <color=white>on {}</color>", color, message, trace));
  if (auto* t = logText.Get()) {
    t->text.clear();
    for (const std::string& line : logStack) {
      t->text += line;
      t->text += "\n";
    }
  }
}

void DebugLogCanvas::Describe(engine::Describer<DebugLogCanvas>& d) {
  d.Field("logText", &DebugLogCanvas::logText).Required();
}

}  // namespace CorvatApp
