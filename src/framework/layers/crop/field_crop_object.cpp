/*
 * Shows crop blocks with scene objects that are rented, reset and returned instead of being made
 * anew each time. The factory looks up the structure record of an item, rents an object from the
 * pool, gives it its rank and then sets it up, in that order. While the object is in use, its
 * freeze state decides the pose, the transparency and the particles, and whether pick-up and
 * shaking have any effect. Removal runs from the hide animation to the return of the tiles and
 * then of the object itself, so set-up has to undo whatever the previous use left behind.
 */
#include "framework/layers/crop/field_crop_object.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/hiteffect/struck_object.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {

// Null for a null item and for type data of another class; SetPanel then falls back to
// CropFrameType::None.
const FieldItemCropType* KindOf(const FieldItemCrop* item) {
  return item ? dynamic_cast<const FieldItemCropType*>(item->TypeData()) : nullptr;
}

}  // namespace

// ---- structure records ----

FieldItemStructureData::Record StructureDataHolder::GetRecord(const std::string& label) const {
  if (structureData) {
    if (const FieldItemStructureData::Record* r = structureData->GetRecord(label)) return *r;
  }
  // With no data or no such label the scale is zero, so SetTransform shrinks the picture to
  // nothing instead of leaving the previous pose.
  FieldItemStructureData::Record zero;
  zero.stateLabel = label;
  zero.position = engine::Vec3(0);
  zero.rotation = engine::Quat(0, 0, 0, 0);
  zero.scale = engine::Vec3(0);
  return zero;
}

void StructureDataHolder::SetTransform(const std::string& label) {
  const FieldItemStructureData::Record r = GetRecord(label);
  engine::SceneObject& o = Object();
  o.SetLocalPosition(r.position);
  o.SetLocalRotation(r.rotation);
  o.SetLocalScale(r.scale);
}

// ---- planter tiles ----

void FieldCropPanelHolder::Describe(engine::Describer<FieldCropPanelHolder>& d) {
  FieldGameObjectPanelHolder::Describe(d);
  d.Field("fader", &FieldCropPanelHolder::fader);
}

void FieldCropPanelHolder::SetUp() {
  FieldGameObjectPanelHolder::SetUp();
  // The fader gets this holder after the base set-up, and ToOpaque undoes the translucency that a
  // pick-up may have left from an earlier use.
  if (fader) fader->SetUp(this);
  ToOpaque();
}

void FieldCropPanelHolder::ReturnPanels() {
  // A fade still under way is completed while the holder still has its panels, before the base
  // class gives them back.
  if (fader) fader->Complete();
  FieldGameObjectPanelHolder::ReturnPanels();
}

void FieldCropPanelHolder::StartFadeOut() {
  if (fader) fader->FadeOut();
}

void FieldCropPanelHolder::SetPanel(engine::Vec2i offset, CropFrameType frameType, PanelEdge edge) {
  // Offsets are counted from the corner of the block: with a panel size of 3, (2, 0) is accepted
  // while (3, 0) and (-1, 0) are ignored. Panel takes the row first, hence y before x.
  if (offset.x >= PanelSize() || offset.y >= PanelSize() || offset.x < 0 || offset.y < 0) return;
  FieldGameObjectPanel* panel = Panel(offset.y, offset.x);
  if (!panel) return;
  const PanelEdgeIconDataHolder* icons = PanelEdgeIconDataHolder::Instance();
  panel->UpdatePanel(icons ? icons->GetCropPanel(frameType, edge) : nullptr, edge);
}

// ---- the crop object ----

