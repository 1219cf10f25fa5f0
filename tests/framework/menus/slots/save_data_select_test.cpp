// The slot screen of the shipped game, from the title: the faces and the
// first selection the scan gives, the bin's reach, deletion, and a request
// the save manager refuses.

#include <glm/geometric.hpp>

#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/menus/slots/slot_screen_fixture.h"
#include "framework/save/save_load_manager.h"

namespace {

using namespace CorvatApp;
using slot_screen_testing::SlotScreenTest;

// "F" a file, "E" empty, "B" damaged: the face each slot shows.
std::string Faces(SaveDataSelectView& view) {
  std::string faces;
  for (const auto& r : view.saveDataSelectSlots) {
    SaveDataSelectSlot& slot = *r.Get();
    // The alphas are compared exactly, so a slot caught mid-fade, or one showing two faces or
    // none, gives '?' and fails the match instead of passing for a near face.
    const float f = slot.slotInfo.Get()->alpha, e = slot.slotInfoEmpty.Get()->alpha,
                b = slot.slotInfoBroken.Get()->alpha;
    faces += f == 1 && e == 0 && b == 0   ? 'F'
             : f == 0 && e == 1 && b == 0 ? 'E'
             : f == 0 && e == 0 && b == 1 ? 'B'
                                          : '?';
  }
  return faces;
}

// Gives "" both when there is no event system and when nothing is selected, so a test can compare
// names without a null check.
std::string Selected() {
  auto* es = engine::ui::EventSystem::Current();
  return es && es->CurrentSelected() ? es->CurrentSelected()->Name() : "";
}

TEST_F(SlotScreenTest, FacesAndTheFirstSelectionFollowTheScan) {
  struct Case {
    const char* what;
    std::function<void()> files;
    const char* faces;
    const char* selected;
    int complete;  // the slot with the all-stars badge, or -1
  };
  const Case cases[] = {
      {"no files", [] {}, "EEE", "Slot0", -1},
      {"equal dates: the later slot",
       [this] {
         // Slot 0 holds more stars (6 against 3), so a choice of slot 2 shows that the tie is
         // settled by position and not by progress.
         WriteSlot(0, 1'700'000'000, 6);
         WriteSlot(2, 1'700'000'000, 3);
       },
       "FEF", "Slot2", -1},
      {"the newest file, never a damaged one",
       [this] {
         // Slot 0 carries a date 500 seconds later although slot 2 is written after it, so the
         // date given to the save has to decide, not the order of writing. Slot 2 gets three stars
         // on each stage, which earns the badge without earning the selection.
         WriteSlot(0, 1'700'000'500);
         DamageSlot(1);
         WriteSlot(2, 1'700'000'000, GameSaveData::StageMax * 3);
       },
       "FBF", "Slot0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so the files of the case before must go before this one writes
    // its own; removing a file that is not there does no harm.
    for (int n = 0; n < SaveLoadManager::SaveFileCount; ++n)
      std::filesystem::remove(saves_ / SaveLoadManager::GetSaveFileName(n));
    c.files();
    Boot();
    ASSERT_TRUE(Until([&] {
      if (Settled("Title")) Key("Return");
      return View() != nullptr;
    }));
    SaveDataSelectView& view = *View();
    // Nothing can be chosen while the screen shows itself.
    ASSERT_TRUE(Until([&] { return view.IsShowed() || view.IsEnableInput(); }));
    EXPECT_TRUE(view.IsShowed()) << "input opened before the show ended";
    ASSERT_TRUE(Until([&] { return view.IsEnableControl(); }));
    EXPECT_EQ(Faces(view), c.faces);
    EXPECT_EQ(Selected(), c.selected);
    for (int n = 0; n < SaveLoadManager::SaveFileCount; ++n) {
      SaveDataSelectSlot& slot = *view.saveDataSelectSlots[static_cast<std::size_t>(n)].Get();
      // With complete at -1 no slot number matches, and every badge must be hidden.
      EXPECT_EQ(slot.completeBadge.Get()->alpha, n == c.complete ? 1 : 0) << "slot " << n;
    }
    if (c.complete >= 0) {
      SaveDataSelectSlot& slot = *view.saveDataSelectSlots[static_cast<std::size_t>(c.complete)].Get();
      // 300 stars are three on each of 100 stages; the play time stays at zero because the files
      // are written with a clock that reports no elapsed seconds.
      EXPECT_EQ(slot.StarValueText()->text, "300");
      EXPECT_EQ(slot.StageValueText()->text, "100");
      EXPECT_EQ(slot.PlayTimeValueText()->text, "0:00");
    }
    // The next pass replaces the files and boots again, so this game has to end first; view refers
    // into it and must not be used after this.
    game_.reset();
  }
  // The scan reports the damaged file it could not read.
  ExpectErrors(1);
}

TEST_F(SlotScreenTest, ACardLetGoWithinTheBinsReachAsksToDeleteItsFile) {
  WriteSlot(0, 1'700'000'000);
  Boot();
  OpenSlotScreen();
  SaveDataSelectView& view = *View();
  auto* bin = view.trash.Get()->GetComponent<engine::ui::RectTransform>();
  const engine::Vec2 c = bin->ScreenRect().Center();
  const engine::Vec3 centre(c.x, c.y, 0);
  // A point dx to the side of the bin's centre at the same height, so its distance from the centre
  // is just the size of dx.
  auto at = [&](float dx) { return centre + engine::Vec3(dx, 0, 0); };

  // The edge itself counts as within reach: a distance of exactly trashAreaSize opens the bin, and
  // one unit more closes it.
  view.SlotDrag(0, at(view.trashAreaSize));
  EXPECT_TRUE(view.IsTrashInReach());
  EXPECT_EQ(view.trashImage.Get()->sprite, view.trashOpenSprite);
  view.SlotDrag(0, at(view.trashAreaSize + 1));
  EXPECT_FALSE(view.IsTrashInReach());
  EXPECT_EQ(view.trashImage.Get()->sprite, view.trashClosedSprite);

  view.SlotEndDrag(0, at(view.trashAreaSize + 1));
  Frames(2);
  EXPECT_EQ(Dialog(), "");
  // An empty slot has nothing to delete.
  view.SlotEndDrag(1, at(0));
  Frames(2);
  EXPECT_EQ(Dialog(), "");

  view.SlotEndDrag(0, at(view.trashAreaSize));
  Frames(2);
  EXPECT_EQ(Dialog(), "MessageYesNoDialog_DataDelete");
  EXPECT_FALSE(view.IsEnableInput());
  Answer(false);
  ASSERT_TRUE(Until([&] { return view.IsEnableControl(); }));
  EXPECT_TRUE(std::filesystem::exists(saves_ / SaveLoadManager::GetSaveFileName(0)));

  // The same distance on the other side of the bin, so the reach has to hold to the left as well
  // as to the right. This time the answer is Yes, and the file goes while the screen stays open.
  view.SlotEndDrag(0, at(-view.trashAreaSize));
  Frames(2);
  Answer(true);
  ASSERT_TRUE(Until([&] { return view.IsEnableControl(); }));
  EXPECT_EQ(Faces(view), "EEE");
  EXPECT_FALSE(std::filesystem::exists(saves_ / SaveLoadManager::GetSaveFileName(0)));
  EXPECT_EQ(World().ActiveScene()->Name(), "SaveDataSelect");
}

TEST_F(SlotScreenTest, ALoadTheSaveManagerRefusesIsReportedAndTheScreenOpensAgain) {
  WriteSlot(0, 1'700'000'000);
  Boot();
  OpenSlotScreen();
  SaveDataSelectView& view = *View();
  SaveLoadManager& saves = *GlobalGameData::Instance()->SaveLoadManager();
  // Another file operation runs when the slot is chosen.
  ASSERT_TRUE(saves.LoadSummaries());
  // No frame runs between starting the scan and this choice, so the load request meets a manager
  // that is still busy.
  view.Items()[0].Get()->Decision();
  Frames(2);
  EXPECT_EQ(Dialog(), "MessageDialog_LoadError");
  Answer(true);
  ASSERT_TRUE(Until([&] { return view.IsEnableControl(); }));
  EXPECT_EQ(Dialog(), "") << "a refusal is no damaged file";
  // Chosen again, it loads and goes to the map.
  Frames(1);
  view.Items()[0].Get()->Decision();
  ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
}

}  // namespace
