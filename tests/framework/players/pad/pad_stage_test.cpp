// Pad and keyboard characters on real stages, entered through the
// development pad-stage scene lists: the connected pads and keyboard halves
// join and stand at the stage's starts; sticks and keys walk them; they lift,
// turn, put down and harvest at their own cell or the one ahead; hazards stun
// them until the stun runs out or fever comes; they fish a filled tank group
// by button presses; and an unplugged pad brings up the pausing dialog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/devices.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/achievement/achievement_service.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/dustbox/field_dust_box_layer.h"
#include "framework/layers/fish/fish_cell_data.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/menu/message_dialog.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/assign/player_assign_checks.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/players/character/player_model_view.h"
#include "framework/players/pad/pad_player_stage.h"
#include "framework/players/pad/player.h"
#include "framework/players/pad/player_companions.h"
#include "framework/players/pad/player_gimmick_affecter.h"
#include "framework/players/pad/player_harvest_proc.h"
#include "framework/players/pad/player_input.h"
#include "framework/players/pad/player_views.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/score/game_score.h"
#include "framework/time_scale_manager.h"
#include "support/booted_game_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using GimmickType = GameDataGimmickDataBase::GimmickType;

// A hazard with nothing behind it but its type. It lets a test stun a character at a chosen moment
// without waiting for the stage to produce one.
struct Hazard : IGimmickAffecter {
  using Type = GameDataGimmickDataBase::GimmickType;
  Type type;
  explicit Hazard(Type t) : type(t) {}
  Type GimmickType() const override { return type; }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }
};

// Remembers what was unlocked.
struct Unlocks : AchievementActual {
  // Points to the test's own list. Each unlock is appended, repeated ones too, so comparing the
  // list with a single entry also proves that it was unlocked just once.
  std::vector<AchievementID>* got;
  explicit Unlocks(std::vector<AchievementID>* g) : got(g) {}
  bool IsInitialized() override { return true; }
  void Unlock(AchievementID a) override { got->push_back(a); }
  void Unlock(AchievementID a, int) override { got->push_back(a); }
  void Clear(AchievementID) override {}
  void Start(engine::Component&) override {}
  void Update() override {}
  bool IsUnlocked(AchievementID a) override { return std::find(got->begin(), got->end(), a) != got->end(); }
};

