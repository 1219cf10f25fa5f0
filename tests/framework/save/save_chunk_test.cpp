/*
 * Checks the binary save format from single chunks up to whole slot images. Helpers write chunks
 * into a fixed buffer, cut the image to the written length and look texts up by chunk name. The
 * tests compare header fields at their byte offsets, then damage or shorten good images to see
 * that reading ends in an error and not in wrong data. The last tests cover the two ways of
 * reading a slot: the summary alone, or the full load, which also needs the game chunk.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "framework/save/crypto.h"
#include "framework/save/save_data_chunk.h"
#include "framework/save/save_load_detail.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/save_records.h"
#include "framework/save/savedata_utility.h"
#include "save_test_support.h"

using namespace CorvatApp;

namespace {

using Option = SaveDataChunk::Option;
using HashType = SaveDataChunk::HashType;

// Reads four bytes with the lowest first, whatever the host's byte order: 07 00 00 00 gives 7. The
// bytes are joined as unsigned so that no shift reaches a sign bit; FF FF FF FF then converts to
// -1.
std::int32_t Int32At(const Bytes& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Writes the chunks back to back in list order and returns only the bytes up to the writer's
// position, so the size of the result is the true image size.
Bytes Image(std::initializer_list<std::tuple<std::string, std::string, Option, HashType, std::int32_t>> chunks) {
  std::array<std::uint8_t, 32768> buf{};
  ByteWriter w(buf);
  for (const auto& [name, text, option, hash, version] : chunks)
    SaveDataChunk::WriteString(w, name, version, text, option, hash);
  return Bytes(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(w.Position()));
}

// Each call starts a new reader at the first byte, so a lookup does not depend on earlier ones.
std::string ReadText(const Bytes& image, std::string_view name) {
  ByteReader r(image);
  return SaveDataChunk::ReadString(r, name);
}

class SaveChunkTest : public save_testing::SaveTest {};

}  // namespace

TEST_F(SaveChunkTest, HeaderLayoutIsExactForEachOption) {
  const std::string text = "{\"a\": 1}";
  struct Case {
    Option option;
    HashType hash;
  };
  for (const Case c : {Case{Option::None, HashType::None}, Case{Option::None, HashType::MD5},
                       Case{Option::Compress, HashType::MD5}, Case{Option::Encrypt, HashType::None}}) {
    // Labels a failure with both settings: the tens give the option, the last digit the hash type.
    SCOPED_TRACE(static_cast<int>(c.option) * 10 + static_cast<int>(c.hash));
    const Bytes img = Image({{"TEST", text, c.option, c.hash, 0}});
    // The header is 28 bytes: the name at 0, then 32-bit fields for option at 4, version at 8,
    // hash type at 12, text size at 16, hash length at 20 and payload length at 24. Digest and
    // payload follow.
    EXPECT_EQ(std::string(img.begin(), img.begin() + 4), "TEST");
    EXPECT_EQ(Int32At(img, 4), static_cast<int>(c.option));
    EXPECT_EQ(Int32At(img, 8), 0);
    EXPECT_EQ(Int32At(img, 12), static_cast<int>(c.hash));
    EXPECT_EQ(Int32At(img, 16), static_cast<int>(text.size()));
    const int hashLength = Int32At(img, 20);
    EXPECT_EQ(hashLength, c.hash == HashType::MD5 ? 16 : 0);
    const int chank = Int32At(img, 24);
    // For the 8-byte text stored plain this is 28 + 0 + 8 = 36 bytes, or 52 with the 16-byte
    // digest.
    EXPECT_EQ(img.size(), 28u + static_cast<std::size_t>(hashLength + chank));
    const std::span<const std::uint8_t> payload(img.data() + 28 + hashLength, static_cast<std::size_t>(chank));
    if (c.hash == HashType::MD5) {
      // The digest covers the payload as stored.
      const Bytes md5 = SaveDataChunk::MakeMD5(payload);
      EXPECT_TRUE(std::equal(md5.begin(), md5.end(), img.begin() + 28));
    }
    if (c.option == Option::None) {
      EXPECT_EQ(AsText(payload), text);
    }
    if (c.option == Option::Encrypt) {
      // An encrypted payload itself begins with the length of the plain text, repeating the
      // header's size field.
      EXPECT_EQ(Int32At(img, 28 + hashLength), static_cast<int>(text.size()));
    }
    EXPECT_EQ(ReadText(img, "TEST"), text);
  }
}

TEST_F(SaveChunkTest, ChunksAreFoundByNameWhateverTheirOrderAndVersion) {
  // The wanted chunk may lie behind others, so the search must step over each by its stored
  // lengths. Version 7 does not keep a chunk from being found.
  const Bytes img = Image({{"GAME", "g", Option::Encrypt, HashType::None, 7},
                           {"SYST", "s1", Option::None, HashType::None, 0},
                           {"SYST", "s2", Option::None, HashType::None, 0},
                           {"SUMM", "m", Option::Compress, HashType::None, 0}});
  EXPECT_EQ(ReadText(img, "SUMM"), "m");
  EXPECT_EQ(ReadText(img, "SYST"), "s1");  // the first of two with one name
  EXPECT_EQ(ReadText(img, "GAME"), "g");
}

TEST_F(SaveChunkTest, EmptyEncryptedTextGivesOneBlockEnvelope) {
  const Bytes img = Image({{"SUMM", "", Option::Encrypt, HashType::None, 0}});
  EXPECT_EQ(Int32At(img, 16), 0);
  EXPECT_EQ(Int32At(img, 24), 52);
  EXPECT_EQ(ReadText(img, "SUMM"), "");
}

TEST_F(SaveChunkTest, DigestMismatchNamesTheChunk) {
  Bytes img = Image({{"SYST", "settings text", Option::Compress, HashType::MD5, 0}});
  // Flips one bit of the payload's last byte. The header stays valid, so the digest comparison has
  // to notice it, and before unpacking could fail with a different exception.
  img.back() ^= 0x01;
  try {
    ReadText(img, "SYST");
    FAIL() << "no exception";
  } catch (const SavedataHashNotMatchException& e) {
    const std::string m = e.what();
    EXPECT_EQ(m.rfind("Md5 not match. Chank=SYST InFileMd5=", 0), 0u) << m;
    EXPECT_NE(m.find(" MD5="), std::string::npos);
  }
  EXPECT_EQ(SaveDataChunk::MD5ToString(SaveDataChunk::MakeMD5(AsBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(SaveChunkTest, DamagedHeadersFailInsteadOfReadingPastTheData) {
  const Bytes good = Image({{"SUMM", "x", Option::None, HashType::None, 0}});
  struct Case {
    const char* what;
    std::size_t offset;
    std::int32_t value;
  };
  // Each case overwrites one length or option field of a valid chunk. The image is only 29 bytes
  // long (28 of header, 1 of payload), so lengths such as 1000 point past its end.
  for (const Case c :
       {Case{"negative payload", 24, -1}, Case{"huge payload", 24, 0x7fffffff}, Case{"negative hash", 20, -16},
        Case{"hash past end", 20, 1000}, Case{"data beyond payload", 16, 99}, Case{"unknown option", 4, 7}}) {
    SCOPED_TRACE(c.what);
    Bytes img = good;
    // Copies the value in the host's byte order, which matches the file's on a little-endian
    // machine.
    std::memcpy(img.data() + c.offset, &c.value, 4);
    EXPECT_THROW(ReadText(img, "SUMM"), std::exception);
  }
  EXPECT_THROW(ReadText(good, "GAME"), SaveStreamError);  // the search runs off the end
  Bytes big = Image({{"SUMM", std::string(100, 'a'), Option::Compress, HashType::None, 0}});
  const std::int32_t huge = 1 << 30;
  // The text size now claims 2^30 bytes for 100 letters. The reader must reject the claim, not
  // reserve memory by it.
  std::memcpy(big.data() + 16, &huge, 4);  // no gigabyte is allocated for it
  EXPECT_THROW(ReadText(big, "SUMM"), SaveStreamError);
}

TEST_F(SaveChunkTest, ImageThatDoesNotFitTheBufferFails) {
  std::array<std::uint8_t, 256> small{};
  // Three headers take 84 of the 256 bytes, which leaves 172 for 300 bytes of text.
  JsonSaveData texts{std::string(100, 'm'), std::string(100, 's'), std::string(100, 'g')};
  EXPECT_THROW(SaveLoadDetail::MakeSaveDataMemory(small, texts), SaveStreamError);
}

TEST_F(SaveChunkTest, ImageWithoutGameGivesSummaryButFailsToLoad) {
  const Bytes img = Image({{"SUMM", "{}", Option::Encrypt, HashType::None, 0},
                           {"SYST", "{\"bgmVolume\": 0.5}", Option::Encrypt, HashType::None, 0}});
  EXPECT_EQ(SaveLoadDetail::BinaryToSummaryJson(img), "{}");
  GameLoadResult result;
  ExpectErrors(1);
  const JsonSaveData texts = SaveLoadDetail::BinaryToLoadDataJson(img, result);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.loadError, GameLoadResult::LoadError::FileBroken);
  // The missing game chunk fails the load as a whole, yet the system text read before it is still
  // handed back.
  EXPECT_EQ(texts.systemJson, "{\"bgmVolume\": 0.5}");
  EXPECT_FALSE(texts.gameJson.has_value());
}

// Every truncation of a good slot file is a broken file on the load road, and
// on the scan's road either the whole summary or a failure.
TEST_F(SaveChunkTest, EveryTruncationOfAGoodFileIsBroken) {
  std::array<std::uint8_t, 32768> buf{};
  GameSaveData game;
  // A value unlike the default makes the final comparison prove that the game was read, since a
  // default-built object would not match.
  game.starCount[4] = 2;
  const SystemSaveData system;
  SummarySaveData summary;
  summary.ApplyData(game, system, 1);
  const std::string summaryText = SavedataUtility::ToJson(summary);
  const auto n = static_cast<std::size_t>(SaveLoadDetail::MakeSaveDataMemory(
      buf, JsonSaveData{summaryText, SavedataUtility::ToJson(system), SavedataUtility::ToJson(game)}));
  const std::span<const std::uint8_t> image(buf.data(), n);
  // The range includes both ends: length 0 is an empty file, and the full length n is the one that
  // must load.
  for (std::size_t len = 0; len <= n; ++len) {
    GameLoadResult result;
    const JsonSaveData texts = SaveLoadDetail::BinaryToLoadDataJson(image.first(len), result);
    SystemSaveData s;
    GameSaveData g;
    // Called after a failed read as well, to show that it leaves the failure and its error in
    // place.
    SaveLoadDetail::LoadFromJson(result, texts, s, g);
    if (len == n) {
      ASSERT_TRUE(result.success);
      EXPECT_EQ(g, game);
    } else {
      ASSERT_FALSE(result.success) << len;
      ASSERT_EQ(result.loadError, GameLoadResult::LoadError::FileBroken) << len;
      // Every shortened image accounts for one expected error.
      ExpectErrors(1);
    }
    // The summary check is limited to the first 1024 lengths.
    if (len <= 1024) {
      // A cut image may still contain the whole summary chunk, and then the text must match
      // exactly. Otherwise only a stream error is accepted; a different exception would fail the
      // test.
      try {
        ASSERT_EQ(SaveLoadDetail::BinaryToSummaryJson(image.first(len)), summaryText) << len;
      } catch (const SaveStreamError&) {
      }
    }
  }
}
