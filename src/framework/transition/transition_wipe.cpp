/*
 * Covers and uncovers the screen by scaling a mask: a cover shrinks it from its recorded scale to
 * 0, and an uncover grows it back. Start shows the root, places the mask at the centre chosen for
 * that direction, shows the screen image and then runs the tween. A completed move forgets its
 * centre, while pictures, mask sprite and colour last until they are changed again.
 */
#include "framework/transition/transition_wipe.h"

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/screen_point.h"

namespace CorvatApp {

void TransitionWipe::Prepare() {
  if (prepared) return;
  prepared = true;
  // Recorded once, before a tween touches the mask, because after a cover the scale would read 0.
  // The x value alone is enough, as the wipe scales x and y evenly.
  if (auto* m = mask.Get()) scaleOrigin = m->LocalScale().x;
  if (auto* img = screenImage.Get()) imageColorOrigin = img->color;
}

void TransitionWipe::OnStart() {
  Prepare();
  if (moved) return;
  finished = true;
  if (auto* root = TransitionRoot()) root->SetActive(false);
  if (auto* img = screenImage.Get()) img->Object().SetActive(false);
}

void TransitionWipe::StartIn(float duration, std::function<void()> done) {
  Start(Mode::In, duration, std::move(done));
}

void TransitionWipe::StartOut(float duration, std::function<void()> done) {
  Start(Mode::Out, duration, std::move(done));
}

void TransitionWipe::Start(Mode m, float duration, std::function<void()> done) {
  Prepare();
  std::function<void()> cut = BeginMove(std::move(done));
  moved = true;
  engine::SceneObject* root = TransitionRoot();
  if (root && !root->ActiveSelf()) {
    root->SetActive(true);
    // A root that was hidden has not been laid out for the present screen; a
    // centre is a screen point, so the canvas is laid out before it is placed.
    if (auto* ui = engine::ui::UiSystem::Current()) ui->Layout();
  }
  // Placed while the root is active and laid out. With no centre chosen, the mask stays where the
  // last wipe put it.
  if (m == Mode::In && isSetCentarWipeIn) SetWipeCentarPosition(centarWipeIn);
  if (m == Mode::Out && isSetCentarWipeOut) SetWipeCentarPosition(centarWipeOut);
  // One default serves both directions here, unlike the fade.
  if (duration <= 0) duration = defaultDuration;
  finished = false;
  mode = m;
  if (auto* img = screenImage.Get()) {
    // Until an area is chosen the cover shows the first picture, not a bare colour.
    if (!img->texture) ReplaceScreenImageSprites(0);
    img->Object().SetActive(true);
  }
  auto finish = [this, m] {
    finished = true;
    if (auto done = TakeDone()) done();
    // Each direction clears its own centre, so a centre set for the uncover while the cover still
    // runs survives the end of the cover.
    if (m == Mode::Out) {
      centarWipeOut = {0, 0};
      isSetCentarWipeOut = false;
    } else {
      if (auto* root = TransitionRoot()) root->SetActive(false);
      if (auto* img = screenImage.Get()) img->Object().SetActive(false);
      centarWipeIn = {0, 0};
      isSetCentarWipeIn = false;
    }
  };
  engine::SceneObject* maskObject = mask.Get();
  if (!maskObject) {
    // Nothing to animate: the move ends at once, so no caller waits for ever.
    finish();
    if (cut) cut();
    return;
  }
  // With a scaleOrigin of 1, a cover runs from 1 to 0 and an uncover from 0 to 1. Setting the
  // start value outright keeps a half-finished earlier move from showing through.
  float s = m == Mode::Out ? scaleOrigin : 0.0f;
  maskObject->SetLocalScale(engine::Vec3(s, s, 1));
  // The tween's functions test this reference at each use, since the mask may be gone before the
  // tween ends.
  engine::Ref<engine::SceneObject> ref = maskObject;
  engine::tween::Tween t = engine::tween::To(
      this, [ref] { return ref ? ref.Get()->LocalScale().x : 0.0f; },
      [ref](float v) {
        if (auto* o = ref.Get()) o->SetLocalScale(engine::Vec3(v, v, 1));
      },
      m == Mode::Out ? 0.0f : scaleOrigin, duration);
  // Unscaled, so the wipe also runs while the game clock stands at 0.
  t.SetEase(easeType).SetUnscaled().OnComplete(std::move(finish));
  SetMove(t);
  // Held back until the new tween is registered, so a move started from this callback replaces it
  // rather than being replaced.
  if (cut) cut();
}

void TransitionWipe::SetColor(engine::Color color) {
  if (auto* img = screenImage.Get()) img->color = engine::Color{color.r, color.g, color.b, 1};
}

void TransitionWipe::ResetColor() {
  if (auto* img = screenImage.Get()) img->color = imageColorOrigin;
}

void TransitionWipe::ReplaceScreenImageSprites(int spriteIdx) {
  auto* img = screenImage.Get();
  // An index outside the list keeps the present picture, as does an empty slot below.
  if (!img || spriteIdx < 0 || spriteIdx >= static_cast<int>(screenImageSprites.size())) return;
  // The raw image shows the sprite's part of its atlas page.
  const engine::Sprite* sprite = screenImageSprites[static_cast<std::size_t>(spriteIdx)];
  if (!sprite) return;
  img->texture = sprite->Texture();
  // The sprite's uv holds two opposite corners, while uvRect holds an offset and a size with the
  // vertical axis flipped. A uv of (0.25, 0.125, 0.5, 0.625) gives (0.25, 0.375, 0.25, 0.5).
  img->uvRect = engine::Vec4(sprite->uv.x, 1 - sprite->uv.w, sprite->uv.z - sprite->uv.x, sprite->uv.w - sprite->uv.y);
}

void TransitionWipe::ReplaceMaskImageSprites(int maskIdx) {
  auto* img = maskImage.Get();
  if (!img || maskIdx < 0 || maskIdx >= static_cast<int>(maskImageSprites.size())) return;
  img->sprite = maskImageSprites[static_cast<std::size_t>(maskIdx)];
}

// The flag, not the value, marks a centre as chosen, so (0, 0) is a usable screen point.
void TransitionWipe::SetNextWipeInCentar(engine::Vec2 pos) {
  centarWipeIn = pos;
  isSetCentarWipeIn = true;
}

void TransitionWipe::SetNextWipeOutCentar(engine::Vec2 pos) {
  centarWipeOut = pos;
  isSetCentarWipeOut = true;
}

void TransitionWipe::SetWipeCentarPosition(engine::Vec2 pos) {
  engine::SceneObject* m = mask.Get();
  if (!m) return;
  engine::SceneObject* parent = m->Parent();
  auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  std::optional<engine::Vec2> local = parentRect ? ScreenToLocalPoint(*parentRect, pos) : std::nullopt;
  // Without a parent rectangle or a converted point, pos is used as a local position unchanged.
  if (!local) local = pos;
  // Layout places a rectangle from its anchored position, so that is what moves.
  if (auto* rect = m->GetComponent<engine::ui::RectTransform>()) {
    engine::Vec3 now = m->LocalPosition();
    // The anchored position shifts by the distance the mask moves: from (30, 20) to (100, 50) it
    // gains (70, 30), whatever its anchors are.
    rect->anchoredPosition += *local - engine::Vec2(now.x, now.y);
  }
  // Set directly as well, so the mask is in place before the next layout and a second call
  // measures from the right spot. Its depth is kept.
  m->SetLocalPosition(engine::Vec3(local->x, local->y, m->LocalPosition().z));
}

void TransitionWipe::Describe(engine::Describer<TransitionWipe>& d) {
  TransitionBase::Describe(d);
  d.Field("mask", &TransitionWipe::mask);
  d.Field("maskImage", &TransitionWipe::maskImage);
  d.Field("screenImage", &TransitionWipe::screenImage);
  d.Field("screenImageSprites", &TransitionWipe::screenImageSprites);
  d.Field("maskImageSprites", &TransitionWipe::maskImageSprites);
  d.Field("easeType", &TransitionWipe::easeType);
  d.Operation("ReplaceScreenImageSprites", &TransitionWipe::ReplaceScreenImageSprites);
  d.Operation("ReplaceMaskImageSprites", &TransitionWipe::ReplaceMaskImageSprites);
}

}  // namespace CorvatApp