// Boots the whole game and enters a stage with virtual pads. The helpers reach into the running
// scene for the players, the stage and the game's data, and are looked up anew at each call
// because scenes change underneath them.
class PadStageTest : public testing_support::BootedGameTest {
 protected:
  // Never drawn: with a display open the virtual pads' sticks do not arrive.
  void Enter(const char* list, int pads) {
    Boot();
    engine::input::InputSystem::Current().SetScreenSize(1920, 1080);
    ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
    // The pads are plugged in before the stage is entered, since the players who join are taken
    // from what is connected then. Frames pass after each one so that they register in order and
    // "Pad 0" becomes input player 0.
    for (int i = 0; i < pads; ++i) {
      pads_.push_back(std::make_unique<engine::input::VirtualPad>("Pad " + std::to_string(i)));
      Frames(2);
    }
    const auto* scenes = game_->Content().Load<SceneList>(list);
    ASSERT_NE(scenes, nullptr);
    SceneSequencer::Instance()->StartChangeScene(scenes, true);
    // A settled scene is not enough: At and Model need the characters, which exist only once the
    // spawner has finished.
    ASSERT_TRUE(Until([&] { return Settled("Game") && Spawner() && Spawner()->IsSpawned(); }, 3600));
  }
  // The pads are taken away while the game and its input system are still running.
  void TearDown() override {
    pads_.clear();
    BootedGameTest::TearDown();
  }
  PadPlayerStage* Spawner() { return World().FindObjectOfType<PadPlayerStage>(); }
  // The index is the game player, not the input player. With one pad, At(0) is the pad and At(1)
  // the first keyboard half, which is input player 4.
  Player& At(int i) { return *Spawner()->Players()[static_cast<std::size_t>(i)]; }
  engine::SceneObject& Model(int i) { return *At(i).PlayerView()->Model(); }
  GameData& Data() { return *World().FindObjectOfType<GamePresenter>()->GameData(); }
  Stage& TheStage() { return *World().FindObjectOfType<Stage>(); }
  StageMapInfo& Map() { return TheStage().MapInfo(); }
  bool UntilMode(GameMode mode) {
    return Until(
        [&] {
          // Tips shown before play hold the game back until they are closed. The condition closes
          // them itself on each poll, so waiting for a mode has this side effect.
          if (auto* tips = World().FindObjectOfType<TipsView>(); tips && !tips->IsInvalid()) tips->CloseTips();
          return Data().Mode().Value() == mode;
        },
        3600);
  }
  bool UntilPlaying() { return UntilMode(GameMode::Playing); }
  // Holds the button for exactly one frame. With after = 0 the caller sees the state right after
  // the frame of the press; the default lets one more frame pass.
  void Press(int pad, const char* button, int after = 1) {
    ASSERT_TRUE(pads_[static_cast<std::size_t>(pad)]->SetButton(button, true));
    Frames(1);
    pads_[static_cast<std::size_t>(pad)]->SetButton(button, false);
    Frames(after);
  }
  // Stands character i on the cell, facing along +x.
  void Place(int i, engine::Vec2i cell) {
    engine::SceneObject& m = Model(i);
    // Moves the character directly instead of walking it. Its own height is kept so that it stays
    // on the ground, and the frames afterwards let the cell it acts on follow.
    const engine::Vec3 p = Map().OffsetToPos(cell, 1);
    m.SetPosition({p.x, m.Position().y, p.z});
    // Facing +x makes (x + 1, y) the cell ahead. That is why tests that act ahead stand the
    // character on the target minus (1, 0).
    m.SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0)));
    Frames(2);
  }
  // The first cell, in scan order, that the test accepts.
  template <class F>
  std::optional<engine::Vec2i> Find(F accept) {
    // Mind the order: Column() bounds y and Row() bounds x, and GetCell takes (y, x), while the
    // cell vectors are (x, y).
    const FieldCellDataMap& map = Map().FieldDataMap();
    for (int y = 0; y < map.Column(); ++y)
      for (int x = 0; x < map.Row(); ++x)
        if (accept(engine::Vec2i{x, y})) return engine::Vec2i{x, y};
    return std::nullopt;
  }
  // An empty cell or one without item data is sorted out before its type is read. Tanks are left
  // out even where the stage would allow a lift.
  bool Liftable(engine::Vec2i c) {
    const FieldCellPtr& cell = Map().FieldDataMap().GetCell(c.y, c.x);
    return cell && cell->ItemData() && cell->ItemData()->GetItemType() == ItemType::Crop && TheStage().CanPickUp(c);
  }
  bool Free(engine::Vec2i c) {
    // IsLocatable is asked first because callers pass c - (1, 0), which is x = -1 at the left
    // edge; when it says no, GetCell is not reached.
    return Map().FieldDataMap().IsLocatable(c) && !Map().FieldDataMap().GetCell(c.y, c.x) &&
           !TheStage().IsDustBoxArea(c);
  }

  std::vector<std::unique_ptr<engine::input::VirtualPad>> pads_;
};

