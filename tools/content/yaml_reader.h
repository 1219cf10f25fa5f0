#pragma once
// Reads authored YAML into content nodes that remember their line.

#include <string>

#include "engine/content/node.h"

namespace content_compiler {

// Throws engine::content::ContentError "file:line: message" on a syntax error.
engine::content::Node ReadYamlFile(const std::string& path);
engine::content::Node ReadYamlText(const std::string& text, const std::string& name);

}  // namespace content_compiler
