#pragma once
// Slot files in the save folder. A write goes to a temporary file beside the
// slot, is flushed to the disk, renamed over the slot and the folder flushed,
// so that a write cut short at any moment leaves the old file or the new one,
// whole.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

class SaveFileSystem;

class SavefileService {
 public:
  // Larger files are refused as broken before anything is allocated.
  static constexpr std::size_t MaxFileSize = 32768;

  explicit SavefileService(SaveFileSystem& fileSystem) : fs_(&fileSystem) {}

  // Sets the folder on the first call only; a trailing "/" is added.
  void Initialize(const std::string& folder);
  bool Initialized() const { return initialized_; }
  const std::string& SavedataDirectory() const { return directory_; }
  std::string GetFullPath(const std::string& fileName) const { return directory_ + fileName; }

  bool Exists(const std::string& fileName) const;
  Bytes Read(const std::string& fileName) const;
  // Reads the first min(size, file length) bytes into `buff`; returns the count.
  std::size_t Read(std::span<std::uint8_t> buff, const std::string& fileName, std::size_t size) const;
  void Write(const std::string& fileName, std::span<const std::uint8_t> data) const;
  void Delete(const std::string& fileName) const;

  // Hooks for platforms that announce saving; nothing to do here.
  void NotificationWriteStart() const {}
  void NotificationWriteEnd() const {}

 private:
  SaveFileSystem* fs_;
  std::string directory_;
  bool initialized_ = false;
};

}  // namespace CorvatApp
