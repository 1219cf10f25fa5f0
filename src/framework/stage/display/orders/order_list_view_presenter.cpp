/*
 * Slides the order row between its home position and an offset from it as the fever mode changes,
 * and passes on what the main player carries. It also fits an orthographic camera to the screen
 * and turns field points into canvas positions for guides. For the row, Initialize has to come
 * first: it records the home that later slides and resets go back to. SetUp then puts the row home
 * before its boards are built. The row's moves share one tween handle, so a new move replaces the
 * one still running.
 */
#include "framework/stage/display/orders/order_list_view_presenter.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/players/player_controller.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/presentation/screen_point.h"
#include "framework/stage/display/challenge/challenge_views.h"
#include "framework/stage/display/orders/order_list_view.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {
namespace {

// What the main touch player carries: whether its group can be shipped, and where its finger is.
CarriedHarvestable MainPlayerCarries(const PlayerController* players) {
  // A gap anywhere in this chain ends in the empty result, which reads as carrying nothing
  // harvestable.
  const TouchPlayer* main = players ? players->Main() : nullptr;
  const TouchPickUpLayer* layer = main ? main->PickUpLayer() : nullptr;
  if (!layer) return {};
  // The third value is the player object's own position. It fills fingerPosition, so the fallback
  // in Tick matters only for a custom source that leaves the finger out.
  return {layer->IsHarvestable(), main->TouchPlayerPosition(), main->Object().Position()};
}

}  // namespace

void OrderListViewPresenter::Describe(engine::Describer<OrderListViewPresenter>& d) {
  d.Field("orderListView", &OrderListViewPresenter::orderListView).Required();
  d.Field("standbyOffset", &OrderListViewPresenter::standbyOffset);
  d.Field("animDuration", &OrderListViewPresenter::animDuration);
  d.Field("challengeBoxView", &OrderListViewPresenter::challengeBoxView);
  d.Field("playableArea", &OrderListViewPresenter::playableArea);
}

void OrderListViewPresenter::Initialize(GameData& data, PlayerController* playerController) {
  // A second call would double both subscriptions and could record a displaced row as its home.
  if (initialized) return;
  initialized = true;
  gameData = &data;
  players = playerController;
  // Read before any slide can start, because Show, Hide and ResetView all work from this position.
  defaultPos = DisplayLocalPosition(Object());
  if (OrderListView* list = orderListView.Get()) list->Initialize();

  // Fever slides the row away; a change is passed on only while playing and only once.
  auto lastPassed = std::make_shared<std::optional<FeverModeData::Mode>>();
  data.FeverData()
      .FeverMode()
      .AsObservable()
      .Where([this](const FeverModeData::Mode&) { return gameData->Mode().Value() == GameMode::Playing; })
      .Subscribe(Lifetime(), [this, lastPassed](const FeverModeData::Mode& mode) {
        // The memory starts empty, so the first mode to arrive during play passes. Modes that
        // arrive outside play are filtered out earlier and leave the memory as it was.
        if (*lastPassed == mode) return;
        *lastPassed = mode;
        if (mode == FeverModeData::Mode::Fever)
          Hide();
        else
          Show();
      });
  engine::rx::EveryUpdate()
      .Where([this](const engine::rx::Unit&) { return gameData->Mode().Value() == GameMode::Playing; })
      .Subscribe(Lifetime(), [this](const engine::rx::Unit&) { Tick(); });
}

void OrderListViewPresenter::SetUp(GameData& data) {
  gameData = &data;
  // A play that ended in fever leaves the row displaced or on its way; this puts it home at once,
  // without a slide.
  ResetView();
  if (OrderListView* list = orderListView.Get()) list->CreateOrderView(data);
  if (ChallengeBoxView* box = challengeBoxView.Get()) box->SetUp(data);
}

void OrderListViewPresenter::Tick() {
  const CarriedHarvestable carried = carriedSource ? carriedSource(players.Get()) : MainPlayerCarries(players.Get());
  bool onArea = false;
  if (carried.isPickUpHarvestable) {
    if (FieldPlayableArea* area = playableArea.Get())
      onArea =
          area->IsCarriedOverHarvestArea(carried.touchPosition, carried.fingerPosition.value_or(carried.touchPosition));
  }
  // Sent with both flags false as well, so the view hears of the end of a carry and not only of
  // its start. The area is asked only for a harvestable group, and a missing area counts as not
  // over it.
  UpdateHarvestableFeedback(carried.isPickUpHarvestable, onArea);
}

void OrderListViewPresenter::UpdateHarvestableFeedback(bool isPickUpHarvestable, bool isOnHarvestableArea) {
  if (gameData && gameData->IsChallengeMode()) {
    if (ChallengeBoxView* box = challengeBoxView.Get())
      box->UpdateHarvestableOrderBoardAnim(isPickUpHarvestable, isOnHarvestableArea);
    // The row gets nothing on a challenge stage, even when no box is set. Without game data the
    // stage counts as an ordinary one.
    return;
  }
  if (OrderListView* list = orderListView.Get())
    list->UpdateHarvestableOrderBoardAnim(isPickUpHarvestable, isOnHarvestableArea);
}

