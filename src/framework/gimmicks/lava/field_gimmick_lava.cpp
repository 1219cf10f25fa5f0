/*
 * Runs a lava from its fall to its end: SetUp makes the flow and the ground, PlayTween drops the
 * flow, and the landing starts the ground's spread. The spreading ground strikes the items in its
 * square on each update until an animation event sets isCollisionDeactive. The lava passes on the
 * end of the burning and the end of the animation through its own subjects, with a flag on each
 * against repeats. Contact with colliders is handled apart from this cell-based burning, by the
 * trigger component.
 */
#include "framework/gimmicks/lava/field_gimmick_lava.h"

#include "engine/content/describe.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/square_range.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/sound/se_player.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/tuning/game_data_effect_data.h"

namespace CorvatApp::Harvest {

// ---- ground ----

void FieldGimmickLavaGround::Describe(engine::Describer<FieldGimmickLavaGround>& d) {
  d.Field("effectData", &FieldGimmickLavaGround::effectData);
  d.Field("animationChanger", &FieldGimmickLavaGround::animationChanger).Required();
  d.Field("particles", &FieldGimmickLavaGround::particles);
  d.Field("squareRange", &FieldGimmickLavaGround::squareRange).Required();
  d.Field("eventReceiver", &FieldGimmickLavaGround::eventReceiver).Required();
}

float FieldGimmickLavaGround::SpreadSpeed() const {
  return effectData ? effectData->SpreadSpeed() : 1.0f;
}

void FieldGimmickLavaGround::SetUp(Stage& stage) {
  Object().SetActive(false);
  mapInfo = &stage.MapInfo();
}

void FieldGimmickLavaGround::SetSize(int size) {
  // Size 6 over the template's 3 gives a scale of 2 on all three axes.
  const float s = static_cast<float>(size) / static_cast<float>(BaseSize);
  Object().SetLocalScale({s, s, s});
}

engine::rx::Observable<engine::rx::Unit> FieldGimmickLavaGround::StartSpread(Stage& stage, int size) {
  Object().SetActive(true);
  // A larger ground spreads more slowly: with a SpreadSpeed of 1, size 3 plays at speed 1 and size
  // 6 at 0.5. A size of zero or less gives 0 instead of a division by zero. Particles and
  // animation share this speed, which keeps them in step.
  const float speed = size > 0 ? static_cast<float>(BaseSize) / static_cast<float>(size) * SpreadSpeed() : 0.0f;
  for (const auto& p : particles) {
    if (engine::anim::ParticleSystem* ps = p.Get()) {
      ps->SetSimulationSpeed(speed);
      ps->Play();
    }
  }
  animationChanger->SetSpeed(StateSpread, speed);
  animationChanger->Play(StateSpread);
  Stage* at = &stage;
  // The flag is read again on each update, so the burning stops once it is set, although the
  // subscription itself stays.
  engine::rx::EveryUpdate()
      .Where([this](engine::rx::Unit) { return !isCollisionDeactive; })
      .Subscribe(disposables, [this, at] { DestroyFieldObj(*at); });
  // The event's text is ignored, so whichever event the animation sends first ends the burning.
  OnCollisionDeactive().Subscribe(disposables, [this](const std::string&) { isCollisionDeactive = true; });
  return SpreadAnimation();
}

engine::rx::Observable<engine::rx::Unit> FieldGimmickLavaGround::SpreadAnimation() {
  return animationWaiter.WaitAnimation(*animationChanger, StateSpread);
}

bool FieldGimmickLavaGround::IsInRange(engine::Vec2i offset) const {
  // Before SetUp there is no map to turn the cell into a position, and the answer is false.
  if (!mapInfo || !squareRange) return false;
  return squareRange->IsInRangeXZ(mapInfo->OffsetToPos(offset, 1));
}

engine::rx::Observable<std::string> FieldGimmickLavaGround::OnCollisionDeactive() const {
  return eventReceiver->OnEventRecieved();
}

void FieldGimmickLavaGround::DestroyFieldObj(Stage& stage) {
  StageMapInfo& info = stage.MapInfo();
  FieldCellDataMap& map = info.FieldDataMap();
  const int r = squareRange->GetCellRange();
  const engine::Vec2i center = info.PosToOffset(squareRange->Center());
  const engine::Vec3 from = Object().Position();
  bool isStruck = false;
  // The loops visit a block of cells around the centre, 25 of them for a range of 2. IsInRange
  // then decides by each cell's position whether it really lies in the square.
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const engine::Vec2i at = center + engine::Vec2i(dx, dy);
      // The map takes the row first, so y is passed before x.
      if (!map.IsOnMap(at.y, at.x)) continue;
      const FieldCellPtr cell = map.GetCell(at.y, at.x);
      if (!cell || !cell->ItemData()) continue;
      const ItemType type = cell->ItemData()->GetItemType();
      if (type == ItemType::Obstacle || !IsInRange(at)) continue;
      auto* applyer = dynamic_cast<ICellGimmickApplyer*>(stage.GetLayer(type));
      // An item whose layer takes no gimmicks is left alone and does not count as struck.
      if (!applyer) continue;
      applyer->ApplyGimmick(*this, at, from);
      isStruck = true;
    }
  }
  // Links, ranks and panel edges depend on the whole field, so they are refreshed once after all
  // strikes, and not at all on a frame that struck nothing.
  if (!isStruck) return;
  map.UpdateLink();
  map.UpdateRank();
  info.UpdatePanelEdge();
}