void FieldCropObjectHarvestable::Describe(engine::Describer<FieldCropObjectHarvestable>& d) {
  DescribePickupable(d);
  // The required references are used below without a null test; the optional ones are tested first
  // or passed on as they are.
  d.Field("rootParent", &FieldCropObjectHarvestable::rootParent).Required();
  d.Field("cropRenderer", &FieldCropObjectHarvestable::cropRenderer).Required();
  d.Field("dropShadowRenderer", &FieldCropObjectHarvestable::dropShadowRenderer);
  d.Field("harvestableParticle", &FieldCropObjectHarvestable::harvestableParticle);
  d.Field("noticeParticle", &FieldCropObjectHarvestable::noticeParticle);
  d.Field("transformHolder", &FieldCropObjectHarvestable::transformHolder).Required();
  d.Field("objectShaker", &FieldCropObjectHarvestable::objectShaker);
  d.Field("cropPanelHolder", &FieldCropObjectHarvestable::cropPanelHolder).Required();
  d.Field("hitEffectSpawner", &FieldCropObjectHarvestable::hitEffectSpawner);
  d.Field("frozenPanelPrefab", &FieldCropObjectHarvestable::frozenPanelPrefab);
}

// The effect holder may be null, which leaves the particles without a pool, but GetThrowObject
// uses the icon holder untested.
void FieldCropObjectHarvestable::SetPools(FieldCropObjectFactory* factory, GameEffectPoolHolder* effects,
                                          FieldThrowObjectPoolHolder* icons) {
  cropFactory = factory;
  effectPoolHolder = effects;
  throwObjPoolHolder = icons;
}

void FieldCropObjectHarvestable::Initialize() {
  frozenPanel = StruckObject::MakeFrozenPanel(Object(), frozenPanelPrefab, frozenPanel);
}

void FieldCropObjectHarvestable::Dispose() {
  disposable.Clear();
}

void FieldCropObjectHarvestable::SetUp(const FieldItemStructureData* record, const FieldItemCrop* item) {
  // Drops a pending Hide subscription first, or its callback could return the object to the pool
  // while it is in use again.
  Dispose();
  if (TweenSequentialAnimator* a = Animator()) {
    a->StopTween();
    a->Object().SetLocalScale(engine::Vec3(1));
  }
  Object().SetLocalScale(engine::Vec3(1));
  // The rank scales the root, not the object: rank 3 gives the object scale 1 and the root scale
  // 3. SetRank must therefore run before SetUp.
  rootParent->SetLocalScale(engine::Vec3(static_cast<float>(Rank())));
  if (objectShaker) objectShaker->SetUp();
  SetObstacleEnable(true);
  cropPanelHolder->CreatePanels(Rank());
  cropPanelHolder->SetUp();
  itemData = item;
  if (alphaController) alphaController->SetAlpha(DefaultAlpha);
  // Assigned directly because Frost would return early on an unchanged state; SetUpEffect resets
  // the ice panel itself.
  freezeState = FreezeCondition::State::Default;
  transformHolder->SetStructureData(record);
  transformHolder->SetTransform(StructureDataHolder::StateDefault);
  cropRenderer->SetSprite(record ? record->Icon() : nullptr);
  SetCropVisible(true);
  SetUpEffect();
  UpdateEffect();
}

void FieldCropObjectHarvestable::SetCropVisible(bool visible) {
  cropRenderer->SetEnabled(visible);
  if (dropShadowRenderer) dropShadowRenderer->SetEnabled(visible);
}

void FieldCropObjectHarvestable::SetUpEffect() {
  if (frozenPanel) frozenPanel->SetUp();
  // Withered crops and null items need no particles. For the others, a spawner receives its pool
  // only if the stage of the item calls for it, and this has to precede UpdateEffect, which starts
  // it.
  if (!itemData || itemData->IsWithered()) return;
  GameEffectPoolHolder* effects = effectPoolHolder.Get();
  PreloadParticleEffectPoolHolder* particles = effects ? effects->ParticlePool() : nullptr;
  if (!particles) return;
  if (itemData->IsHarvestable() && harvestableParticle)
    harvestableParticle->SetPool(particles->GetPool(harvestableParticle->GetPrefab()));
  if (itemData->IsNoticeStage() && noticeParticle)
    noticeParticle->SetPool(particles->GetPool(noticeParticle->GetPrefab()));
}

