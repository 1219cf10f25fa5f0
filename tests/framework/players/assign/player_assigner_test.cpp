// Player assignment in the shipped game, with its input configuration: pads
// and the two keyboard halves join and leave, game player ids stay dense,
// the map categories follow, controllers are counted for the disconnect
// watch, and the join prompt goes once anybody has joined.

#include <gtest/gtest.h>

#include "support/booted_game_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/game.h"
#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/content/describe.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_services.h"
#include "framework/menu/message_dialog.h"
#include "framework/players/assign/player_assign_checks.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/time_scale_manager.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;
using Assignment = PlayerAssigner::Assignment;

// The message of a dialog made here.
struct Message : engine::Component, ITextIdTarget {
  std::string textId;
  // Keeps the id as it comes, so a test can compare it with the key the dialog was given.
  void ReplaceTextId(const std::string& id) override { textId = id; }
  static void Describe(engine::Describer<Message>& d) { d.Field("textId", &Message::textId); }
};

// The shipped scenes, and a join prompt made here.
struct Scenes : engine::SceneSource {
  // Null until SetUp fills it in after Boot, because the content belongs to the booted game; until
  // then only JoinPrompt can be answered.
  engine::SceneSource* content = nullptr;
  bool HasScene(std::string_view name) const override { return name == "JoinPrompt" || content->HasScene(name); }
  void BuildScene(std::string_view name, engine::Scene& scene) override {
    if (name != "JoinPrompt") return content->BuildScene(name, scene);
    std::vector<std::unique_ptr<SceneObject>> roots;
    // The prompt is built detached and complete with its checker, then handed to the scene, which
    // takes over ownership of the root.
    roots.push_back(engine::World::Get().CreateDetached("JoinPrompt"));
    roots.back()->AddComponent<AnyPlayerAssignChecker>();
    engine::World::Get().AttachRoots(std::move(roots), scene);
  }
};

// Boots the game with the scenes above, waits for the title to settle and records the assigner's
// events. The ids recorded are game player ids, not input player ids.
class PlayerAssignerTest : public testing_support::BootedGameTest {
 protected:
  void SetUp() override {
    BootedGameTest::SetUp();
    Boot(&scenes_);
    scenes_.content = &game_->Content();
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
    assigner_ = PlayerAssigner::Instance();
    ASSERT_NE(assigner_, nullptr);
    // Each join adds one entry to both lists. The count is read inside the handler because the
    // moment matters: the event comes before the new player is added, so the first join sees 0.
    assigner_->OnAssignedAsObservable().Subscribe(assigner_->Lifetime(), [this](int id) {
      joined_.push_back(id);
      countSeenAtJoin_.push_back(assigner_->AssignedPlayerCount());
    });
    assigner_->OnUnAssignedAsObservable().Subscribe(assigner_->Lifetime(), [this](int id) { left_.push_back(id); });
  }
  void TearDown() override {
    // As a member the list would outlive the base TearDown, so the pads are released here first,
    // while the game is still up.
    pads_.clear();
    BootedGameTest::TearDown();
  }
  // Pads go to "Player0" to "Player3" in the order they are plugged in.
  engine::input::VirtualPad& Plug() {
    // The vector holds pointers, so a reference returned for an earlier pad stays good when later
    // pads make the vector grow.
    pads_.push_back(std::make_unique<engine::input::VirtualPad>("Pad " + std::to_string(pads_.size())));
    // Gives the input system time to notice the pad and hand it to a player before the test goes
    // on.
    Frames(2);
    return *pads_.back();
  }
  void Press(engine::input::VirtualPad& pad, const char* button) {
    // The button is held for one frame and released for another, so the next call is a new press
    // and not a longer hold.
    ASSERT_TRUE(pad.SetButton(button, true));
    Frames(1);
    pad.SetButton(button, false);
    Frames(1);
  }
  engine::input::InputPlayer& Input(int id) { return *engine::input::InputSystem::Current().Mapping().GetPlayer(id); }
  // True only with all four joined categories on and GameAssign off. Out below asks for the exact
  // opposite, so a player left halfway between the two states fails both.
  bool Joined(int inputId) {
    const char* on[] = {"GameUnAssign", "MenuAvatar", "GamePlaying", "AnyMenu"};
    bool all = !Input(inputId).IsCategoryEnabled("GameAssign");
    for (const char* c : on)
      all = all && Input(inputId).IsCategoryEnabled(c);
    return all;
  }
  bool Out(int inputId) {
    const char* off[] = {"GameUnAssign", "MenuAvatar", "GamePlaying", "AnyMenu"};
    bool all = Input(inputId).IsCategoryEnabled("GameAssign");
    for (const char* c : off)
      all = all && !Input(inputId).IsCategoryEnabled(c);
    return all;
  }

