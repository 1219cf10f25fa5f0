/*
 * Boots the game without drawing and with a fixed seed, steps it until the Title scene is active,
 * then switches the language and checks a looked-up text and an alias. The error count is taken
 * before the game is built and compared at the end, so an error logged anywhere in between fails
 * the test.
 */
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/text/locale_repository.h"
#include "framework/text/text_alias_replacer.h"
#include "framework/text/text_dictionary.h"
#include "support/content_dir.h"

// The shipped game boots into its title with its managers and the frame rate
// its rules count on, and the texts of the chosen language arrive.
TEST(GameBoot, ReachesTheTitleWithTextsInTheChosenLanguage) {
  std::uint64_t errors = engine::Log::ErrorCount();
  app::GameOptions options;
  options.deterministic = true;
  options.seed = 3;
  options.contentDir = testing_support::ContentDir();
  app::Game game(options);
  game.Engine().SetDrawing(false);
  // The check for 60 below passes only if the boot replaces this rate.
  game.Engine().SetTargetFrameRate(30);
  auto settled = [&] {
    engine::Scene* s = game.Engine().GetWorld().ActiveScene();
    return s && s->Name() == "Title";
  };
  for (int i = 0; i < 600 && !settled(); ++i)
    game.Engine().StepFixed();
  ASSERT_TRUE(settled());
  EXPECT_EQ(game.Engine().TargetFrameRate(), 60);

  auto* locale = CorvatApp::LocaleRepository::Instance();
  auto* texts = CorvatApp::TextDictionary::Instance();
  ASSERT_NE(locale, nullptr);
  ASSERT_NE(texts, nullptr);
  locale->SetCurrentLanguageIndex(3);  // De
  // The texts follow the language change over later frames, so this waits up to 120 steps.
  for (int i = 0; i < 120 && texts->rpCurrentLanguage().Value() != locale->Language(); ++i) {
    game.Engine().StepFixed();
  }
  EXPECT_EQ(texts->rpCurrentLanguage().Value(), locale->Language());
  auto no = texts->Find("MenuTexts", "Dialog_No");
  ASSERT_TRUE(no.has_value());
  EXPECT_EQ(*no, "Nein");
  ASSERT_NE(CorvatApp::TextAliasReplacer::Instance(), nullptr);
  EXPECT_EQ(CorvatApp::TextAliasReplacer::Instance()->Replace("[GameTitle]"), "Sproutling Fields");
  EXPECT_EQ(engine::Log::ErrorCount(), errors);
}
