#pragma once
// The credits and the licence notices: settings sub-screens that show a long
// text in a scroll view. The menu player scrolls it with up and down held;
// touch drags it. The credits come in two regional frames, of which this
// build shows the US one; the credits roll's last three entries close the
// ending and are dropped here.

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

// What both screens share: the held up and down on a scroll bar over content
// of a measured height.
class LongTextScrollView : public MenuCommonView {
 public:
  float ScrollSpeed() const { return scrollSpeed; }
  float ContentHeight() const { return contentHeight; }

 protected:
  // Sizes `content` to `height` and scrolls `bar` from then on.
  void StartScrolling(engine::ui::RectTransform* content, engine::ui::Scrollbar* bar, float height);

 private:
  engine::Ref<engine::ui::Scrollbar> bar_;
  float scrollSpeed = 0;
  float contentHeight = 0;
};

class CreditView : public LongTextScrollView {
 public:
  static constexpr float scrollSpeedRate = 1;
  static constexpr float scrollSize = 24;
  // The closing entries of the roll that only the ending shows.
  static constexpr int EndingOnlyEntries = 3;

  engine::Ref<engine::ui::Scrollbar> scrollbarUS;
  engine::Ref<engine::ui::Scrollbar> scrollbarEU;
  engine::Ref<engine::SceneObject> scrollFrameUS;
  engine::Ref<engine::SceneObject> scrollFrameEU;
  engine::Ref<engine::ui::RectTransform> contentUS;
  engine::Ref<engine::ui::RectTransform> contentEU;

  engine::ui::Scrollbar* scrollbar() const { return scrollbarUS.Get(); }
  engine::ui::RectTransform* content() const { return contentUS.Get(); }

  static void Describe(engine::Describer<CreditView>& d);

 protected:
  void SetUpOnStart() override;
};

class LicenseView : public LongTextScrollView {
 public:
  static constexpr float scrollSpeedRate = 1;
  static constexpr float scrollSize = 24;

  engine::Ref<engine::ui::Scrollbar> scrollbar;
  engine::Ref<engine::ui::RectTransform> content;

  static void Describe(engine::Describer<LicenseView>& d);

 protected:
  void SetUpOnStart() override;
};

// The height of a column of laid-out entries: the sum of its children's
// heights, leaving out the last `dropLast`.
float ColumnHeight(const engine::SceneObject& column, std::size_t dropLast = 0);

}  // namespace CorvatApp
