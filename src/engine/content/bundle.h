#pragma once
// A content bundle: one archive file of named entries, opened read-only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bundle {
 public:
  // Opens the archive at `path`; null when it is missing or unreadable.
  static std::unique_ptr<Bundle> Open(const std::string& path);
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  const std::string& Path() const { return path_; }
  // The bundle's name: its file name without folders.
  std::string Name() const;
  bool Contains(std::string_view entry) const;
  std::optional<std::string> Read(std::string_view entry) const;
  std::vector<std::string> Entries() const;

 private:
  Bundle() = default;
  std::string path_;
  std::string mountPoint_;
};

// Writes a bundle; used by the content compiler and by tests.
class BundleWriter {
 public:
  void Add(std::string name, std::string data);
  // Writes the archive; false with a message when the file cannot be written.
  bool Write(const std::string& path, std::string& error) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine
