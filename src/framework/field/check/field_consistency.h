#pragma once
// The field model's own agreement with itself, for the development tools'
// long random runs: every cell where it says it is, in one group that holds
// it, in one block of its group that binds it where it stands, and shown by
// one live object whose record covers it. A list of what disagrees, empty
// when all is well; meant to be asked between frames, when every change of
// the frame has been relinked and reranked.

#include <cstddef>
#include <string>
#include <vector>

namespace CorvatApp::Harvest {

class StageMapInfo;

// At most `limit` faults, each naming the cell and what is wrong there.
std::vector<std::string> FindFieldFaults(const StageMapInfo& mapInfo, std::size_t limit = 8);

}  // namespace CorvatApp::Harvest