TEST_F(PadStageTest, ThePadsAndBothKeyboardHalvesJoinAndStandAtTheStagesStarts) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 2);
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  ASSERT_EQ(assigner->AssignedPlayerCount(), 4);
  // Pairs of input player and game player. The two pads are input players 0 and 1, the keyboard
  // halves 4 and 5, and together they fill the game players 0 to 3 without a gap.
  EXPECT_EQ(assigner->AssignedPlayerIndexes(), (PlayerAssigner::Assignment{{0, 0}, {1, 1}, {4, 2}, {5, 3}}));
  ASSERT_EQ(Spawner()->Players().size(), 4u);
  const StageData& stage = *Spawner()->stage;
  const auto starts = PadPlayerStage::StartPositions(stage, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(i).GamePlayerID(), i);
    EXPECT_NEAR(Model(i).Position().x, starts[static_cast<std::size_t>(i)].x, 1e-3);
    EXPECT_NEAR(Model(i).Position().z, starts[static_cast<std::size_t>(i)].z, 1e-3);
  }
  // The stage-select switch stays off, so the disconnect watch is live.
  EXPECT_TRUE(assigner->IsAutoReAssign());
  // A stage without start maps: the scene's default points, a unit apart.
  CorvatApp::GameStageHolder* holder = CorvatApp::GameStageHolder::Instance();
  StageData none;
  // The holder keeps a pointer to this local object, so the real stage has to be put back before
  // the test ends.
  holder->SetStage(&none, 1, "", "");
  ASSERT_NE(Spawner()->locationHolder.Get(), nullptr);
  // Three players stand at x = -1, 0 and 1, a row centred on the origin.
  const auto defaults = PadPlayerStage::StartPositions(none, 3, Spawner()->locationHolder.Get());
  ASSERT_EQ(defaults.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(glm::distance(defaults[static_cast<std::size_t>(i)], engine::Vec3(static_cast<float>(i - 1), 0, 0)), 0,
                1e-4f);
  // The spawner still has the values the stage was entered with, so they are restored from there.
  holder->SetStage(&stage, Spawner()->stageIndex, Spawner()->stageFieldTextId, Spawner()->stageIndexText);
}

TEST_F(PadStageTest, WithoutAPadTheFirstInputPlayerJoinsOnlyForOnScreenControls) {
  Boot();
  ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
  // 4 and 5 are the keyboard halves, which join without any pad. On-screen controls need input
  // player 0, which otherwise joins only with a pad.
  EXPECT_EQ(PadPlayerStage::JoiningPlayers(false), (std::vector<int>{4, 5}));
  EXPECT_EQ(PadPlayerStage::JoiningPlayers(true), (std::vector<int>{0, 4, 5}));
  pads_.push_back(std::make_unique<engine::input::VirtualPad>("Pad"));
  pads_.push_back(std::make_unique<engine::input::VirtualPad>("Pad"));
  pads_.push_back(std::make_unique<engine::input::VirtualPad>("Pad"));
  Frames(2);
  // Three pads and two keyboard halves would be five, so the last, 5, is dropped. Player 0 is
  // there through its pad and is not added a second time for the on-screen controls.
  EXPECT_EQ(PadPlayerStage::JoiningPlayers(true), (std::vector<int>{0, 1, 2, 4})) << "four at most";
}

TEST_F(PadStageTest, SticksAndKeysWalkAndTurnTheCharactersOnlyWhilePlaying) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 1);
  // Ready comes before Playing: the character already stands on the stage but must not react to
  // the stick.
  ASSERT_TRUE(UntilMode(GameMode::Ready));
  const engine::Vec3 before = Model(0).Position();
  pads_[0]->SetAxis("leftx", 1);
  Seconds(0.3f);
  EXPECT_NEAR(Model(0).Position().x, before.x, 1e-4) << "walked before Playing";
  // Centred again before play begins, or the character would walk off as soon as it may and spoil
  // the start position measured next.
  pads_[0]->SetAxis("leftx", 0);
  // Appealing works in the count-down already.
  Press(0, "y");
  ASSERT_NE(At(0).EmotionIcon(), nullptr);
  EXPECT_TRUE(At(0).EmotionIcon()->Object().ActiveSelf());
  ASSERT_TRUE(UntilPlaying());

  const engine::Vec3 start0 = Model(0).Position();
  pads_[0]->SetAxis("leftx", 1);
  Seconds(0.5f);
  pads_[0]->SetAxis("leftx", 0);
  // Time to come to rest after the stick is centred, so that the positions are not read in
  // mid-step.
  Seconds(0.5f);
  EXPECT_GT(Model(0).Position().x, start0.x + 0.5f);
  EXPECT_NEAR(Model(0).Position().z, start0.z, 0.05f);
  EXPECT_GT(Model(0).Forward().x, 0.9f) << "turned to the way it walked";

  // A push below the threshold neither walks nor turns.
  const engine::Vec3 rest = Model(0).Position();
  const engine::Quat facing = Model(0).Rotation();
  // A fifth of the full push lies below the threshold, so for half a second nothing may happen,
  // not even a turn.
  pads_[0]->SetAxis("lefty", 0.2f);
  Seconds(0.5f);
  pads_[0]->SetAxis("lefty", 0);
  EXPECT_NEAR(glm::distance(Model(0).Position(), rest), 0, 0.01f);
  EXPECT_NEAR(glm::dot(Model(0).Rotation(), facing), 1, 1e-4);

  // The first keyboard half walks the second character up the field (W).
  const engine::Vec3 start1 = Model(1).Position();
  // With one pad connected, game player 1 is the first keyboard half.
  ASSERT_TRUE(engine::input::inject::Key("W", true));
  Seconds(0.5f);
  engine::input::inject::Key("W", false);
  Seconds(0.3f);
  EXPECT_GT(Model(1).Position().z, start1.z + 0.5f);
}

