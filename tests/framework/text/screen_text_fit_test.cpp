// Every screen of the shipped game, in every language of the locale list,
// with its texts as laid out: each visible text fits its rect, no two visible
// texts on one canvas draw over each other, and the font of each has a glyph
// for every character it shows. Faults are listed by screen, language, object
// and text. With SPROUT_LOOK_PICTURES set, the screens are drawn in German,
// Korean and Traditional Chinese as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/menu/message_dialog.h"
#include "framework/menus/help/help_view.h"
#include "framework/menus/option/key_binding_view.h"
#include "framework/menus/result/result_helper_sproutling_view.h"
#include "framework/menus/result/result_view.h"
#include "framework/menus/tips/tips_item_list_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_list.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/helpers/helper_sproutling_info_dialog_data.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/worldmap/map_stage_info_view.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp;

// How far a glyph may reach past its rect, in canvas units, before it counts
// as cut off, and how deep two texts may touch before they count as drawn over
// each other: below a pixel neither shows.
constexpr float kSlack = 1.0f;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Clip(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

Box ScreenBox(const engine::SceneObject& o, const engine::ui::UiRect& r, float x0, float y0, float x1, float y1) {
  const engine::Vec3 a = o.TransformPoint(engine::Vec3(r.x + x0, r.y + y0, 0));
  const engine::Vec3 b = o.TransformPoint(engine::Vec3(r.x + x1, r.y + y1, 0));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\n' || c == U'\r' || c == U'\t' || c == U'\u3000' || c == U'\u00a0' || c == U'\u200b';
}

std::string Missing(const engine::text::Font& font, const std::u32string& chars) {
  std::string missing;
  for (char32_t c : chars) {
    if (IsBlank(c)) continue;
    bool found = false;
    for (const engine::text::Font* f = &font; f && !found; f = f->Fallback())
      found = f->HasGlyph(c);
    if (!found) missing += engine::text::EncodeUtf8(std::u32string(1, c));
  }
  return missing;
}

// Why a laid-out text does not fit a rect of `size`, or "" when it does: a
// line wider than the rect, or glyphs reaching past it (lines cut off at the
// bottom, a line set too low or too high). A single line whose box is taller
// than its rect still fits when its glyphs stay inside, and a glyph may lean
// out sideways by its own overhang (the tail of a j at the start of a line),
// a tenth of an em, as type does.
std::string Unfit(const engine::text::TextLayout& layout, engine::Vec2 size) {
  std::ostringstream s;
  const float overhang = std::max(kSlack, 0.1f * layout.size);
  if (layout.bounds.Width() > size.x + kSlack) {
    s << "a line is " << layout.bounds.Width() << " wide in its " << size.x << " x " << size.y << " rect ("
      << layout.lineCount << " lines at size " << layout.size << ")";
  } else if (!layout.quads.empty() && (layout.ink.x0 < -overhang || layout.ink.y0 < -kSlack ||
                                       layout.ink.x1 > size.x + overhang || layout.ink.y1 > size.y + kSlack)) {
    s << "reaches past its " << size.x << " x " << size.y << " rect (glyphs from " << layout.ink.x0 << ","
      << layout.ink.y0 << " to " << layout.ink.x1 << "," << layout.ink.y1 << ", " << layout.lineCount
      << " lines at size " << layout.size << ")";
  }
  return s.str();
}

// A visible text as the player sees it: its ink on screen, clipped by the
// masks above it, and on which canvas.
struct Shown {
  const engine::ui::Text* text = nullptr;
  const engine::ui::Canvas* canvas = nullptr;
  Box ink;
  std::string path, shown;
};

class ScreenTextTest : public testing_support::BootedStageTest {
 protected:
  void SetUp() override {
    BootedStageTest::SetUp();
    pictures_ = std::getenv("SPROUT_LOOK_PICTURES") != nullptr;
    if (pictures_) OpenDisplay(width_, height_);
  }
  void BootToTitle() {
    Boot(nullptr, 5);
    engine::Screen::SetSurface(width_, height_, 96);
    engine::input::InputSystem::Current().SetScreenSize(width_, height_);
    ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
  }
  void Language(int index) {
    if (auto* settings = SystemDataRepository::Instance()) {
      settings->SetLanguageIndex(index);
    } else {
      LocaleRepository::Instance()->SetCurrentLanguageIndex(index);
    }
  }
  const LocaleListData& Locales() { return *LocaleRepository::Instance()->localeListData; }

  // The screen as it stands, in every offered language, then back in English.
  void Check(const std::string& screen) {
    const LocaleListData& list = Locales();
    ASSERT_EQ(list.LanguageList().size(), 9u);
    for (LocaleListData::Language language : list.LanguageList()) {
      const int index = static_cast<int>(language);
      const std::string name = list.LanguageName(index);
      Language(index);
      Frames(3);
      // A caption is looked at once it has been typed in whole.
      Until(
          [&] {
            auto captions = World().FindObjectsOfType<CaptionLocalizedTextSetter>();
            return std::none_of(captions.begin(), captions.end(), [](auto* c) { return c->IsReplacingText(); });
          },
          600);
      CheckTexts(screen, name);
      if (pictures_ && (name == "De" || name == "Ko" || name == "Zh_tw")) {
        std::string picture = "text_" + screen + "_" + name;
        std::replace(picture.begin(), picture.end(), ' ', '_');
        Shot(picture);
      }
    }
    Language(1);
    Frames(2);
    ++screens_;
  }

  void CheckTexts(const std::string& screen, const std::string& language) {
    auto fault = [&](const std::string& path, const std::string& text, const std::string& what) {
      const std::string key = screen + ": " + path + " \"" + text + "\" " + what;
      auto [at, added] = faults_.try_emplace(key);
      if (added) order_.push_back(key);
      at->second += (at->second.empty() ? "" : " ") + language;
    };
    auto& library = engine::text::FontLibrary::Current();
    const Box onScreen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    std::vector<Shown> shown;
    for (engine::ui::Text* t : World().FindObjectsOfType<engine::ui::Text>()) {
      if (!t->IsActiveAndEnabled()) continue;
      const engine::SceneObject& o = t->Object();
      const std::u32string chars = engine::text::ParseRichText(engine::text::DecodeUtf8(t->text), {}).chars;
      if (std::all_of(chars.begin(), chars.end(), IsBlank)) continue;
      const auto* canvas = o.GetComponentInParent<engine::ui::Canvas>();
      auto* rt = o.GetComponent<engine::ui::RectTransform>();
      if (!canvas || !canvas->IsActiveAndEnabled() || !rt) continue;
      // Every text that can be shown must fit, the pages faded out and the
      // lines scrolled away included; only what is seen now can draw over
      // something: not faded out, not clipped away by the masks above it (a
      // scrolled list) and on the screen.
      const float alpha = t->color.a * t->tint.a * engine::ui::GroupStateOf(o).alpha;
      const bool flat = canvas->renderMode != engine::ui::RenderMode::WorldSpace;
      Box clip = flat ? onScreen : Box{-1e9f, -1e9f, 1e9f, 1e9f};
      for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) {
        const auto* mask = p->GetComponent<engine::ui::Mask>();
        const auto* prt = p->GetComponent<engine::ui::RectTransform>();
        if (mask && mask->Enabled() && prt) {
          const engine::ui::UiRect& s = prt->ScreenRect();
          clip = clip.Clip({s.x, s.y, s.x + s.width, s.y + s.height});
        }
      }
      const engine::ui::UiRect& sr = rt->ScreenRect();
      const bool seen = alpha >= 0.02f && !Box{sr.x, sr.y, sr.x + sr.width, sr.y + sr.height}.Clip(clip).Empty();

      const std::string path = o.Path();
      if (!t->font) {
        fault(path, t->text, "has no font");
        continue;
      }
      const engine::text::Font* font = library.Get(*t->font);
      if (!font) {
        fault(path, t->text, "its font does not load");
        continue;
      }
      if (std::string missing = Missing(*font, chars); !missing.empty())
        fault(path, t->text, "no glyph in its font for \"" + missing + "\"");
      const engine::text::TextLayout* layout = t->Layout();
      if (!layout) continue;
      if (std::string why = Unfit(*layout, rt->Size()); !why.empty()) fault(path, t->text, why);
      if (!seen || layout->quads.empty()) continue;
      const Box ink = ScreenBox(o, rt->Rect(), layout->ink.x0, layout->ink.y0, layout->ink.x1, layout->ink.y1);
      shown.push_back({t, canvas, ink.Clip(clip), path, t->text});
    }
    // Texts on the world's planes (the map's gate boards): their fit and glyphs.
    for (engine::ui::TextMesh* t : World().FindObjectsOfType<engine::ui::TextMesh>()) {
      if (!t->IsActiveAndEnabled() || t->color.a < 0.02f) continue;
      const std::u32string chars = engine::text::ParseRichText(engine::text::DecodeUtf8(t->text), {}).chars;
      if (std::all_of(chars.begin(), chars.end(), IsBlank)) continue;
      const std::string path = t->Object().Path();
      const engine::text::Font* font = t->font ? library.Get(*t->font) : nullptr;
      if (!font) {
        fault(path, t->text, "has no font that loads");
        continue;
      }
      if (std::string missing = Missing(*font, chars); !missing.empty())
        fault(path, t->text, "no glyph in its font for \"" + missing + "\"");
      const engine::text::TextLayout* layout = t->Layout();
      if (layout)
        if (std::string why = Unfit(*layout, t->size * engine::ui::TextMesh::kPixelsPerUnit); !why.empty())
          fault(path, t->text, why);
    }
    // A screen whose texts all went unseen would pass for nothing.
    if (shown.empty()) fault(screen, "", "no text is seen on the screen");
    if (std::getenv("SPROUT_TEXT_FIT_LIST"))
      for (const Shown& s : shown)
        std::printf("%s [%s] %s \"%s\" at %g,%g to %g,%g\n", screen.c_str(), language.c_str(), s.path.c_str(),
                    s.shown.c_str(), s.ink.x0, s.ink.y0, s.ink.x1, s.ink.y1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Shown &a = shown[i], &b = shown[j];
        if (a.canvas != b.canvas || a.ink.Empty() || b.ink.Empty()) continue;
        const Box both = a.ink.Clip(b.ink);
        if (both.x1 - both.x0 <= kSlack || both.y1 - both.y0 <= kSlack) continue;
        fault(a.path, a.shown, "is drawn over by " + b.path + " \"" + b.shown + "\"");
      }
    }
  }

  bool Front(const char* scene) { return Settled(scene); }
  void Show(const char* listPath, const char* scene) {
    auto* sequencer = SceneSequencer::Instance();
    sequencer->StartChangeScene(game_->Content().Load<SceneList>(listPath), true);
    ASSERT_TRUE(Until([&] { return Settled(scene); }, 3600)) << scene;
  }
  void Over(const std::string& path, const char* scene) {
    SceneSequencer::AddScene(path);
    ASSERT_TRUE(Until([&] { return Settled(scene); }, 3600)) << scene;
  }
  void BackToTitle() {
    SceneSequencer::Instance()->StartTitle();
    ASSERT_TRUE(Until([&] { return Settled("Title"); }, 3600));
  }
  template <class T>
  T* Find() {
    for (T* v : World().FindObjectsOfType<T>())
      if (v->Object().ActiveInHierarchy()) return v;
    return nullptr;
  }
  // The faults are told even when a screen on the way could not be reached.
  void TearDown() override {
    Report();
    BootedStageTest::TearDown();
  }
  void Report() {
    std::string all;
    for (const std::string& key : order_)
      all += "\n  [" + faults_[key] + "] " + key;
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " text faults over " << screens_ << " screens:" << all;
  }

  bool pictures_ = false;
  int screens_ = 0;
  // Each fault, with the languages it shows in.
  std::map<std::string, std::string> faults_;
  std::vector<std::string> order_;
};

