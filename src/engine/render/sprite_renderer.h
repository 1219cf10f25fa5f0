#pragma once
// Draws a sprite on its object's plane (x right, y up), tinted, flipped, and
// either as it is or nine-sliced to a size. Sprites draw after the opaque
// meshes of a camera, ordered by sorting layer, then order in layer, then
// from far to near; neighbours in that order on one atlas page share a call.

#include <cstdint>

#include "engine/content/field_traits.h"
#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "engine/scene/component.h"

namespace engine {

class Sprite;
template <class T>
class Describer;

enum class SpriteDrawMode : std::uint8_t { Simple, Sliced };
constexpr auto EnumNames(SpriteDrawMode) {
  return std::array<EnumName<SpriteDrawMode>, 2>{
      {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}}};
}

class SpriteRenderer final : public Component {
 public:
  ~SpriteRenderer() override;
  static void Describe(Describer<SpriteRenderer>& d);

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  // The drawn size in world units when sliced.
  const Vec2& Size() const { return size_; }
  void SetSize(const Vec2& s) { size_ = s; }
  // Additive sprites add light instead of covering; they batch with the rest.
  bool Additive() const { return additive_; }
  void SetAdditive(bool a) { additive_ = a; }
  // A wash lays its colour evenly over the whole view of every camera that
  // sees it and clears its colour, whatever its size: rather than drawn as a
  // quad over every pixel, what comes before it in the view's order is drawn
  // washed (its picture counts as white). A view takes its first wash in that
  // order and draws no other. A camera that keeps the colour below it draws
  // the wash as a quad, as it is.
  bool Wash() const { return wash_; }
  void SetWash(bool w) { wash_ = w; }

  std::uint64_t Sequence() const { return renderHook_.sequence; }

  void OnEnable() override { RenderList<SpriteRenderer>::Add(this); }
  void OnDisable() override { RenderList<SpriteRenderer>::Remove(this); }

 private:
  friend class RenderList<SpriteRenderer>;
  RenderList<SpriteRenderer>::Hook renderHook_;
  const Sprite* sprite_ = nullptr;
  Color color_{1, 1, 1, 1};
  bool flipX_ = false;
  bool flipY_ = false;
  bool additive_ = false;
  bool wash_ = false;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vec2 size_{1, 1};
};

}  // namespace engine
