/*
 * Lays square grids of ground tiles and sets their sprites and alpha. CreatePanels rents the tiles
 * from the current pool instance and ReturnPanels hands them back; panelSize marks how much of the
 * fixed array is in use, and the walks stay within it. Tiles are held as references that can go
 * null, so the walks skip any that were destroyed meanwhile.
 */
#include "framework/field/panels/field_game_object_panel.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/panels/field_panel_object_pool.h"

namespace CorvatApp::Harvest {

void FieldGameObjectPanel::Describe(engine::Describer<FieldGameObjectPanel>& d) {
  d.Field("sr", &FieldGameObjectPanel::sr).Required();
}

// A rented tile may still carry the mask, sprite, alpha and rotation of its last use, so all four
// are reset.
void FieldGameObjectPanel::SetUp() {
  edge = PanelEdge::None;
  if (engine::SpriteRenderer* r = sr.Get()) r->SetSprite(nullptr);
  SetAlpha(1);
  Object().SetLocalRotation(DefaultRotation);
}

void FieldGameObjectPanel::SetAlpha(float a) {
  engine::SpriteRenderer* r = sr.Get();
  if (!r) return;
  engine::Color c = r->GetColor();
  c.a = a;
  r->SetColor(c);
}

void FieldGameObjectPanel::UpdatePanel(const engine::Sprite* sprite, PanelEdge newEdge) {
  edge = newEdge;
  engine::SpriteRenderer* r = sr.Get();
  if (r && r->GetSprite() != sprite) r->SetSprite(sprite);
}

const engine::Sprite* FieldGameObjectPanel::CurrentSprite() const {
  engine::SpriteRenderer* r = sr.Get();
  return r ? r->GetSprite() : nullptr;
}

void FieldGameObjectPanelHolder::SetAlpha(float a) {
  ForEachPanel([a](FieldGameObjectPanel& p) { p.SetAlpha(a); });
  // CreatePanels does not apply this value: new tiles start opaque from their own SetUp.
  currentAlpha = a;
}

void FieldGameObjectPanelHolder::SetUp() {
  Object().SetLocalRotation(DefaultRotation);
}

void FieldGameObjectPanelHolder::CreatePanels(int size) {
  FieldPanelObjectPoolHolder* pool = FieldPanelObjectPoolHolder::Instance();
  if (!pool) {
    engine::Log::Error("{}: no tile pool in the scene to lay panels from", Object().Path());
    return;
  }
  // A holder that still shows tiles gives them back first, so none is lost to the pool.
  if (panelSize > 0) ReturnPanels();
  // Checked after the old tiles are returned, so a size of zero or less leaves the holder empty.
  if (size <= 0) return;
  if (size > RankMax) size = RankMax;
  panelSize = size;
  const engine::Vec3& cell = StageData::CellSize;
  // Half the distance from the first cell to the last, in cells. Size 3 gives 1, so tiles lie at
  // -1, 0 and 1; size 2 gives 0.5, so they lie at -0.5 and 0.5.
  const float centre = static_cast<float>(size - 1) / 2.0f;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      FieldGameObjectPanel& tile = pool->Rent();
      panels[i][j] = &tile;
      engine::SceneObject& o = tile.Object();
      o.SetParent(&Object(), false);
      // Replaces the flat rotation from the tile's SetUp, because the holder's own SetUp already
      // lays the whole grid flat.
      o.SetLocalRotation(engine::Quat(1, 0, 0, 0));
      o.SetLocalPosition({cell.x * (static_cast<float>(j) - centre), cell.y * (static_cast<float>(i) - centre), 0});
    }
  }
}

void FieldGameObjectPanelHolder::ReturnPanels() {
  FieldPanelObjectPoolHolder* pool = FieldPanelObjectPoolHolder::Instance();
  for (int i = 0; i < panelSize; ++i) {
    for (int j = 0; j < panelSize; ++j) {
      FieldGameObjectPanel* tile = panels[i][j].Get();
      // The slot is emptied before the tile leaves, so the holder cannot reach a tile that may
      // next be rented elsewhere.
      panels[i][j] = nullptr;
      if (!tile) continue;
      // Once the pool holder is gone there is nowhere to keep the tile, so its object is
      // destroyed.
      if (pool)
        pool->Return(*tile);
      else
        engine::Destroy(tile->Object());
    }
  }
  panelSize = 0;
}

std::vector<FieldGameObjectPanel*> FieldGameObjectPanelHolder::Panels() const {
  std::vector<FieldGameObjectPanel*> out;
  out.reserve(static_cast<std::size_t>(panelSize) * static_cast<std::size_t>(panelSize));
  for (int i = 0; i < panelSize; ++i) {
    for (int j = 0; j < panelSize; ++j) {
      if (FieldGameObjectPanel* p = panels[i][j].Get()) out.push_back(p);
    }
  }
  return out;
}

FieldGameObjectPanel* FieldGameObjectPanelHolder::Panel(int row, int column) const {
  // The limit is the grid in use, not the array: with panelSize 2, row 2 gives null whatever
  // RankMax is.
  if (row < 0 || column < 0 || row >= panelSize || column >= panelSize) return nullptr;
  return panels[row][column].Get();
}

}  // namespace CorvatApp::Harvest