void OrderListViewPresenter::StopTween() {
  tweener.Kill(false);
  tweener = {};
}

void OrderListViewPresenter::ResetView() {
  // The tween goes first; left running, it would write its own position over the one set here.
  StopTween();
  SetDisplayLocalPosition(Object(), defaultPos);
}

void OrderListViewPresenter::MoveTo(engine::Vec3 to, engine::tween::Ease ease) {
  // The slide sets out from where the row stands. A Show during a half-finished Hide therefore
  // turns back from the halfway point, and still takes the full animDuration. Both callbacks check
  // the reference, so they do not touch an object that is gone.
  StopTween();
  engine::Ref<engine::SceneObject> self = &Object();
  tweener = engine::tween::To(
                this, [self]() -> engine::Vec3 { return self ? DisplayLocalPosition(*self.Get()) : engine::Vec3(0); },
                [self](engine::Vec3 p) {
                  if (self) SetDisplayLocalPosition(*self.Get(), p);
                },
                to, animDuration)
                .SetEase(ease);
}

void OrderListViewPresenter::Show() {
  MoveTo(defaultPos, engine::tween::Ease::InQuint);
}

void OrderListViewPresenter::Hide() {
  // With the default offset of (0, -256, 0), a home of (10, 40, 0) gives a target of (10, -216,
  // 0).
  MoveTo(defaultPos + standbyOffset, engine::tween::Ease::InBack);
}

// ---- display camera ----

void DisplayModelCamera::Describe(engine::Describer<DisplayModelCamera>& d) {
  d.Field("distance", &DisplayModelCamera::distance);
}

// Repeated each late update, so a changed screen size is picked up. On a 1080 by 1920 screen with
// distance 1000, the camera stands at (540, 960, -1000) with a half-height of 960. Its clip range
// of 1 to 2000 then reaches about equally far before and behind the plane z = 0.
void DisplayModelCamera::Fit() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  camera->orthographic = true;
  camera->cullingMask = 1u << ModelLayer;
  camera->orthographicSize = h / 2;
  camera->nearClip = 1;
  camera->farClip = distance * 2;
  Object().SetPosition(engine::Vec3(w / 2, h / 2, -distance));
  Object().SetLocalEuler(engine::Vec3(0, 0, 0));
}

// ---- guide canvas ----

void OrderCanvasGuideCreator::Describe(engine::Describer<OrderCanvasGuideCreator>& d) {
  d.Field("mainCamera", &OrderCanvasGuideCreator::mainCamera);
  d.Field("uiCamera", &OrderCanvasGuideCreator::uiCamera);
  d.Field("canvas", &OrderCanvasGuideCreator::canvas).Required();
  d.Field("scalerController", &OrderCanvasGuideCreator::scalerController);
}

void OrderCanvasGuideCreator::OnCreate() {
  if (OrderCanvasGuideCreator* earlier = instance.Get(); earlier && earlier != this) {
    engine::Log::Info("Instance is already exsists.");
    engine::World::Get().Destroy(*earlier);
  }
  // The newest instance wins. Assigning after the Destroy call keeps this registration even if the
  // earlier instance clears its own during that call.
  instance = this;
}

void OrderCanvasGuideCreator::OnDestroy() {
  // The comparison lets a replaced instance go later without wiping out the registration of its
  // successor.
  if (instance.Get() == this) instance = nullptr;
}

// Children are not told apart by who parented them. Bonus badges on show hang here too, so their
// holder has to take them back before this runs.
void OrderCanvasGuideCreator::SetUp() {
  for (std::size_t i = 0; i < Object().ChildCount(); ++i)
    engine::World::Get().Destroy(Object().Child(i));
}

bool OrderCanvasGuideCreator::WorldToCanvasLocalPos(engine::Vec3 worldPos, engine::Vec2& localPos) const {
  // Zeroed before the first early return, so a caller that ignores the result still gets the
  // canvas origin.
  localPos = engine::Vec2(0, 0);
  engine::Camera* field = mainCamera.Get();
  if (!field) field = engine::Camera::Main();
  engine::ui::RectTransform* rect = canvas.Get();
  if (!field || !rect) return false;
  const engine::Vec3 screen = field->WorldToScreenPoint(worldPos);
  // A point behind the camera can still project to believable x and y values, so depth decides.
  if (screen.z <= 0) return false;
  std::optional<engine::Vec2> local = ScreenToLocalPoint(*rect, engine::Vec2(screen.x, screen.y));
  if (!local) return false;
  localPos = *local;
  return true;
}

engine::SceneObject& OrderCanvasGuideCreator::CreateGuide(const engine::ObjectTemplate& prefab, engine::Vec3 worldPos) {
  engine::SceneObject& guide = prefab.Instantiate(&Object());
  engine::Vec2 local;
  // The guide is made even when the point cannot be placed; it then sits at the canvas origin, and
  // the caller is not told.
  if (!WorldToCanvasLocalPos(worldPos, local)) local = engine::Vec2(0, 0);
  SetDisplayLocalPosition(guide, engine::Vec3(local.x, local.y, 0));
  return guide;
}

}  // namespace CorvatApp::Harvest
