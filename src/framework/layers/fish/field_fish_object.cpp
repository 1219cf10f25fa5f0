/*
 * Rents, dresses, animates and recycles the objects that show tanks. The factory rents one, sets
 * its rank and sets it up as a fish or as an empty pen; the setters then switch flags and particle
 * effects, and the per-frame update works out the shadow from them. DestroyPanel plays a hiding
 * tween that ends in DestroySelf, which hands the object back to the factory. Since objects are
 * reused, state changed during play must be undone in ResetObject or the set-up methods at the
 * next rent.
 */
#include "framework/layers/fish/field_fish_object.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/panels/panel_edge_icon_data.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/hiteffect/struck_object.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/effects/game_effect_pool_holder.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

// ---- swimming fish ----

void FieldFishParticleEffect::Describe(engine::Describer<FieldFishParticleEffect>& d) {
  d.Field("particles", &ParticleSyncSimulater::particles);
  d.Field("unsyncSimulateStartTime", &ParticleSyncSimulater::unsyncSimulateStartTime);
}

// Despite the name, what is shared is a sprite: the systems all get the same pointer, and empty
// references in the list are skipped.
void FieldFishParticleEffect::SetSharedMaterial(const engine::Sprite* material) {
  for (const auto& system : particles) {
    if (engine::anim::ParticleSystem* p = system.Get()) p->sprite = material;
  }
}

// ---- water tiles ----

void FieldFishPanelHolder::Describe(engine::Describer<FieldFishPanelHolder>& d) {
  FieldGameObjectPanelHolder::Describe(d);
  d.Field("fader", &FieldFishPanelHolder::fader);
}

// Turns time into a position in the pattern, which repeats without end. At 0.6 s the division
// gives about 3.6, so step is 3 and the fourth entry is used.
int FieldFishPanelHolder::WaterIndexAt(double gameTime) {
  const auto& pattern = PanelEdgeIconDataHolder::PensIndexPattern;
  const auto step = static_cast<long long>(std::floor(gameTime / UpdateInterval));
  const auto n = static_cast<long long>(pattern.size());
  // The extra "+ n" keeps the index in range for negative steps: C++ gives -1 % n == -1, which
  // becomes n - 1, the last entry.
  return pattern[static_cast<std::size_t>(((step % n) + n) % n)];
}

void FieldFishPanelHolder::SetUp() {
  FieldGameObjectPanelHolder::SetUp();
  // Frost may have stopped the water and OnPickUp may have left the panels translucent in an
  // earlier use, so both are put back here.
  IsUpdateWarter = true;
  if (fader) fader->SetUp(this);
  ToOpaque();
}

void FieldFishPanelHolder::ReturnPanels() {
  // A running fade is completed while the holder still has its panels; after the base call they
  // are gone from it.
  if (fader) fader->Complete();
  FieldGameObjectPanelHolder::ReturnPanels();
}

// Offsets outside the pen are ignored. Panels are addressed row first, hence y before x.
void FieldFishPanelHolder::SetPanel(engine::Vec2i offset, PanelEdge edge) {
  if (offset.x < 0 || offset.y < 0 || offset.x >= PanelSize() || offset.y >= PanelSize()) return;
  FieldGameObjectPanel* panel = Panel(offset.y, offset.x);
  if (!panel) return;
  const PanelEdgeIconDataHolder* icons = PanelEdgeIconDataHolder::Instance();
  // Taken from the clock and not from currentWaterIndex, which is still -1 until the first
  // OnUpdate, so a newly laid panel already fits its neighbours.
  const int index = WaterIndexAt(engine::Time::Elapsed());
  panel->UpdatePanel(icons ? icons->GetFishPanel(index, edge) : nullptr, edge);
}

