/*
 * Reads layered sound recipes from YAML and renders them through sox. Parsing is strict: helpers
 * throw RecipeError at the first bad value, and ParseSoxRecipe turns that, or an exception of the
 * YAML library, into an error text with file and line. Rendering trusts the ranges checked there.
 * It makes one sox run per layer, reads the result back and adds it to a shared mono buffer at the
 * layer's start times.
 */
#include "sox_recipe.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "file_util.h"
#include "process.h"

namespace content_compiler::sound {

namespace {

// Effects that only shape the sound. Anything that reads or writes files of its own (noise profiles, plug-ins) is
// left out, so a recipe can make sound and nothing else.
const std::set<std::string> kAllowedEffects = {
    "allpass",  "band",     "bandpass", "bandreject", "bass",   "bend",      "chorus", "compand",
    "contrast", "dcshift",  "delay",    "echo",       "echos",  "equalizer", "fade",   "flanger",
    "gain",     "highpass", "lowpass",  "overdrive",  "pad",    "phaser",    "pitch",  "reverb",
    "reverse",  "sinc",     "speed",    "synth",      "treble", "tremolo",   "trim",   "vol"};

// ReadLayer refuses any key outside this set, so a misspelt setting is reported instead of
// silently falling back to its default. A new layer setting has to be added here as well as read
// there.
const std::set<std::string> kLayerKeys = {"synth", "seconds", "at", "gain_db", "repeat", "effects"};

// Deliberately not derived from YAML::Exception: the handlers in the read functions must let it
// pass up to ParseSoxRecipe.
struct RecipeError {
  std::string message;
};

// The YAML mark counts lines from zero, hence the + 1. Being noreturn, it lets ReadSeconds end in
// a handler without a return value.
[[noreturn]] void Fail(const std::string& fileName, const YAML::Node& node, const std::string& what) {
  throw RecipeError{fileName + ":" + std::to_string(node.Mark().line + 1) + ": " + what};
}

// Values become single arguments of sox; refusing a leading '-' on words keeps them from reading as options.
std::vector<std::string> ReadWords(const std::string& fileName, const YAML::Node& node, const std::string& what) {
  if (!node.IsSequence() || node.size() == 0) Fail(fileName, node, what + " should be a non-empty list");
  std::vector<std::string> words;
  for (const YAML::Node& item : node) {
    if (!item.IsScalar()) Fail(fileName, item, what + " should hold plain values");
    const auto word = item.as<std::string>();
    // A minus sign is accepted only before a digit or a point: "-12" and "-.5" pass as numbers,
    // while "-n" and a lone "-" are refused.
    const bool number =
        !word.empty() &&
        (std::isdigit(static_cast<unsigned char>(word[0])) ||
         (word.size() > 1 && word[0] == '-' && (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.')));
    if (word.empty() || (word[0] == '-' && !number)) Fail(fileName, item, "'" + word + "' is not a value");
    words.push_back(word);
  }
  return words;
}

double ReadSeconds(const std::string& fileName, const YAML::Node& node, const char* key) {
  try {
    const auto value = node[key].as<double>();
    // This failure is thrown inside the try block, but the handler below catches only YAML
    // exceptions, so its message arrives unchanged.
    if (value < 0) Fail(fileName, node[key], std::string("'") + key + "' cannot be negative");
    return value;
  } catch (const YAML::Exception&) {
    Fail(fileName, node[key], std::string("'") + key + "' should be a number");
  }
}

SoxLayer ReadLayer(const std::string& fileName, const YAML::Node& node) {
  if (!node.IsMap()) Fail(fileName, node, "a layer should be a map");
  for (const auto& entry : node) {
    const auto key = entry.first.as<std::string>();
    if (!kLayerKeys.contains(key)) Fail(fileName, entry.first, "unknown layer setting '" + key + "'");
  }
  // Settings that are absent keep the defaults of SoxLayer. A `seconds` of 0, given or defaulted,
  // later means the rest of the clip.
  SoxLayer layer;
  if (!node["synth"]) Fail(fileName, node, "a layer needs 'synth'");
  layer.synth = ReadWords(fileName, node["synth"], "'synth'");
  if (node["seconds"]) layer.seconds = ReadSeconds(fileName, node, "seconds");
  if (node["at"]) layer.at = ReadSeconds(fileName, node, "at");
  if (node["gain_db"]) {
    try {
      layer.gainDb = node["gain_db"].as<double>();
    } catch (const YAML::Exception&) {
      Fail(fileName, node["gain_db"], "'gain_db' should be a number");
    }
  }
  if (const YAML::Node repeat = node["repeat"]) {
    if (!repeat.IsMap() || !repeat["count"] || !repeat["every"])
      Fail(fileName, repeat, "'repeat' needs count and every");
    try {
      layer.repeatCount = repeat["count"].as<int>();
    } catch (const YAML::Exception&) {
      Fail(fileName, repeat["count"], "'count' should be a whole number");
    }
    // The count includes the first sounding, so 1 means no repetition; 0 would drop the layer from
    // the mix altogether.
    if (layer.repeatCount < 1 || layer.repeatCount > 64) Fail(fileName, repeat["count"], "'count' should be 1 to 64");
    layer.repeatEvery = ReadSeconds(fileName, repeat, "every");
  }
  if (const YAML::Node effects = node["effects"]) {
    if (!effects.IsSequence()) Fail(fileName, effects, "'effects' should be a list");
    for (const YAML::Node& effect : effects) {
      std::vector<std::string> words = ReadWords(fileName, effect, "an effect");
      // Reading words[0] needs no size check, since ReadWords refuses an empty list.
      if (!kAllowedEffects.contains(words[0])) Fail(fileName, effect, "effect '" + words[0] + "' is not allowed here");
      layer.effects.push_back(std::move(words));
    }
  }
  return layer;
}

}  // namespace

std::optional<SoxRecipe> ParseSoxRecipe(const std::string& text, const std::string& fileName, std::string& error) {
  try {
    // Malformed text throws here and ends in the second handler, which takes the line from the
    // exception itself.
    const YAML::Node root = YAML::Load(text);
    if (!root.IsMap() || !root["length"] || !root["layers"] || !root["layers"].IsSequence()) {
      Fail(fileName, root, "expected 'length' and a list of 'layers'");
    }
    SoxRecipe recipe;
    recipe.length = ReadSeconds(fileName, root, "length");
    // ReadSeconds lets 0 through, because it is a valid start time; a clip of no length is refused
    // here.
    if (recipe.length <= 0 || recipe.length > 30)
      Fail(fileName, root["length"], "'length' should be above 0 and at most 30 s");
    for (const YAML::Node& layer : root["layers"])
      recipe.layers.push_back(ReadLayer(fileName, layer));
    if (recipe.layers.empty()) Fail(fileName, root["layers"], "a recipe needs at least one layer");
    return recipe;
  } catch (const RecipeError& e) {
    error = e.message;
  } catch (const YAML::Exception& e) {
    error = fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
  }
  return std::nullopt;
}

std::optional<SoxRecipe> LoadSoxRecipe(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return ParseSoxRecipe(ReadFileBytes(file), file.string(), error);
}

// `out` is replaced, not added to. On failure it may hold the layers mixed so far, so it is of use
// only when the result is true.
bool RenderSoxRecipe(const SoxRecipe& recipe, double extraSeconds, const std::filesystem::path& workDir,
                     AudioBuffer& out, std::string& error) {
  out = AudioBuffer{44100, 1, {}};
  const double total = recipe.length + extraSeconds;
  Resize(out, out.FramesOf(total));
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    const SoxLayer& layer = recipe.layers[i];
    // The index keeps the layers' files apart within `workDir`. All runs share sox.log, which each
    // run empties first, so an error quotes the layer that failed.
    const std::filesystem::path file = workDir / ("layer" + std::to_string(i) + ".wav");
    // Without a duration the layer lasts from its start to the end of the buffer: length 0.45 and
    // start 0.05 give 0.4 s. For a loop, `total` includes the tail, so such a layer sounds on into
    // the part that is folded back.
    const double seconds = layer.seconds > 0 ? layer.seconds : total - layer.at;
    // A float file keeps the full level of synth's output; the mix is scaled as a whole afterwards.
    std::vector<std::string> argv = {"sox",
                                     "-n",
                                     "-r",
                                     "44100",
                                     "-c",
                                     "1",
                                     "-b",
                                     "32",
                                     "-e",
                                     "floating-point",
                                     file.string(),
                                     "synth",
                                     std::to_string(seconds)};
    // The order is fixed by sox: the output file, then `synth` with its duration and its wave
    // words, then the effects, which sox applies in the order listed.
    argv.insert(argv.end(), layer.synth.begin(), layer.synth.end());
    for (const auto& effect : layer.effects)
      argv.insert(argv.end(), effect.begin(), effect.end());
    if (!RunProgram(argv, workDir / "sox.log", error)) return false;

    AudioBuffer sound;
    if (!ReadAudio(file, sound, error)) return false;
    // Converts dB to an amplitude factor: 0 dB gives 1, and -6 dB gives 10^-0.3, about 0.5.
    const auto gain = static_cast<float>(std::pow(10.0, layer.gainDb / 20.0));
    for (int r = 0; r < layer.repeatCount; ++r) {
      // Each start is computed from the layer's first start, so rounding to frames does not add
      // up. Start 0.05 with 4 soundings every 0.15 gives 0.05, 0.2, 0.35 and 0.5 s.
      MixInto(out, ToMono(sound), out.FramesOf(layer.at + r * layer.repeatEvery), gain);
    }
  }
  // Whatever the mixing did to the length, the result leaves with exactly `total` seconds; in a
  // clip of 0.45 s, a copy starting at 0.5 is not heard.
  Resize(out, out.FramesOf(total));
  return true;
}

}  // namespace content_compiler::sound
