/*
 * Runs the shipped helper groups, rather than ones made in code, and looks at both their data and
 * their rendered pictures. The first test follows each effect's data to its group and checks the
 * leading model and the clip labels. The second loads the development scene and takes all groups
 * together through set-up, show, somersault and throw. Besides asking the objects for their state,
 * it counts pixels of the outline colour in the shots, so a group that is active but not drawn
 * fails too. The waits depend on the lengths and event times in the authored clips.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/anim/animation.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/model.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/stage/helpers/helper_sproutling_effect_set.h"
#include "framework/stage/helpers/helper_sproutling_info_dialog_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "support/shipped_look_fixture.h"

// The shipped helper groups: each effect's data names the group that shows
// it, and the development scene plays all three through show, somersault and
// throw from their authored clips. With SPROUT_LOOK_PICTURES naming a folder
// the scene is written there as pictures.

namespace {
using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class HelperViewsLook : public testing_support::ShippedLookTest {
 protected:
  HelperViewsLook() : ShippedLookTest("helpers", kWidth, kHeight) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    // The scene is later loaded by name, and the world needs the database as the source to find it
    // in.
    World().SetSceneSource(db_);
  }
  // Pixels of the badges' gold, pale blue and peach rims: count of pixels close to the outline colour.
  static int OutlinePixels(const std::vector<std::uint8_t>& px) {
    int n = 0;
    // Goes through the picture in steps of four bytes per pixel and ignores the fourth. The three
    // colour differences are added up: 10 off in each channel gives 30 and counts, 20 off in two
    // channels gives 40 and does not.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
      if (std::abs(px[i] - 0x4a) + std::abs(px[i + 1] - 0x2c) + std::abs(px[i + 2] - 0x1a) < 40) ++n;
    return n;
  }
};

// One row for each effect: its flag, the data asset that describes it and the model expected on
// the first creature of its group.
struct Effect {
  HelperSproutlingEffectFlag flag;
  const char* data;
  const char* leaderModel;
};
const Effect kEffects[] = {
    {HelperSproutlingEffectFlag::TimerPlus, "Game/Helpers/HelperSproutlingData_TimerPlus",
     "Models/Sproutlings/Sproutling_TimePlus"},
    {HelperSproutlingEffectFlag::PowerPlus, "Game/Helpers/HelperSproutlingData_PowerPlus",
     "Models/Sproutlings/Sproutling_PowerPlus"},
    {HelperSproutlingEffectFlag::GoddessBless, "Game/Helpers/HelperSproutlingData_GoddessBless",
     "Models/Sproutlings/Sproutling_GoddessBless"},
};

}  // namespace

TEST_F(HelperViewsLook, EachEffectsDataNamesAGroupLedByItsOwnSproutlingWithEveryStateCallersPlay) {
  // A label missing from a creature's clip data throws when it is asked for, so each state has to
  // exist on every creature, not just on the leader. A new state played by callers belongs in this
  // list.
  const std::vector<std::string> callerStates{"Somersault",      "Show", "Hide", "Harvest", "Fever", "ChallengeSuccess",
                                              "ChallengeFailed", "Idle", "Cheer"};
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.data);
    const auto* data = db_->Load<GameDataHelperSproutlingData>(e.data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->HelperFlag(), e.flag);
    ASSERT_NE(data->EffectSetPrefab(), nullptr);
    SceneObject& group = Prefab{data->EffectSetPrefab(), {}}.Instantiate(nullptr);
    auto* set = group.GetComponent<HelperSproutlingEffectSet>();
    ASSERT_NE(set, nullptr);
    // Creatures and default labels are matched by index, so the lists must have the same length.
    ASSERT_EQ(set->sproutlings.size(), set->defaultStateLabels.size());
    ASSERT_FALSE(set->sproutlings.empty());
    EXPECT_EQ(set->sproutlings[0]->Object().GetComponent<ModelView>()->GetModel(), db_->Load<Model>(e.leaderModel))
        << "the group is led by the effect's own Sproutling";
    for (const auto& creature : set->sproutlings) {
      for (const std::string& state : callerStates)
        EXPECT_NO_THROW(creature->GetClipData(state)) << state;
    }
    // The group is removed and a frame run before the next effect's group is created.
    Destroy(group);
    Frames(1);
  }
  const auto* dialog = db_->Load<HelperSproutlingInfoDialogData>("Game/Helpers/HelperSproutlingInfoDialogData");
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->Items().size(), 3u);
  for (const auto& item : dialog->Items())
    EXPECT_NE(item.image, nullptr);
}

TEST_F(HelperViewsLook, TheGroupsShowSomersaultAndThrowTheirBadgesFromTheirAuthoredClips) {
  World().LoadSceneAsync("HelperSproutlings");
  // Gives the asynchronous load frames to finish before the scene is looked up.
  Frames(2);
  Scene* scene = World().FindScene("HelperSproutlings");
  ASSERT_NE(scene, nullptr);
  SceneObject* groups = scene->FindRoot("Groups");
  SceneObject* badges = scene->FindRoot("Badges");
  ASSERT_TRUE(groups && badges);
  std::vector<HelperSproutlingEffectSet*> sets;
  for (std::size_t i = 0; i < groups->ChildCount(); ++i)
    sets.push_back(groups->Child(i).GetComponent<HelperSproutlingEffectSet>());
  ASSERT_EQ(sets.size(), 3u);

  rx::Disposables subs;
  // One counter for all sets: it has to reach 3, so a single set that never completes is noticed.
  int shown = 0;
  for (HelperSproutlingEffectSet* set : sets) {
    const Vec3 at = set->Object().Position();
    // The badges line up above their groups, and are thrown up and out of the picture.
    set->SetUp(badges, {at.x, 1.15f}, Vec3(at.x * 2, 3, 0));
    set->ShowAsObservable().Subscribe(subs, [&] { shown++; });
  }
  // Taken before any time has passed, as a baseline for the outline colour already in the picture.
  const std::vector<std::uint8_t> empty = Shot("helpers_0_start");
  Seconds(0.8f);
  EXPECT_EQ(shown, 3);
  const std::vector<std::uint8_t> standing = Shot("helpers_1_shown");
  // Compares with the baseline instead of a fixed total, so the background's own matching pixels
  // do not count.
  EXPECT_GT(OutlinePixels(standing), OutlinePixels(empty) + 2000) << "groups and badges are drawn";

  std::vector<std::string> events;
  for (HelperSproutlingEffectSet* set : sets)
    set->Somersault().Subscribe(subs, [&](const std::string& e) { events.push_back(e); });
  // The stop at 0.45 s lies before the authored "Throw" event and the one at 0.75 s after it.
  // Clips whose event is moved out of that span break this test.
  Seconds(0.45f);
  Shot("helpers_2_leap");
  for (HelperSproutlingEffectSet* set : sets)
    EXPECT_TRUE(set->sproutlings[0]->Object().ActiveSelf()) << "still leaping";
  Seconds(0.3f);
  // One event for each set, not one for each creature in it.
  EXPECT_EQ(events, (std::vector<std::string>{"Throw", "Throw", "Throw"}));
  for (HelperSproutlingEffectSet* set : sets)
    for (const auto& creature : set->sproutlings)
      EXPECT_FALSE(creature->Object().ActiveSelf()) << "the group vanishes at the top of its leap";

  int landed = 0;
  for (HelperSproutlingEffectSet* set : sets)
    set->ThrowItem(0.6f, 0.8f, tween::Ease::InQuad).Subscribe(subs, [&] { landed++; });
  Seconds(0.3f);
  Shot("helpers_3_throw");
  Seconds(0.4f);
  EXPECT_EQ(landed, 3);
  for (HelperSproutlingEffectSet* set : sets)
    EXPECT_FALSE(set->iconObj->ActiveSelf());
  const std::vector<std::uint8_t> after = Shot("helpers_4_after");
  // A quarter of the earlier count is allowed instead of zero, as the remaining scene may hold
  // similar colours.
  EXPECT_LT(OutlinePixels(after), OutlinePixels(standing) / 4) << "nothing of the groups is left";
}
