// The animal farm played in the real game: the animals walk the navigation
// mesh, a meal turns a bale into produce, a touch on the balloon throws it to
// the orders, hazards stun through trigger contacts, and retries and fever
// leave nothing behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/gimmicks/animal/animal_eat_condition_updater.h"
#include "framework/gimmicks/animal/animal_emotion_icon_view.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/layers/fodderroll/field_fodder_roll_layer.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"
#include "framework/layers/fodderroll/fodder_roll_cell_data.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/orders/game_order_holder.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using AnimalState = FieldAnimal::AnimalState;

// A boar as the physics sees it: a trigger that stuns what it touches.
class FakeBoar : public engine::Component, public engine::ITriggerListener, public IGimmickAffecter {
 public:
  GameDataGimmickDataBase::GimmickType GimmickType() const override {
    return GameDataGimmickDataBase::GimmickType::Boar;
  }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }
  void OnTriggerEnter(engine::Collider& other) override {
    if (auto* target = other.Object().GetComponentInParent<ICollisionGimmickApplyer>()) {
      target->ApplyGimmick(*this, Object().Position());
      ++hits;
    }
  }
  int hits = 0;
};

class AnimalFarmTest : public testing_support::BootedStageTest {
 protected:
  void Enter() { EnterStage("Stages/FarmField06", 6); }
  FieldAnimalLayer& Layer() { return *World().FindObjectOfType<FieldAnimalLayer>(); }
  FieldCellDataMap& Map() { return GetStage().MapInfo().FieldDataMap(); }
  // The animal that started on that cell.
  FieldAnimalCommon* AnimalFrom(engine::Vec2i cell) {
    for (const auto& a : Layer().Animals()) {
      if (a && GetStage().MapInfo().PosToOffset(a->Object().Position()) == cell)
        return dynamic_cast<FieldAnimalCommon*>(a.Get());
    }
    return nullptr;
  }
  // The animal has reached the bale at `cell`, locked on: it starts its meal.
  void Feed(FieldAnimalCommon& animal, engine::Vec2i cell) {
    const FieldGameObjectDataPtr& record = GetStage().MapInfo().FieldObjMap().GetCell(cell.y, cell.x);
    ASSERT_TRUE(record);
    animal.RollFinder().SetTarget(dynamic_cast<FieldFodderRollObject*>(record->FieldObject()),
                                  FodderRollFinder::TargetRoll::Map);
    animal.SetState(AnimalState::OnReward);
  }
};

TEST_F(AnimalFarmTest, TheAnimalsOfTheStageWalkTheNavigationMesh) {
  Enter();
  ASSERT_EQ(Layer().Animals().size(), 8u);
  ASSERT_TRUE(engine::NavMesh::IsBuilt());
  std::vector<engine::Vec3> start;
  for (const auto& a : Layer().Animals())
    start.push_back(a->Object().Position());
  Seconds(12);
  int moved = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const engine::Vec3 p = Layer().Animals()[i]->Object().Position();
    EXPECT_TRUE(engine::NavMesh::SamplePosition(p, {0.05f, 0.5f, 0.05f})) << "animal " << i << " is on the mesh";
    const engine::Vec2i cell = GetStage().MapInfo().PosToOffset(p);
    EXPECT_TRUE(Map().IsOnMap(cell.y, cell.x)) << "animal " << i << " stays on the field";
    if (glm::length(p - start[i]) > 0.2f) ++moved;
  }
  EXPECT_GE(moved, 4) << "most animals set off within twelve seconds";
}

