// Noise-like effects (whooshes, thuds, splashes) built from layers of SoX synthesis and filters.
//
// A recipe file:
//   length: 0.45                 # seconds of the clip (of one loop, for loops)
//   layers:
//     - synth: [brownnoise]      # what `synth` makes: a wave and its frequencies, or a noise colour
//       seconds: 0.3             # how long this layer sounds (default: the whole length)
//       at: 0.05                 # when it starts (default 0)
//       gain_db: -6              # its level in the mix (default 0)
//       repeat: {count: 4, every: 0.15}   # the same layer again at steps (default: once)
//       effects:                 # SoX effects applied to the layer, each a list: name, then its values
//         - [lowpass, 400]
//         - [fade, q, 0.005, 0.3, 0.2]
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio_buffer.h"

namespace content_compiler::sound {

struct SoxLayer {
  std::vector<std::string> synth;
  std::vector<std::vector<std::string>> effects;
  double seconds = 0.0;
  double at = 0.0;
  double gainDb = 0.0;
  int repeatCount = 1;
  double repeatEvery = 0.0;
};

struct SoxRecipe {
  double length = 0.0;
  std::vector<SoxLayer> layers;
};

std::optional<SoxRecipe> ParseSoxRecipe(const std::string& text, const std::string& fileName, std::string& error);
std::optional<SoxRecipe> LoadSoxRecipe(const std::filesystem::path& file, std::string& error);

// Renders every layer with one sox run each into `workDir` and mixes them, mono, over `length` + `extraSeconds`.
bool RenderSoxRecipe(const SoxRecipe& recipe, double extraSeconds, const std::filesystem::path& workDir,
                     AudioBuffer& out, std::string& error);

}  // namespace content_compiler::sound
