#pragma once
// The file operations a save needs, one virtual call each, so that tests can
// make any one of them fail. Every failure throws SaveIoError with the
// system's message; a missing file on reading throws SaveFileNotFoundError.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

class SaveIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class SaveFileNotFoundError : public SaveIoError {
 public:
  using SaveIoError::SaveIoError;
};

class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;

  // Creates the folder and its parents when missing.
  virtual void CreateFolder(const std::string& folder);
  // Creates or truncates a file for writing and returns its handle.
  virtual int Open(const std::string& path);
  virtual void Write(int handle, std::span<const std::uint8_t> data);
  // Flushes the file's data to the disk.
  virtual void Flush(int handle);
  virtual void Close(int handle);
  virtual void Rename(const std::string& from, const std::string& to);
  // Flushes the folder itself, so that a rename inside it lasts.
  virtual void SyncFolder(const std::string& folder);
  // Removing a file that does not exist is no failure.
  virtual void Remove(const std::string& path);
  // True also when the file's state cannot be learnt: it is then shown as
  // broken rather than as an empty slot.
  virtual bool Exists(const std::string& path);
  // The first min(maxBytes, file length) bytes. When more than `limitBytes`
  // are asked for, a file longer than that is refused before anything is
  // allocated.
  virtual Bytes Read(const std::string& path, std::size_t maxBytes, std::size_t limitBytes);

  // The real file system, shared by every manager.
  static SaveFileSystem& Default();
};

}  // namespace CorvatApp
