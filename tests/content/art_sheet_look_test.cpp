#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

// The development contact sheet lays out every picture of the stage display,
// the result and pause screens and the tips at 1920 x 1080. Each of those
// sprites has to stand on the sheet and show: hiding it changes the pixels
// where it stands. With SPROUT_ART_SHEET naming a file the sheet is written
// there as a PNG.

namespace {
using namespace engine;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const char* const kFolders[] = {
    "Art/Stage/OrderBoard/", "Art/Stage/Fever/", "Art/Stage/Challenge/", "Art/Stage/Controls/", "Art/Result/",
    "Art/Menus/Pause/",      "Art/Tips/"};

bool InSheetFolders(const std::string& path) {
  return std::any_of(std::begin(kFolders), std::end(kFolders), [&](const char* f) { return path.rfind(f, 0) == 0; });
}

class ArtSheetLook : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    Screen::Reset();
    display_ = std::make_unique<Display>(DisplayOptions{"art sheet", kWidth, kHeight, true});
    db_ = &engine_->AddSystem(std::make_unique<ContentDatabase>(testing_support::ContentDir()));
    World().SetSceneSource(db_);
    ui::CanvasRenderer::Shared();
    engine_->AddSystem(std::make_unique<ui::UiSystem>([] { return Vec2(kWidth, kHeight); }));
  }
  void TearDown() override {
    engine_.reset();
    display_.reset();
    Screen::Reset();
    EngineTest::TearDown();
  }
  std::vector<std::uint8_t> Shot() {
    Frames(1);
    display_->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(display_->GetRenderer().ReadPixels(px));
    return px;
  }
  // Pixels inside the rect (screen pixels from the bottom left) that differ clearly between two shots.
  static int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const ui::UiRect& r) {
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(kWidth, static_cast<int>(r.x + r.width));
    const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(kHeight, static_cast<int>(r.y + r.height));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24) ++n;
      }
    return n;
  }
  static void Collect(SceneObject& o, std::vector<ui::Image*>& out) {
    if (auto* image = o.GetComponent<ui::Image>()) out.push_back(image);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      Collect(o.Child(i), out);
  }

  std::unique_ptr<Display> display_;
  ContentDatabase* db_ = nullptr;
};

}  // namespace

TEST_F(ArtSheetLook, EverySpriteOfTheStageResultPauseAndTipFoldersStandsOnTheSheetAndShows) {
  World().LoadSceneAsync("ArtSheet");
  Frames(2);
  Scene* scene = World().FindScene("ArtSheet");
  ASSERT_NE(scene, nullptr);
  SceneObject* sheet = scene->FindRoot("Sheet");
  ASSERT_NE(sheet, nullptr);
  std::vector<ui::Image*> images;
  Collect(*sheet, images);

  std::map<std::string, std::vector<ui::Image*>> placed;
  std::vector<std::string> wanted;
  for (const std::string& path : db_->AssetPaths("Sprite")) {
    if (!InSheetFolders(path)) continue;
    wanted.push_back(path);
    const Sprite* sprite = db_->Load<Sprite>(path);
    for (ui::Image* image : images)
      if (image->sprite == sprite) placed[path].push_back(image);
  }
  ASSERT_GT(wanted.size(), 60u) << "the folders' sprites are in the content";

  const std::vector<std::uint8_t> all = Shot();
  if (const char* file = std::getenv("SPROUT_ART_SHEET")) WritePng(file, kWidth, kHeight, all);
  for (const std::string& path : wanted) {
    SCOPED_TRACE(path);
    auto it = placed.find(path);
    ASSERT_NE(it, placed.end()) << "the sprite is not on the sheet";
    // At least one of its places shows it: a tenth of its rect changes when it is hidden.
    int best = 0, area = 1;
    for (ui::Image* image : it->second) {
      const ui::UiRect r = image->Object().GetComponent<ui::RectTransform>()->ScreenRect();
      image->Object().SetActive(false);
      const int changed = Changed(all, Shot(), r);
      image->Object().SetActive(true);
      if (changed > best || best == 0) {
        best = changed;
        area = std::max(1, static_cast<int>(r.width * r.height));
      }
    }
    EXPECT_GT(best * 10, area) << "too little of it shows: " << best << " of " << area << " pixels";
  }
}
