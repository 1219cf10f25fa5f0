/*
 * Keeps the parts around a pad or keyboard character in step with it, each by its own per-frame
 * subscription made in Initialize. The two pointers follow the character, and the one
 * PlayerActionRange selects gives the cell used by the guide and the cursor effect. The shaker
 * uses its own object's position instead. The cursor effect and the shaker both remember the last
 * object they touched, so they can release it when the character or pointer moves on. Calling
 * Initialize again replaces the old subscriptions.
 */
#include "framework/players/pad/player_companions.h"

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/objects/cursor_fit_handler.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/players/character/player_model_view.h"
#include "framework/save/system_data_repository.h"
#include "framework/stage/field/stage.h"

namespace CorvatApp::Harvest {

// Gives null for a cell without data and for data whose object no longer exists, so callers need
// only one test.
FieldGameObject* PlacedObjectAt(const StageMapInfo& mapInfo, engine::Vec2i cell) {
  // The map takes the row first: cell {3, 1} is read as GetCell(1, 3).
  const FieldGameObjectDataPtr& data = mapInfo.FieldObjMap().GetCell(cell.y, cell.x);
  return data && data->IsObjExsists() ? data->FieldObject() : nullptr;
}

FieldGameObject* PlayerCursorAffecter::PrevCursorHandler() const {
  return prevCursorHandler.Get();
}
FieldGameObject* PlayerFieldObjectShaker::PrevShakeAnim() const {
  return prevShakeAnim.Get();
}

// ---- pointers ----

void PlayerFollowPointer::Describe(engine::Describer<PlayerFollowPointer>& d) {
  d.Field("distance", &PlayerFollowPointer::distance);
}

void PlayerFollowPointer::Initialize(engine::SceneObject& target) {
  followTarget = &target;
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { Follow(); });
  // Places the pointer at once, so its position is right even before the first update.
  Follow();
}

// With distance 1, a target at (2, 0, 3) facing (0, 0, 1) puts the pointer at (2, 0, 4); with
// distance 0 it stands on the target.
void PlayerFollowPointer::Follow() {
  if (const engine::SceneObject* target = followTarget.Get())
    Object().SetPosition(target->Position() + target->Forward() * distance);
}

void PlayerActionRange::Describe(engine::Describer<PlayerActionRange>& d) {
  d.Field("centerPointer", &PlayerActionRange::centerPointer).Required();
  d.Field("forwardPointer", &PlayerActionRange::forwardPointer).Required();
}

// Both pointers follow all the time, whichever is selected, so a change of setting finds the other
// one already in place.
void PlayerActionRange::Initialize(engine::SceneObject& followTarget) {
  centerPointer->Initialize(followTarget);
  forwardPointer->Initialize(followTarget);
}

bool PlayerActionRange::IsPickUpCenter() {
  const SystemDataRepository* settings =
      SystemDataRepository::IsNullInstance() ? nullptr : SystemDataRepository::Instance();
  return !settings || settings->IsPickUpCenter();
}

// Asks the setting at every call; hold on to the range, not to the returned pointer, or a change
// of setting goes unnoticed.
PlayerFollowPointer& PlayerActionRange::Pointer() const {
  return IsPickUpCenter() ? *centerPointer : *forwardPointer;
}

// ---- carrying ----

void PlayerPickUpLayer::Initialize(PlayerModelView& playerView) {
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(disposables, [this, view = engine::Ref<PlayerModelView>(&playerView)] {
    const PlayerModelView* v = view.Get();
    const engine::SceneObject* model = v ? v->Model() : nullptr;
    if (!model) return;
    const engine::Vec3 at = model->Position();
    // Only x and z come from the model. With the model at (4, 0.5, 2) and the layer at height 1.2,
    // the layer goes to (4, 1.2, 2), so carried objects do not bob with the character.
    Object().SetPosition({at.x, Object().Position().y, at.z});
  });
}

void PlayerPickUpPointGuide::Describe(engine::Describer<PlayerPickUpPointGuide>& d) {
  d.Field("gridHolder", &PlayerPickUpPointGuide::gridHolder).Required();
  d.Field("colorData", &PlayerPickUpPointGuide::colorData).Required();
}

