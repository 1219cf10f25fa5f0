/*
 * Offers a box icon during fever mode that the player drags over the field to harvest what lies
 * under the pointer. The presenter shows and hides the icon on mode changes, and the icon turns
 * drag events into a position and a visible body. That body doubles as the sign that a drag is
 * running: the presenter checks it each frame and harvests while it is shown. Lifting a group
 * disables the icon and ends the drag.
 */
#include "framework/stage/display/fever/fever_box.h"

#include "engine/rx/frame.h"
#include "engine/ui/rect_transform.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_player.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

namespace ui = engine::ui;

void FeverBoxIcon::Describe(engine::Describer<FeverBoxIcon>& d) {
  d.Field("boxParent", &FeverBoxIcon::boxParent).Required();
  d.Field("restParent", &FeverBoxIcon::restParent);
  d.Field("targetCamera", &FeverBoxIcon::targetCamera);
}

// Remembers the present position as the icon's home, so this has to run while the icon rests there
// and not during a drag.
void FeverBoxIcon::Initialize(engine::Camera* camera) {
  targetCamera = camera;
  if (auto* rt = GetComponent<ui::RectTransform>()) defaultPosition = rt->anchoredPosition;
}

// Body and rest picture are opposites: the body shows during a drag, the rest picture otherwise.
void FeverBoxIcon::ShowBody(bool shown) {
  if (engine::SceneObject* body = boxParent.Get()) body->SetActive(shown);
  if (engine::SceneObject* rest = restParent.Get()) rest->SetActive(!shown);
}

void FeverBoxIcon::SetToDefault() {
  ShowBody(false);
  if (auto* rt = GetComponent<ui::RectTransform>()) rt->anchoredPosition = defaultPosition;
}

bool FeverBoxIcon::IsVisible() const {
  const engine::SceneObject* body = boxParent.Get();
  return body && body->ActiveSelf();
}

// A running drag is ended before the switch. Enabling again does not resume it, because OnDrag
// ignores moves until OnBeginDrag shows the body.
void FeverBoxIcon::SetEnable(bool enable) {
  if (Enabled() == enable) return;
  if (IsVisible()) SetToDefault();
  SetEnabled(enable);
}

void FeverBoxIcon::OnBeginDrag(ui::PointerEventData& e) {
  ShowBody(true);
  // The raw pointer position is stored apart from the icon's own, so it stays current even when
  // MoveTo cannot place the icon.
  screenPos = e.position;
  MoveTo(e.position);
}

void FeverBoxIcon::OnDrag(ui::PointerEventData& e) {
  // A drag the event system still delivers after SetEnable(false) has ended it.
  if (!IsVisible()) return;
  screenPos = e.position;
  MoveTo(e.position);
}

void FeverBoxIcon::OnEndDrag(ui::PointerEventData&) {
  SetToDefault();
}

void FeverBoxIcon::MoveTo(engine::Vec2 screen) {
  auto* rt = GetComponent<ui::RectTransform>();
  engine::SceneObject* parent = Object().Parent();
  auto* parentRt = parent ? parent->GetComponent<ui::RectTransform>() : nullptr;
  if (!rt || !parentRt) return;
  // The parent's screen rect against its own rect gives the canvas scale,
  // whatever the canvas's render mode.
  const ui::UiRect& onScreen = parentRt->ScreenRect();
  const engine::Vec2 size = parentRt->Size();
  if (!(onScreen.width > 0) || !(onScreen.height > 0)) return;
  // Example for x: a parent 1000 units wide covers 500 pixels from pixel 100. A pointer at 350
  // gives 250 * 1000 / 500 = 500 units from the parent's left edge. With anchorMin.x at 0.5 the
  // anchor also lies at 500, so the anchored position is 0.
  const engine::Vec2 local{(screen.x - onScreen.x) * size.x / onScreen.width,
                           (screen.y - onScreen.y) * size.y / onScreen.height};
  rt->anchoredPosition = local - rt->anchorMin * size;
}

// ---------------------------------------------------------------------------

