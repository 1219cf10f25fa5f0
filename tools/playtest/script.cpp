/*
 * Splits script text into words line by line, keeping each line's number and raw text, and
 * converts single words to doubles on request.
 */
#include "script.h"

#include <cstdlib>
#include <sstream>

namespace playtest {

std::vector<Line> ParseScript(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line line;
    line.number = number;
    line.text = raw;
    std::string word;
    // `any` marks a word as begun even with no characters, so "" gives an empty word while
    // repeated spaces give none.
    bool quoted = false, any = false;
    for (char c : raw) {
      if (c == '"') {
        quoted = !quoted;
        any = true;
        continue;
      }
      if (!quoted && c == '#') break;
      if (!quoted && (c == ' ' || c == '\t')) {
        if (any) line.words.push_back(word);
        word.clear();
        any = false;
        continue;
      }
      word.push_back(c);
      any = true;
    }
    if (any) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

bool ParseNumber(const std::string& word, double& out, std::string& failure) {
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  // Rejects an empty word and trailing characters: "12x" fails, with `out` already set to 12.
  if (end != word.c_str() && *end == 0) return true;
  failure = "'" + word + "' is not a number";
  return false;
}

}  // namespace playtest
