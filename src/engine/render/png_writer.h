#pragma once
// Writes RGBA8 pixels as a PNG file, for screenshots.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// `rgba` rows run from the bottom, as read back from the screen. False when
// the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