// Goes through the whole cycle twice, once acting on the cell underfoot and once on the cell
// ahead, then harvests during and after fever to compare their timing.
TEST_F(PadStageTest, LiftTurnPutDownAndHarvestAtTheCellUnderOrAheadOfTheCharacter) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 1);
  ASSERT_TRUE(UntilPlaying());
  for (const bool centre : {true, false}) {
    SCOPED_TRACE(centre ? "centre" : "ahead");
    SystemDataRepository::Instance()->SetIsPickUpCenter(centre);
    // To act ahead, the character needs an empty cell to the left of the crop: for a crop at (5,
    // 3) it stands on (4, 3) and looks at (5, 3).
    const auto crop = Find([&](engine::Vec2i c) { return Liftable(c) && (centre || Free(c - engine::Vec2i{1, 0})); });
    ASSERT_TRUE(crop);
    Place(0, centre ? *crop : *crop - engine::Vec2i{1, 0});
    EXPECT_EQ(At(0).ActionCell(), *crop);

    Press(0, "a");
    // The press only starts the motion. The character is locked at once, but the crop leaves the
    // grid and is carried only when the motion ends.
    EXPECT_FALSE(At(0).IsCarrying()) << "lifted before the motion ended";
    EXPECT_FALSE(At(0).State().IsPlayable());
    ASSERT_TRUE(Until([&] { return At(0).IsCarrying(); }, 120));
    EXPECT_TRUE(At(0).State().IsPlayable());
    EXPECT_FALSE(Map().FieldDataMap().GetCell(crop->y, crop->x)) << "the lifted cells left the grid";

    // Harvest with full hands does nothing; a quarter turn changes the footprint.
    const std::size_t carried = At(0).PickUpLayer()->PickUpData().LinkedData.LinkedData.size();
    Press(0, "b", 30);
    EXPECT_TRUE(At(0).IsCarrying());
    Press(0, "rightshoulder");
    EXPECT_EQ(At(0).PickUpLayer()->PickUpData().LinkedData.LinkedData.size(), carried);

    // Searched for only after the turn, because the check uses the carried shape as it is now. The
    // dust box area is left out since the item is expected to be on the grid afterwards.
    const auto spot = Find([&](engine::Vec2i c) {
      return TheStage().CanPutDown(At(0).PickUpLayer()->PickUpData(), c) && !TheStage().IsDustBoxArea(c) &&
             (centre || Free(c - engine::Vec2i{1, 0}));
    });
    ASSERT_TRUE(spot);
    Place(0, centre ? *spot : *spot - engine::Vec2i{1, 0});
    Press(0, "a");
    // Unlike the lift, putting down takes effect with the press; only the character's own motion
    // still has to run out before it is free.
    EXPECT_FALSE(At(0).IsCarrying()) << "put down at once";
    EXPECT_TRUE(Map().FieldDataMap().GetCell(spot->y, spot->x));
    ASSERT_TRUE(Until([&] { return At(0).State().IsPlayable(); }, 120));
  }

  // Fever ripens the crops: a harvest then happens in the frame of the press
  // and leaves the character free; after the fever one waits for the lift motion.
  SystemDataRepository::Instance()->SetIsPickUpCenter(true);
  // CanHarvest fills this in through its second argument. The test needs only the yes or no.
  IHarvestableChecker* layer = nullptr;
  auto ripe = [&] { return Find([&](engine::Vec2i c) { return TheStage().CanHarvest(c, &layer); }); };
  // Enough points to start the fever. Ripening may take longer than the start, so the wait covers
  // both.
  Data().FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data().FeverData().IsOnFeverMode() && ripe(); }, 600));
  engine::Vec2i cell = *ripe();
  Place(0, cell);
  // No frames after the press, so the next two lines see what the frame of the press itself has
  // done.
  Press(0, "b", 0);
  EXPECT_FALSE(TheStage().CanHarvest(cell, &layer)) << "harvested at the press";
  EXPECT_TRUE(At(0).State().IsPlayable());
  // 60 * 60 frames is a minute of play.
  ASSERT_TRUE(Until([&] { return !Data().FeverData().IsOnFeverMode(); }, 60 * 60));
  ASSERT_TRUE(Until([&] { return ripe().has_value(); }, 60 * 60)) << "nothing ripe after the fever";
  cell = *ripe();
  Place(0, cell);
  // Read before the press, as the score rises only when the harvest has been shipped, some time
  // after the crop has left the field.
  const int score = Data().Score().GetTotalScore();
  Press(0, "b", 0);
  EXPECT_FALSE(At(0).State().IsPlayable());
  // Still ripe in the grid while the motion plays: outside fever the crop is taken at the end of
  // it.
  EXPECT_TRUE(TheStage().CanHarvest(cell, &layer)) << "harvested before the motion ended";
  ASSERT_TRUE(Until([&] { return At(0).State().IsPlayable(); }, 120));
  EXPECT_FALSE(TheStage().CanHarvest(cell, &layer));
  ASSERT_TRUE(Until([&] { return Data().Score().GetTotalScore() > score; }, 600));
}

