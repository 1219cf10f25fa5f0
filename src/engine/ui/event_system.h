#pragma once
// The event system: turns pointers into enter, exit, down, up, click, drag
// and scroll events on the topmost graphic under them, keeps the selected
// object, and moves the selection with keys and pads. It remembers whether
// keys or pads were used last, so that focus shows only then.

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events.h"

namespace engine::ui {

class Canvas;

// One pointer as the input layer reports it this frame (pixels from the bottom left).
struct PointerSample {
  int id = 0;
  Vec2 position{0};
  bool pressed = false;   // went down this frame
  bool released = false;  // went up (or was cancelled) this frame
  bool held = false;
  Vec2 scroll{0};
};

struct NavigationSample {
  MoveDirection move = MoveDirection::None;
  bool submit = false;
  bool cancel = false;
  // Another menu key or pad button went down, one the menus act on themselves
  // (left and right, decide, back): it moves nothing here but shows the focus.
  bool other = false;
};

// Where the event system reads its input; the input layer installs one.
class UiInputSource {
 public:
  virtual ~UiInputSource() = default;
  virtual void Pointers(std::vector<PointerSample>& out) = 0;
  virtual NavigationSample Navigation() = 0;
};

class EventSystem : public Component {
 public:
  Ref<SceneObject> firstSelected;
  float dragThreshold = 10;  // pixels at 96 dots per inch

  static EventSystem* Current();
  SceneObject* CurrentSelected() const { return selected_.Get(); }
  void SetSelected(SceneObject* object);
  bool IsPointerOverObject(int pointerId = -1) const;
  // Keys or pads were used for the menus since the last pointer press.
  bool NavigationActive() const { return navigationActive_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  // Runs the frame's input; called by the user-interface system.
  void Process(UiInputSource& input, float dpi);

  static void Describe(Describer<EventSystem>& d);

 private:
  struct PointerState {
    PointerEventData data;
    bool active = false;
  };
  PointerState& StateFor(int id);
  void ProcessPointer(const PointerSample& s, float dpi);
  void ProcessNavigation(const NavigationSample& n);

  Ref<SceneObject> selected_;
  std::vector<PointerState> pointers_;
  std::vector<PointerSample> samples_;
  bool navigationActive_ = false;
};

// The topmost raycast-target graphic's object under a screen point, in all
// canvases, or null.
SceneObject* RaycastUi(Vec2 screenPoint);

// Lays out canvases and runs the event system each frame.
class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(
      std::function<Vec2()> screenSize, std::function<float()> dpi = [] { return 96.0f; });
  ~UiSystem() override;
  void Run(EnginePhase phase) override;
  void SetInput(UiInputSource* input) { input_ = input; }
  Vec2 ScreenSize() const { return screenSize_(); }
  static UiSystem* Current();

  // Lays out every canvas now (also done each frame in the layout phase).
  void Layout();

 private:
  std::function<Vec2()> screenSize_;
  std::function<float()> dpi_;
  UiInputSource* input_ = nullptr;
};

}  // namespace engine::ui

#include "engine/ui/events_impl.h"