// The sheep beside the bale square in the middle: a 2 x 2 block of rank 2.
TEST_F(AnimalFarmTest, AMealTurnsTheWholeBaleGroupIntoProduceAndATouchShipsIt) {
  Enter();
  Map().UpdateRank();
  FieldAnimalCommon* sheep = AnimalFrom({10, 5});
  ASSERT_NE(sheep, nullptr);
  ASSERT_EQ(sheep->GetAnimalType(), FieldAnimal::AnimalType::Sheep);
  const engine::Vec2i bale{9, 5};
  ASSERT_TRUE(Map().GetRankData(bale));
  ASSERT_EQ(Map().GetRankData(bale)->Rank(), 2);
  Feed(*sheep, bale);
  ASSERT_EQ(sheep->State().Value(), AnimalState::OnReward);
  ASSERT_EQ(World().FindObjectOfType<AnimalEatConditionUpdater>()->MealCount(), 1u);
  Frames(2);
  // Eaten bales stay on the field, hidden, and cannot be lifted.
  EXPECT_FALSE(GetStage().CanPickUp(bale));
  auto* roll = dynamic_cast<FieldFodderRollObject*>(GetStage().MapInfo().FieldObjMap().GetCell(5, 9)->FieldObject());
  ASSERT_NE(roll, nullptr);
  EXPECT_TRUE(roll->IsOnEaten());

  ASSERT_TRUE(Until([&] { return sheep->State().Value() == AnimalState::Harvestable; }, 60 * 6));
  ASSERT_EQ(sheep->HarvestData().size(), 1u);
  EXPECT_EQ(sheep->HarvestData().front()->rank, 2);
  EXPECT_EQ(sheep->HarvestData().front()->playerID, -1);
  EXPECT_EQ(sheep->HarvestData().front()->item->TypeData()->id, TypeDataID::AnimalSpawned_Wool);
  // The group is gone from the field and booked to come back.
  EXPECT_FALSE(Map().GetCell(5, 9));
  EXPECT_FALSE(Map().GetCell(6, 8));
  EXPECT_FALSE(GetStage().MapInfo().FieldObjMap().GetCell(5, 9));

  // The balloon is up; a tap on it ships the wool, and the sheep sleeps.
  auto* balloon = sheep->Object().GetComponentInChildren<AnimalBaloonIcon>(true);
  ASSERT_NE(balloon, nullptr);
  Frames(3);
  ASSERT_TRUE(balloon->Object().ActiveSelf());
  EXPECT_TRUE(Layer().IsHarvestable(GetStage().MapInfo().PosToOffset(sheep->Object().Position())));
  Tap(ScreenOf(balloon->Object().Position() + engine::Vec3(0, 0.22f, 0)));
  EXPECT_TRUE(sheep->HarvestData().empty());
  EXPECT_FALSE(balloon->Object().ActiveSelf());
  EXPECT_EQ(sheep->State().Value(), AnimalState::Sleep);
  EXPECT_FALSE(World().FindObjectOfType<TouchPlayer>()->IsOnPickUp()) << "the tap lifted nothing";
  // The four bales come back after the respawn time: animals only take bales
  // away, so every bale cell that was not there before is a respawned one.
  auto baleCells = [&] {
    // Held, so that no cell taken away meanwhile is made again at the same address.
    std::vector<FieldCellPtr> cells;
    for (int y = 0; y < Map().Column(); ++y)
      for (int x = 0; x < Map().Row(); ++x)
        if (dynamic_cast<FodderRollCellData*>(Map().GetCell(y, x).get())) cells.push_back(Map().GetCell(y, x));
    return cells;
  };
  const std::vector<FieldCellPtr> before = baleCells();
  Seconds(3);
  int fresh = 0;
  for (const FieldCellPtr& c : baleCells())
    fresh += std::find(before.begin(), before.end(), c) == before.end();
  EXPECT_GE(fresh, 4);
}

TEST_F(AnimalFarmTest, AMealEndsWithoutProduceWhenTheAnimalIsStunnedThroughATriggerContact) {
  Enter();
  FieldAnimalCommon* sheep = AnimalFrom({10, 5});
  ASSERT_NE(sheep, nullptr);
  Feed(*sheep, {9, 5});
  Seconds(1);
  // The meal is booked on the cell under the bale block's middle; the group counts as eaten.
  const LinkedFieldCellPtr group = Map().GetLinkData({9, 5});
  ASSERT_TRUE(FieldFodderRollLayer::IsExsistsEatingAnimal(group.get()));

  engine::SceneObject& boar = engine::SceneObject::Create("Boar");
  boar.SetPosition(sheep->Object().Position() + engine::Vec3(-2, 0.25f, 0));
  auto& trigger = boar.AddComponent<engine::SphereCollider>();
  trigger.SetTrigger(true);
  trigger.SetRadius(0.2f);
  auto& fake = boar.AddComponent<FakeBoar>();
  Frames(2);
  boar.SetPosition(sheep->Object().Position() + engine::Vec3(0, 0.25f, 0));
  ASSERT_TRUE(Until([&] { return fake.hits > 0; }, 10));
  EXPECT_EQ(sheep->State().Value(), AnimalState::Stun);
  Frames(2);
  EXPECT_FALSE(FieldFodderRollLayer::IsExsistsEatingAnimal(group.get())) << "the stunned sheep let go of the bale";
  EXPECT_TRUE(sheep->HarvestData().empty());
  EXPECT_TRUE(GetStage().CanPickUp({9, 5}));
  // A second hit does not prolong the stun: three seconds from the first.
  Seconds(2);
  boar.SetPosition(sheep->Object().Position() + engine::Vec3(-2, 0.25f, 0));
  Frames(3);
  boar.SetPosition(sheep->Object().Position() + engine::Vec3(0, 0.25f, 0));
  Frames(3);
  EXPECT_EQ(fake.hits, 2);
  Seconds(1.2f);
  EXPECT_NE(sheep->State().Value(), AnimalState::Stun);
}

