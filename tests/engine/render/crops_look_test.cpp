#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/database.h"
#include "engine/core/thread_pool.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/shipped_look_fixture.h"

// The shipped crops on a stage-sized field at 1920 x 1080: a crop drawn over a
// rank-10 block comes from its sharper copy and stays crisp, within the
// renderer's budget for such copies. With SPROUT_CROP_PICTURES naming a
// folder, the field is also written there, drawn with and without the copies.

namespace {
using namespace engine;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kCell = 0.5f;  // world units, as the field lays its cells
constexpr int kColumns = 16, kRows = 12;
constexpr float kPitch = 55;  // the camera looks down on the field; crops face it
const char* kBig = "Art/Field/Crops/Crop_Pumpkin_3";

// A copy's share of the budget: its finest level and a third more for the others.
std::size_t CopyBytes(const Sprite& s) {
  return static_cast<std::size_t>(s.detailSize.x) * static_cast<std::size_t>(s.detailSize.y) * 4 * 4 / 3;
}

class CropsLook : public testing_support::ShippedLookTest {
 protected:
  CropsLook() : ShippedLookTest("crops", kWidth, kHeight) {}

  Renderer& Render() { return display_->GetRenderer(); }

  SpriteRenderer& Put(const Sprite* sprite, Vec3 at, float scale, int order, bool flat) {
    auto& o = SceneObject::Create("Sprite");
    o.SetPosition(at);
    o.SetLocalEuler({flat ? 90.0f : kPitch, 0, 0});
    o.SetLocalScale(Vec3(scale));
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(order);
    return r;
  }
  SpriteRenderer& Put(const std::string& sprite, Vec3 at, float scale, int order, bool flat) {
    const Sprite* s = db_->Load<Sprite>(sprite);
    EXPECT_NE(s, nullptr) << sprite;
    return Put(s, at, scale, order, flat);
  }

  // The stage's cells in two tones, a rank-10 block of pumpkins on orange
  // planters at the lower left, and single crops of other kinds beside it.
  // Returns the block's crop.
  SpriteRenderer& LayField() {
    auto& cam = SceneObject::Create("Camera");
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 30;
    c.nearClip = 0.1f;
    c.backgroundColor = {0.55f, 0.78f, 0.42f, 1};
    const Vec3 centre(kColumns * kCell / 2, 0, kRows * kCell / 2 - 0.35f);
    const float distance = 12.2f;
    const Vec3 back(0, std::sin(glm::radians(kPitch)), -std::cos(glm::radians(kPitch)));
    cam.SetPosition(centre + back * distance);
    cam.SetLocalEuler({kPitch, 0, 0});

    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        Vec3 at((x + 0.5f) * kCell, 0, (y + 0.5f) * kCell);
        std::string tone = (x + y) % 2 ? "Art/Field/Ground/Field_Cell_B" : "Art/Field/Ground/Field_Cell_A";
        Put(tone, at, 1, 0, true);
        if (x < 10 && y < 10) {
          // The block's planters join inside and keep a rim along its outside.
          int mask = 0;
          if (y == 9) mask |= 1 | 16 | 128;
          if (x == 9) mask |= 2 | 16 | 32;
          if (y == 0) mask |= 4 | 32 | 64;
          if (x == 0) mask |= 8 | 64 | 128;
          Put("Art/Field/Planters/Panel_Orange_" + std::to_string(mask), at + Vec3(0, 0.002f, 0), 1, 1, true);
        }
      }
    // The block's crop stands at the middle of its lower row, scaled by its rank.
    SpriteRenderer& block = Put(kBig, {5 * kCell, 0.01f, 0.5f * kCell}, 10, 2, false);
    const char* singles[] = {"Crop_Tomato_3", "Crop_Carrot_3", "Crop_Eggplant_2", "Crop_Corn_1", "Crop_Turnip_Notice"};
    for (int i = 0; i < 5; ++i) {
      Vec3 at((11.5f + (i % 2) * 2) * kCell, 0.01f, (1.5f + i * 2) * kCell);
      Put("Art/Field/Planters/Panel_Red_255", at - Vec3(0, 0.008f, 0), 1, 1, true);
      Put(std::string("Art/Field/Crops/") + singles[i], at - Vec3(0, 0, 0.3f * kCell), 1, 2, false);
    }
    return block;
  }

  std::vector<std::uint8_t> Shot() {
    Frames(1);
    Render().Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(Render().ReadPixels(px));
    return px;
  }
  // Draws, then waits until the copies asked for have arrived from the worker.
  void Show() {
    Shot();
    Frames(static_cast<int>(ThreadPool::kDeterministicFrames));
  }

