#pragma once
// The three JSON texts of a slot to a file image and back. Pure functions over
// a buffer; the save manager calls them on its worker.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace CorvatApp {

struct GameLoadResult;
struct SystemSaveData;
struct GameSaveData;

struct JsonSaveData {
  std::optional<std::string> summaryJson;
  std::optional<std::string> systemJson;
  std::optional<std::string> gameJson;
};

class SaveLoadDetail {
 public:
  // Writes "SUMM", "SYST" and "GAME", each encrypted, from offset 0 of the
  // buffer and returns the image length. Throws when the image does not fit.
  static std::int64_t MakeSaveDataMemory(std::span<std::uint8_t> writeTargetMemory, const JsonSaveData& jsonSaveData);
  // Throws on any failure.
  static std::string BinaryToSummaryJson(std::span<const std::uint8_t> summaryBinary);
  // Reads "SYST", then "GAME". A failure is logged and marks the result
  // FileBroken; the texts are returned as far as they were read.
  static JsonSaveData BinaryToLoadDataJson(std::span<const std::uint8_t> loadBinary, GameLoadResult& result);
  // The main thread's part of a load: reads both texts over copies of the
  // live records and changes the live records only when both were read, so
  // that settings from a damaged file are never mixed with the progress in
  // play. An empty or unreadable text marks the result FileBroken: every save
  // writes both texts whole, so an empty one is a damaged file, and the slot
  // screen says so and offers to delete it, where no error would only have
  // said that the load failed.
  static void LoadFromJson(GameLoadResult& result, const JsonSaveData& texts, SystemSaveData& system,
                           GameSaveData& game);
};

}  // namespace CorvatApp
