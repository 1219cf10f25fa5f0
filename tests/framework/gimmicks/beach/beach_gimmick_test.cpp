// The beach's falling coconuts in the real game: the first beach stage
// entered as the stage list does, its coconuts announced, dropped and
// landed, and fever and retries at every phase of a fall.

#include <gtest/gtest.h>

#include "engine/content/database.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/gimmicks/beach/beach_field_gimmick_layer.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/layers/coconut/field_coconut_layer.h"
#include "framework/layers/coconut/field_coconut_object.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

// Follows a fall by the traces it leaves: a rented drop shadow, a grid marker, a coconut object
// under the beach layer and, once landed, a coconut in the cell map. Both pointers stay null until
// EnterBeach has run, so each test calls it first.
class BeachGimmickTest : public testing_support::BootedStageTest {
 protected:
  void EnterBeach() {
    EnterStage("Stages/BeachField01", 6);
    if (HasFatalFailure()) return;
    beach = World().FindObjectOfType<BeachFieldGimmickLayer>();
    stage_ = World().FindObjectOfType<Stage>();
    ASSERT_TRUE(beach && stage_);
  }
  // The coconuts still in the air.
  std::vector<FieldCoconutObject*> Falling() {
    // A coconut already marked for destruction can still be found among the children, so it is
    // left out; otherwise a landed or cancelled one could count as falling.
    std::vector<FieldCoconutObject*> out;
    for (FieldCoconutObject* c : beach->Object().GetComponentsInChildren<FieldCoconutObject>())
      if (!c->Object().IsDestroying()) out.push_back(c);
    return out;
  }
  std::size_t Shadows() { return beach->dropShadowSpawner->RentalCount(); }
  std::size_t Markers() { return beach->gridHolder->GridCount(); }
  // Counts landed coconuts from the cell data, so one still in the air adds nothing. Column()
  // bounds y, Row() bounds x, and GetCell takes y first.
  int CoconutCells() {
    const FieldCellDataMap& map = stage_->MapInfo().FieldDataMap();
    int n = 0;
    for (int y = 0; y < map.Column(); ++y)
      for (int x = 0; x < map.Row(); ++x)
        if (const FieldCellPtr& c = map.GetCell(y, x);
            c && c->ItemData() && c->ItemData()->GetItemType() == ItemType::Coconut)
          ++n;
    return n;
  }
  void ExpectNothingPending(const char* what) {
    EXPECT_EQ(Shadows(), 0u) << what;
    EXPECT_EQ(Markers(), 0u) << what;
    EXPECT_TRUE(Falling().empty()) << what;
  }
  // Filling the gauge is only the request; the helper then runs up to 60 frames until the mode is
  // really on, so callers can check its effects at once.
  void StartFever() {
    Data()->FeverData().SetFeverPoint(1000);
    ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  }

  BeachFieldGimmickLayer* beach = nullptr;
  Stage* stage_ = nullptr;
};

TEST_F(BeachGimmickTest, ACoconutIsAnnouncedThenFallsOntoItsCellAndBecomesAFieldItem) {
  EnterBeach();
  ASSERT_TRUE(beach->IsActive());
  const auto interval = beach->IntervalData();
  EXPECT_EQ(interval.spawnIntervalMin, 5);  // one player: the first entry
  EXPECT_GE(beach->SpawnTimer(), 0);
  EXPECT_LE(beach->SpawnTimer(), interval.spawnIntervalMax);
  EXPECT_FALSE(beach->SpawnableMap().empty());

  ASSERT_TRUE(Until([&] { return Shadows() == 1; }, 60 * 10));
  EXPECT_EQ(Markers(), 1u);
  EXPECT_TRUE(Falling().empty()) << "the coconut comes only after the warning";
  // Together with the 30-frame wait below, this brackets the warning: no coconut for 2.8 seconds,
  // then one by about 3.3 seconds after the shadow was first seen.
  Seconds(2.8f);
  EXPECT_TRUE(Falling().empty());
  ASSERT_TRUE(Until([&] { return !Falling().empty(); }, 30));
  FieldCoconutObject* coconut = Falling().front();
  EXPECT_TRUE(coconut->IsDropping());
  const engine::Vec3 top = coconut->Object().Position();
  EXPECT_NEAR(top.y, 10, 0.5f);
  // The landing cell is worked out while the coconut is still at the top, since the object may be
  // gone from the falling list later. This relies on the fall being straight down.
  const engine::Vec2i cell = stage_->MapInfo().PosToOffset(top);
  // The mask covers the middle of the field only.
  EXPECT_GE(cell.x, 2);
  EXPECT_LE(cell.x, 9);
  EXPECT_GE(cell.y, 2);
  EXPECT_LE(cell.y, 7);

  // About one second of fall from height 10.
  Seconds(0.8f);
  EXPECT_FALSE(Falling().empty());
  ASSERT_TRUE(Until([&] { return Falling().empty(); }, 30));
  EXPECT_EQ(Shadows(), 0u);
  // PosToOffset gives x as the column and y as the row, while the maps are indexed row first,
  // hence the swapped arguments.
  const FieldCellPtr& landed = stage_->MapInfo().FieldDataMap().GetCell(cell.y, cell.x);
  // It lies on its cell, unless the cell held something it could not remove.
  if (landed && landed->ItemData()->GetItemType() == ItemType::Coconut) {
    // The cell map and the object map have to agree: the item data alone would not show that an
    // object lies there to be picked up.
    const FieldGameObjectDataPtr& obj = stage_->MapInfo().FieldObjMap().GetCell(cell.y, cell.x);
    ASSERT_NE(obj, nullptr);
    auto* item = dynamic_cast<FieldCoconutObject*>(obj->FieldObject());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsDropping());
    EXPECT_TRUE(stage_->CanPickUp(cell));
  }
}

