// What one sound clip is made from and how it is finished, as listed in a bundle's sounds.yaml.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content_compiler::sound {

enum class ClipKind { Music, Jingle, Effect };

struct ClipRecipe {
  std::string name;              // the name the game plays it by; also the output file's stem
  std::filesystem::path source;  // relative to the bundle folder: NAME.abc or NAME.sox.yaml
  ClipKind kind = ClipKind::Effect;
  bool loop = false;
  double tailSeconds = 0.0;          // loops: rendered past the loop point and folded back over the start
  std::optional<double> loudnessDb;  // music and jingles: target level (gated RMS, dB full scale)
  double peakDb = -1.0;              // effects: the peak they are scaled to; music: the ceiling nothing passes
  double fadeInMs = 0.0;             // effects that do not loop: soft edges
  double fadeOutMs = 0.0;
  double maxSeconds = 0.0;  // clips that do not loop: cut (and faded) here when longer; 0 keeps the decay
  int line = 0;             // in the manifest, for messages
};

// The file name the game loads: Ogg Vorbis for music and jingles, 16-bit WAV for effects.
std::string OutputFileName(const ClipRecipe& recipe);

// Reads a manifest. On a problem returns nothing and `error` gives the file, the line and what was expected.
std::optional<std::vector<ClipRecipe>> LoadSoundManifest(const std::filesystem::path& file, std::string& error);
std::optional<std::vector<ClipRecipe>> ParseSoundManifest(const std::string& text, const std::string& fileName,
                                                          std::string& error);

}  // namespace content_compiler::sound
