#pragma once
// What the game asks of the device it runs on beyond the engine: which
// platform this is, the Android package calls, and opening a web address.
// The running platform is installed once; tests install a fake.

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/field_traits.h"

namespace CorvatApp {

enum class RuntimePlatform : int {
  WindowsPlayer = 0,
  OSXPlayer = 1,
  LinuxPlayer = 2,
  Android = 3,
  IPhonePlayer = 4,
  Switch = 5,
};
constexpr auto EnumNames(RuntimePlatform) {
  using N = engine::EnumName<RuntimePlatform>;
  return std::array{N{"WindowsPlayer", RuntimePlatform::WindowsPlayer}, N{"OSXPlayer", RuntimePlatform::OSXPlayer},
                    N{"LinuxPlayer", RuntimePlatform::LinuxPlayer},     N{"Android", RuntimePlatform::Android},
                    N{"IPhonePlayer", RuntimePlatform::IPhonePlayer},   N{"Switch", RuntimePlatform::Switch}};
}

// A platform call that failed; it reaches the caller.
class PlatformCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The platform installed now: the desktop one unless a test set another.
  static Platform& Current();
  // Installs another platform (tests); InstallDefault puts the real one back.
  static void Install(std::unique_ptr<Platform> platform);
  static void InstallDefault();
  // A new desktop platform, for a tool that wraps the real one.
  static std::unique_ptr<Platform> MakeDesktop();

  virtual RuntimePlatform Id() const = 0;
  bool IsDesktop() const {
    RuntimePlatform p = Id();
    return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::LinuxPlayer;
  }
  // The application's version string.
  virtual std::string AppVersion() const = 0;

  // ---- Android package calls; each throws PlatformCallError when it fails ----
  // The canonical path of the application's expansion-file folder.
  virtual std::string ObbDirectory() = 0;
  virtual int VersionCode() = 0;
  virtual std::string PackageName() = 0;

  // Opens a web address in the device's browser; never blocks.
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace CorvatApp
