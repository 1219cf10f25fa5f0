// The input lines: fingers, keys, pads and widgets tapped by name, put in at
// the platform layer as a device would; and the way from the title to the
// slot screen.

#include "runner.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/input/devices.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/menus/slots/save_data_select_view.h"

namespace playtest {

engine::input::VirtualPad& Runner::PadAt(std::size_t index) {
  bool added = false;
  while (pads_.size() <= index) {
    pads_.push_back(std::make_unique<engine::input::VirtualPad>("Playtest Pad " + std::to_string(pads_.size())));
    added = true;
  }
  // The platform reports a new pad at the next frame.
  if (added) StepFrames(1);
  return *pads_[index];
}

std::optional<engine::Vec2> Runner::WidgetTarget(const std::string& name) const {
  // The widget must be active, interactable and the topmost thing under its centre.
  engine::World& world = game_->Engine().GetWorld();
  std::vector<engine::ui::RectTransform*> rects = world.FindObjectsOfType<engine::ui::RectTransform>();
  // A NAME with slashes names the end of the widget's path: Guide/Plate/Next.
  auto named = [&name](engine::SceneObject& o) {
    std::size_t end = name.size();
    for (engine::SceneObject* at = &o; at; at = at->Parent()) {
      const std::size_t slash = name.rfind('/', end == 0 ? 0 : end - 1);
      const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
      if (name.compare(start, end - start, at->Name()) != 0) return false;
      if (slash == std::string::npos) return true;
      end = slash;
    }
    return false;
  };
  for (engine::ui::RectTransform* rt : rects) {
    if (!named(rt->Object())) continue;
    if (std::optional<engine::Vec2> c = CenterIfTappable(rt->Object())) return c;
  }
  return std::nullopt;
}

// The input lines, put in at the platform layer as a device would. True when
// the line was one of them and passed; a failure is left in `failure`.
bool Runner::Input(const std::vector<std::string>& w, std::string& failure) {
  namespace in = engine::input;
  const std::string& cmd = w[0];
  auto args = [&](std::size_t n, const char* usage) {
    if (w.size() == n + 1) return true;
    failure = std::string("usage: ") + usage;
    return false;
  };
  auto number = [&](const std::string& text, double& out) { return ParseNumber(text, out, failure); };
  auto point = [&](std::size_t at, engine::Vec2& p) {
    double x = 0, y = 0;
    if (!number(w[at], x) || !number(w[at + 1], y)) return false;
    p = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  };
  auto finger = [&](int& f) {
    double v = 0;
    if (!number(w[1], v)) return false;
    f = static_cast<int>(v);
    return true;
  };
  engine::Vec2 p;
  int f = 0;
  if (cmd == "down" || cmd == "move") {
    if (!args(3, "down|move F X Y") || !finger(f) || !point(2, p)) return false;
    cmd == "down" ? in::inject::FingerDown(f, p) : in::inject::FingerMove(f, p);
    StepFrames(1);
    return true;
  }
  if (cmd == "up") {
    if (!args(1, "up F") || !finger(f)) return false;
    in::inject::FingerUp(f);
    StepFrames(1);
    return true;
  }
  if (cmd == "tap" && w.size() == 2) {
    // tap NAME: the centre of the visible widget of that name, once it takes input.
    std::optional<engine::Vec2> at;
    for (int i = 0; i < kUntilLimitFrames && !(at = WidgetTarget(w[1])); ++i)
      StepFrames(1);
    if (!at) {
      failure = "no visible widget named '" + w[1] + "' took input within 600 s of game time";
      return false;
    }
    TapPixels(*at);
    return true;
  }
  if (cmd == "tap") {
    if (!args(2, "tap X Y") || !point(1, p)) return false;
    TapPixels(p * ScreenSize());
    return true;
  }
  if (cmd == "key") {
    if (!args(1, "key NAME")) return false;
    if (!in::inject::Key(w[1], true)) {
      failure = "no key is named '" + w[1] + "'";
      return false;
    }
    StepFrames(1);
    in::inject::Key(w[1], false);
    StepFrames(1);
    return true;
  }
  if (cmd == "pad" || cmd == "plug" || cmd == "unplug") {
    bool press = cmd == "pad";
    if (!args(press ? 2 : 1, press ? "pad P BUTTON" : "plug|unplug P")) return false;
    double v = 0;
    if (!number(w[1], v)) return false;
    if (v < 0 || v > 15) {
      failure = "pads are numbered 0 to 15";
      return false;
    }
    auto index = static_cast<std::size_t>(v);
    in::VirtualPad& pad = PadAt(index);
    if (cmd == "plug") {
      pad.Plug();
    } else if (cmd == "unplug") {
      pad.Unplug();
    } else {
      if (!pad.Plugged()) {
        failure = "pad " + w[1] + " is unplugged";
        return false;
      }
      if (!pad.SetButton(w[2], true)) {
        failure = "pads have no button '" + w[2] + "'";
        return false;
      }
      StepFrames(1);
      pad.SetButton(w[2], false);
    }
    StepFrames(1);
    return true;
  }
  return false;
}

bool Runner::SlotScreenTakesInput() const {
  engine::World& world = game_->Engine().GetWorld();
  for (auto* view : world.FindObjectsOfType<CorvatApp::SaveDataSelectView>()) {
    if (view->IsEnableControl()) return true;
  }
  return false;
}

// From the title: the return key until the slot screen is up and takes input.
bool Runner::Start(std::string& failure) {
  namespace in = engine::input;
  for (int i = 0; i < kUntilLimitFrames; i += 2) {
    if (SlotScreenTakesInput()) return true;
    engine::World& w = game_->Engine().GetWorld();
    const bool onTitle = w.ActiveScene() && w.ActiveScene()->Name() == "Title";
    if (onTitle && Settled("Title")) {
      in::inject::Key("Return", true);
      StepFrames(1);
      in::inject::Key("Return", false);
      StepFrames(1);
    } else {
      StepFrames(2);
    }
  }
  failure = "the slot screen did not take input within 600 s of game time";
  return false;
}

}  // namespace playtest
