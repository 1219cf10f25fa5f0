// The farm animals' rules on a small shipped field, without the rest of the
// stage: what the roll finder sees, meals shared, cut short and crowded, the
// produce balloon's size, the avoidance priorities by kind, a walk after the
// goal's ground has gone and the way the mover draws. The animals are the shipped templates; their
// machine runs only where a test starts it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/rx/routine.h"
#include "engine/scene/ref.h"
#include "framework/gimmicks/animal/animal_eat_condition_updater.h"
#include "framework/gimmicks/animal/animal_emotion_icon_view.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/layers/fodderroll/fodder_roll_fixture.h"
#include "framework/stage/fever/fever_mode_data.h"

namespace {

using namespace fodder_test;
using AnimalState = FieldAnimal::AnimalState;

class AnimalRulesTest : public ShippedFodderRollTest {
 protected:
  void SetUp() override {
    ShippedFodderRollTest::SetUp();
    herd = &engine::SceneObject::Create("Animals", root);
    updater = &herd->AddComponent<AnimalEatConditionUpdater>();
    updater->reserver = &Reserver();
    updater->SetUp(gameData, mapInfo);
  }
  // A new play: the field and the meals start over.
  void Replay() {
    for (std::size_t i = 0; i < herd->ChildCount(); ++i)
      engine::World::Get().Destroy(herd->Child(i));
    Frames(1);
    Play();
    updater->SetUp(gameData, mapInfo);
  }

  // An animal of that kind on `cell`, facing the centre of `facing`.
  FieldAnimalCommon& Animal(const std::string& kind, engine::Vec2i cell, engine::Vec2i facing) {
    engine::SceneObject& o = Make("Templates/Animals/" + kind);
    o.SetParent(herd, false);
    const engine::Vec3 at = mapInfo.OffsetToPos(cell, 1), to = mapInfo.OffsetToPos(facing, 1);
    o.SetPosition(at);
    o.SetRotation(engine::EulerToQuat({0, glm::degrees(std::atan2(to.x - at.x, to.z - at.z)), 0}));
    auto* animal = o.GetComponent<FieldAnimalCommon>();
    EXPECT_NE(animal, nullptr) << kind;
    animal->SetUp(gameData, mapInfo, *updater);
    return *animal;
  }
  FieldAnimalCommon& Sheep(engine::Vec2i cell) { return Animal("Sheep", cell, cell + engine::Vec2i(1, 0)); }

  // The animal starts eating the roll at `cell`, as it does on reaching it.
  void StartMeal(FieldAnimal& animal, engine::Vec2i cell) {
    animal.SetState(AnimalState::OnReward);
    updater->Register(animal, cell);
  }
  std::vector<int> ProduceRanks(const FieldAnimal& animal) const {
    std::vector<int> ranks;
    for (const HarvestItemPtr& record : animal.HarvestData())
      ranks.push_back(record->rank);
    return ranks;
  }

  // Walkable ground over the whole field.
  bool BuildGround() {
    const engine::Vec3 lo = mapInfo.OffsetToPos({0, 0}, 1), hi = mapInfo.OffsetToPos({15, 11}, 1);
    return engine::NavMesh::BuildGround({std::min(lo.x, hi.x) - 0.25f, std::min(lo.z, hi.z) - 0.25f},
                                        {std::max(lo.x, hi.x) + 0.25f, std::max(lo.z, hi.z) + 0.25f}, lo.y,
                                        FieldAnimalLayer::GroundSettings());
  }

