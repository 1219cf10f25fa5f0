#pragma once
// The dust box: a fixed Sproutling with a cage on one cell of every stage. A
// carried group put down anywhere in the 3 x 3 cells around it is thrown
// away: its objects go, the creature plays its throw-away and the cells are
// booked for respawn by their own layer; nothing reaches the orders. While
// the main touch player carries a group over that area (and not over the
// harvest area) the cage opens wide.

#include <span>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/objects/cursor_fit_handler.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/objects/field_item_prefabs.h"

namespace CorvatApp::Harvest {

class FieldPlayableArea;
class GameData;
class PlayerList;
class SproutlingAnimation;
class StageMapInfo;

class DustBoxFieldCreator : public FieldCreator {
 public:
  // Dust-box items, the empty ones included.
  bool IsCreatable(const FieldItemData* item) const override;
  void SetUpObject(FieldGameObject&) override {}

  static void Describe(engine::Describer<DustBoxFieldCreator>& d) { DescribeCreator(d); }
};

// Also opens its cage for a pad player's cursor over its cell.
class FieldDustBoxObject : public FieldGameObject, public ICursorFitHandler {
 public:
  enum class State : int { Default = 0, Contract = 1, Expand = 2, Shake = 3 };

  static constexpr const char* DustboxIdle = "Idle";
  static constexpr const char* DustboxThrowAray = "ThrowAway";
  static constexpr const char* ThrowAwaySE = "SE_060";
  static constexpr const char* ExpandSE = "SE_RINGCLOSE";

  engine::Ref<engine::SceneObject> cage;
  engine::Vec3 defaultScale{25, 25, 25};
  float expandDuration = 0.5f;
  engine::Vec3 expandScale{37.5f, 25, 37.5f};
  engine::tween::Ease expandEase = engine::tween::Ease::Linear;
  float contractDuration = 0.5f;
  engine::tween::Ease contractEase = engine::tween::Ease::Linear;
  engine::Vec3 punchScale{10, 25, 10};
  float punchDuration = 0.5f;
  int punchVibrato = 2;
  engine::Ref<SproutlingAnimation> sproutlingAnimator;
  const engine::Sprite* onThrowAwayTexture = nullptr;

  State CurrentState() const { return state_; }

  // The creature's face and throw-away, and a shake of the cage with "SE_060".
  void OnThrowAway();
  void OnCursorEnter() override;
  void OnCursorExit() override;

  // The cage opens to expandScale with "SE_RINGCLOSE".
  void Expand();
  // The cage closes to defaultScale, then the box is back at Default.
  void Contract();
  // From defaultScale the cage springs by punchScale; Default when it settles.
  void Shake();

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<FieldDustBoxObject>& d);

 private:
  engine::rx::Disposables disposables{this};
  State state_ = State::Default;
  engine::tween::Tween tweener_;
};

class FieldDustBoxLayer : public FieldLayerBase {
 public:
  enum class CageAction { None, Expand, Contract };

  engine::Ref<DustBoxFieldCreator> dustboxCreator;
  engine::Ref<FieldPlayableArea> playableArea;

  void Initialize() override;
  // Every play, from the layer holder. `layers` are the holder's item layers
  // in its order: a thrown-away group's cells are booked with the first that
  // owns the group's item type.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, std::span<FieldLayerBase* const> layers,
             const PlayerList* playerList);

  // A put-down in the box's area: the carried group is thrown away.
  void UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  // The objects of the carried blocks are destroyed, the box shows its
  // throw-away and the group's own layer books the cells for respawn. The
  // cells stay off the grids.
  void ThrowAway(std::span<const FieldGameObjectDataPtr> carriedObjects, const LinkedFieldCellData& carriedGroup);

  bool CanPickUp(const FieldCellData&) override { return false; }
  // The box's one cell, at the stage's dust-box offset.
  void CreateLayerData() override;
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::DustBox; }

  // The 3 x 3 cells centred on the box.
  bool IsDustBoxArea(engine::Vec2i offset) const;
  // One frame of the cage: open while a carried group is over the area and
  // not over the harvest area, else close an open cage. A shaking cage is
  // left to finish.
  static CageAction CageStep(bool carrying, bool inArea, bool overHarvest, FieldDustBoxObject::State state);
  void UpdateCage();

  engine::Vec2i DustBoxOffset() const { return dustBoxOffset_; }
  FieldDustBoxObject* DustBoxObj() const { return dustBoxObj_.Get(); }

  static void Describe(engine::Describer<FieldDustBoxLayer>& d);

 private:
  engine::Vec2i dustBoxOffset_{0, 0};
  engine::Ref<FieldDustBoxObject> dustBoxObj_;
  StageMapInfo* mapInfo_ = nullptr;
  GameData* gameData_ = nullptr;
  const PlayerList* playerList_ = nullptr;
  std::vector<FieldLayerBase*> layers_;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