TEST_F(ScreenTextTest, TheMenusTheStoriesAndTheMapFitInEveryLanguage) {
  BootToTitle();
  Seconds(3);
  Check("title");

  // The slot screen with a saved game in the first slot, the second empty
  // and the third damaged.
  std::ofstream(saves_ / SaveLoadManagerModel::GetSaveFileName(2), std::ios::binary) << "SAVE cut short";
  expectedErrors_ = 1;  // reading the damaged file
  SaveLoadManager* saves = GlobalGameData::Instance()->SaveLoadManager();
  saves->SetSaveFileNumber(0);
  saves->NewGame();
  ASSERT_TRUE(saves->Save(false));
  ASSERT_TRUE(Until([&] { return !saves->Busying(); }));
  Key("Return", 2);
  ASSERT_TRUE(Until([&] { return Settled("SaveDataSelect"); }));
  Seconds(1);
  Check("slots");

  // Every message dialog the game raises, over the title.
  BackToTitle();
  auto* dialogs = MessageDialogManager::Instance();
  ASSERT_NE(dialogs, nullptr);
  const std::vector<std::pair<std::string, bool>> messages = {
      {"MessageYesNoDialog_MessageReturnToTitle", true},
      {"MessageYesNoDialog_MessageReTryGame", true},
      {"MessageYesNoDialog_MessageQuitGame", true},
      {"MessageYesNoDialog_MessageControlSettingReset", true},
      {"MessageYesNoDialog_DataDelete", true},
      {"MessageYesNoDialog_BrokenDataDelete", true},
      {"MessageDialog_LoadError", false},
      {"MessageDialog_SaveError", false},
      {"MessageDialog_DeleteError", false},
      {"MessageDialog_MessageDisconnect", false},
  };
  for (const auto& [id, yesNo] : messages) {
    MessageDialogView* dialog = yesNo ? dialogs->CreateMessageYesNoDialog() : dialogs->CreateMessageDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->ReplaceTextId(id);
    Seconds(1);
    Check("dialog " + id);
    dialog->Close(false);
    ASSERT_TRUE(Until([&] { return !dialogs->IsExistDialog(); }, 600));
  }
  const auto* helpers =
      game_->Content().Load<HelperSproutlingInfoDialogData>("Game/Helpers/HelperSproutlingInfoDialogData");
  ASSERT_NE(helpers, nullptr);
  for (const auto& item : helpers->Items()) {
    HelperSproutlingInfoDialogView* dialog = dialogs->CreateHelperSproutlingInfoDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->ReplaceTextId(item.localizedTextId);
    dialog->ReplaceTitleTextId(item.localizedTitleTextId);
    Seconds(1);
    Check("dialog " + item.localizedTextId);
    dialog->Close(false);
    ASSERT_TRUE(Until([&] { return !dialogs->IsExistDialog(); }, 600));
  }

  // The screens the title and the map open over themselves.
  const std::vector<std::pair<std::string, const char*>> overlays = {
      {"Scenes/CharactorSetting/CharactorSetting", "CharactorSetting"},
      {"Scenes/AvaterSetting/AvaterSetting", "AvaterSetting"},
      {"Scenes/Help/Help.scene.yaml", "Help"},
      {"Scenes/Help/OperationsManual.scene.yaml", "OperationsManual"},
      {"Scenes/Credits/Credit.scene.yaml", "Credit"},
      {"Scenes/Credits/License.scene.yaml", "License"},
  };
  for (const auto& [path, scene] : overlays) {
    Over(path, scene);
    Seconds(1);
    Check(scene);
    // Every help topic's explanation in its turn.
    if (HelpView* help = Find<HelpView>()) {
      ASSERT_TRUE(Until([&] { return help->IsEnableControl(); }));
      for (std::size_t i = 1; i < help->items.size(); ++i) {
        engine::ui::EventSystem::Current()->SetSelected(&help->items[i].Get()->Object());
        help->items[i].Get()->Decision();
        ASSERT_TRUE(Until([&] { return help->ShownIndex() == static_cast<int>(i); }, 120));
        Frames(20);
        Check(std::string(scene) + " " + help->helpItemListData->items[i].itemTextId);
      }
    }
    BackToTitle();
  }
  // The option screen, then each of its sub-screens over it as its buttons
  // open them, and the key binding's prompt while a cap waits for its key.
  Over("Option", "Option");
  Seconds(1);
  Check("Option");
  for (const char* scene :
       {"GeneralSetting", "GraphicsSetting", "AdvancedGraphicsSetting", "ControllerSetting", "KeyBinding"}) {
    Over(scene, scene);
    Seconds(1);
    Check(scene);
    if (KeyBindingView* keys = Find<KeyBindingView>()) {
      keys->OnInputFieldClicked(0, "PickUp", engine::input::AxisRange::Positive);
      Frames(2);
      Check("KeyBinding waiting");
      engine::input::InputSystem::Current().Mapping().Mapper().Stop();
      Frames(2);
    }
    SceneSequencer::RemoveScene(scene);
    ASSERT_TRUE(Until([&] { return Settled("Option"); }, 3600)) << scene;
  }
  BackToTitle();

  // A cleared first stage with a new record, then the energy it earned.
  GameDataRepository& repository = *GameDataRepository::Instance();
  repository.SetSelectStage(0, 1, 1);
  repository.HighScore()[0].highScore[0] = 2000;
  repository.Result.currentStarCount = 3;
  repository.Result.currentScore = 4800;
  repository.Result.harvestCountPlant = 14;
  repository.Result.harvestCountFever = 3;
  repository.Result.addEnergyPoints = {10, 10, 10, 10};
  GameStageHolder::Instance()->SetStage(game_->Content().Load<Harvest::StageData>("Stages/FarmField01"), 1,
                                        "WorldMap_StageInfo_Area_Farm", "1-1");
  SceneSequencer::AddScene("Result");
  ASSERT_TRUE(Until([&] { return Find<Harvest::ResultView>() && Settled("Result"); }));
  Harvest::ResultView* result = Find<Harvest::ResultView>();
  ASSERT_TRUE(
      Until([&] { return result->IsPlayedPreviousBGM() && result->IsEnableClose() && !result->IsCountingUp(); }, 900));
  Seconds(1);
  Check("result cleared");
  result->Quit();
  ASSERT_TRUE(Until([&] { return Find<Harvest::ResultHelperSproutlingView>() && !World().IsLoading(); }, 900));
  Seconds(3);
  Check("energy earned");

  // The opening's lines come one after another, each held until Decision;
  // the last stays with the hint to go on.
  Show("Scenes/Opening/OpeningSceneList", "Opening");
  for (int line = 1; line <= 4; ++line) {
    Seconds(3.6f);
    Check("opening " + std::to_string(line));
    if (line < 4) Key("Return", 2);
  }

  Show("Scenes/WorldMap/WorldMapSceneList", "WorldMap");
  Seconds(3);
  Check("world map");
  Key("Return", 2);
  ASSERT_TRUE(Until([&] { return Find<Harvest::MapStageInfoView>() != nullptr; }, 600));
  Seconds(1.5f);
  Check("stage panel");

  Show("Scenes/Ending/EndingSceneList", "Ending");
  Seconds(4);
  Check("ending 1");
  Key("Return", 2);
  Seconds(3);
  Check("ending 2");
  Show("Scenes/DemoEnd/DemoEndSceneList", "DemoEnd");
  Seconds(2);
  Check("demo end");
}

