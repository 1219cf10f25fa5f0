/*
 * Draws the markers that show which cells a pick-up or put-down would touch. The layer asks its
 * grid holder for a grid, the grid rents one marker per cell from the holder's pool, and
 * UpdateGridGuide then snaps the layer to the pointed cell and colours the markers by whether the
 * action is allowed. A change of mode returns all markers and builds a new grid, so shape is
 * settled on the change and only place, visibility and colour on each update.
 */
#include "framework/layers/pickup/field_guide.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/layers/pickup/pick_up_layer.h"
#include "framework/layers/pickup/pick_up_stage.h"

namespace CorvatApp::Harvest {

void FieldGuideColorData::Describe(engine::Describer<FieldGuideColorData>& d) {
  d.Field("colorCanPutDown", &FieldGuideColorData::colorCanPutDown);
  d.Field("colorCanNotPutDown", &FieldGuideColorData::colorCanNotPutDown);
  d.Field("colorPredictionLine", &FieldGuideColorData::colorPredictionLine);
}

void PickUpPointGuide::Describe(engine::Describer<PickUpPointGuide>& d) {
  d.Field("spriteRenderer", &PickUpPointGuide::spriteRenderer).Required();
  d.Field("allowedSprite", &PickUpPointGuide::allowedSprite);
  d.Field("refusedSprite", &PickUpPointGuide::refusedSprite);
}

void PickUpPointGuide::SetColor(const engine::Color& color) {
  if (spriteRenderer) spriteRenderer->SetColor(color);
}

// A sprite that was not set leaves the current picture in place, so a marker without these two
// sprites shows the answer by colour alone.
void PickUpPointGuide::SetCanPutDown(bool canPutDown) {
  const engine::Sprite* sprite = canPutDown ? allowedSprite : refusedSprite;
  if (spriteRenderer && sprite) spriteRenderer->SetSprite(sprite);
}

PickUpPointGuide& PickUpPointerGuidePool::CreateInstance() {
  engine::SceneObject& made = prefab.Instantiate(parent.Get());
  auto* guide = made.GetComponent<PickUpPointGuide>();
  // The new object is destroyed before the throw, otherwise it would stay in the scene with no one
  // holding it.
  if (!guide) {
    engine::Destroy(made);
    throw std::logic_error("the marker template has no PickUpPointGuide");
  }
  return *guide;
}

void GuideGridData::SetGuide(const engine::Vec3& pos) {
  PickUpPointGuide& guide = pool->Rent();
  engine::SceneObject& o = guide.Object();
  o.SetLocalPosition(pos);
  // One cell across on the ground plane; the marker's tile lies flat inside it.
  o.SetLocalScale(engine::Vec3(StageData::CellSize.x));
  guides.emplace_back(&guide);
}

// The tween calls back into this grid, so it is stopped before the markers are given up. Markers
// already destroyed read as null and are skipped. Clearing the list keeps a second call from
// returning the same marker twice.
void GuideGridData::ReturnGuides() {
  colorTween.Kill(false);
  for (const engine::Ref<PickUpPointGuide>& guide : guides) {
    if (guide) pool->Return(*guide);
  }
  guides.clear();
}

// Hides the markers that lie beyond the map's edge. Hidden ones stay in the list and are tested
// again, so they reappear once their cell is back on the map.
void GuideGridData::UpdateGuide(const StageMapInfo& mapInfo) {
  for (const engine::Ref<PickUpPointGuide>& guide : guides) {
    if (!guide) continue;
    const engine::Vec2i offset = mapInfo.PosToOffset(guide->Object().Position());
    const bool onMap = mapInfo.FieldDataMap().IsOnMap(offset.y, offset.x);
    if (guide->Object().ActiveSelf() != onMap) guide->Object().SetActive(onMap);
  }
}

void GuideGridData::SetColor(const engine::Color& color) {
  for (const engine::Ref<PickUpPointGuide>& guide : guides) {
    if (guide) guide->SetColor(color);
  }
}

void GuideGridData::SetCanPutDown(bool canPutDown) {
  for (const engine::Ref<PickUpPointGuide>& guide : guides) {
    if (guide) guide->SetCanPutDown(canPutDown);
  }
}

void GuideGridData::SetActive(bool active) {
  for (const engine::Ref<PickUpPointGuide>& guide : guides) {
    if (guide) guide->Object().SetActive(active);
  }
}

engine::rx::Observable<engine::rx::Unit> GuideGridData::ColorAnimation(const engine::Color& from,
                                                                       const engine::Color& to, float duration,
                                                                       int loopCount, engine::tween::Ease ease) {
  // An earlier animation is stopped first, as two running at once would overwrite each other's
  // colours.
  colorTween.Kill(false);
  // The value runs from 0 to 1 and is used as the blend: at 0.25 the markers are a quarter of the
  // way from `from` to `to`. With Restart each loop jumps back to `from`.
  colorTween = engine::tween::Value(pool->Parent(), 0, 1, duration,
                                    [this, from, to](float t) { SetColor(engine::Color::Lerp(from, to, t)); })
                   .SetEase(ease)
                   .SetLoops(loopCount, engine::tween::LoopType::Restart);
  return colorTween.CompletedAsObservable();
}

void FieldGuideGridHolder::Describe(engine::Describer<FieldGuideGridHolder>& d) {
  d.Field("prefab", &FieldGuideGridHolder::prefab).Required();
}

// Grids draw on the pool they were created with, so this belongs before the first grid; CreateGrid
// calls it when no pool exists yet.
void FieldGuideGridHolder::Initialize() {
  pool = std::make_unique<PickUpPointerGuidePool>(Object(), prefab);
}

// Empties every grid before dropping it from the list. A caller may still hold a shared pointer to
// a grid, which then has no markers.
void FieldGuideGridHolder::ReturnGuides() {
  for (const std::shared_ptr<GuideGridData>& grid : gridList)
    grid->ReturnGuides();
  gridList.clear();
}

std::shared_ptr<GuideGridData> FieldGuideGridHolder::CreateGrid() {
  if (!pool) Initialize();
  auto grid = std::make_shared<GuideGridData>(*pool);
  gridList.push_back(grid);
  return grid;
}

// Matches by pointer, so only this very grid leaves the list, and the others keep their markers.
void FieldGuideGridHolder::RemoveGrid(const std::shared_ptr<GuideGridData>& grid) {
  if (!grid) return;
  grid->ReturnGuides();
  std::erase(gridList, grid);
}

void PickUpPointGuideLayer::Describe(engine::Describer<PickUpPointGuideLayer>& d) {
  d.Field("gridHolder", &PickUpPointGuideLayer::gridHolder).Required();
  d.Field("colorData", &PickUpPointGuideLayer::colorData).Required();
}

void PickUpPointGuideLayer::SetUp() {
  gridHolder->SetUp();
  PickUpGuide();
}

// With empty hands a single marker is enough, at GuideOffset from the parent's origin.
void PickUpPointGuideLayer::PickUpGuide() {
  gridHolder->ReturnGuides();
  gridData = gridHolder->CreateGrid();
  gridData->SetGuide(GuideOffset);
  isGuideActive = true;
}

// Lays out one marker per carried cell, relative to the cell that was picked up. With the pivot at
// (3, 2), a cell at (4, 1) gives d = (1, -1): one cell width along x and one cell back along z,
// since grid y maps to world z.
void PickUpPointGuideLayer::PutDownGuide(const PickUpLayer& pickUpLayer) {
  gridHolder->ReturnGuides();
  gridData = gridHolder->CreateGrid();
  isGuideActive = true;
  const PickUpCellData& data = pickUpLayer.PickUpData();
  // With nothing picked up the grid stays empty but valid, so later updates simply find no
  // markers.
  if (!data.PickUpCell) return;
  const engine::Vec2i pivot = data.PickUpCell->Offset();
  for (const FieldCellPtr& cell : data.LinkedData.LinkedData) {
    const engine::Vec2i d = cell->Offset() - pivot;
    gridData->SetGuide(engine::Vec3(static_cast<float>(d.x) * StageData::CellSize.x, 0,
                                    static_cast<float>(d.y) * StageData::CellSize.y) +
                       GuideOffset);
  }
}

void PickUpPointGuideLayer::UpdateGridGuide(IPickUpStage& stage, const engine::Vec3& pointerPos,
                                            const PickUpLayer& pickUpLayer) {
  if (!gridData) return;
  StageMapInfo& mapInfo = stage.MapInfo();
  const engine::Vec2i offset = mapInfo.PosToOffset(pointerPos);
  // Going from position to cell and back snaps the layer to the grid, so it moves in whole cells
  // while the pointer glides.
  Object().SetPosition(mapInfo.OffsetToPos(offset, 1));
  const bool carrying = pickUpLayer.IsCarrying();
  // While something is carried the markers stay visible even over cells that refuse it, so that
  // the refusal can be seen. With empty hands they show only over locatable cells.
  const bool show = carrying || mapInfo.FieldDataMap().IsLocatable(offset);
  // Objects are switched only when visibility changes. PickUpGuide and PutDownGuide set the flag
  // to true with each new grid, so the first update hides the markers if they should not show.
  if (show != isGuideActive) {
    isGuideActive = show;
    gridData->SetActive(show);
  }
  if (!show) return;
  // Empty hands always count as allowed, and the stage is asked only when there is a load to
  // place. Hidden markers returned above, so colour and picture are brought up to date in the same
  // call that shows them again.
  const bool canPutDown = !carrying || stage.CanPutDown(pickUpLayer.PickUpData(), offset);
  gridData->SetColor(colorData ? colorData->GetColor(canPutDown) : engine::Color{1, 1, 1, 1});
  gridData->SetCanPutDown(canPutDown);
}

}  // namespace CorvatApp::Harvest
