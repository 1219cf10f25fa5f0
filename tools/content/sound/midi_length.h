// Reads how long a standard MIDI file lasts, for cutting a rendered loop at its musical end.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace content_compiler::sound {

// Seconds from the start to the end of the longest track, through the file's tempo changes, rounded to the nearest
// sixteenth note. The score's own bar lines then fix the loop point: the converter ends a track a few ticks after its
// last bar, and trailing rests count. Empty, with `error` set, when the file is not one this reader understands.
std::optional<double> MidiLengthSeconds(std::span<const unsigned char> bytes, std::string& error);
std::optional<double> MidiFileLengthSeconds(const std::filesystem::path& file, std::string& error);

}  // namespace content_compiler::sound
