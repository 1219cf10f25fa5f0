#pragma once
// The save system's settings: the authored key of the text encryption, and
// the folder the slots live in, which the game sets when it starts.

#include <string>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

class SaveSettings : public engine::DataAsset {
 public:
  // 32 characters of lowercase letters and digits.
  std::string encryptKey;

  static void Describe(engine::Describer<SaveSettings>& d) { d.Field("encryptKey", &SaveSettings::encryptKey); }
};

// The folder of the save slots. Set before the managers' scene loads; the
// save manager refuses to touch any file while it is unset.
class SaveFolder {
 public:
  static const std::string& Get() { return folder_; }
  static void Set(std::string folder) { folder_ = std::move(folder); }

 private:
  static inline std::string folder_;
};

}  // namespace CorvatApp
