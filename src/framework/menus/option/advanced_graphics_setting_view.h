#pragma once
// The advanced graphics settings: vertical sync, texture quality,
// anti-aliasing, soft particles and shadows. Each shows what the screen runs
// with now, and any change makes the quality level Custom.

#include <array>
#include <cstdint>

#include "framework/menu/menu_common_view.h"
#include "framework/menus/option/option_rules.h"

namespace CorvatApp {

class AdvancedGraphicsSettingView : public MenuCommonView {
 public:
  enum class VSyncCount : std::int32_t { DontSync = 0, EveryVBlank = 1, EverySecondVBlank = 2 };
  enum class TextureQuality : std::int32_t { FullRes = 0, HalfRes = 1, QuarterRes = 2, EightRes = 3 };
  enum class AntiAliasing : std::int32_t {
    Disabled = 0,
    MultiSampling2x = 2,
    MultiSampling4x = 4,
    MultiSampling8x = 8
  };
  static constexpr std::array<int, 3> resolutionTable = OptionRules::kShadowResolutionTable;

  engine::Ref<MenuItemSelector> vsyncSelector;
  engine::Ref<MenuItemSelector> textureQualitySelector;
  engine::Ref<MenuItemSelector> antiAliasingSelector;
  engine::Ref<MenuItemSelector> softParticlesSelector;
  engine::Ref<MenuItemSelector> shadowSelector;

  void ApplyVSyncCount(int index);
  void ApplyTextureQuality(int index);
  void ApplyAntiAliasing(int index);
  void ApplySoftParticles(int index);
  void ApplyShadowResolution(int index);

  static void Describe(engine::Describer<AdvancedGraphicsSettingView>& d);

 protected:
  void SetUpOnStart() override;
};

}  // namespace CorvatApp
