// The key binding screen in the shipped game: the rows of the two keyboard
// players, a capture that binds the next key, one that times out, the reset
// behind its question, and what closing stores and saves.

#include "framework/menus/option/option_screen_fixture.h"

namespace {

using namespace CorvatApp;
using engine::input::AxisRange;
using option_testing::OptionScreenTest;

// Compares two views of the same keys: Label reads what a row shows, and Bound reads what the
// input mapping really holds. Players are given as 0 and 1, the index into the view's name and
// layout arrays, which stand for Player4 and Player5. A test opens the screen, starts a capture
// with OnInputFieldClicked, then presses a key or lets time run out, and checks both views. What
// is stored in the settings is looked at after the screen has closed.
class KeyBindingTest : public OptionScreenTest {
 protected:
  KeyBindingView& OpenKeys() { return Open<KeyBindingView>("KeyBinding"); }
  std::string Label(KeyBindingView& view, int player, int row) {
    return view.TextLists()[static_cast<std::size_t>(player)][static_cast<std::size_t>(row)].Get()->text;
  }
  // Gives an empty string both when the map is missing and when nothing is bound to that half of
  // the action. The range matters because one axis action has a key for each direction.
  std::string Bound(int player, const char* action, AxisRange range) {
    const auto* map = InputPlayer(KeyBindingView::selectedPlayerNames[static_cast<std::size_t>(player)])
                          .GetMap({engine::input::ControllerType::Keyboard, 0}, "GamePlaying",
                                  KeyBindingView::InputLayouts[static_cast<std::size_t>(player)]);
    const auto* binding = map ? map->FirstForAction(action, range) : nullptr;
    return binding ? binding->element : "";
  }
  // Player0's Menu category is switched off while a capture waits, so this also tells whether a
  // capture is still running.
  bool MenuOn() { return InputPlayer("Player0").IsCategoryEnabled("Menu"); }
};

TEST_F(KeyBindingTest, TheFirstNineRowsArePlayerFoursAndTheNextNinePlayerFives) {
  BootToTitle();
  KeyBindingView& view = OpenKeys();
  // Asserted before the loop, which indexes both lists.
  ASSERT_EQ(view.TextLists()[0].size(), 9u);
  ASSERT_EQ(view.TextLists()[1].size(), 9u);
  for (int r = 0; r < KeyBindingView::RowCount; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Label(view, 0, r), Bound(0, KeyBindingView::kRowActions[r], KeyBindingView::kRowRanges[r]));
    EXPECT_EQ(Label(view, 1, r), Bound(1, KeyBindingView::kRowActions[r], KeyBindingView::kRowRanges[r]));
    // Without this, a row with no label and an action with no key would match as two empty
    // strings.
    EXPECT_FALSE(Label(view, 0, r).empty());
  }
  // The halves of an axis are rows of their own.
  EXPECT_EQ(Label(view, 0, 4), "W");
  EXPECT_EQ(Label(view, 0, 5), "S");
  EXPECT_EQ(Label(view, 1, 0), ";");
}

TEST_F(KeyBindingTest, ACaptureBindsTheNextKeyWithoutMovingTheMenuAndTheMenuReactsAgainAFrameLater) {
  BootToTitle();
  KeyBindingView& view = OpenKeys();
  view.OnInputFieldClicked(0, "Harvest", AxisRange::Positive);
  EXPECT_EQ(Label(view, 0, 1), "") << "the row waits with no key shown";
  EXPECT_FALSE(MenuOn());
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* focused = es->CurrentSelected();
  // Down normally moves the menu's focus, so it would show at once if the menu heard the captured
  // key.
  Key("Down", 0);
  EXPECT_EQ(Bound(0, "Harvest", AxisRange::Positive), "Down");
  EXPECT_EQ(Label(view, 0, 1), "Down");
  EXPECT_EQ(es->CurrentSelected(), focused) << "the key bound did not move the focus";
  // The menu is still off right after the binding; were it back at once, the same press could move
  // the focus too.
  EXPECT_FALSE(MenuOn());
  Frames(2);
  EXPECT_TRUE(MenuOn());
}

