#pragma once
// JSON text of the saved records, by field name, the base field `version`
// first. Reading overwrites a record field by field (absent fields keep their
// values, unknown fields are ignored), then repairs lengths and ranges. A
// text that does not parse, is nested too deeply, or gives a field the wrong
// JSON type throws SaveDataFormatError and leaves the record untouched.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/save/byte_stream.h"

namespace CorvatApp {

class Cryptography;

class SaveDataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SavedataUtility {
 public:
  // Spaces per level of the pretty-printed text; chosen so that the largest
  // save stays within the 32768-byte image.
  static constexpr int JsonIndent = 1;
  static constexpr int MaxJsonDepth = 16;

  // Defined for SummarySaveData, SystemSaveData and GameSaveData.
  template <class T>
  static std::string ToJson(const T& obj);
  template <class T>
  static T FromJson(std::string_view json);
  template <class T>
  static void FromJsonOverwrite(std::string_view json, T& obj);

  static Bytes StringToByte(std::string_view str) { return Bytes(str.begin(), str.end()); }
  static std::string ByteToString(std::span<const std::uint8_t> bytes) { return AsText(bytes); }
  // The UTF-8 bytes of the text; there is no Base64 step.
  static Bytes StringToBytesBase64(std::string_view str) { return StringToByte(str); }

  // Record text through Cryptography; `password` receives the IV text that
  // decryption needs. Failures give no value.
  static std::optional<std::string> ToEncryptString(std::string_view str, std::string& password,
                                                    const Cryptography& crypto);
  template <class T>
  static std::optional<std::string> ToEncrypt(const T& obj, std::string& password, const Cryptography& crypto) {
    return ToEncryptString(ToJson(obj), password, crypto);
  }
  template <class T>
  static std::optional<T> FromEncryptString(std::string_view encryptStr, std::string_view password,
                                            const Cryptography& crypto) {
    auto json = DecryptString(encryptStr, password, crypto);
    if (!json) return std::nullopt;
    try {
      return FromJson<T>(*json);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

 private:
  static std::optional<std::string> DecryptString(std::string_view encryptStr, std::string_view password,
                                                  const Cryptography& crypto);
};

}  // namespace CorvatApp
