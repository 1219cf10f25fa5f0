/*
 * Encrypts and decrypts with the configured key by handing the AES steps to Crypto and turning its
 * exceptions into a logged error and a false return. The Base64 pair wraps the byte pair: text
 * passes through EncryptAes and then Base64, and comes back through FromBase64, DecryptAes and the
 * removal of zero bytes. The caller must keep the IV it receives, because decryption needs the
 * same one.
 */
#include "framework/save/cryptography.h"

#include "engine/core/log.h"
#include "framework/save/crypto.h"

namespace CorvatApp {

std::string Cryptography::CreatePassword(int count) {
  return Crypto::CreatePassword(count);
}

bool Cryptography::CheckKey() const {
  if (HasKey()) return true;
  engine::Log::Error("{}no 32-byte key is configured", LogPrefix);
  return false;
}

bool Cryptography::EncryptAes(std::span<const std::uint8_t> src, std::string& iv, Bytes& dst) const {
  if (!CheckKey()) return false;
  try {
    // The 16 characters serve directly as the 16 IV bytes, the length of one AES block.
    iv = CreatePassword(EncryptPasswordCount);
    dst = Crypto::EncryptToBytes(src, AsBytes(settings_.encryptKey), AsBytes(iv));
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("{}{}", LogPrefix, e.what());
    return false;
  }
}

bool Cryptography::EncryptAesBase64(std::string_view json, std::string& iv, std::string& base64) const {
  Bytes dst;
  if (!EncryptAes(AsBytes(json), iv, dst)) return false;
  base64 = Crypto::ToBase64(dst);
  return true;
}

bool Cryptography::DecryptAes(std::span<const std::uint8_t> src, std::string_view iv, Bytes& dst) const {
  if (!CheckKey()) return false;
  try {
    Bytes plain = Crypto::DecryptToBytes(src, AsBytes(settings_.encryptKey), AsBytes(iv));
    // A buffer as long as the ciphertext, the tail left zero.
    plain.resize(src.size(), 0);
    dst = std::move(plain);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("{}{}", LogPrefix, e.what());
    return false;
  }
}

bool Cryptography::DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& json) const {
  Bytes cipher;
  try {
    cipher = Crypto::FromBase64(base64);
  } catch (const std::exception& e) {
    engine::Log::Error("{}{}", LogPrefix, e.what());
    return false;
  }
  Bytes plain;
  if (!DecryptAes(cipher, iv, plain)) return false;
  std::string text = AsText(plain);
  // DecryptAes fills up to the ciphertext length, so 5 bytes of text arrive as 16 with 11 zeros
  // behind; zeros at either end are cut, zeros inside the text stay.
  const auto first = text.find_first_not_of('\0');
  if (first == std::string::npos) {
    json.clear();
    return true;
  }
  json = text.substr(first, text.find_last_not_of('\0') - first + 1);
  return true;
}

}  // namespace CorvatApp
