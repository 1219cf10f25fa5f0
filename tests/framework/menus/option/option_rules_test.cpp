// The option screens' conversions: the resolution list, the offered
// languages and the advanced graphics choices to stored values and back.

#include "framework/menus/option/option_rules.h"

#include <gtest/gtest.h>

#include "engine/render/particle_pass.h"
#include "engine/render/screen.h"

namespace {

using namespace CorvatApp;
using engine::Resolution;
using Lang = LocaleListData::Language;

// Tests conversions between what the option screens show, a position in a list of choices, and
// what is stored or running, along with two engine functions: the choice of a display size and the
// fade of soft particles. The list functions build the offered choices first, and a lookup then
// finds the current one, falling back to position 0. Most cases are pure calls; the display size
// tests set state shared through engine::Screen and must reset it.
TEST(OptionRulesTest, ModesThatDifferOnlyInRefreshRateAreOneChoiceInTheDisplaysOrder) {
  // The repeats are deliberately not adjacent: 1920x1080 stands at places 0, 1 and 5, and 1280x720
  // at 2 and 4. Each size keeps the place where it first appears, so 1280x720 comes before the
  // larger 1920x1200.
  const std::vector<Resolution> modes{{1920, 1080, 144}, {1920, 1080, 60}, {1280, 720, 60},
                                      {1920, 1200, 60},  {1280, 720, 30},  {1920, 1080, 50}};
  const auto kept = OptionRules::FilteredResolutions(modes);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(OptionRules::ResolutionText(kept[0]), "1920x1080");
  EXPECT_EQ(OptionRules::ResolutionText(kept[1]), "1280x720");
  EXPECT_EQ(OptionRules::ResolutionText(kept[2]), "1920x1200");
  EXPECT_EQ(OptionRules::CurrentResolutionIndex(kept, 1920, 1200), 2);
  // A size the list lacks shows the first choice.
  EXPECT_EQ(OptionRules::CurrentResolutionIndex(kept, 1024, 768), 0);
  // An empty list gives 0 as well, which is then no valid index into it.
  EXPECT_EQ(OptionRules::CurrentResolutionIndex({}, 1920, 1080), 0);
}

TEST(OptionRulesTest, JapaneseIsNeverOfferedAndAnUnofferedLanguageStartsAtTheFirst) {
  const std::vector<Lang> list{Lang::Ja, Lang::En, Lang::Fr, Lang::Ko, Lang::Zh_tw};
  const auto values = OptionRules::LanguageValues(list);
  // The values keep the order of the list and are not sorted: Ko is 8 and comes before Zh_tw,
  // which is 7.
  EXPECT_EQ(values, (std::vector<int>{1, 2, 8, 7}));
  // The stored value 8 sits at position 2, so value and position must not be mixed up.
  EXPECT_EQ(OptionRules::PositionOf(values, static_cast<int>(Lang::Ko)), 2);
  EXPECT_EQ(OptionRules::PositionOf(values, static_cast<int>(Lang::Ja)), 0);
  EXPECT_EQ(OptionRules::PositionOf(values, -1), 0);
}

// The two directions have separate tables because they are not inverses. Anti-aliasing position 1
// stores 4, yet current values of 2, 4 and 8 all show as position 1.
TEST(OptionRulesTest, AdvancedChoicesStoreTheirValuesAndShowWhatTheScreenRunsWith) {
  struct Case {
    const char* what;
    int (*value)(int);
    int (*position)(int);
    std::vector<std::pair<int, int>> positionToValue;
    std::vector<std::pair<int, int>> currentToPosition;
  };
  const Case cases[] = {
      {"vsync", OptionRules::VSyncValue, OptionRules::VSyncPosition, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 1}}},
      {"textures",
       OptionRules::TextureQualityValue,
       OptionRules::TextureQualityPosition,
       {{0, 0}, {1, 1}},
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
      {"anti-aliasing",
       OptionRules::AntiAliasingValue,
       OptionRules::AntiAliasingPosition,
       {{0, 0}, {1, 4}},
       {{0, 0}, {2, 1}, {4, 1}, {8, 1}}},
      // High (2) is not offered: it shows at the top position, whose value is VeryHigh.
      {"shadows",
       OptionRules::ShadowResolutionValue,
       OptionRules::ShadowResolutionPosition,
       {{0, 0}, {1, 1}, {2, 3}},
       {{0, 0}, {1, 1}, {2, 2}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto [position, value] : c.positionToValue)
      EXPECT_EQ(c.value(position), value) << "position " << position;
    for (auto [current, position] : c.currentToPosition)
      EXPECT_EQ(c.position(current), position) << "current " << current;
  }
  // Takes and gives a bool, so it does not fit the table of int functions above.
  EXPECT_FALSE(OptionRules::SoftParticlesValue(0));
  EXPECT_TRUE(OptionRules::SoftParticlesValue(1));
  EXPECT_EQ(OptionRules::SoftParticlesPosition(true), 1);
}

class OfferedResolutionTest : public ::testing::Test {
 protected:
  // The mode list is static and would otherwise carry over into later tests.
  void TearDown() override { engine::Screen::Reset(); }
};

TEST_F(OfferedResolutionTest, ASizeTheDisplayLacksGivesWayToTheLargestThatFitsOrElseTheSmallest) {
  EXPECT_EQ(engine::Screen::OfferedResolution(5000, 3000).width, 5000) << "no list: whatever was asked";
  engine::Screen::SetResolutions({{0, 0, 0}});
  EXPECT_EQ(engine::Screen::OfferedResolution(1920, 1080).width, 1920) << "a mode of no size is none";
  // The 0x0 mode has to be skipped here too: it would fit inside 800x600 and be picked ahead of
  // the fallback.
  engine::Screen::SetResolutions({{2560, 1440, 60}, {1920, 1080, 60}, {0, 0, 60}, {1600, 900, 60}, {1280, 720, 60}});
  struct Case {
    int w, h, expectW, expectH;
  };
  // Both sides must fit. 1920x1000 is wide enough for 1920x1080 but 80 too low, so it gets
  // 1600x900. Nothing fits in 800x600, so it gets the smallest mode, 1280x720.
  for (const Case c : {Case{1600, 900, 1600, 900}, Case{1700, 1000, 1600, 900}, Case{3840, 2160, 2560, 1440},
                       Case{800, 600, 1280, 720}, Case{1920, 1000, 1600, 900}}) {
    const Resolution r = engine::Screen::OfferedResolution(c.w, c.h);
    EXPECT_EQ(r.width, c.expectW) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.expectH) << c.w << "x" << c.h;
  }
}

// The second argument decides whether the fade applies at all: -0.2 with 0.1 gives 0, but -3 with
// -2.5 gives 1, though both first arguments lie below the ground at 0.
TEST(SoftParticleFadeTest, AQuadFadesIntoTheGroundAndNothingBelowItVanishes) {
  EXPECT_EQ(engine::SoftParticleFade(-0.2f, 0.1f), 0.0f);
  EXPECT_EQ(engine::SoftParticleFade(0.0f, 0.1f), 0.0f);
  // Halfway up the fade distance gives half strength; far above it the result stays at exactly 1.
  EXPECT_NEAR(engine::SoftParticleFade(engine::kSoftParticleFade / 2, 0.3f), 0.5f, 1e-6);
  EXPECT_EQ(engine::SoftParticleFade(2.0f, 2.5f), 1.0f);
  // A particle under the ground plane (a cave's, a pit's) keeps all of it.
  EXPECT_EQ(engine::SoftParticleFade(-3.0f, -2.5f), 1.0f);
}

}  // namespace
