#pragma once
// Plays a music clip once and tells when it is over: played to its end,
// stopped, or replaced by another clip. Owned by the view that plays jingles.

#include <string>

#include "engine/rx/observable.h"
#include "engine/rx/routine.h"

namespace CorvatApp {

class SoundWaiter {
 public:
  const std::string& PrevClipName() const { return prevClipName_; }
  void SetPrevClipName(std::string name) { prevClipName_ = std::move(name); }

  // Starts the clip at once; the stream emits once and completes when it is over.
  engine::rx::Observable<engine::rx::Unit> PlayBgmAsObservable(const std::string& fileName, float fadeinDuration,
                                                               float fadeoutDuration, float fadeinDelay);
  static engine::rx::Routine WaitSound(std::string fileName);

 private:
  std::string prevClipName_;
};

}  // namespace CorvatApp
