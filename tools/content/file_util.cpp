/*
 * Reads and hashes whole files and writes them by way of a temporary name, so that a half-written
 * file does not appear under the final one.
 */
#include "file_util.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace content_compiler {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The seed lets calls be chained: hashing "b" with the hash of "a" as seed equals hashing "ab", so
// boundaries between parts leave no trace.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (unsigned char c : bytes)
    h = (h ^ c) * 1099511628211ULL;
  return h;
}

std::filesystem::path PrivateTempPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += "." + std::to_string(::getpid()) + "-" +
          std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".part";
  return temp;
}

bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temp = PrivateTempPath(path);
  {
    // The inner block closes the stream before the rename below. A failed open or write leaves the
    // stream in a failed state, which the flush test catches.
    std::ofstream out(temp, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace content_compiler