// Repaints with currentWaterIndex, so OnUpdate has to store the new frame before calling this.
// Each panel keeps its edge; only the water picture changes.
void FieldFishPanelHolder::RefreshAll() {
  const PanelEdgeIconDataHolder* icons = PanelEdgeIconDataHolder::Instance();
  if (!icons) return;
  ForEachPanel([&](FieldGameObjectPanel& panel) {
    panel.UpdatePanel(icons->GetFishPanel(currentWaterIndex, panel.Edge()), panel.Edge());
  });
}

void FieldFishPanelHolder::OnUpdate() {
  // While this is off the last frame stays on show. Once it is on again the pen jumps to the
  // clock's present frame instead of continuing from the old one.
  if (!IsUpdateWarter) return;
  // Every pen shows the same frame at the same moment, and stands still with the clock.
  const int index = WaterIndexAt(engine::Time::Elapsed());
  // Frames change about six times a second, so most updates of a faster game loop end here without
  // touching the panels.
  if (index == currentWaterIndex) return;
  currentWaterIndex = index;
  RefreshAll();
}

void FieldFishPanelHolder::StartFadeIn() {
  if (fader) fader->FadeIn();
}
void FieldFishPanelHolder::StartFadeOut() {
  if (fader) fader->FadeOut();
}
void FieldFishPanelHolder::Complete() {
  if (fader) fader->Complete();
}

// ---- the tank object ----

void FieldFishObjectHarvestable::FishStructureData::Describe(engine::Describer<FishStructureData>& d) {
  d.Field("itemData", &FishStructureData::itemData).Required();
  d.Field("fishIcon", &FishStructureData::fishIcon).Required();
  d.Field("shadowIcon", &FishStructureData::shadowIcon).Required();
  d.Field("fishParticleMaterial", &FishStructureData::fishParticleMaterial).Required();
}

void FieldFishObjectHarvestable::Describe(engine::Describer<FieldFishObjectHarvestable>& d) {
  DescribePickupable(d);
  // The required references below are used without null tests throughout the class. Making one
  // optional means adding a test at each use.
  d.Field("rootParent", &FieldFishObjectHarvestable::rootParent).Required();
  d.Field("fishRenderer", &FieldFishObjectHarvestable::fishRenderer).Required();
  d.Field("fishParticleSpawner", &FieldFishObjectHarvestable::fishParticleSpawner).Required();
  d.Field("harvestableParticleSpawner", &FieldFishObjectHarvestable::harvestableParticleSpawner).Required();
  d.Field("warningParticleSpawner", &FieldFishObjectHarvestable::warningParticleSpawner).Required();
  d.Field("hitParticleSpawner", &FieldFishObjectHarvestable::hitParticleSpawner).Required();
  d.Field("fishShadowRenderer", &FieldFishObjectHarvestable::fishShadowRenderer).Required();
  d.Field("fishPanelHolder", &FieldFishObjectHarvestable::fishPanelHolder).Required();
  d.Field("hitEffectSpawner", &FieldFishObjectHarvestable::hitEffectSpawner);
  d.Field("frozenPanelPrefab", &FieldFishObjectHarvestable::frozenPanelPrefab);
}

// The tank keeps only weak pointers to the two particle pools; the factory owns them, and
// SetUpFish locks them at each rent.
void FieldFishObjectHarvestable::SetPools(FieldFishObjectFactory* factory,
                                          const std::shared_ptr<ParticleEffectPool>& fishParticles,
                                          const std::shared_ptr<ParticleEffectPool>& hitParticles,
                                          GameEffectPoolHolder* effects, FieldThrowObjectPoolHolder* icons) {
  fishFactory = factory;
  fishParticlePool = fishParticles;
  hitParticlePool = hitParticles;
  effectPoolHolder = effects;
  throwObjPoolHolder = icons;
}

void FieldFishObjectHarvestable::Initialize() {
  // The result may be null, so the other methods test frozenPanel before using it.
  frozenPanel = StruckObject::MakeFrozenPanel(Object(), frozenPanelPrefab, frozenPanel);
}

