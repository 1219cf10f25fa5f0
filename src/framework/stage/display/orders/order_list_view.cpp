/*
 * Drives the board row from two order streams. OrderListView must be initialized first, since that
 * gives the pools their prefabs; CreateOrderView then rents the boards and subscribes for one
 * play. A changed value goes through SetData and CheckResult to the slot's board and the effects.
 * A changed order goes through PlayShipmentAnim, ShipmentBoard and ShowBoard, which send the old
 * board off and bring in its successor. The animator holds a pointer to the same visibleBoards
 * vector, so it sees replacements without being told.
 */
#include "framework/stage/display/orders/order_list_view.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "framework/extenstions.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_stage_holder.h"

namespace CorvatApp::Harvest {

namespace {

// Children are visited by index, which reaches them all as long as Destroy leaves the child list
// unchanged during the loop.
void DestroyChildren(engine::SceneObject& parent) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    engine::World::Get().Destroy(parent.Child(i));
}

// Puts a display object at a world position: through its parent's rect when it is laid out.
void SetDisplayWorldPosition(engine::SceneObject& o, engine::Vec3 world) {
  engine::SceneObject* parent = o.Parent();
  auto* rect = o.GetComponent<engine::ui::RectTransform>();
  auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect || !parentRect) {
    o.SetPosition(world);
    return;
  }
  const engine::Vec3 local = parent->InverseTransformPoint(world);
  const engine::ui::UiRect& r = parentRect->Rect();
  // Stretched anchors are reduced to their midpoint, and the anchored position is the offset from
  // that point in the parent's rect. With a parent rect of x -200 and width 400, a local x of 50
  // gives 50 for a centred anchor (0.5) and 250 for a left one (0).
  const engine::Vec2 anchor = (rect->anchorMin + rect->anchorMax) * 0.5f;
  rect->anchoredPosition =
      engine::Vec2(local.x, local.y) - engine::Vec2(r.x + anchor.x * r.width, r.y + anchor.y * r.height);
  // The anchored position carries just x and y, so depth is set by this call.
  o.SetPosition(world);
}

}  // namespace

engine::Vec3 DisplayLocalPosition(const engine::SceneObject& o) {
  if (auto* rect = o.GetComponent<engine::ui::RectTransform>())
    return engine::Vec3(rect->anchoredPosition.x, rect->anchoredPosition.y, o.LocalPosition().z);
  return o.LocalPosition();
}

// For a laid-out object p.z is dropped and the depth stays as it was. Reading with
// DisplayLocalPosition, changing y and writing back therefore alters y alone.
void SetDisplayLocalPosition(engine::SceneObject& o, engine::Vec3 p) {
  if (auto* rect = o.GetComponent<engine::ui::RectTransform>()) {
    rect->anchoredPosition = engine::Vec2(p.x, p.y);
    return;
  }
  o.SetLocalPosition(p);
}

// ---- icons ----

const engine::Sprite* OrderItemIconData::GetIcon(const FieldItemTypeData* kind) const {
  if (!kind) return nullptr;
  // Entries are matched by icon name and the first match wins, so a later duplicate has no effect.
  for (const Entry& e : iconList) {
    if (e.icon == kind->icon) return e.sprite;
  }
  return LoadDisplaySprite(kind->icon);
}

// ---- tap finger ----

void OrderTapFingerView::Describe(engine::Describer<OrderTapFingerView>& d) {
  d.Field("isTutorialStage", &OrderTapFingerView::isTutorialStage);
}

// UpdateAnim may call this on each update while the finger is already showing; the ActiveSelf test
// keeps that from activating it again.
void OrderTapFingerView::PlayTapAnim() {
  if (!isTutorialStage) return;
  if (!Object().ActiveSelf()) Object().SetActive(true);
}

void OrderTapFingerView::HideTapAnim() {
  if (Object().ActiveSelf()) Object().SetActive(false);
}

// ---- animator ----

