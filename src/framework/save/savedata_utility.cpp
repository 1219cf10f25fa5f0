#include "framework/save/savedata_utility.h"

#include <fmt/format.h>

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
  return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}

[[noreturn]] void WrongType(std::string_view name, std::string_view expected) {
  throw SaveDataFormatError(fmt::format("field \"{}\" is not {}", name, expected));
}

std::int64_t ToInt(const Json& j, std::string_view name, std::int64_t lo, std::int64_t hi) {
  if (!j.is_number_integer()) WrongType(name, "an integer");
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
void Read(const Json& j, std::string_view name, GameSaveData::HighScoreData& out);

template <class T>
void Read(const Json& j, std::string_view name, std::vector<T>& out) {
  if (!j.is_array()) WrongType(name, "an array");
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
  if (auto it = obj.find(name); it != obj.end()) Read(*it, name, field);
}

Json Parse(std::string_view text) {
  if (text.empty()) throw SaveDataFormatError("the JSON text is empty");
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
  if (!j.is_object()) throw SaveDataFormatError("the JSON text is not an object");
  return j;
}

std::string Dump(const OrderedJson& j) {
  return j.dump(SavedataUtility::JsonIndent, ' ', false, OrderedJson::error_handler_t::replace);
}

// --- the records, field by field in their stored order ---

OrderedJson ToObject(const SummarySaveData& r) {
  OrderedJson j;
  j["version"] = r.version;
  j["saveTime"] = r.saveTime;
  j["playTime"] = r.playTime;
  j["dateTime"] = r.dateTime;
  j["clearStage"] = r.clearStage;
  j["totalStar"] = r.totalStar;
  j["totalKeyItem"] = r.totalKeyItem;
  return j;
}
void FromObject(const Json& j, SummarySaveData& r) {
  Field(j, "version", r.version);
  Field(j, "saveTime", r.saveTime);
  Field(j, "playTime", r.playTime);
  Field(j, "dateTime", r.dateTime);
  Field(j, "clearStage", r.clearStage);
  Field(j, "totalStar", r.totalStar);
  Field(j, "totalKeyItem", r.totalKeyItem);
}

OrderedJson ToObject(const SystemSaveData& r) {
  OrderedJson j;
  j["version"] = r.version;
  j["bgmVolume"] = FloatForJson(r.bgmVolume);
  j["seVolume"] = FloatForJson(r.seVolume);
  j["playTime"] = r.playTime;
  j["languageIndex"] = r.languageIndex;
  j["isShowGuide"] = r.isShowGuide;
  j["keyboardP1ReplaceMapJson"] = r.keyboardP1ReplaceMapJson;
  j["keyboardP2ReplaceMapJson"] = r.keyboardP2ReplaceMapJson;
  j["resolutionWidth"] = r.resolutionWidth;
  j["resolutionHeight"] = r.resolutionHeight;
  j["qualityLevel"] = r.qualityLevel;
  j["screenMode"] = r.screenMode;
  j["vSyncCount"] = r.vSyncCount;
  j["textureQuality"] = r.textureQuality;
  j["antiAliasing"] = r.antiAliasing;
  j["softParticles"] = r.softParticles;
  j["shadowResolution"] = r.shadowResolution;
  j["joystickInputThresholdValue"] = FloatForJson(r.joystickInputThresholdValue);
  j["isPickUpCenter"] = r.isPickUpCenter;
  return j;
}
void FromObject(const Json& j, SystemSaveData& r) {
  Field(j, "version", r.version);
  Field(j, "bgmVolume", r.bgmVolume);
  Field(j, "seVolume", r.seVolume);
  Field(j, "playTime", r.playTime);
  Field(j, "languageIndex", r.languageIndex);
  Field(j, "isShowGuide", r.isShowGuide);
  Field(j, "keyboardP1ReplaceMapJson", r.keyboardP1ReplaceMapJson);
  Field(j, "keyboardP2ReplaceMapJson", r.keyboardP2ReplaceMapJson);
  Field(j, "resolutionWidth", r.resolutionWidth);
  Field(j, "resolutionHeight", r.resolutionHeight);
  Field(j, "qualityLevel", r.qualityLevel);
  Field(j, "screenMode", r.screenMode);
  Field(j, "vSyncCount", r.vSyncCount);
  Field(j, "textureQuality", r.textureQuality);
  Field(j, "antiAliasing", r.antiAliasing);
  Field(j, "softParticles", r.softParticles);
  Field(j, "shadowResolution", r.shadowResolution);
  Field(j, "joystickInputThresholdValue", r.joystickInputThresholdValue);
  Field(j, "isPickUpCenter", r.isPickUpCenter);
}

OrderedJson ToObject(const GameSaveData& r) {
  OrderedJson j;
  j["version"] = r.version;
  j["gameProgress"] = r.gameProgress;
  j["starCount"] = r.starCount;
  j["keyItemFlag"] = r.keyItemFlag;
  OrderedJson scores = OrderedJson::array();
  for (const auto& h : r.highScore) {
    OrderedJson e;
    e["highScore"] = h.highScore;
    scores.push_back(std::move(e));
  }
  j["highScore"] = std::move(scores);
  j["finishedMapProductionName"] = r.finishedMapProductionName;
  j["playerAvatar"] = r.playerAvatar;
  j["selectMapIndex"] = r.selectMapIndex;
  j["selectMapProgress"] = r.selectMapProgress;
  j["selectStage"] = r.selectStage;
  j["gameFeverCount"] = r.gameFeverCount;
  j["gameStunCount"] = r.gameStunCount;
  j["harvestItemFlag"] = r.harvestItemFlag;
  j["sproutlingUnlockFlag"] = static_cast<std::int32_t>(r.sproutlingUnlockFlag);
  j["sproutlingEnergyPoint"] = r.sproutlingEnergyPoint;
  j["sproutlingEnergyCount"] = r.sproutlingEnergyCount;
  j["tipsFlag"] = static_cast<std::int32_t>(r.tipsFlag);
  return j;
}
void FromObject(const Json& j, GameSaveData& r) {
  Field(j, "version", r.version);
  Field(j, "gameProgress", r.gameProgress);
  Field(j, "starCount", r.starCount);
  Field(j, "keyItemFlag", r.keyItemFlag);
  Field(j, "highScore", r.highScore);
  Field(j, "finishedMapProductionName", r.finishedMapProductionName);
  Field(j, "playerAvatar", r.playerAvatar);
  Field(j, "selectMapIndex", r.selectMapIndex);
  Field(j, "selectMapProgress", r.selectMapProgress);
  Field(j, "selectStage", r.selectStage);
  Field(j, "gameFeverCount", r.gameFeverCount);
  Field(j, "gameStunCount", r.gameStunCount);
  Field(j, "harvestItemFlag", r.harvestItemFlag);
  Field(j, "sproutlingUnlockFlag", r.sproutlingUnlockFlag);
  Field(j, "sproutlingEnergyPoint", r.sproutlingEnergyPoint);
  Field(j, "sproutlingEnergyCount", r.sproutlingEnergyCount);
  Field(j, "tipsFlag", r.tipsFlag);
}

}  // namespace

