#pragma once
// Expands authored scenes and templates into compiled object trees: nested
// templates are copied in with their overrides, references become object
// indexes, and every component and field is checked against the registry.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/node.h"

namespace content_compiler {

struct ContentIndex {
  std::map<std::string, std::string> assetTypes;     // asset path -> type name
  std::map<std::string, std::string> templateFiles;  // template path -> file
};

struct Diagnostics {
  std::vector<std::string> errors;
  void Add(const std::string& file, int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
  }
};

class TreeCompiler {
 public:
  TreeCompiler(const ContentIndex& index, Diagnostics& diagnostics);
  ~TreeCompiler();

  // A scene file: `objects:` a list of root objects.
  engine::content::Node CompileScene(const std::string& file);
  // A template file: `root:` one object.
  engine::content::Node CompileTemplate(const std::string& file);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace content_compiler