void FieldFishObjectHarvestable::ResetObject() {
  // Drops a pending end of the "Hide" tween. Otherwise its DestroySelf could fire on an object
  // that has already been rented again.
  disposable.Clear();
  if (TweenSequentialAnimator* a = Animator()) {
    a->StopTween();
    // A tween stopped halfway can leave the animated object at an odd scale.
    a->Object().SetLocalScale(engine::Vec3(1));
  }
  SetObstacleEnable(true);
  if (frozenPanel) frozenPanel->SetUp();
  if (alphaController) alphaController->SetAlpha(DefaultAlpha);
  Object().SetLocalScale(engine::Vec3(1));
  // Set directly instead of through Frost, which would also hide effects and clear states that the
  // set-up is about to establish.
  freezeState = FreezeCondition::State::Default;
  // Clearing isHarvestable matters for SetUpFish: with a stale true, its SetHarvestable(true)
  // would return early and play nothing. isEmpty is left to the two callers.
  isHarvestable = isWarning = isOnHit = isThrowed = isParked = false;
  fishShadowRenderer->SetColor({1, 1, 1, DefaultAlpha});
}

// Needs the rank to be set already: a rank 2 block gets scale 2 and CreatePanels(2). Panels are
// created before SetUp so that its ToOpaque reaches them. The rotation is reset because OnRotate
// may have turned the pen.
void FieldFishObjectHarvestable::SetUpPen() {
  rootParent->SetLocalScale(engine::Vec3(static_cast<float>(Rank())));
  fishPanelHolder->Object().SetLocalRotation(FieldGameObjectPanel::DefaultRotation);
  fishPanelHolder->CreatePanels(Rank());
  fishPanelHolder->SetUp();
}

void FieldFishObjectHarvestable::SetUpFish(const FishStructureData& data) {
  ResetObject();
  // Must come before SetHarvestable, which does nothing for an empty tank.
  isEmpty = false;
  SetUpPen();
  fishRenderer->SetSprite(data.fishIcon);
  // The sprite is loaded but kept hidden: SetHit shows it, and GetThrowObject copies it even when
  // it is not visible.
  fishRenderer->SetEnabled(false);
  fishShadowRenderer->SetSprite(data.shadowIcon);
  SetShadowShown(true);
  fishParticleMaterial = data.fishParticleMaterial;
  fishParticleSpawner->SetPool(fishParticlePool.lock());
  hitParticleSpawner->SetPool(hitParticlePool.lock());
  GameEffectPoolHolder* effects = effectPoolHolder.Get();
  if (PreloadParticleEffectPoolHolder* common = effects ? effects->ParticlePool() : nullptr) {
    harvestableParticleSpawner->SetPool(common->GetPool(harvestableParticleSpawner->GetPrefab()));
    warningParticleSpawner->SetPool(common->GetPool(warningParticleSpawner->GetPrefab()));
  }
  // Last, because it plays the swimming and glow effects at once, and their spawners need the
  // pools and the picture assigned above.
  SetHarvestable(true);
}

void FieldFishObjectHarvestable::SetUpEmpty() {
  ResetObject();
  isEmpty = true;
  SetUpPen();
  fishRenderer->SetSprite(nullptr);
  fishRenderer->SetEnabled(false);
  // Without a shadow sprite OnUpdate keeps the shadow off, so an empty tank needs no test of its
  // own there.
  fishShadowRenderer->SetSprite(nullptr);
  SetShadowShown(false);
  fishParticleMaterial = nullptr;
}

void FieldFishObjectHarvestable::SetHarvestable(bool harvestable) {
  // Repeated calls with the same value are free, so a caller may set the state every frame without
  // restarting the effects.
  if (isEmpty || harvestable == isHarvestable) return;
  isHarvestable = harvestable;
  if (harvestable) {
    fishParticleSpawner->Play();
    // The effect comes from a pool shared by all fish, so its scale and picture are set anew after
    // each Play; it may last have shown another fish.
    if (ParticleSyncSimulater* s = fishParticleSpawner->Simulater.Get()) {
      s->Object().SetLocalScale(engine::Vec3(1));
      if (auto* swim = dynamic_cast<FieldFishParticleEffect*>(s)) swim->SetSharedMaterial(fishParticleMaterial);
    }
    harvestableParticleSpawner->Play();
  } else {
    fishParticleSpawner->Hide();
    harvestableParticleSpawner->Hide();
  }
}

