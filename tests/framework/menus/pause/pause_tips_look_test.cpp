// The pause menu and a tip drawn over a stand-in stage, wide (16:9) and
// narrow (4:3): every widget stays on screen, and no text of either screen
// overflows its box in any of the nine languages. With SPROUT_LOOK_DIR
// naming a folder, the pictures (English and German at both shapes) are
// written there as PNGs.

#include <cstdlib>

#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "framework/menus/pause/stand_in_stage_fixture.h"
#include "framework/save/system_data_repository.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"

namespace {

using namespace CorvatApp;
using engine::SceneObject;
using stand_in_stage::StandInStageTest;

// A farm field under the menus, from the stage's own pictures.
void LayField(engine::ContentDatabase& content, SceneObject& hud) {
  using namespace engine::ui;
  auto& world = engine::World::Get();
  // Adds one picture under the HUD. Both anchors are the same point, so size is a fixed extent and
  // at is the offset from that point of the parent. A null sprite leaves a plain area to be
  // coloured by the caller.
  auto image = [&](const char* name, const char* sprite, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size,
                   ImageType type = ImageType::Simple) -> Image& {
    SceneObject& o = world.CreateObject(name, &hud);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    auto& img = o.AddComponent<Image>();
    if (sprite) img.sprite = content.Load<engine::Sprite>(sprite);
    img.type = type;
    // The field is scenery only: as a raycast target it could take taps meant for the widgets.
    img.raycastTarget = false;
    return img;
  };
  // Far larger than either tested shape, so no bare background shows at the edges when the width
  // changes.
  Image& grass = image("Grass", nullptr, {0.5f, 0.5f}, {0, 0}, {4000, 1400});
  grass.color = engine::Color(0.55f, 0.80f, 0.36f, 1);
  image("Border", "Art/Field/Ground/Field_Border", {0.5f, 0.5f}, {-40, 20}, {1240, 760}, ImageType::Sliced);
  // Twelve by seven cells of 96 units, centred on the border's own centre (-40, 20): the columns
  // run from -568 to 488 and the rows from -268 to 308. The grid measures 1152 by 672, which
  // leaves 44 units to the border on each side.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 12; ++x)
      image("Cell", (x + y) % 2 ? "Art/Field/Ground/Field_Cell_A" : "Art/Field/Ground/Field_Cell_B", {0.5f, 0.5f},
            {-40 - 5.5f * 96 + x * 96.0f, 20 - 3 * 96 + y * 96.0f}, {96, 96});
  const char* crops[] = {"Art/Field/Crops/Crop_Tomato_3", "Art/Field/Crops/Crop_Pumpkin_3",
                         "Art/Field/Crops/Crop_Eggplant_3", "Art/Field/Crops/Crop_Tomato_2",
                         "Art/Field/Crops/Crop_Pumpkin_1"};
  // The remainders scatter the crops without random numbers, so the pictures come out alike on
  // each run. For i = 5 the sprite is the first again, at x = -470 + 165 = -305 and y = -230 + 255
  // = 25.
  for (int i = 0; i < 10; ++i)
    image("Crop", crops[i % 5], {0.5f, 0.5f}, {-470 + (i * 233) % 1000, -230 + (i * 151) % 500}, {110, 110});
  // The stage's own widgets hang on the corners, with offsets pointing inwards, so they follow the
  // edges when the screen gets narrower.
  image("Score", "Art/UI/Score/Score_Panel", {1, 1}, {-480, -80}, {640, 132});
  image("Fever", "Art/Stage/Fever/FeverGauge_Frame", {0, 0}, {260, 80}, {420, 96}, ImageType::Sliced);
  image("RotateLeft", "Art/Stage/Controls/RotateButton_Left", {1, 0}, {-300, 100}, {144, 144});
  image("RotateRight", "Art/Stage/Controls/RotateButton_Right", {1, 0}, {-130, 100}, {144, 144});
}

class PauseTipsLook : public StandInStageTest {
 protected:
  void SetUp() override {
    StandInStageTest::SetUp();
    standIn_.decorate = [this](SceneObject& hud) { LayField(game_->Content(), hud); };
  }
  void TearDown() override {
    // The game goes before the display it was drawn with, then the screen's static state is reset,
    // and the base fixture cleans up last.
    game_.reset();
    display_.reset();
    engine::Screen::Reset();
    StandInStageTest::TearDown();
  }
  void Surface(int width, int height) {
    // Kept because OffScreen() and Shot() measure against it; a surface changed without this
    // helper would leave them with the old width.
    width_ = width;
    engine::Screen::SetSurface(width, height, 96);
    // The input system keeps its own screen size, which has to change together with the surface
    // for touch positions to match.
    engine::input::InputSystem::Current().SetScreenSize(width, height);
    Frames(2);
  }
  void Language(const char* name) {
    // The language index is the position of the name in this list. A name must match an entry
    // exactly, upper and lower case included; otherwise the language stays as it was.
    const LocaleListData& list = *LocaleRepository::Instance()->localeListData;
    for (std::size_t i = 0; i < list.languages.size(); ++i)
      if (list.languages[i] == name) SystemDataRepository::Instance()->SetLanguageIndex(static_cast<int>(i));
    // The load may not have begun right after the index is set, and the wait below would then end
    // at once. The frames after the wait let the texts take their new strings and layouts.
    Frames(2);
    ASSERT_TRUE(Until([] { return !IsLocalizationLoading(); }));
    Frames(3);
  }
  void Shot(const std::string& file) {
    const char* dir = std::getenv("SPROUT_LOOK_DIR");
    // Without the variable no display is made and no picture is written, while the layout checks
    // of the test run all the same.
    if (!dir) return;
    // Made at the first picture and kept for the later ones, until TearDown().
    if (!display_) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      display_ = std::make_unique<engine::Display>(engine::DisplayOptions{"look", 1920, 1080, true});
      engine::Screen::SetHost(nullptr);
    }
    const int w = width_, h = stand_in_stage::kHeight;
    // Set again for each picture, so that the pixels read back have the width and height handed to
    // the PNG writer.
    engine::Screen::SetSurface(w, h, 96);
    Frames(1);
    engine::Renderer& renderer = display_->GetRenderer();
    renderer.Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer.ReadPixels(px));
    ASSERT_TRUE(engine::WritePng(std::string(dir) + "/" + file, w, h, px));
  }
  // Texts under a screen's root that overflow their boxes, by object name.
  std::string Overflowing(SceneObject& root) {
    std::string out;
    for (auto* text : root.GetComponentsInChildren<engine::ui::Text>()) {
      if (text->text.empty()) continue;
      // A text that has no layout yet is not counted, so callers let at least one frame pass after
      // changing a text.
      const engine::text::TextLayout* layout = text->Layout();
      if (layout && layout->overflow) out += text->Object().Name() + " '" + text->text + "' ";
    }
    // Empty when everything fits. Returning names and texts instead of a flag makes a failed
    // comparison print which ones overflow.
    return out;
  }
  // Graphics under a root whose screen rect leaves the screen.
  std::string OffScreen(SceneObject& root) {
    std::string out;
    for (auto* g : root.GetComponentsInChildren<engine::ui::Image>()) {
      const engine::ui::UiRect r = g->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      if (r.width >= static_cast<float>(width_)) continue;  // the dim behind
      // One pixel of slack for rounding: a left edge at -0.5 passes, one at -1.5 is reported.
      if (r.x < -1 || r.y < -1 || r.x + r.width > width_ + 1 || r.y + r.height > stand_in_stage::kHeight + 1)
        out += g->Object().Name() + " ";
    }
    return out;
  }

  std::unique_ptr<engine::Display> display_;
  int width_ = stand_in_stage::kWidth;
};

