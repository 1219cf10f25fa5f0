/*
 * Checks the byte format of an encrypted save from both sides: the program's own encrypt and
 * decrypt calls against each other, and the openssl command line against them. An envelope is a
 * four-byte plain length, a 16-byte password, a 16-byte salt and the ciphertext, and the tests cut
 * it apart or build it by those offsets. Damage to its bytes has to end in SaveStreamError. Raw
 * deflate and the Cryptography class with its configured key are tested apart from the envelope.
 * The openssl tests run bash scripts that pass data through files in the test's folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/save/crypto.h"
#include "framework/save/cryptography.h"
#include "framework/save/deflate.h"
#include "framework/save/save_data_chunk.h"
#include "framework/save/save_load_detail.h"
#include "framework/save/save_records.h"
#include "framework/save/savedata_utility.h"
#include "save_test_support.h"

using namespace CorvatApp;
using save_testing::ReadFileText;
using save_testing::WriteFileBytes;

namespace {

class SaveCodecTest : public save_testing::SaveTest {
 protected:
  // Runs a bash script in the test's folder; returns its exit status.
  int Shell(const std::string& script) {
    // Pipefail matters because the key derivation is a pipe: without it a failing openssl would be
    // hidden by the exit status of tr, and the script would go on with an empty key.
    WriteFileBytes(folder_ / "run.sh", "set -e -o pipefail\n" + script + "\n");
    const std::string cmd = "cd '" + folder_.string() + "' && bash run.sh";
    // On Linux a script that exits with 1 comes back here as 256, so compare the result with 0
    // only.
    return std::system(cmd.c_str());
  }
};

std::string Hex(std::span<const std::uint8_t> b) {
  std::string s;
  for (auto c : b)
    s += fmt::format("{:02x}", c);
  return s;
}

// Writes the low byte first: 84 becomes 54 00 00 00 in hex. The cast to unsigned keeps sign
// extension out of the shift for negative values.
void PutInt32(std::string& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
}

// A command line that prints key and IV in hex, as the format derives them.
const char* kDerive =
    "openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:$PW -kdfopt hexsalt:$SALT -kdfopt iter:1000 PBKDF2 "
    "| tr -d ':' | tr 'A-F' 'a-f'";

}  // namespace

TEST_F(SaveCodecTest, EnvelopeLengthsFollowThePadding) {
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 1000u}) {
    SCOPED_TRACE(n);
    const Bytes data(n, 0x5a);
    const Bytes env = Crypto::Encrypt(data);
    // Padding adds 1 to 16 bytes, a whole block when n is already a multiple of 16. So 15 gives 36
    // + 16 = 52 bytes, 16 gives 68, and even 0 gives 52.
    EXPECT_EQ(env.size(), 36 + 16 * (n / 16 + 1));
    for (std::size_t i = 4; i < 20; ++i)
      EXPECT_NE(Crypto::PasswordChars.find(static_cast<char>(env[i])), std::string_view::npos);
    // Starts at -1 so that the n = 0 round shows that Decrypt really wrote the size.
    std::int32_t size = -1;
    const Bytes plain = Crypto::Decrypt(size, env);
    EXPECT_EQ(size, static_cast<std::int32_t>(n));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), plain.begin()));
  }
  EXPECT_EQ(Crypto::Base64Length(16), 24);
  EXPECT_EQ(Crypto::Base64Length(1), 4);
}

TEST_F(SaveCodecTest, EachEncryptionDrawsNewPasswordAndSalt) {
  const Bytes data = SavedataUtility::StringToByte("same data");
  const Bytes a = Crypto::Encrypt(data);
  const Bytes b = Crypto::Encrypt(data);
  // Bytes 0 to 3 hold the plain length, equal in both, so the comparison starts at the password.
  EXPECT_FALSE(std::equal(a.begin() + 4, a.begin() + 20, b.begin() + 4));
  EXPECT_FALSE(std::equal(a.begin() + 20, a.begin() + 36, b.begin() + 20));
  const std::string text = Crypto::Encrypt(std::string_view("some text"));
  EXPECT_EQ(Crypto::Decrypt(text), "some text");
  EXPECT_FALSE(Crypto::Decrypt(text.substr(0, 30)).has_value());
}

TEST_F(SaveCodecTest, DamagedEnvelopesFail) {
  // Twenty bytes make two blocks, the second with 4 data bytes and 12 padding bytes of 0x0c. In
  // CBC a changed ciphertext byte flips the same bits in the next block's plaintext, so changing
  // the byte 17 from the end turns the final 0x0c into 0x01: valid padding, but 31 plain bytes
  // instead of 20.
  const Bytes good = Crypto::Encrypt(SavedataUtility::StringToByte("0123456789abcdef0123"));
  std::int32_t size = 0;
  Bytes wrongPadding = good;
  wrongPadding.back() ^= 0xff;
  Bytes longLength = good;
  longLength[0] = 0x7f;  // states more plain bytes than there are
  const Bytes ragged(good.begin(), good.end() - 1);
  // Turns the last block's padding into a valid one-byte padding: it decrypts, but not to the stated length.
  Bytes validPaddingWrongLength = good;
  *(validPaddingWrongLength.end() - 17) ^= 0x0c ^ 0x01;
  for (const Bytes* b :
       std::initializer_list<const Bytes*>{&wrongPadding, &longLength, &ragged, &validPaddingWrongLength})
    EXPECT_THROW(Crypto::Decrypt(size, *b), SaveStreamError);
  // The 36 header bytes alone are refused, since even an empty text carries one cipher block.
  EXPECT_THROW(Crypto::Decrypt(size, std::span<const std::uint8_t>(good).first(36)), SaveStreamError);
}

TEST_F(SaveCodecTest, RawDeflateRoundTripsAndRejectsWrongLengths) {
  const Bytes data = SavedataUtility::StringToByte(std::string(500, 'x') + "tail");
  const Bytes z = Deflate::Compress(data);
  EXPECT_LT(z.size(), data.size());
  EXPECT_EQ(Deflate::Decompress(static_cast<std::int32_t>(data.size()), z), data);
  // The data is 504 bytes, and the length passed in must match exactly: 503 and 505 both fail.
  EXPECT_THROW(Deflate::Decompress(static_cast<std::int32_t>(data.size()) - 1, z), SaveStreamError);
  EXPECT_THROW(Deflate::Decompress(static_cast<std::int32_t>(data.size()) + 1, z), SaveStreamError);
  EXPECT_THROW(Deflate::Decompress(-1, z), SaveStreamError);
  EXPECT_TRUE(Deflate::Decompress(0, Deflate::Compress({})).empty());
}

// Our envelope opens with the openssl command: the key and IV are derived by
// `openssl kdf` from the password and salt stored in the envelope, and
// `openssl enc -d` decrypts the ciphertext.
TEST_F(SaveCodecTest, OpensslDecryptsOurEnvelope) {
  const std::string text = "{\n \"version\": \"0.0.1\",\n \"clearStage\": 12\n}";
  std::array<std::uint8_t, 4096> buf{};
  const auto length = SaveLoadDetail::MakeSaveDataMemory(buf, JsonSaveData{text, "{}", "{}"});
  const Bytes image(buf.begin(), buf.begin() + length);
  ASSERT_EQ(std::string(image.begin(), image.begin() + 4), "SUMM");
  // The tag takes 4 bytes and six 32-bit integers follow, the last of them, at offset 24, being
  // the envelope's size: 4 + 24 = 28.
  const std::size_t env = 28;
  const std::string password(image.begin() + env + 4, image.begin() + env + 20);
  const std::string salt = Hex(std::span<const std::uint8_t>(image).subspan(env + 20, 16));
  std::int32_t chank = 0;
  std::memcpy(&chank, image.data() + 24, 4);
  WriteFileBytes(folder_ / "cipher.bin",
                 std::string(image.begin() + env + 36, image.begin() + env + static_cast<std::size_t>(chank)));
  // The derivation yields 32 bytes, printed as 64 hex digits: the first 32 digits are the AES key
  // and the last 32 the IV.
  const std::string line = "PW=" + password + " SALT=" + salt + " && K=$(" + kDerive +
                           ") && openssl enc -d -aes-128-cbc -K ${K:0:32} -iv ${K:32:32} -in cipher.bin -out "
                           "plain.txt";
  ASSERT_EQ(Shell(line), 0);
  EXPECT_EQ(ReadFileText(folder_ / "plain.txt"), text);
}

// A slot file made by hand from the format's description, the records
// encrypted by `openssl enc`, loads as a game.
TEST_F(SaveCodecTest, FileEncryptedByOpensslLoads) {
  // Must be exactly 16 characters, because the envelope stores no password length and the salt
  // follows directly.
  const std::string password = "Sprout0123fields";
  const std::string salt = "00112233445566778899aabbccddeeff";
  const std::string texts[3] = {"{\"clearStage\": 1, \"totalStar\": 3}", "{\"bgmVolume\": 0.25, \"languageIndex\": 2}",
                                "{\"starCount\": [3], \"selectStage\": 5}"};
  std::string file;
  for (int i = 0; i < 3; ++i) {
    WriteFileBytes(folder_ / "plain.txt", texts[i]);
    const std::string line = "PW=" + password + " SALT=" + salt + " && K=$(" + kDerive +
                             ") && openssl enc -aes-128-cbc -K ${K:0:32} -iv ${K:32:32} -in plain.txt -out "
                             "cipher.bin";
    ASSERT_EQ(Shell(line), 0);
    const std::string cipher = ReadFileText(folder_ / "cipher.bin");
    std::string envelope;
    // The first text has 33 bytes, so its ciphertext is 48 bytes, the envelope 84 and the whole
    // record 28 + 84 = 112.
    PutInt32(envelope, static_cast<std::int32_t>(texts[i].size()));
    envelope += password;
    for (std::size_t k = 0; k < salt.size(); k += 2)
      envelope.push_back(static_cast<char>(std::stoi(salt.substr(k, 2), nullptr, 16)));
    envelope += cipher;
    file += i == 0 ? "SUMM" : i == 1 ? "SYST" : "GAME";
    for (std::int32_t v : {2, 0, 0, static_cast<std::int32_t>(texts[i].size()), 0})
      PutInt32(file, v);
    PutInt32(file, static_cast<std::int32_t>(envelope.size()));
    file += envelope;
  }
  WriteFileBytes(Slot(1), file);

  const GameLoadResult r = LoadNow(1);
  ASSERT_TRUE(r.success);
  EXPECT_FLOAT_EQ(Manager().LiveSystemSaveData().bgmVolume, 0.25f);
  EXPECT_EQ(Manager().LiveSystemSaveData().languageIndex, 2);
  EXPECT_EQ(Manager().LiveGameSaveData().selectStage, 5);
  // The file lists one star count; loading fills the list up to its 100 entries.
  EXPECT_EQ(Manager().LiveGameSaveData().starCount.size(), 100u);
  EXPECT_EQ(Manager().LiveGameSaveData().starCount[0], 3);

  ASSERT_TRUE(Manager().LoadSummaries());
  Settle();
  EXPECT_TRUE(Manager().FileInfos()[1].Loadable());
  EXPECT_EQ(Manager().FileInfos()[1].Summary.totalStar, 3);
  ExpectErrors(0);
}

TEST_F(SaveCodecTest, CryptographyNeedsAConfiguredKey) {
  std::string iv, base64, back;
  const Cryptography none(CryptographySettings{});
  ExpectErrors(1);
  EXPECT_FALSE(none.EncryptAesBase64("text", iv, base64));

  const Cryptography crypto(CryptographySettings{std::string(32, 'k')});
  ASSERT_TRUE(crypto.EncryptAesBase64("{\"a\":1}", iv, base64));
  EXPECT_EQ(iv.size(), 16u);
  ASSERT_TRUE(crypto.DecryptAesBase64(base64, iv, back));
  EXPECT_EQ(back, "{\"a\":1}");

  SystemSaveData s;
  s.languageIndex = 4;
  std::string password;
  const auto enc = SavedataUtility::ToEncrypt(s, password, crypto);
  ASSERT_TRUE(enc.has_value());
  const auto dec = SavedataUtility::FromEncryptString<SystemSaveData>(*enc, password, crypto);
  ASSERT_TRUE(dec.has_value());
  EXPECT_EQ(dec->languageIndex, 4);
}
