/*
 * Works on the SVG as plain text, with no XML parser, so whatever is not replaced or dropped comes
 * out byte for byte. Both public functions walk the input once from left to right and build a new
 * string; the group edit relies on the two helpers to recognise an opening tag and read its id.
 */
#include "svg_layers.h"

#include <cctype>

namespace content_compiler {
namespace {

// Looks at the character after "<g", so "<g>", "<g id=" and "<g/>" match while "<glyph" does not.
bool IsGroupOpen(const std::string& s, std::size_t at) {
  return s.compare(at, 2, "<g") == 0 && at + 2 < s.size() &&
         (std::isspace(static_cast<unsigned char>(s[at + 2])) || s[at + 2] == '>' || s[at + 2] == '/');
}

std::string IdOf(const std::string& tag) {
  for (std::size_t p = tag.find("id"); p != std::string::npos; p = tag.find("id", p + 2)) {
    // Whitespace must come before the name, otherwise the "id" inside "width" or "data-id" would
    // be taken for the attribute.
    bool starts = p > 0 && std::isspace(static_cast<unsigned char>(tag[p - 1]));
    std::size_t q = p + 2;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q])))
      ++q;
    if (!starts || q >= tag.size() || tag[q] != '=') continue;
    ++q;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q])))
      ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
    std::size_t end = tag.find(tag[q], q + 1);
    if (end == std::string::npos) return {};
    return tag.substr(q + 1, end - q - 1);
  }
  return {};
}

}  // namespace

std::string ReplaceTokens(const std::string& svg, const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  out.reserve(svg.size());
  for (std::size_t i = 0; i < svg.size();) {
    bool replaced = false;
    for (auto& [from, to] : pairs) {
      // The first pair that matches wins, and an empty `from` is skipped because it would match
      // without moving `i`. Pairs a to b and b to a therefore swap the two: "ab" becomes "ba".
      if (!from.empty() && svg.compare(i, from.size(), from) == 0) {
        out += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += svg[i++];
  }
  return out;
}

std::string DropGroups(const std::string& svg, const std::set<std::string>& drop, std::set<std::string>& found) {
  std::string out;
  std::size_t i = 0;
  while (i < svg.size()) {
    std::size_t open = svg.find("<g", i);
    while (open != std::string::npos && !IsGroupOpen(svg, open))
      open = svg.find("<g", open + 2);
    if (open == std::string::npos) break;
    std::size_t tagEnd = svg.find('>', open);
    if (tagEnd == std::string::npos) break;
    std::string id = IdOf(svg.substr(open, tagEnd - open));
    if (!id.empty()) found.insert(id);
    if (id.empty() || !drop.count(id)) {
      // Copies only the opening tag of a kept group, so the groups inside it are examined in turn.
      out.append(svg, i, tagEnd + 1 - i);
      i = tagEnd + 1;
      continue;
    }
    out.append(svg, i, open - i);
    if (svg[tagEnd - 1] == '/') {
      i = tagEnd + 1;
      continue;
    }
    // Skip to the matching </g>, past the groups nested inside.
    int depth = 1;
    std::size_t p = tagEnd + 1;
    while (depth > 0 && p < svg.size()) {
      std::size_t nextOpen = svg.find("<g", p), nextClose = svg.find("</g", p);
      while (nextOpen != std::string::npos && !IsGroupOpen(svg, nextOpen))
        nextOpen = svg.find("<g", nextOpen + 2);
      // Without a closing tag the group runs to the end of the text.
      if (nextClose == std::string::npos) {
        p = svg.size();
        break;
      }
      if (nextOpen != std::string::npos && nextOpen < nextClose) {
        std::size_t e = svg.find('>', nextOpen);
        if (e == std::string::npos) break;
        std::string inner = svg.substr(nextOpen, e - nextOpen);
        if (!IdOf(inner).empty()) found.insert(IdOf(inner));
        // For <g id="a"><g id="b"></g></g> the depth goes 1, 2, 1, 0; a self-closing group has no
        // </g> and must not count.
        if (svg[e - 1] != '/') ++depth;
        p = e + 1;
      } else {
        --depth;
        std::size_t e = svg.find('>', nextClose);
        p = e == std::string::npos ? svg.size() : e + 1;
      }
    }
    i = p;
  }
  out.append(svg, std::min(i, svg.size()), std::string::npos);
  return out;
}

}  // namespace content_compiler
