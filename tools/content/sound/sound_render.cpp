/*
 * Takes one clip from its source to a finished file. RenderClip picks the renderer by the source's
 * file ending, and both paths yield an AudioBuffer plus the length at which the clip would loop.
 * FinishClip then shapes and levels the samples in memory, and WriteClip stores them in the format
 * of the clip's kind. Intermediate files and tool logs live in one TempDir that lasts as long as
 * the RenderClip call.
 */
#include "sound_render.h"

#include <array>
#include <cmath>
#include <system_error>

#include "midi_length.h"
#include "process.h"
#include "sox_recipe.h"
#include "temp_dir.h"

namespace content_compiler::sound {

namespace {

constexpr double kSilenceDb = -70.0;
// RenderSoxRecipe also works at 44100, so scores and recipes reach FinishClip at the same rate.
constexpr int kSampleRate = 44100;

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// abc2midi reports some score errors on its output and still exits with 0; such a score must not pass. Voices of
// different lengths count as errors too: the shorter one would fall silent before the loop point.
bool AbcLogHasError(const std::filesystem::path& log, std::string& error) {
  const std::string text = TailOfFile(log, 4000);
  std::size_t at = text.find("Error");
  if (at == std::string::npos) at = text.find("quarter notes long not");
  if (at == std::string::npos) return false;
  // Cuts out the whole line around the match. For the text "a\nError in x\nb" the match is at 2,
  // the newline before it at 1 and the one after it at 12, so characters 2 to 11 become the
  // message. A match on the first or last line has no newline on that side and runs to the edge of
  // the text.
  const std::size_t lineStart = text.rfind('\n', at);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const std::size_t end = text.find('\n', at);
  error = "abc2midi: " + text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return true;
}

// Score to samples. `loopSeconds` receives the score's own length, the loop point of a looping clip.
bool RenderScore(const std::filesystem::path& source, const TempDir& temp, const RenderSettings& settings,
                 AudioBuffer& buffer, double& loopSeconds, std::string& error) {
  const std::filesystem::path midi = temp.File("clip.mid");
  const std::filesystem::path log = temp.File("abc2midi.log");
  if (!RunProgram({"abc2midi", source.string(), "-o", midi.string()}, log, error)) return false;
  if (AbcLogHasError(log, error)) return false;
  // Neither a zero exit status nor a log without errors proves that a file was written, so its
  // presence is tested before it is measured.
  if (!std::filesystem::exists(midi)) {
    error = "abc2midi wrote no MIDI file (does the score have an X: line?)";
    return false;
  }
  const std::optional<double> length = MidiFileLengthSeconds(midi, error);
  if (!length) return false;
  loopSeconds = *length;

  // Float output: the synthesiser never clips, whatever the score's dynamics; levels are set afterwards.
  const std::filesystem::path wav = temp.File("synth.wav");
  // `-n` and `-i` switch off MIDI input and the interactive shell, so fluidsynth renders the file
  // and exits instead of waiting for commands.
  if (!RunProgram({"fluidsynth", "-n", "-i", "-q", "-F", wav.string(), "-T", "wav", "-O", "float", "-r",
                   std::to_string(kSampleRate), "-g", std::to_string(settings.synthGain), settings.soundFont.string(),
                   midi.string()},
                  temp.File("fluidsynth.log"), error)) {
    return false;
  }
  return ReadAudio(wav, buffer, error);
}

// Returns a change in dB, not a target level. With a peak of -6 and a loudness of -20, a ceiling
// of -1 and a wanted loudness of -14, loudness asks for +6 but the ceiling allows only +5, so the
// result is +5. Effects go by the peak alone, even when a loudness is set.
double LevelGainDb(const ClipRecipe& recipe, const AudioBuffer& buffer) {
  const double peak = PeakDb(buffer);
  if (recipe.kind == ClipKind::Effect || !recipe.loudnessDb) return recipe.peakDb - peak;
  // Loudness first, but never past the ceiling: a piece with sharp peaks comes out a little quieter instead.
  return std::min(*recipe.loudnessDb - LoudnessDb(buffer), recipe.peakDb - peak);
}

bool WriteClip(const ClipRecipe& recipe, const AudioBuffer& buffer, const TempDir& temp,
               const std::filesystem::path& outFile, std::string& error) {
  std::error_code ec;
  if (outFile.has_parent_path()) std::filesystem::create_directories(outFile.parent_path(), ec);
  if (recipe.kind == ClipKind::Effect) return WriteWav16(outFile, buffer, error);

  const std::filesystem::path wav = temp.File("final.wav");
  if (!WriteWavFloat(wav, buffer, error)) return false;
  // Written next to the target and renamed, so a failed encode never leaves half a file under the clip's name.
  const std::filesystem::path partial = outFile.string() + ".part.ogg";
  if (!RunProgram({"sox", wav.string(), "-C", "6", partial.string()}, temp.File("encode.log"), error)) {
    std::filesystem::remove(partial, ec);
    return false;
  }
  // A successful rename clears `ec`, so an error left over from creating the folders does not
  // count against a clip that was written.
  std::filesystem::rename(partial, outFile, ec);
  if (ec) error = "cannot write " + outFile.string() + ": " + ec.message();
  return !ec;
}

}  // namespace

std::optional<std::filesystem::path> FindSoundFont() {
  static const std::array<const char*, 3> kCandidates = {"/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
                                                         "/usr/share/sounds/sf2/MuseScore_General_Lite.sf2",
                                                         "/usr/share/sounds/sf3/MuseScore_General.sf3"};
  // The first path that exists wins, so the order of the list is the order of preference.
  for (const char* candidate : kCandidates) {
    if (std::filesystem::exists(candidate)) return std::filesystem::path(candidate);
  }
  return std::nullopt;
}

void FinishClip(const ClipRecipe& recipe, std::optional<double> loopSeconds, AudioBuffer& buffer) {
  // Mixing down comes first, so that every later step, above all the peak measurement, sees the
  // samples that are written.
  if (recipe.kind == ClipKind::Effect) buffer = ToMono(buffer);
  if (recipe.loop && loopSeconds) {
    // The buffer is first brought to exactly loop plus tail: an 8 s loop with a 2 s tail becomes
    // 10 s, of which FoldTail gets the last 2 s as the overhang. Loops get no trimming and no
    // fades, since either would be heard at the seam on each pass.
    const std::size_t loopFrames = buffer.FramesOf(*loopSeconds);
    Resize(buffer, loopFrames + buffer.FramesOf(recipe.tailSeconds));
    FoldTail(buffer, loopFrames);
  } else {
    // Trimming and the length limit must precede the fade-out, which has to end at the clip's
    // final last sample.
    TrimTrailingSilence(buffer, kSilenceDb);
    if (recipe.maxSeconds > 0 && buffer.Seconds() > recipe.maxSeconds)
      Resize(buffer, buffer.FramesOf(recipe.maxSeconds));
    FadeIn(buffer, recipe.fadeInMs / 1000.0);
    FadeOut(buffer, recipe.fadeOutMs / 1000.0);
  }
  // Levelling comes last because folding and fading change the peak. A practically silent buffer
  // is left alone: raising a peak of -150 dB to -1 would take a gain of 149 dB.
  if (PeakDb(buffer) > -150.0) ApplyGainDb(buffer, LevelGainDb(recipe, buffer));
}

bool RenderClip(const ClipRecipe& recipe, const std::filesystem::path& sourceDir, const std::filesystem::path& outFile,
                std::string& error) {
  return RenderClip(recipe, sourceDir, outFile, RenderSettings{}, error);
}

bool RenderClip(const ClipRecipe& recipe, const std::filesystem::path& sourceDir, const std::filesystem::path& outFile,
                const RenderSettings& settings, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = recipe.name + ": " + why;
    return false;
  };
  const std::filesystem::path source = sourceDir / recipe.source;
  if (!std::filesystem::is_regular_file(source)) return fail("source " + source.string() + " is missing");
  // Destroyed on every return path below, so failed renders leave no scratch files behind either.
  TempDir temp;
  if (!temp.Ok()) return fail("cannot make a temporary folder");

