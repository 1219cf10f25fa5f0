/*
 * Writes small content trees as YAML into a temporary folder, compiles them and reads the output
 * back through ContentDatabase. SetUp registers the test types first, because the compiler checks
 * the files against their described fields. Write then fills the assets folder, Compile turns it
 * into the out folder, and the database opens that. The tests follow a tree into a live scene,
 * check when a compile is skipped, match the messages for faulty files and make loading fail.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "compiler.h"
#include "engine/content/database.h"
#include "engine/content/event_binding.h"
#include "engine/content/types.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Covers a colour, a list and a pointer to another asset of the same type; in the good tree Warm
// names Cool as its fallback.
struct Palette : DataAsset {
  Color main;
  std::vector<float> weights;
  const Palette* fallback = nullptr;
  static void Describe(Describer<Palette>& d) {
    d.Field("main", &Palette::main);
    d.Field("weights", &Palette::weights);
    d.Field("fallback", &Palette::fallback);
  }
};

// Shared by all Painter objects and not reset by SetUp, so a test sets it to 0 before it counts.
int clicks = 0;

// Left out of SetUp: the recompile test registers it midway, when the set of described types has
// to change.
struct LateComer : Component {
  int count = 0;
  static void Describe(Describer<LateComer>& d) { d.Field("count", &LateComer::count); }
};

// Has one field for each kind of value the scenes use: number, text, object reference, component
// reference, asset and event binding. Only palette is required, so each painter written below sets
// it, except in the case that tests its absence.
struct Painter : Component {
  float speed = 1;
  std::string label;
  Ref<SceneObject> target;
  Ref<Painter> partner;
  const Palette* palette = nullptr;
  EventBinding onDone;
  void Click() { clicks++; }
  void Add(int n) { clicks += n; }
  static void Describe(Describer<Painter>& d) {
    d.Field("speed", &Painter::speed);
    d.Field("label", &Painter::label);
    d.Field("target", &Painter::target);
    d.Field("partner", &Painter::partner);
    d.Field("palette", &Painter::palette).Required();
    d.Field("onDone", &Painter::onDone);
    d.Operation("Click", &Painter::Click);
    d.Operation("Add", &Painter::Add);
  }
};

struct ContentTest : testing_support::EngineTest {
  fs::path root;
  void SetUp() override {
    EngineTest::SetUp();
    Types::AddAsset<Palette>("TestPalette");
    Types::AddComponent<Painter>("TestPainter");
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("content-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "assets");
  }
  void TearDown() override {
    fs::remove_all(root);
    EngineTest::TearDown();
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::path p = root / "assets" / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  content_compiler::CompileResult Compile() {
    content_compiler::CompileOptions o;
    o.assetsDir = (root / "assets").string();
    o.outDir = (root / "out").string();
    // Compiles even when the output looks current. The recompile test needs that check, so it
    // builds its own options without this.
    o.force = true;
    return content_compiler::CompileContent(o);
  }
  // The scene places UI/Button as Start and overrides it there: the label plain becomes Start,
  // speed becomes 2 and the Label child is switched off. Content paths leave out the file ending,
  // so Data/Cool means Data/Cool.asset.yaml.
  void WriteGoodTree() {
    Write("Data/Warm.asset.yaml", "type: TestPalette\nmain: \"#ff8800\"\nweights: [1, 2.5]\nfallback: Data/Cool\n");
    Write("Data/Cool.asset.yaml", "type: TestPalette\nmain: [0, 0, 1, 1]\n");
    Write("UI/Button.template.yaml", R"(root:
  name: Button
  components:
    - type: TestPainter
      label: plain
      palette: Data/Cool
      target: {ref: Label}
  children:
    - name: Label
      position: [1, 2, 3]
)");
    Write("Scenes/Menu.scene.yaml", R"(objects:
  - name: Menu
    components:
      - type: TestPainter
        palette: Data/Warm
        partner: {ref: Menu/Start, component: TestPainter}
        onDone:
          - target: {ref: Menu/Start, component: TestPainter}
            call: Add
            argument: 5
    children:
      - name: Start
        template: UI/Button
        overrides:
          - set: {TestPainter: {label: Start, speed: 2}}
          - at: Label
            active: false
)");
  }
};

}  // namespace

TEST_F(ContentTest, CompilesLoadsAndInstantiates) {
  WriteGoodTree();
  auto result = Compile();
  for (auto& e : result.errors)
    ADD_FAILURE() << e;
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.scenes, 1);
  EXPECT_EQ(result.templates, 1);
  EXPECT_EQ(result.assets, 2);

  auto& db = engine_->AddSystem(std::make_unique<ContentDatabase>((root / "out").string()));
  // The world needs its scene source before the load is requested; the single frame after the
  // request has to be enough to finish it.
  World().SetSceneSource(&db);
  auto op = World().LoadSceneAsync("Menu");
  Frames(1);
  ASSERT_TRUE(op->Done());
  ASSERT_FALSE(op->Failed());
  Scene& scene = *op->GetScene();
  SceneObject* menu = scene.FindRoot("Menu");
  ASSERT_NE(menu, nullptr);
  auto* painter = menu->GetComponent<Painter>();
  SceneObject* start = menu->Find("Start");
  ASSERT_NE(start, nullptr);
  auto* startPainter = start->GetComponent<Painter>();
  EXPECT_EQ(painter->partner.Get(), startPainter);
  EXPECT_EQ(startPainter->label, "Start");
  EXPECT_FLOAT_EQ(startPainter->speed, 2);
  // The template writes this reference as Label, relative to its own root, and it has to resolve
  // to the Label below Start.
  EXPECT_EQ(startPainter->target.Get(), start->Find("Label"));
  EXPECT_FALSE(start->Find("Label")->ActiveSelf());
  EXPECT_FLOAT_EQ(start->Find("Label")->LocalPosition().y, 2);

  const Palette* warm = db.Load<Palette>("Data/Warm");
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(painter->palette, warm);  // shared by address
  // The green part of #ff8800 is 0x88, or 136, which is stored as 136 / 255, about 0.533.
  EXPECT_FLOAT_EQ(warm->main.g, static_cast<float>(0x88) / 255.0f);
  EXPECT_EQ(warm->weights, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(warm->fallback, db.Load<Palette>("Data/Cool"));

  // The scene binds onDone to Add on Start's painter with the argument 5, so one Invoke takes the
  // count from 0 to 5.
  clicks = 0;
  painter->onDone.Invoke();
  EXPECT_EQ(clicks, 5);

  const ObjectTemplate* button = db.LoadTemplate("UI/Button");
  ASSERT_NE(button, nullptr);
  SceneObject& a = button->Instantiate();
  SceneObject& b = button->Instantiate(&a);
  // References inside a template point at each copy's own objects.
  EXPECT_EQ(a.GetComponent<Painter>()->target.Get(), a.Find("Label"));
  EXPECT_EQ(b.GetComponent<Painter>()->target.Get(), b.Find("Label"));
  // The scene's override changed only its own instance; the template still yields the label it was
  // written with.
  EXPECT_EQ(b.GetComponent<Painter>()->label, "plain");
}

// The compiler runs again when content, its own code or a type's description
// changes, and not when the rest of the game's code does.
TEST_F(ContentTest, CompilesAgainOnlyWhenWhatItWritesCouldChange) {
  WriteGoodTree();
  fs::path code = root / "code";
  fs::create_directories(code);
  std::ofstream(code / "reader.cpp") << "one";
  std::ofstream(root / "elsewhere.cpp") << "one";
  content_compiler::CompileOptions o;
  o.assetsDir = (root / "assets").string();
  o.outDir = (root / "out").string();
  o.codePaths = {code.string()};
  auto compile = [&] { return content_compiler::CompileContent(o); };
  // Moves the write time on by five seconds and leaves the bytes alone. The explicit step makes
  // the change visible even where the file system keeps coarse times.
  auto later = [](const fs::path& p) { fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5)); };

  ASSERT_TRUE(compile().ok);
  // Nothing changed since the compile just before, so this one is skipped. Each change that counts
  // is checked below with the same pair: one compile that runs, then one that is skipped.
  EXPECT_TRUE(compile().upToDate);

  later(root / "elsewhere.cpp");
  EXPECT_TRUE(compile().upToDate) << "code the compiler does not read";

  later(code / "reader.cpp");
  EXPECT_FALSE(compile().upToDate) << "the compiler's own code";
  EXPECT_TRUE(compile().upToDate);

  later(root / "assets/Data/Cool.asset.yaml");
  EXPECT_FALSE(compile().upToDate) << "a content file";
  EXPECT_TRUE(compile().upToDate);

  // No file is touched here; registering one more type is enough to make the output out of date.
  Types::AddComponent<LateComer>("TestLateComer");
  EXPECT_FALSE(compile().upToDate) << "a type's description";
  EXPECT_TRUE(compile().upToDate);
}

TEST_F(ContentTest, RefusesFaultyContentWithFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* expect;  // a part of the message, after "file:line: "
  };
  const Case cases[] = {
      {"a.scene.yaml", "objects:\n  - name: A\n    components:\n      - type: Nope\n",
       ":4: unknown component type 'Nope'"},
      {"a.scene.yaml",
       "objects:\n  - name: A\n    components:\n      - type: TestPainter\n        palette: D/P\n        sped: 2\n",
       ":6: unknown field 'sped'"},
      {"a.scene.yaml",
       "objects:\n  - name: A\n    components:\n      - type: TestPainter\n        palette: D/P\n        speed: fast\n",
       ":6: expected a number, found a text"},
      {"a.scene.yaml",
       "objects:\n  - name: A\n    components:\n      - type: TestPainter\n        palette: D/P\n        target: {ref: "
       "A/Missing}\n",
       ":6: no object at 'A/Missing'"},
      {"a.scene.yaml", "objects:\n  - name: A\n    components:\n      - type: TestPainter\n",
       ":4: the required field 'palette' is not set"},
      {"a.scene.yaml",
       "objects:\n  - name: A\n    components:\n      - type: TestPainter\n        palette: D/Nowhere\n",
       ":5: no asset of the right type at 'D/Nowhere'"},
      {"a.scene.yaml",
       "objects:\n  - name: A\n    components:\n      - type: TestPainter\n        palette: D/P\n        onDone:\n     "
       "     - target: {ref: A, component: TestPainter}\n            call: Fly\n",
       ":8: TestPainter has no operation 'Fly'"},
      {"a.scene.yaml", "objects:\n  - name: A\n    template: Loop\n", "template 'Loop' contains itself"},
      {"a.scene.yaml", "objects:\n  - name: [unclosed\n", "a.scene.yaml:"},
      {"a.scene.yaml", "objects:\n  - name: A\n    name: B\n", ":3: 'name' is given twice"},
      {"b.asset.yaml", "type: TestPalette\nmain: \"#12345\"\n", ":2: expected a colour #rrggbb or #rrggbbaa"},
      {"b.asset.yaml", "type: Unknown\n", ":1: unknown data asset type 'Unknown'"},
  };
  for (const Case& c : cases) {
    // The cases reuse file names, so the folder is emptied to keep one case's faulty file out of
    // the next. D/P is the valid palette that the painters point to.
    fs::remove_all(root / "assets");
    Write("D/P.asset.yaml", "type: TestPalette\n");
    Write("Loop.template.yaml", "root:\n  name: L\n  children:\n    - template: Loop\n");
    Write(c.file, c.text);
    auto result = Compile();
    EXPECT_FALSE(result.ok) << c.text;
    // A tree may report several errors, so the expected text may appear in any of them, not just
    // the first.
    bool found = false;
    for (auto& e : result.errors)
      found = found || e.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << "wanted '" << c.expect << "' for\n"
                       << c.text << "got: " << (result.errors.empty() ? "" : result.errors[0]);
  }
}

// An asset whose fields no longer read (content built for another version of a type) fails every
// time it is asked for, instead of handing out what was read before the failure.
struct StrictPalette : DataAsset {
  // Palette describes main as a colour, so reading the compiled value as an int has to fail.
  int main = 0;
  static void Describe(Describer<StrictPalette>& d) { d.Field("main", &StrictPalette::main); }
};

TEST_F(ContentTest, AnAssetThatFailsToReadIsNeverHandedOut) {
  WriteGoodTree();
  ASSERT_TRUE(Compile().ok);
  // Takes over the name TestPalette after the compile, so the stored data follows Palette's fields
  // while the loader reads with StrictPalette's.
  Types::AddAsset<StrictPalette>("TestPalette");
  ContentDatabase db((root / "out").string());
  // The second attempt is the point of the test: a loader that kept the partly read asset would
  // return it here instead of throwing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_THROW(db.LoadAsset("Data/Cool"), content::ContentError);
  }
  // Gives the name back to Palette, so that StrictPalette does not stay registered under it.
  Types::AddAsset<Palette>("TestPalette");
}

TEST_F(ContentTest, MissingOrDamagedContentStopsTheGameWithAMessage) {
  // A missing folder has to fail in the constructor, before any asset is asked for.
  EXPECT_THROW(ContentDatabase((root / "nothing").string()), content::ContentError);
  fs::create_directories(root / "out");
  std::ofstream(root / "out" / "main.bundle") << "not an archive at all";
  // A try block is used instead of EXPECT_THROW because the message is examined too. The failure
  // inside it is reached only if the constructor accepts the damaged bundle.
  try {
    ContentDatabase db((root / "out").string());
    ADD_FAILURE() << "damaged content was accepted";
  } catch (const content::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("content"), std::string::npos);
  }
}
