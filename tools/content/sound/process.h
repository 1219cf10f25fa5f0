// Runs the external sound tools as child processes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content_compiler::sound {

// Runs `argv[0]` (looked up on PATH) with exactly these arguments: no shell sees them, so no value in a recipe can
// turn into another command. Standard output and error go to `logFile`. Returns true when the program exited with
// status 0; otherwise `error` names the program and carries the end of its log.
bool RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& logFile, std::string& error);

// The last `maxBytes` of a text file, for error messages; empty when it cannot be read.
std::string TailOfFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace content_compiler::sound
