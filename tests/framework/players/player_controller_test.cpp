// The player controller spawns the stage's one player from its template and
// sets it up for every play; the list hands it out.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_player.h"
#include "framework/stage/game_data.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

// A touch player that only notes what the controller asks of it.
class NotingPlayer : public TouchPlayer {
 public:
  // The default of 7 differs from the 42 the fixture sets, so a newly made component could not
  // pass for a copy of the template.
  int marker = 7;  // authored on the template, to show the copy is of it
  Stage* stage = nullptr;
  engine::SceneObject* harvestLayer = nullptr;
  GameData* gameData = nullptr;
  int initialized = 0;
  int setUps = 0;

  // Stores the arguments without calling the base class, so no touch player logic runs and the
  // pointers are never followed here. That is what lets a test pass a stage that does not exist.
  void Initialize(Stage* s, engine::SceneObject& layer, GameData& data) override {
    stage = s;
    harvestLayer = &layer;
    gameData = &data;
    ++initialized;
  }
  void SetUp() override { ++setUps; }
  static void Describe(engine::Describer<NotingPlayer>& d) { d.Field("marker", &NotingPlayer::marker); }
};

class PlayerControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& t = engine::SceneObject::Create("TouchPlayer");
    // The template is switched off, yet the spawned player is expected to be active in the
    // hierarchy, so the controller's spawning has to end with an active copy.
    t.SetActive(false);
    t.AddComponent<NotingPlayer>().marker = 42;
    controller_ = &engine::SceneObject::Create("PlayerController").AddComponent<PlayerController>();
    controller_->playerPrefab = CorvatApp::Prefab{nullptr, &t};
  }
  PlayerController* controller_ = nullptr;
  GameData gameData_;
};

TEST_F(PlayerControllerTest, SpawnsOnePlayerUnderItselfAndSetsItUpForEveryPlay) {
  EXPECT_EQ(controller_->Main(), nullptr) << "no list before the stage initialises";
  EXPECT_EQ(controller_->List(), nullptr);
  // Called before there is a player, this must do nothing and must not be remembered: the count
  // after Initialize is still 1.
  controller_->SetUp();  // nothing to set up yet

  // An address with no object behind it. It may be compared and stored but never dereferenced, by
  // the controller or by the player.
  auto* stage = reinterpret_cast<Stage*>(0x1);  // only handed on
  controller_->Initialize(stage, gameData_);
  ASSERT_NE(controller_->List(), nullptr);
  EXPECT_EQ(controller_->List()->Count(), 1);
  // Yields null if the spawned player is of another class than the template's, and the assertion
  // below then stops the test before the pointer is used.
  auto* player = dynamic_cast<NotingPlayer*>(controller_->Main());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->marker, 42);
  EXPECT_EQ(player->Object().Parent(), &controller_->Object());
  EXPECT_TRUE(player->Object().ActiveInHierarchy());
  EXPECT_EQ(player->stage, stage);
  EXPECT_EQ(player->harvestLayer, &controller_->Object()) << "harvested objects go under the controller";
  EXPECT_EQ(player->gameData, &gameData_);
  EXPECT_EQ(player->initialized, 1);
  EXPECT_EQ(player->setUps, 1) << "set up once at spawning";

  // The stage start and every retry set the same player up again.
  controller_->SetUp();
  // One set-up at spawning plus these two calls gives 3, while Initialize stays at 1.
  controller_->SetUp();
  EXPECT_EQ(player->setUps, 3);
  EXPECT_EQ(player->initialized, 1);
  EXPECT_EQ(controller_->Object().ChildCount(), 1u) << "nothing respawned";
  EXPECT_EQ(controller_->List()->List().front().Get(), player);
}

TEST_F(PlayerControllerTest, ATemplateWithoutATouchPlayerIsRefusedAndLeavesNothing) {
  engine::SceneObject& empty = engine::SceneObject::Create("Empty");
  empty.SetActive(false);
  // Replaces the fixture's good template with an object that carries no player component.
  controller_->playerPrefab = CorvatApp::Prefab{nullptr, &empty};
  EXPECT_THROW(controller_->Initialize(nullptr, gameData_), std::runtime_error);
  // A frame passes before the children are counted, so that an object marked for destruction has
  // time to go.
  Frames(1);
  EXPECT_EQ(controller_->Object().ChildCount(), 0u);
  EXPECT_EQ(controller_->Main(), nullptr);
}

// The same player may be listed twice. Adding a, b, a and removing a takes out the one in front
// and leaves b, a, so Main moves on to b.
TEST_F(PlayerControllerTest, TheListKeepsOrderRemovesTheFirstOccurrenceAndForgetsDestroyedPlayers) {
  auto& a = engine::SceneObject::Create("A").AddComponent<NotingPlayer>();
  auto& b = engine::SceneObject::Create("B").AddComponent<NotingPlayer>();
  PlayerList list;
  EXPECT_EQ(list.Main(), nullptr);
  EXPECT_EQ(list.Count(), 0);
  list.Add(a);
  list.Add(b);
  list.Add(a);
  EXPECT_EQ(list.Main(), &a);
  list.Remove(a);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Main(), &b);
  EXPECT_EQ(list.List()[1].Get(), &a);
  World().Destroy(b.Object());
  Frames(1);
  // The entry of the destroyed b still stands first, so Main gives null and does not skip ahead to
  // a.
  EXPECT_EQ(list.Main(), nullptr) << "a destroyed player reads as absent";
}

}  // namespace
