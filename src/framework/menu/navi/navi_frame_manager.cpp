/*
 * Keeps the requested hints as a bit set and redraws the hint bar from it. Requests and removals
 * rebuild the bar only when a bit really changes; the rebuild picks a bar by the number of bits
 * set and hands the hints to its children. Layout runs apart from that: both bars are refitted in
 * each late update, so their width follows what the slots show at that moment rather than the last
 * request.
 */
#include "framework/menu/navi/navi_frame_manager.h"

#include <array>
#include <bit>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/menu/navi/navi_frame.h"

namespace CorvatApp {

namespace {

// FillNaviFrame walks these rows in table order, so a row's place, not the order of requests,
// decides which child gets the hint.
struct Kind {
  NaviFrameManager::NaviFrameItemType type;
  const char* action;
  const char* textId;
};

// Slot order.
constexpr std::array kKinds{
    Kind{NaviFrameManager::NaviFrameItemType::Back, NaviFrameManager::InputActionBack, "NaviFrame_Back"},
    Kind{NaviFrameManager::NaviFrameItemType::Close, NaviFrameManager::InputActionClose, "NaviFrame_Close"},
    Kind{NaviFrameManager::NaviFrameItemType::Avatar, NaviFrameManager::InputActionAvatar, "NaviFrame_Avatar"},
    Kind{NaviFrameManager::NaviFrameItemType::SaveDelete, NaviFrameManager::InputActionSaveDelete, "NaviFrame_Delete"},
};

void SetShown(engine::SceneObject* bar, bool on) {
  if (bar && bar->ActiveSelf() != on) bar->SetActive(on);
}

}  // namespace

void NaviFrameManager::SetNaviFrame(NaviFrameItemType type) {
  int bits = currentNaviFrame | static_cast<int>(type);
  if (bits == currentNaviFrame) return;
  currentNaviFrame = bits;
  UpdateNaviFrameItem();
}

// Requests are not counted: one removal clears a bit however often it was set.
void NaviFrameManager::RemoveNaviFrame(NaviFrameItemType type) {
  int bits = currentNaviFrame & ~static_cast<int>(type);
  if (bits == currentNaviFrame) return;
  currentNaviFrame = bits;
  UpdateNaviFrameItem();
}

void NaviFrameManager::UpdateNaviFrameItem() {
  updateCount++;
  // The mask is 15 for four types, so bits above them never count. Back with SaveDelete is 1 | 8 =
  // 9, two bits, which selects the bar for several.
  int count = std::popcount(static_cast<unsigned>(currentNaviFrame) & ((1u << NaviFrameItemTypeNum) - 1));
  engine::SceneObject* single = naviFrameSingle.Get();
  engine::SceneObject* multiple = naviFrameMultiple.Get();
  if (count > 1) {
    SetShown(single, false);
    SetShown(multiple, true);
    if (multiple) FillNaviFrame(*multiple);
  } else if (count == 1) {
    SetShown(single, true);
    SetShown(multiple, false);
    if (single) FillNaviFrame(*single);
  } else {
    SetShown(single, false);
    SetShown(multiple, false);
  }
}

void NaviFrameManager::FillNaviFrame(engine::SceneObject& bar) {
  std::size_t child = 0;
  for (const Kind& kind : kKinds) {
    if ((currentNaviFrame & static_cast<int>(kind.type)) == 0) continue;
    // The child index moves on only for requested hints, so slots fill without gaps: with 9, Back
    // takes child 0 and SaveDelete child 1. Hints beyond the last child are dropped.
    if (child >= bar.ChildCount()) break;
    if (NaviFrame* frame = bar.Child(child).GetComponent<NaviFrame>()) frame->SetNaviFrame(kind.action, kind.textId);
    child++;
  }
  // A slot past the filled ones would still show the hint it had before.
  for (; child < bar.ChildCount(); ++child) {
    if (NaviFrame* frame = bar.Child(child).GetComponent<NaviFrame>(); frame && frame->IsShow())
      frame->RemoveNaviFrame();
  }
}

void NaviFrameManager::FitBar(engine::SceneObject* bar) {
  if (!bar || !bar->ActiveInHierarchy()) return;
  float x = barPadding;
  bool any = false;
  for (std::size_t i = 0; i < bar->ChildCount(); ++i) {
    engine::SceneObject& slot = bar->Child(i);
    NaviFrame* frame = slot.GetComponent<NaviFrame>();
    auto* rect = slot.GetComponent<engine::ui::RectTransform>();
    bool shows = frame && frame->IsShowingParts();
    if (!shows || !rect) continue;
    // Spacing goes before each shown slot but the first. With the default 24 and 12, slots 100 and
    // 80 wide land at 24 and 136, and the bar becomes 216 + 24 = 240 wide.
    if (any) x += slotSpacing;
    rect->sizeDelta.x = frame->LayoutParts();
    rect->anchoredPosition.x = x;
    x += rect->sizeDelta.x;
    any = true;
  }
  if (auto* rect = bar->GetComponent<engine::ui::RectTransform>()) rect->sizeDelta.x = x + barPadding;
  // Hidden by alpha, not by deactivating: the test at the top skips inactive bars, so a
  // deactivated one would not be refitted when a slot shows again.
  if (auto* group = bar->GetComponent<engine::ui::CanvasGroup>()) group->alpha = any ? 1.0f : 0.0f;
}

void NaviFrameManager::OnStart() {
  SetShown(naviFrameSingle.Get(), false);
  SetShown(naviFrameMultiple.Get(), false);
}

void NaviFrameManager::OnLateUpdate() {
  FitBar(naviFrameSingle.Get());
  FitBar(naviFrameMultiple.Get());
}

void NaviFrameManager::Describe(engine::Describer<NaviFrameManager>& d) {
  d.Field("naviFrameSingle", &NaviFrameManager::naviFrameSingle).Required();
  d.Field("naviFrameMultiple", &NaviFrameManager::naviFrameMultiple).Required();
  d.Field("barPadding", &NaviFrameManager::barPadding);
  d.Field("slotSpacing", &NaviFrameManager::slotSpacing);
}

}  // namespace CorvatApp
