#pragma once
// The development overlay: the build line, the frame rate and the memory in
// use, shown over the game and toggled by F1 (or "DebugKey L" held with
// "DebugKey Left"). The debug canvas shows the same information text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/content/describe.h"
#include "engine/core/memory.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace CorvatApp {

// Where and from what the program was built; the build writes it beside the content.
struct BuildInformation {
  static constexpr const char* ResourcePath = "BuildInformation";
  static constexpr const char* AssetPath = "Assets/CorvatApp/Resources/BuildInformation.asset";

  std::string branchName;
  std::string revision;
  std::string date;

  // The record of the running content, or none when the build wrote none.
  static std::optional<BuildInformation> Load();
  // The record from its text ("key: value" lines); none without any key.
  static std::optional<BuildInformation> Parse(const std::string& text);
};

// The frames counted over half-second windows of real time.
class CalculateFPS : public engine::Component {
 public:
  static constexpr float FpsMeasurePeriod = 0.5f;

  int Current() const { return currentFps; }

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<CalculateFPS>&) {}

 private:
  int fpsAccumulator = 0;
  float fpsNextPeriod = 0;
  int currentFps = 0;
};

struct DebugInputHelper {
  // True in the frame in which F1 goes down.
  static bool ToggleDebugText();
  // True in the frame in which "Player0" holds "DebugKey L" and "DebugKey Left" goes down.
  static bool ToggleDebugPadCombo();
  // Calls `flip` in every frame in which one of the two toggles above fires
  // (twice when both do), for as long as `owner` holds.
  static void OnToggle(engine::rx::Disposables& owner, const std::function<void()>& flip);
  // True in the frame in which one of the development keys F1 to F3 goes
  // down in a development build: such a press is no "any button" of a menu.
  // In a release build they are keys like any other.
  static bool DevelopmentKeyDown();
};

// The information text into `out` (cleared first): memory when asked, the
// frame rate when there is a counter, then the build line.
void FormatDebugInfo(std::string& out, bool showMemory, const engine::MemoryCounters& memory, const CalculateFPS* fps,
                     const std::string& buildInfoText);

class BuildInformationDrawer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  bool showMemory = true;
  bool showFPS = true;

  void UpdateText();
  const std::string& BuildInfoText() const { return buildInfoText; }

  void OnCreate() override;
  void OnStart() override;
  static void Describe(engine::Describer<BuildInformationDrawer>& d);

 private:
  std::optional<BuildInformation> buildInformation;
  std::string buildInfoText;
  engine::Ref<CalculateFPS> calculateFPS;
  std::string stringBuilder;
};

}  // namespace CorvatApp
