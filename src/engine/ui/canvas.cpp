/*
 * Keeps the list of enabled canvases and answers two questions for the code that draws them: which
 * canvases start a tree of their own, and what the groups on an object and above it allow. The
 * scaler's method only computes a scale from a screen size and stores nothing. The Describe
 * methods bind field names to members.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine::ui {

void Canvas::Describe(Describer<Canvas>& d) {
  d.Field("renderMode", &Canvas::renderMode);
  d.Field("worldCamera", &Canvas::worldCamera);
  d.Field("planeDistance", &Canvas::planeDistance);
  d.Field("sortingOrder", &Canvas::sortingOrder);
  d.Field("overrideSorting", &Canvas::overrideSorting);
}

std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Canvas::OnEnable() {
  LiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
  auto& c = LiveCanvases();
  // The relative order of the remaining canvases is kept, which matters because drawing breaks
  // ties in sortingOrder by this order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool Canvas::IsRoot() const {
  if (overrideSorting) return true;
  for (SceneObject* p = Object().Parent(); p; p = p->Parent()) {
    if (p->GetComponent<Canvas>()) return false;
  }
  return true;
}

void CanvasScaler::Describe(Describer<CanvasScaler>& d) {
  d.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  d.Field("referenceResolution", &CanvasScaler::referenceResolution);
  d.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  d.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    return scaleFactor;
  }
  // On a 3840 x 1080 screen with a 1920 x 1080 reference, logW is 1 and logH is 0. A match of 0.5
  // blends them to 0.5, so the scale is 2^0.5, about 1.41.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float blend = logW + (logH - logW) * matchWidthOrHeight;
  return std::pow(2.0f, blend);
}

void CanvasGroup::Describe(Describer<CanvasGroup>& d) {
  d.Field("alpha", &CanvasGroup::alpha);
  d.Field("interactable", &CanvasGroup::interactable);
  d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  d.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState GroupStateOf(const SceneObject& object) {
  GroupState s;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (auto& c : o->Components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->Enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The flag takes effect only after the whole object is read, so its other groups still
      // count; just the parents are left out.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine::ui
