/*
 * Shows a farm animal's state through a balloon and effects, and throws its produce at harvest.
 * AnimalEmotionIconView follows the animal's state and switches the particles and the stun view,
 * while the balloon is opened by the animal itself. A touch on the balloon leads to the animal's
 * Harvest, which hands the records to FieldAnimalItemSpawner. SetUp comes first: without it the
 * balloon has no owner and the spawner throws nothing.
 */
#include "framework/gimmicks/animal/animal_emotion_icon_view.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/content/database.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/items/field_item_data.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/harvest/map_item_thrower.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/orders/game_order_data.h"

namespace CorvatApp::Harvest {

using State = FieldAnimal::AnimalState;

namespace {

// The produce's icon, named by its kind.
const engine::Sprite* ProduceIcon(const FieldItemData* item) {
  // Null when the item, its type, the icon name or the asset is absent, so a caller gets an empty
  // icon instead of a failed load.
  const FieldItemTypeData* type = item ? item->TypeData() : nullptr;
  if (!type || type->icon.empty()) return nullptr;
  engine::ContentDatabase& db = engine::ContentDatabase::Current();
  return db.HasAsset(type->icon) ? db.Load<engine::Sprite>(type->icon) : nullptr;
}

}  // namespace

// ---- balloon ----

void AnimalBaloonIcon::Describe(engine::Describer<AnimalBaloonIcon>& d) {
  d.Field("iconRenderer", &AnimalBaloonIcon::iconRenderer).Required();
  d.Field("baseIconScale", &AnimalBaloonIcon::baseIconScale);
}

void AnimalBaloonIcon::SetUp(FieldAnimal& animal) {
  owner = &animal;
  Object().SetLocalPosition(engine::Vec3(0));
  SetSize(1);
}

void AnimalBaloonIcon::SetSize(float size) {
  iconRenderer->Object().SetLocalScale({baseIconScale.x * size, baseIconScale.y * size, 0});
}

void AnimalBaloonIcon::SetIcon(const engine::Sprite* icon) {
  iconRenderer->SetSprite(icon);
}

void AnimalBaloonIcon::HarvestByTouch(Stage& stage, int gamePlayerID) {
  FieldAnimal* animal = owner.Get();
  // A balloon is only up while the produce is ready; a touch in the frame it goes takes nothing.
  if (!animal || !animal->IsHarvestable()) return;
  // The cast gives null for a missing layer or one of another type; then nothing is harvested and
  // the produce stays with the animal.
  auto* layer = dynamic_cast<FieldAnimalLayer*>(stage.GetLayer(ItemType::AnimalSpawned));
  if (HarvestItemThrower* thrower = layer ? layer->Thrower() : nullptr) animal->Harvest(*thrower, gamePlayerID);
}

// ---- emotion icons ----

void AnimalEmotionIconView::Describe(engine::Describer<AnimalEmotionIconView>& d) {
  d.Field("iconWindow", &AnimalEmotionIconView::iconWindow).Required();
  d.Field("lockOnParticle", &AnimalEmotionIconView::lockOnParticle);
  d.Field("harvestableParticle", &AnimalEmotionIconView::harvestableParticle);
  d.Field("sleepParticle", &AnimalEmotionIconView::sleepParticle);
  d.Field("stunView", &AnimalEmotionIconView::stunView);
  d.Field("additionalIconSize", &AnimalEmotionIconView::additionalIconSize);
}

void AnimalEmotionIconView::SetUp(FieldAnimal& animal, const FieldItemData* itemData) {
  // Drops the subscription of an earlier SetUp, or each state would be applied twice.
  disposables.Clear();
  iconWindow->SetUp(animal);
  iconWindow->SetIcon(ProduceIcon(itemData));
  if (stunView) stunView->Spawn();
  animal.State().AsObservable().DistinctUntilChanged().Subscribe(disposables, [this](State s) { Apply(s); });
}

void AnimalEmotionIconView::SetStunView(bool visible) {
  if (engine::SceneObject* view = stunView ? stunView->SpawnedObj() : nullptr) view->SetActive(visible);
}

void AnimalEmotionIconView::AllOff() {
  for (ParticleSpawner* p : {lockOnParticle.Get(), harvestableParticle.Get(), sleepParticle.Get()}) {
    if (p) p->Stop();
  }
  // The particles and the stun view are optional, but the balloon window is a required field and
  // is used without a check.
  SetIconWindowDeactive();
  SetStunView(false);
}

// Effects carry over from state to state unless a case stops them: the lock-on particle runs
// through LockOn and ends at OnReward, or through AllOff when the animal falls back to Idle.
// Harvestable leaves the balloon alone, because FieldAnimalCommon opens it with the right size.
void AnimalEmotionIconView::Apply(State s) {
  switch (s) {
    case State::Idle:
    case State::Walk: AllOff(); break;
    // Changes nothing, as the lock-on is not settled yet and may still fall back to Idle.
    case State::OnTargetFound: break;
    case State::LockOn:
      if (lockOnParticle) lockOnParticle->Play();
      break;
    case State::OnReward:
      if (lockOnParticle) lockOnParticle->Stop();
      break;
    case State::Harvestable:
      if (harvestableParticle) harvestableParticle->Play();
      break;
    case State::Sleep:
      if (harvestableParticle) harvestableParticle->Stop();
      if (sleepParticle) sleepParticle->Play();
      break;
    case State::Stun:
      AllOff();
      SetStunView(true);
      break;
  }
}

// Caps the rank above but not below, so a rank under RankMin would shrink the balloon. With the
// default step of 0.25, rank 3 gives 0.25 * 2 + 1 = 1.5, and rank 6 counts as 4 and gives 1.75.
float AnimalEmotionIconView::IconSize(int rank) const {
  const int r = std::min(rank, MaxIconRank);
  return additionalIconSize * static_cast<float>(r - FieldCellData::RankMin) + 1;
}

void AnimalEmotionIconView::SetIconWindowActive(int rank) {
  iconWindow->SetSize(IconSize(rank));
  iconWindow->Object().SetActive(true);
}

void AnimalEmotionIconView::SetIconWindowDeactive() {
  iconWindow->Object().SetActive(false);
}

bool AnimalEmotionIconView::IsIconWindowActive() const {
  return iconWindow->Object().ActiveSelf();
}

// ---- produce throw ----

void FieldAnimalItemSpawner::Describe(engine::Describer<FieldAnimalItemSpawner>& d) {
  d.Field("spawnItemData", &FieldAnimalItemSpawner::spawnItemData).Required();
  d.Field("spawnOffset", &FieldAnimalItemSpawner::spawnOffset);
  d.Field("spawnRotation", &FieldAnimalItemSpawner::spawnRotation);
}

void FieldAnimalItemSpawner::SetUp(GameData& data) {
  // Ends a throw series still running from the play before.
  disposables.Clear();
  gameData = &data;
}

void FieldAnimalItemSpawner::Spawn(HarvestItemThrower& thrower, std::deque<HarvestItemPtr> harvestData, int playerID) {
  if (harvestData.empty() || !gameData) return;
  // The copy is taken before harvestData is moved into the queue, so the order data sees the whole
  // batch before the first icon flies.
  const std::vector<HarvestItemPtr> batch(harvestData.begin(), harvestData.end());
  gameData->Order().PreHarvestProc(batch);
  // Shared, because throwOne is copied into the timer subscription and the copies must take from
  // one queue. Each Spawn has its own, so two series do not mix.
  auto queue = std::make_shared<std::deque<HarvestItemPtr>>(std::move(harvestData));
  engine::Ref<HarvestItemThrower> throwerRef(&thrower);
  auto throwOne = [this, queue, throwerRef, playerID] {
    HarvestItemThrower* t = throwerRef.Get();
    if (queue->empty() || !t) return;
    const HarvestItemPtr record = queue->front();
    queue->pop_front();
    FieldThrowObject& icon = t->Pool().Rent();
    icon.SetIcon(ProduceIcon(spawnItemData));
    const float rank = static_cast<float>(record->rank);
    icon.Object().SetParent(&t->Object(), true);
    // Higher ranks start further out and larger: with the default offset, rank 2 starts 0.3 above
    // the animal at scale 2.
    icon.Object().SetPosition(Object().Position() + spawnOffset * rank);
    icon.Object().SetLocalRotation(engine::EulerToQuat(spawnRotation));
    icon.Object().SetLocalScale(engine::Vec3(rank));
    icon.SpawnAnimation();
    // The player is written into the record before the thrower gets it.
    record->playerID = playerID;
    t->Throw(icon, record);
  };
  // The first at once, the rest one interval apart.
  throwOne();
  // A single record needs no timer.
  if (queue->empty()) return;
  // Three records fly at 0, 0.08 and 0.16 s; the tick after that finds the queue empty and ends
  // the series. SetUp and OnDestroy also end it.
  engine::rx::Interval(MapItemThrower::ThrowInterval)
      .TakeWhile([queue](std::int64_t) { return !queue->empty(); })
      .Subscribe(disposables, [throwOne](std::int64_t) { throwOne(); });
}

}  // namespace CorvatApp::Harvest