  // The mean squared difference between neighbouring pixels inside a box
  // (rows from the bottom): blurring an edge over more pixels lowers it.
  static double Sharpness(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        for (int ch = 0; ch < 3; ++ch) {
          double dx = p[ch + 4] - p[ch], dy = p[ch + kWidth * 4] - p[ch];
          sum += dx * dx + dy * dy;
        }
        ++n;
      }
    return sum / n;
  }
};

TEST_F(CropsLook, ARankTenCropIsDrawnFromItsSharperCopy) {
  const Sprite* big = db_->Load<Sprite>(kBig);
  ASSERT_NE(big, nullptr);
  ASSERT_TRUE(big->HasDetail()) << "every crop carries a sharper copy";
  EXPECT_EQ(big->detailSize, big->size * 4.0f);
  LayField();

  std::vector<std::uint8_t> first = Shot();
  EXPECT_EQ(Render().DetailBytes(), CopyBytes(*big))
      << "only the crop drawn large loads its copy; the single crops and cells draw from their pages";
  Frames(static_cast<int>(ThreadPool::kDeterministicFrames));
  std::vector<std::uint8_t> sharp = Shot();
  Render().SetDetailBudget(0);
  EXPECT_EQ(Render().DetailBytes(), 0u);
  std::vector<std::uint8_t> plain = Shot();

  // The pumpkin's body, well inside the block.
  const int x0 = 560, x1 = 1180, y0 = 260, y1 = 760;
  double withCopy = Sharpness(sharp, x0, y0, x1, y1), withoutCopy = Sharpness(plain, x0, y0, x1, y1);
  EXPECT_GT(withCopy, withoutCopy * 1.6) << "with its copy " << withCopy << ", from its page " << withoutCopy;
  EXPECT_EQ(first, plain) << "while its copy is decoded the crop is drawn from its page";
  // The small crops look the same either way.
  EXPECT_NEAR(Sharpness(sharp, 1260, 100, 1700, 900), Sharpness(plain, 1260, 100, 1700, 900), 1.0);

  if (const char* pictures = std::getenv("SPROUT_CROP_PICTURES")) {
    WritePng(std::string(pictures) + "/rank10_crop.png", kWidth, kHeight, sharp);
    WritePng(std::string(pictures) + "/rank10_crop_without_copy.png", kWidth, kHeight, plain);
  }
}

TEST_F(CropsLook, CopiesStayWithinTheBudgetAndTheLongestUnusedGoesFirst) {
  const Sprite* pumpkin = db_->Load<Sprite>(kBig);
  const Sprite* tomato = db_->Load<Sprite>("Art/Field/Crops/Crop_Tomato_3");
  ASSERT_TRUE(pumpkin && tomato);
  auto& first = LayField();
  auto& other = Put(tomato, {5 * kCell, 0.02f, 0.5f * kCell}, 10, 3, false);
  Render().SetDetailBudget(CopyBytes(*pumpkin) + CopyBytes(*pumpkin) / 2);

  // Both large in one frame: the first met gets the room, the other draws from its page.
  Show();
  EXPECT_EQ(Render().DetailBytes(), CopyBytes(*pumpkin));
  // Only the tomato large: the pumpkin's copy, not drawn in this frame, makes room for it.
  first.Object().SetActive(false);
  Show();
  EXPECT_EQ(Render().DetailBytes(), CopyBytes(*tomato));
  // Shown small again, nothing more is loaded or released.
  other.Object().SetLocalScale(Vec3(1));
  Show();
  EXPECT_EQ(Render().DetailBytes(), CopyBytes(*tomato));
  // A lower budget releases what no longer fits, and a copy larger than the whole budget is never loaded.
  Render().SetDetailBudget(CopyBytes(*tomato) - 1);
  EXPECT_EQ(Render().DetailBytes(), 0u);
  first.Object().SetActive(true);
  Show();
  EXPECT_EQ(Render().DetailBytes(), 0u);

  // A copy that the content lacks is reported once and the sprite drawn from its page.
  Sprite lost;
  lost.page = tomato->page;
  lost.uv = tomato->uv;
  lost.size = tomato->size;
  lost.pixelsPerUnit = tomato->pixelsPerUnit;
  lost.pivot = tomato->pivot;
  lost.detailPage = "atlas/Art/Field/Crops/Lost.detail";
  lost.detailSize = tomato->detailSize;
  Render().SetDetailBudget(std::size_t{64} << 20);
  first.SetSprite(&lost);
  ExpectErrors(1);
  Show();
  Show();
  EXPECT_EQ(Render().DetailBytes(), 0u);
  first.Object().SetActive(false);
}

}  // namespace
