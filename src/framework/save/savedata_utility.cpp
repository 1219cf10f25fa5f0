/*
 * Turns the save records into JSON text and back, and passes such text through Cryptography. Each
 * record type has one EachField walk that hands its stored names and members to a callback.
 * Writing collects the ToValue results in an ordered object; reading looks each name up in the
 * parsed object and lets the Read overload for the member's type check and convert it. Format
 * errors are thrown as SaveDataFormatError, while encryption failures come back as an empty
 * optional.
 */
#include "framework/save/savedata_utility.h"

#include <fmt/format.h>

#include <concepts>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/save/cryptography.h"
#include "framework/save/save_records.h"

namespace CorvatApp {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A float written as its shortest decimal form ("0.3", not 0.30000001...).
double FloatForJson(float v) {
  // fmt prints the fewest digits that identify the float; reading them as a double gives a value
  // whose own shortest form is the same text.
  return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}

[[noreturn]] void WrongType(std::string_view name, std::string_view expected) {
  throw SaveDataFormatError(fmt::format("field \"{}\" is not {}", name, expected));
}

// Takes integers only, so 3.0 is refused, and moves out-of-range ones to the nearest bound:
// 3000000000 read into a 32-bit field becomes 2147483647.
std::int64_t ToInt(const Json& j, std::string_view name, std::int64_t lo, std::int64_t hi) {
  if (!j.is_number_integer()) WrongType(name, "an integer");
  // The parser keeps non-negative numbers as unsigned. One above the signed 64-bit maximum would
  // turn negative if fetched as signed, so it is compared unsigned first. This branch does not
  // test lo, so lo must not be above zero.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(hi) ? hi : static_cast<std::int64_t>(u);
  }
  return std::clamp(j.get<std::int64_t>(), lo, hi);
}