TEST_F(PadStageTest, TheCropUnderfootIsSqueezedAndTheDustBoxOpensUnderThePointer) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 1);
  ASSERT_TRUE(UntilPlaying());
  const auto crop = Find([&](engine::Vec2i c) { return Liftable(c); });
  ASSERT_TRUE(crop);
  // Gives null when the object on the cell is of another kind, which the next line catches before
  // the shaker is used.
  auto* object = dynamic_cast<FieldCropObjectHarvestable*>(PlacedObjectAt(Map(), *crop));
  ASSERT_NE(object, nullptr);
  FieldObjectShaker& shaker = *object->objectShaker;
  Place(0, *crop);
  EXPECT_EQ(shaker.State(), ShakeState::Contract);
  // A cell without any placed object, so that stepping there squeezes nothing else.
  const auto free = Find([&](engine::Vec2i c) { return Free(c) && !PlacedObjectAt(Map(), c); });
  ASSERT_TRUE(free);
  Place(0, *free);
  EXPECT_EQ(shaker.State(), ShakeState::Expand) << "let go when the character stepped off";

  // The cast result itself is the answer: Find treats a null pointer as no and stops at the first
  // dust box.
  const auto box = Find([&](engine::Vec2i c) { return dynamic_cast<FieldDustBoxObject*>(PlacedObjectAt(Map(), c)); });
  ASSERT_TRUE(box);
  auto* dustBox = dynamic_cast<FieldDustBoxObject*>(PlacedObjectAt(Map(), *box));
  Place(0, *box);
  EXPECT_EQ(dustBox->CurrentState(), FieldDustBoxObject::State::Expand);
  Place(0, *free);
  // Asks only that it is no longer opening, whichever state the closing is in.
  EXPECT_NE(dustBox->CurrentState(), FieldDustBoxObject::State::Expand) << "closed when the pointer left";
}

