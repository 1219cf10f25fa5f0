#pragma once
// A colour grade over what a camera shows while the camera is inside the
// volume's box, or always when the volume is global: a colour filter, then
// saturation and contrast, applied as the camera's last full-screen pass.
// Several volumes combine, each by its weight.

#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_list.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class Describer;

class ColorGradingVolume final : public Component {
 public:
  ~ColorGradingVolume() override;
  static void Describe(Describer<ColorGradingVolume>& d);

  bool IsGlobal() const { return global_; }
  void SetGlobal(bool g) { global_ = g; }
  const Vec3& Size() const { return size_; }  // the box around the object, world units
  void SetSize(const Vec3& s) { size_ = s; }
  float Weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w; }
  const Color& Filter() const { return filter_; }
  void SetFilter(const Color& c) { filter_ = c; }
  float Saturation() const { return saturation_; }
  void SetSaturation(float s) { saturation_ = s; }
  float Contrast() const { return contrast_; }
  void SetContrast(float c) { contrast_ = c; }

  bool Contains(const Vec3& point) const;
  // The grade that the volumes around `point` make together.
  static bool Resolve(const Vec3& point, GradingParams& out);

  void OnEnable() override { RenderList<ColorGradingVolume>::Add(this); }
  void OnDisable() override { RenderList<ColorGradingVolume>::Remove(this); }

 private:
  friend class RenderList<ColorGradingVolume>;
  RenderList<ColorGradingVolume>::Hook renderHook_;
  bool global_ = true;
  Vec3 size_{10, 10, 10};
  float weight_ = 1;
  Color filter_{1, 1, 1, 1};
  float saturation_ = 1;
  float contrast_ = 1;
};

}  // namespace engine
