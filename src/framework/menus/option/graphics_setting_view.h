#pragma once
// The graphics settings: the window's size among the display's modes, full
// screen or window, and the quality level (Low, Medium, High or Custom).

#include <vector>

#include "engine/render/screen.h"
#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

class GraphicsSettingView : public MenuCommonView {
 public:
  engine::Ref<MenuItemSelector> resolutionSelector;
  // Position 0: full screen, 1: window.
  engine::Ref<MenuItemSelector> screenModeSelector;
  // Position: the quality level.
  engine::Ref<MenuItemSelector> qualityLevelSelector;

  void ApplyResolution(int index);
  void ApplyScreenMode(int index);
  void ApplyQualityLevel(int index);

  // The display's modes, each size once, in its order.
  static std::vector<engine::Resolution> FilteredResolutions();
  std::vector<std::string> GetResolutionTexts() const;
  std::string GetResolutionText(int i) const;
  int GetCurrentResolutionIndex() const;
  static bool IsEquals(const engine::Resolution& a, const engine::Resolution& b);
  const std::vector<engine::Resolution>& FilteredResolutionList() const { return filteredResolutions; }

  static void Describe(engine::Describer<GraphicsSettingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  std::vector<engine::Resolution> filteredResolutions;
};

}  // namespace CorvatApp
