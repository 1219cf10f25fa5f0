/*
 * Converts between UTF-8 bytes and code points by hand. DecodeUtf8 picks a length from the lead
 * byte and then checks the range of each continuation byte, while EncodeUtf8 runs AppendUtf8 over
 * each code point. Neither direction reports an error, since bad input turns into
 * kReplacementMark.
 */
#include "engine/text/utf8.h"

namespace engine::text {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // A code point takes at least one byte, so this room is enough.
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int len = 0;
    char32_t cp = 0;
    // The range of the second byte, so that overlong forms and surrogates
    // are refused as early as the standard asks.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so leads begin at C2; F5 and above would
    // pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacementMark);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < len; ++k, ++j) {
      unsigned char b = j < n ? p[j] : 0;
      unsigned char bl = k == 1 ? lo : 0x80, bh = k == 1 ? hi : 0xBF;
      if (j >= n || b < bl || b > bh) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    // For E2 82 41 the loop accepts 82 and refuses 41, giving one mark and then the letter A.
    if (!ok) {
      out.push_back(kReplacementMark);
      i = j;  // the valid prefix is one mark; the offending byte starts anew
      continue;
    }
    out.push_back(cp);
    i = j;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past U+10FFFF have no UTF-8 form, so the bytes added stay well formed
  // whatever is passed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementMark;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text)
    AppendUtf8(out, c);
  return out;
}

}  // namespace engine::text
