#pragma once
// The last ten lines of the log over the game, in development builds. Lines
// logged away from the main thread (the save worker's) are not shown.

#include <deque>
#include <string>
#include <thread>

#include "engine/content/describe.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace CorvatApp {

class DebugLogCanvas : public engine::Component {
 public:
  enum class LogType { Error, Assert, Warning, Log, Exception };
  static constexpr std::size_t LogMax = 10;

  engine::Ref<engine::ui::Text> logText;

  void LogCallback(const std::string& condition, const std::string& stackTrace, LogType type);
  const std::deque<std::string>& Lines() const { return logStack; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<DebugLogCanvas>& d);

 private:
  std::deque<std::string> logStack;
  engine::Log::Listener listener;
  std::thread::id mainThread;
};

}  // namespace CorvatApp
