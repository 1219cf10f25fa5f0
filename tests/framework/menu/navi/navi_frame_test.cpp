// The button-hint bar of the shipped game, on its title: which bar shows for
// which hint kinds and how its slots are filled, that bars and slots stay out
// of sight until the menu player has used a keyboard or a pad, and which
// glyph each controller family gets for a button.

#include <gtest/gtest.h>

#include "support/booted_game_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/game.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/menu/navi/navi_button_image_repository.h"
#include "framework/menu/navi/navi_frame.h"
#include "framework/menu/navi/navi_frame_manager.h"

namespace {

using namespace CorvatApp;
using Kind = NaviFrameManager::NaviFrameItemType;
using HardwareType = NaviButtonImageRepository::HardwareType;
using ButtonType = NaviButtonImageRepository::ButtonType;

// Boots the game to a settled title for each test, then either sets hint kinds on the manager and
// reads the bars back from the scene, or asks the picture repository directly. The manager holds
// two bars, one for a single hint and one for several, whose slots are reached by child index.
// Being active and being visible are separate: a bar with hints is active, but its canvas group
// keeps an alpha of 0 until a keyboard or pad has been used. Tests of that part must therefore
// send input and let frames pass before they read a slot.
class NaviFrameTest : public testing_support::BootedGameTest {
 protected:
  void SetUp() override {
    BootedGameTest::SetUp();
    Boot();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use bar_ and images_
    // without checking them for null.
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
    bar_ = NaviFrameManager::Instance();
    images_ = NaviButtonImageRepository::Instance();
    ASSERT_TRUE(bar_ && images_);
  }
  // The pads are unplugged before the base class takes the game down, so none outlives the game it
  // was plugged into.
  void TearDown() override {
    pads_.clear();
    BootedGameTest::TearDown();
  }
  // Hides the base method and fixes its second argument at 2, so the tests here pass a key name
  // alone.
  void Key(const char* name) { BootedGameTest::Key(name, 2); }
  engine::SceneObject& Single() { return *bar_->naviFrameSingle.Get(); }
  engine::SceneObject& Multiple() { return *bar_->naviFrameMultiple.Get(); }
  // Nothing is checked here: the index must be below ChildCount() and that child must carry a
  // NaviFrame.
  NaviFrame& Slot(engine::SceneObject& bar, std::size_t i) { return *bar.Child(i).GetComponent<NaviFrame>(); }
  float Alpha(engine::SceneObject& bar) { return bar.GetComponent<engine::ui::CanvasGroup>()->alpha; }
  // Sprites are compared by pointer, so the tests rely on a path giving the same sprite object
  // each time it is loaded.
  const engine::Sprite* Glyph(const char* name) {
    return game_->Content().Load<engine::Sprite>(std::string("Art/UI/Hints/") + name);
  }

  std::vector<std::unique_ptr<engine::input::VirtualPad>> pads_;
  NaviFrameManager* bar_ = nullptr;
  NaviButtonImageRepository* images_ = nullptr;
};

TEST_F(NaviFrameTest, TheKindsPickTheBarAndFillItsSlotsInOrder) {
  using Hint = std::pair<std::string, std::string>;
  // One change to the hint kinds and what must show after it. The steps build on each other, so
  // moving or removing one changes what the later ones start from.
  struct Step {
    const char* what;
    bool set;
    Kind kind;
    bool single, multiple;
    std::vector<Hint> hints;  // the filled slots of the bar that shows
  };
  // Each pair is an action name and a text id, not the translated text, so the expectations hold
  // in any language.
  const Hint back{"Menu Back", "NaviFrame_Back"}, avatar{"Map Avatar", "NaviFrame_Avatar"},
      del{"Menu SaveDelete", "NaviFrame_Delete"}, close{"Menu Decision", "NaviFrame_Close"};
  // The slot order belongs to the kinds, not to the calls: Avatar is set first, yet Back takes
  // slot 0 as soon as it joins. Kinds combine as flags, so one call drops both Avatar and Close.
  // That leaves two kinds and the multiple bar stays; dropping SaveDelete then leaves one, and the
  // single bar takes over.
  const std::vector<Step> steps{
      {"Avatar alone", true, Kind::Avatar, true, false, {avatar}},
      {"Back joins it, ahead of it", true, Kind::Back, false, true, {back, avatar}},
      {"SaveDelete comes last", true, Kind::SaveDelete, false, true, {back, avatar, del}},
      {"Close goes second", true, Kind::Close, false, true, {back, close, avatar, del}},
      {"without Avatar and Close", false, Kind::Avatar | Kind::Close, false, true, {back, del}},
      {"without SaveDelete", false, Kind::SaveDelete, true, false, {back}},
      {"without the last kind", false, Kind::Back, false, false, {}},
  };
  EXPECT_FALSE(Single().ActiveSelf());
  EXPECT_FALSE(Multiple().ActiveSelf());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.set ? bar_->SetNaviFrame(step.kind) : bar_->RemoveNaviFrame(step.kind);
    Frames(1);
    EXPECT_EQ(Single().ActiveSelf(), step.single);
    EXPECT_EQ(Multiple().ActiveSelf(), step.multiple);
    // With no kinds left neither bar is active, so there are no slots to compare.
    if (!step.single && !step.multiple) continue;
    engine::SceneObject& shown = step.single ? Single() : Multiple();
    // Goes through all children of the bar, not just the expected hints, so that leftovers from a
    // fuller step are noticed.
    for (std::size_t i = 0; i < shown.ChildCount(); ++i) {
      NaviFrame& slot = Slot(shown, i);
      if (i < step.hints.size()) {
        EXPECT_TRUE(slot.IsShow()) << "slot " << i;
        EXPECT_EQ(Hint(slot.ActionName(), slot.FrameText()), step.hints[i]) << "slot " << i;
      } else {
        // A slot past the filled ones does not keep an old hint.
        EXPECT_FALSE(slot.IsShow()) << "slot " << i << " still shows " << slot.FrameText();
      }
    }
  }
}

