/*
 * Builds the topic list, shows the chosen topic's page and moves the scroll bar. SetUpOnStart
 * makes one entry per authored topic, and items and toggles stay index-aligned with the topics, so
 * a single index names the entry, its mark and its page. Running a topic goes through RunTopic; a
 * key or pad move is noticed by FollowSelection. For the scrolling, both just set a target and
 * raise isScrollbarUpdate, and the per-frame subscription made in SetupScrollbar does the moving
 * until the bar arrives.
 */
#include "framework/menus/help/help_view.h"

#include <string>

#include "engine/rx/frame.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/menu/menu_button_transition.h"
#include "framework/scene_sequencer.h"
#include "framework/text/localized_setters.h"

namespace CorvatApp {

void HelpView::UpdateViewImageAndExplanation(int index) {
  // A bad index or missing data leaves the page and shownIndex as they were; with no topics
  // shownIndex stays at -1.
  if (!helpItemListData || index < 0 || index >= static_cast<int>(helpItemListData->items.size())) return;
  const HelpItemListData::HelpItemData& topic = helpItemListData->items[static_cast<std::size_t>(index)];
  shownIndex = index;
  if (engine::ui::Image* image = viewImage.Get()) image->sprite = topic.viewImage;
  if (LocalizedTextSetter* text = explanationLocalizedText.Get()) {
    text->ReplaceTextId(topic.explanationTextId);
    text->UpdateText(text->FindText(topic.explanationTextId));
  }
}

void HelpView::SetUpOnStart() {
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupCancelItem();
  // Must precede SetupScrollbar, whose target depends on the item count, and the selection of
  // items[0] below.
  SetupContents();
  SetupEventSystem();
  // Our event system has no submit of its own: the decision button runs the
  // selected topic through the menu's selector.
  SetupSelector();
  SetupScrollbar();
  UpdateViewImageAndExplanation(0);
  InsertItemsSEEvent();
  SetShowHeadAnimation();
  if (!items.empty()) {
    if (auto* es = engine::ui::EventSystem::Current(); es && items[0]) es->SetSelected(&items[0].Get()->Object());
  }
}

void HelpView::SetupContents() {
  items.clear();
  engine::SceneObject* parent = content.Get();
  if (!helpItemListData || !parent || helpContentItemPrefabs.empty()) return;
  const auto& topics = helpItemListData->items;
  items.reserve(topics.size());
  toggles.clear();
  for (std::size_t i = 0; i < topics.size(); ++i) {
    // The looks repeat in order: with two prefabs, topics 0, 2 and 4 get the first, 1 and 3 the
    // second.
    const Prefab& prefab = helpContentItemPrefabs[i % helpContentItemPrefabs.size()];
    engine::SceneObject& copy = prefab.Instantiate(parent);
    // Named by place, so that scripts and logs can point at one topic.
    copy.SetName("Topic" + std::to_string(i));
    // Stored even when nothing is found, so that items[i] stays topic i; readers test each
    // reference before use. The toggles below follow the same rule.
    items.emplace_back(copy.GetComponentInChildren<MenuItemBase>(true));
    if (copy.ChildCount() > 0) {
      engine::SceneObject& label = copy.Child(0);
      if (auto* text = label.GetComponentInChildren<LocalizedTextSetter>(true)) {
        text->ReplaceTextId(topics[i].itemTextId);
        text->UpdateText(text->FindText(topics[i].itemTextId));
      }
      if (auto* font = label.GetComponentInChildren<LocalizeFontSwitcher>(true)) font->UpdateFont();
    }
    toggles.emplace_back(copy.GetComponentInChildren<MenuScrollButtonTransition>(true));
    if (auto* invoker = copy.GetComponentInChildren<EventInvoker>(true)) {
      // Copied into the closure, because i has changed by the time the event fires.
      const int index = static_cast<int>(i);
      invoker->events.AsObservable().Subscribe(disposables, [this, index] { RunTopic(index); });
    }
  }
  // Matches page 0, which SetUpOnStart shows without going through RunTopic.
  if (!toggles.empty() && toggles[0]) toggles[0].Get()->IsToggleButtonSelect = true;
  // Up and down walk the list and stop at its ends, never onto the screen below.
  for (std::size_t i = 0; i < items.size(); ++i) {
    MenuItemBase* item = items[i].Get();
    if (!item) continue;
    item->navigation = engine::ui::NavigationMode::Explicit;
    if (i > 0) item->selectOnUp = engine::Ref<engine::ui::Selectable>(items[i - 1].Get());
    if (i + 1 < items.size()) item->selectOnDown = engine::Ref<engine::ui::Selectable>(items[i + 1].Get());
  }

  auto* rt = parent->GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  // Sums the heights by hand and adds padding and gaps: three entries of 80 with padding 10 and 10
  // and spacing 5 make 240 + 20 + 10 = 270.
  float height = 0;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (auto* child = parent->Child(i).GetComponent<engine::ui::RectTransform>()) height += child->sizeDelta.y;
  }
  if (auto* layout = parent->GetComponent<engine::ui::VerticalLayoutGroup>()) {
    height += layout->padding.z + layout->padding.w;
    const std::size_t n = parent->ChildCount();
    if (n > 1) height += layout->spacing * static_cast<float>(n - 1);
  }
  rt->SetSizeWithCurrentAnchors(false, height);
}

