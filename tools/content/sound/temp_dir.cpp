#include "temp_dir.h"

#include <cstdlib>
#include <system_error>

namespace content_compiler::sound {

TempDir::TempDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp picks an unused name atomically, so parallel renders never share a folder.
  std::string pattern = (base / "sound-render-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace content_compiler::sound
