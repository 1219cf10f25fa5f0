/*
 * Checks how asset bundles are opened, shared, listed and closed, using small files written to a
 * temporary directory. The manager keeps its open bundles in static state shared by the whole
 * process, so every test begins and ends by unloading them all. The loading helpers start an
 * asynchronous load, step enough frames for it to finish, and return the bundles delivered.
 * Comparing those pointers shows whether a bundle was reused or opened again. The last test is
 * about the path of the expansion file instead and needs a fake platform.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/content/bundle.h"
#include "fake_platform.h"
#include "framework/asset_bundle_manager.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
namespace fs = std::filesystem;

namespace {

struct AssetBundleTest : testing_support::EngineTest {
  fs::path dir;
  void SetUp() override {
    EngineTest::SetUp();
    // Bundles are open for the process: a game booted by an earlier test may have left some open.
    AssetBundleManager::UnloadAll();
    // The process id and the test's name make the directory unique, so tests running side by side
    // do not write over each other's files.
    dir = fs::temp_directory_path() / ("bundles-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    for (const char* name : {"bgm", "se"})
      WriteBundle(name);
    AssetBundleManager::SetAssetBundleDirectoryPath(dir.string());
  }
  void TearDown() override {
    // The bundles are closed before their files are removed.
    AssetBundleManager::UnloadAll();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  // Runs an asynchronous load to its end and returns what it delivered.
  BundleArray Load(std::vector<std::string> names) {
    BundleArray got;
    // Completion is tracked apart from the result, because a load could deliver its array and
    // still not finish.
    bool completed = false;
    auto sub = AssetBundleManager::LoadAsObservable(std::move(names))
                   .Subscribe([&](const BundleArray& a) { got = a; }, [&] { completed = true; });
    Frames(4);
    EXPECT_TRUE(completed);
    return got;
  }
  // The same with the scene flag: what is opened is kept as a scene bundle.
  BundleArray LoadScene(std::vector<std::string> names) {
    BundleArray got;
    bool completed = false;
    // The routine has no owner, so it is held only by the handle. The callbacks write to locals,
    // which is why the frames are stepped before returning.
    auto handle = engine::rx::StartRoutine(
        AssetBundleManager::LoadAssetBundleScene(std::move(names),
                                                 {[&](const BundleArray& a) { got = a; }, [&] { completed = true; }}),
        nullptr);
    Frames(4);
    EXPECT_TRUE(completed);
    return got;
  }
  void WriteBundle(const std::string& name) {
    engine::BundleWriter w;
    // Each bundle holds one entry named after it, "se_clip" for "se", so an entry shows which
    // bundle it came from.
    w.Add(name + "_clip", "data");
    std::string error;
    ASSERT_TRUE(w.Write((dir / name).string(), error)) << error;
  }
  static std::vector<std::string> Names(const BundleArray& a) {
    std::vector<std::string> out;
    // A bundle that could not be opened is a null pointer in the array. It is given a visible name
    // so that its position can be compared too.
    for (auto& b : a)
      out.push_back(b ? b->Name() : "(none)");
    return out;
  }
};

}  // namespace

TEST_F(AssetBundleTest, AnOpenBundleIsReusedAndComesFirstInTheResult) {
  BundleArray first = Load({"se"});
  ASSERT_EQ(first.size(), 1u);
  // The same pointer comes back, so the file was not opened a second time.
  EXPECT_EQ(Load({"se"}).front(), first.front());
  EXPECT_EQ(AssetBundleManager::OpenCount(), 1u);

  BundleArray both = Load({"bgm", "se"});
  // The order differs from the request: "se" was already open and comes before "bgm", which had to
  // be loaded.
  EXPECT_EQ(Names(both), (std::vector<std::string>{"se", "bgm"}));
  EXPECT_EQ(both.front(), first.front());
  EXPECT_EQ(AssetBundleManager::LoadAssetBundleSync("bgm"), both.back());
  EXPECT_TRUE(AssetBundleManager::Contains("bgm", "bgm_clip"));
  EXPECT_FALSE(AssetBundleManager::Contains("bgm", "se_clip"));
}

TEST_F(AssetBundleTest, AMissingFileGivesAnEmptyEntryAndUnloadClosesByName) {
  // The missing file keeps its place as a null entry and does not stop the load of the one after
  // it.
  EXPECT_EQ(Names(Load({"fontsdf", "se"})), (std::vector<std::string>{"(none)", "se"}));
  EXPECT_EQ(AssetBundleManager::LoadAssetBundleSync("nothing"), nullptr);
  EXPECT_FALSE(AssetBundleManager::Contains("nothing", "x"));  // logged, not an error

  AssetBundleManager::LoadAssetBundleSync("bgm");
  // "se" is still open from the asynchronous load and "bgm" from the synchronous one. Closing goes
  // by name, however the bundle was opened.
  AssetBundleManager::Unload({"bgm", "se"});
  EXPECT_FALSE(AssetBundleManager::IsOpen("bgm"));
  EXPECT_FALSE(AssetBundleManager::IsOpen("se"));
  EXPECT_EQ(AssetBundleManager::OpenCount(), 0u);
}

TEST_F(AssetBundleTest, ASceneBundleIsGivenToEveryNameThatContainsItsName) {
  // This name contains "se", which is what the match below turns on. "bgm" does not contain it and
  // gets only its own bundle.
  WriteBundle("se_extra");
  BundleArray scene = LoadScene({"se"});
  ASSERT_EQ(Names(scene), (std::vector<std::string>{"se"}));

  // Asked again, it is handed out and not opened a second time.
  for (const BundlePtr& b : LoadScene({"se"}))
    EXPECT_EQ(b, scene.front());
  EXPECT_EQ(AssetBundleManager::OpenCount(), 1u);

  // A longer name gets the scene bundle too, and its own file is still opened.
  EXPECT_EQ(Names(Load({"se_extra"})), (std::vector<std::string>{"se", "se_extra"}));
  // One scene bundle and one ordinary bundle are open, although three loads asked for them.
  EXPECT_EQ(AssetBundleManager::OpenCount(), 2u);
  EXPECT_EQ(Names(Load({"bgm"})), (std::vector<std::string>{"bgm"}));
}

TEST_F(AssetBundleTest, TwoLoadsOfOneNameStartedTogetherOpenItOnce) {
  BundleArray first, second;
  // Both routines start before any frame is stepped, so the second asks for the bundle while the
  // first is still loading it.
  auto a = engine::rx::StartRoutine(
      AssetBundleManager::LoadAssetBundleScene("se", {[&](const BundleArray& r) { first = r; }, {}}), nullptr);
  auto b = engine::rx::StartRoutine(
      AssetBundleManager::LoadAssetBundle("se", {[&](const BundleArray& r) { second = r; }, {}}), nullptr);
  Frames(3);
  ASSERT_EQ(Names(first), (std::vector<std::string>{"se"}));
  // The arrays hold pointers, so equality means the same bundle and not just the same name.
  EXPECT_EQ(second, first);
  EXPECT_EQ(AssetBundleManager::OpenCount(), 1u);
}

TEST_F(AssetBundleTest, AMissingSceneBundleStaysEmptyUntilItIsUnloaded) {
  EXPECT_EQ(Names(LoadScene({"late"})), (std::vector<std::string>{"(none)"}));
  WriteBundle("late");
  // Its name is taken: the file is not looked for again, with or without the scene flag.
  EXPECT_EQ(Names(LoadScene({"late"})), (std::vector<std::string>{"(none)"}));
  EXPECT_EQ(Names(Load({"late"})), (std::vector<std::string>{"(none)"}));
  // The name is remembered with an empty entry, which does not count as open.
  EXPECT_FALSE(AssetBundleManager::IsOpen("late"));

  // Unloading forgets the empty entry as well, so the next load looks at the disk and finds the
  // file written above.
  AssetBundleManager::Unload({"late"});
  EXPECT_EQ(Names(Load({"late"})), (std::vector<std::string>{"late"}));
}

TEST_F(AssetBundleTest, AnEntryIsReadOnALaterFrame) {
  auto bundle = AssetBundleManager::LoadAssetBundleSync("se");
  std::optional<std::string> got;
  bool done = false;
  auto handle = engine::rx::StartRoutine(
      AssetBundleManager::AsyncLoadAsset(bundle, "se_clip",
                                         {[&](const std::optional<std::string>& v) { got = v; }, [&] { done = true; }}),
      nullptr);
  // The routine has been started but no frame has run, so the entry cannot have been delivered
  // yet.
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  // An optional without a value compares unequal to the text, so this also checks that the entry
  // was found.
  EXPECT_EQ(got, "data");
}

TEST_F(AssetBundleTest, TheExpansionFileIsNamedByVersionCodeAndPackage) {
  auto platform = testing_support::FakePlatform::Install();
  // The version code 12 and the package p.q come from the fake platform and are put between "main"
  // and the extension.
  EXPECT_EQ(ObbFileHelper::GetObbFileName(), "main.12.p.q.obb");
  EXPECT_EQ(ObbFileHelper::GetFullPath(), "/storage/obb/p.q/main.12.p.q.obb");
  // A failing platform call surfaces as an exception and not as an empty path.
  platform.fake->failCalls = true;
  EXPECT_THROW(ObbFileHelper::GetFullPath(), PlatformCallError);
}
