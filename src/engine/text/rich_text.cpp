/*
 * Separates marked-up text into visible characters and a colour for each. One pass keeps a stack
 * of open colours: a valid opening tag pushes, a closing tag pops, and other characters are copied
 * with the top colour, or the base colour when the stack is empty. Both arrays grow together, so
 * an index serves for either.
 */
#include "engine/text/rich_text.h"

#include <optional>
#include <string>

namespace engine::text {
namespace {

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The few colours a tag may name instead of giving their digits.
std::optional<Color> NamedColor(std::u32string_view v) {
  struct Named {
    std::u32string_view name;
    std::uint32_t rgba;
  };
  static constexpr Named kNamed[] = {{U"white", 0xffffffff}, {U"black", 0x000000ff}, {U"red", 0xff0000ff},
                                     {U"green", 0x00ff00ff}, {U"blue", 0x0000ffff},  {U"yellow", 0xffff00ff}};
  for (const Named& n : kNamed)
    if (n.name == v) return Color::FromHex(n.rgba);
  return std::nullopt;
}

std::optional<Color> ParseColor(std::u32string_view v) {
  // Matching quotes around the value are dropped, so "red" in quotes reads as red.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] != '#') return NamedColor(v);
  // The lengths count the '#': six digits, or eight with alpha.
  if (v.empty() || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  std::uint32_t rgba = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    int d = HexDigit(v[i]);
    if (d < 0) return std::nullopt;
    rgba = (rgba << 4) | static_cast<std::uint32_t>(d);
  }
  // Without alpha the colour is opaque: #ff8000 becomes 0xff8000ff.
  if (v.size() == 7) rgba = (rgba << 8) | 0xFF;
  return Color::FromHex(rgba);
}

bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

RichText ParseRichText(std::u32string_view text, const Color& baseColor) {
  RichText out;
  out.chars.reserve(text.size());
  out.colors.reserve(text.size());
  std::vector<Color> stack;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i + 1);
      if (close != std::u32string_view::npos) {
        std::u32string_view tag = text.substr(i + 1, close - i - 1);
        bool taken = false;
        if (StartsWith(tag, U"color=")) {
          if (auto c = ParseColor(tag.substr(6))) {
            stack.push_back(*c);
            taken = true;
          }
        } else if (tag == U"/color" && !stack.empty()) {
          // Returns to the surrounding colour; with none open, the closing tag stays in the text.
          stack.pop_back();
          taken = true;
        }
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only the '<' of a rejected tag is copied before scanning resumes, so in "<b<color=red>" the
    // inner tag still works.
    out.chars.push_back(text[i]);
    out.colors.push_back(stack.empty() ? baseColor : stack.back());
    ++i;
  }
  return out;
}

}  // namespace engine::text
