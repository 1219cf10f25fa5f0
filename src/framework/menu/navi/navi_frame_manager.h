#pragma once
// The button-hint bar. Screens ask for the hints they offer (Back, Close,
// Avatar, SaveDelete) as bits; the manager shows a bar for one hint or a bar
// for several and fills its slots in that fixed order. A bar none of whose
// slots shows anything (no controller used yet, or touch) stays out of sight,
// and a bar is as wide as the slots it shows.

#include <cstdint>

#include "engine/content/describe.h"
#include "engine/scene/scene_object.h"
#include "framework/menu/menu_input_names.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class NaviFrame;

class NaviFrameManager : public SingletonComponent<NaviFrameManager> {
 public:
  enum class NaviFrameItemType : std::int32_t { None = 0, Back = 1, Close = 2, Avatar = 4, SaveDelete = 8 };

  static constexpr const char* InputActionBack = MenuInputNames::InputActionBack;
  static constexpr const char* InputActionClose = MenuInputNames::InputActionDecision;
  static constexpr const char* InputActionAvatar = "Map Avatar";
  static constexpr const char* InputActionSaveDelete = "Menu SaveDelete";
  static constexpr int NaviFrameItemTypeNum = 4;

  // The bar for one hint; its first child carries the slot.
  engine::Ref<engine::SceneObject> naviFrameSingle;
  // The bar for several; one slot per child.
  engine::Ref<engine::SceneObject> naviFrameMultiple;
  // Room at both ends of a bar, and between its slots, in canvas units.
  float barPadding = 24;
  float slotSpacing = 12;

  void SetNaviFrame(NaviFrameItemType type);
  void RemoveNaviFrame(NaviFrameItemType type);
  void UpdateNaviFrameItem();
  int CurrentNaviFrame() const { return currentNaviFrame; }
  // How many times the bar was rebuilt.
  int UpdateCount() const { return updateCount; }

  void OnStart() override;
  void OnLateUpdate() override;
  static void Describe(engine::Describer<NaviFrameManager>& d);

 private:
  void FillNaviFrame(engine::SceneObject& bar);
  // Lines up the slots that show, sizes the bar to them and hides it when
  // none shows.
  void FitBar(engine::SceneObject* bar);

  int currentNaviFrame = 0;
  int updateCount = 0;
};

constexpr NaviFrameManager::NaviFrameItemType operator|(NaviFrameManager::NaviFrameItemType a,
                                                        NaviFrameManager::NaviFrameItemType b) {
  return static_cast<NaviFrameManager::NaviFrameItemType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace CorvatApp
