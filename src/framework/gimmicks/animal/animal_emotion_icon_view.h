#pragma once
// What sits on every farm animal besides its machine: the balloon with its
// produce icon (the touch target on the balloon layer), the effects that show
// what the animal is up to, and the thrower of its produce, one flying icon
// per record, spaced in time.

#include <deque>

#include "engine/content/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/players/touch/touch_harvest_target.h"
#include "framework/presentation/particle_effects.h"
#include "framework/presentation/view_helpers.h"

namespace CorvatApp::Harvest {

class AnimalBaloonIcon : public engine::Component, public ITouchHarvestTarget {
 public:
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  engine::Vec2 baseIconScale{1.25f, 1.25f};

  FieldAnimal* Owner() const { return owner.Get(); }
  void SetUp(FieldAnimal& animal);
  void SetSize(float size);
  void SetIcon(const engine::Sprite* icon);
  // A touch on the balloon harvests its owner's produce for that player.
  void HarvestByTouch(Stage& stage, int gamePlayerID) override;

  static void Describe(engine::Describer<AnimalBaloonIcon>& d);

 private:
  engine::Ref<FieldAnimal> owner;
};

class AnimalEmotionIconView : public engine::Component {
 public:
  static constexpr int MaxIconRank = 4;

  engine::Ref<AnimalBaloonIcon> iconWindow;
  engine::Ref<ParticleSpawner> lockOnParticle;
  engine::Ref<ParticleSpawner> harvestableParticle;
  engine::Ref<ParticleSpawner> sleepParticle;
  engine::Ref<SimplePrefabSpawner> stunView;
  float additionalIconSize = 0.25f;

  void SetUp(FieldAnimal& animal, const FieldItemData* itemData);
  void SetIconWindowActive(int rank);
  void SetIconWindowDeactive();
  bool IsIconWindowActive() const;
  // Balloon size by produce rank: 1, 1.25, 1.5, then 1.75 from rank 4 on.
  float IconSize(int rank) const;

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<AnimalEmotionIconView>& d);

 private:
  void Apply(FieldAnimal::AnimalState s);
  void AllOff();
  void SetStunView(bool visible);

  engine::rx::Disposables disposables{this};
};

class FieldAnimalItemSpawner : public engine::Component {
 public:
  const FieldItemData* spawnItemData = nullptr;
  engine::Vec3 spawnOffset{0, 0.15f, 0};
  engine::Vec3 spawnRotation{50, 0, 0};

  const FieldItemData* SpawnItem() const { return spawnItemData; }
  void SetUp(GameData& gameData);
  // Books the whole batch, then throws one icon per record, 0.08 s apart.
  void Spawn(HarvestItemThrower& thrower, std::deque<HarvestItemPtr> harvestData, int playerID);

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FieldAnimalItemSpawner>& d);

 private:
  GameData* gameData = nullptr;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
