/*
 * Runs the pause menu from its opening to the removal of its scene. Enabling takes the pause and
 * the gaming input, and disabling gives them back; in between, the setup starts per-update
 * watchers for the Back hint and the resume button and links the sliders to the stored volumes.
 * Retry and quit go through Ask, which turns input off until the dialog is answered. Close and a
 * yes to either question set isClosing, so that a late Show callback does not turn input on again.
 */
#include "framework/menus/pause/pause_view.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/ui/event_system.h"
#include "framework/debug_game_data.h"
#include "framework/menu/message_dialog.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/system_data_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/time_scale_manager.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

namespace {

using NaviKind = NaviFrameManager::NaviFrameItemType;

}  // namespace

void PauseView::OnEnable() {
  // The pause is taken only when nobody holds one, and given back only if it
  // was taken here, so that closing never lifts another screen's pause.
  if (PauseManager* pause = PauseManager::Instance(); pause && !pause->IsPause()) {
    pause->Pause();
    isPauseRequest = true;
  }
  // The gaming category is unmapped whether or not the pause was taken here, and OnDisable maps it
  // again just as unconditionally.
  if (auto* assigner = Harvest::PlayerAssigner::Instance()) assigner->UnmapGamingCategory();
}

// What was taken is given back by its flag, and the flag is then cleared, so a second disable
// neither lifts a pause nor removes a hint that belongs to someone else.
void PauseView::OnDisable() {
  if (isPauseRequest) {
    // The pause may have been lifted elsewhere in the meantime, so it is checked again here.
    if (PauseManager* pause = PauseManager::Instance(); pause && pause->IsPause()) pause->UnPause(false);
    isPauseRequest = false;
  }
  if (naviFrameShown) {
    if (auto* navi = NaviFrameManager::Instance()) navi->RemoveNaviFrame(NaviKind::Back);
    naviFrameShown = false;
  }
  if (auto* assigner = Harvest::PlayerAssigner::Instance()) assigner->RemapGamingCategory();
}

void PauseView::SetUpOnStart() {
  // Screens opened from here show the pause caption as their root caption.
  if (auto* caption = dynamic_cast<LocalizedTextSetter*>(headCaption.Get())) {
    if (auto* settings = SystemDataRepository::Instance()) settings->SetMenuRootHeadCaptionName(caption->TextId());
  }
  ReplaceHeadCaptionTextId();
  SetupViewRootActivate();
  SetupCancelItem();
  InsertItemsSEEvent();
  SetupEventSystem();
  SetupSelector();
  ObserveSceneLoad();
  UpdateNaviFrame();
  // The stored volumes go into the sliders before the bindings below exist, so this first fill is
  // not taken for a change by the player.
  if (auto* settings = SystemDataRepository::Instance()) {
    if (MenuItemSlider* s = bgmVolumeSlider.Get()) s->SetSliderValue(settings->BGMMasterVolume());
    if (MenuItemSlider* s = seVolumeSlider.Get()) s->SetSliderValue(settings->SEMasterVolume());
  }
  // Each slider's value reaches its volume.
  // Keys and pads step the item, which raises its value event; a finger drags
  // the slider itself, which raises only its own change.
  auto bind = [this](MenuItemSlider* slider, void (PauseView::*apply)(float)) {
    // A menu without this slider goes without the binding.
    if (!slider) return;
    if (auto* invoker = slider->eventInvoker.Get())
      invoker->floatValueEvents.AsObservable().Subscribe(disposables, [this, apply](float v) { (this->*apply)(v); });
    if (engine::ui::Slider* widget = slider->Slider())
      widget->OnValueChangedAsObservable().Subscribe(disposables, [this, apply](float v) { (this->*apply)(v); });
  };
  bind(bgmVolumeSlider.Get(), &PauseView::ApplyBGMVolume);
  bind(seVolumeSlider.Get(), &PauseView::ApplySEVolume);
  SetupPauseClose();
  Show();
}

void PauseView::UpdateNaviFrame() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    TransitionScreen* transition = TransitionScreen::Instance();
    const bool shown = !transition || (transition->finished() && transition->IsFadeIn());
    // Only a change goes on to the manager; otherwise the hint would be set or removed again on
    // each update.
    if (shown == naviFrameShown) return;
    naviFrameShown = shown;
    NaviFrameManager* navi = NaviFrameManager::Instance();
    if (!navi) return;
    if (shown) {
      navi->SetNaviFrame(NaviKind::Back);
    } else {
      navi->RemoveNaviFrame(NaviKind::Back);
    }
  });
}

void PauseView::SetupPauseClose() {
  // Every input player, joined or not: any pad can resume.
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    MenuItemBase* cancel = cancelItem.Get();
    // A resume press counts only while the menu accepts control, so it cannot cut in while input
    // is off.
    if (!cancel || !IsEnableControl() || !engine::Engine::Exists()) return;
    engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
    for (int id = 0; id < mapping.PlayerCount(); ++id) {
      engine::input::InputPlayer* player = mapping.GetPlayer(id);
      const IMenuActionSource* input = player ? MenuServices::Actions(player->Name()) : nullptr;
      if (input && input->GetButtonDown(InputActionPauseClose)) {
        // Resuming goes through the cancel item's own decision rather than calling Close here. The
        // return keeps it to one decision when two players press in the same update.
        cancel->Decision();
        return;
      }
    }
  });
}

