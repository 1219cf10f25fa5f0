/*
 * Converts the three JSON texts to a file image and back, then applies loaded texts to the live
 * records. Saving encrypts each text into its own chunk in a caller's buffer. A full load takes
 * two steps: BinaryToLoadDataJson extracts texts from the image, then LoadFromJson parses them,
 * and the GameLoadResult passed through both carries the first step's failure into the second.
 */
#include "framework/save/save_load_detail.h"

#include "engine/core/log.h"
#include "framework/save/save_data_chunk.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/savedata_utility.h"

namespace CorvatApp {

std::int64_t SaveLoadDetail::MakeSaveDataMemory(std::span<std::uint8_t> writeTargetMemory,
                                                const JsonSaveData& jsonSaveData) {
  ByteWriter writer(writeTargetMemory);
  const auto put = [&](std::string_view name, const std::optional<std::string>& text) {
    // An absent text is written as an empty one, so the image contains all three chunks. No digest
    // is stored with them.
    SaveDataChunk::WriteString(writer, name, 0, text.value_or(std::string()), SaveDataChunk::Option::Encrypt,
                               SaveDataChunk::HashType::None);
  };
  put("SUMM", jsonSaveData.summaryJson);
  put("SYST", jsonSaveData.systemJson);
  put("GAME", jsonSaveData.gameJson);
  return static_cast<std::int64_t>(writer.Position());
}

// Needs only the front of a file, because the summary is the first chunk written.
std::string SaveLoadDetail::BinaryToSummaryJson(std::span<const std::uint8_t> summaryBinary) {
  ByteReader reader(summaryBinary);
  return SaveDataChunk::ReadString(reader, "SUMM");
}

JsonSaveData SaveLoadDetail::BinaryToLoadDataJson(std::span<const std::uint8_t> loadBinary, GameLoadResult& result) {
  JsonSaveData out;
  try {
    ByteReader reader(loadBinary);
    out.systemJson = SaveDataChunk::ReadString(reader, "SYST");
    out.gameJson = SaveDataChunk::ReadString(reader, "GAME");
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
    result.loadError = GameLoadResult::LoadError::FileBroken;
    result.success = false;
  }
  return out;
}

void SaveLoadDetail::LoadFromJson(GameLoadResult& result, const JsonSaveData& texts, SystemSaveData& system,
                                  GameSaveData& game) {
  // The reading step has already recorded its own error, which must not be replaced here. Success
  // is never set to true in this class, so the caller has to pass a result that starts out
  // successful.
  if (!result.success) return;
  if (!texts.systemJson || !texts.gameJson || texts.systemJson->empty() || texts.gameJson->empty()) {
    engine::Log::Error("The save file holds an empty record");
    result.success = false;
    result.loadError = GameLoadResult::LoadError::FileBroken;
    return;
  }
  try {
    // The copies start from the live values and take the parsed text on top; a throw from either
    // parse discards both.
    SystemSaveData newSystem = system;
    GameSaveData newGame = game;
    SavedataUtility::FromJsonOverwrite(*texts.systemJson, newSystem);
    SavedataUtility::FromJsonOverwrite(*texts.gameJson, newGame);
    system = std::move(newSystem);
    game = std::move(newGame);
    // These point at the live records, not at copies, so whoever receives the result sees later
    // changes too.
    result.systemSaveData = &system;
    result.gameSaveData = &game;
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
    result.loadError = GameLoadResult::LoadError::FileBroken;
    result.success = false;
  }
}

}  // namespace CorvatApp