// Two animals at one bale square: the first to finish leaves it to the
// second, and when the second is stunned before it finishes, the square goes
// as after a meal, rather than staying for good where no animal would eat it
// again.
TEST_F(AnimalFarmTest, AnEatenBaleGoesWhenItsLastEaterIsStunned) {
  Enter();
  FieldAnimalCommon* sheep = AnimalFrom({10, 5});
  ASSERT_NE(sheep, nullptr);
  FieldAnimalCommon* other = nullptr;
  for (const auto& a : Layer().Animals())
    if (auto* common = dynamic_cast<FieldAnimalCommon*>(a.Get()); common && common != sheep) other = common;
  ASSERT_NE(other, nullptr);
  const engine::Vec2i bale{9, 5};
  Feed(*sheep, bale);
  Seconds(1);
  Feed(*other, bale);
  const LinkedFieldCellPtr group = Map().GetLinkData(bale);
  ASSERT_TRUE(group);
  ASSERT_TRUE(Until([&] { return sheep->State().Value() == AnimalState::Harvestable; }, 60 * 6));
  ASSERT_TRUE(Map().GetCell(5, 9)) << "the square stays while the other still eats";
  ASSERT_EQ(other->State().Value(), AnimalState::OnReward);
  other->SetState(AnimalState::Stun);
  Frames(2);
  EXPECT_FALSE(FieldFodderRollLayer::IsExsistsEatingAnimal(group.get()));
  EXPECT_TRUE(other->HarvestData().empty());
  EXPECT_FALSE(Map().GetCell(5, 9)) << "the eaten square left with its last eater";
  EXPECT_FALSE(GetStage().MapInfo().FieldObjMap().GetCell(5, 9));
}

TEST_F(AnimalFarmTest, NothingIsPutDownOntoAnAnimal) {
  Enter();
  FieldAnimalCommon* cow = AnimalFrom({10, 2});
  ASSERT_NE(cow, nullptr);
  cow->SetState(AnimalState::Stun);
  Frames(2);
  const engine::Vec2i under = GetStage().MapInfo().PosToOffset(cow->Object().Position());
  // A bale beside the lone one at (1, 4): a group of two blocks.
  const auto* roll = game_->Content().Load<FieldItemData>("Game/Items/FodderRoll/FodderRoll");
  ASSERT_NE(roll, nullptr);
  ASSERT_FALSE(Map().GetCell(4, 2));
  Map().SetData(4, 2, std::make_shared<FodderRollCellData>(roll, 1, 2, 4));
  Map().UpdateLink({1, 4});
  Map().UpdateRank();
  World().FindObjectOfType<FieldFodderRollLayer>()->GetCreator()->UpdateField({2, 4});
  // Liftable once the new bale has come up.
  ASSERT_TRUE(Until([&] { return GetStage().CanPickUp({1, 4}); }, 60));
  auto* player = World().FindObjectOfType<TouchPlayer>();
  // Lift the pair by its left bale and hold it over the cow's cell.
  Tap(ScreenOf(GetStage().MapInfo().OffsetToPos({1, 4}, 1)));
  ASSERT_TRUE(player->IsOnPickUp());
  const PickUpCellData& carried = player->PickUpLayer()->PickUpData();
  ASSERT_EQ(carried.BindData.size(), 2u);
  EXPECT_FALSE(GetStage().CanPutDown(carried, under)) << "the first block on the cow";
  EXPECT_FALSE(GetStage().CanPutDown(carried, under + engine::Vec2i(-1, 0))) << "the second block on the cow";
  EXPECT_TRUE(GetStage().CanPutDown(carried, under + engine::Vec2i(1, 0)));
}

// Fever wakes the sleepers and frees the stunned; retries in every phase of an
// animal's day leave the same animals at their start cells and no object behind.
TEST_F(AnimalFarmTest, FeverAndRetriesLeaveNothingBehind) {
  Enter();
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  FieldAnimalCommon* sheep = AnimalFrom({10, 5});
  FieldAnimalCommon* cow = AnimalFrom({10, 2});
  ASSERT_TRUE(sheep && cow);
  cow->SetState(AnimalState::Stun);
  Feed(*sheep, {9, 5});
  ASSERT_TRUE(Until([&] { return sheep->State().Value() == AnimalState::Harvestable; }, 60 * 6));
  sheep->Harvest(*Layer().Thrower(), 0);
  ASSERT_EQ(sheep->State().Value(), AnimalState::Sleep);
  Data()->FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  Frames(2);
  EXPECT_NE(cow->State().Value(), AnimalState::Stun) << "fever frees a stunned animal";
  EXPECT_TRUE(Until([&] { return sheep->State().Value() != AnimalState::Sleep; }, 60)) << "and wakes a sleeper";

  auto startCells = [&] {
    std::vector<engine::Vec2i> cells;
    for (const auto& a : Layer().Animals())
      cells.push_back(GetStage().MapInfo().PosToOffset(a->Object().Position()));
    return cells;
  };
  retry->Retry();
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  const std::vector<engine::Vec2i> first = startCells();
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(World().FindObjectOfType<AnimalEatConditionUpdater>()->MealCount(), 0u);
  // Both counts fall within the shortest idle pause (0.5 s) of the play: later,
  // the animals go where their random draws send them, and a chase shows its
  // lock-on effect in one count and not in the other.
  constexpr int kBeforeAnyWalk = 20;
  Frames(kBeforeAnyWalk);
  const std::size_t live = engine::ObjectTable::LiveCount();
  for (int i = 0; i < 20; ++i) {
    retry->Retry();
    Frames(3);
  }
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  EXPECT_EQ(startCells(), first);
  Frames(kBeforeAnyWalk);
  EXPECT_EQ(engine::ObjectTable::LiveCount(), live);
}

}  // namespace