TEST_F(NaviFrameTest, AKindAlreadySetDoesNotRebuildTheBar) {
  bar_->SetNaviFrame(Kind::Back);
  // The baseline is taken after the first call, which may rebuild the bar. Setting Back again and
  // removing SaveDelete, which was not set, leave the kinds as they are, so the count must not
  // move.
  int built = bar_->UpdateCount();
  bar_->SetNaviFrame(Kind::Back);
  bar_->RemoveNaviFrame(Kind::SaveDelete);
  EXPECT_EQ(bar_->UpdateCount(), built);
  EXPECT_EQ(bar_->CurrentNaviFrame(), static_cast<int>(Kind::Back));
}

TEST_F(NaviFrameTest, NothingShowsUntilAKeyboardOrPadIsUsedThenItsGlyphs) {
  // Two kinds bring up the multiple bar, with Back in slot 0 and SaveDelete in slot 1.
  bar_->SetNaviFrame(Kind::Back | Kind::SaveDelete);
  Frames(3);
  // No controller used yet (the title is played by touch): the bar is out of sight too.
  NaviFrame& back = Slot(Multiple(), 0);
  NaviFrame& del = Slot(Multiple(), 1);
  EXPECT_EQ(back.CurrentHardwareType(), HardwareType::None);
  EXPECT_FALSE(back.IsShowingParts());
  EXPECT_FALSE(back.naviFrameButtonIcon->Object().ActiveSelf());
  EXPECT_FALSE(back.naviFrameKeyString->Object().ActiveSelf());
  EXPECT_FALSE(back.naviFrameLocalizedText->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(Multiple()), 0);

  // Space belongs to neither hint. Pressing it just makes the keyboard the device last used, and
  // both hints then name their own keys.
  Key("Space");
  EXPECT_EQ(back.CurrentHardwareType(), HardwareType::Keyboard);
  EXPECT_EQ(back.naviFrameKeyString->text, "[Escape]");
  EXPECT_EQ(del.naviFrameKeyString->text, "[Delete]");
  // A slot shows either the key's name or a picture: the keyboard uses the text, the pad below
  // uses the icon.
  EXPECT_TRUE(back.naviFrameKeyString->Object().ActiveSelf());
  EXPECT_FALSE(back.naviFrameButtonIcon->Object().ActiveSelf());
  EXPECT_TRUE(back.naviFrameLocalizedText->Object().ActiveSelf());
  EXPECT_EQ(back.naviFrameLocalizedText->TextId(), "NaviFrame_Back");
  EXPECT_FLOAT_EQ(Alpha(Multiple()), 1);

  // A pad the platform has no family for is read by place.
  pads_.push_back(std::make_unique<engine::input::VirtualPad>("Test Pad"));
  Frames(2);
  // Like Space above, this button is not one of the hinted ones; the press makes the pad the
  // device last used.
  pads_.back()->SetButton("dpdown", true);
  Frames(1);
  pads_.back()->SetButton("dpdown", false);
  Frames(2);
  EXPECT_EQ(back.CurrentHardwareType(), HardwareType::XBox360);
  EXPECT_EQ(back.CurrentKeyString(), "B");
  EXPECT_EQ(back.naviFrameButtonIcon->sprite, Glyph("Pad_B"));
  EXPECT_EQ(del.naviFrameButtonIcon->sprite, Glyph("Pad_X"));
  EXPECT_TRUE(back.naviFrameButtonIcon->Object().ActiveSelf());
  EXPECT_FALSE(back.naviFrameKeyString->Object().ActiveSelf());

  // Unplugged, the pad is no longer the last one used.
  pads_.clear();
  Frames(3);
  // The type goes back to None, not to the keyboard that was used before the pad.
  EXPECT_EQ(back.CurrentHardwareType(), HardwareType::None);
  EXPECT_FLOAT_EQ(Alpha(Multiple()), 0);
}

