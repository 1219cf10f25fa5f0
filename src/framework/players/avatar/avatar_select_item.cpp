/*
 * Turns the slot's two reactive properties into what is drawn, by comparing them with the last
 * drawn values on each update instead of subscribing. AvatarSelectItem draws once in OnStart and
 * after that redraws on a difference. AvatarSelectStateText reads the same state from its slot and
 * follows it in the same way, so the words keep up without the slot knowing of them. References
 * that are not set are skipped one by one.
 */
#include "framework/players/avatar/avatar_select_item.h"

#include "engine/scene/scene_object.h"
#include "framework/menu/menu_services.h"

namespace CorvatApp::Harvest {

void AvatarSelectItem::OnStart() {
  started = true;
  // The remembered values are filled here without a comparison, so whatever the screen wrote ahead
  // of the start hook is drawn, even if it equals the defaults.
  shownState = rpState.Value();
  ShowState(shownState);
  shownIcon = rpAvatarIconSprite.Value();
  ShowIcon(shownIcon);
}

void AvatarSelectItem::OnUpdate() {
  if (!started) return;
  if (rpState.Value() != shownState) {
    shownState = rpState.Value();
    ShowState(shownState);
  }
  if (rpAvatarIconSprite.Value() != shownIcon) {
    // A null picture is remembered as well, though ShowIcon then draws nothing, so the same sprite
    // set again afterwards counts as a change.
    shownIcon = rpAvatarIconSprite.Value();
    ShowIcon(shownIcon);
  }
}

void AvatarSelectItem::ShowIcon(const engine::Sprite* sprite) {
  // An empty picture leaves the last one in place.
  if (!sprite) return;
  if (engine::ui::Image* icon = avatarIcon.Get()) icon->sprite = sprite;
}

void AvatarSelectItem::ShowState(State state) {
  const bool joined = state != State::Disjoined;
  if (engine::ui::CanvasGroup* group = disjoinedRoot.Get()) group->alpha = joined ? 0.0f : 1.0f;
  if (engine::ui::CanvasGroup* group = joinedRoot.Get()) group->alpha = joined ? 1.0f : 0.0f;
  if (engine::ui::Image* icon = avatarIcon.Get()) {
    // An empty slot hides the icon object and leaves its colour alone; the joined states set the
    // colour anew.
    icon->Object().SetActive(joined);
    if (state == State::JoinedUnSelectedInvalid) {
      icon->color = unSelectAvatarIconColor;
    } else if (joined) {
      icon->color = selectAvatarIconColor;
    }
  }
  // Arrows and the plain frame go with both unconfirmed states; Disjoined and JoinedSelected share
  // the other frame.
  const bool browsing = state == State::JoinedUnSelected || state == State::JoinedUnSelectedInvalid;
  if (engine::SceneObject* arrows = arrowRoot.Get()) arrows->SetActive(browsing);
  if (engine::ui::Image* f = frame.Get()) f->sprite = browsing ? unSelectFrameSprite : selectFrameSprite;
}

void AvatarSelectItem::Describe(engine::Describer<AvatarSelectItem>& d) {
  d.Field("frame", &AvatarSelectItem::frame).Required();
  d.Field("disjoinedRoot", &AvatarSelectItem::disjoinedRoot).Required();
  d.Field("joinedRoot", &AvatarSelectItem::joinedRoot).Required();
  d.Field("avatarIcon", &AvatarSelectItem::avatarIcon).Required();
  d.Field("arrowRoot", &AvatarSelectItem::arrowRoot).Required();
  d.Field("selectAvatarIconColor", &AvatarSelectItem::selectAvatarIconColor);
  d.Field("unSelectAvatarIconColor", &AvatarSelectItem::unSelectAvatarIconColor);
  d.Field("selectFrameSprite", &AvatarSelectItem::selectFrameSprite).Required();
  d.Field("unSelectFrameSprite", &AvatarSelectItem::unSelectFrameSprite).Required();
}

const std::string& AvatarSelectStateText::TextIdOf(AvatarSelectItem::State state) const {
  switch (state) {
    case AvatarSelectItem::State::Disjoined: return disjoinedTextId;
    case AvatarSelectItem::State::JoinedUnSelected: return unSelectedTextId;
    case AvatarSelectItem::State::JoinedUnSelectedInvalid: return invalidTextId;
    case AvatarSelectItem::State::JoinedSelected: break;
  }
  return selectedTextId;
}

void AvatarSelectStateText::OnStart() {
  Show();
}

void AvatarSelectStateText::OnUpdate() {
  const AvatarSelectItem* slot = item.Get();
  // The shown flag stays false until Show has found both slot and text target, so a missing
  // reference is tried again on the next update.
  if (slot && (!shown || slot->rpState.Value() != shownState)) Show();
}

void AvatarSelectStateText::Show() {
  const AvatarSelectItem* slot = item.Get();
  // The cast gives null for a missing component and for one that takes no text id.
  auto* target = dynamic_cast<ITextIdTarget*>(text.Get());
  if (!slot || !target) return;
  shown = true;
  shownState = slot->rpState.Value();
  target->ReplaceTextId(TextIdOf(shownState));
}

void AvatarSelectStateText::Describe(engine::Describer<AvatarSelectStateText>& d) {
  d.Field("item", &AvatarSelectStateText::item).Required();
  d.Field("text", &AvatarSelectStateText::text).Required();
  d.Field("disjoinedTextId", &AvatarSelectStateText::disjoinedTextId);
  d.Field("unSelectedTextId", &AvatarSelectStateText::unSelectedTextId);
  d.Field("invalidTextId", &AvatarSelectStateText::invalidTextId);
  d.Field("selectedTextId", &AvatarSelectStateText::selectedTextId);
}

}  // namespace CorvatApp::Harvest
