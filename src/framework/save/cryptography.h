#pragma once
// Text encryption with a key of the game's configuration: AES-256-CBC over
// UTF-8 text with a fresh 16-character IV per call, the IV handed back to the
// caller. Save files do not use it (their chunks carry their own envelope).
// Without a configured 32-byte key every operation fails.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

struct CryptographySettings {
  // 32 characters of lowercase letters and digits; set by the game's
  // configuration, never written in the source.
  std::string encryptKey;
};

class Cryptography {
 public:
  static constexpr std::string_view LogPrefix = "<Cryptography> ";
  static constexpr int EncryptPasswordCount = 16;
  static constexpr std::string_view PasswordChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr int PasswordCharsLength = 62;

  explicit Cryptography(CryptographySettings settings) : settings_(std::move(settings)) {}

  bool HasKey() const { return settings_.encryptKey.size() == 32; }

  static std::string CreatePassword(int count);

  // Each returns false (and logs) on failure, leaving the outputs unspecified.
  bool EncryptAes(std::span<const std::uint8_t> src, std::string& iv, Bytes& dst) const;
  bool EncryptAesBase64(std::string_view json, std::string& iv, std::string& base64) const;
  bool DecryptAes(std::span<const std::uint8_t> src, std::string_view iv, Bytes& dst) const;
  bool DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& json) const;

 private:
  bool CheckKey() const;
  CryptographySettings settings_;
};

}  // namespace CorvatApp