template <class T>
std::string SavedataUtility::ToJson(const T& obj) {
  return Dump(ToObject(obj));
}

template <class T>
void SavedataUtility::FromJsonOverwrite(std::string_view json, T& obj) {
  const Json j = Parse(json);
  T copy = obj;
  FromObject(j, copy);
  copy.Repair();
  obj = std::move(copy);
}

template <class T>
T SavedataUtility::FromJson(std::string_view json) {
  T obj;
  FromJsonOverwrite(json, obj);
  return obj;
}

#define SPROUT_SAVE_RECORD(T)                                                \
  template std::string SavedataUtility::ToJson<T>(const T&);                 \
  template void SavedataUtility::FromJsonOverwrite<T>(std::string_view, T&); \
  template T SavedataUtility::FromJson<T>(std::string_view);
SPROUT_SAVE_RECORD(SummarySaveData)
SPROUT_SAVE_RECORD(SystemSaveData)
SPROUT_SAVE_RECORD(GameSaveData)
#undef SPROUT_SAVE_RECORD

std::optional<std::string> SavedataUtility::ToEncryptString(std::string_view str, std::string& password,
                                                            const Cryptography& crypto) {
  std::string base64;
  if (!crypto.EncryptAesBase64(str, password, base64)) return std::nullopt;
  return base64;
}

std::optional<std::string> SavedataUtility::DecryptString(std::string_view encryptStr, std::string_view password,
                                                          const Cryptography& crypto) {
  std::string json;
  if (!crypto.DecryptAesBase64(encryptStr, password, json)) return std::nullopt;
  return json;
}

}  // namespace CorvatApp
