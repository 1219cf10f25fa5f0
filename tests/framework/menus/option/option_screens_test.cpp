// The option screen and its settings screens in the shipped game: what each
// change stores and applies, what a change to the same value leaves alone,
// which saves write the slot, and the question before the title.

#include "framework/menus/option/option_screen_fixture.h"

#include <cstdlib>
#include <memory>

#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/text/text_dictionary.h"

namespace {

using namespace CorvatApp;
using option_testing::OptionScreenTest;
using Level = SystemDataRepository::QualitySettingLevel;

TEST_F(OptionScreenTest, VolumesStoreOnlyChangesAndClosingSavesThemIntoTheSlotBeingPlayed) {
  BootToTitle();
  OptionView& view = Open<OptionView>("Option");
  EXPECT_EQ(Settings().MenuRootHeadCaptionName(), "Option_Caption");
  EXPECT_TRUE(view.IsNaviFrameShown());
  // Only bit 0, the Back hint, is looked at, so other hints in the same frame value do not matter
  // here.
  EXPECT_EQ(NaviFrameManager::Instance()->CurrentNaviFrame() & 1, 1);

  // The slider at the current volume: nothing is stored.
  view.bgmVolumeSlider.Get()->Run(Settings().BGMMasterVolume());
  // This check has to come before the real changes below, because they set the dirty flag and
  // nothing clears it until the save. A handler that stored without comparing would already have
  // set it here.
  EXPECT_FALSE(Saves().IsDirtySystemSaveData());
  view.bgmVolumeSlider.Get()->Run(0.25f);
  view.seVolumeSlider.Get()->Run(0.5f);
  EXPECT_FLOAT_EQ(Record().bgmVolume, 0.25f);
  EXPECT_FLOAT_EQ(Record().seVolume, 0.5f);
  EXPECT_TRUE(Saves().IsDirtySystemSaveData());
  EXPECT_FALSE(SlotFileExists()) << "changes are held until the screen closes";

  CloseByKey("Option");
  // The file's presence alone does not tell that the save has ended, so the wait also asks for
  // Saving() to be over before the dirty flag is read.
  ASSERT_TRUE(Until([&] { return SlotFileExists() && !Saves().Saving(); }));
  EXPECT_FALSE(Saves().IsDirtySystemSaveData());
  EXPECT_EQ(NaviFrameManager::Instance()->CurrentNaviFrame() & 1, 0) << "the Back hint goes with the screen";
}

TEST_F(OptionScreenTest, FromTheTitleWithNoSlotAChangeAppliesButNothingIsWritten) {
  BootToTitle(false);
  OptionView& view = Open<OptionView>("Option");
  // No players' characters without a save file; keys step over their button.
  MenuItemBase* characters = view.slotOnlyItems.front().Get();
  EXPECT_FALSE(characters->Object().ActiveInHierarchy());
  for (const auto& item : view.Items()) {
    EXPECT_NE(item.Get(), characters);
    // Being absent from Items() is not enough: a neighbour whose selectOnDown still named the
    // inactive button would lead the keys onto it. The object's name is printed to tell which item
    // holds such a link.
    EXPECT_NE(item.Get()->selectOnDown.Get(), characters) << item.Get()->Object().Name();
  }
  view.seVolumeSlider.Get()->Run(0.1f);
  EXPECT_FLOAT_EQ(Settings().SEMasterVolume(), 0.1f);
  CloseByKey("Option");
  // Something that must not happen cannot be waited for with Until, so a whole second is given in
  // which a write started by the closing would show up in the folder.
  Seconds(1);
  EXPECT_TRUE(std::filesystem::is_empty(saves_));
}

TEST_F(OptionScreenTest, TheWayToTheTitleAsksFirstAndNoGivesTheMenuBack) {
  BootToTitle();
  OptionView& view = Open<OptionView>("Option");
  view.ReturnToTitle();
  ASSERT_TRUE(Until([&] { return Dialog() == OptionView::ReturnToTitleDialogTextId; }));
  // The menu underneath must take no input while the question stands, or a key meant for the
  // answer could act on the options as well.
  EXPECT_FALSE(view.IsEnableInput());
  Answer(false);
  EXPECT_TRUE(Until([&] { return view.IsEnableControl(); }));
  EXPECT_TRUE(SceneLoaded("Option"));

  view.ReturnToTitle();
  // The text id was checked the first time round, so here it is enough that some question is up to
  // be answered.
  ASSERT_TRUE(Until([&] { return !Dialog().empty(); }));
  Answer(true);
  // The test began at the title, so a settled title alone would prove little. The option scene has
  // to be gone as well.
  EXPECT_TRUE(Until([&] { return !SceneLoaded("Option") && Settled("Title"); }));
}

TEST_F(OptionScreenTest, ScreensOpenedFromTheOptionsShowItsCaptionAndGiveTheFocusBackOnClosing) {
  BootToTitle();
  Open<OptionView>("Option");
  // The keys move to the general button and open its screen.
  Key("Down");
  Key("Down");
  auto* es = engine::ui::EventSystem::Current();
  // This is an ASSERT because the Return that follows acts on whatever has the focus, and the rest
  // of the test relies on it opening the general screen.
  ASSERT_EQ(es->CurrentSelected()->Name(), "General");
  Key("Return");
  GeneralSettingView* general = nullptr;
  // The pointer is looked up anew on each poll, and IsEnableControl() is reached only when it is
  // not null. Once the assertion has passed, general points to a screen that takes input.
  ASSERT_TRUE(Until([&] { return (general = Find<GeneralSettingView>()) && general->IsEnableControl(); }));
  auto* caption = dynamic_cast<LocalizedTextSetter*>(general->headCaption.Get());
  EXPECT_EQ(caption->TextId(), "Option_Caption");
  CloseByKey("GeneralSetting");
  EXPECT_EQ(es->CurrentSelected()->Name(), "General");
}

TEST_F(OptionScreenTest, TheHelpAndNoticeScreensOpenOverTheOptionsWithItsCaptionAndGiveTheFocusBack) {
  BootToTitle();
  OptionView& options = Open<OptionView>("Option");
  auto* es = engine::ui::EventSystem::Current();
  // From the music down the left column to the row of small buttons.
  for (int i = 0; i < 5; ++i)
    Key("Down");
  // Pairs the object name of a button with the name of the scene it opens. Both are needed because
  // they differ for three of the four, such as Manual and OperationsManual.
  struct Link {
    const char* button;
    const char* scene;
  };
  // The order is that of the buttons from left to right, since the loop steps to the next entry
  // with the Right key.
  const Link links[] = {
      {"Help", "Help"}, {"Manual", "OperationsManual"}, {"Credits", "Credit"}, {"Licenses", "License"}};
  for (const Link& link : links) {
    SCOPED_TRACE(link.scene);
    // On the first pass this checks where the five Downs led; on later passes it checks the Right
    // pressed at the end of the pass before.
    ASSERT_EQ(es->CurrentSelected()->Name(), link.button);
    Key("Return");
    MenuCommonView* screen = nullptr;
    // The screens are found through their shared base MenuCommonView, which several loaded screens
    // can have at once, so the scene's name picks the right one. Objects without a scene are
    // passed over.
    ASSERT_TRUE(Until([&] {
      for (MenuCommonView* v : World().FindObjectsOfType<MenuCommonView>()) {
        engine::Scene* scene = v->Object().GetScene();
        if (scene && scene->Name() == link.scene && v->IsEnableControl()) screen = v;
      }
      return screen != nullptr;
    }));
    auto* caption = dynamic_cast<LocalizedTextSetter*>(screen->headCaption.Get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->TextId(), "Option_Caption");
    // The options step back out of sight and take no input underneath.
    EXPECT_FALSE(options.IsEnableControl());
    // The options are hidden by the alpha of their canvas group while their scene stays loaded,
    // which is why the options reference can still be used after the other screen closes.
    EXPECT_EQ(options.viewRoot.Get()->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.0f);
    CloseByKey(link.scene);
    ASSERT_TRUE(Until([&] { return options.IsEnableControl(); }));
    // Control comes back first; two more frames let the focus settle before it is read.
    Frames(2);
    ASSERT_NE(es->CurrentSelected(), nullptr);
    EXPECT_EQ(es->CurrentSelected()->Name(), link.button);
    Key("Right");
  }
  // The last of the row has no right neighbour; down leads to the title's button.
  EXPECT_EQ(es->CurrentSelected()->Name(), "Licenses");
  Key("Down");
  EXPECT_EQ(es->CurrentSelected()->Name(), "ReturnToTitle");
  // Up from the title's button leads to the first of the row, not back to Licenses where the focus
  // came from, so the two links are not mirror images.
  Key("Up");
  EXPECT_EQ(es->CurrentSelected()->Name(), "Help");
}

TEST_F(OptionScreenTest, TheLanguageChoiceLeavesOutJapaneseSwitchesAtOnceAndWaitsForItsTexts) {
  BootToTitle();
  // Set before the screen opens, so that the selector has to start from a current language that
  // its list does not hold.
  Settings().SetLanguageIndex(static_cast<int>(LocaleListData::Language::Ja));
  Frames(5);
  GeneralSettingView& view = Open<GeneralSettingView>("GeneralSetting");
  MenuItemSelector& language = *view.languageSelector.Get();
  const auto& values = language.SelectorValueList;
  EXPECT_EQ(std::count(values.begin(), values.end(), 0), 0) << "Japanese is never offered";
  // The selector's positions index this list, so both must have the same length for every position
  // to have a language.
  EXPECT_EQ(static_cast<int>(values.size()), language.GetSelectItemMax());
  EXPECT_EQ(language.Selector(), 0) << "a language not offered starts at the first";

  language.Next();
  // The list turns a selector position into a language index, and the two need not be equal
  // because index 0 is left out. Next() moved from position 0 to 1, so the language to expect is
  // values[1] and not 1.
  const int chosen = values[1];
  EXPECT_EQ(LocaleRepository::Instance()->LanguageIndex(), chosen);
  EXPECT_EQ(Record().languageIndex, chosen);
  // While the new language's texts or font load, the screen takes nothing.
  Frames(1);
  // The input check below only means something during a load, so the test stops here if neither
  // loader is running.
  ASSERT_TRUE(TextDictionary::Instance()->IsRunning() || FontRepository::Instance()->IsRunning());
  EXPECT_FALSE(view.IsEnableInput());
  EXPECT_TRUE(Until([&] { return view.IsEnableControl(); }));

  MenuItemSelector& guide = *view.guideSelector.Get();
  EXPECT_EQ(guide.Selector(), 0);
  // Position 0 shows the guide and the next one hides it, so one step clears the stored flag.
  guide.Next();
  EXPECT_FALSE(Record().isShowGuide);
}

TEST_F(OptionScreenTest, TheGraphicsScreenListsEachSizeOnceAndStoresTheChosenOne) {
  BootToTitle();
  // Four modes but three sizes: the two 2560x1440 entries differ only in refresh rate and must
  // give one line. The list is set before the screen opens, so that the selector is filled from
  // it.
  engine::Screen::SetResolutions({{2560, 1440, 144}, {2560, 1440, 60}, {1920, 1080, 60}, {1280, 720, 60}});
  engine::Screen::SetResolution(1024, 768, false);  // not among the display's sizes
  GraphicsSettingView& view = Open<GraphicsSettingView>("GraphicsSetting");
  MenuItemSelector& sizes = *view.resolutionSelector.Get();
  EXPECT_EQ(sizes.Texts(), (std::vector<std::string>{"2560x1440", "1920x1080", "1280x720"}));
  // The current 1024x768 matches no entry, so the selector falls back to the first. The Next()
  // below therefore reaches 1920x1080, the second.
  EXPECT_EQ(sizes.Selector(), 0);
  sizes.Next();
  EXPECT_EQ(Record().resolutionWidth, 1920);
  EXPECT_EQ(Record().resolutionHeight, 1080);
  EXPECT_EQ(engine::Screen::Settings().width, 1920);

  MenuItemSelector& quality = *view.qualityLevelSelector.Get();
  EXPECT_EQ(quality.Selector(), Settings().QualityLevel());
  view.ApplyQualityLevel(static_cast<int>(Level::High));
  // The whole settings object is compared with the preset, so a single field left over from the
  // level before would fail here.
  EXPECT_EQ(engine::Screen::Settings().quality, engine::QualitySettings::Preset(engine::QualityLevel::High));
  EXPECT_EQ(Settings().QualityLevel(), static_cast<int>(Level::High));
  view.ApplyScreenMode(1);
  EXPECT_FALSE(Record().screenMode);
}

TEST_F(OptionScreenTest, AnAdvancedChangeMakesTheQualityCustomReachesTheScreenAndComesBackWithTheSlot) {
  BootToTitle();
  // A known preset as the starting point: the selector positions and the values left alone by the
  // changes below are all judged against High.
  Settings().SetQualityLevel(static_cast<int>(Level::High));
  AdvancedGraphicsSettingView& view = Open<AdvancedGraphicsSettingView>("AdvancedGraphicsSetting");
  EXPECT_EQ(view.shadowSelector.Get()->Selector(), 2) << "the engine's High shows at the top position";
  EXPECT_EQ(view.antiAliasingSelector.Get()->Selector(), 1);

  // One change: Custom, and every other value as the High preset left it.
  view.softParticlesSelector.Get()->Prev();
  EXPECT_EQ(Record().qualityLevel, static_cast<int>(Level::Custom));
  const engine::QualitySettings high = engine::QualitySettings::Preset(engine::QualityLevel::High);
  // Read from the engine and not from the record, to show that the change was applied as well as
  // stored.
  EXPECT_FALSE(engine::Screen::Settings().quality.softParticles);
  EXPECT_EQ(engine::Screen::Settings().quality.antiAliasing, high.antiAliasing);
  EXPECT_EQ(engine::Screen::Settings().quality.textureQuality, high.textureQuality);
  view.vsyncSelector.Get()->Prev();
  EXPECT_FALSE(engine::Screen::Settings().vsync);
  view.textureQualitySelector.Get()->Next();
  // The shadow selector stood at position 2, so one step back gives 1, and that same number is
  // expected in the record and later in the engine.
  view.shadowSelector.Get()->Prev();
  EXPECT_EQ(Record().shadowResolution, 1);
  EXPECT_EQ(Settings().QualityLevel(), static_cast<int>(Level::Custom));

  // A start of the game pushes the stored values again.
  engine::Screen::SetQualityLevel(engine::QualityLevel::Low);
  // Vsync is turned on against the stored off, and the quality is set to Low, so the checks after
  // ApplySetting() look at values pushed from the record and not at leftovers.
  engine::Screen::SetVSync(true);
  Settings().ApplySetting();
  const engine::QualitySettings& now = engine::Screen::Settings().quality;
  EXPECT_EQ(now.textureQuality, 1);
  EXPECT_EQ(now.shadowResolution, 1);
  EXPECT_FALSE(now.softParticles);
  EXPECT_FALSE(engine::Screen::Settings().vsync);
}

// Anti-aliasing reaches the renderer in the window the game already has: at
// the next frame after the screen changes it, and after a slot that holds
// another value is loaded.
TEST_F(OptionScreenTest, AntiAliasingReachesTheRendererWhenChangedAndWhenASlotLoads) {
  BootToTitle();
  // SDL reads this variable when its video part starts, so it has to be set before the display is
  // made. The last argument replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto display = std::make_unique<engine::Display>(engine::DisplayOptions{"aa", 320, 180, true});
  engine::Screen::SetHost(nullptr);
  // The same 320 by 180 as in the display options, so that the surface and the render target
  // agree.
  engine::Screen::SetSurface(320, 180, 96);
  engine::Renderer& renderer = display->GetRenderer();
  // A frame runs first so that a changed setting can reach the renderer, then a picture is
  // rendered, and only then is the sample count read. Each call therefore moves the game on by one
  // frame.
  auto drawn = [&] {
    Frames(1);
    renderer.Render();
    return renderer.SampleCount();
  };
  Settings().SetQualityLevel(static_cast<int>(Level::Low));
  EXPECT_EQ(drawn(), 0) << "the low preset draws with one sample";

  AdvancedGraphicsSettingView& view = Open<AdvancedGraphicsSettingView>("AdvancedGraphicsSetting");
  ASSERT_EQ(view.antiAliasingSelector.Get()->Selector(), 0);
  view.antiAliasingSelector.Get()->Next();
  // The record holds a number of samples and not the selector's position: one step from position 0
  // stores 4.
  EXPECT_EQ(Record().antiAliasing, 4);
  // Only two samples or more are asked for, not the stored 4, so a renderer that settles for fewer
  // still passes.
  EXPECT_GE(drawn(), 2) << "switched on, the next frame is multisampled";
  CloseByKey("AdvancedGraphicsSetting");

  // The slot as saved now holds it on; the running game is set to the low
  // preset, and loading the slot back turns it on again.
  ASSERT_TRUE(Saves().Save(false));
  ASSERT_TRUE(Until([&] { return !Saves().Busying(); }));
  // Only the engine is changed here, not the settings, so the record keeps its 4 and the drop to
  // one sample is seen in the renderer alone.
  engine::Screen::SetQualityLevel(engine::QualityLevel::Low);
  EXPECT_EQ(drawn(), 0);
  ASSERT_TRUE(Saves().Load());
  ASSERT_TRUE(Until([&] { return !Saves().Busying(); }));
  Settings().ApplySetting();  // as the slot screen does after a load
  EXPECT_EQ(Record().antiAliasing, 4);
  EXPECT_GE(drawn(), 2);
  // The renderer reference inside drawn() belongs to the display, so drawn() must not be called
  // from here on.
  display.reset();
}

TEST_F(OptionScreenTest, TheControllerScreenStoresTheCursorAndOnlyANewThreshold) {
  BootToTitle();
  ControllerSettingView& view = Open<ControllerSettingView>("ControllerSetting");
  EXPECT_EQ(view.Items().size(), view.steamSelectItems.size()) << "set up for the desktop family";
  EXPECT_EQ(view.cursorSelector.Get()->Selector(), 0);
  // The unchanged threshold is run first, while the dirty flag is still clear; the cursor change
  // below would hide a wrong store.
  view.joystickThresholdSlider.Get()->Run(Settings().JoystickInputThresholdValue());
  EXPECT_FALSE(Saves().IsDirtySystemSaveData());
  view.cursorSelector.Get()->Next();
  EXPECT_FALSE(Record().isPickUpCenter);
  view.joystickThresholdSlider.Get()->Run(0.6f);
  EXPECT_FLOAT_EQ(Record().joystickInputThresholdValue, 0.6f);
}

}  // namespace
