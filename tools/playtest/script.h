#pragma once
// A playtest script: one command a line, '#' starts a comment.

#include <string>
#include <vector>

namespace playtest {

struct Line {
  int number = 0;
  std::string text;
  std::vector<std::string> words;  // the command and its arguments
};

// Splits a script; a word in double quotes may hold spaces.
std::vector<Line> ParseScript(const std::string& text);

// A word read as a number; false, with `failure` naming the word, when it is
// not one.
bool ParseNumber(const std::string& word, double& out, std::string& failure);

}  // namespace playtest
