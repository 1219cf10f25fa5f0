#pragma once
// Draws one rounded shape with the toon material on its object's transform.
// The renderer's own colour, and any property set through its property
// block, win over the shared material's. A face renderer (shape Face) shows
// a sprite on a quad, and swapping that sprite changes the face.

#include <array>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_list.h"
#include "engine/scene/component.h"

namespace engine {

class Sprite;
template <class T>
class Describer;

class MeshRenderer final : public Component {
 public:
  ~MeshRenderer() override;
  static void Describe(Describer<MeshRenderer>& d);

  const PrimitiveKey& Shape() const { return shape_; }
  void SetShape(const PrimitiveKey& shape) {
    shape_ = shape;
    meshes_ = {};
  }
  const Material* SharedMaterial() const { return material_; }
  void SetSharedMaterial(const Material* m) { material_ = m; }
  // The lit tone of this renderer; white leaves the material's.
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // For a face: the sprite shown.
  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* s) { sprite_ = s; }
  bool CastsOutline() const { return outline_; }
  void SetOutline(bool on) { outline_ = on; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  MaterialPropertyBlock& PropertyBlock() { return block_; }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }

  // The shape's mesh at a level of detail (see PrimitiveLod), in the form a
  // view draws it in, resolved once per renderer and back-end.
  MeshHandle Mesh(int level = 0, PrimitiveForm form = PrimitiveForm::Whole) const;

  void OnEnable() override { RenderList<MeshRenderer>::Add(this); }
  void OnDisable() override { RenderList<MeshRenderer>::Remove(this); }

 private:
  friend class RenderList<MeshRenderer>;
  RenderList<MeshRenderer>::Hook renderHook_;
  PrimitiveKey shape_;
  const Material* material_ = nullptr;
  const Sprite* sprite_ = nullptr;
  Color color_{1, 1, 1, 1};
  bool outline_ = true;
  MaterialPropertyBlock block_;
  mutable std::array<std::array<MeshHandle, kPrimitiveLodLevels>, kPrimitiveForms> meshes_{};  // by form, then level
  mutable std::uint32_t meshEpoch_ = 0;
};

}  // namespace engine