  Scenes scenes_;
  std::vector<std::unique_ptr<engine::input::VirtualPad>> pads_;
  PlayerAssigner* assigner_ = nullptr;
  std::vector<int> joined_, left_, countSeenAtJoin_;
};

TEST_F(PlayerAssignerTest, PadsAndKeyboardHalvesJoinAndLeaveWhileOpen) {
  engine::input::VirtualPad& first = Plug();
  engine::input::VirtualPad& second = Plug();
  engine::input::VirtualPad& third = Plug();
  Press(first, "a");
  Key("F");
  EXPECT_TRUE(assigner_->AssignedPlayerIndexes().empty()) << "joining is closed";

  assigner_->SetIsEnabledAssign(true);
  assigner_->SetIsEnabledUnAssign(true);
  struct Step {
    const char* what;
    std::function<void()> press;
    Assignment after;
  };
  // Each pair is an input player id and the game player id it holds. Input ids 4 and 5 are the
  // left and right keyboard halves, so {4, 1} means that the left half plays as player 1.
  const std::vector<Step> steps{
      {"the first pad", [&] { Press(first, "a"); }, {{0, 0}}},
      {"the same pad again", [&] { Press(first, "a"); }, {{0, 0}}},
      {"the keyboard's left half", [&] { Key("F"); }, {{0, 0}, {4, 1}}},
      {"its right half", [&] { Key(";"); }, {{0, 0}, {4, 1}, {5, 2}}},
      {"the second pad", [&] { Press(second, "a"); }, {{0, 0}, {4, 1}, {5, 2}, {1, 3}}},
      {"a fifth player", [&] { Press(third, "a"); }, {{0, 0}, {4, 1}, {5, 2}, {1, 3}}},
      {"the left half leaves", [&] { Key("X"); }, {{0, 0}, {5, 1}, {1, 2}}},
      {"a player not in leaves", [&] { Press(third, "back"); }, {{0, 0}, {5, 1}, {1, 2}}},
      {"now the third pad joins", [&] { Press(third, "a"); }, {{0, 0}, {5, 1}, {1, 2}, {2, 3}}},
  };
  // The steps build on one another, so their order matters. When the left half, player 1, leaves,
  // the players behind it move down: {5, 2} becomes {5, 1} and {1, 3} becomes {1, 2}. That frees
  // id 3 for the third pad, which was turned away while four were in.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.press();
    EXPECT_EQ(assigner_->AssignedPlayerIndexes(), step.after);
  }
  // 3 appears twice: the second pad joined with it and moved down to 2, then the third pad took
  // it. The repeated press and the refused fifth player raise no event.
  EXPECT_EQ(joined_, (std::vector<int>{0, 1, 2, 3, 3}));
  EXPECT_EQ(countSeenAtJoin_, (std::vector<int>{0, 1, 2, 3, 3})) << "handlers see the count before the join";
  // Only the leaver is reported, by the id it had; moving down to a lower id raises neither event.
  EXPECT_EQ(left_, (std::vector<int>{1}));
  EXPECT_TRUE(Joined(0) && Joined(5) && Joined(1) && Joined(2));
  EXPECT_TRUE(Out(4));
  // Looks up the other way, from game player id to input player. After the shift 1 gives the right
  // keyboard half, and 4, which nobody holds, gives null.
  EXPECT_EQ(assigner_->GetInputPlayer(1), &Input(5));
  EXPECT_EQ(assigner_->GetInputPlayer(3), &Input(2));
  EXPECT_EQ(assigner_->GetInputPlayer(4), nullptr);
}

