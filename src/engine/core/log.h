#pragma once
// The engine's log. Every line is counted by level, whether or not output is on,
// so that tests and playtest can fail on any error that nobody expected.

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogMessage {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
  }

  // Output to stderr; off in the release program. Counting goes on regardless.
  static void SetOutputEnabled(bool enabled);
  static bool OutputEnabled();

  static std::uint64_t ErrorCount();
  static std::uint64_t WarningCount();
  static void ResetCounts();

  // Listeners of every line (the engine's log-message event). The handle
  // removes the listener when it goes.
  class [[nodiscard]] Listener {
   public:
    Listener() = default;
    explicit Listener(std::uint64_t id) : id_(id) {}
    Listener(Listener&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    Listener& operator=(Listener&& o) noexcept;
    ~Listener();

   private:
    std::uint64_t id_ = 0;
  };
  static Listener Listen(std::function<void(const LogMessage&)> listener);
};

}  // namespace engine