  engine::SceneObject* herd = nullptr;
  AnimalEatConditionUpdater* updater = nullptr;
};

// A sheep on (4, 4) looking along +x at rolls (f), frozen rolls (F) and crops (c).
TEST_F(AnimalRulesTest, TheFinderLocksOnTheNearestThingInViewWithinReachWhenThatIsAnUnfrozenRoll) {
  const FieldItemData* crop = db->Load<FieldItemData>("Game/Items/Crops/Tomato1");
  ASSERT_NE(crop, nullptr);
  struct Case {
    const char* what;
    std::vector<std::pair<engine::Vec2i, char>> cells;
    bool fever;
    std::optional<engine::Vec2i> found;
  };
  const Case cases[] = {
      {"two cells ahead", {{{6, 4}, 'f'}}, false, engine::Vec2i{6, 4}},
      {"behind a crop", {{{5, 4}, 'c'}, {{6, 4}, 'f'}}, false, std::nullopt},
      {"a crop off to the side, out of view", {{{5, 5}, 'c'}, {{6, 4}, 'f'}}, false, engine::Vec2i{6, 4}},
      {"the nearer of two", {{{6, 4}, 'f'}, {{5, 4}, 'f'}}, false, engine::Vec2i{5, 4}},
      {"three cells ahead", {{{7, 4}, 'f'}}, false, std::nullopt},
      {"three cells ahead in fever", {{{7, 4}, 'f'}}, true, engine::Vec2i{7, 4}},
      {"four cells ahead in fever", {{{8, 4}, 'f'}}, true, engine::Vec2i{8, 4}},
      {"five cells ahead in fever", {{{9, 4}, 'f'}}, true, std::nullopt},
      {"frozen", {{{5, 4}, 'F'}}, false, std::nullopt},
      {"behind a frozen roll", {{{5, 4}, 'F'}, {{6, 4}, 'f'}}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    Replay();
    std::vector<std::string> rows(6, std::string(10, '.'));
    for (const auto& [at, kind] : c.cells)
      rows[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] = kind == 'c' ? 'c' : 'f';
    Draw(rows, {{'c', crop}});
    for (const auto& [at, kind] : c.cells)
      if (kind == 'F') RollCell(at)->SetFreezeCondition(FreezeCondition::State::Frozen_Fully);
    gameData.FeverData().SetFeverMode(c.fever ? FeverModeData::Mode::Fever : FeverModeData::Mode::Normal);
    FodderRollFinder& finder = Sheep({4, 4}).RollFinder();
    const bool locked = finder.LockOnMapFodderRoll();
    EXPECT_EQ(locked, c.found.has_value()) << c.what;
    if (locked && c.found) {
      EXPECT_EQ(finder.LockOnRoll(), RollObject(*c.found)) << c.what;
      EXPECT_EQ(finder.TargetType(), FodderRollFinder::TargetRoll::Map) << c.what;
    }
  }
}

// A group of a 2 x 2 block and a roll beside it: two blocks, five cells.
TEST_F(AnimalRulesTest, TwoAnimalsAtOneGroupEachGetItsWholeProduceAndTheLastTakesItAway) {
  Draw({"fff", "ff."});
  FieldAnimalCommon& first = Sheep({3, 0});
  FieldAnimalCommon& second = Sheep({3, 1});
  StartMeal(first, {2, 0});
  Seconds(1);
  StartMeal(second, {0, 1});
  const LinkedFieldCellPtr group = mapInfo.FieldDataMap().GetLinkData({0, 0});
  ASSERT_EQ(group->RankBindData.size(), 2u);
  Frames(2);
  EXPECT_FALSE(layer->CanPickUp(*RollCell({1, 1}))) << "a group being eaten stays where it is";
  EXPECT_TRUE(RollObject({0, 0})->IsOnEaten());

  Seconds(4);
  ASSERT_EQ(first.State().Value(), AnimalState::Harvestable);
  EXPECT_EQ(ProduceRanks(first), (std::vector<int>{2, 1})) << "one record per block of the whole group";
  EXPECT_EQ(first.HarvestData().front()->playerID, -1);
  EXPECT_EQ(second.State().Value(), AnimalState::OnReward);
  EXPECT_NE(RollCell({0, 0}), nullptr) << "the second sheep still eats";
  EXPECT_TRUE(RollObject({0, 0})->IsOnEaten());
  // A group eaten once feeds those still at it but takes no one new: animals
  // coming back to it would keep it on the field and draw produce without end.
  EXPECT_FALSE(FodderRollFinder::IsEatable(RollCell({1, 1})));
  EXPECT_TRUE(FodderRollFinder::IsMealGoingOn(RollCell({1, 1})));

  Seconds(1);
  ASSERT_EQ(second.State().Value(), AnimalState::Harvestable);
  EXPECT_EQ(ProduceRanks(second), (std::vector<int>{2, 1}));
  for (engine::Vec2i at : {engine::Vec2i{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}) {
    EXPECT_EQ(mapInfo.FieldDataMap().GetCell(at.y, at.x), nullptr);
    EXPECT_EQ(mapInfo.FieldObjMap().GetCell(at.y, at.x), nullptr);
  }
  EXPECT_FALSE(Reserver().ReserveList().empty()) << "the eaten rolls come back";
  EXPECT_EQ(updater->MealCount(), 0u);
}

TEST_F(AnimalRulesTest, AMealEndsWithoutProduceWhenTheRollFreezesOrGoesOrTheAnimalIsStunned) {
  enum class End { Freeze, Smash, Stun };
  struct Case {
    const char* what;
    End end;
    AnimalState after;
  };
  const Case cases[] = {
      {"the roll freezes", End::Freeze, AnimalState::Idle},
      {"the roll is taken off the field", End::Smash, AnimalState::Idle},
      {"the animals are stunned", End::Stun, AnimalState::Stun},
  };
  for (const Case& c : cases) {
    Replay();
    Draw({"ff", "ff"});
    FieldAnimalCommon& a = Sheep({2, 0});
    FieldAnimalCommon& b = Sheep({2, 1});
    StartMeal(a, {1, 0});
    StartMeal(b, {1, 1});
    Seconds(2);
    const LinkedFieldCellPtr group = mapInfo.FieldDataMap().GetLinkData({0, 0});
    switch (c.end) {
      case End::Freeze:
        for (const FieldCellPtr& cell : *group)
          cell->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
        break;
      case End::Smash: mapInfo.FieldDataMap().RemoveLinkedCell(group); break;
      case End::Stun:
        a.SetState(AnimalState::Stun);
        b.SetState(AnimalState::Stun);
        break;
    }
    Frames(2);
    EXPECT_EQ(updater->MealCount(), 0u) << c.what;
    for (FieldAnimalCommon* animal : {&a, &b}) {
      EXPECT_EQ(animal->State().Value(), c.after) << c.what;
      EXPECT_TRUE(animal->HarvestData().empty()) << c.what;
    }
    if (c.end != End::Smash) {
      for (const FieldCellPtr& cell : *group)
        EXPECT_EQ(dynamic_cast<FodderRollCellData&>(*cell).CurrentEatCount, 0) << c.what;
      EXPECT_TRUE(layer->CanPickUp(*RollCell({0, 0}))) << c.what;
      EXPECT_FALSE(RollObject({0, 0})->IsOnEaten()) << c.what;
    }
    Seconds(4);
    EXPECT_TRUE(a.HarvestData().empty()) << c.what << ": no produce later either";
  }
}

// A group a finished meal marked eaten, whose last animal then lets go
// without finishing: eaten whole it leaves as after a meal; with a roll put
// down into it since, or frozen, it stays and is eatable again.
TEST_F(AnimalRulesTest, AnEatenGroupLeftByItsLastEaterLeavesOrIsEatableAgain) {
  enum class End { Stun, Freeze };
  struct Case {
    const char* what;
    bool freshRoll;
    End end;
    bool leaves;
  };
  const Case cases[] = {
      {"eaten whole, its last eater stunned", false, End::Stun, true},
      {"a roll put down into it since", true, End::Stun, false},
      {"frozen under its last eater", false, End::Freeze, false},
  };
  for (const Case& c : cases) {
    Replay();
    Draw({"ff", "ff"});
    FieldAnimalCommon& b = Sheep({2, 1});
    StartMeal(b, {1, 1});
    Seconds(1);
    const LinkedFieldCellPtr group = mapInfo.FieldDataMap().GetLinkData({0, 0});
    ASSERT_TRUE(group) << c.what;
    for (const FieldCellPtr& cell : *group)
      dynamic_cast<FodderRollCellData&>(*cell).IsEaten = !(c.freshRoll && cell->Offset() == engine::Vec2i{0, 0});
    Frames(1);
    EXPECT_TRUE(mapInfo.FieldDataMap().GetLinkData({0, 0})) << c.what << ": kept while the sheep still eats";
    if (c.end == End::Stun) {
      b.SetState(AnimalState::Stun);
    } else {
      for (const FieldCellPtr& cell : *group)
        cell->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
    }
    Frames(2);
    EXPECT_EQ(updater->MealCount(), 0u) << c.what;
    EXPECT_TRUE(b.HarvestData().empty()) << c.what;
    EXPECT_EQ(mapInfo.FieldDataMap().GetCell(0, 0) == nullptr, c.leaves) << c.what;
    if (!c.leaves) {
      for (const FieldCellPtr& cell : *group)
        EXPECT_FALSE(dynamic_cast<FodderRollCellData&>(*cell).IsEaten) << c.what << ": eatable again";
    }
  }
}

TEST_F(AnimalRulesTest, FourAnimalsAtOneBlockThrowAHayPartyOnce) {
  // A 2 x 2 block and a roll linked to it: eaters of the group's other block do not count.
  Draw({"ff.", "fff"});
  const engine::Vec2i square[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  StartMeal(Sheep({4, 0}), {2, 1});
  for (int i = 0; i < 3; ++i)
    StartMeal(Sheep({4, 1 + i}), square[i]);
  EXPECT_FALSE(records.unlocked.count(StageAchievement::HayParty)) << "three at the block, one beside it";
  StartMeal(Sheep({4, 4}), square[3]);
  ASSERT_EQ(records.unlockedBy.size(), 1u);
  EXPECT_EQ(records.unlockedBy[0], std::make_pair(StageAchievement::HayParty, -1));
  StartMeal(Sheep({4, 5}), square[0]);
  EXPECT_EQ(records.unlockedBy.size(), 1u) << "once";
}

TEST_F(AnimalRulesTest, TheBalloonGrowsWithTheLargestRankOfTheProduceUpToRankFour) {
  struct Case {
    std::vector<int> ranks;
    float size;
  };
  const Case cases[] = {{{1}, 1}, {{2}, 1.25f}, {{3, 1}, 1.5f}, {{1, 3}, 1.5f}, {{4}, 1.75f}, {{6}, 1.75f}};
  int y = 0;
  for (const Case& c : cases) {
    FieldAnimalCommon& sheep = Sheep({2, y++});
    sheep.SetUpMovement();
    for (int rank : c.ranks)
      sheep.HarvestData().push_back(std::make_shared<HarvestItemData>(sheep.SpawnItemData(), rank, -1, true));
    sheep.SetState(AnimalState::Harvestable);
    auto* balloon = sheep.Object().GetComponentInChildren<AnimalBaloonIcon>(true);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->Object().ActiveSelf());
    const engine::Vec3 scale = balloon->iconRenderer->Object().LocalScale();
    EXPECT_NEAR(scale.x, 1.25f * c.size, 1e-5f) << c.ranks.back();
    EXPECT_NEAR(scale.y, 1.25f * c.size, 1e-5f) << c.ranks.back();
    // A hit takes the balloon down but keeps what it showed.
    sheep.SetState(AnimalState::Stun);
    EXPECT_FALSE(balloon->Object().ActiveSelf());
    EXPECT_EQ(sheep.HarvestData().size(), c.ranks.size());
  }
}

TEST_F(AnimalRulesTest, AvoidancePrioritiesGoByKindAndOrderAndDropToTheBaseWhileAnAnimalStands) {
  std::vector<engine::Ref<FieldAnimal>> list;
  std::vector<FieldAnimalCommon*> chickens, cows;
  for (int i = 0; i < 12; ++i) {
    // Cows third and eighth in the list, chickens the rest.
    const bool cow = i == 2 || i == 7;
    FieldAnimalCommon& a = Animal(cow ? "Cow" : "Chicken", {i, 0}, {i, 1});
    (cow ? cows : chickens).push_back(&a);
    list.emplace_back(&a);
  }
  auto& manager = herd->AddComponent<FieldAnimalPriorityManager>();
  manager.Initialize();
  manager.SetUp(list);
  auto priority = [](FieldAnimal* a) { return a->AnimalMover().Agent().AvoidancePriority(); };
  EXPECT_EQ(priority(cows[0]), 51);
  EXPECT_EQ(priority(cows[1]), 52);
  const int chickenPriorities[] = {81, 82, 83, 84, 85, 86, 87, 88, 89, 89};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(priority(chickens[static_cast<std::size_t>(i)]), chickenPriorities[i]) << "chicken " << i + 1;

  const struct {
    AnimalState state;
    int cow, chicken;
  } states[] = {{AnimalState::OnReward, 50, 80},     {AnimalState::Harvestable, 50, 80}, {AnimalState::Sleep, 50, 80},
                {AnimalState::Walk, 51, 87},         {AnimalState::LockOn, 51, 87},      {AnimalState::Stun, 51, 87},
                {AnimalState::OnTargetFound, 51, 87}};
  for (const auto& s : states) {
    cows[0]->SetState(s.state);
    chickens[6]->SetState(s.state);
    EXPECT_EQ(priority(cows[0]), s.cow) << static_cast<int>(s.state);
    EXPECT_EQ(priority(chickens[6]), s.chicken) << static_cast<int>(s.state);
  }
}

// The ground around an animal's goal is cut away: its path turns invalid, which
// makes the agent ignore new goals. The next walk must still find one.
TEST_F(AnimalRulesTest, AnAnimalWhoseGoalLostItsGroundStillSetsOffOnItsNextWalk) {
  ASSERT_TRUE(BuildGround());
  FieldAnimalCommon& sheep = Sheep({2, 2});
  engine::NavMeshAgent& agent = sheep.AnimalMover().Agent();
  ASSERT_TRUE(agent.Warp(mapInfo.OffsetToPos({2, 2}, 1)));
  const engine::Vec3 goal = mapInfo.OffsetToPos({13, 9}, 1);
  sheep.AnimalMover().SetDestination(goal);
  Frames(3);
  ASSERT_TRUE(agent.HasPath());

  engine::SceneObject& block = engine::SceneObject::Create("Block", root);
  block.SetPosition(goal);
  auto& obstacle = block.AddComponent<engine::NavMeshObstacle>();
  obstacle.SetSize({3, 1, 3});
  Frames(3);
  ASSERT_EQ(agent.PathStatus(), engine::NavMeshPathStatus::Invalid);

  engine::rx::Disposables walks{&sheep};
  bool walking = false;
  FieldAnimalMover* mover = &sheep.AnimalMover();
  StageMapInfo* info = &mapInfo;
  engine::rx::FromRoutine([mover, info] {
    return mover->SetWalkDestination(info);
  }).Subscribe(walks, [&](engine::rx::Unit) { walking = true; });
  for (int i = 0; i < 120 && !walking; ++i)
    Frames(1);
  EXPECT_TRUE(walking) << "a walk picks a new goal";
  EXPECT_EQ(agent.PathStatus(), engine::NavMeshPathStatus::Complete);
  EXPECT_TRUE(agent.HasPath());
}

// The mover's drawing of its way: nothing while the agent stands, a blue way
// from the agent round a fence to its goal, through the path's corners, with
// a red ball there while it has a path, and white once the goal has lost its
// ground. It never draws outside the development build.
TEST_F(AnimalRulesTest, TheMoverDrawsTheWayBlueWithAPathAndWhiteWithout) {
  ASSERT_TRUE(BuildGround());
  // A fence across the field between the sheep and its goal.
  engine::SceneObject& fence = engine::SceneObject::Create("Fence", root);
  fence.SetPosition(mapInfo.OffsetToPos({7, 5}, 1));
  fence.AddComponent<engine::NavMeshObstacle>().SetSize({0.5f, 1, 4});
  FieldAnimalCommon& sheep = Sheep({2, 2});
  FieldAnimalMover& mover = sheep.AnimalMover();
  engine::NavMeshAgent& agent = mover.Agent();
  ASSERT_TRUE(agent.Warp(mapInfo.OffsetToPos({2, 2}, 1)));
  EXPECT_FALSE(mover.IsDrawing()) << "a release engine draws no way";
  Frames(1);
  AgentPathDrawing standing = mover.PathDrawing();
  EXPECT_TRUE(standing.lines.empty());
  EXPECT_FALSE(standing.end);

  const engine::Vec3 goal = mapInfo.OffsetToPos({13, 9}, 1);
  mover.SetDestination(goal);
  Frames(3);
  ASSERT_TRUE(agent.HasPath());
  const AgentPathDrawing going = mover.PathDrawing();
  EXPECT_EQ(going.lineColor, AgentPathDrawing::kWithPath);
  ASSERT_FALSE(going.lines.empty());
  EXPECT_LT(glm::length(going.lines.front().first - sheep.Object().Position()), 1e-4f) << "from the agent";
  for (std::size_t i = 1; i < going.lines.size(); ++i)
    EXPECT_EQ(going.lines[i].first, going.lines[i - 1].second) << "one unbroken way";
  EXPECT_EQ(going.lines.size(), agent.PathCorners().size() - 1) << "a leg between each two corners";
  EXPECT_GE(going.lines.size(), 2u) << "the way bends round the fence";
  ASSERT_TRUE(going.end);
  EXPECT_EQ(*going.end, going.lines.back().second);
  EXPECT_LT(glm::length(*going.end - goal), 0.05f) << "the ball marks the goal";

  engine::SceneObject& block = engine::SceneObject::Create("Block", root);
  block.SetPosition(goal);
  block.AddComponent<engine::NavMeshObstacle>().SetSize({3, 1, 3});
  Frames(3);
  ASSERT_FALSE(agent.HasPath());
  EXPECT_EQ(mover.PathDrawing().lineColor, AgentPathDrawing::kNoPath);
}

}  // namespace
