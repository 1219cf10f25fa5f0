// Every option screen in every language, the key binding's prompt too: no
// text overflows its box and no two texts' boxes overlap, so nothing is
// clipped or drawn over another.
// With SPROUT_LOOK_DIR naming a folder the screens are drawn there, at
// 1920 x 1080, in English, German, Korean and Traditional Chinese.

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/menus/credits/credit_view.h"
#include "framework/menus/help/help_view.h"
#include "framework/menus/help/operations_manual_view.h"
#include "framework/menus/option/option_screen_fixture.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"

namespace {

using namespace CorvatApp;
using engine::SceneObject;

class OptionScreensLook : public option_testing::OptionScreenTest {
 protected:
  void TearDown() override {
    display_.reset();
    OptionScreenTest::TearDown();
  }
  void Language(const std::string& name) {
    const LocaleListData& list = *LocaleRepository::Instance()->localeListData;
    for (std::size_t i = 0; i < list.languages.size(); ++i)
      if (list.languages[i] == name) Settings().SetLanguageIndex(static_cast<int>(i));
    Frames(2);
    ASSERT_TRUE(Until([] { return !IsLocalizationLoading(); }));
    Frames(3);
  }
  // Texts under the root that overflow their boxes, and pairs whose boxes overlap.
  static std::string Faults(SceneObject& root) {
    std::string out;
    std::vector<engine::ui::Text*> shown;
    for (auto* text : root.GetComponentsInChildren<engine::ui::Text>()) {
      if (text->text.empty() || engine::ui::GroupStateOf(text->Object()).alpha <= 0) continue;
      const engine::text::TextLayout* layout = text->Layout();
      if (layout && layout->overflow) out += "overflow: " + text->Object().Name() + " '" + text->text + "'\n";
      shown.push_back(text);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const auto& a = shown[i]->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const auto& b = shown[j]->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const bool apart =
            a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        if (!apart) out += "overlap: '" + shown[i]->text + "' and '" + shown[j]->text + "'\n";
      }
    }
    return out;
  }
  void Shot(const std::string& file) {
    const char* dir = std::getenv("SPROUT_LOOK_DIR");
    if (!dir) return;
    if (!display_) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      display_ = std::make_unique<engine::Display>(engine::DisplayOptions{"look", 1920, 1080, true});
      engine::Screen::SetHost(nullptr);
    }
    engine::Screen::SetSurface(1920, 1080, 96);
    Frames(1);
    engine::Renderer& renderer = display_->GetRenderer();
    renderer.Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer.ReadPixels(px));
    ASSERT_TRUE(engine::WritePng(std::string(dir) + "/" + file, 1920, 1080, px));
  }
  // A screen of the options, by its scene and how it is opened over the title.
  struct Screen {
    const char* scene;
    std::function<MenuCommonView&()> open;
  };
  // The option screen's five sub-screens.
  std::vector<Screen> SubScreens() {
    return {
        {"GeneralSetting", [this]() -> MenuCommonView& { return Open<GeneralSettingView>("GeneralSetting"); }},
        {"GraphicsSetting", [this]() -> MenuCommonView& { return Open<GraphicsSettingView>("GraphicsSetting"); }},
        {"AdvancedGraphicsSetting",
         [this]() -> MenuCommonView& { return Open<AdvancedGraphicsSettingView>("AdvancedGraphicsSetting"); }},
        {"ControllerSetting", [this]() -> MenuCommonView& { return Open<ControllerSettingView>("ControllerSetting"); }},
        {"KeyBinding", [this]() -> MenuCommonView& { return Open<KeyBindingView>("KeyBinding"); }},
    };
  }
  std::unique_ptr<engine::Display> display_;
};

TEST_F(OptionScreensLook, EveryScreenFitsEveryLanguage) {
  BootToTitle();
  engine::Screen::SetSurface(1920, 1080, 96);
  engine::input::InputSystem::Current().SetScreenSize(1920, 1080);
  const char* languages[] = {"En", "De", "Fr", "It", "Es", "pt", "Ko", "Zh_ch", "Zh_tw"};
  const char* pictured[] = {"En", "De", "Ko", "Zh_tw"};
  std::vector<Screen> screens = SubScreens();
  screens.insert(screens.begin(), {"Option", [&]() -> MenuCommonView& { return Open<OptionView>("Option"); }});
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.scene);
    MenuCommonView& view = s.open();
    Key("Down");  // the key focus shows from here on
    for (const char* lang : languages) {
      SCOPED_TRACE(lang);
      Language(lang);
      EXPECT_EQ(Faults(view.Object()), "");
    }
    for (const char* lang : pictured) {
      Language(lang);
      Shot(std::string("options_") + s.scene + "_" + lang + ".png");
    }
    if (auto* keys = dynamic_cast<KeyBindingView*>(&view)) {
      // The prompt shown while a cap waits for its key.
      keys->OnInputFieldClicked(0, "PickUp", engine::input::AxisRange::Positive);
      for (const char* lang : languages) {
        SCOPED_TRACE(lang);
        Language(lang);
        EXPECT_EQ(Faults(view.Object()), "");
      }
      Language("Ko");
      Shot("options_KeyBinding_waiting_Ko.png");
      engine::input::InputSystem::Current().Mapping().Mapper().Stop();
      Frames(2);
    }
    Language("En");
    CloseByKey(s.scene);
  }
}