void OrderListViewAnimator::Describe(engine::Describer<OrderListViewAnimator>& d) {
  d.Field("boardPopPoint", &OrderListViewAnimator::boardPopPoint).Required();
  d.Field("popEaseType", &OrderListViewAnimator::popEaseType);
  d.Field("popDuration", &OrderListViewAnimator::popDuration);
  d.Field("showEaseType", &OrderListViewAnimator::showEaseType);
  d.Field("showDuration", &OrderListViewAnimator::showDuration);
  d.Field("hideEaseType", &OrderListViewAnimator::hideEaseType);
  d.Field("hideDuration", &OrderListViewAnimator::hideDuration);
  d.Field("tapFingerView", &OrderListViewAnimator::tapFingerView);
  d.Field("harvestableAreaEffect", &OrderListViewAnimator::harvestableAreaEffect);
}

// The stage counts as the tutorial when its index is 1; without a stage holder it does not. The
// answer is passed on to the finger and replaces the value set there through Describe.
void OrderListViewAnimator::Initialize(OrderBoardUIPool* boardPool) {
  pool = boardPool;
  GameStageHolder* holder = GameStageHolder::Instance();
  isTutorialStage = holder && holder->CurrentStageIndex() == 1;
  if (OrderTapFingerView* finger = tapFingerView.Get()) finger->Initialize(isTutorialStage);
}

// Keeps the address of the caller's vector, not a copy, so boards swapped in later are animated
// too. The vector must outlive this use, and its slots may be empty.
void OrderListViewAnimator::SetUp(std::vector<engine::Ref<OrderBoardUI>>* boards) {
  disposables.Clear();
  visibleBoards = boards;
  animSyncTimer = 0;
  if (OrderTapFingerView* finger = tapFingerView.Get()) finger->SetUp();
  SetHarvestableAreaEffect(false);
}

// Two flags give three looks. Carrying a harvestable group outside the area pulses the boards and
// shows the hints; carrying it over the area stops the pulse and expands the boards; carrying none
// stops the pulse and contracts them.
void OrderListViewAnimator::UpdateAnim(bool isPickUpHarvestable, bool isOnHarvestableArea) {
  if (!visibleBoards || visibleBoards->empty()) return;
  OrderTapFingerView* finger = tapFingerView.Get();
  if (!isPickUpHarvestable || isOnHarvestableArea) {
    for (auto& b : *visibleBoards)
      if (OrderBoardUI* board = b.Get()) board->StopHarvestableAnimation();
    // Resetting the shared timer makes the next pulse start from its beginning.
    animSyncTimer = 0;
    if (finger) finger->HideTapAnim();
    SetHarvestableAreaEffect(false);
  } else {
    // One timer serves the whole row, so the boards pulse in step, and a board that arrives midway
    // joins at the current phase.
    animSyncTimer += engine::Time::Delta();
    for (auto& b : *visibleBoards)
      if (OrderBoardUI* board = b.Get()) board->PlayHarvestableAnimation(animSyncTimer);
    if (finger) finger->PlayTapAnim();
    SetHarvestableAreaEffect(true);
  }
  const bool expand = isPickUpHarvestable && isOnHarvestableArea;
  for (auto& b : *visibleBoards) {
    OrderBoardUI* board = b.Get();
    if (!board) continue;
    if (expand)
      board->Expand();
    else
      board->Contract();
  }
}

// Switching off works on any stage, while switching on is limited to the tutorial stage.
void OrderListViewAnimator::SetHarvestableAreaEffect(bool active) {
  engine::SceneObject* effect = harvestableAreaEffect.Get();
  if (!effect || effect->ActiveSelf() == active) return;
  if (active && !isTutorialStage) return;
  effect->SetActive(active);
}

