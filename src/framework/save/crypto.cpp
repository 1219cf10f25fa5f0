/*
 * Encrypts byte blocks and text with AES in CBC mode, under a key and initialization vector
 * derived from a random password and salt. Each Encrypt draws both anew and stores them ahead of
 * the ciphertext, so Decrypt needs only that output. The binary form also starts with the plain
 * length, which the text form lacks. Every cipher run goes through RunCipher, which throws
 * SaveStreamError on failure; the text Decrypt turns exceptions into an empty result.
 */
#include "framework/save/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace CorvatApp {

namespace {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// The key's length alone picks the AES variant; the 16-byte keys cut by Encrypt and Decrypt give
// AES-128.
const EVP_CIPHER* CipherForKey(std::size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw SaveStreamError("Specified key is not a valid size for this algorithm");
  }
}

Bytes RunCipher(bool encrypt, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> iv) {
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  // OpenSSL gets a bare pointer and reads 16 bytes from it, so a shorter vector would be read past
  // its end.
  if (iv.size() != 16) throw SaveStreamError("Specified initialization vector does not match the block size");
  // Keeps the size within int for the call below.
  if (input.size() > (1u << 30)) throw SaveStreamError("Cipher input too large");
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw SaveStreamError("Cipher set-up failed");
  // Padding adds 1 to 16 bytes: 20 bytes of input become 32, and 16 also become 32. One extra
  // block is therefore always enough.
  Bytes out(input.size() + 16);
  int written = 0;
  int tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw SaveStreamError("Cipher failed");
  // Writes the last block behind what the update produced. When decrypting, this is where the
  // padding is verified, so a wrong key or damaged data usually shows up here.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    throw SaveStreamError(encrypt ? "Cipher failed" : "Padding is invalid and cannot be removed");
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

std::string Crypto::CreatePassword(int length) {
  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(0, length)));
  // Rejection keeps the draw uniform: 248 is the largest multiple of 62 below 256.
  while (static_cast<int>(out.size()) < length) {
    for (std::uint8_t b : RandomBytes(32)) {
      // Each character is then reached by exactly four byte values: 0, 62, 124 and 186 all give
      // the first. Taking 248 to 255 as well would favour the first eight.
      if (b >= 248) continue;
      out.push_back(PasswordChars[b % PasswordChars.size()]);
      if (static_cast<int>(out.size()) == length) break;
    }
  }
  return out;
}

Bytes Crypto::RandomBytes(std::size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
    throw SaveStreamError("The cryptographic random source failed");
  return out;
}

// Yields 32 bytes, which callers split into a 16-byte key and a 16-byte vector. The hash, the
// iteration count and this split belong to the data format: changing one makes existing data
// undecryptable.
Bytes Crypto::DeriveKeyAndIv(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt) {
  Bytes out(32);
  if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), Iterations, EVP_sha1(), static_cast<int>(out.size()),
                        out.data()) != 1)
    throw SaveStreamError("Key derivation failed");
  return out;
}

Bytes Crypto::Encrypt(std::span<const std::uint8_t> source) {
  // The length is stored as a signed 32-bit number; RunCipher sets a lower limit of its own.
  if (source.size() > 0x7fffffff) throw SaveStreamError("Data too large to encrypt");
  const std::string password = CreatePassword(PasswordLength);
  const Bytes salt = RandomBytes(SaltSize);
  const Bytes keyIv = DeriveKeyAndIv(AsBytes(password), salt);
  const std::span<const std::uint8_t> k(keyIv);
  const Bytes cipher = EncryptToBytes(source, k.first(16), k.subspan(16, 16));

  ByteBuilder out;
  // Decrypt reads these parts back in the same order. Password and salt have fixed sizes, so no
  // separators are needed.
  out.WriteInt32(static_cast<std::int32_t>(source.size()));
  out.WriteBytes(AsBytes(password));
  out.WriteBytes(salt);
  out.WriteBytes(cipher);
  return std::move(out.Data());
}

