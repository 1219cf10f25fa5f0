#pragma once
// One game player's slot on the character settings screen. The screen that
// owns the slots writes the state and the picture; the slot only shows them:
// a "press to join" face while nobody plays in it, the character with arrows
// while its player browses (greyed when another player holds that character),
// and the character in a bright frame once the choice is confirmed.

#include <array>
#include <string>

#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace CorvatApp::Harvest {

class AvatarSelectItem : public engine::Component {
 public:
  enum class State : int { Disjoined = 0, JoinedUnSelected = 1, JoinedUnSelectedInvalid = 2, JoinedSelected = 3 };

  engine::rx::ReactiveProperty<State> rpState{State::Disjoined};
  engine::rx::ReactiveProperty<const engine::Sprite*> rpAvatarIconSprite{nullptr};

  engine::Ref<engine::ui::Image> frame;
  engine::Ref<engine::ui::CanvasGroup> disjoinedRoot;
  engine::Ref<engine::ui::CanvasGroup> joinedRoot;
  engine::Ref<engine::ui::Image> avatarIcon;
  engine::Ref<engine::SceneObject> arrowRoot;
  engine::Color selectAvatarIconColor{1, 1, 1, 1};
  engine::Color unSelectAvatarIconColor{0.5f, 0.5f, 0.5f, 1};
  const engine::Sprite* selectFrameSprite = nullptr;
  const engine::Sprite* unSelectFrameSprite = nullptr;

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<AvatarSelectItem>& d);

 private:
  void ShowState(State state);
  void ShowIcon(const engine::Sprite* sprite);

  bool started = false;
  State shownState = State::Disjoined;
  const engine::Sprite* shownIcon = nullptr;
};

constexpr auto EnumNames(AvatarSelectItem::State) {
  using S = AvatarSelectItem::State;
  using N = engine::EnumName<S>;
  return std::array{N{"Disjoined", S::Disjoined}, N{"JoinedUnSelected", S::JoinedUnSelected},
                    N{"JoinedUnSelectedInvalid", S::JoinedUnSelectedInvalid}, N{"JoinedSelected", S::JoinedSelected}};
}

// The line of words under a slot, one text id for each state of the slot.
class AvatarSelectStateText : public engine::Component {
 public:
  engine::Ref<AvatarSelectItem> item;
  engine::Ref<engine::Component> text;  // a component that shows a text id
  std::string disjoinedTextId;
  std::string unSelectedTextId;
  std::string invalidTextId;
  std::string selectedTextId;

  const std::string& TextIdOf(AvatarSelectItem::State state) const;
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<AvatarSelectStateText>& d);

 private:
  void Show();
  bool shown = false;
  AvatarSelectItem::State shownState = AvatarSelectItem::State::Disjoined;
};

}  // namespace CorvatApp::Harvest