// Builds one sequence on the board's y: the wait, the pop, then the drop. With the default
// durations and a delay of 0.1 it takes 0.1 + 0.3 + 0.3 = 0.7 seconds. The returned stream reports
// the end, which is when the caller gives the board back to the pool.
engine::rx::Observable<engine::rx::Unit> OrderListViewAnimator::TweenHide(OrderBoardUI& board, float hideY,
                                                                          float delay) {
  engine::SceneObject& o = board.Object();
  // The pop point's y is used directly as the board's, so both must be placed in the same parent
  // space with matching anchors. Without a pop point the target is the board's own y, and it holds
  // still for popDuration.
  const float popY = boardPopPoint ? DisplayLocalPosition(*boardPopPoint.Get()).y : DisplayLocalPosition(o).y;
  engine::Ref<engine::SceneObject> ref = &o;
  // The tween reaches the object through a Ref, so if the board is destroyed midway the getter
  // yields 0 and the setter does nothing.
  auto getY = [ref] { return ref ? DisplayLocalPosition(*ref.Get()).y : 0.0f; };
  auto setY = [ref](float y) {
    if (!ref) return;
    engine::Vec3 p = DisplayLocalPosition(*ref.Get());
    p.y = y;
    SetDisplayLocalPosition(*ref.Get(), p);
  };
  engine::tween::Tween sequence = engine::tween::Sequence(&board);
  sequence.AppendInterval(delay);
  sequence.Append(engine::tween::To(&board, getY, setY, popY, popDuration).SetEase(popEaseType));
  sequence.Append(engine::tween::To(&board, getY, setY, hideY, hideDuration).SetEase(hideEaseType));
  return sequence.CompletedAsObservable();
}

// Slides from wherever the board stands to y 0, so the caller must place it at its start first.
// The end matches the slot's place while boardInterval has no y part, as in the default.
engine::tween::Tween OrderListViewAnimator::TweenShow(OrderBoardUI& board) {
  engine::Ref<engine::SceneObject> ref = &board.Object();
  return engine::tween::To(
             &board, [ref] { return ref ? DisplayLocalPosition(*ref.Get()).y : 0.0f; },
             [ref](float y) {
               if (!ref) return;
               engine::Vec3 p = DisplayLocalPosition(*ref.Get());
               p.y = y;
               SetDisplayLocalPosition(*ref.Get(), p);
             },
             0.0f, showDuration)
      .SetEase(showEaseType);
}

// ---- effects ----

void OrderEffectView::Describe(engine::Describer<OrderEffectView>& d) {
  d.Field("preloadCount", &OrderEffectView::preloadCount);
  d.Field("threshold", &OrderEffectView::threshold);
  d.Field("oneshotPrefab", &OrderEffectView::oneshotPrefab).Required();
  d.Field("overPrefab", &OrderEffectView::overPrefab).Required();
  d.Field("bonusEffectDelay", &OrderEffectView::bonusEffectDelay);
  d.Field("bonusEffectPrefab", &OrderEffectView::bonusEffectPrefab);
}

void OrderEffectView::Initialize() {
  oneshotEffectPool.SetInfo(oneshotPrefab, &Object());
  overEffectPool.SetInfo(overPrefab, &Object());
  // This pool takes the parent first and the prefab second, the reverse of the two above.
  bonusEffectPool.SetInfo(&Object(), bonusEffectPrefab);
}

void OrderEffectView::OnDestroy() {
  disposables.Clear();
  oneshotEffectPool.Clear();
  overEffectPool.Clear();
  bonusEffectPool.Clear();
}

// Readies the pools for a new play. Subscriptions go first, so a preload or delayed effect from
// the last play cannot run into the emptied pools. The children are destroyed before preloading
// starts, because the new instances are placed under the same object.
void OrderEffectView::SetUp() {
  disposables.Clear();
  oneshotEffectPool.Clear();
  overEffectPool.Clear();
  bonusEffectPool.Clear();
  DestroyChildren(Object());
  oneshotEffectPool.PreloadAsync(preloadCount, threshold).Subscribe(disposables, [](const engine::rx::Unit&) {});
  overEffectPool.PreloadAsync(preloadCount, threshold).Subscribe(disposables, [](const engine::rx::Unit&) {});
  if (bonusEffectPrefab)
    bonusEffectPool.PreloadAsync(preloadCount, threshold).Subscribe(disposables, [](const engine::rx::Unit&) {});
}

// A result can carry both flags. One-shot alone or over alone appears at once; with both, the over
// effect follows bonusEffectDelay later, 0.2 seconds by default, unless that delay is 0 or less.
void OrderEffectView::SpawnBonusEffect(GameOrderData::Result result, engine::Vec3 position) {
  float delay = 0;
  if (HasFlag(result, GameOrderData::Result::OneShot)) {
    SpawnOneShotEffect(position);
    delay = bonusEffectDelay;
  }
  if (!HasFlag(result, GameOrderData::Result::Over)) return;
  if (delay <= 0) {
    SpawnOverEffect(position);
    return;
  }
  // The position is captured by value, so the effect lands in the right place even if the board
  // has gone by then. Clearing disposables cancels the wait.
  engine::rx::Timer(delay).Subscribe(disposables,
                                     [this, position](const engine::rx::Unit&) { SpawnOverEffect(position); });
}

