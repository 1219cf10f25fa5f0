#pragma once
// What the saved records need of the play-time clock: the seconds since its
// last restart, and the restart. The game's clock and the tests' fake both
// implement it.

#include <cstdint>

namespace CorvatApp {

class PlayTimeClock {
 public:
  virtual ~PlayTimeClock() = default;
  virtual double ElapsedSeconds() const = 0;
  virtual void ResetStartTime() = 0;
};

// 100-nanosecond intervals since 1601-01-01 UTC of the given Unix time.
constexpr std::int64_t UnixSecondsToFileTime(std::int64_t unixSeconds) {
  return (unixSeconds + 11644473600LL) * 10000000LL;
}

}  // namespace CorvatApp
