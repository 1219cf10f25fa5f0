#pragma once
// A platform whose answers a test chooses, installed for one test.

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/platform.h"

namespace testing_support {

class FakePlatform final : public CorvatApp::Platform {
 public:
  CorvatApp::RuntimePlatform id = CorvatApp::RuntimePlatform::Android;
  std::string version = "1.2.3";
  std::string obbDirectory = "/storage/obb/p.q";
  int versionCode = 12;
  std::string packageName = "p.q";
  bool failCalls = false;
  std::vector<std::string> opened;

  CorvatApp::RuntimePlatform Id() const override { return id; }
  std::string AppVersion() const override { return version; }
  std::string ObbDirectory() override { return Call(obbDirectory); }
  int VersionCode() override {
    Call("");
    return versionCode;
  }
  std::string PackageName() override { return Call(packageName); }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }

  // Installs a fake and hands it to the test; the real platform comes back when the guard goes.
  struct Guard {
    FakePlatform* fake;
    ~Guard() { CorvatApp::Platform::InstallDefault(); }
  };
  static Guard Install() {
    auto p = std::make_unique<FakePlatform>();
    FakePlatform* raw = p.get();
    CorvatApp::Platform::Install(std::move(p));
    return Guard{raw};
  }

 private:
  std::string Call(const std::string& value) const {
    if (failCalls) throw CorvatApp::PlatformCallError("the package manager did not answer");
    return value;
  }
};

}  // namespace testing_support