void OrderEffectView::PlayPooled(TweenAnimatorPool& from, engine::Vec3 position) {
  TweenAnimator& animator = from.Rent();
  // A rented animator may have played before, so its tween is stopped before it is moved and
  // restarted.
  animator.StopTween();
  SetDisplayWorldPosition(animator.Object(), position);
  engine::Ref<TweenAnimator> ref = &animator;
  TweenAnimatorPool* pool = &from;
  // Tied to the animator's own lifetime and not to disposables, so the return to the pool does not
  // depend on this view's subscriptions. The Ref keeps a destroyed animator from being returned.
  animator.PlayTweenAsObservable("Show").Subscribe(animator.Lifetime(), [ref, pool](const engine::rx::Unit&) {
    if (TweenAnimator* a = ref.Get()) pool->Return(*a);
  });
}

void OrderEffectView::SpawnOneShotEffect(engine::Vec3 position) {
  PlayPooled(oneshotEffectPool, position);
  // The particles are an optional addition to the pooled tween; without their prefab the one-shot
  // effect ends here.
  if (!bonusEffectPrefab) return;
  ParticleSyncSimulater& particles = bonusEffectPool.Rent();
  SetDisplayWorldPosition(particles.Object(), position);
  engine::Ref<ParticleSyncSimulater> ref = &particles;
  ParticleEffectPool* pool = &bonusEffectPool;
  particles.PlayUnSyncAsObservable().Subscribe(particles.Lifetime(), [ref, pool](const engine::rx::Unit&) {
    if (ParticleSyncSimulater* p = ref.Get()) pool->ReturnObj(*p);
  });
}

void OrderEffectView::SpawnOverEffect(engine::Vec3 position) {
  PlayPooled(overEffectPool, position);
}

// ---- carrying creatures ----

void OrderBoardSproutlingView::Describe(engine::Describer<OrderBoardSproutlingView>& d) {
  d.Field("prefabs", &OrderBoardSproutlingView::prefabs);
  d.Field("faceTextures", &OrderBoardSproutlingView::faceTextures);
  d.Field("sproutlingScale", &OrderBoardSproutlingView::sproutlingScale);
  d.Field("sproutlingRotation", &OrderBoardSproutlingView::sproutlingRotation);
}

// Replaces the last play's creatures with new ones, taking a different entry of the shuffled list
// for each slot. The shorter of the two counts decides: five slots and three prefabs give
// creatures for slots 0 to 2, and slots 3 and 4 have none.
void OrderBoardSproutlingView::SetUp(GameData& gameData) {
  disposables.Clear();
  for (auto& s : sproutlings)
    if (SproutlingAnimationWithEvent* c = s.Get()) engine::World::Get().Destroy(c->Object());
  sproutlings.clear();
  const int n = gameData.Order().GameOrder().VisibleCount();
  const std::vector<Prefab> shuffled = Extenstions::Shuffle(prefabs);
  for (int i = 0; i < n && i < static_cast<int>(shuffled.size()); ++i) {
    engine::SceneObject& o = shuffled[static_cast<std::size_t>(i)].Instantiate(&Object());
    o.SetLocalScale(sproutlingScale);
    o.SetLocalEuler(sproutlingRotation);
    auto* creature = o.GetComponent<SproutlingAnimationWithEvent>();
    if (creature) creature->Initialize();
    o.SetActive(false);
    // A prefab without the animation component still adds an empty entry, which keeps the list
    // index equal to the slot index.
    sproutlings.emplace_back(creature);
  }
}