void Read(const Json& j, std::string_view name, std::int32_t& out) {
  out = static_cast<std::int32_t>(
      ToInt(j, name, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
void Read(const Json& j, std::string_view name, std::int64_t& out) {
  out = ToInt(j, name, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}
void Read(const Json& j, std::string_view name, double& out) {
  if (!j.is_number()) WrongType(name, "a number");
  out = j.get<double>();
}
void Read(const Json& j, std::string_view name, float& out) {
  double d = 0;
  Read(j, name, d);
  // Out-of-range values become infinite here and are repaired afterwards.
  out = static_cast<float>(d);
}
void Read(const Json& j, std::string_view name, bool& out) {
  if (!j.is_boolean()) WrongType(name, "a boolean");
  out = j.get<bool>();
}
void Read(const Json& j, std::string_view name, std::string& out) {
  if (!j.is_string()) WrongType(name, "a string");
  out = j.get<std::string>();
}
template <class E>
requires std::is_enum_v<E>
void Read(const Json& j, std::string_view name, E& out) {
  std::int32_t v = 0;
  Read(j, name, v);
  out = static_cast<E>(v);
}
// Declared ahead of its body because the list template below calls it for its elements, and a
// later declaration would not be found there.
void Read(const Json& j, std::string_view name, GameSaveData::HighScoreData& out);

template <class T>
void Read(const Json& j, std::string_view name, std::vector<T>& out) {
  if (!j.is_array()) WrongType(name, "an array");
  // Filled aside and moved in at the end, so a wrong element throws with the old list still whole.
  // The length is taken as found; Repair fits the fixed-length lists afterwards.
  std::vector<T> list;
  list.reserve(j.size());
  for (const Json& e : j) {
    T v{};
    Read(e, name, v);
    list.push_back(std::move(v));
  }
  out = std::move(list);
}
void Read(const Json& j, std::string_view name, std::vector<bool>& out) {
  if (!j.is_array()) WrongType(name, "an array");
  std::vector<bool> list;
  for (const Json& e : j) {
    bool v = false;
    Read(e, name, v);
    list.push_back(v);
  }
  out = std::move(list);
}

void Read(const Json& j, std::string_view name, GameSaveData::HighScoreData& out) {
  if (!j.is_object()) WrongType(name, "an object");
  // Without the key the target keeps its values, which are zeros for an element made by the list
  // reader. Scores [500, 200] become {500, 200, 0, 0}, and a fifth score is dropped.
  if (auto it = j.find("highScore"); it != j.end()) {
    std::vector<std::int32_t> scores;
    Read(*it, "highScore", scores);
    // A fixed array of one score per player count: short lists are filled with 0.
    out.highScore.fill(0);
    for (std::size_t i = 0; i < scores.size() && i < out.highScore.size(); ++i)
      out.highScore[i] = scores[i];
  }
}

// Reads `name` into `field` when the object holds it.
template <class T>
void Field(const Json& obj, const char* name, T& field) {
  // Presence alone decides: a key holding null still reaches Read and fails as a wrong type.
  if (auto it = obj.find(name); it != obj.end()) Read(*it, name, field);
}

Json Parse(std::string_view text) {
  if (text.empty()) throw SaveDataFormatError("the JSON text is empty");
  // Called during parsing, so deep nesting stops the parser before it builds the rest. The
  // exception is not a Json::exception and passes the handler below with its own message.
  Json::parser_callback_t bound = [](int depth, Json::parse_event_t, Json&) {
    if (depth > SavedataUtility::MaxJsonDepth) throw SaveDataFormatError("the JSON text is nested too deeply");
    return true;
  };
  Json j;
  try {
    j = Json::parse(text.begin(), text.end(), bound);
  } catch (const Json::exception& e) {
    throw SaveDataFormatError(e.what());
  }
  // A lookup by name in an array finds nothing, so without this test the text [] would pass for a
  // record with all fields absent.
  if (!j.is_object()) throw SaveDataFormatError("the JSON text is not an object");
  return j;
}

std::string Dump(const OrderedJson& j) {
  // The replace handler writes a substitute character for invalid UTF-8, where the default one
  // would throw; false leaves non-ASCII text unescaped.
  return j.dump(SavedataUtility::JsonIndent, ' ', false, OrderedJson::error_handler_t::replace);
}

// What a field is written as: floats in their shortest form, flags as numbers,
// each player count's high scores as an object.
template <class T>
requires(!std::is_enum_v<T>) OrderedJson ToValue(const T& v) {
  return v;
}
OrderedJson ToValue(float v) {
  return FloatForJson(v);
}
template <class E>
requires std::is_enum_v<E> OrderedJson ToValue(E v) {
  return static_cast<std::int32_t>(v);
}
OrderedJson ToValue(const std::vector<GameSaveData::HighScoreData>& list) {
  OrderedJson scores = OrderedJson::array();
  for (const auto& h : list) {
    OrderedJson e;
    e["highScore"] = h.highScore;
    scores.push_back(std::move(e));
  }
  return scores;
}

// --- the records, field by field in their stored order; writing and reading both walk these ---

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, SummarySaveData>
void EachField(R& r, F&& f) {
  // The strings are the stored keys: after a rename, the value under the old key is no longer
  // read. A member left out of the walk is neither written nor read.
  f("version", r.version);
  f("saveTime", r.saveTime);
  f("playTime", r.playTime);
  f("dateTime", r.dateTime);
  f("clearStage", r.clearStage);
  f("totalStar", r.totalStar);
  f("totalKeyItem", r.totalKeyItem);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, SystemSaveData>
void EachField(R& r, F&& f) {
  f("version", r.version);
  f("bgmVolume", r.bgmVolume);
  f("seVolume", r.seVolume);
  f("playTime", r.playTime);
  f("languageIndex", r.languageIndex);
  f("isShowGuide", r.isShowGuide);
  f("keyboardP1ReplaceMapJson", r.keyboardP1ReplaceMapJson);
  f("keyboardP2ReplaceMapJson", r.keyboardP2ReplaceMapJson);
  f("resolutionWidth", r.resolutionWidth);
  f("resolutionHeight", r.resolutionHeight);
  f("qualityLevel", r.qualityLevel);
  f("screenMode", r.screenMode);
  f("vSyncCount", r.vSyncCount);
  f("textureQuality", r.textureQuality);
  f("antiAliasing", r.antiAliasing);
  f("softParticles", r.softParticles);
  f("shadowResolution", r.shadowResolution);
  f("joystickInputThresholdValue", r.joystickInputThresholdValue);
  f("isPickUpCenter", r.isPickUpCenter);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, GameSaveData>
void EachField(R& r, F&& f) {
  f("version", r.version);
  f("gameProgress", r.gameProgress);
  f("starCount", r.starCount);
  f("keyItemFlag", r.keyItemFlag);
  // Writing picks the ToValue overload for this list; reading uses the list template with
  // HighScoreData as its element.
  f("highScore", r.highScore);
  f("finishedMapProductionName", r.finishedMapProductionName);
  f("playerAvatar", r.playerAvatar);
  f("selectMapIndex", r.selectMapIndex);
  f("selectMapProgress", r.selectMapProgress);
  f("selectStage", r.selectStage);
  f("gameFeverCount", r.gameFeverCount);
  f("gameStunCount", r.gameStunCount);
  f("harvestItemFlag", r.harvestItemFlag);
  f("sproutlingUnlockFlag", r.sproutlingUnlockFlag);
  f("sproutlingEnergyPoint", r.sproutlingEnergyPoint);
  f("sproutlingEnergyCount", r.sproutlingEnergyCount);
  f("tipsFlag", r.tipsFlag);
}

template <class R>
OrderedJson ToObject(const R& r) {
  // The ordered kind keeps insertion order; plain Json would sort the keys by name and version
  // would not come first.
  OrderedJson j;
  EachField(r, [&j](const char* name, const auto& value) { j[name] = ToValue(value); });
  return j;
}

template <class R>
void FromObject(const Json& j, R& r) {
  EachField(r, [&j](const char* name, auto& value) { Field(j, name, value); });
}

}  // namespace

// The body lives here, so a record type links only when the macro below instantiates it. A new
// type also needs an EachField walk and a Repair method.
template <class T>
std::string SavedataUtility::ToJson(const T& obj) {
  return Dump(ToObject(obj));
}

template <class T>
void SavedataUtility::FromJsonOverwrite(std::string_view json, T& obj) {
  const Json j = Parse(json);
  // Reading and repairing finish on the copy before obj is assigned. Repair covers the whole
  // record, so values absent from the text are brought into range too.
  T copy = obj;
  FromObject(j, copy);
  copy.Repair();
  obj = std::move(copy);
}

template <class T>
T SavedataUtility::FromJson(std::string_view json) {
  // Default values stand in for absent fields.
  T obj;
  FromJsonOverwrite(json, obj);
  return obj;
}

// T names a type, which cannot be put in parentheses where it is used.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SPROUT_SAVE_RECORD(T)                                                \
  template std::string SavedataUtility::ToJson<T>(const T&);                 \
  template void SavedataUtility::FromJsonOverwrite<T>(std::string_view, T&); \
  template T SavedataUtility::FromJson<T>(std::string_view);
// NOLINTEND(bugprone-macro-parentheses)
SPROUT_SAVE_RECORD(SummarySaveData)
SPROUT_SAVE_RECORD(SystemSaveData)
SPROUT_SAVE_RECORD(GameSaveData)
#undef SPROUT_SAVE_RECORD

std::optional<std::string> SavedataUtility::ToEncryptString(std::string_view str, std::string& password,
                                                            const Cryptography& crypto) {
  std::string base64;
  // password is an output here: the caller must keep it with the result, because DecryptString
  // needs the same text.
  if (!crypto.EncryptAesBase64(str, password, base64)) return std::nullopt;
  return base64;
}

std::optional<std::string> SavedataUtility::DecryptString(std::string_view encryptStr, std::string_view password,
                                                          const Cryptography& crypto) {
  std::string json;
  // The decrypted text is not checked as JSON here; FromEncryptString parses it and turns a format
  // error into the same empty result.
  if (!crypto.DecryptAesBase64(encryptStr, password, json)) return std::nullopt;
  return json;
}

}  // namespace CorvatApp
