/*
 * Throws away carried groups put down at the dust box and moves its cage as the main player comes
 * and goes. SetUp stores the data of one play and starts a watch on every frame; CreateLayerData
 * writes the box's cell, and CreateField looks up the object there, which the watch needs before
 * it acts. Each frame UpdateCage passes the player's position and the box's state through CageStep
 * to Expand or Contract. A put-down goes from UpdateLayer to ThrowAway, which destroys the
 * objects, makes the box react and books the respawn.
 */
#include "framework/layers/dustbox/field_dust_box_layer.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/layers/dustbox/pick_up_carrier.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/players/player_list.h"
#include "framework/players/touch/touch_player.h"
#include "framework/presentation/tween_enum_names.h"
#include "framework/sound/se_player.h"
#include "framework/stage/game_data.h"
#include "framework/stage/helpers/sproutling_animation.h"

namespace CorvatApp::Harvest {

bool DustBoxFieldCreator::IsCreatable(const FieldItemData* item) const {
  return item && item->GetItemType() == ItemType::DustBox;
}

// ---- the box ----

void FieldDustBoxObject::Describe(engine::Describer<FieldDustBoxObject>& d) {
  DescribeBase(d);
  d.Field("cage", &FieldDustBoxObject::cage).Required();
  d.Field("defaultScale", &FieldDustBoxObject::defaultScale);
  d.Field("expandDuration", &FieldDustBoxObject::expandDuration);
  d.Field("expandScale", &FieldDustBoxObject::expandScale);
  d.Field("expandEase", &FieldDustBoxObject::expandEase);
  d.Field("contractDuration", &FieldDustBoxObject::contractDuration);
  d.Field("contractEase", &FieldDustBoxObject::contractEase);
  d.Field("punchScale", &FieldDustBoxObject::punchScale);
  d.Field("punchDuration", &FieldDustBoxObject::punchDuration);
  d.Field("punchVibrato", &FieldDustBoxObject::punchVibrato);
  d.Field("sproutlingAnimator", &FieldDustBoxObject::sproutlingAnimator);
  d.Field("onThrowAwayTexture", &FieldDustBoxObject::onThrowAwayTexture);
  d.Operation("OnCursorEnter", &FieldDustBoxObject::OnCursorEnter);
  d.Operation("OnCursorExit", &FieldDustBoxObject::OnCursorExit);
}

void FieldDustBoxObject::OnStart() {
  if (SproutlingAnimation* a = sproutlingAnimator.Get()) a->Initialize();
}

// The tween and subscription callbacks capture this, so both are stopped before the object goes.
void FieldDustBoxObject::OnDestroy() {
  tweener_.Kill();
  disposables.Clear();
}

// No completion callback is set, so the state stays Expand once the cage is open; OnCursorExit and
// CageStep rely on that to know there is something to close.
void FieldDustBoxObject::Expand() {
  state_ = State::Expand;
  // A closing tween left running would later set Default on an open cage, and CageStep would then
  // expand it again, sound included.
  tweener_.Kill();
  if (engine::SceneObject* c = cage.Get())
    tweener_ = engine::tween::Scale(*c, expandScale, expandDuration).SetEase(expandEase);
  SEPlayer::Play(ExpandSE);
}

void FieldDustBoxObject::Contract() {
  state_ = State::Contract;
  tweener_.Kill();
  engine::SceneObject* c = cage.Get();
  // Without a cage no tween will report completion, so the state goes to Default at once.
  if (!c) {
    state_ = State::Default;
    return;
  }
  tweener_ = engine::tween::Scale(*c, defaultScale, contractDuration)
                 .SetEase(contractEase)
                 .SetOwner(engine::Ref<engine::EngineObject>(this))
                 .OnComplete([this] { state_ = State::Default; });
}

void FieldDustBoxObject::Shake() {
  state_ = State::Shake;
  tweener_.Kill();
  if (engine::SceneObject* c = cage.Get()) {
    // The shake may catch the cage part open, say at x 30 between 25 and 37.5, so it is put back
    // before the punch starts.
    c->SetLocalScale(defaultScale);
    tweener_ = engine::tween::PunchScale(*c, punchScale, punchDuration, punchVibrato, 1)
                   .SetOwner(engine::Ref<engine::EngineObject>(this))
                   .OnComplete([this] { state_ = State::Default; });
  } else {
    state_ = State::Default;
  }
  SEPlayer::Play(ThrowAwaySE);
}

void FieldDustBoxObject::OnThrowAway() {
  // Drops the subscription of an earlier throw-away, whose callback could otherwise put the
  // default face back during the new one.
  disposables.Clear();
  SproutlingAnimation* creature = sproutlingAnimator.Get();
  if (creature && creature->IsInitialized()) {
    if (MeshTextureChanger* face = creature->FaceChanger(); face && onThrowAwayTexture)
      face->ChangeTexture(onThrowAwayTexture);
    creature->PlayAsObservable(DustboxThrowAray, 0).Subscribe(disposables, [this] {
      SproutlingAnimation* a = sproutlingAnimator.Get();
      if (!a) return;
      if (MeshTextureChanger* face = a->FaceChanger()) face->ChangeDefaultTexture();
      a->Play(DustboxIdle, 0);
    });
  }
  Shake();
}

void FieldDustBoxObject::OnCursorEnter() {
  // Refused while already open, which would replay the sound, and during a shake, which would be
  // cut short.
  if (state_ == State::Default || state_ == State::Contract) Expand();
}

void FieldDustBoxObject::OnCursorExit() {
  if (state_ == State::Expand) Contract();
}

// ---- the layer ----

void FieldDustBoxLayer::Describe(engine::Describer<FieldDustBoxLayer>& d) {
  d.Field("dustboxCreator", &FieldDustBoxLayer::dustboxCreator).Required();
  d.Field("playableArea", &FieldDustBoxLayer::playableArea).Required();
}

void FieldDustBoxLayer::Initialize() {
  if (DustBoxFieldCreator* c = dustboxCreator.Get()) c->Initialize();
}

void FieldDustBoxLayer::SetUp(GameData& gameData, StageMapInfo& mapInfo, std::span<FieldLayerBase* const> layers,
                              const PlayerList* playerList) {
  disposables.Clear();
  gameData_ = &gameData;
  mapInfo_ = &mapInfo;
  // Only the pointers are copied, so the layers must outlive the play; the span need not.
  layers_.assign(layers.begin(), layers.end());
  playerList_ = playerList;
  // Stays null until CreateField, and the filter below holds UpdateCage back until then.
  dustBoxObj_ = nullptr;
  dustBoxOffset_ = mapInfo.RawStageData() ? mapInfo.RawStageData()->dustBoxOffset : engine::Vec2i{0, 0};
  if (DustBoxFieldCreator* c = dustboxCreator.Get()) c->SetUp(gameData, mapInfo);
  engine::rx::EveryUpdate()
      .Where([this](engine::rx::Unit) {
        return gameData_ && gameData_->Mode().Value() == GameMode::Playing && dustBoxObj_.Get();
      })
      .Subscribe(disposables, [this] { UpdateCage(); });
}

// Decides from its arguments alone. Carrying a group over the area at Default gives Expand; on the
// next frame the state is Expand and the answer None, so tween and sound start once. Moving on
// over the harvest area then gives Contract.
FieldDustBoxLayer::CageAction FieldDustBoxLayer::CageStep(bool carrying, bool inArea, bool overHarvest,
                                                          FieldDustBoxObject::State state) {
  using State = FieldDustBoxObject::State;
  if (carrying && inArea && !overHarvest) {
    return state == State::Default || state == State::Contract ? CageAction::Expand : CageAction::None;
  }
  return state == State::Expand ? CageAction::Contract : CageAction::None;
}

void FieldDustBoxLayer::UpdateCage() {
  FieldDustBoxObject* box = dustBoxObj_.Get();
  if (!box || !mapInfo_) return;
  // A missing list, a missing main player and a player that is no carrier all end as null; the
  // flags then stay false, so an open cage closes.
  const auto* carrier = dynamic_cast<const IPickUpCarrier*>(playerList_ ? playerList_->Main() : nullptr);
  bool carrying = false, inArea = false, overHarvest = false;
  if (carrier) {
    const engine::Vec3 pos = carrier->TouchPlayerPosition();
    carrying = carrier->IsOnPickUp();
    inArea = IsDustBoxArea(mapInfo_->PosToOffset(pos));
    FieldPlayableArea* area = playableArea.Get();
    overHarvest = area && area->IsOnFieldHarvestArea(pos);
  }
  switch (CageStep(carrying, inArea, overHarvest, box->CurrentState())) {
    case CageAction::Expand: box->Expand(); break;
    case CageAction::Contract: box->Contract(); break;
    case CageAction::None: break;
  }
}

void FieldDustBoxLayer::CreateLayerData() {
  if (!mapInfo_ || !mapInfo_->RawStageData()) return;
  const StageData::MapData& stageMap = mapInfo_->RawStageData()->mapData;
  const engine::Vec2i at = dustBoxOffset_;
  if (!stageMap.IsOnMap(at)) {
    engine::Log::Error("dust box: the stage's dust-box cell ({}, {}) lies off its map", at.x, at.y);
    return;
  }
  mapInfo_->FieldDataMap().SetData(
      at, std::make_shared<FieldCellData>(stageMap.Item(at).itemData, FieldCellData::RankMin, at.x, at.y));
}

void FieldDustBoxLayer::CreateField(bool isAnimation) {
  // The creator runs first, because the lookup below expects the box's object to be on the object
  // map already.
  if (DustBoxFieldCreator* c = dustboxCreator.Get()) c->CreateField(isAnimation);
  dustBoxObj_ = nullptr;
  if (!mapInfo_) return;
  // GetCell takes the row first, so y comes before x. Any other kind of object casts to null and
  // leaves the box unset.
  if (const FieldGameObjectDataPtr& data = mapInfo_->FieldObjMap().GetCell(dustBoxOffset_.y, dustBoxOffset_.x))
    dustBoxObj_ = dynamic_cast<FieldDustBoxObject*>(data->FieldObject());
}

bool FieldDustBoxLayer::IsDustBoxArea(engine::Vec2i offset) const {
  // Both tests allow a distance of one cell: with the box at (4, 2), cell (5, 3) is inside and (6,
  // 2) is not.
  return std::abs(offset.x - dustBoxOffset_.x) <= 1 && std::abs(offset.y - dustBoxOffset_.y) < 2;
}

// The put-down offset is not read, so the caller decides whether the group landed on the box.
void FieldDustBoxLayer::UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i) {
  std::vector<FieldGameObjectDataPtr> carried;
  carried.reserve(pickUpData.BindData.size());
  for (const PickUpBindData& bind : pickUpData.BindData)
    carried.push_back(bind.ObjData);
  ThrowAway(carried, pickUpData.LinkedData);
}

void FieldDustBoxLayer::ThrowAway(std::span<const FieldGameObjectDataPtr> carriedObjects,
                                  const LinkedFieldCellData& carriedGroup) {
  for (const FieldGameObjectDataPtr& record : carriedObjects) {
    if (record) record->DestroyGameObj();
  }
  if (FieldDustBoxObject* box = dustBoxObj_.Get()) box->OnThrowAway();
  const FieldItemData* item = carriedGroup.Item();
  if (!item) return;
  for (FieldLayerBase* layer : layers_) {
    if (!layer || !layer->IsTypeEqual(item->GetItemType())) continue;
    if (auto* reserver = dynamic_cast<IRespawnReserver*>(layer)) reserver->ReserveRespawn(carriedGroup.Cells());
    // Stops at the first layer of the type even if it cannot reserve, so the cells are not booked
    // twice.
    return;
  }
}

}  // namespace CorvatApp::Harvest
