#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/atlas_page.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/shipped_look_fixture.h"

// Atlas pages from the content stay loaded while drawn and are given back,
// the longest unused first, once the loaded ones hold more than the budget;
// a page given back comes again, the same, when it is drawn again.

namespace {
using namespace engine;

class PageResidency : public testing_support::ShippedLookTest {
 protected:
  PageResidency() : ShippedLookTest("pages", 320, 180) {}

  Renderer& Render() { return display_->GetRenderer(); }

  void SetUp() override {
    ShippedLookTest::SetUp();
    auto& cam = SceneObject::Create("Camera");
    auto& c = cam.AddComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 1;
    cam.SetPosition({0, 0, -5});
  }

  SpriteRenderer& Put(const char* sprite) {
    auto& o = SceneObject::Create(sprite);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(db_->Load<Sprite>(sprite));
    return r;
  }
  std::vector<std::uint8_t> Draw(int frames) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      Render().Render();
    }
    EXPECT_TRUE(Render().ReadPixels(px));
    return px;
  }
};

TEST_F(PageResidency, UnusedPagesAreGivenBackAndComeAgainWhenDrawn) {
  SpriteRenderer& tomato = Put("Art/Field/Crops/Crop_Tomato_3");
  SpriteRenderer& title = Put("Art/Title/Logo");
  title.Object().SetActive(false);
  const std::vector<std::uint8_t> first = Draw(1);
  ASSERT_EQ(Render().LoadedPageCount(), 1u);
  const std::size_t onePage = Render().PageBytes();
  // The art is drawn for a surface twice as tall as 1080 pixels: this small
  // one loads it halved each way and then at two thirds of that.
  ASSERT_EQ(Render().PageLevel(), 1);
  const std::optional<std::string> stored = db_->ReadFile(tomato.GetSprite()->page);
  ASSERT_TRUE(stored);
  const std::optional<AtlasPageImage> full = DecodeAtlasPage(*stored);
  ASSERT_TRUE(full);
  auto side = [](int v) { return static_cast<std::size_t>(std::ceil(static_cast<float>(v / 2) * 2 / 3)); };
  EXPECT_EQ(onePage, side(full->width) * side(full->height) * 4 * 4 / 3);

  // Within the budget nothing is given back, drawn or not.
  tomato.Object().SetActive(false);
  title.Object().SetActive(true);
  Draw(static_cast<int>(Renderer::kPageGraceFrames) + 5);
  EXPECT_EQ(Render().LoadedPageCount(), 2u);

  // Over it, the page not drawn for a while goes; the one in use stays.
  Render().SetPageBudget(onePage);
  Draw(1);
  EXPECT_EQ(Render().LoadedPageCount(), 1u);
  EXPECT_LE(Render().PageBytes(), onePage + onePage / 2);

  // Drawn again, it is loaded again and looks as it did.
  title.Object().SetActive(false);
  tomato.Object().SetActive(true);
  const std::vector<std::uint8_t> again = Draw(1);
  EXPECT_EQ(again, first);

  // A page drawn within the grace is kept even over the budget.
  Render().SetPageBudget(0);
  Draw(2);
  EXPECT_GE(Render().LoadedPageCount(), 1u);
  EXPECT_EQ(Draw(1), first);
}

TEST_F(PageResidency, AnEndedSceneSetsPagesLoseTheirGrace) {
  SpriteRenderer& tomato = Put("Art/Field/Crops/Crop_Tomato_3");
  SpriteRenderer& title = Put("Art/Title/Logo");
  Draw(1);
  ASSERT_EQ(Render().LoadedPageCount(), 2u);
  const std::size_t twoPages = Render().PageBytes();
  Render().SetPageBudget(twoPages / 2);
  // Within the grace both stay, over the budget or not.
  tomato.Object().SetActive(false);
  Draw(2);
  EXPECT_EQ(Render().LoadedPageCount(), 2u);
  // Once the scenes that drew the tomato have ended, its page goes at once;
  // the page still drawn stays.
  Render().EndPageGrace();
  Draw(1);
  EXPECT_EQ(Render().LoadedPageCount(), 1u);
  // Within the budget too: an ended scene set's pages never wait for the
  // next one's to join them.
  Render().SetPageBudget(twoPages * 4);
  tomato.Object().SetActive(true);
  Draw(1);
  ASSERT_EQ(Render().LoadedPageCount(), 2u);
  title.Object().SetActive(false);
  Render().EndPageGrace();
  Draw(1);
  EXPECT_EQ(Render().LoadedPageCount(), 1u);
  EXPECT_LE(Render().PageBytes(), twoPages / 2 + twoPages / 4);
  // Drawn again later, the given-back page loads again.
  title.Object().SetActive(true);
  Draw(1);
  EXPECT_EQ(Render().LoadedPageCount(), 2u);
}

}  // namespace