  AudioBuffer buffer;
  std::optional<double> loopSeconds;
  std::string why;
  const std::string sourceName = recipe.source.string();
  if (EndsWith(sourceName, ".abc")) {
    // The caller's settings are const, so the instrument set that was found goes into a copy.
    RenderSettings used = settings;
    if (used.soundFont.empty()) {
      const auto found = FindSoundFont();
      if (!found) return fail("no instrument set found (package musescore-general-soundfont-small)");
      used.soundFont = *found;
    }
    double seconds = 0.0;
    if (!RenderScore(source, temp, used, buffer, seconds, why)) return fail(why);
    loopSeconds = seconds;
  } else if (EndsWith(sourceName, ".sox.yaml")) {
    const std::optional<SoxRecipe> sox = LoadSoxRecipe(source, why);
    if (!sox) return fail(why);
    // Only a loop needs sound past its end, to be folded over its start; other clips are rendered
    // at their plain length.
    if (!RenderSoxRecipe(*sox, recipe.loop ? recipe.tailSeconds : 0.0, temp.Path(), buffer, why)) return fail(why);
    loopSeconds = sox->length;
  } else {
    return fail("source " + sourceName + " should be a .abc score or a .sox.yaml recipe");
  }
  if (buffer.Frames() == 0) return fail("rendered no sound");

  FinishClip(recipe, loopSeconds, buffer);
  if (!WriteClip(recipe, buffer, temp, outFile, why)) return fail(why);
  return true;
}

}  // namespace content_compiler::sound
