/*
 * Keeps the enabled listeners in a list ordered by enabling, so that when the last one is disabled
 * Active falls back to the one before it.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// In the order they were enabled.
std::vector<AudioListener*>& EnabledListeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

void Remove(AudioListener* listener) {
  auto& all = EnabledListeners();
  all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

}  // namespace

AudioListener::~AudioListener() {
  Remove(this);
}

AudioListener* AudioListener::Active() {
  auto& all = EnabledListeners();
  return all.empty() ? nullptr : all.back();
}

void AudioListener::OnEnable() {
  // Removed first, so enabling again moves it to the end instead of listing it twice.
  Remove(this);
  EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() {
  Remove(this);
}

}  // namespace engine