// The option screen's buttons and sliders all lie on the screen and apart from
// each other on a wide, a square-ish, a very wide and an upright screen, with
// the longest labels and the tallest script among them.
TEST_F(OptionScreensLook, TheOptionsFitEveryShapeOfScreen) {
  BootToTitle();
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1920, 1080}, {1600, 1200}, {2560, 1080}, {1080, 1920}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine::Screen::SetSurface(size.width, size.height, 96);
    engine::input::InputSystem::Current().SetScreenSize(size.width, size.height);
    // The canvas takes the screen's shape as the screen opens.
    OptionView& view = Open<OptionView>("Option");
    std::vector<std::pair<std::string, engine::ui::UiRect>> rects;
    for (const auto& ref : view.Items()) {
      MenuItemBase* item = ref.Get();
      if (!item || !item->Object().ActiveInHierarchy()) continue;
      rects.emplace_back(item->Object().Name(), item->GetComponent<engine::ui::RectTransform>()->ScreenRect());
    }
    ASSERT_EQ(rects.size(), 13u);  // a slot is being played: the character settings too
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const auto& [name, a] = rects[i];
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= size.width && a.y + a.height <= size.height)
          << name << " leaves the screen";
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const auto& b = rects[j].second;
        const bool apart =
            a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << name << " overlaps " << rects[j].first;
      }
    }
    for (const char* lang : {"En", "De", "Ko"}) {
      SCOPED_TRACE(lang);
      Language(lang);
      EXPECT_EQ(Faults(view.Object()), "");
    }
    Language("En");
    CloseByKey("Option");
  }
}

// The hint bar at the foot of the screen keeps clear of every panel of the
// options and of the screens opened from them, its Back plate showing, on a
// wide, a square-ish, a very wide and an upright screen; each panel with its
// head lies on the screen.
TEST_F(OptionScreensLook, NoPanelMeetsTheHintBar) {
  BootToTitle();
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1280, 720}, {1920, 1080}, {1600, 1200}, {2560, 1080}, {1080, 1920}};
  std::vector<Screen> screens = SubScreens();
  screens.push_back({"Help", [&]() -> MenuCommonView& { return Open<HelpView>("Help"); }});
  screens.push_back(
      {"OperationsManual", [&]() -> MenuCommonView& { return Open<OperationsManualView>("OperationsManual"); }});
  screens.push_back({"Credit", [&]() -> MenuCommonView& { return Open<CreditView>("Credit"); }});
  screens.push_back({"License", [&]() -> MenuCommonView& { return Open<LicenseView>("License"); }});
  auto apart = [](const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  auto check = [&](MenuCommonView& view, const Size& size) {
    // The bar as it shows once the screen has faded in.
    Frames(30);
    NaviFrameManager* hints = NaviFrameManager::Instance();
    ASSERT_NE(hints, nullptr);
    SceneObject* bar = nullptr;
    for (SceneObject* b : {hints->naviFrameSingle.Get(), hints->naviFrameMultiple.Get()})
      if (b && b->ActiveInHierarchy()) bar = b;
    ASSERT_NE(bar, nullptr) << "no hint bar shows";
    const engine::ui::UiRect barRect = bar->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    SceneObject* panel = view.Object().Find("View/Panel");
    if (!panel) panel = view.Object().Find("Panel");
    ASSERT_NE(panel, nullptr);
    for (SceneObject* part : {panel, panel->Find("Head"), panel->Find("SidePaper")}) {
      if (!part) continue;
      const engine::ui::UiRect r = part->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      EXPECT_TRUE(apart(r, barRect)) << part->Name() << " meets the hint bar";
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.width + 0.5f &&
                  r.y + r.height <= size.height + 0.5f)
          << part->Name() << " leaves the screen";
    }
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine::Screen::SetSurface(size.width, size.height, 96);
    engine::input::InputSystem::Current().SetScreenSize(size.width, size.height);
    MenuCommonView& options = Open<OptionView>("Option");
    {
      SCOPED_TRACE("Option");
      check(options, size);
    }
    for (const Screen& s : screens) {
      SCOPED_TRACE(s.scene);
      check(s.open(), size);
      CloseByKey(s.scene);
    }
    CloseByKey("Option");
  }
}

}  // namespace
