/*
 * Shows the pages of one tip and holds the game paused while the window is enabled. SetParam hands
 * over the pages, and Replace draws the current one and locks paging for a short time. Buttons and
 * keys lead to NextPage, PrevPage or CloseTips, and the window destroys itself after its "Close"
 * animation. The buttons follow the page index through a per-frame check, not through Replace.
 */
#include "framework/menus/tips/tips_view.h"

#include <fmt/format.h>

#include "engine/rx/frame.h"
#include "framework/menu/menu_services.h"
#include "framework/presentation/tween_animator.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp {

namespace {

// A page button or the close item, shown and touchable, or hidden and out of
// the touch's way. A hidden item stays interactable only when asked: the
// close item, which Back runs on every page.
void ShowButton(MenuItemBase* item, bool shown, bool keepInteractable = false) {
  if (!item) return;
  if (auto* img = item->GetComponent<engine::ui::Image>()) img->SetEnabled(shown);
  if (auto* group = item->GetComponent<engine::ui::CanvasGroup>()) {
    group->interactable = shown || keepInteractable;
    group->blocksRaycasts = shown;
    group->alpha = shown ? 1.0f : 0.0f;
  }
}

}  // namespace

void TipsView::OnEnable() {
  // Taken only when the game runs, and given back only if taken here.
  if (PauseManager* pause = PauseManager::Instance(); pause && !pause->IsPause()) {
    pause->Pause();
    isPauseRequest = true;
  }
}

void TipsView::OnDisable() {
  if (!isPauseRequest) return;
  // The pause may have been lifted by someone else meanwhile, so it is undone only if it still
  // stands.
  if (PauseManager* pause = PauseManager::Instance(); pause && pause->IsPause()) pause->UnPause(false);
  isPauseRequest = false;
}

void TipsView::SetParam(std::vector<TipsDialogData> pages) {
  dialogs = std::move(pages);
  currentTextIdx = 0;
  Replace();
}

void TipsView::Replace() {
  // Without pages there is no entry to read at index 0, so the window keeps what it shows.
  if (dialogs.empty()) return;
  const TipsDialogData& page = dialogs[static_cast<std::size_t>(currentTextIdx)];
  if (engine::ui::Image* img = image.Get()) img->sprite = page.image;
  if (auto* target = dynamic_cast<ITextIdTarget*>(text.Get())) target->ReplaceTextId(page.localizedTextId);
  if (engine::ui::Text* counter = pageText.Get()) {
    // The index counts from 0 and the display from 1: index 0 of three pages reads "1/3".
    counter->text = fmt::format("{0}/{1}", currentTextIdx + 1, dialogs.size());
  }
  Invalid(InvalidTime);
}

void TipsView::Invalid(float sec) {
  isInvalid = true;
  // Counted in real time, so that the lock ends although the game is paused under the window.
  invalidTimer = engine::rx::Timer(sec, engine::rx::TimeKind::Real).Subscribe([this] { isInvalid = false; }, {}, this);
}

// With three pages, calls at index 0 and 1 turn the page and a call at index 2 closes the window.
// Presses during the page lock or the closing animation do nothing and make no sound.
void TipsView::NextPage() {
  if (isInvalid || isClosing) return;
  if (IsEnableNextPage()) {
    ++currentTextIdx;
    Replace();
  } else {
    Close();
  }
  MenuServices::PlaySound(MenuSoundCue::Decision);
}

void TipsView::PrevPage() {
  if (isInvalid || isClosing || !IsEnablePrevPage()) return;
  --currentTextIdx;
  Replace();
  MenuServices::PlaySound(MenuSoundCue::Decision);
}

void TipsView::CloseTips() {
  // The page lock is not asked here, so closing works right after a page turn.
  if (isClosing) return;
  Close();
  MenuServices::PlaySound(MenuSoundCue::Decision);
}

void TipsView::Close() {
  // Set before the animation starts: the three entry points test it, so a second press cannot
  // start the closing again.
  isClosing = true;
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Close", animation, [this] { engine::Destroy(Object()); });
}

void TipsView::SetUpOnStart() {
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupSelector();
  SetupCancelItem();
  IsAllowUnBelongActiveScene = true;
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (shownButtonsIdx != currentTextIdx) UpdateButtons();
  });
  // Run once directly, so that the buttons are right before the first per-frame check.
  UpdateButtons();
  Show();
}

void TipsView::SetupSelector() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (!IsEnableControl()) return;
    const IMenuActionSource* input = MenuServices::Actions(PlayerName);
    if (!input) return;
    if (input->GetButtonDown(InputActionDecision) || input->GetButtonDown(InputActionMoveRight)) {
      // On the last page the next button is hidden, and so not interactable;
      // the key still pages on, which closes the window.
      MenuItemBase* next = nextButton.Get();
      if (next && next->IsInteractable()) {
        next->Decision();
      } else {
        NextPage();
      }
    } else if (input->GetButtonDown(InputActionMoveLeft)) {
      if (MenuItemBase* prev = prevButton.Get()) prev->Decision();
    }
  });
}

void TipsView::UpdateButtons() {
  // Noting the index here keeps the per-frame check quiet until the page changes again.
  shownButtonsIdx = currentTextIdx;
  ShowButton(nextButton.Get(), IsEnableNextPage());
  ShowButton(prevButton.Get(), IsEnablePrevPage());
  ShowButton(cancelItem.Get(), !IsEnableNextPage(), true);
}

void TipsView::Show() {
  if (auto* animator = GetComponent<TweenAnimator>()) animator->PlayTween("Show");
}

void TipsView::Describe(engine::Describer<TipsView>& d) {
  MenuCommonView::Describe(d);
  d.Field("image", &TipsView::image).Required();
  d.Field("text", &TipsView::text).Required();
  d.Field("pageText", &TipsView::pageText);
  d.Field("prevButton", &TipsView::prevButton);
  d.Field("nextButton", &TipsView::nextButton);
  d.Operation("NextPage", &TipsView::NextPage);
  d.Operation("PrevPage", &TipsView::PrevPage);
  d.Operation("CloseTips", &TipsView::CloseTips);
}

}  // namespace CorvatApp