TEST_F(PlayerAssignerTest, ALeaveCompactsTheIdsAndTheAvatarChoices) {
  GameDataRepository* progress = GameDataRepository::Instance();
  ASSERT_NE(progress, nullptr);
  // Four different choices, indexed by game player id, make any shift in the list visible.
  progress->PlayerAvatar() = {3, 2, 1, 0};
  // ForceAssign takes an input player id and joins it without a press, even though this test never
  // opens joining.
  assigner_->ForceAssign(1);
  assigner_->ForceAssign(4);
  assigner_->ForceAssign(5);
  ASSERT_EQ(assigner_->AssignedPlayerIndexes(), (Assignment{{1, 0}, {4, 1}, {5, 2}}));
  assigner_->SetIsEnabledUnAssign(true);
  Key("X");  // the left half's leave
  EXPECT_EQ(assigner_->AssignedPlayerIndexes(), (Assignment{{1, 0}, {5, 1}}));
  EXPECT_EQ(left_, (std::vector<int>{1}));
  // The leaver's choice is taken out, the later ones move forward and a 0 fills the end: {3, 2, 1,
  // 0} loses the 2 of player 1 and becomes {3, 1, 0, 0}.
  EXPECT_EQ(progress->PlayerAvatar(), (std::vector<std::int32_t>{3, 1, 0, 0}));

  // A reset raises nothing and leaves the choices alone.
  assigner_->UnAssignAllPlayers();
  EXPECT_TRUE(assigner_->AssignedPlayerIndexes().empty());
  EXPECT_EQ(left_, (std::vector<int>{1}));
  EXPECT_EQ(progress->PlayerAvatar(), (std::vector<std::int32_t>{3, 1, 0, 0}));
  // Covers the four pad players and the two keyboard halves, including those that never joined.
  for (int id = 0; id < 6; ++id)
    EXPECT_TRUE(Out(id)) << "input player " << id;
}

TEST_F(PlayerAssignerTest, ThePauseSwitchesPlayOffForEveryoneAndBackForTheJoined) {
  assigner_->ForceAssign(0);
  assigner_->ForceAssign(4);
  assigner_->UnmapGamingCategory();
  for (int id = 0; id < 6; ++id)
    EXPECT_FALSE(Input(id).IsCategoryEnabled("GamePlaying")) << id;
  assigner_->RemapGamingCategory();
  EXPECT_TRUE(Input(0).IsCategoryEnabled("GamePlaying"));
  EXPECT_TRUE(Input(4).IsCategoryEnabled("GamePlaying"));
  // Input player 5 never joined, so a remap that switched play on for everyone would be caught
  // here.
  EXPECT_FALSE(Input(5).IsCategoryEnabled("GamePlaying"));
}

TEST_F(PlayerAssignerTest, CountingNoticesAnUnpluggedPad) {
  Plug();
  Plug();
  assigner_->ForceAssign(0);
  assigner_->ForceAssign(1);
  EXPECT_EQ(assigner_->CurrentAssignPlayerCount(), 0) << "not counted yet";
  // Counting begins here and not with the joins: the current count goes from 0 to 2, and the same
  // 2 is kept as the count at the start.
  assigner_->SetIsAutoReAssign(true);
  EXPECT_EQ(assigner_->CurrentAssignPlayerCount(), 2);
  EXPECT_EQ(assigner_->AtStartAssignPlayerCount(), 2);
  EXPECT_FALSE(assigner_->IsDisconnected());
  // Both pads go and only the second comes back, which leaves one present out of two.
  pads_[0]->Unplug();
  pads_[1]->Unplug();
  Frames(2);
  pads_[1]->Plug();
  Frames(2);
  EXPECT_EQ(assigner_->CurrentAssignPlayerCount(), 1);
  EXPECT_TRUE(assigner_->IsDisconnected());
  EXPECT_EQ(assigner_->AssignedPlayerCount(), 2) << "nobody is removed by a lost pad";
  assigner_->SetIsAutoReAssign(true);
  EXPECT_EQ(assigner_->CurrentAssignPlayerCount(), 1) << "switching on again keeps counting";
  assigner_->SetIsAutoReAssign(false);
  // This pad returns while counting is off, so the count stays at 1. Switching on again counts
  // afresh, and the loss is over.
  pads_[0]->Plug();
  Frames(2);
  EXPECT_EQ(assigner_->CurrentAssignPlayerCount(), 1) << "not counted while off";
  assigner_->SetIsAutoReAssign(true);
  EXPECT_FALSE(assigner_->IsDisconnected());
}

