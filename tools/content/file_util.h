#pragma once
// Small helpers the producers share: whole-file reads and a content hash for
// cache keys.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace content_compiler {

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// FNV-1a over the bytes, continuing from `seed`: enough to tell one input of a
// cached result from another.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 1469598103934665603ULL);

// A name beside `path` that no other process or thread uses, for a file that
// is renamed into place once whole: builds that share a cache may make the
// same file at once.
std::filesystem::path PrivateTempPath(const std::filesystem::path& path);

// Writes the bytes through a private temporary file, so that a reader finds
// the whole file or none. False when it could not.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

}  // namespace content_compiler
