/*
 * Drives the look of mesh renderers through property blocks and the alpha of sprite renderers
 * through their colours. A fade tween changes only the colour stored in a MeshFader; the fader's
 * update then copies that colour into its block and hands the block to the renderer.
 * MeshFaderHolder starts the fades of several faders and joins their completion streams into one.
 * Renderers and faders are held by Ref, and one that is gone is skipped.
 */
#include "framework/presentation/renderer_helpers.h"

#include <memory>

#include "framework/extenstions.h"

namespace CorvatApp {

namespace rx = engine::rx;
using engine::tween::Tween;

void MeshFader::OnCreate() {
  // The id is looked up here and kept, so changing propertyName after creation does not redirect
  // the fader to another property.
  colorPropertyID = engine::ShaderProperty::ToId(propertyName);
  propBlock = engine::MaterialPropertyBlock();
  // The stored colour starts as all zeros, not as defaultColor, so an untouched fader writes
  // transparent black until a fade or a setter changes it.
  Apply();
}

void MeshFader::Apply() {
  propBlock.SetColor(colorPropertyID, color);
  if (auto* r = meshRenderer.Get()) r->SetPropertyBlock(propBlock);
}

rx::Observable<Tween> MeshFader::FadeToAsObservable(float to, float duration, engine::tween::Ease easeType) {
  ResetTween();
  engine::Color end = defaultColor;
  // `to` scales the default alpha and is not an alpha itself: with the default 0.5, a `to` of 0.5
  // ends at 0.25 and a `to` of 1 ends at 0.5. Red, green and blue also move to the default.
  end.a = defaultColor.a * to;
  // The tween's callbacks hold a Ref instead of the raw pointer, so a step that runs after the
  // fader is gone reads a blank colour and writes nothing.
  engine::Ref<MeshFader> self = this;
  tweener = engine::tween::To(
                this, [self] { return self ? self.Get()->color : engine::Color{}; },
                [self](engine::Color c) {
                  if (auto* f = self.Get()) f->color = c;
                },
                end, duration)
                .SetEase(easeType);
  return TweenObservableExtensions::OnCompleteAsObservable(tweener);
}

void MeshFader::ResetTween() {
  // Killing with false leaves the colour where the fade had brought it. A new fade therefore
  // continues from the visible colour without a jump.
  if (tweener.IsActive()) tweener.Kill(false);
  tweener = Tween();
}

void MeshFader::Describe(engine::Describer<MeshFader>& d) {
  d.Field("meshRenderer", &MeshFader::meshRenderer);
  d.Field("propertyName", &MeshFader::propertyName);
  d.Field("defaultColor", &MeshFader::defaultColor);
  d.Operation("SetAlpha", &MeshFader::SetAlpha);
  d.Operation("ResetTween", &MeshFader::ResetTween);
}

rx::Observable<std::vector<Tween>> MeshFaderHolder::FadeToAsObservable(float to, float duration,
                                                                       engine::tween::Ease easeType) {
  // The fades are created here, at the call, and not when someone subscribes. A fader that is gone
  // adds no stream, so the join does not wait for it.
  std::vector<rx::Observable<Tween>> streams;
  for (const auto& r : faders) {
    if (MeshFader* f = r.Get()) streams.push_back(f->FadeToAsObservable(to, duration, easeType));
  }
  return rx::Observable<std::vector<Tween>>([streams](const rx::ObserverPtr<std::vector<Tween>>& down) {
    struct Join {
      std::vector<Tween> tweens;
      std::size_t left = 0;
      std::vector<rx::Subscription> subs;
    };
    auto join = std::make_shared<Join>();
    // The count is set before any subscription, so a stream that emits while being subscribed
    // cannot end the join early. With three faders of which one is gone it starts at 2, and the
    // second completion delivers.
    join->left = streams.size();
    if (join->left == 0) {
      rx::Deliver(down, std::vector<Tween>{});
      rx::DeliverCompleted(down);
      return rx::DisposablePtr();
    }
    for (const auto& s : streams) {
      // The join owns the subscriptions and their callbacks, so a strong pointer here would form a
      // cycle that keeps all of them alive.
      std::weak_ptr<Join> weak = join;
      join->subs.push_back(s.First().Subscribe([weak, down](const Tween& t) {
        auto j = weak.lock();
        if (!j) return;
        // Tweens are collected in the order they finish, which need not be the order of `faders`.
        j->tweens.push_back(t);
        if (--j->left > 0) return;
        rx::Deliver(down, j->tweens);
        rx::DeliverCompleted(down);
      }));
    }
    // Once subscribing is over, this holder is the join's owner. Disposing it drops the
    // subscriptions and the join, after which a late callback fails its lock and returns.
    struct Holder final : rx::Disposable {
      std::shared_ptr<Join> join;
      void Dispose() override {
        if (join) join->subs.clear();
        join.reset();
      }
      bool Finished() const override { return !join; }
    };
    auto h = std::make_shared<Holder>();
    h->join = join;
    return rx::DisposablePtr(h);
  });
}

void MeshFaderHolder::SetAlpha(float a) {
  for (const auto& r : faders) {
    if (MeshFader* f = r.Get()) f->SetAlpha(a);
  }
}

void MeshFaderHolder::Describe(engine::Describer<MeshFaderHolder>& d) {
  d.Field("faders", &MeshFaderHolder::faders);
  d.Operation("SetAlpha", &MeshFaderHolder::SetAlpha);
}

void MeshTextureChanger::OnCreate() {
  texturePropertyID = engine::ShaderProperty::ToId(texturePropertyName);
  propBlock = engine::MaterialPropertyBlock();
  ChangeDefaultTexture();
}

void MeshTextureChanger::ChangeTexture(const engine::Sprite* tex) {
  // Zero means the id has not been looked up yet, which lets ChangeTexture work before OnCreate
  // has run.
  if (texturePropertyID == 0) texturePropertyID = engine::ShaderProperty::ToId(texturePropertyName);
  propBlock.SetTexture(texturePropertyID, tex);
  if (auto* r = meshRenderer.Get()) r->SetPropertyBlock(propBlock);
}

void MeshTextureChanger::ChangeDefaultTexture() {
  // Without an authored texture nothing is pushed to the renderer, which goes on showing what its
  // material gives it.
  if (texture) ChangeTexture(texture);
}

void MeshTextureChanger::SetSharedMaterial(const engine::Material* mat) {
  if (auto* r = meshRenderer.Get()) r->SetSharedMaterial(mat);
}

void MeshTextureChanger::Describe(engine::Describer<MeshTextureChanger>& d) {
  d.Field("meshRenderer", &MeshTextureChanger::meshRenderer);
  d.Field("texturePropertyName", &MeshTextureChanger::texturePropertyName);
  d.Field("texture", &MeshTextureChanger::texture);
  d.Operation("ChangeDefaultTexture", &MeshTextureChanger::ChangeDefaultTexture);
}

void SpriteAlphaController::SetAlpha(float a) {
  for (const auto& r : renderers) {
    if (engine::SpriteRenderer* s = r.Get()) {
      // The colour is read back from each renderer so that differently tinted sprites keep their
      // tints: (1, 0, 0, 1) becomes (1, 0, 0, 0.5) under ToTranslucent.
      engine::Color c = s->GetColor();
      c.a = a;
      s->SetColor(c);
    }
  }
  currentAlpha = a;
}

void SpriteAlphaController::SetColor(const engine::Color& c) {
  for (const auto& r : renderers) {
    if (engine::SpriteRenderer* s = r.Get()) s->SetColor(c);
  }
}

void SpriteAlphaController::Describe(engine::Describer<SpriteAlphaController>& d) {
  d.Field("renderers", &SpriteAlphaController::renderers);
  d.Operation("SetAlpha", &SpriteAlphaController::SetAlpha);
  d.Operation("ToOpaque", &SpriteAlphaController::ToOpaque);
  d.Operation("ToTranslucent", &SpriteAlphaController::ToTranslucent);
}

}  // namespace CorvatApp
