/*
 * Runs a pooled roll from rent to return. The factory makes its pool when first needed, gives each
 * rented roll its rank and then calls SetUp, which wipes what the last use left behind. While the
 * roll is out, ice and meals decide how it looks and whether it answers to shaking and lifting.
 * DestroyPanel ends in DestroySelf, which hands the roll back through the factory pointer that
 * SetUpInstance stored.
 */
#include "framework/layers/fodderroll/field_fodder_roll_object.h"

#include "engine/scene/scene_object.h"
#include "framework/layers/hiteffect/struck_object.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

void FieldFodderRollObject::Describe(engine::Describer<FieldFodderRollObject>& d) {
  DescribePickupable(d);
  d.Field("rollRenderer", &FieldFodderRollObject::rollRenderer).Required();
  d.Field("dropShadow", &FieldFodderRollObject::dropShadow);
  d.Field("transformHolder", &FieldFodderRollObject::transformHolder).Required();
  d.Field("objectShaker", &FieldFodderRollObject::objectShaker);
  d.Field("hitEffectSpawner", &FieldFodderRollObject::hitEffectSpawner);
  d.Field("panelFader", &FieldFodderRollObject::panelFader);
  d.Field("structureData", &FieldFodderRollObject::structureData);
  d.Field("frozenPanelPrefab", &FieldFodderRollObject::frozenPanelPrefab);
}

// frozenPanel may stay null, so SetUp and Frost test it before use.
void FieldFodderRollObject::Initialize() {
  frozenPanel = StruckObject::MakeFrozenPanel(Object(), frozenPanelPrefab, frozenPanel);
}

void FieldFodderRollObject::SetUp() {
  disposables.Clear();
  // A tween stopped midway would leave its scale behind. The reset comes before the rank scale
  // below, which would be lost if the animator sat on the roll itself.
  if (TweenSequentialAnimator* a = Animator()) {
    a->StopTween();
    a->Object().SetLocalScale(engine::Vec3(1));
  }
  // Reads the rank, so Create must set it first: rank 3 gives a scale of 3 on each axis.
  Object().SetLocalScale(engine::Vec3(static_cast<float>(Rank())));
  if (objectShaker) objectShaker->SetUp();
  if (panelFader) panelFader->SetUp(alphaController.Get());
  if (frozenPanel) frozenPanel->SetUp();
  if (alphaController) alphaController->SetAlpha(DefaultAlpha);
  SetObstacleEnable(true);
  // Both states are written directly, because SetEatFlag and Frost return early when the value is
  // unchanged. The transform and the renderers are therefore set by hand below; a roll returned in
  // the middle of a meal would otherwise come back hidden.
  isOnEaten = false;
  freezeState = FreezeCondition::State::Default;
  transformHolder->SetStructureData(structureData);
  transformHolder->SetTransform(StructureDataHolder::StateDefault);
  SetRollVisible(true);
  isActive = true;
}

void FieldFodderRollObject::SetRollVisible(bool visible) {
  rollRenderer->SetEnabled(visible);
  if (dropShadow) dropShadow->SetEnabled(visible);
}

void FieldFodderRollObject::SetEatFlag(bool eaten) {
  if (eaten == isOnEaten) return;
  isOnEaten = eaten;
  SetRollVisible(!eaten);
}

void FieldFodderRollObject::Frost(FreezeCondition::State state) {
  if (state == freezeState) return;
  if (frozenPanel) frozenPanel->SetState(state);
  // Stored before the lines below, since IsFrozen reads it; any state but Default counts as
  // frozen. A half-eaten roll that freezes is shown again at alpha 0.5, and the thaw brings it
  // back to 1.
  freezeState = state;
  transformHolder->SetTransform(IsFrozen() ? StructureDataHolder::StateFrozen : StructureDataHolder::StateDefault);
  // Ice ends a meal, so the roll shows again.
  if (IsFrozen() && isOnEaten) SetEatFlag(false);
  if (alphaController) alphaController->SetAlpha(IsFrozen() ? FrostAlpha : DefaultAlpha);
}

void FieldFodderRollObject::Contract() {
  if (!IsFrozen() && !isOnEaten && objectShaker) objectShaker->Contract();
}

void FieldFodderRollObject::Expand() {
  if (!IsFrozen() && !isOnEaten && objectShaker) objectShaker->Expand();
}

void FieldFodderRollObject::OnPickUp() {
  if (IsFrozen()) return;
  FieldGameObjectPickupable::OnPickUp();
}

void FieldFodderRollObject::OnPutDown() {
  if (IsFrozen()) return;
  FieldGameObjectPickupable::OnPutDown();
}

// Only shows the strike, sized by the rank; none of the roll's own state changes here.
void FieldFodderRollObject::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i, engine::Vec3 affecterPos) {
  StruckObject::ShowHit(hitEffectSpawner.Get(), affecter.GimmickType(), Object().Position(), affecterPos, Rank(),
                        LavaEffectSE);
}

void FieldFodderRollObject::DestroyPanel() {
  if (TweenSequentialAnimator* a = Animator()) a->StopTween();
  if (!panelFader) {
    DestroySelf();
    return;
  }
  // The fade ends later, when the roll may be destroyed or already returned, so the callback holds
  // a Ref and checks both before it acts.
  engine::Ref<FieldFodderRollObject> self(this);
  panelFader->FadeOut([self] {
    if (FieldFodderRollObject* roll = self.Get(); roll && roll->IsActive()) roll->DestroySelf();
  });
}

void FieldFodderRollObject::DestroySelf() {
  disposables.Clear();
  // Inactive first: completing the fade must not return the roll a second time.
  isActive = false;
  // Ends a running fade before the return, so that its callback cannot fire once the roll is
  // rented and active again.
  if (panelFader) panelFader->Complete();
  if (rollFactory)
    rollFactory->Return(*this);
  else
    FieldGameObject::DestroySelf();
}

// ---- pool and factory ----

void FieldFodderRollObjectPool::SetUpInstance(FieldFodderRollObject& instance) {
  instance.SetRollFactory(factory);
  instance.Initialize();
}

void FieldFodderRollObjectFactory::Describe(engine::Describer<FieldFodderRollObjectFactory>& d) {
  d.Field("rollPoolPoint", &FieldFodderRollObjectFactory::rollPoolPoint);
  d.Field("prefab", &FieldFodderRollObjectFactory::prefab).Required();
}

void FieldFodderRollObjectFactory::Initialize() {
  pool = std::make_unique<FieldFodderRollObjectPool>(prefab, &Object(), rollPoolPoint, *this);
}

// The order is fixed: the pool must exist before the rent, and the rank must be in place before
// SetUp scales by it.
FieldGameObject* FieldFodderRollObjectFactory::Create(const FieldItemData*, int rank) {
  if (!pool) Initialize();
  FieldFodderRollObject& roll = pool->Rent();
  roll.SetRank(rank);
  roll.SetUp();
  return &roll;
}

// An object of another type, or one that arrives before the pool exists, is ignored.
void FieldFodderRollObjectFactory::Return(FieldGameObject& fieldObj) {
  if (auto* roll = dynamic_cast<FieldFodderRollObject*>(&fieldObj); roll && pool) pool->Return(roll);
}

}  // namespace CorvatApp::Harvest