TEST_F(PadStageTest, ARetryPutsEveryCharacterBackAtItsStartEmptyHandedAndFree) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 1);
  ASSERT_TRUE(UntilPlaying());
  const engine::Vec3 start = Model(0).Position();
  const auto crop = Find([&](engine::Vec2i c) { return Liftable(c); });
  ASSERT_TRUE(crop);
  Place(0, *crop);
  Press(0, "a");
  ASSERT_TRUE(Until([&] { return At(0).IsCarrying(); }, 120));
  // Stunned while it carries a crop, so the retry has to clear both at once.
  At(0).GimmickAffecter()->ApplyGimmick(Hazard(GimmickType::Coconut), Model(0).Position());
  ASSERT_TRUE(At(0).IsStunned());
  // Retry is raised as an event. The frames after it let the reset reach the character, its hands
  // and its effects.
  PauseEventHolder::Instance()->Retry();
  Frames(2);
  EXPECT_FALSE(At(0).IsCarrying());
  EXPECT_FALSE(At(0).IsStunned());
  EXPECT_TRUE(At(0).State().IsPlayable());
  EXPECT_NEAR(glm::distance(Model(0).Position(), start), 0, 1e-3);
  EXPECT_FALSE(At(0).StateView()->StunEffect()->ActiveSelf());
}

TEST_F(PadStageTest, AHazardStunsUntilItsTimeOrFeverAndThirtyStunsUnlockTheAchievement) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 1);
  ASSERT_TRUE(UntilPlaying());
  std::vector<AchievementID> unlocked;
  // Replaces the back end so that unlocks land in the test's list and nowhere else.
  AchievementService::Instance()->SetBackEnd(std::make_unique<Unlocks>(&unlocked));
  GameDataRepository& progress = *GameDataRepository::Instance();
  // The count is part of the saved progress, so later checks are made relative to it and do not
  // assume it starts at 0.
  const int stuns = progress.GameStunCount();

  PlayerGimmickAffecter& affecter = *At(0).GimmickAffecter();
  affecter.ApplyGimmick(Hazard(GimmickType::Boar), Model(0).Position() + engine::Vec3(1, 0, 0));
  Seconds(0.5f);  // past the jolt of the spin
  // A stun shows in several places at once: the flag, the saved count, the stars, the looping
  // sound and the frozen body. Its end has to undo all but the count.
  EXPECT_TRUE(At(0).IsStunned());
  EXPECT_EQ(progress.GameStunCount(), stuns + 1);
  EXPECT_TRUE(At(0).StateView()->StunEffect()->ActiveSelf());
  EXPECT_TRUE(At(0).StateView()->IsLoopAudioHeld());
  EXPECT_EQ(At(0).PlayerView()->Body()->Constraints(), engine::constraints::FreezeAll);
  // A stunned character does not walk.
  const engine::Vec3 at = Model(0).Position();
  // Half a second of full push, which moves a free character by more than half a unit in the
  // walking test.
  pads_[0]->SetAxis("leftx", 1);
  Seconds(0.5f);
  pads_[0]->SetAxis("leftx", 0);
  EXPECT_NEAR(glm::distance(Model(0).Position(), at), 0, 1e-3);

  // Forced while the stun is still running, so it is the fever and not the timer that ends it.
  Data().FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data().FeverData().IsOnFeverMode(); }, 120));
  EXPECT_FALSE(At(0).IsStunned()) << "fever ends the stun";
  EXPECT_TRUE(At(0).State().IsPlayable());
  EXPECT_FALSE(At(0).StateView()->StunEffect()->ActiveSelf());
  EXPECT_FALSE(At(0).StateView()->IsLoopAudioHeld());

  // A new stun right after the fever ended the first lasts its whole time:
  // the first stun's timer, due before it is over, does not cut it short.
  const float stunTime = affecter.playableData->PlayerStunDuration();
  affecter.ApplyGimmick(Hazard(GimmickType::Coconut), Model(0).Position() + engine::Vec3(0, 2, 0));
  ASSERT_TRUE(At(0).IsStunned());
  // The second stun began at least a second after the first, so the first timer would have run out
  // at least 0.7 seconds before this check. Half a second more goes 0.2 seconds past the second
  // stun's own end.
  Seconds(stunTime - 0.3f);
  EXPECT_TRUE(At(0).IsStunned()) << "the stun fever ended still ran its timer";
  EXPECT_FALSE(At(0).State().IsPlayable());
  Seconds(0.5f);
  EXPECT_FALSE(At(0).IsStunned());
  EXPECT_TRUE(At(0).State().IsPlayable());

  // Raises the saved count to one below the limit without playing the stuns out, so that the next
  // real one reaches it.
  while (progress.GameStunCount() < PlayerGimmickAffecter::UnluckyStunCount - 1)
    progress.AddStunCount();
  EXPECT_TRUE(unlocked.empty());
  // Both are set up afresh, so that nothing left over from the earlier stuns can get in the way of
  // the next.
  affecter.SetUp(At(0));
  At(0).State().SetUp();
  affecter.ApplyGimmick(Hazard(GimmickType::Lava), at);
  EXPECT_EQ(unlocked, std::vector<AchievementID>{AchievementID::UnluckyPeople});

  // Time up during a stun silences the loop; the stars stay until it ends.
  ASSERT_TRUE(At(0).StateView()->IsLoopAudioHeld());
  // Set directly while the last stun is still running, with no wait for the clock. The sound and
  // the stars then part ways: only the sound stops.
  Data().SetGameMode(GameMode::Finish);
  Frames(1);
  EXPECT_FALSE(At(0).StateView()->IsLoopAudioHeld());
  EXPECT_TRUE(At(0).StateView()->StunEffect()->ActiveSelf());
}