void HelpView::RunTopic(int index) {
  UpdateViewImageAndExplanation(index);
  isScrollbarUpdate = true;
  UpdateScrollbar();
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    if (auto* toggle = toggles[i].Get()) toggle->IsToggleButtonSelect = static_cast<int>(i) == index;
  }
}

void HelpView::UpdateScrollbar() {
  targetScrollbarValue = HelpScroll::Target(GetSelectIndex(), static_cast<int>(items.size()));
}

void HelpView::FollowSelection() {
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  if (selected == lastSelected.Get()) return;
  // Stored before the key test, so that an object chosen by touch does not count as a fresh move
  // once keys are used.
  lastSelected = engine::Ref<engine::SceneObject>(selected);
  // Only a move by keys or pads: a touch runs its topic, which scrolls.
  if (!es->NavigationActive()) return;
  for (const auto& item : items) {
    if (item && &item.Get()->Object() == selected) {
      isScrollbarUpdate = true;
      UpdateScrollbar();
      return;
    }
  }
}

void HelpView::SetupScrollbar() {
  UpdateScrollbar();
  if (engine::ui::Scrollbar* bar = scrollbar.Get()) bar->SetValue(targetScrollbarValue);
  isScrollbarUpdate = false;
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    FollowSelection();
    engine::ui::Scrollbar* bar = scrollbar.Get();
    // While another scene is active the flag stays raised, so the move resumes afterwards.
    if (!bar || !isScrollbarUpdate || !SceneSequencer::IsBelongActiveScene(Object())) return;
    if (bar->Value() == targetScrollbarValue) return;
    // Going from 1 to 0.5 the bar passes 0.85 and 0.745, then lands exactly on 0.5 when under 0.01
    // is left.
    const HelpScroll::Step step = HelpScroll::Next(bar->Value(), targetScrollbarValue);
    bar->SetValue(step.value);
    // Once cleared, this code stops writing to the bar until a new topic is run or selected.
    if (step.arrived) isScrollbarUpdate = false;
  });
}

void HelpView::Describe(engine::Describer<HelpView>& d) {
  MenuCommonView::Describe(d);
  d.Field("helpItemListData", &HelpView::helpItemListData).Required();
  d.Field("helpContentItemPrefabs", &HelpView::helpContentItemPrefabs).Required();
  d.Field("viewImage", &HelpView::viewImage).Required();
  d.Field("explanationLocalizedText", &HelpView::explanationLocalizedText).Required();
  d.Field("content", &HelpView::content).Required();
  d.Field("scrollbar", &HelpView::scrollbar).Required();
}

}  // namespace CorvatApp
