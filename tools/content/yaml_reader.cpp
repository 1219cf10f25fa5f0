/*
 * Reads YAML into Node trees and works out the kind of each plain scalar from its spelling.
 * yaml-cpp parses the text, Convert copies the result node by node with its source line, and parse
 * errors come out as ContentError starting with the file name.
 */
#include "yaml_reader.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content_compiler {
namespace {

using engine::content::ContentError;
using engine::content::Node;

// Succeeds only if the whole text is one integer that fits 64 bits. '12px' stops early and fails;
// 9223372036854775808 is out of range and becomes a Float through ParseFloat.
bool ParseInt(const std::string& s, std::int64_t& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The digit test keeps words that strtod accepts, such as 'inf' and 'nan', as texts.
  return end == s.c_str() + s.size() && s.find_first_of("0123456789") != std::string::npos;
}

Node Convert(const YAML::Node& y, const std::string& name, int depth) {
  if (depth > 64) throw ContentError(name + ": nesting too deep");
  Node n;
  switch (y.Type()) {
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined: break;
    case YAML::NodeType::Scalar: {
      // ParseInt must be tried before ParseFloat, which would also take '3' and make it a Float.
      const std::string& s = y.Scalar();
      // A quoted scalar is a text before any other reading is tried.
      if (y.Tag() == "!") {  // NOLINT(bugprone-branch-clone): the quoted test must come first
        n = Node::String(s);
      } else if (s == "true" || s == "false") {
        n = Node::Bool(s == "true");
      } else if (s == "~" || s == "null") {
        n = Node();
      } else if (std::int64_t i; ParseInt(s, i)) {
        n = Node::Int(i);
      } else if (double d; ParseFloat(s, d)) {
        n = Node::Float(d);
      } else {
        n = Node::String(s);
      }
      break;
    }
    case YAML::NodeType::Sequence:
      n = Node::List();
      for (const auto& item : y)
        n.Append(Convert(item, name, depth + 1));
      break;
    case YAML::NodeType::Map:
      n = Node::Map();
      for (const auto& kv : y) {
        std::string key = kv.first.Scalar();
        // yaml-cpp hands over both entries of a repeated key, so the repeat has to be caught here.
        if (n.Find(key)) {
          throw ContentError(fmt::format("{}:{}: '{}' is given twice", name, kv.first.Mark().line + 1, key));
        }
        n.Set(key, Convert(kv.second, name, depth + 1));
      }
      break;
  }
  // Set after the switch because the cases replace n. Marks count lines from 0, messages from 1.
  n.line = y.Mark().line + 1;
  return n;
}

}  // namespace

Node ReadYamlText(const std::string& text, const std::string& name) {
  try {
    YAML::Node root = YAML::Load(text);
    return Convert(root, name, 0);
  } catch (const YAML::Exception& e) {
    throw ContentError(name + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
}

Node ReadYamlFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ReadYamlText(ss.str(), path);
}

}  // namespace content_compiler
