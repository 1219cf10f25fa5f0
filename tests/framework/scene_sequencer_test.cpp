/*
 * Drives SceneSequencer through scene changes, overlays, kept scenes and refused requests in a
 * running engine, with scenes built in code instead of read from files. The Scenes source answers
 * each load request by name, and its "Common" scene supplies the sequencer, transition screen,
 * cover canvas and loading indicator that the tests then look up. A test starts a request,
 * advances frames until the sequencer is idle, and compares the loaded, current and previous scene
 * names. SlowStyle stretches the transition to make the steps in between visible. The last fixture
 * also draws, to check when texture pages are given back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "framework/device_access_view.h"
#include "framework/event_scene_controls.h"
#include "framework/scene_sequencer.h"
#include "framework/transition_screen.h"
#include "support/engine_fixture.h"
#include "support/shipped_look_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

// A style that takes a few frames, so that the sequence's waits show.
struct SlowStyle : TransitionBase {
  int framesLeft = 0;
  std::function<void()> done;
  void StartIn(float, std::function<void()> cb) override { Begin(Mode::In, std::move(cb)); }
  void StartOut(float, std::function<void()> cb) override { Begin(Mode::Out, std::move(cb)); }
  // Both directions share this countdown; only the mode differs. Clearing finished is what makes
  // the style count as running again.
  void Begin(Mode m, std::function<void()> cb) {
    mode = m;
    finished = false;
    framesLeft = 3;
    done = std::move(cb);
  }
  void OnUpdate() override {
    // A finished style returns before the counter is touched. Otherwise the count goes 3, 2, 1, 0,
    // so the third update after Begin ends it.
    if (finished || --framesLeft > 0) return;
    // Set before the callback runs, so code called from there already sees the style as finished.
    finished = true;
    if (done) done();
  }
  // Out is the half that hides the old screen and In the half that shows the new one.
  bool Covering() const { return !finished && mode == Mode::Out; }
};

struct SlowTransition : TransitionScreen {
  SlowStyle* style = nullptr;
  // Every type but None shares the one slow style, so a test can ask for any of them and still
  // watch the same object.
  TransitionBase* StyleOf(TransitionType type) const override { return type == TransitionType::None ? nullptr : style; }
};

// Scenes by name, each a root object of that name; "Common" holds the managers.
struct Scenes : engine::SceneSource {
  bool slowTransition = false;
  // Read while the "Forward" scene is being built, so it must be set before that scene is loaded.
  const SceneList* forwardTo = nullptr;
  std::map<std::string, std::string, std::less<>> pictures;  // scenes that draw a picture of the content, by name
  std::vector<std::string> listening;                        // scenes whose camera has an audio listener
  // Every name exists but "Missing", which stands for a scene that cannot be loaded.
  bool HasScene(std::string_view name) const override { return name != "Missing"; }
  // Builds the root objects detached and attaches them to the scene together at the end. Outside
  // "Common" the root bears the scene's name, which is how tests find it with FindRootObject.
  void BuildScene(std::string_view name, engine::Scene& scene) override {
    std::vector<std::unique_ptr<SceneObject>> roots;
    auto& world = engine::World::Get();
    if (name == "Common") {
      auto o = world.CreateDetached("SceneSequencer");
      o->AddComponent<SceneSequencer>();
      roots.push_back(std::move(o));
      o = world.CreateDetached("TransitionScreen");
      if (slowTransition) {
        auto& screen = o->AddComponent<SlowTransition>();
        // The style sits on the same object as the screen, so the two live and die together.
        screen.style = &o->AddComponent<SlowStyle>();
      } else {
        o->AddComponent<TransitionScreen>();
      }
      roots.push_back(std::move(o));
      o = world.CreateDetached("Cover");
      o->AddComponent<engine::ui::CanvasGroup>();
      o->AddComponent<CoverCanvasView>();
      roots.push_back(std::move(o));
      o = world.CreateDetached("DeviceAccessView");
      o->AddComponent<DeviceAccessView>();
      roots.push_back(std::move(o));
    } else {
      auto o = world.CreateDetached(std::string(name));
      // Lets the overlay ask for its own removal, as its test does.
      if (name == "SlotSelect") o->AddComponent<SimpleSceneLoader>();

      if (auto picture = pictures.find(name); picture != pictures.end()) {
        auto& camera = o->AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1;
        // The camera stands back from the sprite's plane at z = 0, while its orthographic size,
        // not the distance, sets how much is seen.
        o->SetPosition({0, 0, -5});
        auto* db = engine::Engine::Get().FindSystem<engine::ContentDatabase>();
        o->AddComponent<engine::SpriteRenderer>().SetSprite(db->Load<engine::Sprite>(picture->second));
      }
      if (std::find(listening.begin(), listening.end(), name) != listening.end()) {
        o->AddComponent<engine::Camera>();
        o->AddComponent<engine::AudioListener>();
      }
      if (name == "Forward") {
        // The loader is given its list before the component that triggers it is added.
        auto& loader = o->AddComponent<SimpleSceneLoader>();
        loader.sceneList = forwardTo;
        o->AddComponent<OnActiveSceneLoader>().sceneLoader = &loader;
      }
      roots.push_back(std::move(o));
    }
    world.AttachRoots(std::move(roots), scene);
  }
};

SceneList ListOf(std::vector<std::string> paths) {
  SceneList l;
  l.scenePaths = std::move(paths);
  return l;
}

struct SceneSequencerTest : testing_support::EngineTest {
  Scenes source;
  // The paths differ in form, one with the Assets folder in front and one without; both reduce to
  // the bare names TitleBack and Title.
  SceneList title = ListOf({"Assets/CorvatApp/Scenes/Title/TitleBack.scene.yaml", "Scenes/Title/Title.scene.yaml"});
  SceneList map = ListOf({"WorldMap"});
  SceneSequencer* sequencer = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    Start();
  }
  // Kept apart from SetUp so that a test which remakes the engine can run it again. The scene
  // source, the loaded scenes and the sequencer pointer all have to belong to the engine in use.
  void Start() {
    // The slow transition is chosen by the word "Transition" in the test's name, so renaming a
    // test can switch it on or off. It has to be decided before "Common" is loaded, because the
    // screen is built there.
    source.slowTransition =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).find("Transition") !=
        std::string::npos;
    World().SetSceneSource(&source);
    World().LoadSceneAsync("Boot");
    World().LoadSceneAsync("Common");
    Frames(1);
    // Valid only after the frame above, in which the requested scenes come in.
    sequencer = SceneSequencer::Instance();
    ASSERT_NE(sequencer, nullptr);
    sequencer->titleScene = &title;
  }
  std::vector<std::string> LoadedScenes() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < World().SceneCount(); ++i)
      out.push_back(World().SceneAt(i).Name());
    return out;
  }
  std::string Active() { return World().ActiveScene() ? World().ActiveScene()->Name() : ""; }
  void Settle() {
    // The limit of 30 frames turns a sequence that never ends into a failed test instead of an
    // endless loop.
    for (int i = 0; i < 30 && sequencer->IsLoading(); ++i)
      Frames(1);
    ASSERT_FALSE(sequencer->IsLoading());
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(SceneSequencerTest, TheFirstChangeUnloadsTheBootSceneAndTheLastOfTheListIsActive) {
  Names loading;
  sequencer->OnLoadAsObservable().Subscribe(sequencer->Lifetime(),
                                            [&](bool on) { loading.push_back(on ? "true" : "false"); });
  // The indicator is off again by the time the change is over, so it is sampled at each loaded
  // scene.
  bool indicatorShown = false;
  auto watch = SceneSequencer::OnAfterLoadScene().AsObservable().Subscribe(
      [&](const std::string&) { indicatorShown |= DeviceAccessView::Instance()->IsShowLoading(); });

  sequencer->StartTitle();
  // If this request were queued or replaced the first one, WorldMap would turn up in the lists
  // below.
  sequencer->StartChangeScene(&map, true);  // the same frame: dropped
  Settle();

  EXPECT_EQ(LoadedScenes(), (Names{"Common", "TitleBack", "Title"}));
  EXPECT_EQ(Active(), "Title");
  EXPECT_EQ(sequencer->CurrentSceneNames(), (Names{"TitleBack", "Title"}));
  // The first change counts Boot as the previous set, though the sequencer did not load it. Common
  // is never part of a set.
  EXPECT_EQ(sequencer->PrevSceneNames(), (Names{"Boot"}));
  EXPECT_EQ(sequencer->CurrenSceneList(), &title);
  EXPECT_TRUE(sequencer->IsAnySceneLoaded());
  EXPECT_EQ(loading, (Names{"true", "false"}));
  EXPECT_TRUE(indicatorShown);
  EXPECT_FALSE(DeviceAccessView::Instance()->IsShowLoading());
  EXPECT_EQ(sequencer->TotalProgress(), 0.0f);
}

TEST_F(SceneSequencerTest, ScenesAreSwappedOnlyBehindTheTransition) {
  // The cast also proves that the slow screen was built, on which all the timing below depends.
  auto* screen = dynamic_cast<SlowTransition*>(TransitionScreen::Instance());
  ASSERT_NE(screen, nullptr);
  screen->SetTransitionType(TransitionScreen::TransitionType::Wipe, TransitionScreen::TransitionType::Wipe);
  bool unloadedWhileUncovered = false;
  // The style is unfinished while it covers and again while it uncovers. An unload in either phase
  // would happen in view of the player and sets the flag.
  auto watch = engine::World::Get().SceneUnloaded().Subscribe(
      [&](const std::string&) { unloadedWhileUncovered |= !screen->style->Finished(); });
  sequencer->StartTitle();
  Frames(1);
  EXPECT_TRUE(screen->style->Covering());
  EXPECT_EQ(LoadedScenes(), (Names{"Boot", "Common"}));
  SceneSequencer::AddScene("SlotSelect");  // ignored: the transition has not finished
  // Stops as soon as Title is active, not when loading ends. That catches the moment when the
  // scenes are swapped but the screen is still being uncovered.
  for (int i = 0; i < 30 && Active() != "Title"; ++i)
    Frames(1);
  EXPECT_TRUE(sequencer->IsLoading());  // uncovering still
  EXPECT_FALSE(screen->finished());
  Settle();
  EXPECT_TRUE(screen->finished());
  // The Wipe chosen above holds for one change; afterwards both directions are back at Fade.
  EXPECT_EQ(screen->InTransitionType(), TransitionScreen::TransitionType::Fade);
  EXPECT_EQ(screen->OutTransitionType(), TransitionScreen::TransitionType::Fade);
  EXPECT_EQ(sequencer->CurrentSceneNames(), (Names{"TitleBack", "Title"}));
  EXPECT_FALSE(unloadedWhileUncovered);
}

TEST_F(SceneSequencerTest, OverlaysAreAddedOnTopAndRemovedAndAChangeTakesThemAlong) {
  sequencer->StartTitle();
  Settle();
  // Added by its full path but listed, and later removed, by its bare name. The two forms have to
  // mean the same scene.
  SceneSequencer::AddScene("Scenes/SlotSelect/SlotSelect.scene.yaml");
  Settle();
  EXPECT_EQ(sequencer->CurrentSceneNames(), (Names{"TitleBack", "Title", "SlotSelect"}));
  EXPECT_EQ(Active(), "SlotSelect");

  // The overlay removes itself by its bare scene name.
  World().FindRootObject("SlotSelect")->GetComponent<SimpleSceneLoader>()->RemoveCurrentScene();
  Frames(2);
  EXPECT_EQ(sequencer->CurrentSceneNames(), (Names{"TitleBack", "Title"}));
  EXPECT_EQ(Active(), "Title");

  SceneSequencer::AddScene("SlotSelect");
  Settle();
  sequencer->StartChangeScene(&map, false);
  Settle();
  EXPECT_EQ(LoadedScenes(), (Names{"Common", "WorldMap"}));
  EXPECT_EQ(sequencer->PrevSceneNames(), (Names{"TitleBack", "Title", "SlotSelect"}));
  // Adding an overlay does not replace the current list, so the list left behind is still the
  // title's.
  EXPECT_EQ(sequencer->PrevTargetSceneList(), &title);
}

TEST_F(SceneSequencerTest, KeptScenesOutlastAChangeAndTheUnloadStreamNamesTheOthers) {
  sequencer->StartTitle();
  Settle();
  // Kept twice and released once: no longer kept.
  sequencer->AddDontDestroyScene("Title");
  // Keeping is a set and not a count: a single release undoes both calls.
  sequencer->AddDontDestroyScene("Title");
  sequencer->RemoveDontDestroyScene("Title");
  sequencer->AddDontDestroyScene("TitleBack");
  // Releasing a scene that was never kept changes nothing and logs no error.
  sequencer->RemoveDontDestroyScene("NeverKept");
  EXPECT_FALSE(sequencer->IsDontDestroyScene("Title"));
  EXPECT_TRUE(sequencer->IsDontDestroyScene("TitleBack"));
  // The common scene counts as kept without ever being added.
  EXPECT_TRUE(sequencer->IsDontDestroyScene(SceneSequencer::CommonSceneName));

  Names unloaded;
  auto watch = SceneSequencer::OnSceneUnloaded().Subscribe([&](const std::string& name) { unloaded.push_back(name); });
  sequencer->StartChangeScene(&map, true);
  Settle();
  EXPECT_EQ(LoadedScenes(), (Names{"Common", "TitleBack", "WorldMap"}));
  // A kept scene stays loaded but drops out of the current set, so TitleBack is among the loaded
  // scenes and not among the current ones.
  EXPECT_EQ(sequencer->CurrentSceneNames(), (Names{"WorldMap"}));
  EXPECT_EQ(unloaded, (Names{"Title"}));

  // Once the handler is removed it hears nothing more.
  watch.Dispose();
  sequencer->StartTitle();
  Settle();
  // This change unloads WorldMap, which would have been added to the list if the handler were
  // still connected.
  EXPECT_EQ(unloaded, (Names{"Title"}));
}

TEST_F(SceneSequencerTest, AForwardingSceneMovesOnToItsListAsSoonAsItStarts) {
  // Loaded by the engine, as a scene opened on its own is.
  source.forwardTo = &map;
  // Loaded through the world, so the sequencer has no request of its own for it. It must still
  // count the scene among those to unload, as the previous names show.
  World().LoadSceneAsync("Forward");
  Frames(1);
  EXPECT_TRUE(sequencer->IsLoading());
  Settle();
  EXPECT_EQ(LoadedScenes(), (Names{"Common", "WorldMap"}));
  EXPECT_EQ(sequencer->PrevSceneNames(), (Names{"Boot", "Forward"}));
}

TEST_F(SceneSequencerTest, ADevelopmentBuildLogsEachChangeAsOneEntry) {
  Remake(true);
  // The sequencer from SetUp went with the former engine, so the scenes are loaded and the pointer
  // is fetched anew.
  Start();
  std::vector<std::string> entries;
  auto listener = engine::Log::Listen([&](const engine::LogMessage& m) {
    if (m.text.find("<Scene> ") != std::string::npos) entries.push_back(m.text);
  });
  sequencer->StartTitle();
  Settle();
  ASSERT_EQ(entries.size(), 2u);  // the memory figures, then the change's lines
  EXPECT_NE(entries[0].find("total: "), std::string::npos);
  const std::string& lines = entries[1];
  auto at = [&](const char* text) { return lines.find(text); };
  // Positions within the single entry stand for the order of events: unloading before loading, and
  // the total after the last scene.
  EXPECT_LT(at("<Scene> UnloadScene: 'Boot'\n"), at("<Scene> LoadScene: 'TitleBack', "));
  EXPECT_LT(at("<Scene> LoadScene: 'Title', "), at("<Scene> TotalLoadTime = "));
  // A text that is not found gives npos, the largest position there is, which passes a "less than"
  // comparison. The total line's presence is therefore checked by itself.
  EXPECT_NE(at("<Scene> TotalLoadTime = "), std::string::npos);
}

TEST_F(SceneSequencerTest, AListNamingCommonDoesNotLoadItAgain) {
  SceneList withCommon = ListOf({SceneSequencer::CommonScenePath, "WorldMap"});
  // Common is loaded already and outlasts each change, so naming it in a list must not produce a
  // second copy with a second set of managers.
  sequencer->StartChangeScene(&withCommon, true);
  Settle();
  EXPECT_EQ(LoadedScenes(), (Names{"Common", "WorldMap"}));
  EXPECT_EQ(Active(), "WorldMap");
}

TEST_F(SceneSequencerTest, RefusedRequestsLeaveThePresentScreen) {
  // No list: refused before anything is covered or unloaded.
  ExpectErrors(1);
  // The null list is caught before any work starts, so the sequencer is not loading even in the
  // same frame.
  sequencer->StartChangeScene(nullptr, true);
  EXPECT_FALSE(sequencer->IsLoading());
  Frames(3);
  EXPECT_EQ(LoadedScenes(), (Names{"Boot", "Common"}));

  // While loading: an added scene is dropped and a removal is an error.
  ExpectErrors(1);
  sequencer->StartTitle();
  // Dropped without an error. The one error announced above belongs to the removal on the next
  // line.
  SceneSequencer::AddScene("SlotSelect");
  SceneSequencer::RemoveScene("Title");
  Settle();
  EXPECT_EQ(sequencer->CurrentSceneNames(), (Names{"TitleBack", "Title"}));
}

TEST_F(SceneSequencerTest, ASceneThatFailsToLoadIsNamedAndTheChangeGoesOn) {
  ExpectErrors(1);
  SceneList broken = ListOf({"Missing", "WorldMap"});
  // The failed scene costs one logged error and is left out. The rest of the list still loads, and
  // its last scene becomes active.
  sequencer->StartChangeScene(&broken, true);
  Settle();
  EXPECT_EQ(LoadedScenes(), (Names{"Common", "WorldMap"}));
  EXPECT_EQ(Active(), "WorldMap");
}

TEST_F(SceneSequencerTest, AnEmptyListStillCoversUnloadsAndUncovers) {
  SceneList empty;
  // An empty list is a valid request, unlike a null one: Boot goes, nothing replaces it, and the
  // transition still has to finish so that the screen is not left covered.
  sequencer->StartChangeScene(&empty, true);
  Settle();
  EXPECT_EQ(LoadedScenes(), (Names{"Common"}));
  EXPECT_TRUE(TransitionScreen::Instance()->finished());
}

TEST(SceneNames, ComeFromThePathsLastPart) {
  struct Case {
    const char* path;
    const char* name;
    const char* fullName;
  };
  // The short name is the last part of the path without .scene.yaml. The full name keeps the
  // folders but drops a leading Assets/. A bare name passes through both unchanged.
  for (const Case& k : {Case{"Assets/CorvatApp/Scenes/Title/Title.scene.yaml", "Title", "CorvatApp/Scenes/Title/Title"},
                        Case{"Scenes/Common/Common.scene.yaml", "Common", "Scenes/Common/Common"},
                        Case{"Result", "Result", "Result"}}) {
    EXPECT_EQ(SceneSequencer::ToSceneName(k.path), k.name);
    EXPECT_EQ(SceneSequencer::ToSceneFullName(k.path), k.fullName);
  }
}

using SceneLoadTrackerTest = testing_support::EngineTest;

TEST_F(SceneLoadTrackerTest, KeepsLoadTimesAndTheMeanProgress) {
  SceneLoadTracker t;
  // A scene without a recorded time gives -1, since 0 is a time that can really be recorded, as
  // for Common below.
  EXPECT_EQ(t.GetLoadTime("Title"), -1);
  EXPECT_EQ(t.GetTotalProgress(), 0.0f);
  t.InitProgress("A");
  t.InitProgress("B");
  t.StartLoad("A");
  // No name is passed: the progress goes to the scene last given to StartLoad, here A.
  t.UpdateProgress(1.0f);
  t.InitProgress("A");  // present already: kept
  EXPECT_EQ(t.GetProgress("A"), 1.0f);
  // The mean over both scenes, (1 + 0) / 2. Had the second InitProgress reset A, it would be 0.
  EXPECT_EQ(t.GetTotalProgress(), 0.5f);
  t.UpdateLoadTime("Common", 0);
  EXPECT_EQ(t.GetLoadTime("Common"), 0);
}

// Only the active scene's cameras keep their audio listeners.
TEST_F(SceneSequencerTest, OnlyTheActiveScenesCamerasKeepTheirListeners) {
  // Both scenes bring a camera with a listener; Front is last in the list and so becomes the
  // active one.
  source.listening = {"Back", "Front"};
  SceneList both = ListOf({"Back", "Front"});
  sequencer->StartChangeScene(&both, false);
  Settle();
  ASSERT_EQ(Active(), "Front");
  auto listenerOf = [&](const char* name) {
    return World().FindRootObject(name)->GetComponent<engine::AudioListener>();
  };
  // The change itself leaves both listeners on, so what is seen below is the work of the call that
  // follows.
  ASSERT_TRUE(listenerOf("Back")->Enabled());
  SceneSequencer::ResolveMultipleAudioListener();
  EXPECT_FALSE(listenerOf("Back")->Enabled());
  EXPECT_TRUE(listenerOf("Front")->Enabled());
}

// A cover canvas stays hidden until the first scene set is on screen.
TEST_F(SceneSequencerTest, TheCoverCanvasShowsOnceTheFirstSetHasLoaded) {
  auto* cover = World().FindObjectsOfType<CoverCanvasView>().front();
  auto* group = cover->Object().GetComponent<engine::ui::CanvasGroup>();
  // Frames alone must not reveal the canvas. Boot and Common are loaded by now, but no set has
  // come through the sequencer.
  Frames(2);
  EXPECT_EQ(group->alpha, 0);
  sequencer->StartTitle();
  Settle();
  // One more frame after loading ends, for the view to take up the change.
  Frames(1);
  EXPECT_EQ(group->alpha, 1);
}

namespace {

// Draws each frame where the game does, between the late hooks and the
// end-of-frame routines. A draw that starts with some pages held and ends
// with others, none given back in between, loaded the new ones while the old
// were still held.
struct DrawingSystem : engine::EngineSystem {
  engine::Renderer* renderer = nullptr;
  bool heldTogether = false;
  void Run(engine::EnginePhase phase) override {
    if (phase != engine::EnginePhase::Draw) return;
    const std::size_t before = renderer->PageBytes();
    renderer->Render();
    const std::size_t after = renderer->PageBytes();
    // Once set, it stays set. A draw going from 100 to 300 bytes sets it; 100 to 100, 100 to 0 and
    // 0 to 200 do not, as those hold one set of pages or none.
    heldTogether |= before > 0 && after > 0 && after != before;
  }
};

// The sequencer with the game's pictures drawn each frame.
struct SceneSequencerPagesTest : testing_support::ShippedLookTest {
  SceneSequencerPagesTest() : ShippedLookTest("sequencer-pages", 320, 180) {}
  Scenes source;
  SceneList tomato = ListOf({"Tomato"}), logo = ListOf({"Logo"});
  SceneSequencer* sequencer = nullptr;
  DrawingSystem* drawing = nullptr;

  void SetUp() override {
    ShippedLookTest::SetUp();
    auto system = std::make_unique<DrawingSystem>();
    system->renderer = &display_->GetRenderer();
    // The plain pointer is taken before ownership moves to the engine, and it is good for as long
    // as the engine keeps the system.
    drawing = system.get();
    engine_->AddSystem(std::move(system));
    engine_->SetDrawing(true);
    // The two scenes draw different pictures, so each change needs other pages than the one
    // before.
    source.pictures = {{"Tomato", "Art/Field/Crops/Crop_Tomato_3"}, {"Logo", "Art/Title/Logo"}};
    World().SetSceneSource(&source);
    World().LoadSceneAsync("Common");
    Frames(1);
    sequencer = SceneSequencer::Instance();
  }
  void Change(const SceneList& list) {
    sequencer->StartChangeScene(&list, false);
    // The first frame runs whatever IsLoading says; after that the loop ends when the change is
    // done, or after 30 frames.
    for (int i = 0; i < 30 && (i == 0 || sequencer->IsLoading()); ++i)
      Frames(1);
    ASSERT_FALSE(sequencer->IsLoading());
  }
};

}  // namespace

// The pages only the ended scenes drew are given back before the next scenes
// load, so that the two sets' pages are never held at once.
TEST_F(SceneSequencerPagesTest, TheEndedScenesPagesGoBeforeTheNextScenesLoad) {
  ASSERT_NE(sequencer, nullptr);
  engine::Renderer& renderer = display_->GetRenderer();
  Change(tomato);
  // Two frames of drawing after the change let the page count settle before it is read.
  Frames(2);
  ASSERT_EQ(renderer.LoadedPageCount(), 1u);

  const std::size_t tomatoBytes = renderer.PageBytes();
  Change(logo);
  Frames(2);
  ASSERT_EQ(renderer.LoadedPageCount(), 1u);
  ASSERT_NE(renderer.PageBytes(), tomatoBytes);  // else the check below could not tell them apart
  // Pages loaded too early would show as a draw that starts at tomatoBytes and ends at another
  // size. Released in time, the old pages are gone first, and the draw that loads the logo starts
  // from zero.
  EXPECT_FALSE(drawing->heldTogether);
}
