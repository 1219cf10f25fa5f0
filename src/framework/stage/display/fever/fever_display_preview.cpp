/*
 * Play builds the game data and stage data on first use, resets them for a new play and leaves the
 * mode at Playing; OnUpdate then counts frame time down and calls Deliver at each beat. After the
 * set-up nothing here drives the gauge or the overlay directly: they react to the game data they
 * subscribed to in Initialize and SetUp. Play may be called again, as the wiring meant for once
 * per scene sits behind a flag.
 */
#include "framework/stage/display/fever/fever_display_preview.h"

#include "engine/core/time.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/display/fever/fever_gauge_view.h"
#include "framework/stage/display/fever/fever_mode_view.h"
#include "framework/stage/fever/fever_mode_controller.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

// Defined here because deleting the unique_ptr members needs GameData and StageData as complete
// types, and the header only forward-declares them.
FeverDisplayPreview::~FeverDisplayPreview() = default;

void FeverDisplayPreview::Describe(engine::Describer<FeverDisplayPreview>& d) {
  d.Field("orderList", &FeverDisplayPreview::orderList).Required();
  d.Field("harvestItem", &FeverDisplayPreview::harvestItem).Required();
  d.Field("harvestRank", &FeverDisplayPreview::harvestRank);
  d.Field("deliveryInterval", &FeverDisplayPreview::deliveryInterval);
  d.Field("powerPlus", &FeverDisplayPreview::powerPlus);
  d.Field("feverController", &FeverDisplayPreview::feverController).Required();
  d.Field("gauge", &FeverDisplayPreview::gauge).Required();
  d.Field("presenter", &FeverDisplayPreview::presenter).Required();
  d.Field("effectParent", &FeverDisplayPreview::effectParent);
  d.Field("playOnStart", &FeverDisplayPreview::playOnStart);
  d.Operation("Play", &FeverDisplayPreview::Play);
}

void FeverDisplayPreview::OnStart() {
  if (playOnStart) Play();
}

void FeverDisplayPreview::Play() {
  if (!gameData) gameData = std::make_unique<GameData>();
  if (!stage) stage = std::make_unique<StageData>();
  stage->orderListData = orderList;
  GameData& data = *gameData;
  if (!initialized) {
    initialized = true;
    if (FeverGaugeView* g = gauge.Get()) g->Initialize(data);
    if (FeverModeViewPresenter* p = presenter.Get()) p->Initialize(data, nullptr);
  }
  disposables.Clear();
  // On a replay the mode leaves Playing before the reset, so fever changes made by the set-up do
  // not reach the overlay, which follows them only while the play is on.
  data.SetGameMode(GameMode::Wait);
  // The stage presenter's order: game data, orders dealt, fever, display.
  data.SetUp(*stage, 1);
  data.SetSproutlingEffectFlags(powerPlus ? HelperSproutlingEffectFlag::PowerPlus : HelperSproutlingEffectFlag::None);
  data.Order().GameOrder().ChangeDeck(1);
  for (int i = 0; i < data.Order().GameOrder().VisibleCount(); ++i)
    data.Order().GameOrder().SetNextOrder(i);
  if (FeverModeController* c = feverController.Get()) c->SetUp(data);
  if (FeverGaugeView* g = gauge.Get()) {
    g->SetUp();
    if (powerPlus) StartRoutine(g->ApplyEffect(data, effectParent.Get()));
  }
  if (FeverModeViewPresenter* p = presenter.Get()) p->SetUp(data);
  data.SetGameMode(GameMode::Playing);
  untilDelivery = deliveryInterval;
}

void FeverDisplayPreview::Deliver() {
  if (!gameData || !harvestItem) return;
  GameOrderHolder& orders = gameData->Order();
  const HarvestBatch batch{std::make_shared<HarvestItemData>(harvestItem, harvestRank, 0, true)};
  orders.PreHarvestProc(batch);
  for (const auto& block : batch)
    orders.SetHarvestData(block);
}

void FeverDisplayPreview::OnUpdate() {
  if (!gameData || gameData->Mode().Value() != GameMode::Playing) return;
  untilDelivery -= engine::Time::Delta();
  if (untilDelivery > 0) return;
  // Adding the interval instead of assigning it keeps the beat steady: with 0.6, a frame that ends
  // at -0.01 leaves 0.59 to wait. A long frame still delivers once, and the following frames catch
  // up one delivery each.
  untilDelivery += deliveryInterval;
  Deliver();
}

}  // namespace CorvatApp::Harvest
