// Feeds arbitrary bytes to the load road of a save slot: every input must end
// in a loaded game with full-length lists or in FileBroken, without a crash or
// a sanitiser report. The first byte chooses the form of the rest:
//   even: the rest is a slot file image, as read from disk;
//   odd:  the rest is two record texts separated by a NUL byte, stored as
//         plain chunks, so that inputs reach the JSON reader directly.
// Built with libFuzzer when the compiler offers it; otherwise main() replays
// the files and folders named on its command line.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/save/save_data_chunk.h"
#include "framework/save/save_load_detail.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/savedata_utility.h"

using namespace CorvatApp;

namespace {

[[noreturn]] void Fault(const char* what) {
  std::fprintf(stderr, "save fuzz: %s\n", what);
  std::abort();
}

void CheckLoaded(const SystemSaveData& system, const GameSaveData& game) {
  if (game.starCount.size() != GameSaveData::StageMax || game.highScore.size() != GameSaveData::StageMax ||
      game.gameProgress.size() != GameSaveData::MapIndexMax || game.keyItemFlag.size() != GameSaveData::KeyItemMax ||
      game.playerAvatar.size() != GameSaveData::PlayerMax || game.harvestItemFlag.size() != HarvestItemTypeCount)
    Fault("a loaded game has a list of the wrong length");
  for (int s : game.starCount)
    if (s < 0 || s > 3) Fault("a star count out of range");
  for (int a : game.playerAvatar)
    if (a < 0 || a >= GameSaveData::PlayerMax) Fault("an avatar out of range");
  if (!(system.bgmVolume >= 0 && system.bgmVolume <= 1)) Fault("a volume out of range");
  // What was loaded must save again within the image.
  (void)SavedataUtility::ToJson(game);
  (void)SavedataUtility::ToJson(system);
}

void LoadImage(std::span<const std::uint8_t> image) {
  GameLoadResult result;
  const JsonSaveData texts = SaveLoadDetail::BinaryToLoadDataJson(image, result);
  SystemSaveData system;
  GameSaveData game;
  SaveLoadDetail::LoadFromJson(result, texts, system, game);
  if (result.success) {
    CheckLoaded(system, game);
  } else if (result.loadError != GameLoadResult::LoadError::FileBroken) {
    Fault("a failed load that is not FileBroken");
  }

  // The scan's road over the first bytes.
  try {
    const std::string text =
        SaveLoadDetail::BinaryToSummaryJson(image.first(std::min<std::size_t>(image.size(), 1024)));
    SummarySaveData summary;
    if (!text.empty()) SavedataUtility::FromJsonOverwrite(text, summary);
    (void)summary.PlayTimeToString();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetOutputEnabled(false);
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if ((data[0] & 1) == 0) {
    LoadImage(rest);
    return 0;
  }
  const std::string all(rest.begin(), rest.end());
  const auto cut = all.find('\0');
  const std::string system = all.substr(0, cut);
  const std::string game = cut == std::string::npos ? std::string() : all.substr(cut + 1);
  std::vector<std::uint8_t> buf(2 * all.size() + 256);
  ByteWriter w(buf);
  SaveDataChunk::WriteString(w, "SYST", 0, system, SaveDataChunk::Option::None, SaveDataChunk::HashType::None);
  SaveDataChunk::WriteString(w, "GAME", 0, game, SaveDataChunk::Option::None, SaveDataChunk::HashType::None);
  LoadImage(std::span<const std::uint8_t>(buf).first(w.Position()));
  return 0;
}

#ifndef SPROUT_LIBFUZZER
namespace {
int RunFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::directory_iterator(arg))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files)
        count += RunFile(f);
    } else {
      count += RunFile(arg);
    }
  }
  std::printf("replayed %d inputs\n", count);
  return count > 0 ? 0 : 1;
}
#endif
