#pragma once
// The tips window: one page at a time, with its picture, its text and a page
// counter, paged by the pad, the touch buttons or the decision button; paging
// past the last page closes it. It lives under the persistent tips canvas,
// pauses the game while it is there and destroys itself when it has closed.

#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menus/tips/tips_item_list_data.h"

namespace CorvatApp {

class TipsView : public MenuCommonView {
 public:
  using TipsDialogData = TipsItemListData::TipsDialogData;
  // Page input is ignored for this long after each page change.
  static constexpr float InvalidTime = 0.5f;

  engine::Ref<engine::ui::Image> image;
  // A component that shows a text id (the page's text).
  engine::Ref<engine::Component> text;
  engine::Ref<engine::ui::Text> pageText;
  engine::Ref<MenuItemBase> prevButton;
  engine::Ref<MenuItemBase> nextButton;

  void SetParam(std::vector<TipsDialogData> pages);
  void NextPage();
  void PrevPage();
  void CloseTips();
  bool IsEnableNextPage() const { return currentTextIdx < static_cast<int>(dialogs.size()) - 1; }
  bool IsEnablePrevPage() const { return currentTextIdx > 0; }

  int CurrentTextIdx() const { return currentTextIdx; }
  bool IsInvalid() const { return isInvalid; }
  const std::vector<TipsDialogData>& Dialogs() const { return dialogs; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<TipsView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void Replace();
  void Close();
  void Show();
  // The window's own: it pages by keys whatever is selected (hides the base's).
  void SetupSelector();
  void Invalid(float sec);
  void UpdateButtons();

  std::vector<TipsDialogData> dialogs;
  int currentTextIdx = 0;
  bool isInvalid = false;
  bool isClosing = false;
  // The wait for the running "Show" or "Close" animation.
  engine::rx::Disposables animation{this};
  bool isPauseRequest = false;
  int shownButtonsIdx = -1;
  engine::rx::Subscription invalidTimer;
};

}  // namespace CorvatApp
