#include "framework/platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace CorvatApp {
namespace {

#ifndef SPROUT_APP_VERSION
#define SPROUT_APP_VERSION "0.0.0"
#endif

// The desktop build: no Android package, and the browser through xdg-open.
class DesktopPlatform final : public Platform {
 public:
  RuntimePlatform Id() const override {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
  }
  std::string AppVersion() const override {
    return SPROUT_APP_VERSION;
  }
  std::string ObbDirectory() override {
    throw PlatformCallError("no Android package on this platform");
  }
  int VersionCode() override {
    throw PlatformCallError("no Android package on this platform");
  }
  std::string PackageName() override {
    throw PlatformCallError("no Android package on this platform");
  }

  void OpenUrl(const std::string& url) override {
    if (url.empty()) return;
    // The address is one argument of the opener, never shell text.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      engine::Log::Warning("OpenURL: no browser could be started for '{}'", url);
      return;
    }
    // The opener hands over to the browser and exits; it is reaped aside, so the game never waits.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  }
};

std::unique_ptr<Platform>& Installed() {
  static std::unique_ptr<Platform> platform;
  return platform;
}

}  // namespace

Platform& Platform::Current() {
  auto& p = Installed();
  if (!p) p = std::make_unique<DesktopPlatform>();
  return *p;
}

void Platform::Install(std::unique_ptr<Platform> platform) {
  Installed() = std::move(platform);
}

void Platform::InstallDefault() {
  Installed() = std::make_unique<DesktopPlatform>();
}

std::unique_ptr<Platform> Platform::MakeDesktop() {
  return std::make_unique<DesktopPlatform>();
}

}  // namespace CorvatApp
