/*
 * Starts a child program, blocks until it ends, and turns a failed start, a non-zero exit status
 * or a fatal signal into an error text. The child writes straight into a log file, so nothing has
 * to be read while it runs. On failure the end of that log is read back and added to the error.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace content_compiler::sound {

namespace {

// posix_spawn actions that point both output streams of the child at one log file.
class LogRedirect {
 public:
  explicit LogRedirect(const std::filesystem::path& logFile) {
    posix_spawn_file_actions_init(&actions_);
    // The actions run in the order they are added: stdout must already be the log when stderr is
    // duplicated from it. Sharing one open file also keeps the two streams from overwriting each
    // other.
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
  }
  ~LogRedirect() { posix_spawn_file_actions_destroy(&actions_); }
  LogRedirect(const LogRedirect&) = delete;
  LogRedirect& operator=(const LogRedirect&) = delete;

  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::string TailOfFile(const std::filesystem::path& file, std::size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > maxBytes) text.erase(0, text.size() - maxBytes);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

bool RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& logFile, std::string& error) {
  if (argv.empty()) {
    error = "no program given";
    return false;
  }
  // The entries point into the strings of `argv`, and a null pointer ends the list, as
  // posix_spawnp expects.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  LogRedirect redirect(logFile);
  pid_t pid = 0;
  const int spawnResult = posix_spawnp(&pid, args[0], redirect.Get(), nullptr, args.data(), environ);
  // posix_spawnp returns its error number, so errno is not consulted here.
  if (spawnResult != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(spawnResult);
    return false;
  }
  int status = 0;
  // A signal to this process can interrupt the wait while the child still runs; EINTR therefore
  // means wait again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost track of " + argv[0] + ": " + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;

  error = argv[0] + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                       : std::string(" was killed by a signal"));
  const std::string log = TailOfFile(logFile, 600);
  if (!log.empty()) error += ": " + log;
  return false;
}

}  // namespace content_compiler::sound
