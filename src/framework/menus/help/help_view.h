#pragma once
// The help screen: a scrolling list of topics on one side and the chosen
// topic's picture and explanation on the other. The list is built from the
// authored topics when the screen starts; running a topic (touch, click or the
// decision button) shows its page, marks it as the chosen one and eases the
// list so that it comes into view. Keys and pads move the selection through
// the topics, and the list follows the selection.

#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/menu/menu_button_transition.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menus/help/help_item_list_data.h"
#include "framework/menus/help/help_scroll.h"
#include "framework/presentation/prefab.h"
#include "framework/text/localized_setters.h"

namespace CorvatApp {

class HelpView : public MenuCommonView {
 public:
  static constexpr float scrollLerpScale = HelpScroll::scrollLerpScale;
  static constexpr float scrollClampRate = HelpScroll::scrollClampRate;
  static constexpr int displayItemNumber = HelpScroll::displayItemNumber;

  const HelpItemListData* helpItemListData = nullptr;
  // Two looks of a list entry, used in turn.
  std::vector<Prefab> helpContentItemPrefabs;
  engine::Ref<engine::ui::Image> viewImage;
  engine::Ref<LocalizedTextSetter> explanationLocalizedText;
  // Carries the list's rectangle and its vertical layout.
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::ui::Scrollbar> scrollbar;

  void UpdateViewImageAndExplanation(int index);
  float TargetScrollbarValue() const { return targetScrollbarValue; }
  bool IsScrollbarUpdate() const { return isScrollbarUpdate; }
  // The topic whose page is shown.
  int ShownIndex() const { return shownIndex; }

  static void Describe(engine::Describer<HelpView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void SetupContents();
  void SetupScrollbar();
  void UpdateScrollbar();
  void RunTopic(int index);
  void FollowSelection();

  float targetScrollbarValue = 1;
  bool isScrollbarUpdate = false;
  int shownIndex = -1;
  engine::Ref<engine::SceneObject> lastSelected;
  std::vector<engine::Ref<MenuScrollButtonTransition>> toggles;
};

}  // namespace CorvatApp