TEST_F(PadStageTest, TheDirectionIsPublishedOncePerPhysicsStepAndOnlyForABoundPlayer) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 1);
  ASSERT_TRUE(UntilPlaying());  // the tips before play stop the clock
  int bound = 0, unbound = 0;
  engine::SceneObject& nobody = World().CreateObject("Nobody", nullptr);
  auto& input = nobody.AddComponent<PlayerInput>();
  // One pad and two keyboard halves take the game players 0 to 2, so the last index has no input
  // player behind it.
  input.Initialize(PlayerAssigner::MaxPlayer - 1);  // three joined: the fourth is nobody
  At(0).PlayerInput()->Direction().Subscribe(At(0).Lifetime(), [&](const engine::Vec3&) { ++bound; });
  input.Direction().Subscribe(input.Lifetime(), [&](const engine::Vec3&) { ++unbound; });
  // Sixty frames make one second. The tolerance of one step allows for where between two physics
  // steps the counting begins.
  Frames(60);
  // 50 physics steps a second against 60 frames.
  EXPECT_NEAR(bound, 50, 1);
  EXPECT_EQ(unbound, 0);
}

TEST_F(PadStageTest, ButtonPressesFishAFilledTankGroupAndHarvestIt) {
  Enter("Scenes/Dev/PadStage/PadStageFishSceneList", 1);
  ASSERT_TRUE(UntilPlaying());
  IHarvestableChecker* layer = nullptr;
  std::optional<engine::Vec2i> tank;
  ASSERT_TRUE(Until(
      [&] {
        // The condition stores what it finds, so the tank is still known after the wait. Crops are
        // passed over because only a tank starts the fishing.
        tank = Find([&](engine::Vec2i c) {
          const FieldCellPtr& cell = Map().FieldDataMap().GetCell(c.y, c.x);
          return cell && cell->ItemData() && cell->ItemData()->GetItemType() == ItemType::FishTank &&
                 TheStage().CanHarvest(c, &layer);
        });
        return tank.has_value();
      },
      60 * 60));
  Place(0, *tank);
  const int score = Data().Score().GetTotalScore();
  // The first press only begins the fishing and locks the character; the presses in the loop below
  // carry it on.
  Press(0, "b");
  EXPECT_TRUE(At(0).HarvestProc()->IsFishing());
  EXPECT_FALSE(At(0).State().IsPlayable());
  // Each round takes five frames, one with the button down and four after it. Sixty rounds are the
  // limit, so fishing that never ends fails the check below instead of hanging the test.
  for (int i = 0; i < 60 && At(0).HarvestProc()->IsFishing(); ++i)
    Press(0, "b", 4);
  EXPECT_FALSE(At(0).HarvestProc()->IsFishing()) << "the fishing never ended";
  // The end of the fishing does not free the character at once, and the score follows later still,
  // so the two are waited for one after the other.
  ASSERT_TRUE(Until([&] { return At(0).State().IsPlayable(); }, 180));
  ASSERT_TRUE(Until([&] { return Data().Score().GetTotalScore() > score; }, 600)) << "the catch was not shipped";
}

