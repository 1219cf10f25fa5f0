/*
 * Turns the text of a sound manifest into a checked list of clip recipes. ParseSoundManifest reads
 * the defaults first, copies them for each clip, lays the clip's own settings over the copy with
 * ApplyFields and validates the merged result with Check. Problems inside are thrown as
 * ManifestError by Fail and caught in ParseSoundManifest, which hands back a message and no list.
 * One bad clip therefore rejects the whole manifest.
 */
#include "clip_recipe.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "file_util.h"

namespace content_compiler::sound {

namespace {

const std::set<std::string> kKnownKeys = {"name",        "source",  "kind",       "loop",        "tail",
                                          "loudness_db", "peak_db", "fade_in_ms", "fade_out_ms", "max_seconds"};

struct ManifestError {
  std::string message;
};

[[noreturn]] void Fail(const std::string& fileName, const YAML::Node& node, const std::string& what) {
  throw ManifestError{fileName + ":" + std::to_string(node.Mark().line + 1) + ": " + what};
}

template <typename T>
T Read(const std::string& fileName, const YAML::Node& node, const char* key, const char* expected) {
  // Replaces the library's conversion error with one that names the setting and the expected
  // value. Callers test that the key is present first, so the node has a line to report.
  try {
    return node[key].as<T>();
  } catch (const YAML::Exception&) {
    Fail(fileName, node[key], std::string("'") + key + "' should be " + expected);
  }
}

// Applies the keys present in `node` over `recipe`, so that a clip only states where it differs from the defaults.
void ApplyFields(const std::string& fileName, const YAML::Node& node, ClipRecipe& recipe) {
  if (!node.IsMap()) Fail(fileName, node, "expected a map of clip settings");
  // All keys are checked before a value is read, so that a misspelt setting is an error instead of
  // being silently left at its default.
  for (const auto& entry : node) {
    const auto key = entry.first.as<std::string>();
    if (!kKnownKeys.contains(key)) Fail(fileName, entry.first, "unknown setting '" + key + "'");
  }
  if (node["name"]) recipe.name = Read<std::string>(fileName, node, "name", "a clip name");
  if (node["source"]) recipe.source = Read<std::string>(fileName, node, "source", "a file name");
  if (node["kind"]) {
    const auto kind = Read<std::string>(fileName, node, "kind", "music, jingle or effect");
    if (kind == "music") {
      recipe.kind = ClipKind::Music;
    } else if (kind == "jingle") {
      recipe.kind = ClipKind::Jingle;
    } else if (kind == "effect") {
      recipe.kind = ClipKind::Effect;
    } else {
      Fail(fileName, node["kind"], "'kind' should be music, jingle or effect, not '" + kind + "'");
    }
  }
  if (node["loop"]) recipe.loop = Read<bool>(fileName, node, "loop", "true or false");
  if (node["tail"]) recipe.tailSeconds = Read<double>(fileName, node, "tail", "seconds");
  if (node["loudness_db"]) recipe.loudnessDb = Read<double>(fileName, node, "loudness_db", "a level in dB");
  if (node["peak_db"]) recipe.peakDb = Read<double>(fileName, node, "peak_db", "a level in dB");
  if (node["fade_in_ms"]) recipe.fadeInMs = Read<double>(fileName, node, "fade_in_ms", "milliseconds");
  if (node["fade_out_ms"]) recipe.fadeOutMs = Read<double>(fileName, node, "fade_out_ms", "milliseconds");
  if (node["max_seconds"]) recipe.maxSeconds = Read<double>(fileName, node, "max_seconds", "seconds");
}

// Expects the merged recipe: a loudness given only in the defaults is enough for a music clip.
void Check(const std::string& fileName, const YAML::Node& node, const ClipRecipe& recipe) {
  if (recipe.name.empty()) Fail(fileName, node, "clip without a 'name'");
  for (char c : recipe.name) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      Fail(fileName, node, "clip name '" + recipe.name + "' should hold only letters, digits and '_'");
  }
  if (recipe.source.empty()) Fail(fileName, node, "clip '" + recipe.name + "' has no 'source'");
  // A source names a file of the bundle folder itself, never a path out of it.
  if (recipe.source.has_parent_path() || recipe.source.is_absolute() || recipe.source.filename() == "..") {
    // The defaults may not give a source, so a non-empty one comes from this node and has a line
    // here.
    Fail(fileName, node["source"], "source '" + recipe.source.string() + "' should be a file name in this folder");
  }
  if (recipe.tailSeconds < 0 || recipe.fadeInMs < 0 || recipe.fadeOutMs < 0 || recipe.maxSeconds < 0) {
    Fail(fileName, node, "clip '" + recipe.name + "' has a negative time");
  }
  if (recipe.peakDb > 0) Fail(fileName, node, "clip '" + recipe.name + "' would clip: 'peak_db' should be at most 0");
  // The loudness is optional in the recipe because effects do without it; for the other kinds it
  // has no default to fall back on.
  if (recipe.kind != ClipKind::Effect && !recipe.loudnessDb) {
    Fail(fileName, node, "music clip '" + recipe.name + "' needs a 'loudness_db'");
  }
}

}  // namespace

// A music clip named "title" gives "title.ogg", an effect of that name "title.wav".
std::string OutputFileName(const ClipRecipe& recipe) {
  return recipe.name + (recipe.kind == ClipKind::Effect ? ".wav" : ".ogg");
}

std::optional<std::vector<ClipRecipe>> ParseSoundManifest(const std::string& text, const std::string& fileName,
                                                          std::string& error) {
  try {
    const YAML::Node root = YAML::Load(text);
    if (!root.IsMap() || !root["clips"] || !root["clips"].IsSequence()) {
      Fail(fileName, root, "expected a map with a 'clips' list");
    }
    ClipRecipe defaults;
    if (root["defaults"]) {
      ApplyFields(fileName, root["defaults"], defaults);
      // Tested right after the defaults are applied, since each clip starts as a copy and would
      // otherwise inherit a shared name or source.
      if (!defaults.name.empty() || !defaults.source.empty()) {
        Fail(fileName, root["defaults"], "'defaults' cannot give a name or a source");
      }
    }
    std::vector<ClipRecipe> recipes;
    std::set<std::string> names;
    for (const YAML::Node& node : root["clips"]) {
      // A fresh copy for each clip, so settings of one clip do not carry over to the next.
      ClipRecipe recipe = defaults;
      ApplyFields(fileName, node, recipe);
      recipe.line = node.Mark().line + 1;
      Check(fileName, node, recipe);
      // Names must be unique across all kinds, even where the file extensions would differ.
      if (!names.insert(recipe.name).second) Fail(fileName, node, "clip '" + recipe.name + "' is listed twice");
      recipes.push_back(std::move(recipe));
    }
    return recipes;
  } catch (const ManifestError& e) {
    error = e.message;
  } catch (const YAML::Exception& e) {
    error = fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
  }
  return std::nullopt;
}

std::optional<std::vector<ClipRecipe>> LoadSoundManifest(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The overload with an error code does not throw, so a missing file or a folder ends in the
  // message below.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return ParseSoundManifest(ReadFileBytes(file), file.string(), error);
}

}  // namespace content_compiler::sound
