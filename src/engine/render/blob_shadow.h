#pragma once
// A soft dark ellipse on the ground under its object, the picture book's
// shadow for whatever stands on the field. It stays on the ground plane
// while the object jumps, and fades and shrinks as the object rises.

#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Describer;

class BlobShadow final : public Component {
 public:
  ~BlobShadow() override;
  static void Describe(Describer<BlobShadow>& d);

  const Vec2& Size() const { return size_; }  // across x and z, world units
  void SetSize(const Vec2& s) { size_ = s; }
  float Opacity() const { return opacity_; }
  void SetOpacity(float o) { opacity_ = o; }
  float GroundHeight() const { return groundHeight_; }
  void SetGroundHeight(float y) { groundHeight_ = y; }
  int SortingLayer() const { return sortingLayer_; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSorting(int layer, int order) {
    sortingLayer_ = layer;
    sortingOrder_ = order;
  }
  std::uint64_t Sequence() const { return renderHook_.sequence; }

  void OnEnable() override { RenderList<BlobShadow>::Add(this); }
  void OnDisable() override { RenderList<BlobShadow>::Remove(this); }

 private:
  friend class RenderList<BlobShadow>;
  RenderList<BlobShadow>::Hook renderHook_;
  Vec2 size_{1, 0.7f};
  float opacity_ = 0.32f;
  float groundHeight_ = 0;
  int sortingLayer_ = 0;
  int sortingOrder_ = -1;
};

}  // namespace engine