void FieldFishObjectHarvestable::SetWarning(bool warning) {
  if (warning == isWarning) return;
  isWarning = warning;
  if (warning)
    warningParticleSpawner->Play();
  else
    warningParticleSpawner->Hide();
}

void FieldFishObjectHarvestable::SetHit(bool hit) {
  if (hit == isOnHit) return;
  isOnHit = hit;
  if (hit) {
    if (TweenSequentialAnimator* a = Animator()) a->PlayTween("Hit");
    // The swimming particles give way to the sprite, so the fish is not drawn twice during the
    // catch.
    fishParticleSpawner->Hide();
    fishRenderer->SetEnabled(true);
    hitParticleSpawner->Play();
    warningParticleSpawner->Hide();
    harvestableParticleSpawner->Hide();
  } else {
    if (TweenSequentialAnimator* a = Animator()) a->StopTween();
    fishRenderer->SetEnabled(false);
    hitParticleSpawner->Hide();
  }
}

bool FieldFishObjectHarvestable::IsShadowShown() const {
  return fishShadowRenderer->Enabled();
}

void FieldFishObjectHarvestable::SetShadowShown(bool shown) {
  if (fishShadowRenderer->Enabled() != shown) fishShadowRenderer->SetEnabled(shown);
}

void FieldFishObjectHarvestable::OnUpdate() {
  // OnThrow and DestroySelf have switched the shadow off for good; without this test the next
  // frame would bring it back. ResetObject clears both flags.
  if (isThrowed || isParked) return;
  // A caught fish has no shadow. A frozen one that is not being caught has it at once, whatever
  // remains of its particles. Otherwise the shadow stands in for the swimming effect and shows
  // only when that effect no longer exists.
  const bool hidden = (IsFrozen() || isOnHit) ? isOnHit : fishParticleSpawner->IsExsists();
  SetShadowShown(!hidden && fishShadowRenderer->GetSprite());
}

void FieldFishObjectHarvestable::ShowAnimation() {
  FieldGameObject::ShowAnimation();
  fishPanelHolder->StartFadeIn();
}

void FieldFishObjectHarvestable::OnPickUp() {
  if (IsFrozen()) return;
  // A fade still running is completed first, so that it cannot go on changing the panels after
  // they turn translucent.
  fishPanelHolder->Complete();
  fishPanelHolder->ToTranslucent();
  FieldGameObjectPickupable::OnPickUp();
}

void FieldFishObjectHarvestable::OnPutDown() {
  // Done before the frozen test, so a frozen tank loses its carried rotation too.
  fishPanelHolder->Object().SetLocalRotation(FieldGameObjectPanel::DefaultRotation);
  if (IsFrozen()) return;
  fishPanelHolder->ToOpaque();
  FieldGameObjectPickupable::OnPutDown();
}

void FieldFishObjectHarvestable::OnRotate(int rotAngle) {
  engine::SceneObject& pen = fishPanelHolder->Object();
  // The turn is multiplied on the left, so it applies about the parent's vertical axis whatever
  // tilt the pen has. Turns add up: two calls with 90 give 180, until OnPutDown resets them.
  pen.SetLocalRotation(engine::EulerToQuat({0, static_cast<float>(rotAngle), 0}) * pen.LocalRotation());
}

