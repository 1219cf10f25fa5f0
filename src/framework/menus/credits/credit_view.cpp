/*
 * Scrolls a long column of entries while up or down is held, for the credits and the licence
 * screens alike. Each screen runs the common menu setup, measures its column and passes content,
 * bar and height to StartScrolling, which derives the step per frame and subscribes the scrolling.
 * The credits also remove their closing entries between measuring and scrolling.
 */
#include "framework/menus/credits/credit_view.h"

#include "engine/rx/frame.h"
#include "engine/ui/scroll_rect.h"
#include "framework/menu/menu_services.h"
#include "framework/menus/credits/long_text_scroll.h"

namespace CorvatApp {

float ColumnHeight(const engine::SceneObject& column, std::size_t dropLast) {
  const std::size_t n = column.ChildCount();
  // The count is unsigned, so it is compared before subtracting: 2 children with 3 to drop keep 0
  // instead of wrapping round to a huge number.
  const std::size_t kept = n > dropLast ? n - dropLast : 0;
  float height = 0;
  for (std::size_t i = 0; i < kept; ++i) {
    if (auto* rt = column.Child(i).GetComponent<engine::ui::RectTransform>()) height += rt->sizeDelta.y;
  }
  return height;
}

void LongTextScrollView::StartScrolling(engine::ui::RectTransform* content, engine::ui::Scrollbar* bar, float height) {
  contentHeight = height;
  if (content) content->SetSizeWithCurrentAnchors(false, height);
  // A height of 2400 gives 24 / 2400 = 0.01 per frame, 100 frames from end to end. A height of 0,
  // as from a missing column, gives 1.
  scrollSpeed = LongTextScroll::Speed(height);
  bar_ = engine::Ref<engine::ui::Scrollbar>(bar);
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    engine::ui::Scrollbar* scroll = bar_.Get();
    const IMenuActionSource* input = MenuServices::Actions(PlayerName);
    if (!scroll || !input || !IsEnableControl()) return;
    const bool up = input->GetButton(InputActionMoveUp);
    const bool down = input->GetButton(InputActionMoveDown);
    const float next = LongTextScroll::Step(scroll->Value(), up, down, scrollSpeed);
    if (next != scroll->Value()) scroll->SetValue(next);
  });
}

void CreditView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  if (auto* us = scrollFrameUS.Get()) us->SetActive(true);
  if (auto* eu = scrollFrameEU.Get()) eu->SetActive(false);
  engine::ui::RectTransform* roll = content();
  float height = 0;
  if (roll) {
    engine::SceneObject& column = roll->Object();
    // Measured with the ending's own closing entries, which are dropped here:
    // the roll runs on past its last line by their height, as the ending's
    // does, the column keeping it as space under its last entry.
    height = ColumnHeight(column);
    // If all entries add up to 1000 and the last three to 200, the padding grows by 1000 - 800 =
    // 200 and the total stays 1000. This has to run before the entries are destroyed.
    if (auto* stack = column.GetComponent<engine::ui::VerticalLayoutGroup>())
      stack->padding.w += height - ColumnHeight(column, EndingOnlyEntries);
    const std::size_t n = column.ChildCount();
    // Starts at 0 when there are fewer entries than to drop. Counting up to a fixed n relies on
    // Destroy leaving the child list as it is until the loop ends.
    for (std::size_t i = n > EndingOnlyEntries ? n - EndingOnlyEntries : 0; i < n; ++i)
      engine::Destroy(column.Child(i));
  }
  StartScrolling(roll, scrollbar(), height);
}

void CreditView::Describe(engine::Describer<CreditView>& d) {
  MenuCommonView::Describe(d);
  d.Field("scrollbarUS", &CreditView::scrollbarUS).Required();
  d.Field("scrollbarEU", &CreditView::scrollbarEU);
  d.Field("scrollFrameUS", &CreditView::scrollFrameUS).Required();
  d.Field("scrollFrameEU", &CreditView::scrollFrameEU);
  d.Field("contentUS", &CreditView::contentUS).Required();
  d.Field("contentEU", &CreditView::contentEU);
}

void LicenseView::SetUpOnStart() {
  MenuCommonView::SetUpOnStart();
  engine::ui::RectTransform* column = content.Get();
  StartScrolling(column, scrollbar.Get(), column ? ColumnHeight(column->Object()) : 0);
}

void LicenseView::Describe(engine::Describer<LicenseView>& d) {
  MenuCommonView::Describe(d);
  d.Field("scrollbar", &LicenseView::scrollbar).Required();
  d.Field("content", &LicenseView::content).Required();
}

}  // namespace CorvatApp