TEST_F(PauseTipsLook, BothScreensFitEveryLanguageAndBothShapes) {
  const char* languages[] = {"En", "De", "Fr", "It", "Es", "pt", "Ko", "Zh_ch", "Zh_tw"};
  // The pause menu.
  Enter(stand_in_stage::kStageScene);
  Play();
  OpenPause();
  Seconds(0.5f);
  Key("Down");  // the key focus shows on Retry from now on
  for (const char* lang : languages) {
    SCOPED_TRACE(lang);
    Language(lang);
    EXPECT_EQ(Overflowing(Pause()->Object()), "");
  }
  // The loop above ends on Zh_tw and the inner one on De, so the screen check runs in Zh_tw at
  // 1920 and in De at 1440.
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    Surface(width, stand_in_stage::kHeight);
    EXPECT_EQ(OffScreen(Pause()->Object()), "");
    for (const char* lang : {"En", "De"}) {
      Language(lang);
      Shot(std::string("pause_") + lang + "_" + std::to_string(width) + ".png");
    }
  }
  Key("Escape");
  // The menu has to be gone before the stage is entered again for the tip.
  ASSERT_TRUE(Until([] { return engine::World::Get().FindScene("Pause") == nullptr; }));

  // A tip of two pages, on its second page, where the close button shows.
  Surface(1920, stand_in_stage::kHeight);
  Language("En");
  Enter(stand_in_stage::kStageScene, 2);
  ASSERT_TRUE(Until([&] { return Tips() != nullptr; }, 3));
  Seconds(0.6f);
  Key("Right");
  Seconds(0.5f);
  // Every page of the shipped list, in every language.
  const TipsItemListData& list = *TipsManager::Instance()->tipsItemListData;
  // Language is the outer loop because each switch waits for a load, while another page costs a
  // single frame.
  for (const char* lang : languages) {
    SCOPED_TRACE(lang);
    Language(lang);
    for (const auto& item : list.items)
      for (const auto& page : item.dialogs) {
        SCOPED_TRACE(page.localizedTextId);
        // The text of the open tip is swapped in place, so every page is measured in the real box
        // without opening its own tip.
        dynamic_cast<ITextIdTarget*>(Tips()->text.Get())->ReplaceTextId(page.localizedTextId);
        Frames(1);
        EXPECT_EQ(Overflowing(Tips()->Object()), "");
      }
  }
  // The loops leave the last page of the list in the box; a fixed page is put back for the checks
  // and pictures that follow.
  dynamic_cast<ITextIdTarget*>(Tips()->text.Get())->ReplaceTextId("Tips_Orders");
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    Surface(width, stand_in_stage::kHeight);
    EXPECT_EQ(OffScreen(Tips()->Object()), "");
    for (const char* lang : {"En", "De"}) {
      Language(lang);
      Shot(std::string("tip_") + lang + "_" + std::to_string(width) + ".png");
    }
  }
}

}  // namespace