FieldThrowObject& FieldFishObjectHarvestable::GetThrowObject() {
  FieldThrowObject& icon = throwObjPoolHolder->Rent();
  icon.SetIcon(fishRenderer->GetSprite());
  engine::SceneObject& sprite = fishRenderer->Object();
  icon.Object().SetPosition(sprite.Position());
  icon.Object().SetLocalRotation(sprite.LocalRotation());
  // rootParent carries the rank as its scale, so the icon of a rank 3 block is three times the
  // size of a rank 1 icon.
  icon.Object().SetLocalScale(rootParent->LocalScale());
  return icon;
}

void FieldFishObjectHarvestable::OnThrow() {
  fishRenderer->SetEnabled(false);
  SetShadowShown(false);
  if (TweenSequentialAnimator* a = Animator()) a->StopTween();
  fishParticleSpawner->Hide();
  hitParticleSpawner->Hide();
  // Stays set until the next rent and keeps OnUpdate from restoring the shadow.
  isThrowed = true;
}

void FieldFishObjectHarvestable::SetPanel(engine::Vec2i offset, PanelEdge edge) {
  fishPanelHolder->SetPanel(offset, edge);
}

void FieldFishObjectHarvestable::DestroyPanel() {
  if (TweenSequentialAnimator* a = Animator()) a->StopTween();
  SetShadowShown(false);
  fishPanelHolder->StartFadeOut();
  // Cleared before subscribing, so a second call replaces the earlier wait and does not add
  // another one.
  disposable.Clear();
  TweenSequentialAnimator* a = Animator();
  if (!a) {
    // With no animator there is no tween to wait for. The fade just started is cut short, because
    // ReturnPanels completes it.
    DestroySelf();
    return;
  }
  a->PlayAsObservable("Hide").First().Subscribe(disposable, [this](const engine::tween::Tween&) { DestroySelf(); });
}

void FieldFishObjectHarvestable::DestroySelf() {
  disposable.Clear();
  fishPanelHolder->ReturnPanels();
  // Hidden first: a spawner that only returns its effect would still count as playing.
  for (ParticleSpawnerFromPool* spawner : {fishParticleSpawner.Get(), harvestableParticleSpawner.Get(),
                                           warningParticleSpawner.Get(), hitParticleSpawner.Get()}) {
    spawner->Hide();
    spawner->Stop();
  }
  isHarvestable = isWarning = isOnHit = false;
  // From here until ResetObject the per-frame shadow logic is idle.
  isParked = true;
  fishRenderer->SetEnabled(false);
  SetShadowShown(false);
  // Comes last, since the pool may rent the object out again once it has it. An object without a
  // factory is destroyed by the base class.
  if (fishFactory)
    fishFactory->Return(*this);
  else
    FieldGameObject::DestroySelf();
}

void FieldFishObjectHarvestable::Frost(FreezeCondition::State state) {
  // Any real change, thawing included, runs the steps below. A thawed tank is therefore neither
  // harvestable nor warning until a caller sets it so again.
  if (state == freezeState) return;
  if (frozenPanel) frozenPanel->SetState(state);
  // Stored before the lines below, because IsFrozen reads it for the tint and for stopping the
  // water.
  freezeState = state;
  fishShadowRenderer->SetColor({1, 1, 1, IsFrozen() ? FrostAlpha : DefaultAlpha});
  fishPanelHolder->IsUpdateWarter = !IsFrozen();
  // Hidden explicitly because SetHarvestable(false) returns early when the flag is already false.
  fishParticleSpawner->Hide();
  SetHarvestable(false);
  SetWarning(false);
}

void FieldFishObjectHarvestable::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i,
                                              engine::Vec3 affecterPos) {
  // Only shows the hit; the tank's own state is left alone. The cell offset is not used, since the
  // effect is placed from the whole block's position and rank.
  StruckObject::ShowHit(hitEffectSpawner.Get(), affecter.GimmickType(), Object().Position(), affecterPos, Rank(),
                        LavaEffectSE);
}

// ---- pool and factory ----

