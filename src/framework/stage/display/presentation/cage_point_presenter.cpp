/*
 * Turns places on the display into points on the field in two steps: a rect or world position
 * becomes a screen point, and the converter lays that on the ground as the main camera sees it.
 * The first GetCagePos call with game data works out the points, and later calls read them until
 * SetUp drops the list. A display element that moves in between does not move its point.
 */
#include "framework/stage/display/presentation/cage_point_presenter.h"

#include "engine/scene/scene_object.h"
#include "framework/stage/display/orders/order_board_ui.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void CagePointPresenter::Describe(engine::Describer<CagePointPresenter>& d) {
  d.Field("uiCamera", &CagePointPresenter::uiCamera);
  d.Field("orderListView", &CagePointPresenter::orderListView);
  d.Field("feverGauge", &CagePointPresenter::feverGauge).Required();
  d.Field("orderRect", &CagePointPresenter::orderRect).Required();
}

void CagePointPresenter::SetUp() {
  mainCamera = engine::Camera::Main();
  // Only the list is dropped. The gauge and centre points keep their old values until
  // SetUpCagePosition writes them again.
  cagePositions.reset();
}

engine::Vec3 CagePointPresenter::GetCagePos(const GameData& gameData, const HarvestItemData& harvestData) {
  // Has to precede the returns below, since the centre and gauge points are filled by the same
  // pass.
  if (!cagePositions) SetUpCagePosition(gameData);
  if (gameData.FeverData().IsOnFeverMode()) return cageCenterPos;
  if (gameData.IsChallengeMode()) {
    const FieldItemTypeData* asked = gameData.Order().ChallengeOrder().CurrentOrder.OrderItem;
    return asked && harvestData.TypeData() == asked ? cageCenterPos : feverGaugePos;
  }
  const std::shared_ptr<GameOrderData> order = harvestData.resultData ? harvestData.resultData->Order() : nullptr;
  // With three points cached, indexes 0 to 2 have a board; index 3, or the -1 of a block without
  // an order, does not.
  const int index = order ? gameData.Order().GameOrder().GetOrderIndex(order.get()) : -1;
  // A block that fills no order feeds the fever gauge.
  if (index < 0 || index >= static_cast<int>(cagePositions->size())) return feverGaugePos;
  return (*cagePositions)[index];
}

// Being const, this form never builds the list, and its fallback is the centre rather than the
// gauge.
engine::Vec3 CagePointPresenter::GetCagePos(int index) const {
  if (!cagePositions || index < 0 || index >= static_cast<int>(cagePositions->size())) return cageCenterPos;
  return (*cagePositions)[index];
}

std::optional<engine::Vec2> CagePointPresenter::ScreenPointOf(engine::Vec3 worldPos) const {
  const engine::Camera* camera = uiCamera.Get();
  if (!camera) return std::nullopt;
  const engine::Vec3 s = camera->WorldToScreenPoint(worldPos);
  return engine::Vec2(s.x, s.y);
}

std::optional<engine::Vec2> CagePointPresenter::ScreenPointOf(const engine::SceneObject& o) const {
  // A laid-out display rect knows its place on screen, whatever its canvas's mode.
  if (auto* rect = o.GetComponent<engine::ui::RectTransform>()) {
    const engine::ui::UiRect& s = rect->ScreenRect();
    // The pivot picks the spot inside the rect: x 100, width 200 and pivot 0.5 give 200. A rect
    // without size falls through to its world position, which needs uiCamera.
    if (s.width > 0 && s.height > 0) return engine::Vec2(s.x + rect->pivot.x * s.width, s.y + rect->pivot.y * s.height);
  }
  return ScreenPointOf(o.Position());
}

engine::Vec3 CagePointPresenter::FieldPointOf(std::optional<engine::Vec2> screen) const {
  const engine::Camera* field = mainCamera.Get();
  // Without a screen point or a field camera the result is the world origin.
  if (!screen || !field) return engine::Vec3(0);
  return touchPosConverter.GetFieldPos(*field, *screen);
}

void CagePointPresenter::SetUpCagePosition(const GameData& gameData) {
  if (!mainCamera) mainCamera = engine::Camera::Main();
  const engine::ui::RectTransform* gauge = feverGauge.Get();
  const engine::ui::RectTransform* area = orderRect.Get();
  const std::optional<engine::Vec2> centre = area ? ScreenPointOf(area->Object()) : std::nullopt;
  feverGaugePos = FieldPointOf(gauge ? ScreenPointOf(gauge->Object()) : std::nullopt);
  cageCenterPos = FieldPointOf(centre);

  const int n = gameData.Order().GameOrder().VisibleCount();
  std::vector<engine::Vec3> points;
  // A negative count cast to size_t would be huge and make reserve throw.
  points.reserve(static_cast<std::size_t>(std::max(0, n)));
  const OrderListView* list = orderListView.Get();
  for (int i = 0; i < n; ++i) {
    std::optional<engine::Vec2> screen;
    if (list) {
      if (const OrderBoardUI* board = list->Board(i)) screen = ScreenPointOf(board->Object());
      // Falls back from the board to the list's slot position, then to the centre. Each slot adds
      // one point, which keeps list indexes equal to order indexes.
      if (!screen) screen = ScreenPointOf(list->GetBoardPos(i));
    }
    points.push_back(FieldPointOf(screen ? screen : centre));
  }
  cagePositions = std::move(points);
}

}  // namespace CorvatApp::Harvest