// Starts the slot's creature and hands back its event stream. A slot without a creature gets an
// empty stream, so a caller waiting for a first event must check for the creature beforehand, as
// ShipmentBoard does.
engine::rx::Observable<std::string> OrderBoardSproutlingView::PlayHarvestAnim(OrderListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(sproutlings.size()) || !sproutlings[static_cast<std::size_t>(index)])
    return engine::rx::Observable<std::string>::Empty();
  SproutlingAnimationWithEvent& creature = *sproutlings[static_cast<std::size_t>(index)].Get();
  engine::SceneObject& o = creature.Object();
  o.SetActive(true);
  const engine::Vec3 board = list.GetBoardPos(index);
  const engine::Vec3 local = Object().InverseTransformPoint(board);
  // Just the board's x is taken over; the creature stands on this view's own origin in height and
  // depth.
  o.SetLocalPosition(engine::Vec3(local.x, 0, 0));
  // The creature is reused for each shipment from its slot, so the face left by the last run is
  // put back first.
  if (MeshTextureChanger* face = creature.FaceChanger()) face->ChangeDefaultTexture();
  engine::Ref<SproutlingAnimationWithEvent> ref = &creature;
  creature.PlayAsObservable(HarvestState, 0).Subscribe(disposables, [ref](const engine::rx::Unit&) {
    if (SproutlingAnimationWithEvent* c = ref.Get()) c->Object().SetActive(false);
  });
  engine::rx::Observable<std::string> events = creature.OnEventRecieved();
  // The first animation event changes the face to a random one. ShipmentBoard waits for that same
  // event to bring in the next board.
  events.First().Subscribe(disposables, [this, ref](const std::string&) {
    SproutlingAnimationWithEvent* c = ref.Get();
    if (!c || faceTextures.empty()) return;
    if (MeshTextureChanger* face = c->FaceChanger()) face->ChangeTexture(Extenstions::GetRandom(faceTextures));
  });
  return events;
}

// ---- the row ----

void OrderListView::Describe(engine::Describer<OrderListView>& d) {
  d.Field("iconData", &OrderListView::iconData).Required();
  d.Field("itemIcons", &OrderListView::itemIcons);
  d.Field("boardPrefab", &OrderListView::boardPrefab).Required();
  d.Field("orderparent", &OrderListView::orderparent).Required();
  d.Field("boxBand", &OrderListView::boxBand);
  d.Field("boxBandSpace", &OrderListView::boxBandSpace);
  d.Field("standbyPosition", &OrderListView::standbyPosition);
  d.Field("boardInterval", &OrderListView::boardInterval);
  d.Field("popStartDelay", &OrderListView::popStartDelay);
  d.Field("sproutlingView", &OrderListView::sproutlingView).Required();
  d.Field("orderEffectView", &OrderListView::orderEffectView).Required();
  d.Field("orderListViewAnimator", &OrderListView::orderListViewAnimator).Required();
}

void OrderListView::Initialize() {
  // The pool must know its parent and prefab before any board is rented in CreateOrderView.
  pool.SetInfo(orderparent.Get(), boardPrefab);
  if (OrderListViewAnimator* animator = orderListViewAnimator.Get()) animator->Initialize(&pool);
  if (OrderEffectView* effects = orderEffectView.Get()) effects->Initialize();
}

// Gives null for an index outside the row as well as for a slot whose board is gone, so callers
// need a single check.
OrderBoardUI* OrderListView::Board(int index) const {
  if (index < 0 || index >= static_cast<int>(visibleBoards.size())) return nullptr;
  return visibleBoards[static_cast<std::size_t>(index)].Get();
}

