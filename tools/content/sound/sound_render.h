// Turns one clip's source (an ABC score or a SoX recipe) into the file the game plays.
//
// Scores go through abc2midi and FluidSynth with the General MIDI instrument set; recipes through SoX. Looping
// clips are rendered past their end and the tail is folded back over the start; every clip is then brought to a
// common level: music and jingles to a common loudness under a peak ceiling, effects to a common peak.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "audio_buffer.h"
#include "clip_recipe.h"

namespace content_compiler::sound {

struct RenderSettings {
  std::filesystem::path soundFont;  // the instrument set; empty: FindSoundFont()
  double synthGain = 0.4;           // FluidSynth's master gain; leaves headroom in its float output
};

// The instrument set where the system's package installs it.
std::optional<std::filesystem::path> FindSoundFont();

// Renders `recipe`, whose source lies in `sourceDir`, into `outFile` (Ogg Vorbis for music and jingles, 16-bit
// 44.1 kHz WAV for effects). Returns false with `error` naming the clip and the cause; no file is written then.
bool RenderClip(const ClipRecipe& recipe, const std::filesystem::path& sourceDir, const std::filesystem::path& outFile,
                std::string& error);
bool RenderClip(const ClipRecipe& recipe, const std::filesystem::path& sourceDir, const std::filesystem::path& outFile,
                const RenderSettings& settings, std::string& error);

// The sample-level finishing steps, exposed for testing: loop folding, fades, trimming and normalising.
void FinishClip(const ClipRecipe& recipe, std::optional<double> loopSeconds, AudioBuffer& buffer);

}  // namespace content_compiler::sound
