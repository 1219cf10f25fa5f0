#pragma once
// The fever box: during fever a box waits in the display's corner; the player
// drags it over the field, and while it is dragged and the player carries
// nothing, the harvestable item under it is harvested every frame, so a sweep
// over ripe crops harvests each one it passes.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events.h"
#include "framework/players/touch/touch_position_converter.h"
#include "framework/stage/fever/fever_mode_data.h"

namespace CorvatApp::Harvest {

class GameData;
class PlayerController;
class StageMapInfo;

// What the fever box asks of the stage field. The stage answers with its map
// and routes the harvest to the layer that holds the cell.
class IFeverBoxStage {
 public:
  virtual const StageMapInfo& MapInfo() const = 0;
  // When the layer that answers for the cell harvests at cells and holds a
  // harvestable item there now, it harvests it for that player; true then.
  virtual bool HarvestAt(engine::Vec2i offset, int playerID) = 0;

 protected:
  ~IFeverBoxStage() = default;
};

// What the fever box asks of the player who drags it.
class IFeverBoxPlayer {
 public:
  // True while the player carries a group.
  virtual bool IsOnPickUp() const = 0;
  virtual int GamePlayerID() const = 0;

 protected:
  ~IFeverBoxPlayer() = default;
};

class FeverBoxIcon : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  // The box's open body, shown while it is dragged.
  engine::Ref<engine::SceneObject> boxParent;
  // The shut box shown at rest, hidden while the open body is shown; may be none.
  engine::Ref<engine::SceneObject> restParent;
  // The camera of a camera canvas; none on an overlay canvas, whose units are screen pixels scaled.
  engine::Ref<engine::Camera> targetCamera;

  // Once per scene: where the icon rests.
  void Initialize(engine::Camera* camera);
  void SetUp() { SetToDefault(); }
  // Body hidden, icon back at rest.
  void SetToDefault();
  void OnStartFever() { SetToDefault(); }
  // Only on a change: a drag that is running ends first.
  void SetEnable(bool enable);
  bool IsActive() const { return Object().ActiveInHierarchy(); }
  bool IsVisible() const;
  engine::Vec2 ScreenPos() const { return screenPos; }

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  static void Describe(engine::Describer<FeverBoxIcon>& d);

 private:
  void MoveTo(engine::Vec2 screen);
  void ShowBody(bool shown);

  engine::Vec2 defaultPosition{0};
  engine::Vec2 screenPos{0};
};

class FeverBoxPresenter : public engine::Component {
 public:
  // The stage field, as an IFeverBoxStage.
  engine::Ref<engine::Component> stage;
  engine::Ref<engine::Camera> feverViewCamera;
  engine::Ref<FeverBoxIcon> feverBox;
  engine::Ref<engine::Camera> mainCamera;

  void Initialize(GameData& gameData, PlayerController* playerController);
  // Each play: the icon at rest and hidden.
  void SetUp();
  // Harvests the cell under the dragged box for that player.
  void HarvestProc(int gamePlayerID);

  IFeverBoxStage* Stage() const;

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FeverBoxPresenter>& d);

 private:
  void ShowIcon(bool shown);

  TouchPositionConverter touchConverter;
  engine::rx::Disposables disposables{this};
};

// Each turn of the fever mode made while the play is on: the fever
// displays change nothing for a fever that ends after time-up.
engine::rx::Observable<FeverModeData::Mode> FeverChangesWhilePlaying(GameData& gameData);

}  // namespace CorvatApp::Harvest