// Input stays off until the animation has ended. Should closing begin before that, isClosing keeps
// this callback from giving input back to a menu that is on its way out.
void PauseView::Show() {
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Show", animation, [this] {
    if (!isClosing) SetIsEnableInput(true);
  });
}

// A slider is bound to two value sources, so the same value can arrive twice; the comparison lets
// it be stored once. With 0.5 stored, another 0.5 is dropped and 0.6 is written.
void PauseView::ApplyBGMVolume(float volume) {
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (settings && settings->BGMMasterVolume() != volume) settings->SetBGMMasterVolume(volume);
}

void PauseView::ApplySEVolume(float volume) {
  SystemDataRepository* settings = SystemDataRepository::Instance();
  if (settings && settings->SEMasterVolume() != volume) settings->SetSEMasterVolume(volume);
}

// Input goes off before the dialog is made. It comes back on a no, or when no dialog can be made;
// on a yes it stays off, because both callers are leaving this screen.
void PauseView::Ask(const char* textId, std::function<void()> yes) {
  SetIsEnableInput(false);
  MessageDialogManager* dialogs = MessageDialogManager::Instance();
  MessageDialogView* dialog = dialogs ? dialogs->CreateMessageYesNoDialog() : nullptr;
  if (!dialog) {
    // No way to ask: the menu stays usable rather than locked.
    SetIsEnableInput(true);
    return;
  }
  auto* es = engine::ui::EventSystem::Current();
  // Remembered so that a no can put the focus back where it was.
  selectedBeforeDialog = es ? es->CurrentSelected() : nullptr;
  dialog->ReplaceTextId(textId);
  dialog->OnClosedAsObservable().First().Subscribe(disposables, [this, yes = std::move(yes)](bool answer) {
    if (answer) {
      yes();
      return;
    }
    SetIsEnableInput(true);
    // The dialog took the key focus with it.
    auto* system = engine::ui::EventSystem::Current();
    if (engine::SceneObject* back = selectedBeforeDialog.Get(); back && system) system->SetSelected(back);
  });
}

void PauseView::ReTry() {
  Ask(ReTryGameDialogTextId, [this] {
    // The stage is set up again at once, still paused; the clock runs again
    // only once this scene has gone.
    if (auto* holder = PauseEventHolder::Instance()) holder->Retry();
    // Set before the scene is removed, so that a Close arriving in between does nothing.
    isClosing = true;
    RemoveOwnScene();
  });
}

void PauseView::Quit() {
  Ask(QuitGameDialogTextId, [this] {
    isClosing = true;
    SimpleSceneLoader* loader = worldMapSceneLoader.Get();
    // Play started from the debug stage list goes back to it, where that list exists.
    DebugGameData* debug = DebugGameData::Instance();
    // The stage list replaces the world map only when its loader exists and has a scene list; if
    // one of the conditions below fails, the world map stays chosen.
    SimpleSceneLoader* stageSelect = stageSelectSceneLoader.Get();
    if (engine::Engine::Get().IsDevelopment() && debug && debug->IsUseStageSelectView() && stageSelect &&
        stageSelect->GetSceneList()) {
      loader = stageSelect;
    }
    if (loader) loader->LoadSceneList();
  });
}

// A repeated call returns at once, so it neither restarts the animation nor asks for the removal
// twice.
void PauseView::Close() {
  if (isClosing) return;
  isClosing = true;
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Close", animation, [this] { RemoveOwnScene(); });
}

void PauseView::RemoveOwnScene() {
  // The name is taken from the scene this object is in, so it is not fixed in code; outside a
  // scene nothing happens.
  if (engine::Scene* scene = Object().GetScene()) SceneSequencer::RemoveScene(scene->Name());
}

void PauseView::Describe(engine::Describer<PauseView>& d) {
  MenuCommonView::Describe(d);
  d.Field("bgmVolumeSlider", &PauseView::bgmVolumeSlider);
  d.Field("seVolumeSlider", &PauseView::seVolumeSlider);
  // The world map loader alone is marked Required here, being the default way out in Quit; the
  // sliders and the stage list loader are checked for null where they are used.
  d.Field("worldMapSceneLoader", &PauseView::worldMapSceneLoader).Required();
  d.Field("stageSelectSceneLoader", &PauseView::stageSelectSceneLoader);
  d.Operation("ApplyBGMVolume", &PauseView::ApplyBGMVolume);
  d.Operation("ApplySEVolume", &PauseView::ApplySEVolume);
  d.Operation("ReTry", &PauseView::ReTry);
  d.Operation("Quit", &PauseView::Quit);
  d.Operation("Close", &PauseView::Close);
}

}  // namespace CorvatApp
