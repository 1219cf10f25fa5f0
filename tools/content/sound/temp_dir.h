// A private scratch folder for one render, removed with everything in it when the render ends.
#pragma once

#include <filesystem>
#include <string>

namespace content_compiler::sound {

class TempDir {
 public:
  // Creates a fresh folder under the system's temporary path; `Ok()` is false when that failed.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool Ok() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace content_compiler::sound
