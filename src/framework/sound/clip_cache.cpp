/*
 * Keeps clips by name, with loads that wait frame by frame for the bundle and a release that lets
 * the caller decide what stays.
 */
#include "framework/sound/clip_cache.h"

#include <vector>

#include "engine/audio/audio_clip.h"

namespace CorvatApp {

std::shared_ptr<engine::AudioClip> ClipCache::Get(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

engine::rx::Routine ClipCache::Load(std::string name) {
  if (clips_.contains(name)) co_return;
  while (!bundle_)
    co_await engine::rx::NextFrame();
  // The request completes on a later frame, as a read from the bundle does.
  co_await engine::rx::NextFrame();
  BundlePtr bundle = bundle_;
  std::shared_ptr<engine::AudioClip> clip = bundle ? engine::AudioClip::Load(*bundle, name) : nullptr;
  clips_.try_emplace(name, std::move(clip));
}

void ClipCache::Release(const std::function<bool(const std::string&, const engine::AudioClip&)>& keep) {
  // The names are copied first, so that erasing entries cannot disturb the walk over the map.
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_)
    names.push_back(name);
  for (const std::string& name : names) {
    auto it = clips_.find(name);
    // The null test has to come before keep, which takes the clip by reference.
    if (it == clips_.end() || !it->second || keep(name, *it->second)) continue;
    it->second->Unload();
    clips_.erase(it);
  }
}

}  // namespace CorvatApp