// ---- collision ----

void FieldGimmickLavaGroundCollision::OnTriggerEnter(engine::Collider& other) {
  // Each receiver on the touched object gets the gimmick; an object without one is unaffected.
  std::vector<ICollisionGimmickApplyer*> receivers;
  other.Object().GetComponents(receivers);
  const engine::Vec3 from = Object().Position();
  for (ICollisionGimmickApplyer* r : receivers)
    r->ApplyGimmick(*this, from);
}

// ---- lava ----

FieldGimmickLava::FieldGimmickLava() = default;

void FieldGimmickLava::Describe(engine::Describer<FieldGimmickLava>& d) {
  d.Field("flowPrefab", &FieldGimmickLava::flowPrefab).Required();
  d.Field("groundPrefab", &FieldGimmickLava::groundPrefab).Required();
}

void FieldGimmickLava::SetUp(GameData&, Stage& stage) {
  // Old subscriptions go first, so nothing from an earlier run calls back while its flow and
  // ground are being replaced.
  disposables.Clear();
  isCollisionReported = false;
  isFinishReported = false;
  if (FieldDropGimmick* old = flowObj.Get()) engine::Destroy(old->Object());
  if (FieldGimmickLavaGround* old = groundObj.Get()) engine::Destroy(old->Object());
  engine::SceneObject& flow = flowPrefab.Instantiate(&Object());
  flow.SetLocalPosition({0, 0, 0});
  flowObj = flow.GetComponent<FieldDropGimmick>();
  // This changes only the height; the flow keeps the x and z of 0 set above.
  if (flowObj) flowObj->SetUp();
  engine::SceneObject& ground = groundPrefab.Instantiate(&Object());
  ground.SetLocalPosition({0, 0, 0});
  groundObj = ground.GetComponent<FieldGimmickLavaGround>();
  if (groundObj) groundObj->SetUp(stage);
}

void FieldGimmickLava::PlayTween(Stage& stage, int size) {
  FieldGimmickLavaGround* ground = groundObj.Get();
  if (ground) ground->SetSize(size);
  SEPlayer::Play(lavaFlowSE);
  FieldDropGimmick* flow = flowObj.Get();
  // Without a flow there is no landing, so the ground stays hidden and the spread never starts.
  if (!flow) return;
  flow->Drop();
  Stage* at = &stage;
  flow->OnHitGround().Subscribe(disposables, [this, at, size] {
    SEPlayer::Play(lavaGroundSE);
    FieldGimmickLavaGround* g = groundObj.Get();
    if (!g) return;
    // Subscribed before the spread starts, so that the first animation event is not missed. That
    // event ends the burning, and the flag drops later ones.
    g->OnCollisionDeactive().Subscribe(disposables, [this](const std::string&) {
      if (isCollisionReported) return;
      isCollisionReported = true;
      onCollisionDeactive.OnNext();
      onCollisionDeactive.OnCompleted();
    });
    // Only the completion matters here: the lava is finished when the spreading animation has
    // stopped, not when it sends a value.
    g->StartSpread(*at, size).Subscribe(
        disposables, [](engine::rx::Unit) {},
        [this] {
          if (isFinishReported) return;
          isFinishReported = true;
          onFinished.OnNext();
          onFinished.OnCompleted();
        });
  });
}

bool FieldGimmickLava::IsCollisionDeactive() const {
  const FieldGimmickLavaGround* g = groundObj.Get();
  return g && g->IsCollisionDeactive();
}

// Subscribe after SetUp, which replaces the flow and with it the source of this stream. With no
// flow the stream is empty, so callers need no null check.
engine::rx::Observable<engine::rx::Unit> FieldGimmickLava::OnHitGround() const {
  const FieldDropGimmick* flow = flowObj.Get();
  return flow ? flow->OnHitGround() : engine::rx::Observable<engine::rx::Unit>::Empty();
}

bool FieldGimmickLava::IsInRange(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) const {
  const FieldGimmickLavaGround* g = groundObj.Get();
  if (!g || !g->Object().ActiveInHierarchy() || !pickUpData.PickUpCell) return false;
  // A group picked up at (2, 3) and put down at (5, 3) shifts by (3, 0), so its linked cell at (2,
  // 4) is tested at (5, 4). One cell inside the square is enough.
  const engine::Vec2i shift = putDownOffset - pickUpData.PickUpCell->Offset();
  for (const FieldCellPtr& cell : pickUpData.LinkedData.Cells()) {
    if (cell && g->IsInRange(cell->Offset() + shift)) return true;
  }
  return false;
}

void FieldGimmickLava::OnDestroy() {
  disposables.Clear();
  // Completing both subjects also releases listeners of a lava that is destroyed before it has run
  // its course.
  onCollisionDeactive.OnCompleted();
  onFinished.OnCompleted();
}

}  // namespace CorvatApp::Harvest