TEST_F(KeyBindingTest, ACaptureThatTimesOutChangesNothing) {
  BootToTitle();
  KeyBindingView& view = OpenKeys();
  // Player index 1 is stored in the P2 field, index 0 in the P1 field.
  const std::string before = Saves().LiveSystemSaveData().keyboardP2ReplaceMapJson;
  view.OnInputFieldClicked(1, "Move Horizontal", AxisRange::Negative);
  EXPECT_EQ(Label(view, 1, 7), "");
  // Stops half a second short of the timeout; the further second below ends half a second past it.
  Seconds(KeyBindingView::inputTimeout - 0.5f);
  EXPECT_FALSE(MenuOn()) << "still waiting";
  Seconds(1.0f);
  EXPECT_TRUE(MenuOn());
  // The row was blanked for the wait, so the old key has to be written back to it.
  EXPECT_EQ(Label(view, 1, 7), "J");
  EXPECT_EQ(Bound(1, "Move Horizontal", AxisRange::Negative), "J");
  CloseByKey("KeyBinding");
  EXPECT_EQ(Saves().LiveSystemSaveData().keyboardP2ReplaceMapJson, before);
  EXPECT_FALSE(Saves().IsDirtySystemSaveData()) << "closing with nothing changed leaves the settings clean";
}

TEST_F(KeyBindingTest, ARowWithoutAKeyShowsNoneAndItsCaptureAddsOne) {
  BootToTitle();
  auto* map = InputPlayer("Player4").GetMap({engine::input::ControllerType::Keyboard, 0}, "GamePlaying", "Default");
  // Removed before the screen opens, so the row is empty from the start and the capture has no old
  // binding to replace.
  map->Remove(map->FirstForAction("Appeal", AxisRange::Positive)->id);
  KeyBindingView& view = OpenKeys();
  EXPECT_EQ(Label(view, 0, 8), "");
  view.OnInputFieldClicked(0, "Appeal", AxisRange::Positive);
  Key("Z", 2);
  EXPECT_EQ(Label(view, 0, 8), "Z");
  EXPECT_EQ(Bound(0, "Appeal", AxisRange::Positive), "Z");
}

TEST_F(KeyBindingTest, ResetAskedNoChangesNothingAndYesBringsBackTheAuthoredKeys) {
  BootToTitle();
  KeyBindingView& view = OpenKeys();
  view.OnInputFieldClicked(0, "PickUp", AxisRange::Positive);
  Key("V", 2);
  ASSERT_EQ(Label(view, 0, 0), "V");

  view.ResetSetting();
  ASSERT_TRUE(Until([&] { return Dialog() == KeyBindingView::ControlSettingResetDialogTextId; }));
  Answer(false);
  // Control returns some time after the answer, so the labels are read once the screen takes input
  // again.
  EXPECT_TRUE(Until([&] { return view.IsEnableControl(); }));
  EXPECT_EQ(Label(view, 0, 0), "V");

  view.ResetSetting();
  ASSERT_TRUE(Until([&] { return !Dialog().empty(); }));
  Answer(true);
  EXPECT_TRUE(Until([&] { return view.IsEnableControl(); }));
  EXPECT_EQ(Label(view, 0, 0), "F");
  EXPECT_EQ(Bound(0, "PickUp", AxisRange::Positive), "F");
}

TEST_F(KeyBindingTest, ClosingStoresAChangedMapSavesTheSlotAndTheKeysComeBackAtTheNextStart) {
  BootToTitle();
  KeyBindingView& view = OpenKeys();
  view.OnInputFieldClicked(1, "Rotate Left", AxisRange::Positive);
  Key("N", 2);
  CloseByKey("KeyBinding");
  EXPECT_TRUE(Saves().LiveSystemSaveData().keyboardP1ReplaceMapJson.empty()) << "player four's keys did not change";
  EXPECT_FALSE(Saves().LiveSystemSaveData().keyboardP2ReplaceMapJson.empty());
  // The file's existence alone is not enough: the save must also have finished.
  ASSERT_TRUE(Until([&] { return SlotFileExists() && !Saves().Saving(); }));

  // The authored keys again, as at a start, and then the settings applied.
  InputPlayer("Player5").LoadDefaultMaps(engine::input::ControllerType::Keyboard);
  ASSERT_EQ(Bound(1, "Rotate Left", AxisRange::Positive), "U");
  Settings().ApplySetting();
  EXPECT_EQ(Bound(1, "Rotate Left", AxisRange::Positive), "N");
}

}  // namespace
