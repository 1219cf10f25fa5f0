#pragma once
// UTF-8 to code points and back. Damaged input never stops a text: each bad
// sequence becomes one replacement mark (U+FFFD), so the player sees where
// the text is broken.

#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementMark = 0xFFFD;

// Decodes `utf8`; every maximal ill-formed subsequence (a stray continuation
// byte, a truncated sequence, an overlong form, a surrogate, a value beyond
// U+10FFFF) is replaced by one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::text