void FeverBoxPresenter::Describe(engine::Describer<FeverBoxPresenter>& d) {
  d.Field("stage", &FeverBoxPresenter::stage);
  d.Field("feverViewCamera", &FeverBoxPresenter::feverViewCamera);
  d.Field("feverBox", &FeverBoxPresenter::feverBox).Required();
  d.Field("mainCamera", &FeverBoxPresenter::mainCamera);
}

// The game mode is tested when the change arrives, so a change outside play is dropped and not
// delivered later. The filter keeps a pointer to gameData, which has to outlive the subscription.
engine::rx::Observable<FeverModeData::Mode> FeverChangesWhilePlaying(GameData& gameData) {
  GameData* data = &gameData;
  return data->FeverData().FeverMode().Changes().Where(
      [data](FeverModeData::Mode) { return data->Mode().Value() == GameMode::Playing; });
}

// Gives null both when no stage is set and when the component does not implement the interface.
IFeverBoxStage* FeverBoxPresenter::Stage() const {
  return dynamic_cast<IFeverBoxStage*>(stage.Get());
}

void FeverBoxPresenter::ShowIcon(bool shown) {
  if (FeverBoxIcon* icon = feverBox.Get()) icon->Object().SetActive(shown);
}

void FeverBoxPresenter::Initialize(GameData& gameData, PlayerController* playerController) {
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (FeverBoxIcon* icon = feverBox.Get()) icon->Initialize(feverViewCamera.Get());
  // Dropped before subscribing again; otherwise a second call would harvest twice per frame.
  disposables.Clear();
  GameData* data = &gameData;
  using Mode = FeverModeData::Mode;
  FeverChangesWhilePlaying(gameData).Subscribe(disposables, [this](Mode mode) {
    if (mode == Mode::Fever) {
      // The icon may have been hidden in the middle of a drag with its body still on. Resetting it
      // before it is shown keeps it from harvesting without a new drag.
      if (FeverBoxIcon* icon = feverBox.Get()) icon->SetToDefault();
      ShowIcon(true);
    } else {
      ShowIcon(false);
    }
  });
  engine::Ref<PlayerController> players = playerController;
  engine::rx::EveryUpdate()
      .Where([this, data](engine::rx::Unit) {
        const FeverBoxIcon* icon = feverBox.Get();
        return data->Mode().Value() == GameMode::Playing && icon && icon->IsActive();
      })
      .Subscribe(disposables, [this, players] {
        // The main player is looked up every frame, so a change of player or a controller that has
        // gone is noticed at once.
        PlayerController* controller = players.Get();
        auto* player = controller ? dynamic_cast<IFeverBoxPlayer*>(controller->Main()) : nullptr;
        FeverBoxIcon* icon = feverBox.Get();
        if (!player || !icon) return;
        const bool carrying = player->IsOnPickUp();
        // Lifting a group ends a running drag: the box goes home.
        icon->SetEnable(!carrying);
        // Tested after SetEnable, so the frame in which a group is lifted no longer harvests.
        if (!carrying && icon->IsVisible()) HarvestProc(player->GamePlayerID());
      });
}

// Hides the icon for a new play but leaves the subscriptions of Initialize running. This also
// clears an icon left on when fever ended outside play.
void FeverBoxPresenter::SetUp() {
  if (FeverBoxIcon* icon = feverBox.Get()) icon->SetToDefault();
  ShowIcon(false);
}

// Runs every frame of a drag, so a pointer held still asks for the same cell again and again. The
// stored screen position is turned into a field position through the main camera and then into a
// cell offset. If stage, camera or icon is missing, nothing is harvested.
void FeverBoxPresenter::HarvestProc(int gamePlayerID) {
  IFeverBoxStage* field = Stage();
  const engine::Camera* camera = mainCamera.Get();
  const FeverBoxIcon* icon = feverBox.Get();
  if (!field || !camera || !icon) return;
  const engine::Vec3 pos = touchConverter.GetFieldPos(*camera, icon->ScreenPos());
  field->HarvestAt(field->MapInfo().PosToOffset(pos), gamePlayerID);
}

}  // namespace CorvatApp::Harvest