TEST_F(ScreenTextTest, AStageFitsInEveryLanguageFromItsTipsToTheEnergyScreen) {
  EnterStage("Stages/FarmField01", 1, false);
  // Every page of every tip, over the first stage's.
  ASSERT_TRUE(Until([&] { return Find<TipsView>() != nullptr; }, 600));
  TipsView* tips = Find<TipsView>();
  const auto* list = game_->Content().Load<TipsItemListData>("Game/Tips/TipsItemListData");
  ASSERT_NE(list, nullptr);
  std::vector<TipsView::TipsDialogData> pages;
  for (const auto& item : list->items)
    pages.insert(pages.end(), item.dialogs.begin(), item.dialogs.end());
  tips->SetParam(pages);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    ASSERT_TRUE(Until([&] { return !tips->IsInvalid(); }, 120));
    ASSERT_EQ(tips->CurrentTextIdx(), static_cast<int>(page));
    Frames(10);
    Check("tips " + pages[page].localizedTextId);
    if (page + 1 < pages.size()) tips->NextPage();
  }
  ASSERT_TRUE(UntilMode(GameMode::Ready, 60 * 60));
  Frames(40);
  Check("count-down");
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Seconds(2);
  Check("play");
  SceneSequencer::AddScene("Pause");
  ASSERT_TRUE(Until([&] { return World().FindScene("Pause") != nullptr; }, 600));
  Frames(40);
  Check("pause");
  SceneSequencer::RemoveScene("Pause");
  ASSERT_TRUE(Until([&] { return World().FindScene("Pause") == nullptr; }, 600));
  Frames(10);
  Data()->SetLeftTime(0.05f);
  ASSERT_TRUE(Until([&] { return Mode() == GameMode::Finish; }, 60));
  Frames(30);
  Check("time up");
  ASSERT_TRUE(Until([&] { return Find<Harvest::ResultView>() && Settled("Result"); }, 60 * 20));
  Harvest::ResultView* result = Find<Harvest::ResultView>();
  ASSERT_TRUE(
      Until([&] { return result->IsPlayedPreviousBGM() && result->IsEnableClose() && !result->IsCountingUp(); }, 900));
  Seconds(1);
  Check("result");
  result->Quit();
  ASSERT_TRUE(Until([&] { return Find<Harvest::ResultHelperSproutlingView>() && !World().IsLoading(); }, 900));
  Seconds(2);
  Check("energy");
}

