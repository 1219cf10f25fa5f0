#pragma once
// Modal message dialogs over every screen. The manager owns the dialog canvas
// and the templates; a dialog is a menu screen that shows itself, refuses to
// close during its first moments, reports its result after its close
// animation and destroys itself. While any dialog exists, every other screen
// keeps its gate closed, so a dialog is modal without further code.

#include <optional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/menu/menu_common_view.h"
#include "framework/presentation/prefab.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class TweenAnimator;

class MessageDialogView : public MenuCommonView {
 public:
  // A component that shows a text id: the message.
  engine::Ref<engine::Component> text;
  float disableInputTime = 0.5f;

  void ReplaceTextId(const std::string& textId);
  // Pauses the game unless it is paused already; the dialog releases its own
  // pause when it goes.
  void Pause();
  engine::rx::Observable<bool> OnClosedAsObservable() const { return onClosed.AsObservable(); }
  // Ignored during the first disableInputTime seconds and once a close runs.
  void Close(bool result);
  bool IsEnableClose() const { return isEnableClose; }

  void OnDisable() override;

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    MenuCommonView::Describe(d);
    d.Field("text", &MessageDialogView::text);
    d.Field("disableInputTime", &MessageDialogView::disableInputTime);
    d.Operation("Close", &MessageDialogView::Close);
  }

 protected:
  void SetUpOnStart() override;

 private:
  engine::rx::Subject<bool> onClosed;
  bool isUnPauseRequest = false;
  bool isEnableClose = false;
  bool isClosing = false;
  // Holds the wait of the running "Show" or "Close" animation, whose follow-up
  // runs on the first frame the animator is idle.
  engine::rx::Disposables animation{this};
};

// Presents a newly unlocked helper effect.
class HelperSproutlingInfoDialogView : public MessageDialogView {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::Component> titleText;

  void ReplaceTitleTextId(const std::string& textId);
  void ReplaceImage(const engine::Sprite* sprite);

  static void Describe(engine::Describer<HelperSproutlingInfoDialogView>& d);
};

class MessageDialogManager : public SingletonComponent<MessageDialogManager> {
 public:
  engine::Ref<engine::SceneObject> messageDialogCanvas;
  Prefab messageDialogPrefab;
  Prefab messageYesNoDialogPrefab;
  Prefab helperSproutlingInfoDialogPrefab;

  // Anything under the dialog canvas counts as an open dialog.
  bool IsExistDialog() const;
  // The dialog in front (the last one opened that is not going), or null.
  MessageDialogView* FrontDialog() const;
  // The text id of the front dialog's message; nothing when no dialog is open,
  // "?" when its message is not shown by text id.
  std::optional<std::string> FrontDialogTextId() const;
  // Each returns the new dialog, which starts on the next frame; null when the
  // canvas or the template is missing.
  MessageDialogView* CreateMessageDialog();
  MessageDialogView* CreateMessageYesNoDialog();
  HelperSproutlingInfoDialogView* CreateHelperSproutlingInfoDialog();

  static void Describe(engine::Describer<MessageDialogManager>& d);

 private:
  template <class T>
  T* Create(const Prefab& prefab, const char* what);
};

}  // namespace CorvatApp
