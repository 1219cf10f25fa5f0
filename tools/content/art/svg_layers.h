#pragma once
// Edits on SVG text that families need: replacing tokens and dropping the
// <g id="..."> groups a variant leaves out.

#include <set>
#include <string>
#include <vector>

namespace content_compiler {

// Every occurrence of each `from` becomes `to`, in the order given; text put
// in by one replacement is not replaced again.
std::string ReplaceTokens(const std::string& svg, const std::vector<std::pair<std::string, std::string>>& pairs);

// Removes each <g> element, with all it holds, whose id is in `drop`. The ids
// found, dropped or not, are added to `found`.
std::string DropGroups(const std::string& svg, const std::set<std::string>& drop, std::set<std::string>& found);

}  // namespace content_compiler
