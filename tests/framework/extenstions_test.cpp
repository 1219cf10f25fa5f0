#include <gtest/gtest.h>

#include <set>

#include "engine/anim/timeline_player.h"
#include "engine/render/camera.h"
#include "engine/render/register_render_types.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "framework/debug_game_data.h"
#include "framework/extenstions.h"
#include "framework/importable_object.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {
using ExtenstionsTest = testing_support::EngineTest;

const SampleExcelData* Row(std::vector<std::unique_ptr<SampleExcelData>>& keep, std::string name, int value) {
  auto r = std::make_unique<SampleExcelData>();
  r->importName = std::move(name);
  r->integerValue = value;
  keep.push_back(std::move(r));
  return keep.back().get();
}
}  // namespace

TEST_F(ExtenstionsTest, RandomPicksAndShufflesKeepTheirSources) {
  EXPECT_EQ(Extenstions::GetRandom(std::vector<int>{7}), 7);
  std::vector<int> source{1, 2, 3};
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 20; ++i) {
    auto shuffled = Extenstions::Shuffle(source);
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()), (std::multiset<int>{1, 2, 3}));
    orders.insert(shuffled);
  }
  EXPECT_GT(orders.size(), 1u);
  EXPECT_EQ(source, (std::vector<int>{1, 2, 3}));

  std::vector<int> empty;
  EXPECT_TRUE(Extenstions::ShuffleDestructive(empty).empty());
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  auto& same = Extenstions::ShuffleDestructive(many);
  EXPECT_EQ(&same, &many);
  EXPECT_EQ(std::multiset<int>(many.begin(), many.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(Extenstions::IsNullOrEmpty<int>(nullptr));
  EXPECT_FALSE(Extenstions::IsNullOrEmpty(&many));
}

TEST_F(ExtenstionsTest, ATweensCompletionIsAStreamAndDisposingItKillsTheTween) {
  SceneObject& o = SceneObject::Create("Icon");
  int done = 0;
  bool ended = false;
  auto finished = TweenObservableExtensions::OnCompleteAsObservable(engine::tween::LocalMove(o, {1, 0, 0}, 0.1f))
                      .Subscribe([&](const engine::tween::Tween&) { done++; }, [&] { ended = true; });
  Seconds(0.2f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(ended);

  auto tween = engine::tween::LocalMove(o, {5, 0, 0}, 1);
  int early = 0;
  auto sub =
      TweenObservableExtensions::OnCompleteAsObservable(tween).Subscribe([&](const engine::tween::Tween&) { early++; });
  Seconds(0.1f);
  sub.Dispose();
  EXPECT_FALSE(tween.IsActive());
  Seconds(1.5f);
  EXPECT_EQ(early, 0);
  EXPECT_LT(o.LocalPosition().x, 5.0f);
}

TEST_F(ExtenstionsTest, DeepChildSearchGoesDepthFirstAndSkipsTheRootUnlessAsked) {
  SceneObject& root = SceneObject::Create("Target");
  SceneObject& a = SceneObject::Create("A", &root);
  SceneObject& deep = SceneObject::Create("Target", &SceneObject::Create("A1", &a));
  SceneObject::Create("Target", &root);  // a later sibling: found after the first branch
  EXPECT_EQ(Utility::FindDeepChild(root, "Target", false), &deep);
  EXPECT_EQ(Utility::FindDeepChild(root, "Target", true), &root);
  EXPECT_EQ(Utility::FindDeepChild(root, "None", true), nullptr);
  EXPECT_EQ(Utility::FindComponent<engine::ui::Image>("A"), nullptr);
}

TEST_F(ExtenstionsTest, AComponentInChildrenIsFoundUnderTheFirstActiveObjectOfTheName) {
  engine::RegisterRenderTypes();  // the type's own name is the one it is registered under
  SceneObject& hidden = SceneObject::Create("Holder");
  hidden.AddComponent<engine::SpriteRenderer>();
  hidden.SetActive(false);
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& off = SceneObject::Create("Off", &holder);
  auto& offRenderer = off.AddComponent<engine::SpriteRenderer>();
  off.SetActive(false);
  auto& onRenderer =
      SceneObject::Create("On", &SceneObject::Create("Between", &holder)).AddComponent<engine::SpriteRenderer>();
  SceneObject& named = SceneObject::Create("SpriteRenderer");
  auto& own = named.AddComponent<engine::SpriteRenderer>();
  SceneObject::Create("Child", &named).AddComponent<engine::SpriteRenderer>();

  struct Case {
    const char* name;
    bool includeInactive;
    engine::SpriteRenderer* want;
  };
  for (Case c :
       {Case{"Holder", false, &onRenderer}, Case{"Holder", true, &offRenderer}, Case{"SpriteRenderer", false, &own},
        Case{"Between", false, &onRenderer}, Case{"Off", true, nullptr}, Case{"Nobody", true, nullptr}}) {
    EXPECT_EQ(Utility::FindComponentInChildren<engine::SpriteRenderer>(c.name, c.includeInactive), c.want)
        << c.name << " " << c.includeInactive;
  }
  EXPECT_EQ(Utility::FindComponentInChildren<engine::SpriteRenderer>(false), &own);
}

TEST_F(ExtenstionsTest, ImportedRowsAreFoundByNameTheLastOfANameWinning) {
  std::vector<std::unique_ptr<SampleExcelData>> keep;
  SampleExcelDataList list;
  list.list = {Row(keep, "x", 1), Row(keep, "y", 2), nullptr, Row(keep, "", 4), Row(keep, "x", 3)};
  auto dictionary = list.MakeDictionary();
  EXPECT_EQ(dictionary.Count(), 2u);
  EXPECT_EQ(dictionary.Find("x")->integerValue, 3);
  EXPECT_EQ(dictionary.Find("z"), nullptr);

  ImportDataDictionary data;
  data.sampleExcelDataList = &list;
  EXPECT_EQ(data.FindSampleExcelData("y")->integerValue, 2);
  EXPECT_EQ(list.ImportExcelPath(), "");  // a list built in code has no asset name
}

TEST_F(ExtenstionsTest, DebugSwitchesAreGatedByTheBuildAndStreamsFollowSubscriptions) {
  auto& debug = SceneObject::Create("DebugGameData").AddComponent<DebugGameData>();
  debug.SetIsIgnoreTimer(true);
  EXPECT_FALSE(debug.IsIgnoreTimer());  // not a development build
  debug.SetIsUseStageSelectView(true);
  EXPECT_TRUE(debug.IsUseStageSelectView());

  debug.onSelectForceTimeUp.OnNext();  // nobody listens: nothing happens
  int heard = 0;
  auto a = debug.OnSelectStageClearAsObservable().Subscribe([&](int) { heard++; });
  auto b = debug.OnSelectStageClearAsObservable().Subscribe([&](int) { heard++; });
  debug.onSelectStageClear.OnNext(0);
  EXPECT_EQ(heard, 2);
  a.Dispose();
  debug.onSelectStageClear.OnNext(0);
  EXPECT_EQ(heard, 3);

  Remake(true);
  auto& again = SceneObject::Create("DebugGameData").AddComponent<DebugGameData>();
  again.SetIsIgnoreTimer(true);
  EXPECT_TRUE(again.IsIgnoreTimer());
}

// A timeline counts as playing only short of its end, and a reset one stands
// at its start; a sprite's alpha changes alone; a render texture's point
// scales from the screen's.
TEST_F(ExtenstionsTest, TimelineAlphaAndRenderPointHelpers) {
  engine::anim::Timeline timeline;
  timeline.SetDuration(1);
  auto& director = engine::SceneObject::Create("Director").AddComponent<engine::anim::TimelinePlayer>();
  director.SetTimeline(&timeline);
  EXPECT_FALSE(Extenstions::IsPlaying(director));
  director.Play();
  Frames(3);
  EXPECT_TRUE(Extenstions::IsPlaying(director));
  Extenstions::Reset(director);
  EXPECT_EQ(director.Time(), 0);
  for (int i = 0; i < 90 && director.IsPlaying(); ++i)
    Frames(1);
  EXPECT_FALSE(Extenstions::IsPlaying(director));

  auto& sprite = engine::SceneObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({0.2f, 0.4f, 0.6f, 1});
  Extenstions::SetAlpha(sprite, 0.25f);
  EXPECT_EQ(sprite.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));

  engine::Screen::SetSurface(800, 600, 96);
  auto& camera = engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
  camera.Object().SetPosition({0, 0, -10});
  const engine::Vec3 onScreen = camera.WorldToScreenPoint({0, 0, 0});
  const engine::Vec2 onTexture = Utility::WorldToRenderScreenPoint(camera, {0, 0, 0}, 400, 300);
  EXPECT_NEAR(onTexture.x, onScreen.x * 2, 1e-3);
  EXPECT_NEAR(onTexture.y, onScreen.y * 2, 1e-3);
}