TEST_F(PlayerAssignerTest, TheDisconnectDialogShowsBeforeTimeUpAndComesBackUntilThePadDoes) {
  // An OK dialog: its view and its message.
  SceneObject& dialogTemplate = SceneObject::Create("MessageDialog");
  // The template stays inactive so that it does not act as a dialog itself; the dialogs the test
  // looks for are copies under the canvas.
  dialogTemplate.SetActive(false);
  auto& view = dialogTemplate.AddComponent<MessageDialogView>();
  view.rootCanvasGroup = &dialogTemplate.AddComponent<engine::ui::CanvasGroup>();
  view.disableInputTime = 0;
  auto& message = SceneObject::Create("Message", &dialogTemplate).AddComponent<Message>();
  view.text = &message;
  MessageDialogManager* dialogs = MessageDialogManager::Instance();
  dialogs->messageDialogPrefab = Prefab{nullptr, &dialogTemplate};
  // Gives null while the canvas has no child. It looks at the first child only, which is enough
  // because there is one dialog at a time, as checked below.
  auto openDialog = [&]() -> MessageDialogView* {
    SceneObject* canvas = dialogs->messageDialogCanvas.Get();
    return canvas->ChildCount() > 0 ? canvas->Child(0).GetComponent<MessageDialogView>() : nullptr;
  };

  Plug();
  assigner_->ForceAssign(0);
  SceneObject& stage = SceneObject::Create("Stage");
  auto& presenter = stage.AddComponent<GameDataPresenter>();
  presenter.Initialize();
  auto& check = stage.AddComponent<PlayerConsistencyCheck>();
  check.gameDataPresenter = &presenter;
  // Finish is one of the modes that hold the dialog back, so the pad can be lost first and the
  // mode alone then decides when the dialog appears.
  presenter.GameData()->SetGameMode(GameMode::Finish);
  Frames(1);
  // The check needs only to be in the scene for a frame to switch both flags on; destroying the
  // stage at the end switches them off.
  EXPECT_TRUE(assigner_->IsAutoReAssign());
  EXPECT_TRUE(assigner_->IsPlayerConsistencyChecking());

  pads_[0]->Unplug();
  Frames(2);
  ASSERT_TRUE(assigner_->IsDisconnected());
  struct Case {
    GameMode mode;
    bool dialog;
  };
  // The pad stays unplugged throughout. The silent modes come first because a dialog, once open,
  // would still be there when a later mode was looked at.
  for (Case c : {Case{GameMode::Finish, false}, Case{GameMode::Result, false}, Case{GameMode::HelperIntro, false},
                 Case{GameMode::Wait, true}}) {
    presenter.GameData()->SetGameMode(c.mode);
    Frames(2);
    EXPECT_EQ(openDialog() != nullptr, c.dialog) << static_cast<int>(c.mode);
  }
  MessageDialogView* shown = openDialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(message.textId, "") << "the template itself is not touched";
  // Reached through the copy's own text reference, so this also shows that the reference leads to
  // the copied message and not back to the template's.
  EXPECT_EQ(shown->text->GetComponent<Message>()->textId, "MessageDialog_MessageDisconnect");
  EXPECT_TRUE(PauseManager::Instance()->IsPause());
  EXPECT_EQ(dialogs->messageDialogCanvas->ChildCount(), 1u) << "one dialog at a time";

  presenter.GameData()->SetGameMode(GameMode::Playing);
  // The Ref turns false once its dialog is destroyed, where a raw pointer would dangle. It proves
  // that the first dialog has gone even though another takes its place.
  engine::Ref<MessageDialogView> first = shown;
  shown->Close(true);
  Frames(3);
  EXPECT_FALSE(first) << "closed";
  MessageDialogView* again = openDialog();
  ASSERT_NE(again, nullptr) << "still missing: shown again";

  // The pad has to be back before the dialog is closed; in the other order a new dialog would
  // open, as it did above.
  pads_[0]->Plug();
  Frames(2);
  EXPECT_FALSE(assigner_->IsDisconnected());
  again->Close(true);
  Frames(3);
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_FALSE(PauseManager::Instance()->IsPause());

  engine::World::Get().Destroy(stage);
  Frames(1);
  EXPECT_FALSE(assigner_->IsAutoReAssign());
  EXPECT_FALSE(assigner_->IsPlayerConsistencyChecking());
}