// The check itself, on the title's version line made to fail in each way.
TEST_F(ScreenTextTest, TheCheckTellsACutLineAnOverlapAndAMissingGlyph) {
  BootToTitle();
  Seconds(3);  // the prompt fades in
  engine::ui::Text* version = nullptr;
  for (engine::ui::Text* t : World().FindObjectsOfType<engine::ui::Text>())
    if (t->Object().Path() == "Title/Version") version = t;
  ASSERT_NE(version, nullptr);
  auto* rect = version->Object().GetComponent<engine::ui::RectTransform>();
  const engine::ui::TextLook look = *version;
  struct Place {
    engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  } const place{rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* told;
  } cases[] = {
      {"a line too long", [&] { version->text = "Ver. 0.1.0, built on a long and quiet winter evening"; }, "a line is"},
      {"a wrapped text too tall",
       [&] {
         version->wrap = true;
         version->text = "Ver. 0.1.0 for every island and every lighthouse";
       },
       "reaches past its"},
      {"a character the font lacks", [&] { version->text = "Ver. 0.1.0 \uE000"; }, "no glyph in its font for"},
      {"a text over another",
       [&] {
         rect->anchorMin = rect->anchorMax = {0.5f, 0};
         rect->pivot = {0.5f, 0.5f};
         rect->anchoredPosition = {0, 175};
         rect->sizeDelta = {1400, 110};
         version->horizontal = engine::text::HorizontalAlign::Center;
       },
       "is drawn over by"},
  };
  for (const Case& c : cases) {
    c.change();
    Frames(2);
    CheckTexts("title", "En");
    bool told = false;
    for (const std::string& key : order_)
      told = told || (key.find("Title/Version") != std::string::npos && key.find(c.told) != std::string::npos);
    EXPECT_TRUE(told) << c.what;
    static_cast<engine::ui::TextLook&>(*version) = look;
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.anchoredPosition;
    rect->sizeDelta = place.sizeDelta;
    Frames(2);
    faults_.clear();
    order_.clear();
  }
  // Put back as shipped, it passes.
  CheckTexts("title", "En");
  EXPECT_TRUE(order_.empty());
}

}  // namespace