void FieldCropObjectHarvestable::UpdateEffect() {
  if (!itemData || itemData->IsWithered()) return;
  if (IsFrozen()) {
    if (harvestableParticle) harvestableParticle->Stop();
    if (noticeParticle) noticeParticle->Stop();
    return;
  }
  if (harvestableParticle && itemData->IsHarvestable()) harvestableParticle->Play();
  if (noticeParticle && itemData->IsNoticeStage()) noticeParticle->Play();
}

void FieldCropObjectHarvestable::Frost(FreezeCondition::State state) {
  // Repeating the current state costs nothing. A change between two states other than Default
  // still reaches the ice panel, though pose and alpha stay the same.
  if (state == freezeState) return;
  if (frozenPanel) frozenPanel->SetState(state);
  // IsFrozen reads this field, so it must be set before the pose, the alpha and the particles are
  // chosen.
  freezeState = state;
  transformHolder->SetTransform(IsFrozen() ? StructureDataHolder::StateFrozen : StructureDataHolder::StateDefault);
  if (alphaController) alphaController->SetAlpha(IsFrozen() ? FrostAlpha : DefaultAlpha);
  UpdateEffect();
}

void FieldCropObjectHarvestable::OnThrow() {
  if (objectShaker) objectShaker->ResetShakeTweener();
  SetCropVisible(false);
}

FieldThrowObject& FieldCropObjectHarvestable::GetThrowObject() {
  FieldThrowObject& icon = throwObjPoolHolder->Rent();
  const FieldItemStructureData* record = transformHolder->StructureData();
  icon.SetIcon(record ? record->Icon() : cropRenderer->GetSprite());
  engine::SceneObject& sprite = cropRenderer->Object();
  // The icon starts exactly where the picture is, but takes its size from the root, so a rank 2
  // block throws an icon of scale 2.
  icon.Object().SetPosition(sprite.Position());
  icon.Object().SetLocalRotation(sprite.LocalRotation());
  icon.Object().SetLocalScale(rootParent->LocalScale());
  return icon;
}

void FieldCropObjectHarvestable::DestroyPanel() {
  if (TweenSequentialAnimator* a = Animator()) a->StopTween();
  cropPanelHolder->StartFadeOut();
  // Clearing before the new subscription leaves at most one pending Hide callback, even if
  // DestroyPanel is called twice.
  Dispose();
  TweenSequentialAnimator* a = Animator();
  // Without an animator there is nothing to wait for, so the object goes at once.
  if (!a) {
    DestroySelf();
    return;
  }
  a->PlayAsObservable("Hide").First().Subscribe(disposable, [this](const engine::tween::Tween&) { DestroySelf(); });
}

void FieldCropObjectHarvestable::DestroySelf() {
  Dispose();
  // The tiles go back and the particles stop before the object does, since the factory may rent it
  // out again afterwards. An object without a factory is left to the base class.
  cropPanelHolder->ReturnPanels();
  if (harvestableParticle) harvestableParticle->Stop();
  if (noticeParticle) noticeParticle->Stop();
  if (cropFactory)
    cropFactory->Return(*this);
  else
    FieldGameObject::DestroySelf();
}

void FieldCropObjectHarvestable::OnPickUp() {
  if (IsFrozen()) return;
  cropPanelHolder->ToTranslucent();
  FieldGameObjectPickupable::OnPickUp();
}

void FieldCropObjectHarvestable::OnPutDown() {
  // Comes before the frozen test, so the tiles turn back even when the rest of the put-down is
  // skipped.
  cropPanelHolder->Object().SetLocalRotation(FieldGameObjectPanel::DefaultRotation);
  if (IsFrozen()) return;
  cropPanelHolder->ToOpaque();
  FieldGameObjectPickupable::OnPutDown();
}

