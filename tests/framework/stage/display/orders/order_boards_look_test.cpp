// The development scene of the order row and the challenge display, drawn:
// the shelf with its three cards stands in the bottom middle and the
// challenge balloon below the score's corner, and both keep moving as the
// driver delivers, ships and decides. With SPROUT_LOOK_PICTURES naming a
// folder the frames are written there as pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/orders/order_boards_dev_driver.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/display/orders/order_list_view_presenter.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_repository.h"
#include "support/shipped_look_fixture.h"

namespace {
using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class OrderBoardsLook : public testing_support::ShippedLookTest {
 protected:
  OrderBoardsLook() : ShippedLookTest("orders", kWidth, kHeight) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    ui::CanvasRenderer::Shared();
    AddUi();
    LoadFonts();
  }
  // Pixels near a colour inside a screen rect (bottom-left origin, as the pixels are read).
  static int Near(const std::vector<std::uint8_t>& px, const ui::UiRect& r, int cr, int cg, int cb, int tol = 40) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.y + r.height)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.x + r.width)); ++x) {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        if (std::abs(p[0] - cr) + std::abs(p[1] - cg) + std::abs(p[2] - cb) < tol) ++n;
      }
    return n;
  }
};

TEST_F(OrderBoardsLook, TheDevelopmentSceneShowsTheBoardsAndTheChallengeBalloon) {
  World().LoadSceneAsync("OrderBoards");
  OrderBoardsDevDriver* driver = nullptr;
  for (int i = 0; i < 60 && !driver; ++i) {
    Frames(1);
    driver = World().FindObjectOfType<OrderBoardsDevDriver>();
  }
  ASSERT_NE(driver, nullptr);
  Seconds(1.2f);
  auto* list = World().FindObjectOfType<OrderListView>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->VisibleBoards().size(), 3u);
  const std::vector<std::uint8_t> px = Shot("order_boards_1");

  // Each card shows its cream paper and its item's coloured frame on screen.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    OrderBoardUI* board = list->Board(i);
    const ui::UiRect r = board->Object().GetComponent<ui::RectTransform>()->ScreenRect();
    EXPECT_GT(r.width, 80);
    EXPECT_LT(r.y + r.height, kHeight * 0.3f);
    if (board->IsStamped()) {
      // A complete order waiting to be shipped is faded under its stamp.
      EXPECT_FLOAT_EQ(board->canvasGroup.Get()->alpha, 0.3f);
      continue;
    }
    EXPECT_GT(Near(px, r, 0xfd, 0xf2, 0xdc), 200) << "paper";
    const Color c = board->frameImg.Get()->color;
    EXPECT_GT(Near(px, r, static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), 60),
              100)
        << "frame";
  }
  auto* balloon = World().FindObjectOfType<ChallengeOrderBaloon>();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->Object().ActiveInHierarchy());
  const ui::UiRect b = balloon->Object().GetComponent<ui::RectTransform>()->ScreenRect();
  EXPECT_GT(b.x, kWidth * 0.6f) << "on the right";
  EXPECT_GT(Near(px, b, 0xff, 0xfa, 0xf0), 500) << "the balloon's paper";

  // A one-shot delivery bursts over its board: the golden star and its glints.
  int slot = 0;
  while (slot < 3 && list->Board(slot)->IsStamped())
    ++slot;
  ASSERT_LT(slot, 3);
  const ui::UiRect r = list->Board(slot)->Object().GetComponent<ui::RectTransform>()->ScreenRect();
  const ui::UiRect around{r.x - 80, r.y, r.width + 160, r.height + 160};
  const int goldBefore = Near(px, around, 0xff, 0xd8, 0x4a);
  driver->Deliver(slot, 4);
  Seconds(0.2f);
  const std::vector<std::uint8_t> burst = Shot("order_boards_bonus");
  EXPECT_GT(Near(burst, around, 0xff, 0xd8, 0x4a), goldBefore + 400);

  // The display camera draws the display's models, and nothing of the floor
  // that the field camera draws: the models sit under the display's canvas.
  auto* modelCamera = World().FindObjectOfType<DisplayModelCamera>();
  ASSERT_NE(modelCamera, nullptr);
  const Camera* displayCamera = modelCamera->GetComponent<Camera>();
  ASSERT_NE(displayCamera, nullptr);
  auto onCanvas = [](const SceneObject& o) { return o.GetComponentInParent<ui::RectTransform>() != nullptr; };
  int models = 0, floor = 0;
  for (const MeshRenderer* m : RenderList<MeshRenderer>::All()) {
    EXPECT_EQ(displayCamera->Sees(m->Object().Layer()), onCanvas(m->Object())) << m->Object().Name();
    models += onCanvas(m->Object()) ? 1 : 0;
  }
  for (const SpriteRenderer* s : RenderList<SpriteRenderer>::All()) {
    EXPECT_FALSE(displayCamera->Sees(s->Object().Layer())) << s->Object().Name();
    ++floor;
  }
  EXPECT_GT(models, 0);
  EXPECT_GT(floor, 0);

  // Later the driver has delivered, and things have moved on.
  Seconds(6);
  Shot("order_boards_2");
  Seconds(3);
  Shot("order_boards_3");
}

}  // namespace
