#pragma once
// Authored data that is loaded once and never changed: tuning tables, lists,
// definitions. Assets are compared by address.

#include <string>

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  // The path it was loaded from, under assets/ without the file ending.
  const std::string& AssetPath() const { return path_; }
  // The last part of the path.
  std::string AssetName() const;

 private:
  friend class ContentDatabase;
  std::string path_;
};

}  // namespace engine
