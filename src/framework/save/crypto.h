#pragma once
// The encrypted envelope of a save chunk. It is self-contained on purpose: it
// carries the password and the salt its key is derived from, so any reader of
// the format opens it; each write draws a new password and salt.
//
//   offset 0   plain length (int32 LE)
//          4   password, 16 characters of PasswordChars
//         20   salt, 16 random bytes
//         36   AES-128-CBC, PKCS#7; key and IV are the 32 bytes of
//              PBKDF2-HMAC-SHA1(password, salt, 1000 iterations)

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

class Crypto {
 public:
  static constexpr std::string_view PasswordChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr int PasswordLength = 16;
  static constexpr int SaltSize = 16;
  static constexpr int KeySize = 128;
  static constexpr int BlockSize = 128;
  static constexpr int Iterations = 1000;
  static constexpr std::size_t HeadSize = 4 + PasswordLength + SaltSize;

  // Characters drawn uniformly from PasswordChars.
  static std::string CreatePassword(int length);

  static Bytes Encrypt(std::span<const std::uint8_t> source);
  // The decrypted data; `size` receives the plain length the envelope states,
  // which is checked against what was decrypted.
  static Bytes Decrypt(std::int32_t& size, std::span<const std::uint8_t> src);

  // Text form: password, Base64 of the salt, Base64 of the ciphertext. It
  // carries no plain length.
  static std::string Encrypt(std::string_view plainText);
  static std::optional<std::string> Decrypt(std::string_view srcText);

  static int Base64Length(int bytes) { return (bytes + 2) / 3 * 4; }

  // The AES steps alone: CBC, PKCS#7, AES-128/192/256 by the key's length.
  static Bytes EncryptToBytes(std::span<const std::uint8_t> source, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv);
  static Bytes EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                    std::span<const std::uint8_t> iv);
  static Bytes DecryptToBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv);
  static std::string DecryptStringFromBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> key,
                                            std::span<const std::uint8_t> iv);

  // Key (16 bytes) then IV (16 bytes) from one PBKDF2 stream.
  static Bytes DeriveKeyAndIv(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt);
  static Bytes RandomBytes(std::size_t count);
  static std::string ToBase64(std::span<const std::uint8_t> bytes);
  // Throws SaveStreamError on text that is not Base64.
  static Bytes FromBase64(std::string_view text);
};

}  // namespace CorvatApp
