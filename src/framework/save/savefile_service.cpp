/*
 * Keeps slot files in one folder, turning names into paths and leaving the disk work to the file
 * system object. Until Initialize has run the folder is empty, so a path is the bare file name.
 */
#include "framework/save/savefile_service.h"

#include <cstring>

#include "framework/save/save_file_system.h"

namespace CorvatApp {

void SavefileService::Initialize(const std::string& folder) {
  if (initialized_) return;
  directory_ = folder;
  if (directory_.empty() || directory_.back() != '/') directory_ += '/';
  initialized_ = true;
}

bool SavefileService::Exists(const std::string& fileName) const {
  return fs_->Exists(GetFullPath(fileName));
}

Bytes SavefileService::Read(const std::string& fileName) const {
  return fs_->Read(GetFullPath(fileName), MaxFileSize + 1, MaxFileSize);
}

std::size_t SavefileService::Read(std::span<std::uint8_t> buff, const std::string& fileName, std::size_t size) const {
  // With a size of 100 and a 64-byte buffer, 64 bytes are asked for.
  const Bytes bytes = fs_->Read(GetFullPath(fileName), std::min(size, buff.size()), MaxFileSize);
  if (!bytes.empty()) std::memcpy(buff.data(), bytes.data(), bytes.size());
  return bytes.size();
}

void SavefileService::Write(const std::string& fileName, std::span<const std::uint8_t> data) const {
  const std::string path = GetFullPath(fileName);
  const std::string temp = path + ".tmp";
  fs_->CreateFolder(directory_);
  const int handle = fs_->Open(temp);
  try {
    fs_->Write(handle, data);
    fs_->Flush(handle);
  } catch (...) {
    // Clean-up errors are swallowed so that the caller gets the error that stopped the write.
    try {
      fs_->Close(handle);
    } catch (...) {
    }
    try {
      fs_->Remove(temp);
    } catch (...) {
    }
    throw;
  }
  try {
    // Closing sits outside the first try block, so a failed close is not tried twice.
    fs_->Close(handle);
    fs_->Rename(temp, path);
  } catch (...) {
    try {
      fs_->Remove(temp);
    } catch (...) {
    }
    throw;
  }
  fs_->SyncFolder(directory_);
}

void SavefileService::Delete(const std::string& fileName) const {
  fs_->Remove(GetFullPath(fileName));
}

}  // namespace CorvatApp
