#pragma once
// The clips a sound player has loaded from its bundle, by name. A name the
// bundle holds no clip under is cached as an empty entry, so that it is asked
// for once; such entries are never released.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/rx/routine.h"
#include "framework/asset_bundle_manager.h"

namespace engine {
class AudioClip;
}

namespace CorvatApp {

class ClipCache {
 public:
  using ClipMap = std::map<std::string, std::shared_ptr<engine::AudioClip>>;

  const BundlePtr& Bundle() const { return bundle_; }
  void SetBundle(BundlePtr bundle) { bundle_ = std::move(bundle); }

  bool Contains(const std::string& name) const { return clips_.contains(name); }
  // The cached clip; null when the name is not cached or has no clip.
  std::shared_ptr<engine::AudioClip> Get(const std::string& name) const;
  ClipMap& Clips() { return clips_; }
  const ClipMap& Clips() const { return clips_; }

  // Loads `name` into the cache on a later frame, waiting as long as the
  // bundle has not arrived. Ends at once when the name is cached; of loads of
  // one name that run side by side the first to finish fills the entry.
  engine::rx::Routine Load(std::string name);

  // Unloads the audio data of every cached clip for which `keep` is false and
  // drops its entry. Entries without clip stay.
  void Release(const std::function<bool(const std::string&, const engine::AudioClip&)>& keep);

 private:
  ClipMap clips_;
  BundlePtr bundle_;
};

}  // namespace CorvatApp