void PlayerPickUpPointGuide::Initialize(PlayerActionRange& actionRange, PickUpLayer& pickUpLayer, Stage& stage) {
  gridHolder->Initialize();
  disposables.Clear();
  // The guide is kept up by two subscriptions: this one moves it to the action position every
  // frame, the next one changes its shape when carrying starts or stops.
  engine::rx::EveryUpdate().Subscribe(
      disposables, [this, range = engine::Ref<PlayerActionRange>(&actionRange),
                    layer = engine::Ref<PickUpLayer>(&pickUpLayer), st = engine::Ref<Stage>(&stage)] {
        PlayerActionRange* r = range.Get();
        PickUpLayer* l = layer.Get();
        Stage* s = st.Get();
        if (r && l && s) UpdateGridGuide(*s, r->Pointer().Object().Position(), *l);
      });
  // A turn of the carried group does not pass through here; whoever turns it must call
  // UpdateGuide.
  pickUpLayer.IsOnPickUp().AsObservable().DistinctUntilChanged().Subscribe(
      disposables, [this, layer = engine::Ref<PickUpLayer>(&pickUpLayer)](bool) {
        if (const PickUpLayer* l = layer.Get()) UpdateGuide(*l);
      });
}

void PlayerPickUpPointGuide::UpdateGuide(const PickUpLayer& pickUpLayer) {
  if (pickUpLayer.IsCarrying()) {
    PutDownGuide(pickUpLayer);
  } else {
    PickUpGuide();
  }
}

// ---- the object under the pointer, the object under the feet ----

void PlayerCursorAffecter::Initialize(Stage& stage, PlayerActionRange& actionRange) {
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(
      disposables, [this, st = engine::Ref<Stage>(&stage), range = engine::Ref<PlayerActionRange>(&actionRange)] {
        Stage* s = st.Get();
        const PlayerActionRange* r = range.Get();
        if (s && r) UpdateAffectCursor(s->MapInfo(), *r);
      });
}

// Finds the object under the action pointer and tells it, and the one before it, about the cursor.
// Objects that do not implement ICursorFitHandler count as none, and only implementing ones are
// remembered, so the cast of `prev` below cannot give null.
void PlayerCursorAffecter::UpdateAffectCursor(StageMapInfo& mapInfo, const PlayerActionRange& actionRange) {
  const engine::Vec2i cell = mapInfo.PosToOffset(actionRange.Pointer().Object().Position());
  FieldGameObject* placed = PlacedObjectAt(mapInfo, cell);
  FieldGameObject* handler = dynamic_cast<ICursorFitHandler*>(placed) ? placed : nullptr;
  FieldGameObject* prev = prevCursorHandler.Get();
  // Exit is sent once, when the pointer leaves, and before the new object's enter. Going from
  // object A to B gives A exit, B enter; going from A to an empty cell gives A exit alone.
  if (prev && prev != handler) dynamic_cast<ICursorFitHandler*>(prev)->OnCursorExit();
  // Sent every frame while the pointer stays on the object, not just on arrival, so OnCursorEnter
  // must bear repeated calls.
  if (handler) dynamic_cast<ICursorFitHandler*>(handler)->OnCursorEnter();
  prevCursorHandler = handler;
}

void PlayerFieldObjectShaker::Initialize(Stage& stage) {
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(disposables, [this, st = engine::Ref<Stage>(&stage)] {
    if (Stage* s = st.Get()) ShakeProc(s->MapInfo());
  });
}

// Works on the cell this component's object stands in, not on the action cell, so with the forward
// pointer the squeezed object and the one under the cursor can differ.
void PlayerFieldObjectShaker::ShakeProc(StageMapInfo& mapInfo) {
  FieldGameObject* placed = PlacedObjectAt(mapInfo, mapInfo.PosToOffset(Object().Position()));
  FieldGameObject* current = dynamic_cast<IShakeAnimation*>(placed) ? placed : nullptr;
  FieldGameObject* prev = prevShakeAnim.Get();
  // Expand comes once, on leaving; Contract below is repeated every frame the character stays on
  // the object.
  if (prev != current && prev) Shake(dynamic_cast<IShakeAnimation*>(prev), ShakeState::Expand);
  if (current) Shake(dynamic_cast<IShakeAnimation*>(current), ShakeState::Contract);
  prevShakeAnim = current;
}

void PlayerFieldObjectShaker::Shake(IShakeAnimation* shakeAnim, ShakeState state) {
  if (!shakeAnim) return;
  switch (state) {
    case ShakeState::Contract: shakeAnim->Contract(); break;
    case ShakeState::Expand: shakeAnim->Expand(); break;
    default: break;
  }
}

}  // namespace CorvatApp::Harvest