TEST_F(NaviFrameTest, EachFamilyGetsItsOwnGlyphForAButton) {
  // One button followed through two lookups, from the platform's name to the family's, and from
  // that to a picture. On Switch, "start" becomes "+ Button", which shows Pad_Plus.
  struct Case {
    HardwareType family;
    const char* element;  // as the platform names it
    const char* key;      // as the family names it
    const char* glyph;    // null: no picture
  };
  const std::vector<Case> cases{
      {HardwareType::XBox360, "a", "A", "Pad_A"},
      {HardwareType::XBox360, "start", "Start", "Pad_Menu"},
      {HardwareType::Steam, "b", "B", "Pad_B"},
      {HardwareType::PS4, "a", "Cross", "Pad_PS_Cross"},
      {HardwareType::PS4, "y", "Triangle", "Pad_PS_Triangle"},
      {HardwareType::PS4, "leftshoulder", "L1", "Pad_L1"},
      {HardwareType::Switch, "a", "A", "Pad_Switch_A"},
      {HardwareType::Switch, "x", "X", "Pad_Switch_X"},
      {HardwareType::Switch, "start", "+ Button", "Pad_Plus"},
      {HardwareType::SwitchJoyConL, "a", "Down Button", "Pad_Dpad_Down"},
      {HardwareType::SwitchJoyConL, "rightshoulder", "SR", "Pad_SR"},
      // The right half uses the full pad's table: its bottom button shows as that pad's bottom one.
      {HardwareType::SwitchJoyConR, "a", "A", "Pad_Switch_B"},
      {HardwareType::XBox360, "dpup", "dpup", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.key);
    std::string key = NaviButtonImageRepository::PadElementName(c.family, c.element);
    // An empty result counts as the family having no name of its own, and the platform's name is
    // then expected.
    EXPECT_EQ(key.empty() ? std::string(c.element) : key, c.key);
    // The picture is looked up by the expected name, not the computed one, so a wrong name and a
    // wrong picture fail separately.
    EXPECT_EQ(images_->GetNaviButtonTexture(c.family, c.key), c.glyph ? Glyph(c.glyph) : nullptr);
  }
  // Names match exactly; keyboards and no family have no pictures.
  EXPECT_EQ(images_->GetNaviButtonTexture(HardwareType::XBox360, "a"), nullptr);
  EXPECT_EQ(images_->GetNaviButtonTexture(HardwareType::Keyboard, "A"), nullptr);
  EXPECT_EQ(images_->GetNaviButtonTexture(HardwareType::None, "A"), nullptr);
  EXPECT_EQ(images_->GetNaviButtonTexture(HardwareType::XBox360, ButtonType::None), nullptr);
  // This lookup has its own vocabulary: it knows "cross button", while "Cross", the name used in
  // the table above, gives None.
  EXPECT_EQ(NaviButtonImageRepository::ElementNameToButtonTypeForPS4Consumer("cross button"),
            ButtonType::rightButtonDown);
  EXPECT_EQ(NaviButtonImageRepository::ElementNameToButtonTypeForPS4Consumer("Cross"), ButtonType::None);

  // Families are told apart by the pad's reported name. One that names no known family, such as
  // "Generic USB Gamepad", counts as XBox360.
  const std::vector<std::pair<const char*, HardwareType>> pads{
      {"Xbox 360 Controller", HardwareType::XBox360},
      {"PS4 Controller", HardwareType::PS4},
      {"DualSense Wireless Controller", HardwareType::PS4},
      {"Nintendo Switch Pro Controller", HardwareType::Switch},
      {"Nintendo Switch Joy-Con (L)", HardwareType::SwitchJoyConL},
      {"Nintendo Switch Joy-Con (R)", HardwareType::SwitchJoyConR},
      {"Steam Controller", HardwareType::Steam},
      {"Generic USB Gamepad", HardwareType::XBox360},
  };
  for (auto [name, family] : pads)
    EXPECT_EQ(NaviButtonImageRepository::HardwareTypeOfPad(name), family) << name;
}

}  // namespace
