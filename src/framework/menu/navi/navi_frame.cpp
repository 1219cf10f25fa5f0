/*
 * Keeps one hint slot in step with the input. Each frame Poll() writes the controller family and
 * the key name into two reactive properties, and observers of these redraw the slot when a value
 * changes. Setting or removing a hint redraws at once from the values polled last.
 * UpdateNaviFrame() decides which parts are visible and what they hold; LayoutParts() relies on
 * that outcome, so it has to run after it.
 */
#include "framework/menu/navi/navi_frame.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace CorvatApp {

namespace {
// Touches the object only when its state really changes, so repeated refreshes do not activate it
// again.
void Show(engine::Component* part, bool on) {
  if (part && part->Object().ActiveSelf() != on) part->Object().SetActive(on);
}
}  // namespace

void NaviFrame::SetNaviFrame(const std::string& action, const std::string& text) {
  isShow = true;
  actionName = action;
  frameText = text;
  // The key name still comes from the last poll here; the new action's own key follows once Poll()
  // has run and its observer sees a change.
  Refresh();
}

void NaviFrame::RemoveNaviFrame() {
  isShow = false;
  actionName.clear();
  frameText.clear();
  Refresh();
}

void NaviFrame::UpdateNaviFrame(HardwareType hardwareType, const std::string& keyString, const std::string& text) {
  engine::ui::Image* icon = naviFrameButtonIcon.Get();
  engine::ui::Text* key = naviFrameKeyString.Get();
  LocalizedTextSetter* label = naviFrameLocalizedText.Get();
  // All three must hold: a hint is set, a family is known and the action has a key. Otherwise the
  // label goes too, so it never stands without its button.
  isShowingParts = isShow && hardwareType != HardwareType::None && !keyString.empty();
  if (!isShowingParts) {
    Show(icon, false);
    Show(key, false);
    Show(label, false);
    return;
  }
  if (hardwareType == HardwareType::Keyboard) {
    // Clearing before appending drops the previous name; "Enter" becomes "[Enter]".
    keyText.clear();
    fmt::format_to(std::back_inserter(keyText), "[{:s}]", keyString);
    if (key) key->text = keyText;
    Show(icon, false);
    Show(key, true);
  } else {
    const NaviButtonImageRepository* images = NaviButtonImageRepository::Instance();
    if (icon) icon->sprite = images ? images->GetNaviButtonTexture(hardwareType, keyString) : nullptr;
    Show(icon, true);
    Show(key, false);
  }
  Show(label, true);
  if (label) label->ReplaceTextId(text);
}

namespace {
// The width a text's glyphs take, or its rect's when it has no layout yet.
float TextWidth(engine::ui::Text& text, const engine::ui::RectTransform& rect) {
  // The right edge of the glyphs, capped at the rect: in a rect 200 wide, an edge at 80 gives 80
  // and one at 250 gives 200.
  const engine::text::TextLayout* layout = text.Layout();
  return layout && layout->lineCount > 0 ? std::min(layout->bounds.x1, rect.sizeDelta.x) : rect.sizeDelta.x;
}
}  // namespace

float NaviFrame::LayoutParts() {
  if (!isShowingParts) return 0;
  float x = 0;
  auto place = [&](engine::Component* part, engine::ui::Text* text) {
    if (!part || !part->Object().ActiveSelf()) return;
    auto* rect = part->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The gap goes only between parts. A 40 wide icon and a 100 wide label with the gap of 14 put
    // the label at 54 and return 154.
    if (x > 0) x += labelGap;
    rect->anchoredPosition.x = x;
    x += text ? TextWidth(*text, *rect) : rect->sizeDelta.x;
  };
  place(naviFrameButtonIcon.Get(), nullptr);
  place(naviFrameKeyString.Get(), naviFrameKeyString.Get());
  LocalizedTextSetter* label = naviFrameLocalizedText.Get();
  place(label, label ? label->GetComponent<engine::ui::Text>() : nullptr);
  return x;
}

void NaviFrame::Poll() {
  const engine::input::InputPlayer* player = engine::input::InputSystem::Current().Mapping().GetPlayer(PlayerName);
  const NaviButtonImageRepository* images = NaviButtonImageRepository::Instance();
  NaviButtonImageRepository::Hardware hardware;
  // Without a repository the family stays None and the key empty, which hides the slot.
  if (images) hardware = images->GetHardwareType(player);
  rpHardwareType.SetValue(hardware.type);
  rpKeyString.SetValue(actionName.empty() || !images ? std::string()
                                                     : images->GetKeyString(player, actionName, hardware.name));
}

void NaviFrame::OnStart() {
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] { Poll(); });
  engine::rx::ObserveEveryValueChanged([this] {
    return rpHardwareType.Value();
  }).Subscribe(Lifetime(), [this](HardwareType) { Refresh(); });
  engine::rx::ObserveEveryValueChanged([this] {
    return rpKeyString.Value();
  }).Subscribe(Lifetime(), [this](const std::string&) { Refresh(); });
  // No family is known before the first poll, so this first refresh hides the parts.
  Refresh();
}

void NaviFrame::Describe(engine::Describer<NaviFrame>& d) {
  d.Field("naviFrameButtonIcon", &NaviFrame::naviFrameButtonIcon).Required();
  d.Field("naviFrameKeyString", &NaviFrame::naviFrameKeyString).Required();
  d.Field("naviFrameLocalizedText", &NaviFrame::naviFrameLocalizedText).Required();
}

}  // namespace CorvatApp
