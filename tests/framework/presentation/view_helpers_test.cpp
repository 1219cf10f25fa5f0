/*
 * Checks small view components: spawners that copy a template, named points on a model, and
 * helpers that change the colour or alpha of sprites and meshes. The fade tests share one rule: a
 * fade target is a share of the alpha given by the fader's colour, so fading to 1 restores that
 * alpha and not full opacity. Fades run on engine time, and results are reported through
 * subscriptions. The holder test runs several faders together and waits for a single report.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/view_helpers.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

using ViewHelpersTest = testing_support::EngineTest;

TEST_F(ViewHelpersTest, SpawnersMakeOneCopyAndTheDelayedOneReplacesItself) {
  SceneObject& original = SceneObject::Create("Sparkle");
  original.SetActive(false);
  SceneObject& host = SceneObject::Create("Host");
  auto& once = host.AddComponent<SimplePrefabSpawner>();
  once.prefab = Prefab{nullptr, &original};
  once.Spawn();
  // The second call must find the copy made by the first and add nothing.
  once.Spawn();
  EXPECT_EQ(host.ChildCount(), 1u);

  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& later = SceneObject::Create("Later", &parent);
  auto& spawner = later.AddComponent<ObjectSpawner>();
  spawner.spawnObject = Prefab{nullptr, &original};
  spawner.delayFrame = 3;
  // Tracks the spawner's object, which is expected to destroy itself after spawning.
  engine::Ref<SceneObject> self = &later;
  Frames(2);
  // The one child is the waiting spawner. After six frames the count is again 1, but the child is
  // now the copy, placed under the spawner's parent.
  EXPECT_EQ(parent.ChildCount(), 1u) << "still waiting";
  Frames(4);
  EXPECT_FALSE(self);
  ASSERT_EQ(parent.ChildCount(), 1u);
  EXPECT_EQ(parent.Child(0).Name(), "Sparkle");
}

TEST_F(ViewHelpersTest, APointWithoutBindingIsTheHolderItself) {
  SceneObject& model = SceneObject::Create("Model");
  SceneObject& head = SceneObject::Create("Head", &model);
  auto& points = model.AddComponent<ModelPointHolder>();
  points.pointData = {{ModelPointHolder::Point::HeadTop, &head}};
  EXPECT_EQ(points.GetPoint(ModelPointHolder::Point::HeadTop), &head);
  // An unbound point falls back to the holder's object, so callers do not get null here.
  EXPECT_EQ(points.GetPoint(ModelPointHolder::Point::MeshRoot), &model);
}

TEST_F(ViewHelpersTest, SpriteAlphaKeepsColoursAndSetColorKeepsTheAlphaRecord) {
  SceneObject& o = SceneObject::Create("Panel");
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.SetColor(engine::Color{0.2f, 0.4f, 0.6f, 1});
  auto& alpha = o.AddComponent<SpriteAlphaController>();
  alpha.renderers = {&sprite};
  alpha.ToTranslucent();
  EXPECT_EQ(sprite.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
  // Setting a colour writes its alpha 0.2 to the sprite but leaves the recorded alpha at the 0.5
  // of the translucent state, so the two values differ on purpose.
  alpha.SetColor(engine::Color{1, 1, 1, 0.2f});
  EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.2f);
}

TEST_F(ViewHelpersTest, AMeshFadeRestartedHalfWayGoesOnFromWhereItWas) {
  SceneObject& o = SceneObject::Create("Crop");
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  auto& fader = o.AddComponent<MeshFader>();
  fader.meshRenderer = &renderer;
  fader.SetColor(engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
  int completions = 0;
  engine::rx::Disposables subs;
  fader.FadeToAsObservable(0, 1, engine::tween::Ease::Linear).Subscribe(subs, [&] { ++completions; });
  Seconds(0.5f);
  float half = fader.CurrentColor().a;
  // Halfway from 0.5 to 0 is 0.25.
  EXPECT_NEAR(half, 0.25f, 0.01f);
  // The new fade starts at 0.25 and takes its full second to reach 1 * 0.5 = 0.5. The fade it
  // replaces must not notify its subscriber.
  fader.FadeToAsObservable(1, 1, engine::tween::Ease::Linear).Subscribe(subs, [&] { ++completions; });
  EXPECT_EQ(completions, 0) << "the first fade was killed, not completed";
  Seconds(1.05f);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(fader.CurrentColor().a, 0.5f);
  // One more frame lets the final colour reach the renderer's property block, which is read next.
  Frames(1);
  const engine::Color* written = renderer.PropertyBlock().GetColor(engine::ShaderProperty::TintColor());
  ASSERT_NE(written, nullptr);
  EXPECT_FLOAT_EQ(written->a, 0.5f) << "the colour goes to the renderer's own block";
}

TEST_F(ViewHelpersTest, AHolderFadesEveryMeshAndReportsOnceAllHaveFinished) {
  SceneObject& o = SceneObject::Create("Fence");
  auto& holder = o.AddComponent<MeshFaderHolder>();
  std::vector<MeshFader*> faders;
  for (const char* name : {"Left", "Right"}) {
    SceneObject& part = SceneObject::Create(name, &o);
    auto& fader = part.AddComponent<MeshFader>();
    fader.meshRenderer = &part.AddComponent<engine::MeshRenderer>();
    fader.SetColor(engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
    holder.faders.emplace_back(&fader);
    faders.push_back(&fader);
  }
  SceneObject& gone = SceneObject::Create("Gone", &o);
  holder.faders.emplace_back(&gone.AddComponent<MeshFader>());
  // The holder's list keeps its entry for the destroyed fader, so the calls below have to skip it.
  World().Destroy(gone);
  Frames(1);

  // This sets the alpha itself, not a share of the colour's 0.5, so the faders read 0.2 and not
  // 0.1.
  holder.SetAlpha(0.2f);
  for (MeshFader* f : faders)
    EXPECT_FLOAT_EQ(f->CurrentColor().a, 0.2f);

  std::vector<std::vector<engine::tween::Tween>> reports;
  bool completed = false;
  auto sub = holder.FadeToAsObservable(1, 1, engine::tween::Ease::Linear)
                 .Subscribe([&](const std::vector<engine::tween::Tween>& t) { reports.push_back(t); },
                            [&] { completed = true; });
  // Each fader goes from 0.2 to 0.5, so halfway it stands at 0.35. Fades that began only on
  // completion of another would not agree here.
  Seconds(0.5f);
  EXPECT_TRUE(reports.empty());
  for (MeshFader* f : faders)
    EXPECT_NEAR(f->CurrentColor().a, 0.35f, 0.01f) << "each fade started with the call";
  Seconds(0.6f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front().size(), 2u) << "one tween a live fader";
  EXPECT_TRUE(completed);
  for (MeshFader* f : faders)
    EXPECT_FLOAT_EQ(f->CurrentColor().a, 0.5f);

  // Without faders the stream reports an empty list at once.
  MeshFaderHolder& empty = SceneObject::Create("Empty").AddComponent<MeshFaderHolder>();
  int emptyReports = 0;
  // A list with tweens would add 100, so a total of 1 means exactly one report, and an empty one.
  auto none = empty.FadeToAsObservable(0, 1, engine::tween::Ease::Linear)
                  .Subscribe([&](const std::vector<engine::tween::Tween>& t) { emptyReports += t.empty() ? 1 : 100; });
  EXPECT_EQ(emptyReports, 1);
}

}  // namespace
