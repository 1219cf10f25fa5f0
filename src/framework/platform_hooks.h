#pragma once
// Where a platform service would be called: screen recording and sharing, a
// console controller watcher, analytics and a button that opens a web page.
// Here they do nothing, except that OpenURL opens its Android address through
// the platform layer. None of them blocks or fails.

#include <string>

#include "engine/content/describe.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class RecordingController : public SingletonComponent<RecordingController> {
 public:
  void Record() {}
  void StopRecord() {}
  void ShowSharingModal() {}
  void PlayLastRecording() {}
  void OnReadyForRecording(bool) {}

  static void Describe(engine::Describer<RecordingController>& d) {
    d.Operation("Record", &RecordingController::Record);
    d.Operation("StopRecord", &RecordingController::StopRecord);
    d.Operation("ShowSharingModal", &RecordingController::ShowSharingModal);
    d.Operation("PlayLastRecording", &RecordingController::PlayLastRecording);
  }
};

class NintendoControllerWatcher : public SingletonComponent<NintendoControllerWatcher> {
 public:
  bool IsEnabledWatch() const { return isEnabledWatch; }
  void SetIsEnabledWatch(bool on) { isEnabledWatch = on; }

  static void Describe(engine::Describer<NintendoControllerWatcher>&) {}

 private:
  bool isEnabledWatch = true;
};

class FirebaseAnalyticsTracker : public engine::Component {
 public:
  static void Describe(engine::Describer<FirebaseAnalyticsTracker>&) {}
};

class GoogleAnalyticsTracker : public engine::Component {
 public:
  static void Describe(engine::Describer<GoogleAnalyticsTracker>&) {}
};

class OpenURL : public engine::Component {
 public:
  std::string urlNameForIOS;
  std::string urlNameForAndroid;

  const std::string& URLNameForIOS() const { return urlNameForIOS; }
  void SetURLNameForIOS(std::string url) { urlNameForIOS = std::move(url); }
  const std::string& URLNameForAndroid() const { return urlNameForAndroid; }
  void SetURLNameForAndroid(std::string url) { urlNameForAndroid = std::move(url); }

  // Opens the Android address.
  void Run();

  static void Describe(engine::Describer<OpenURL>& d);
};

}  // namespace CorvatApp
