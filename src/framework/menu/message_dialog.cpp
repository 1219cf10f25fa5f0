/*
 * Takes a dialog from its creation under the dialog canvas to its own destruction. The manager
 * instantiates a template there and hands back its view; on start the view arms a timer that
 * unlocks closing, and it opens its input once the "Show" animation is done. An accepted close
 * shuts the input, plays "Close", sends the result to the subscribers and then destroys the
 * object. A pause the dialog took itself is released when it is disabled.
 */
#include "framework/menu/message_dialog.h"

#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "framework/menu/menu_services.h"
#include "framework/presentation/tween_animator.h"
#include "framework/text/localized_setters.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp {

void MessageDialogView::ReplaceTextId(const std::string& textId) {
  if (auto* target = dynamic_cast<ITextIdTarget*>(text.Get())) target->ReplaceTextId(textId);
}

void MessageDialogView::Pause() {
  PauseManager* pause = PauseManager::Instance();
  // A pause that is already on belongs to someone else, so it is not noted and OnDisable() leaves
  // it in place.
  if (!pause || pause->IsPause()) return;
  pause->Pause();
  isUnPauseRequest = true;
}

void MessageDialogView::SetUpOnStart() {
  SetupCancelItem();
  SetupEventSystem();
  SetupSelector();
  IsAllowDialog = true;
  IsAllowUnBelongActiveScene = true;
  IsAllowTransitionFadeIn = true;
  // Real time keeps this wait independent of the game's time scale, which matters for a dialog
  // that has paused the game. A press in the meantime is dropped, not kept for later: with the
  // default 0.5, a Close() at 0.3 seconds does nothing.
  engine::rx::Timer(disableInputTime, engine::rx::TimeKind::Real).Subscribe(disposables, [this] {
    isEnableClose = true;
  });
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Show", animation, [this] { SetIsEnableInput(true); });
}

void MessageDialogView::Close(bool result) {
  if (!isEnableClose || isClosing) return;
  // One close per dialog: a second press during the close animation would
  // report the answer twice.
  isClosing = true;
  SetIsEnableInput(false);
  MenuServices::PlaySound(MenuSoundCue::Decision);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Close", animation, [this, result] {
    // Subscribers get the answer before the destruction is requested, while the view can still be
    // read.
    onClosed.OnNext(result);
    engine::Destroy(Object());
  });
}

void MessageDialogView::OnDisable() {
  if (!isUnPauseRequest) return;
  PauseManager* pause = PauseManager::Instance();
  if (pause && pause->IsPause()) pause->UnPause(false);
  // Cleared so that a second disable cannot end a pause taken later by other code.
  isUnPauseRequest = false;
}

void HelperSproutlingInfoDialogView::ReplaceTitleTextId(const std::string& textId) {
  if (auto* target = dynamic_cast<ITextIdTarget*>(titleText.Get())) target->ReplaceTextId(textId);
}

void HelperSproutlingInfoDialogView::ReplaceImage(const engine::Sprite* sprite) {
  if (auto* img = image.Get()) img->sprite = sprite;
}

void HelperSproutlingInfoDialogView::Describe(engine::Describer<HelperSproutlingInfoDialogView>& d) {
  MessageDialogView::Describe(d);
  d.Field("image", &HelperSproutlingInfoDialogView::image);
  d.Field("titleText", &HelperSproutlingInfoDialogView::titleText);
}

bool MessageDialogManager::IsExistDialog() const {
  const engine::SceneObject* canvas = messageDialogCanvas.Get();
  return canvas && canvas->ChildCount() > 0;
}

// Walks from the last child to the first: of three children, 2 is tried first, then 1 and 0. A
// child on its way out is passed over here but still counted by IsExistDialog(), so that can be
// true while this returns null.
MessageDialogView* MessageDialogManager::FrontDialog() const {
  engine::SceneObject* canvas = messageDialogCanvas.Get();
  for (std::size_t i = canvas ? canvas->ChildCount() : 0; i-- > 0;) {
    if (canvas->Child(i).IsDestroying()) continue;
    return canvas->Child(i).GetComponent<MessageDialogView>();
  }
  return nullptr;
}

std::optional<std::string> MessageDialogManager::FrontDialogTextId() const {
  const MessageDialogView* view = FrontDialog();
  if (!view) return std::nullopt;
  // An unset text reference fails this cast too and gives "?".
  const auto* text = dynamic_cast<const LocalizedTextSetter*>(view->text.Get());
  return text ? text->TextId() : std::string("?");
}

template <class T>
T* MessageDialogManager::Create(const Prefab& prefab, const char* what) {
  engine::SceneObject* canvas = messageDialogCanvas.Get();
  if (!canvas || !prefab) {
    engine::Log::Error("MessageDialogManager: no dialog canvas or no {} template", what);
    return nullptr;
  }
  engine::SceneObject& dialog = prefab.Instantiate(canvas);
  T* view = dialog.GetComponent<T>();
  if (!view) {
    engine::Log::Error("MessageDialogManager: the {} template has no dialog view", what);
    // Whatever stays under the canvas counts as an open dialog, so an instance without a view has
    // to go.
    engine::Destroy(dialog);
  }
  return view;
}

MessageDialogView* MessageDialogManager::CreateMessageDialog() {
  return Create<MessageDialogView>(messageDialogPrefab, "OK dialog");
}

MessageDialogView* MessageDialogManager::CreateMessageYesNoDialog() {
  return Create<MessageDialogView>(messageYesNoDialogPrefab, "yes/no dialog");
}

HelperSproutlingInfoDialogView* MessageDialogManager::CreateHelperSproutlingInfoDialog() {
  return Create<HelperSproutlingInfoDialogView>(helperSproutlingInfoDialogPrefab, "helper information dialog");
}

void MessageDialogManager::Describe(engine::Describer<MessageDialogManager>& d) {
  d.Field("messageDialogCanvas", &MessageDialogManager::messageDialogCanvas);
  d.Field("messageDialogPrefab", &MessageDialogManager::messageDialogPrefab);
  d.Field("messageYesNoDialogPrefab", &MessageDialogManager::messageYesNoDialogPrefab);
  d.Field("helperSproutlingInfoDialogPrefab", &MessageDialogManager::helperSproutlingInfoDialogPrefab);
}

}  // namespace CorvatApp