void FieldFishObjectPool::SetUpInstance(FieldFishObjectHarvestable& instance) {
  // Reads the factory's particle pools, so they must exist before the first rent. Create ensures
  // this by running Initialize first.
  instance.SetPools(factory, factory->FishParticlePool(), factory->HitParticlePool(), factory->EffectPoolHolder(),
                    factory->throwObjPool.Get());
  instance.Initialize();
}

void FieldFishObjectFactory::Describe(engine::Describer<FieldFishObjectFactory>& d) {
  d.Field("fishDataList", &FieldFishObjectFactory::fishDataList);
  d.Field("fishPoolPoint", &FieldFishObjectFactory::fishPoolPoint);
  d.Field("effectPoolHolder", &FieldFishObjectFactory::effectPoolHolder);
  d.Field("prefab", &FieldFishObjectFactory::prefab).Required();
  d.Field("fishParticlePrefab", &FieldFishObjectFactory::fishParticlePrefab).Required();
  d.Field("fishParticleParent", &FieldFishObjectFactory::fishParticleParent);
  d.Field("hitParticlePrefab", &FieldFishObjectFactory::hitParticlePrefab).Required();
  d.Field("hitParticleParent", &FieldFishObjectFactory::hitParticleParent);
  d.Field("throwObjPool", &FieldFishObjectFactory::throwObjPool);
}

GameEffectPoolHolder* FieldFishObjectFactory::EffectPoolHolder() const {
  // A holder assigned to this factory takes precedence over the common instance.
  if (GameEffectPoolHolder* own = effectPoolHolder.Get()) return own;
  return GameEffectPoolHolder::Instance();
}

void FieldFishObjectFactory::Initialize() {
  // Running this again drops the subscriptions to earlier preloads before the pools they fill are
  // replaced.
  preloads.Clear();
  fishPool = std::make_unique<FieldFishObjectPool>(prefab, &Object(), fishPoolPoint, *this);
  fishParticlePool = std::make_shared<ParticleEffectPool>();
  // Without a parent of their own the effects are placed under the factory's object.
  fishParticlePool->SetInfo(fishParticleParent ? fishParticleParent.Get() : &Object(), fishParticlePrefab);
  hitParticlePool = std::make_shared<ParticleEffectPool>();
  hitParticlePool->SetInfo(hitParticleParent ? hitParticleParent.Get() : &Object(), hitParticlePrefab);
  // Filled a few a frame ahead of play, so that no effect is made while the stage runs.
  fishParticlePool->PreloadAsync(PreloadCount, PreloadThreshold).Subscribe(preloads, [] {});
  hitParticlePool->PreloadAsync(PreloadCount, PreloadThreshold).Subscribe(preloads, [] {});
}

FieldGameObject* FieldFishObjectFactory::Create(const FieldItemData* item, int rank) {
  // Covers a Create that arrives before Initialize; later calls reuse the pool.
  if (!fishPool) Initialize();
  FieldFishObjectHarvestable& obj = fishPool->Rent();
  // Has to precede the set-up, which sizes the pen from Rank().
  obj.SetRank(rank);
  const FieldFishObjectHarvestable::FishStructureData* entry = nullptr;
  if (dynamic_cast<const FieldItemFish*>(item)) {
    for (const auto& data : fishDataList) {
      // Matched by address, not by content, and the first entry wins if an item is listed twice. A
      // null item, one that is not a fish, or a fish missing from the list leaves entry null and
      // yields an empty tank.
      if (data.itemData == item) {
        entry = &data;
        break;
      }
    }
  }
  if (entry)
    obj.SetUpFish(*entry);
  else
    obj.SetUpEmpty();
  return &obj;
}

void FieldFishObjectFactory::Return(FieldGameObject& fieldObj) {
  // Objects of another type, or a return before the pool exists, are ignored.
  if (auto* tank = dynamic_cast<FieldFishObjectHarvestable*>(&fieldObj); tank && fishPool) fishPool->Return(tank);
}

}  // namespace CorvatApp::Harvest
