/*
 * Visibility and hint pictures are polled every frame, so no other code has to announce a pick-up,
 * a mode change or a changed guide setting. Taps come in separately, through the click streams of
 * the two buttons, and are checked again before a turn is passed on. Both paths ask the same
 * target: the one from an injected source, or an adapter over the controller's main touch player.
 * The sprite swap at the end shares nothing with this and works on its own in the late update.
 */
#include "framework/stage/display/presentation/rotate_button_view.h"

#include "engine/render/sprite.h"
#include "engine/rx/frame.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_player.h"
#include "framework/save/system_data_repository.h"
#include "framework/stage/game_data.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp::Harvest {

namespace {
// With no pause manager in the scene the game counts as running.
bool IsPaused() {
  const PauseManager* pause = PauseManager::IsNullInstance() ? nullptr : PauseManager::Instance();
  return pause && pause->IsPause();
}
}  // namespace

void RotateButtonView::Describe(engine::Describer<RotateButtonView>& d) {
  d.Field("canvas", &RotateButtonView::canvas).Required();
  d.Field("rotateButtonLeft", &RotateButtonView::rotateButtonLeft).Required();
  d.Field("rotateButtonRight", &RotateButtonView::rotateButtonRight).Required();
  d.Field("guides", &RotateButtonView::guides);
  d.Field("isGuideActive", &RotateButtonView::isGuideActive);
}

TouchPlayer* RotateButtonView::MainTouchPlayer::Main() const {
  const PlayerController* controller = players.Get();
  return controller ? controller->Main() : nullptr;
}
bool RotateButtonView::MainTouchPlayer::IsOnPickUp() const {
  TouchPlayer* p = Main();
  return p && p->IsOnPickUp();
}
// With no player the answer is None, so a caller testing for Drag simply sees no drag.
GestureState RotateButtonView::MainTouchPlayer::TouchGestureState() const {
  TouchPlayer* p = Main();
  return p ? p->TouchGestureState() : GestureState::None;
}
void RotateButtonView::MainTouchPlayer::Rotate(int sign) {
  if (TouchPlayer* p = Main()) p->Rotate(sign);
}

// A source that has been set wins even when it returns null; there is no falling back to the
// controller. Null means there is nobody to turn, which hides the canvas and drops taps.
IRotateButtonTarget* RotateButtonView::Target() {
  if (targetSource) return targetSource();
  return mainTouchPlayer.Main() ? &mainTouchPlayer : nullptr;
}

void RotateButtonView::Initialize(GameData& data, PlayerController* playerController) {
  gameData = &data;
  mainTouchPlayer.players = playerController;
  // Hidden until a Tick finds a carried group.
  if (engine::ui::Canvas* c = canvas.Get()) c->SetEnabled(false);
  if (!SystemDataRepository::IsNullInstance()) SetGuideActivation(SystemDataRepository::Instance()->IsShowGuide());
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    Tick();
    FollowGuideSetting();
  });
  if (engine::ui::Button* left = rotateButtonLeft.Get())
    left->OnClickAsObservable().Subscribe(Lifetime(), [this] { OnTap(-1); });
  if (engine::ui::Button* right = rotateButtonRight.Get())
    right->OnClickAsObservable().Subscribe(Lifetime(), [this] { OnTap(1); });
}

void RotateButtonView::Tick() {
  engine::ui::Canvas* c = canvas.Get();
  if (!c || !gameData) return;
  IRotateButtonTarget* target = Target();
  const bool shown = target && gameData->Mode().Value() == GameMode::Playing && target->IsOnPickUp();
  if (c->Enabled() != shown) c->SetEnabled(shown);
}

void RotateButtonView::OnTap(int sign) {
  // Tick ignores the pause, so the buttons can stay visible while paused; the tap has to be
  // refused here.
  if (!gameData || gameData->Mode().Value() != GameMode::Playing || IsPaused()) return;
  IRotateButtonTarget* target = Target();
  // A finger dragging the group turns it with a second finger, not with the buttons.
  if (!target || target->TouchGestureState() == GestureState::Drag) return;
  target->Rotate(sign);
}

void RotateButtonView::FollowGuideSetting() {
  if (SystemDataRepository::IsNullInstance()) return;
  const bool show = SystemDataRepository::Instance()->IsShowGuide();
  if (show != isGuideActive) SetGuideActivation(show);
}

void RotateButtonView::SetGuideActivation(bool isVisible) {
  for (const auto& guide : guides) {
    if (engine::ui::Image* g = guide.Get()) g->SetEnabled(isVisible);
  }
  // Recorded even when no guide picture is assigned, otherwise FollowGuideSetting would see a
  // difference and come back every frame.
  isGuideActive = isVisible;
}

void PressedSpriteSwap::Describe(engine::Describer<PressedSpriteSwap>& d) {
  d.Field("button", &PressedSpriteSwap::button).Required();
  d.Field("image", &PressedSpriteSwap::image).Required();
  d.Field("normalSprite", &PressedSpriteSwap::normalSprite).Required();
  d.Field("pressedSprite", &PressedSpriteSwap::pressedSprite).Required();
}

void PressedSpriteSwap::OnLateUpdate() {
  const engine::ui::Selectable* b = button.Get();
  engine::ui::Image* i = image.Get();
  if (!b || !i) return;
  const engine::Sprite* want = b->State() == engine::ui::SelectionState::Pressed ? pressedSprite : normalSprite;
  if (i->sprite != want) i->sprite = want;
}

}  // namespace CorvatApp::Harvest
