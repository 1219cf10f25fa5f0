/*
 * Reads bundles through PhysFS and writes them as zip archives. Open mounts an archive under its
 * own folder, or joins an existing mount of the same path, and the last Bundle to be destroyed
 * unmounts it. Contains, Read and Entries prefix the mount folder to their names, so equal names
 * in different bundles stay apart. One mutex guards both the mount table and the PhysFS calls.
 * BundleWriter collects its entries in memory and builds the whole archive before touching the
 * disk.
 */
#include "engine/content/bundle.h"

#include <physfs.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

std::mutex& FsMutex() {
  static std::mutex m;
  return m;
}

// How many open bundles share each mounted archive. The file system mounts
// an archive once: a second mount of the same file keeps the first mount
// point, and one unmount would take it from every holder.
std::map<std::string, std::pair<std::string, int>>& Mounts() {
  static std::map<std::string, std::pair<std::string, int>> mounts;
  return mounts;
}

bool EnsureInit() {
  if (PHYSFS_isInit()) return true;
  return PHYSFS_init(nullptr) != 0;
}

// Low byte first, as zip wants it: 0x1234 becomes 0x34, 0x12.
void Put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& out, unsigned long v) {
  Put16(out, static_cast<unsigned>(v & 0xffff));
  Put16(out, static_cast<unsigned>((v >> 16) & 0xffff));
}

}  // namespace

std::unique_ptr<Bundle> Bundle::Open(const std::string& path) {
  static std::atomic<int> counter{0};
  std::string mountPoint;
  {
    std::lock_guard lock(FsMutex());
    auto& mounts = Mounts();
    if (auto it = mounts.find(path); it != mounts.end()) {
      mountPoint = it->second.first;
      // Each Bundle holds one count, which its destructor gives back.
      it->second.second++;
    } else {
      mountPoint = "/b" + std::to_string(counter++);
      // A failed mount returns before the table is touched, so a later Open of the same path tries
      // again.
      if (!EnsureInit() || !PHYSFS_mount(path.c_str(), mountPoint.c_str(), 1)) return nullptr;
      mounts.emplace(path, std::make_pair(mountPoint, 1));
    }
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<Bundle> b(new Bundle());
  b->path_ = path;
  b->mountPoint_ = std::move(mountPoint);
  return b;
}

Bundle::~Bundle() {
  std::lock_guard lock(FsMutex());
  auto& mounts = Mounts();
  auto it = mounts.find(path_);
  // Other holders still read through this mount, so only the last one goes on to unmount.
  if (it == mounts.end() || --it->second.second > 0) return;
  mounts.erase(it);
  // PhysFS unmounts by the archive's path, not by the folder it was mounted on.
  PHYSFS_unmount(path_.c_str());
}

std::string Bundle::Name() const {
  auto slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

bool Bundle::Contains(std::string_view entry) const {
  std::lock_guard lock(FsMutex());
  std::string full = mountPoint_ + "/" + std::string(entry);
  return PHYSFS_exists(full.c_str()) != 0;
}

// Gives nullopt when the entry cannot be opened or comes up short, and an empty string for an
// empty entry. The file is closed before the lock is released, because PhysFS refuses to unmount
// an archive that has open files.
std::optional<std::string> Bundle::Read(std::string_view entry) const {
  std::lock_guard lock(FsMutex());
  std::string full = mountPoint_ + "/" + std::string(entry);
  PHYSFS_File* f = PHYSFS_openRead(full.c_str());
  if (!f) return std::nullopt;
  PHYSFS_sint64 len = PHYSFS_fileLength(f);
  std::string data;
  if (len > 0) {
    data.resize(static_cast<std::size_t>(len));
    PHYSFS_sint64 got = PHYSFS_readBytes(f, data.data(), static_cast<PHYSFS_uint64>(len));
    if (got != len) {
      PHYSFS_close(f);
      return std::nullopt;
    }
  }
  PHYSFS_close(f);
  return data;
}

// Walks the folders with a stack instead of recursion, starting from the empty name, which is the
// root. Folders are opened but not listed themselves, so the result holds paths such as
// "assets/ui/title" that Read accepts. The names come in no sorted order.
std::vector<std::string> Bundle::Entries() const {
  std::lock_guard lock(FsMutex());
  std::vector<std::string> out;
  std::vector<std::string> stack{""};
  while (!stack.empty()) {
    std::string dir = stack.back();
    stack.pop_back();
    std::string full = mountPoint_ + (dir.empty() ? "" : "/" + dir);
    char** list = PHYSFS_enumerateFiles(full.c_str());
    // The list is null when the enumeration fails, and that folder then adds nothing.
    for (char** i = list; i && *i; ++i) {
      std::string rel = dir.empty() ? *i : dir + "/" + *i;
      PHYSFS_Stat st;
      std::string abs = mountPoint_ + "/" + rel;
      if (PHYSFS_stat(abs.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
        stack.push_back(rel);
      } else {
        out.push_back(rel);
      }
    }
    PHYSFS_freeList(list);
  }
  return out;
}

void BundleWriter::Add(std::string name, std::string data) {
  entries_.emplace_back(std::move(name), std::move(data));
}

bool BundleWriter::Write(const std::string& path, std::string& error) const {
  // A stored (uncompressed) zip archive: simple to write, fast to read.
  std::string out, central;
  for (auto& [name, data] : entries_) {
    auto crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    // Taken before the local header is appended, since the central directory must point at that
    // header. A first entry named "index" with 10 bytes takes 30 + 5 + 10 = 45 bytes, so the next
    // offset is 45.
    unsigned long offset = out.size();
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0x21);
    Put32(out, crc);
    // The compressed and the plain size, equal because the data is stored as it is.
    Put32(out, data.size());
    Put32(out, data.size());
    Put16(out, static_cast<unsigned>(name.size()));
    Put16(out, 0);
    out += name;
    out += data;
    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, data.size());
    Put32(central, data.size());
    Put16(central, static_cast<unsigned>(name.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0);
    Put32(central, offset);
    central += name;
  }
  // The central directory follows the last entry. The closing record gives its size and offset,
  // and readers start from that record at the end of the file.
  unsigned long centralOffset = out.size();
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(entries_.size()));
  Put16(out, static_cast<unsigned>(entries_.size()));
  Put32(out, central.size());
  Put32(out, centralOffset);
  Put16(out, 0);

  // Written under a temporary name in the same folder and then renamed, so a failed write leaves a
  // file already at path as it was.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + tmp;
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts as well, because buffered bytes may fail only then.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path;
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
