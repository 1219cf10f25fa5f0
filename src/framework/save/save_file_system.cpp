/*
 * Carries out file operations through POSIX calls and turns their failures into exceptions that
 * name the path or handle. Writing is split into steps: Open returns a raw descriptor that Write,
 * Flush and Close take, and the caller must close it, since nothing here tracks it. Read is
 * self-contained and closes its own descriptor. The class holds no state, so the one instance from
 * Default can be shared.
 */
#include "framework/save/save_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace CorvatApp {

namespace {
[[noreturn]] void Fail(std::string_view what, const std::string& path, int err) {
  throw SaveIoError(fmt::format("{} failed for {}: {}", what, path, std::strerror(err)));
}
}  // namespace

void SaveFileSystem::CreateFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw SaveIoError(fmt::format("Creating the folder {} failed: {}", folder, ec.message()));
}

int SaveFileSystem::Open(const std::string& path) {
  // O_TRUNC empties an existing file at once, before any new data is written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("Opening", path, errno);
  return fd;
}

void SaveFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  // write may accept fewer bytes than asked, so the loop continues from the count already done; a
  // call interrupted by a signal is simply repeated.
  while (done < data.size()) {
    const ssize_t n = ::write(handle, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Writing", fmt::format("handle {}", handle), errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void SaveFileSystem::Flush(int handle) {
  if (::fsync(handle) != 0) Fail("Flushing", fmt::format("handle {}", handle), errno);
}

void SaveFileSystem::Close(int handle) {
  if (::close(handle) != 0) Fail("Closing", fmt::format("handle {}", handle), errno);
}

void SaveFileSystem::Rename(const std::string& from, const std::string& to) {
  // On POSIX an existing target is replaced in one step, so its name refers to either the old file
  // or the new one.
  if (std::rename(from.c_str(), to.c_str()) != 0) Fail("Renaming", from, errno);
}

void SaveFileSystem::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("Opening the folder", folder, errno);
  const int rc = ::fsync(fd);
  // Saved before close, which may itself change errno.
  const int err = errno;
  ::close(fd);
  if (rc != 0) Fail("Flushing the folder", folder, err);
}

void SaveFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Deleting", path, errno);
}

bool SaveFileSystem::Exists(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return true;
  // A missing file or a parent that is not a folder means absent; other errors, such as denied
  // access, count as existing.
  return errno != ENOENT && errno != ENOTDIR;
}

Bytes SaveFileSystem::Read(const std::string& path, std::size_t maxBytes, std::size_t limitBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) throw SaveFileNotFoundError(fmt::format("Could not find file {}", path));
    Fail("Opening", path, err);
  }
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fail("Reading", path, errno);
  // A folder can be opened read-only, so the file type has to be tested separately.
  if (!S_ISREG(st.st_mode)) throw SaveIoError(fmt::format("{} is not a file", path));
  const auto length = static_cast<std::size_t>(st.st_size);
  // Asking for a short prefix of an oversized file is still allowed, because the buffer is then
  // bounded by maxBytes.
  if (length > limitBytes && maxBytes > limitBytes)
    throw SaveIoError(fmt::format("{} is larger than a save file can be ({} bytes)", path, length));
  Bytes out(std::min(maxBytes, length));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Reading", path, errno);
    }
    if (n == 0) break;  // the file shrank under us
    done += static_cast<std::size_t>(n);
  }
  // Drops the unread tail if the file ended before the length measured above.
  out.resize(done);
  return out;
}

SaveFileSystem& SaveFileSystem::Default() {
  static SaveFileSystem fs;
  return fs;
}

}  // namespace CorvatApp
