/*
 * Times one scene load at a time and files the result under the scene's name. StartLoad must come
 * first, because StopLoad and UpdateProgress use the name it sets. The activation pair belongs
 * between StartLoad and StopLoad: the first clears its text and the second adds it to the log
 * line.
 */
#include "framework/scene_load_tracker.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/time.h"

namespace CorvatApp {

void Stopwatch::Restart() {
  start_ = engine::Time::RealSinceStartup();
  running_ = true;
}

void Stopwatch::Stop() {
  // A second Stop keeps the first end time.
  if (!running_) return;
  stopped_ = engine::Time::RealSinceStartup();
  running_ = false;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  double end = running_ ? engine::Time::RealSinceStartup() : stopped_;
  // Rounds down, so 0.0129 seconds gives 12.
  return static_cast<std::int64_t>(std::floor((end - start_) * 1000.0));
}

void SceneLoadTracker::StartLoad(const std::string& name) {
  currentSceneName = name;
  stringBuilder.clear();
  stringBuilderActivation.clear();
  stopwatch.Restart();
}

void SceneLoadTracker::BeforeActivation() {
  beforeActivationFrame = engine::Time::FrameCount();
  stopwatchActivation.Restart();
}

void SceneLoadTracker::AfterActivation() {
  stopwatchActivation.Stop();
  stringBuilderActivation +=
      fmt::format("(BeforeActivation: {} ms, {} frame)", stopwatchActivation.ElapsedMilliseconds(),
                  engine::Time::FrameCount() - beforeActivationFrame);
}

void SceneLoadTracker::StopLoad() {
  stopwatch.Stop();
  std::int64_t ms = stopwatch.ElapsedMilliseconds();
  stringBuilder += fmt::format("LoadScene: '{}', {} ms {}", currentSceneName, ms, stringBuilderActivation);
  loadTimes[currentSceneName] = ms;
}

void SceneLoadTracker::UpdateLoadTime(const std::string& name, std::int64_t ms) {
  loadTimes[name] = ms;
}

std::int64_t SceneLoadTracker::GetLoadTime(const std::string& name) const {
  auto it = loadTimes.find(name);
  return it == loadTimes.end() ? -1 : it->second;
}

void SceneLoadTracker::InitProgress(const std::string& name) {
  // A name already present keeps its progress.
  progresses.try_emplace(name, 0.0f);
}

void SceneLoadTracker::UpdateProgress(float p) {
  progresses[currentSceneName] = p;
}

float SceneLoadTracker::GetProgress(const std::string& name) const {
  auto it = progresses.find(name);
  return it == progresses.end() ? 0.0f : it->second;
}

// Scenes still waiting count as 0: values of 1.0, 0.5 and 0 give 0.5.
float SceneLoadTracker::GetTotalProgress() const {
  if (progresses.empty()) return 0.0f;
  float sum = 0;
  for (auto& [name, p] : progresses)
    sum += p;
  return sum / static_cast<float>(progresses.size());
}

}  // namespace CorvatApp