Bytes Crypto::Decrypt(std::int32_t& size, std::span<const std::uint8_t> src) {
  ByteReader reader(src);
  // The caller's size is set before it is checked, so after a throw it must not be used.
  size = reader.ReadInt32();
  const auto password = reader.ReadBytes(PasswordLength);
  const auto salt = reader.ReadBytes(SaltSize);
  // Whatever follows the salt is ciphertext. Padding makes even empty plain data a full block, so
  // an empty rest cannot be valid.
  const auto cipher = reader.ReadBytes(reader.Remaining());
  // Checked before any work: the lengths come from the file.
  if (cipher.empty() || cipher.size() % 16 != 0) throw SaveStreamError("The encrypted data has an invalid length");
  // Ciphertext is longer than its plain data, so a greater stated length is refused before the
  // costly key derivation.
  if (size < 0 || static_cast<std::size_t>(size) > cipher.size())
    throw SaveStreamError("The encrypted data states an invalid plain length");
  const Bytes keyIv = DeriveKeyAndIv(password, salt);
  const std::span<const std::uint8_t> k(keyIv);
  Bytes plain = DecryptToBytes(cipher, k.first(16), k.subspan(16, 16));
  // The padding check alone passes about one damaged last block in 256; the stated length catches those.
  if (static_cast<std::size_t>(size) != plain.size())
    throw SaveStreamError("The encrypted data does not match its stated plain length");
  return plain;
}

std::string Crypto::Encrypt(std::string_view plainText) {
  const std::string password = CreatePassword(PasswordLength);
  const Bytes salt = RandomBytes(SaltSize);
  const Bytes keyIv = DeriveKeyAndIv(AsBytes(password), salt);
  const std::span<const std::uint8_t> k(keyIv);
  // Password and salt text have fixed widths, which lets Decrypt cut the parts by position.
  return password + ToBase64(salt) + ToBase64(EncryptStringToBytes(plainText, k.first(16), k.subspan(16, 16)));
}

std::optional<std::string> Crypto::Decrypt(std::string_view srcText) {
  const std::size_t saltText = static_cast<std::size_t>(Base64Length(SaltSize));
  if (srcText.size() < PasswordLength + saltText) return std::nullopt;
  // Broken Base64, a bad cipher length and bad padding all end as an empty optional, not as an
  // exception.
  try {
    const Bytes salt = FromBase64(srcText.substr(PasswordLength, saltText));
    const Bytes cipher = FromBase64(srcText.substr(PasswordLength + saltText));
    const Bytes keyIv = DeriveKeyAndIv(AsBytes(srcText.substr(0, PasswordLength)), salt);
    const std::span<const std::uint8_t> k(keyIv);
    return DecryptStringFromBytes(cipher, k.first(16), k.subspan(16, 16));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Bytes Crypto::EncryptToBytes(std::span<const std::uint8_t> source, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv) {
  return RunCipher(true, source, key, iv);
}

Bytes Crypto::EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv) {
  return RunCipher(true, AsBytes(plainText), key, iv);
}

Bytes Crypto::DecryptToBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv) {
  return RunCipher(false, cipherText, key, iv);
}

std::string Crypto::DecryptStringFromBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> iv) {
  return AsText(RunCipher(false, cipherText, key, iv));
}

std::string Crypto::ToBase64(std::span<const std::uint8_t> bytes) {
  // The encoder also writes a terminating zero, hence the extra byte; its returned count leaves
  // the zero out and the resize drops it.
  std::string out(static_cast<std::size_t>(Base64Length(static_cast<int>(bytes.size()))) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

Bytes Crypto::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw SaveStreamError("The input is not a valid Base-64 string");
  // The OpenSSL decoder skips white space around the text, so the alphabet is checked here first.
  for (char c : text) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!ok) throw SaveStreamError("The input is not a valid Base-64 string");
  }
  // Four characters give three bytes; the extra one keeps the buffer non-empty for empty text.
  Bytes out(text.size() / 4 * 3 + 1);
  const int n =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw SaveStreamError("The input is not a valid Base-64 string");
  std::size_t len = static_cast<std::size_t>(n);
  // The block decoder keeps the bytes that padding stands for; drop them.
  if (!text.empty() && text.back() == '=') len--;
  // "TQ==" decodes to three bytes and loses two, leaving the single byte "M"; "TWE=" loses one.
  if (text.size() >= 2 && text[text.size() - 2] == '=') len--;
  out.resize(len);
  return out;
}

}  // namespace CorvatApp