TEST_F(PadStageTest, AnUnpluggedPadPausesBehindTheDialogAndPlayGoesOnOnceItIsBack) {
  Enter("Scenes/Dev/PadStage/PadStageFarmSceneList", 2);
  ASSERT_TRUE(UntilPlaying());
  // In play the sticks walk characters, not the menus' focus; the dialog
  // has the menus' keys and pads again.
  engine::input::InputPlayer& menus = *engine::input::InputSystem::Current().Mapping().GetPlayer("Player0");
  EXPECT_TRUE(Spawner()->IsMenuInputHeld());
  EXPECT_FALSE(menus.IsCategoryEnabled("Menu"));
  // The second pad is input player 1 and drives game player 1, the character that is walked at the
  // end.
  pads_[1]->Unplug();
  Frames(3);
  auto* dialogs = MessageDialogManager::Instance();
  ASSERT_TRUE(dialogs->IsExistDialog());
  EXPECT_TRUE(PauseManager::Instance()->IsPause());
  // The spawner gives the menu controls back while the dialog is up; otherwise nobody could answer
  // it.
  EXPECT_FALSE(Spawner()->IsMenuInputHeld());
  EXPECT_TRUE(menus.IsCategoryEnabled("Menu"));
  // Plugged in before the dialog is closed, so that closing finds all the pads there and has no
  // reason to ask again.
  pads_[1]->Plug();
  Frames(3);
  // OK, as soon as the dialog takes it.
  ASSERT_TRUE(Until(
      [&] {
        // Asked again on each poll, since the dialog may not accept the answer at first, and
        // skipped when there is no dialog in front.
        if (MessageDialogView* d = dialogs->FrontDialog()) d->Close(true);
        return !dialogs->IsExistDialog() && !PauseManager::Instance()->IsPause();
      },
      300));
  // Extra frames in which a dialog that wrongly returned would show up.
  Frames(5);
  EXPECT_FALSE(dialogs->IsExistDialog()) << "the dialog came back with the pad in";
  const engine::Vec3 start = Model(1).Position();
  pads_[1]->SetAxis("leftx", -1);
  Seconds(0.5f);
  pads_[1]->SetAxis("leftx", 0);
  EXPECT_LT(Model(1).Position().x, start.x - 0.3f) << "the pad plugged in again drives its character";
  // With the dialog gone and play resumed, the menu controls are held back again.
  EXPECT_FALSE(menus.IsCategoryEnabled("Menu"));
  // Leaving the stage gives the menus back their maps.
  SceneSequencer::Instance()->StartChangeScene(game_->Content().Load<SceneList>("Scenes/Title/TitleSceneList"), true);
  ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
  EXPECT_TRUE(menus.IsCategoryEnabled("Menu"));
}

}  // namespace