TEST_F(BeachGimmickTest, FeverAndRetriesAtEveryPhaseOfAFallLeaveNothingBehind) {
  EnterBeach();
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  // The second condition keeps a coconut already in the air from passing as the warning phase.
  auto untilWarned = [&] { return Until([&] { return Shadows() == 1 && Falling().empty(); }, 60 * 10); };
  // Fourteen seconds leave room for the ten allowed for a warning plus the roughly three between
  // warning and coconut.
  auto untilFalling = [&] { return Until([&] { return !Falling().empty(); }, 60 * 14); };
  // The wait is much longer than one fall takes, because a coconut may come down on a cell it
  // cannot clear and leave no item there.
  auto untilLanded = [&] { return Until([&] { return CoconutCells() > 0; }, 60 * 40); };

  // Fever while the timer runs, after a warning and during a fall.
  Seconds(1);
  {
    // Read before fever is requested, so a tick between the request and the start of fever would
    // also show up in the comparison below.
    const float before = beach->SpawnTimer();
    StartFever();
    ExpectNothingPending("fever while counting");
    Seconds(2);
    EXPECT_FLOAT_EQ(beach->SpawnTimer(), before) << "the timer stands still in fever";
    ExpectNothingPending("in fever");
    // Fever has to be over before the next phase, as no new warning comes while the timer stands
    // still.
    ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 60 * 30));
  }
  ASSERT_TRUE(untilWarned());
  StartFever();
  ExpectNothingPending("fever after the warning");
  // Five seconds outlast the warning of about three, so a coconut that was merely delayed would be
  // seen here.
  Seconds(5);
  EXPECT_TRUE(Falling().empty()) << "the announced coconut never comes";
  ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 60 * 30));
  ASSERT_TRUE(untilFalling());
  // Earlier falls may have left coconuts on the field, so the check after fever compares with this
  // count instead of zero.
  const int cellsBefore = CoconutCells();
  StartFever();
  ExpectNothingPending("fever during the fall");
  Seconds(2);
  EXPECT_LE(CoconutCells(), cellsBefore) << "no coconut lands in fever";

  // Retries at each phase.
  auto retried = [&](const char* what) {
    // Two frames after the retry every trace must be gone, landed items included. Waiting for
    // Playing afterwards lets the next phase start from a running stage.
    retry->Retry();
    Frames(2);
    ExpectNothingPending(what);
    EXPECT_EQ(CoconutCells(), 0) << what;
    ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60)) << what;
    EXPECT_TRUE(beach->IsActive()) << what;
  };
  // The fever started during the fall is deliberately not waited out, so this retry interrupts it.
  retried("in fever");
  ASSERT_TRUE(untilWarned());
  retried("after the warning");
  ASSERT_TRUE(untilFalling());
  retried("during the fall");
  // Needs a coconut really lying on a cell, or the zero count after the retry would prove nothing
  // about clearing the field.
  ASSERT_TRUE(untilLanded());
  retried("with coconuts on the field");
}

}  // namespace
