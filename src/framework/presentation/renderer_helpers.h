#pragma once
// Tinting, fading and re-texturing renderers through per-renderer property
// overrides, so renderers that share a material keep their own look, and the
// alpha of a set of sprites.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/observable.h"
#include "engine/tween/tween.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp {

// Anything whose sprites fade.
class IAlphaController {
 public:
  virtual ~IAlphaController() = default;
  virtual float CurrentAlpha() const = 0;
  virtual void ToOpaque() = 0;
  virtual void ToTranslucent() = 0;
  virtual void SetAlpha(float a) = 0;
};

// Writes its colour into the renderer's override block every frame.
class MeshFader : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::string propertyName = "_TintColor";
  engine::Color defaultColor{0.5f, 0.5f, 0.5f, 0.5f};

  // Kills a running fade (not completed) and tweens the colour to the default
  // colour with alpha default alpha x `to`; the stream emits the tween on completion.
  engine::rx::Observable<engine::tween::Tween> FadeToAsObservable(float to, float duration,
                                                                  engine::tween::Ease easeType);
  // Visible from the next frame.
  void SetAlpha(float alpha) { color.a = alpha; }
  void ResetTween();
  const engine::Color& CurrentColor() const { return color; }
  void SetColor(const engine::Color& c) { color = c; }

  void OnCreate() override;
  void OnUpdate() override { Apply(); }
  void OnDestroy() override { ResetTween(); }

  static void Describe(engine::Describer<MeshFader>& d);

 private:
  void Apply();

  engine::tween::Tween tweener;
  int colorPropertyID = 0;
  engine::MaterialPropertyBlock propBlock;
  engine::Color color{0, 0, 0, 0};
};

class MeshFaderHolder : public engine::Component {
 public:
  std::vector<engine::Ref<MeshFader>> faders;

  // Emits the list of tweens once every fader's fade has completed.
  engine::rx::Observable<std::vector<engine::tween::Tween>> FadeToAsObservable(float to, float duration,
                                                                               engine::tween::Ease easeType);
  void SetAlpha(float a);

  static void Describe(engine::Describer<MeshFaderHolder>& d);
};

class MeshTextureChanger : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::string texturePropertyName = "_MainTex";
  const engine::Sprite* texture = nullptr;

  // Sets the texture in the renderer's own block; the material is not changed.
  void ChangeTexture(const engine::Sprite* tex);
  void ChangeDefaultTexture();
  void SetSharedMaterial(const engine::Material* mat);

  void OnCreate() override;
  static void Describe(engine::Describer<MeshTextureChanger>& d);

 private:
  engine::MaterialPropertyBlock propBlock;
  int texturePropertyID = 0;
};

class SpriteAlphaController : public engine::Component, public IAlphaController {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;

  float CurrentAlpha() const override { return currentAlpha; }
  void ToOpaque() override { SetAlpha(1); }
  void ToTranslucent() override { SetAlpha(0.5f); }
  // The alpha of every renderer, keeping its red, green and blue.
  void SetAlpha(float a) override;
  // Every renderer's colour; CurrentAlpha stays.
  void SetColor(const engine::Color& c);
  const std::vector<engine::Ref<engine::SpriteRenderer>>& Renderers() const { return renderers; }

  static void Describe(engine::Describer<SpriteAlphaController>& d);

 private:
  float currentAlpha = 1;
};

class SpriteData : public engine::DataAsset {
 public:
  std::vector<const engine::Sprite*> spriteArray;
  static void Describe(engine::Describer<SpriteData>& d) { d.Field("spriteArray", &SpriteData::spriteArray); }
};

}  // namespace CorvatApp
