/*
 * Runs the option screen from its "Show" animation to its "Close" animation or the return to the
 * title. SetUpOnStart prepares the items, loads the stored volumes and then binds the sliders,
 * which write changes straight to the settings repository. A check in every frame keeps the Back
 * hint in step with the screen transition. isClosing marks that the screen is on its way out; from
 * then on input stays off and Close does nothing.
 */
#include "framework/menus/option/option_view.h"

#include "engine/rx/frame.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/menus/option/option_screen.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/system_data_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

void OptionView::SetUpOnStart() {
  // The settings screens opened from here show this caption.
  if (auto* caption = dynamic_cast<LocalizedTextSetter*>(headCaption.Get())) {
    if (auto* settings = SystemDataRepository::Instance()) settings->SetMenuRootHeadCaptionName(caption->TextId());
  }
  // Has to come before the selector set-up, so that hidden items are already out of items.
  HideSlotOnlyItems();
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupCancelItem();
  UpdateNaviFrame();
  ObserveSceneLoad();
  SetupEventSystem();
  SetupSelector();
  InsertItemsSEEvent();
  if (auto* settings = SystemDataRepository::Instance()) {
    // Set before the sliders are bound, so that loading a volume does not count as a change by the
    // player.
    if (MenuItemSlider* s = bgmVolumeSlider.Get()) s->SetSliderValue(settings->BGMMasterVolume());
    if (MenuItemSlider* s = seVolumeSlider.Get()) s->SetSliderValue(settings->SEMasterVolume());
  }
  OptionScreen::BindValue(bgmVolumeSlider.Get(), disposables, [this](float v) { ApplyBGMVolume(v); });
  OptionScreen::BindValue(seVolumeSlider.Get(), disposables, [this](float v) { ApplySEVolume(v); });
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Show", animation, [this] {
    // Close may have been called while "Show" was running; input then stays off.
    if (!isClosing) SetIsEnableInput(true);
  });
}

void OptionView::HideSlotOnlyItems() {
  GlobalGameData* global = GlobalGameData::Instance();
  SaveLoadManager* saves = global ? global->SaveLoadManager() : nullptr;
  if (saves && saves->IsSaveFileNumberSet()) return;
  for (const auto& ref : slotOnlyItems) {
    MenuItemBase* hidden = ref.Get();
    if (!hidden) continue;
    // Keys and pads step over it to its own neighbour in the same direction.
    for (const auto& other : items) {
      MenuItemBase* item = other.Get();
      if (!item || item == hidden) continue;
      for (auto side : {&engine::ui::Selectable::selectOnUp, &engine::ui::Selectable::selectOnDown,
                        &engine::ui::Selectable::selectOnLeft, &engine::ui::Selectable::selectOnRight}) {
        // With A above the hidden item and B below it, A's selectOnDown becomes B and B's
        // selectOnUp becomes A. Neighbouring hidden items work too, as each pass links past one of
        // them.
        if ((item->*side).Get() == hidden) item->*side = hidden->*side;
      }
    }
    std::erase_if(items, [hidden](const engine::Ref<MenuItemBase>& r) { return r.Get() == hidden; });
    hidden->Object().SetActive(false);
  }
}

void OptionView::UpdateNaviFrame() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    TransitionScreen* transition = TransitionScreen::Instance();
    // Without a transition screen the hint counts as shown.
    SetNaviFrameShown(!transition || (transition->finished() && transition->IsFadeIn()));
  });
}

void OptionView::SetNaviFrameShown(bool shown) {
  // The check runs each frame, so this return also protects naviBackWasShown: read again a frame
  // later, it would see the Back that this view had set itself.
  if (shown == naviFrameShown) return;
  naviFrameShown = shown;
  NaviFrameManager* navi = NaviFrameManager::Instance();
  if (!navi) return;
  using Kind = NaviFrameManager::NaviFrameItemType;
  if (shown) {
    // The screen below (the pause menu) may show Back already; it keeps it.
    naviBackWasShown = (navi->CurrentNaviFrame() & static_cast<int>(Kind::Back)) != 0;
    navi->SetNaviFrame(Kind::Back);
  } else if (!naviBackWasShown) {
    navi->RemoveNaviFrame(Kind::Back);
  }
}

void OptionView::OnDisable() {
  SetNaviFrameShown(false);
}

void OptionView::ApplyBGMVolume(float volume) {
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (settings && settings->BGMMasterVolume() != volume) settings->SetBGMMasterVolume(volume);
}

void OptionView::ApplySEVolume(float volume) {
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (settings && settings->SEMasterVolume() != volume) settings->SetSEMasterVolume(volume);
}

void OptionView::ReturnToTitle() {
  OptionScreen::Ask(*this, ReturnToTitleDialogTextId, disposables, [this](bool yes) {
    if (!yes) {
      SetIsEnableInput(true);
      return;
    }
    // Keeps a running "Show" from switching input on, and Close from starting, while the title
    // loads.
    isClosing = true;
    // What was changed here goes with the slot before the screens go.
    Save();
    if (SimpleSceneLoader* loader = titleSceneLoader.Get()) loader->LoadSceneList();
  });
}

void OptionView::Close() {
  if (isClosing) return;
  // Set before the animation starts, so a second call cannot restart it.
  isClosing = true;
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Close", animation, [this] {
    // The scene goes only after the animation, since removing it takes this view along.
    if (engine::Scene* scene = Object().GetScene()) SceneSequencer::RemoveScene(scene->Name());
  });
}

void OptionView::Describe(engine::Describer<OptionView>& d) {
  MenuCommonView::Describe(d);
  d.Field("bgmVolumeSlider", &OptionView::bgmVolumeSlider);
  d.Field("seVolumeSlider", &OptionView::seVolumeSlider);
  d.Field("titleSceneLoader", &OptionView::titleSceneLoader).Required();
  d.Field("slotOnlyItems", &OptionView::slotOnlyItems);
  d.Operation("ApplyBGMVolume", &OptionView::ApplyBGMVolume);
  d.Operation("ApplySEVolume", &OptionView::ApplySEVolume);
  d.Operation("ReturnToTitle", &OptionView::ReturnToTitle);
  d.Operation("Close", &OptionView::Close);
}

}  // namespace CorvatApp
