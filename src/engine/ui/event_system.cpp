/*
 * Routes each pointer sample to handler interfaces on scene objects, tracks one selected object,
 * and gives canvases the rects that hit tests read. Layout walks each screen canvas parent first
 * and stores a screen rect on every rect transform it reaches; RaycastUi later tests points
 * against those stored rects, so hits reflect the last layout run. Process handles pointers first
 * and navigation second. For a pointer, the object hit is the start of an upward search for a
 * handler, and what was entered, pressed or dragged is kept per pointer id between frames.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

// Neither pointer owns its object. The first event system enabled takes its slot, whereas the
// newest UiSystem replaces the one before.
EventSystem* current = nullptr;
UiSystem* currentSystem = nullptr;

// The object whose components would take an event of kind H, from `start` up.
template <class H>
SceneObject* HandlerOf(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->Parent()) {
    for (auto& c : o->Components()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
  }
  return nullptr;
}

// Calls every active component of kind H on this one object without climbing to parents; HandlerOf
// does the climbing. The index and size are read afresh each round, so a handler that adds a
// component does not leave a stale iterator.
template <class H, class F>
void ExecuteOn(SceneObject* o, F f) {
  if (!o) return;
  for (std::size_t i = 0; i < o->Components().size(); ++i) {
    Component* c = o->Components()[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) f(*h);
  }
}

// Rects that do not meet give zero size, never a negative one: spans 0 to 10 and 20 to 30 give x0
// = 20, x1 = 10 and width 0.
UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return UiRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Visits parents before children and siblings in order, overwriting `hit` each time, so the last
// match wins: a child beats its parent and a later sibling an earlier one. `clip` is passed by
// value, so a mask narrows its own object and descendants but not its siblings.
void WalkHits(SceneObject& o, Vec2 point, UiRect clip, bool top, SceneObject*& hit) {
  if (!o.ActiveInHierarchy()) return;
  if (!top) {
    if (auto* nested = o.GetComponent<Canvas>(); nested && nested->overrideSorting) return;
  }
  auto* rt = o.GetComponent<RectTransform>();
  for (auto& c : o.Components()) {
    // Returning here drops the whole subtree, so children cannot take hits under a group that lets
    // raycasts through.
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled() && !g->blocksRaycasts) return;
  }
  if (auto* mask = o.GetComponent<Mask>(); rt && mask && mask->Enabled()) clip = Intersect(clip, rt->ScreenRect());
  if (rt) {
    for (auto& c : o.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->IsActiveAndEnabled() && g->raycastTarget && rt->ScreenRect().Contains(point) &&
          clip.Contains(point)) {
        hit = &o;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    WalkHits(o.Child(i), point, clip, false, hit);
}

// The parent's size must be settled before its children are applied, hence the top-down order. An
// object without a rect transform hands its parent's size and pivot on unchanged.
void LayoutTree(SceneObject& o, Vec2 parentSize, Vec2 parentPivot, bool root) {
  if (!o.ActiveInHierarchy()) return;
  auto* rt = o.GetComponent<RectTransform>();
  if (rt) {
    if (!root) rt->Apply(parentSize, parentPivot);
    if (auto* layout = o.GetComponent<VerticalLayoutGroup>(); layout && layout->Enabled()) {
      layout->Arrange(*rt);
      // Arrange may have changed the height, so the rect is resolved again before the screen rect
      // and children use it.
      if (!root && layout->fitHeight) rt->Apply(parentSize, parentPivot);
    }
    const UiRect& r = rt->Rect();
    Vec3 a = o.TransformPoint(Vec3(r.x, r.y, 0));
    Vec3 b = o.TransformPoint(Vec3(r.x + r.width, r.y + r.height, 0));
    // The minimum and absolute difference keep the size positive when a negative scale swaps the
    // corners: x of 100 and 40 gives x 40, width 60.
    rt->SetScreenRect(UiRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  }
  Vec2 size = rt ? rt->Size() : parentSize;
  Vec2 pivot = rt ? rt->pivot : parentPivot;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    LayoutTree(o.Child(i), size, pivot, false);
}

}  // namespace

// ---- event system ------------------------------------------------------------

void EventSystem::Describe(Describer<EventSystem>& d) {
  d.Field("firstSelected", &EventSystem::firstSelected);
  d.Field("dragThreshold", &EventSystem::dragThreshold);
}

EventSystem* EventSystem::Current() {
  return current;
}

void EventSystem::OnEnable() {
  if (!current) current = this;
}
void EventSystem::OnDisable() {
  if (current == this) current = nullptr;
}
void EventSystem::OnStart() {
  if (SceneObject* first = firstSelected.Get()) SetSelected(first);
}

void EventSystem::SetSelected(SceneObject* object) {
  // Selecting the same object again sends no events. Otherwise `selected_` changes before either
  // handler runs, so OnDeselect already sees the new selection; null just clears it.
  if (selected_.Get() == object) return;
  SceneObject* old = selected_.Get();
  selected_ = Ref<SceneObject>(object);
  ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteOn<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
  for (const PointerState& p : pointers_) {
    if (p.active && (pointerId < 0 || p.data.pointerId == pointerId) && p.data.pointerEnter) return true;
  }
  return false;
}

// States are kept after release and reused by id. The reference lasts only until another new id
// grows the vector.
EventSystem::PointerState& EventSystem::StateFor(int id) {
  for (PointerState& p : pointers_) {
    if (p.data.pointerId == id) return p;
  }
  PointerState& p = pointers_.emplace_back();
  p.data.pointerId = id;
  return p;
}

void EventSystem::Process(UiInputSource& input, float dpi) {
  samples_.clear();
  input.Pointers(samples_);
  for (const PointerSample& s : samples_)
    ProcessPointer(s, dpi);
  ProcessNavigation(input.Navigation());
}

void EventSystem::ProcessPointer(const PointerSample& s, float dpi) {
  PointerState& state = StateFor(s.id);
  PointerEventData& e = state.data;
  // Must come before the position is overwritten. A pointer that was not active starts at zero, so
  // a finger lifted at x 100 and landing at 500 reports no jump of 400.
  e.delta = state.active ? s.position - e.position : Vec2(0);
  e.position = s.position;
  e.scrollDelta = s.scroll;
  state.active = s.held || s.pressed || s.released;
  SceneObject* hit = RaycastUi(s.position);

  // Exit goes out while `pointerEnter` still names the old object. Both searches climb, so moving
  // between two children of one handler gives that parent an exit and then an enter.
  if (hit != e.pointerEnter.Get()) {
    ExecuteOn<IPointerExitHandler>(HandlerOf<IPointerExitHandler>(e.pointerEnter.Get()),
                                   [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    e.pointerEnter = Ref<SceneObject>(hit);
    ExecuteOn<IPointerEnterHandler>(HandlerOf<IPointerEnterHandler>(hit),
                                    [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }

  if (s.pressed) {
    navigationActive_ = false;
    e.pressPosition = s.position;
    e.eligibleForClick = true;
    e.dragging = false;
    SceneObject* down = HandlerOf<IPointerDownHandler>(hit);
    ExecuteOn<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // The press belongs to the nearest down handler, or failing that the nearest click handler.
    // The drag target is searched for separately, so it can be a different ancestor.
    SceneObject* press = down ? down : HandlerOf<IPointerClickHandler>(hit);
    e.pointerPress = Ref<SceneObject>(press);
    e.pointerDrag = Ref<SceneObject>(HandlerOf<IDragHandler>(hit));
    // Pressing on something that cannot be selected clears the selection.
    bool selectable = false;
    for (SceneObject* o = press; o && !selectable; o = nullptr)
      selectable = o->GetComponent<Selectable>() != nullptr;
    if (!selectable) SetSelected(nullptr);
  }

  // Grows with density but never shrinks below the setting: 10 becomes 20 pixels at 192 dpi and
  // stays 10 at 72.
  float threshold = dragThreshold * std::max(1.0f, dpi / 96.0f);
  if (s.held && !s.pressed && e.pointerDrag && !e.dragging && glm::length(s.position - e.pressPosition) >= threshold) {
    e.dragging = true;
    ExecuteOn<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    if (e.pointerPress.Get() != e.pointerDrag.Get()) {
      // A drag that belongs to something else (a scroll view under a button) cancels the press.
      ExecuteOn<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      e.pointerPress.Reset();
    }
  }
  // Also runs in the frame the drag begins, so that frame's movement is not lost.
  if (e.dragging && s.held && e.delta != Vec2(0)) {
    ExecuteOn<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
  }

  if (s.released) {
    SceneObject* press = e.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to be over the same click handler that took the press; sliding off
    // a button cancels it. Press and release in one sample still click, since both blocks run.
    if (e.eligibleForClick && press && HandlerOf<IPointerClickHandler>(hit) == press) {
      ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) ExecuteOn<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    // A finger that lifts leaves whatever it was over.
    ExecuteOn<IPointerExitHandler>(HandlerOf<IPointerExitHandler>(e.pointerEnter.Get()),
                                   [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    e.pointerEnter.Reset();
    state.active = false;
  }

  if (s.scroll != Vec2(0)) {
    ExecuteOn<IScrollHandler>(HandlerOf<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(e); });
  }
}

void EventSystem::ProcessNavigation(const NavigationSample& n) {
  // `other` alone passes this test, marks navigation as active, and stops at the next return.
  if (n.move == MoveDirection::None && !n.submit && !n.cancel && !n.other) return;
  navigationActive_ = true;
  if (n.move == MoveDirection::None && !n.submit && !n.cancel) return;
  SceneObject* selected = selected_.Get();
  // An inactive selection counts as none, so a move then picks a starting object instead of
  // moving; submit and cancel do nothing.
  if (selected && !selected->ActiveInHierarchy()) selected = nullptr;
  if (!selected) {
    if (n.move == MoveDirection::None) return;
    SceneObject* first = firstSelected.Get();
    if (!first || !first->ActiveInHierarchy()) {
      first = nullptr;
      for (Selectable* s : Selectable::All()) {
        if (s->IsInteractable()) {
          first = &s->Object();
          break;
        }
      }
    }
    SetSelected(first);
    return;
  }
  if (n.move != MoveDirection::None) ExecuteOn<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(n.move); });
  // `selected` was read before the move, so a submit in the same sample goes to the object
  // selected beforehand.
  if (n.submit) ExecuteOn<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); });
  if (n.cancel) ExecuteOn<ICancelHandler>(selected, [](ICancelHandler& h) { h.OnCancel(); });
}

// ---- raycasts and layout -------------------------------------------------------

SceneObject* RaycastUi(Vec2 point) {
  std::vector<Canvas*>& all = LiveCanvases();
  Canvas* bestCanvas = nullptr;
  SceneObject* best = nullptr;
  for (Canvas* c : all) {
    if (!c->IsRoot() || c->renderMode == RenderMode::WorldSpace) continue;
    // `bestCanvas` is set only on a hit, so an empty canvas of order 5 does not hide a hit in
    // order 0. On equal orders the later canvas in the list wins.
    if (bestCanvas && c->sortingOrder < bestCanvas->sortingOrder) continue;
    SceneObject* hit = nullptr;
    WalkHits(c->Object(), point, UiRect{-1e9f, -1e9f, 2e9f, 2e9f}, true, hit);
    if (hit && (!bestCanvas || c->sortingOrder >= bestCanvas->sortingOrder)) {
      bestCanvas = c;
      best = hit;
    }
  }
  return best;
}

UiSystem::UiSystem(std::function<Vec2()> screenSize, std::function<float()> dpi)
    : screenSize_(std::move(screenSize)), dpi_(std::move(dpi)) {
  currentSystem = this;
}

UiSystem::~UiSystem() {
  // A system that is gone is no one's current one.
  if (currentSystem == this) currentSystem = nullptr;
}

UiSystem* UiSystem::Current() {
  return currentSystem;
}

void UiSystem::Layout() {
  Vec2 screen = screenSize_();
  for (Canvas* c : LiveCanvases()) {
    if (!c->IsRoot() || c->renderMode == RenderMode::WorldSpace) continue;
    // A camera canvas covers its camera's part of the screen; without a camera, all of it.
    Vec2 origin(0), area = screen;
    if (c->renderMode == RenderMode::ScreenSpaceCamera) {
      if (auto* cam = dynamic_cast<Camera*>(c->worldCamera.Get()); cam && cam->IsActiveAndEnabled()) {
        const Vec4& v = cam->viewportRect;
        origin = Vec2(v.x, v.y) * screen;
        area = glm::max(Vec2(v.z, v.w) * screen, Vec2(0));
      }
    }
    auto* scaler = c->GetComponent<CanvasScaler>();
    float scale = scaler && scaler->Enabled() ? scaler->ScaleFor(area) : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negatives; the area is
    // divided by this below.
    if (!(scale > 0)) scale = 1;
    c->SetScaleFactor(scale);
    SceneObject& o = c->Object();
    Vec3 centre(origin.x + area.x / 2, origin.y + area.y / 2, 0);
    o.SetLocalPosition(centre);
    o.SetLocalScale(Vec3(scale, scale, 1));
    if (auto* rt = o.GetComponent<RectTransform>()) {
      rt->anchorMin = rt->anchorMax = Vec2(0.5f);
      rt->pivot = Vec2(0.5f);
      rt->anchoredPosition = Vec2(0);
      // Size in canvas units: an area of 1920 by 1080 at scale 2 becomes 960 by 540, which the
      // local scale brings back to the full area.
      rt->sizeDelta = area / scale;
      rt->Apply(Vec2(0), Vec2(0.5f));
      // Set again after Apply, so the canvas sits at the centre of its area whatever position
      // Apply worked out.
      o.SetLocalPosition(centre);
    }
    LayoutTree(o, area / scale, Vec2(0.5f), true);
  }
}

void UiSystem::Run(EnginePhase phase) {
  if (phase == EnginePhase::Input) {
    // Input is skipped when no event system is enabled or no source has been installed.
    if (EventSystem* es = EventSystem::Current(); es && input_) es->Process(*input_, dpi_());
  } else if (phase == EnginePhase::Layout) {
    Layout();
  }
}

}  // namespace engine::ui
