#pragma once
// The toon material: a base colour lit in two tones from the upper left, a
// warm dark outline, a small highlight and an optional texture. Properties
// have names ("_Color", "_MainTex", ...) so that a renderer can override any
// of them for itself through a MaterialPropertyBlock without touching the
// shared material.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/math.h"

namespace engine {

class Sprite;
template <class T>
class Describer;

// Property names to small numbers, resolved once per name.
class ShaderProperty {
 public:
  static int ToId(std::string_view name);
  // The material's own properties.
  static int Color();         // "_Color": the lit tone
  static int ShadeColor();    // "_ShadeColor": the shaded tone
  static int TintColor();     // "_TintColor": multiplies both tones and alpha
  static int OutlineColor();  // "_OutlineColor"
  static int OutlineWidth();  // "_OutlineWidth": world units
  static int Highlight();     // "_Highlight": 0 none, 1 full
  static int MainTexture();   // "_MainTex": a sprite
};

class Material final : public DataAsset {
 public:
  static void Describe(Describer<Material>& d);

  engine::Color color{1, 1, 1, 1};
  engine::Color shadeColor{0, 0, 0, 0};  // alpha 0: a darker, warmer shade of `color`
  engine::Color outlineColor = engine::Color::FromHex(0x4a2c1aff);
  float outlineWidth = 0.02f;
  float highlight = 0.6f;
  const Sprite* texture = nullptr;
  bool unlit = false;

  // The shaded tone that goes with a lit tone: darker, towards warm brown.
  static engine::Color ShadeOf(const engine::Color& lit);
};

class MaterialPropertyBlock {
 public:
  void SetColor(int id, const Color& c);
  void SetFloat(int id, float f);
  void SetTexture(int id, const Sprite* s);
  void SetColor(std::string_view name, const Color& c) { SetColor(ShaderProperty::ToId(name), c); }
  void SetFloat(std::string_view name, float f) { SetFloat(ShaderProperty::ToId(name), f); }
  void SetTexture(std::string_view name, const Sprite* s) { SetTexture(ShaderProperty::ToId(name), s); }

  const Color* GetColor(int id) const;
  const float* GetFloat(int id) const;
  // Null when not set; a set null texture is reported by `found`.
  const Sprite* GetTexture(int id, bool* found = nullptr) const;
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    int id;
    std::uint8_t kind;  // 0 colour, 1 float, 2 texture
    Color color;
    float value;
    const Sprite* texture;
  };
  Entry& Slot(int id, std::uint8_t kind);
  const Entry* Find(int id, std::uint8_t kind) const;
  std::vector<Entry> entries_;
};

}  // namespace engine
