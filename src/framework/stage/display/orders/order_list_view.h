#pragma once
// The row of order boards on the stage's display: one board per visible order
// slot, refreshed on every delivery, shipped with a lid, a pop and a slide
// while a Sproutling carries the crate away, and replaced by the slot's next
// order. The animator pulses the boards while a harvestable group is carried;
// the effect view throws the bonus effects of one-shot and over results.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "framework/presentation/particle_effects.h"
#include "framework/presentation/tween_animator.h"
#include "framework/stage/display/orders/order_board_ui.h"
#include "framework/stage/helpers/sproutling_animation.h"
#include "framework/stage/orders/game_order_data.h"

namespace CorvatApp::Harvest {

class GameData;
class OrderListView;

// The picture of each item kind's icon name, for the boards and balloons.
class OrderItemIconData : public engine::DataAsset {
 public:
  struct Entry {
    std::string icon;
    const engine::Sprite* sprite = nullptr;
    static void Describe(engine::Describer<Entry>& d) {
      d.Field("icon", &Entry::icon).Required();
      d.Field("sprite", &Entry::sprite).Required();
    }
  };
  std::vector<Entry> iconList;

  // The sprite of the kind's icon; a sprite at the icon's own path when the
  // table lacks it; null when neither exists.
  const engine::Sprite* GetIcon(const FieldItemTypeData* kind) const;

  static void Describe(engine::Describer<OrderItemIconData>& d) { d.Field("iconList", &OrderItemIconData::iconList); }
};

// The pointing finger over the harvest area, shown only on the tutorial stage.
class OrderTapFingerView : public engine::Component {
 public:
  bool isTutorialStage = false;

  void Initialize(bool tutorial) { isTutorialStage = tutorial; }
  void SetUp() { HideTapAnim(); }
  void PlayTapAnim();
  void HideTapAnim();

  static void Describe(engine::Describer<OrderTapFingerView>& d);
};

class OrderListViewAnimator : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> boardPopPoint;
  engine::tween::Ease popEaseType = engine::tween::Ease::InBack;
  float popDuration = 0.3f;
  engine::tween::Ease showEaseType = engine::tween::Ease::InQuint;
  float showDuration = 0.6f;
  engine::tween::Ease hideEaseType = engine::tween::Ease::InBack;
  float hideDuration = 0.3f;
  engine::Ref<OrderTapFingerView> tapFingerView;
  engine::Ref<engine::SceneObject> harvestableAreaEffect;

  void Initialize(OrderBoardUIPool* boardPool);
  void SetUp(std::vector<engine::Ref<OrderBoardUI>>* boards);
  void UpdateAnim(bool isPickUpHarvestable, bool isOnHarvestableArea);
  // Waits `delay`, pops up to the pop point, then drops to `hideY`.
  engine::rx::Observable<engine::rx::Unit> TweenHide(OrderBoardUI& board, float hideY, float delay);
  engine::tween::Tween TweenShow(OrderBoardUI& board);
  void SetHarvestableAreaEffect(bool active);

  bool IsTutorialStage() const { return isTutorialStage; }
  float AnimSyncTimer() const { return animSyncTimer; }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<OrderListViewAnimator>& d);

 private:
  std::vector<engine::Ref<OrderBoardUI>>* visibleBoards = nullptr;
  OrderBoardUIPool* pool = nullptr;
  engine::rx::Disposables disposables{this};
  float animSyncTimer = 0;
  bool isTutorialStage = false;
};

class OrderEffectView : public engine::Component {
 public:
  int preloadCount = 5;
  int threshold = 1;
  Prefab oneshotPrefab;
  Prefab overPrefab;
  float bonusEffectDelay = 0.2f;
  Prefab bonusEffectPrefab;

  void Initialize();
  // Every play: empty pools, then preloaded over frames.
  void SetUp();
  void SpawnBonusEffect(GameOrderData::Result result, engine::Vec3 position);

  void OnDestroy() override;
  static void Describe(engine::Describer<OrderEffectView>& d);

 private:
  void SpawnOneShotEffect(engine::Vec3 position);
  void SpawnOverEffect(engine::Vec3 position);
  void PlayPooled(TweenAnimatorPool& from, engine::Vec3 position);

  TweenAnimatorPool oneshotEffectPool;
  TweenAnimatorPool overEffectPool;
  ParticleEffectPool bonusEffectPool;
  engine::rx::Disposables disposables{this};
};

// The Sproutlings that carry shipped crates off, one for each visible slot.
class OrderBoardSproutlingView : public engine::Component {
 public:
  static inline const std::string HarvestState = "Harvest";

  std::vector<Prefab> prefabs;
  std::vector<const engine::Sprite*> faceTextures;
  engine::Vec3 sproutlingScale{15, 15, 15};
  engine::Vec3 sproutlingRotation{0, 180, 0};

  void SetUp(GameData& gameData);
  // The slot's creature carries its crate; the stream gives the names of its animation events.
  engine::rx::Observable<std::string> PlayHarvestAnim(OrderListView& list, int index);
  const std::vector<engine::Ref<SproutlingAnimationWithEvent>>& Sproutlings() const { return sproutlings; }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<OrderBoardSproutlingView>& d);

 private:
  std::vector<engine::Ref<SproutlingAnimationWithEvent>> sproutlings;
  engine::rx::Disposables disposables{this};
};

class OrderListView : public engine::Component {
 public:
  const HarvestBoxIconData* iconData = nullptr;
  const OrderItemIconData* itemIcons = nullptr;
  Prefab boardPrefab;
  engine::Ref<engine::SceneObject> orderparent;
  engine::Ref<engine::ui::RectTransform> boxBand;
  float boxBandSpace = 64;
  engine::Vec3 standbyPosition{0, -256, 0};
  engine::Vec3 boardInterval{128, 0, 0};
  float popStartDelay = 0.1f;
  engine::Ref<OrderBoardSproutlingView> sproutlingView;
  engine::Ref<OrderEffectView> orderEffectView;
  engine::Ref<OrderListViewAnimator> orderListViewAnimator;

  void Initialize();
  void CreateOrderView(GameData& gameData);
  void UpdateHarvestableOrderBoardAnim(bool isPickUpHarvestable, bool isOnHarvestableArea);
  // The world position of a slot's board; that of the row's parent when there is none.
  engine::Vec3 GetBoardPos(int index) const;
  // A slot's place in the row, centred on the parent.
  engine::Vec3 GetVisiblePos(int index) const;
  void AdjustBoxBandSize(int visibleCount);

  const std::vector<engine::Ref<OrderBoardUI>>& VisibleBoards() const { return visibleBoards; }
  OrderBoardUI* Board(int index) const;

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<OrderListView>& d);

 private:
  void SetData(OrderBoardUI& board, const GameOrderData& order);
  void PlayShipmentAnim(GameData& gameData, int index);
  void ShipmentBoard(GameData& gameData, OrderBoardUI& prevBoard, int index);
  void ShowBoard(const GameOrderSet& set, int index);
  void CheckResult(const GameOrderData& order);
  void ClearBoard();
  void ReturnBoard(OrderBoardUI& board);

  std::vector<engine::Ref<OrderBoardUI>> visibleBoards;
  OrderBoardUIPool pool;
  engine::rx::Disposables disposables{this};
};

// The anchored position of a user-interface object as a local position, and back.
engine::Vec3 DisplayLocalPosition(const engine::SceneObject& o);
void SetDisplayLocalPosition(engine::SceneObject& o, engine::Vec3 p);

}  // namespace CorvatApp::Harvest
