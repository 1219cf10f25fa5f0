// The shipped title: a press early in the intro skips it ahead, a press with
// the gate closed does nothing, and Back from the slot screen plays the intro
// again.

#include "framework//menus/title/title_view.h"
#include "engine/ui/rect_transform.h"
#include "framework/extenstions.h"
#include "framework/menus/slots/slot_screen_fixture.h"

namespace {

using namespace CorvatApp;
using slot_screen_testing::SlotScreenTest;

bool SceneLoaded(engine::World& world, const char* name) {
  for (std::size_t i = 0; i < world.SceneCount(); ++i)
    if (world.SceneAt(i).Name() == name) return true;
  return false;
}

TEST_F(SlotScreenTest, APressInTheIntroSkipsAheadAndALaterOneOpensTheSaveFiles) {
  Boot();
  TitleView& title = *Find<TitleView>();
  engine::anim::TimelinePlayer& intro = *title.introPlayableDirector.Get();
  ASSERT_TRUE(Extenstions::IsPlaying(intro));
  ASSERT_LT(intro.Time(), title.timelineSkipTime);
  Key("Return");
  EXPECT_GE(intro.Time(), title.timelineSkipTime);
  Key("Return");
  Frames(10);
  EXPECT_FALSE(SceneLoaded(World(), "SaveDataSelect")) << "presses while the intro ends do nothing";
  ASSERT_TRUE(Until([&] { return !Extenstions::IsPlaying(intro); }));

  // A dialog over the title closes its gate.
  MessageDialogManager::Instance()->CreateMessageDialog();
  Frames(2);
  Key("Return");
  Frames(30);
  EXPECT_FALSE(SceneLoaded(World(), "SaveDataSelect"));
  Answer(true);

  Key("Return");
  ASSERT_TRUE(Until([&] { return Settled("SaveDataSelect"); }));
  EXPECT_TRUE(SceneLoaded(World(), "Title"));

  ASSERT_TRUE(Until([&] { return View()->IsEnableControl(); }));
  Key("Escape");
  ASSERT_TRUE(Until([&] { return Settled("Title") && !SceneLoaded(World(), "SaveDataSelect"); }));
  Frames(2);
  EXPECT_TRUE(intro.IsPlaying()) << "the intro plays again when the title is in front";
  EXPECT_LT(intro.Time(), 1.0f);
}

TEST_F(SlotScreenTest, AReleaseBuildHasNoStageListButton) {
  Boot();
  for (auto* rt : World().FindObjectsOfType<engine::ui::RectTransform>(true))
    EXPECT_NE(rt->Object().Name(), "StageSelectButton");
  EXPECT_EQ(Find<TitleView>()->stageSelectButton.Get(), nullptr);
}

TEST_F(SlotScreenTest, TheDemosEndGoesBackToTheTitleOnAnyButtonFromItsFirstFrame) {
  Boot();
  SceneList titleList;
  titleList.scenePaths = {"Scenes/Title/Title.scene.yaml"};
  engine::SceneObject& o = World().CreateObject("ThankYouForPlaying", nullptr);
  o.SetActive(false);
  auto& loader = o.AddComponent<SimpleSceneLoader>();
  loader.sceneList = &titleList;
  o.AddComponent<ThankYouForPlayingView>().e3TitleSceneLoader = &loader;
  // The title's own press must not be what answers.
  Find<TitleView>()->Object().SetActive(false);
  o.SetActive(true);
  Frames(1);
  ASSERT_FALSE(CorvatApp::SceneSequencer::Instance()->IsLoading());
  engine::input::inject::Key("Space", true);
  Frames(1);
  engine::input::inject::Key("Space", false);
  EXPECT_TRUE(CorvatApp::SceneSequencer::Instance()->IsLoading());
  EXPECT_EQ(CorvatApp::SceneSequencer::Instance()->TargetSceneList(), &titleList);
  ASSERT_TRUE(Until([&] { return Settled("Title"); }));
  // The sequencer keeps the list it changed to; it goes before the list does.
  game_.reset();
}

}  // namespace
