#pragma once
// The ground tiles under a field object: one flat square tile per covered
// cell, showing the border sprite of its cell's edge mask. A holder lays a
// size x size grid of tiles from the shared tile pool, centred under its
// object, and fades them together; the crop and fish-tank holders derive from
// it and choose each tile's sprite.

#include <array>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/geometry/panel_edge.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/renderer_helpers.h"

namespace engine {
class Sprite;
}

namespace CorvatApp::Harvest {

class FieldGameObjectPanel : public engine::Component {
 public:
  // Lying flat, facing up.
  static inline const engine::Quat DefaultRotation = engine::EulerToQuat({90, 0, 0});

  engine::Ref<engine::SpriteRenderer> sr;

  // No mask, no sprite, opaque, flat.
  void SetUp();
  // The renderer's alpha; its colour is kept.
  void SetAlpha(float a);
  // Stores the mask; the renderer is touched only when the sprite changes.
  void UpdatePanel(const engine::Sprite* sprite, PanelEdge edge);

  PanelEdge Edge() const { return edge; }
  const engine::Sprite* CurrentSprite() const;

  static void Describe(engine::Describer<FieldGameObjectPanel>& d);

 private:
  PanelEdge edge = PanelEdge::None;
};

class FieldGameObjectPanelHolder : public engine::Component, public IAlphaController {
 public:
  static constexpr int RankMax = FieldCellData::RankMax;
  static inline const engine::Quat DefaultRotation = FieldGameObjectPanel::DefaultRotation;

  // The tile template, as the scene sets it; the tiles themselves come from the shared pool.
  Prefab panelPrefab;

  float CurrentAlpha() const override { return currentAlpha; }
  void ToOpaque() override { SetAlpha(1); }
  void ToTranslucent() override { SetAlpha(0.5f); }
  // Every tile in use; with none in use only the value is kept.
  void SetAlpha(float a) override;

  // Lays the holder flat, so that its tile rows run along world z.
  virtual void SetUp();
  // size x size tiles from the shared pool, one per cell, centred under the object.
  void CreatePanels(int size);
  // Every tile in use goes back to the shared pool.
  virtual void ReturnPanels();

  // The tiles in use, rows from 0, and within a row columns from 0.
  std::vector<FieldGameObjectPanel*> Panels() const;
  // The same walk without a list, for what runs every frame of a fade.
  template <class F>
  void ForEachPanel(F&& f) const {
    for (int i = 0; i < panelSize; ++i)
      for (int j = 0; j < panelSize; ++j)
        if (FieldGameObjectPanel* p = panels[i][j].Get()) f(*p);
  }
  // Null outside the square in use.
  FieldGameObjectPanel* Panel(int row, int column) const;
  int PanelSize() const { return panelSize; }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("panelPrefab", &FieldGameObjectPanelHolder::panelPrefab);
  }

 private:
  std::array<std::array<engine::Ref<FieldGameObjectPanel>, RankMax>, RankMax> panels{};
  int panelSize = 0;
  float currentAlpha = 1;
};

}  // namespace CorvatApp::Harvest