void OrderListView::CreateOrderView(GameData& gameData) {
  if (gameData.IsChallengeMode()) {
    Object().SetActive(false);
    if (OrderBoardSproutlingView* creatures = sproutlingView.Get()) creatures->Object().SetActive(false);
    if (OrderEffectView* effects = orderEffectView.Get()) effects->Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  if (OrderBoardSproutlingView* creatures = sproutlingView.Get()) creatures->Object().SetActive(true);
  if (OrderEffectView* effects = orderEffectView.Get()) effects->Object().SetActive(true);
  // Callbacks from the previous play hold its data and refer to its boards, so they are dropped
  // before those boards are destroyed.
  disposables.Clear();
  ClearBoard();

  GameOrderListData& list = gameData.Order().GameOrder();
  const int n = list.VisibleCount();
  // The vector gets its full size before the loop because GetVisiblePos centres the row by that
  // size; growing it board by board would shift the places.
  visibleBoards.assign(static_cast<std::size_t>(std::max(0, n)), nullptr);
  for (int i = 0; i < n; ++i) {
    OrderBoardUI& board = pool.Rent();
    board.SetUp();
    const auto& orders = list.CurrentOrder().orders;
    if (i < static_cast<int>(orders.size()) && orders[static_cast<std::size_t>(i)])
      SetData(board, *orders[static_cast<std::size_t>(i)]);
    visibleBoards[static_cast<std::size_t>(i)] = &board;
    SetDisplayLocalPosition(board.Object(), GetVisiblePos(i));
    board.Object().SetLocalScale(engine::Vec3(1, 1, 1));
  }
  if (OrderBoardSproutlingView* creatures = sproutlingView.Get()) creatures->SetUp(gameData);

  // The shipment callback keeps this pointer, so gameData must stay alive until the subscriptions
  // are cleared.
  GameData* data = &gameData;
  gameData.Order().OnValueChanged().Subscribe(disposables, [this](const GameOrderPtr& order) {
    if (!order) return;
    OrderBoardUI* board = Board(order->index);
    if (!board) return;
    // The delivery animation plays just when the change came from a harvest; other changes only
    // refresh what the board shows.
    if (order->JustAppliedHarvestData) board->PlayHarvestAnimation(order->JustAppliedHarvestData->rank);
    SetData(*board, *order);
    CheckResult(*order);
  });
  list.OnChangeOrder().Subscribe(disposables, [this, data](const int& index) { PlayShipmentAnim(*data, index); });

  if (OrderEffectView* effects = orderEffectView.Get()) effects->SetUp();
  if (OrderListViewAnimator* animator = orderListViewAnimator.Get()) animator->SetUp(&visibleBoards);
}

// Clears the slots, then the pool, then whatever is left under the parent, which covers boards
// that were still rented out.
void OrderListView::ClearBoard() {
  if (visibleBoards.empty()) return;
  visibleBoards.clear();
  pool.Clear();
  if (engine::SceneObject* parent = orderparent.Get()) DestroyChildren(*parent);
}

// Subtracts half the row's width from the slot's offset. With the default interval of 128, three
// boards stand at -128, 0 and 128, and two at -64 and 64.
engine::Vec3 OrderListView::GetVisiblePos(int index) const {
  const float n = static_cast<float>(visibleBoards.size());
  return boardInterval * static_cast<float>(index) - boardInterval * ((n - 1) / 2.0f);
}

engine::Vec3 OrderListView::GetBoardPos(int index) const {
  if (OrderBoardUI* board = Board(index)) return board->Object().Position();
  engine::SceneObject* parent = orderparent.Get();
  return parent ? parent->Position() : Object().Position();
}

void OrderListView::AdjustBoxBandSize(int visibleCount) {
  // Three boards at the default interval and space give 128 * 3 + 64 = 448.
  if (engine::ui::RectTransform* band = boxBand.Get())
    band->sizeDelta.x = boardInterval.x * static_cast<float>(visibleCount) + boxBandSpace;
}

void OrderListView::UpdateHarvestableOrderBoardAnim(bool isPickUpHarvestable, bool isOnHarvestableArea) {
  if (OrderListViewAnimator* animator = orderListViewAnimator.Get())
    animator->UpdateAnim(isPickUpHarvestable, isOnHarvestableArea);
}

// A missing item, table or colour leaves the box icon or frame colour as it was, while the item
// icon is set to null. A count above the demand also reads as completed: 5 of 4 passes the test.
void OrderListView::SetData(OrderBoardUI& board, const GameOrderData& order) {
  if (order.item && iconData) board.SetBoxIcon(iconData->GetData(order.item->itemType));
  board.SetIcon(itemIcons ? itemIcons->GetIcon(order.item) : nullptr);
  if (order.item && order.item->colorData) board.SetFrameColor(order.item->colorData->ItemColor());
  board.SetCount(order.current, order.count);
  board.SetIsCompleted(order.current >= order.count);
}

void OrderListView::CheckResult(const GameOrderData& order) {
  if (!order.IsHarvestFinished() || order.TemporaryOrderResult == GameOrderData::Result::Default) return;
  OrderBoardUI* board = Board(order.index);
  OrderEffectView* effects = orderEffectView.Get();
  if (!board || !effects) return;
  const engine::Vec3 at = board->Object().Position();
  const engine::SceneObject* parent = orderparent.Get();
  const engine::Vec3 position =
      engine::Vec3(at.x, parent ? parent->Position().y : at.y, at.z) + board->BonusEffectSpawnOffset();
  effects->SpawnBonusEffect(order.TemporaryOrderResult, position);
}

// Tweens are reset before the return, because a pooled board can be rented for another slot
// straight away.
void OrderListView::ReturnBoard(OrderBoardUI& board) {
  board.ResetTweener();
  pool.Return(board);
}

// Starts the replacement of a slot's board. The old board stays in visibleBoards until ShowBoard
// overwrites the entry, so changes to the slot in the meantime are still drawn on it.
void OrderListView::PlayShipmentAnim(GameData& gameData, int index) {
  OrderBoardUI* prev = Board(index);
  if (!prev) return;
  engine::Ref<OrderBoardUI> prevRef = prev;
  GameData* data = &gameData;
  prev->PlayShipmentAnimation().Subscribe(disposables, [this, data, prevRef, index](const engine::rx::Unit&) {
    if (OrderBoardUI* board = prevRef.Get()) ShipmentBoard(*data, *board, index);
  });
}

void OrderListView::ShipmentBoard(GameData& gameData, OrderBoardUI& prevBoard, int index) {
  OrderListViewAnimator* animator = orderListViewAnimator.Get();
  if (!animator) return;
  // The callbacks read the set when they run, so the next board starts with the order's state at
  // that moment, including deliveries made during the animation.
  const GameOrderSet* set = &gameData.Order().GameOrder().CurrentOrder();
  engine::Ref<OrderBoardUI> prevRef = &prevBoard;
  // In fever mode the creature is skipped and the steps run in sequence: the board hides without
  // delay, goes back to the pool, and then the next one is shown.
  if (gameData.FeverData().IsOnFeverMode()) {
    animator->TweenHide(prevBoard, standbyPosition.y, 0)
        .Subscribe(disposables, [this, prevRef, set, index](const engine::rx::Unit&) {
          if (OrderBoardUI* board = prevRef.Get()) ReturnBoard(*board);
          ShowBoard(*set, index);
        });
    return;
  }
  // Outside fever mode the old board leaves while the creature plays, and the next board comes in
  // on its own cue, so both may be on screen together.
  animator->TweenHide(prevBoard, standbyPosition.y, popStartDelay)
      .Subscribe(disposables, [this, prevRef](const engine::rx::Unit&) {
        if (OrderBoardUI* board = prevRef.Get()) {
          // The slot may hold the next board already.
          ReturnBoard(*board);
        }
      });
  OrderBoardSproutlingView* creatures = sproutlingView.Get();
  // A slot without a Sproutling (fewer templates than slots) would wait for it forever.
  if (!creatures || index >= static_cast<int>(creatures->Sproutlings().size()) ||
      !creatures->Sproutlings()[static_cast<std::size_t>(index)]) {
    ShowBoard(*set, index);
    return;
  }
  // Taking just the first event matters: each further one would rent another board for the same
  // slot.
  creatures->PlayHarvestAnim(*this, index).First().Subscribe(disposables, [this, set, index](const std::string&) {
    ShowBoard(*set, index);
  });
}

// Rents and fills a board, enters it in the slot and slides it in. From the moment it is entered,
// changes to the slot's order are drawn on it.
void OrderListView::ShowBoard(const GameOrderSet& set, int index) {
  if (index < 0 || index >= static_cast<int>(visibleBoards.size())) return;
  OrderBoardUI& board = pool.Rent();
  board.SetUp();
  if (index < static_cast<int>(set.orders.size()) && set.orders[static_cast<std::size_t>(index)])
    SetData(board, *set.orders[static_cast<std::size_t>(index)]);
  visibleBoards[static_cast<std::size_t>(index)] = &board;
  // Starts below its place and rises: with the defaults, slot 0 of three begins at (-128, -256)
  // and ends at (-128, 0).
  SetDisplayLocalPosition(board.Object(), GetVisiblePos(index) + standbyPosition);
  board.Object().SetLocalScale(engine::Vec3(1, 1, 1));
  if (OrderListViewAnimator* animator = orderListViewAnimator.Get()) animator->TweenShow(board);
}

}  // namespace CorvatApp::Harvest