void FieldCropObjectHarvestable::OnRotate(int rotAngle) {
  engine::SceneObject& panels = cropPanelHolder->Object();
  // Turns add up: two calls with 90 leave the tiles at 180 until OnPutDown resets them. The crop
  // picture itself is not turned.
  panels.SetLocalRotation(engine::EulerToQuat({0, static_cast<float>(rotAngle), 0}) * panels.LocalRotation());
}

void FieldCropObjectHarvestable::SetPanel(engine::Vec2i offset, PanelEdge edge) {
  const FieldItemCropType* kind = KindOf(itemData);
  cropPanelHolder->SetPanel(offset, kind ? kind->frameType : CropFrameType::None, edge);
}

void FieldCropObjectHarvestable::Contract() {
  if (!IsFrozen() && objectShaker) objectShaker->Contract();
}

void FieldCropObjectHarvestable::Expand() {
  if (!IsFrozen() && objectShaker) objectShaker->Expand();
}

void FieldCropObjectHarvestable::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i,
                                              engine::Vec3 affecterPos) {
  // The hit is shown for the whole block, at its position and with its rank, so the struck offset
  // is not used.
  StruckObject::ShowHit(hitEffectSpawner.Get(), affecter.GimmickType(), Object().Position(), affecterPos, Rank(),
                        LavaEffectSE);
}

// ---- pool and factory ----

void FieldCropObjectPool::SetUpInstance(FieldCropObjectHarvestable& instance) {
  // A crop layer made from its template names no holder: the stage's own serves.
  instance.SetPools(factory, effectPoolHolder ? effectPoolHolder : GameEffectPoolHolder::Instance(),
                    throwObjPoolHolder);
  instance.Initialize();
}

void FieldCropObjectFactory::Describe(engine::Describer<FieldCropObjectFactory>& d) {
  d.Field("cropPoolPoint", &FieldCropObjectFactory::cropPoolPoint);
  d.Field("effectPoolHolder", &FieldCropObjectFactory::effectPoolHolder);
  d.Field("prefab", &FieldCropObjectFactory::prefab).Required();
  d.Field("cropDataList", &FieldCropObjectFactory::cropDataList).Required();
  d.Field("throwObjPool", &FieldCropObjectFactory::throwObjPool).Required();
}

void FieldCropObjectFactory::Initialize() {
  pool = std::make_unique<FieldCropObjectPool>(prefab, &Object(), cropPoolPoint, *this, effectPoolHolder.Get(),
                                               throwObjPool.Get());
  dictionary.clear();
  // Without a list the pool still exists, but Create throws for an item until Register has added
  // its record.
  if (!cropDataList) return;
  for (const FieldItemStructureData* record : cropDataList->StructureDataList()) {
    if (record) Register(*record);
  }
}

void FieldCropObjectFactory::Register(const FieldItemStructureData& record) {
  // emplace keeps the first entry, so an item listed by two records stays with the one registered
  // first.
  for (const FieldItemData* item : record.Items())
    dictionary.emplace(item, &record);
}

FieldGameObject* FieldCropObjectFactory::Create(const FieldItemData* item, int rank) {
  const auto found = dictionary.find(item);
  if (found == dictionary.end()) throw std::logic_error("no structure record for a crop item");
  if (!pool) Initialize();
  FieldCropObjectHarvestable& obj = pool->Rent();
  obj.SetRank(rank);
  // An item that is not a FieldItemCrop becomes null here; the object then shows its picture but
  // no particles, and its tiles get no frame type.
  obj.SetUp(found->second, dynamic_cast<const FieldItemCrop*>(item));
  return &obj;
}

void FieldCropObjectFactory::Return(FieldGameObject& fieldObj) {
  // Objects of another class are ignored, as is any return before the pool exists.
  if (auto* crop = dynamic_cast<FieldCropObjectHarvestable*>(&fieldObj); crop && pool) pool->Return(crop);
}

}  // namespace CorvatApp::Harvest