TEST_F(PlayerAssignerTest, TheJoinPromptGoesOnceAnybodyHasJoined) {
  SceneSequencer::AddScene("JoinPrompt");
  // Adding a scene can take some frames, hence the wait. The ASSERT after it matters because the
  // last check, that the scene is gone, would also pass if it had never arrived.
  for (int i = 0; i < 200 && !game_->Engine().GetWorld().FindScene("JoinPrompt"); ++i)
    Frames(1);
  ASSERT_NE(game_->Engine().GetWorld().FindScene("JoinPrompt"), nullptr);
  // Thirty frames without a join would expose a checker that removes its scene unasked.
  Frames(30);
  EXPECT_NE(game_->Engine().GetWorld().FindScene("JoinPrompt"), nullptr) << "nobody has joined";
  assigner_->ForceAssign(4);
  for (int i = 0; i < 200 && game_->Engine().GetWorld().FindScene("JoinPrompt"); ++i)
    Frames(1);
  EXPECT_EQ(game_->Engine().GetWorld().FindScene("JoinPrompt"), nullptr);
}

}  // namespace

namespace {

TEST_F(PlayerAssignerTest, WithoutADialogTemplateTheCheckComplainsOncePerLoss) {
  MessageDialogManager::Instance()->messageDialogPrefab = Prefab{};  // as if Common had lost it
  Plug();
  assigner_->ForceAssign(0);
  SceneObject& stage = SceneObject::Create("Stage");
  auto& presenter = stage.AddComponent<GameDataPresenter>();
  presenter.Initialize();
  stage.AddComponent<PlayerConsistencyCheck>().gameDataPresenter = &presenter;
  Frames(1);
  expectedErrors_ = 2;  // one for each time the pad goes
  // The pad stays out for 30 frames in each round, so a complaint on every frame would give far
  // more than two errors. Plugging it back in ends the loss, which makes the second unplug a new
  // one.
  for (int round = 0; round < 2; ++round) {
    pads_[0]->Unplug();
    Frames(30);
    pads_[0]->Plug();
    Frames(2);
  }
}

}  // namespace

namespace {

// A development build logs each join and leave.
TEST(PlayerAssignerLog, DevelopmentBuildsLogJoinsAndLeaves) {
  // This test makes its own engine instead of using the fixture, because the lines it expects are
  // logged by a development build.
  const auto engine = testing_support::MakeTestEngine(true);
  app::RegisterTypes();
  engine->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
  ASSERT_TRUE(engine::input::InputSystem::Current().Mapping().IsReady());
  std::vector<std::string> lines;
  engine::Log::Listener listening = engine::Log::Listen([&](const engine::LogMessage& m) {
    // The filter also lets UnAssign lines through, as they contain the same word, and drops the
    // rest of the log.
    if (m.text.find("Assign") != std::string::npos) lines.push_back(m.text);
  });
  auto& assigner = SceneObject::Create("PlayerAssigner").AddComponent<PlayerAssigner>();
  engine->StepFixed();
  assigner.ForceAssign(0);
  assigner.ForceAssign(4);
  assigner.SetIsEnabledUnAssign(true);
  // X is the left half's leave key, so the last line comes from a real press by input player 4.
  ASSERT_TRUE(engine::input::inject::Key("X", true));
  engine->StepFixed();
  engine::input::inject::Key("X", false);
  engine->StepFixed();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"AssignPlayer InputPlayer: 0 GamePlayer: 0",
                                      "AssignPlayer InputPlayer: 4 GamePlayer: 1", "UnAssignPlayer InputPlayer: 4"}));
}

}  // namespace
