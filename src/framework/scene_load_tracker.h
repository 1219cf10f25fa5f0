#pragma once
// Times scene loads for the development log and keeps a progress figure per
// scene. Times come from the engine's real-time clock.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace CorvatApp {

// Milliseconds on the engine's real-time clock, started and stopped.
class Stopwatch {
 public:
  void Restart();
  void Stop();
  std::int64_t ElapsedMilliseconds() const;

 private:
  double start_ = 0;
  double stopped_ = 0;
  bool running_ = false;
};

class SceneLoadTracker {
 public:
  void StartLoad(const std::string& name);
  void BeforeActivation();
  void AfterActivation();
  void StopLoad();
  const std::string& GetLog() const { return stringBuilder; }

  void UpdateLoadTime(const std::string& name, std::int64_t ms);
  // -1 for a name never loaded.
  std::int64_t GetLoadTime(const std::string& name) const;
  void ClearLoadTimes() { loadTimes.clear(); }

  void InitProgress(const std::string& name);
  void UpdateProgress(float p);
  float GetProgress(const std::string& name) const;
  // The mean of all values; 0 when there are none.
  float GetTotalProgress() const;
  void ClearProgresses() { progresses.clear(); }

 private:
  std::string currentSceneName;
  Stopwatch stopwatch;
  Stopwatch stopwatchActivation;
  std::string stringBuilder;
  std::string stringBuilderActivation;
  std::uint64_t beforeActivationFrame = 0;
  std::map<std::string, std::int64_t> loadTimes;
  std::map<std::string, float> progresses;
};

}  // namespace CorvatApp
