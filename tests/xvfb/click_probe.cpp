// A window with one menu-like canvas and a button, for the test that clicks it
// through a real X server. It prints "ready" once it has drawn, "clicked" and
// exits 0 when the button is clicked, and exits 1 after ten seconds without.
//
//   click_probe [--shot FILE] [--debug-gui]
// With --shot it draws a few frames, writes them as a PNG and prints the
// canvas's draw calls and quads.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_bridge.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf";

// Makes an object with a RectTransform. The position and size are set on that transform, so they
// count relative to the parent.
SceneObject& Rect(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
  SceneObject& o = SceneObject::Create(name, parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

// The parent must already have a RectTransform, as anything made by Rect does, because its size is
// read here without a check. The label takes that whole size, which puts the centred text in the
// middle of the parent. Only the font's address is kept, so the asset has to live as long as the
// text is drawn; main holds it through the whole loop.
Text& Label(SceneObject& parent, const text::FontAsset& font, const char* s, float size) {
  SceneObject& o = Rect("Label", &parent, {0, 0}, parent.GetComponent<RectTransform>()->sizeDelta);
  auto& t = o.AddComponent<Text>();
  t.font = &font;
  t.text = s;
  t.fontSize = size;
  t.horizontal = text::HorizontalAlign::Center;
  t.vertical = text::VerticalAlign::Middle;
  t.outline = true;
  // Keeps the text out of pointer hits, so a click on the word goes to the image behind it.
  t.raycastTarget = false;
  return t;
}

// The probe's debug window, shown between the frame's start and its drawing.
class ProbeWindow final : public EngineSystem {
 public:
  explicit ProbeWindow(bool& clicked) : clicked_(clicked) {}
  // The engine calls this with a phase, and only Layout builds the window. End is called whatever
  // Begin returned, so the two stay paired.
  void Run(EnginePhase phase) override {
    if (phase != EnginePhase::Layout) return;
    if (debuggui::Begin("Probe")) {
      debuggui::Label("デバッグ表示: click the button");
      // This works on main's own flag, the same one that ends the loop there.
      debuggui::Toggle("clicked", clicked_);
      debuggui::Slider("fill", fill, 0, 1);
    }
    debuggui::End();
  }
  // The slider has this value to itself. The gauge on the canvas keeps a separate fillAmount that
  // starts at the same 0.65.
  float fill = 0.65f;

 private:
  bool& clicked_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string shot;
  bool debugGui = false;
  for (int i = 1; i < argc; ++i) {
    // The bound check protects the read of the next argument. A --shot in last place is ignored,
    // as is any unknown option.
    if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
      shot = argv[++i];
    else if (!std::strcmp(argv[i], "--debug-gui"))
      debugGui = true;
  }
  Engine engine;
  input::InputSystem::Current();
  InstallUi();
  CanvasRenderer::Shared();
  auto& display = engine.AddSystem(std::make_unique<Display>(DisplayOptions{"click probe", 1280, 720, false}));
  if (debugGui) engine.AddSystem(std::make_unique<debuggui::DebugGuiHost>());

  text::FontAsset font;
  text::FontLibrary::Current().Set(font, text::Font::FromFile(kFont));

  SceneObject::Create("EventSystem").AddComponent<EventSystem>();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();

  // A paper panel on a wooden frame, a title, a gauge and the button.
  SceneObject& frame = Rect("Frame", &canvas, {0, 0}, {1000, 760});
  frame.AddComponent<Image>().color = Color::FromHex(0x8a5a32ff);
  SceneObject& panel = Rect("Panel", &frame, {0, 0}, {960, 720});
  panel.AddComponent<Image>().color = Color::FromHex(0xfbefd5ff);
  SceneObject& title = Rect("Title", &panel, {0, 250}, {900, 120});
  Label(title, font, "Sproutling Fields", 84).color = Color::FromHex(0xffd45eff);
  SceneObject& gauge = Rect("Gauge", &panel, {0, 100}, {700, 60});
  gauge.AddComponent<Image>().color = Color::FromHex(0x4a2c1aff);
  // Smaller than the gauge by 20 and 16, which leaves a dark rim of 10 at the sides and 8 above
  // and below. At 0.65 the fill covers 442 of its 680 units.
  SceneObject& fill = Rect("Fill", &gauge, {0, 0}, {680, 44});
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.color = Color::FromHex(0x7cc24bff);
  fillImage.type = ImageType::Filled;
  fillImage.fillMethod = FillMethod::Horizontal;
  fillImage.fillAmount = 0.65f;
  SceneObject& clock = Rect("Clock", &panel, {330, 100}, {90, 90});
  auto& clockImage = clock.AddComponent<Image>();
  clockImage.color = Color::FromHex(0xf08c3cff);
  clockImage.type = ImageType::Filled;
  clockImage.fillMethod = FillMethod::Radial360;
  clockImage.fillOrigin = 2;
  // Seven tenths of the full circle, so a sector of 252 degrees is drawn.
  clockImage.fillAmount = 0.7f;
  SceneObject& buttonObject = Rect("OK", &panel, {0, -150}, {420, 150});
  auto& buttonImage = buttonObject.AddComponent<Image>();
  buttonImage.color = Color::FromHex(0x6bbf4aff);
  auto& button = buttonObject.AddComponent<Button>();
  button.targetGraphic = Ref<Graphic>(&buttonImage);
  Label(buttonObject, font, "OK", 72).color = Color::FromHex(0xffffffff);

  bool clicked = false;
  // The handler only sets the flag. The loop sees it when its condition is next tested, after the
  // rest of that pass has run.
  auto subscription = button.OnClickAsObservable().Subscribe([&] { clicked = true; });
  if (debugGui) {
    debuggui::SetFontSize(26);
    engine.AddSystem(std::make_unique<ProbeWindow>(clicked));
  }

  constexpr double kFrame = 1.0 / 60;
  double start = PlatformSeconds(), last = start;
  bool announced = false;
  // Ends on a click or when the window is closed; the exit code below tells the two apart.
  for (int frame = 0; !clicked && !display.QuitRequested(); ++frame) {
    double now = PlatformSeconds();
    engine.Step(static_cast<float>(now - last), now);
    last = now;
    // By the sixth step the canvas has been through several frames. This branch ends the program,
    // so a shot run does not wait for a click.
    if (!shot.empty() && frame == 5) {
      Renderer& r = display.GetRenderer();
      // Draws once more right before the read, so that the pixels and the draw call count come
      // from the same frame.
      r.Render();
      std::vector<std::uint8_t> px;
      // Nothing is written when the pixels cannot be read. The counts are printed either way, and
      // the exit code carries the result.
      bool ok = r.ReadPixels(px) && WritePng(shot, Screen::Width(), Screen::Height(), px);
      std::printf("canvas: %zu quads in %zu batches; frame: %d draw calls\n", CanvasRenderer::Shared().LastQuadCount(),
                  CanvasRenderer::Shared().LastBatchCount(), r.Stats().drawCalls);
      return ok ? 0 : 1;
    }
    if (!announced && frame == 3) {
      announced = true;
      std::printf("ready\n");
      // Output to a pipe is held back in a buffer, so without the flush a script waiting for
      // "ready" would not see it in time to click.
      std::fflush(stdout);
    }
    // Real time since just before the first step, not a number of frames. A click that lands in
    // the pass that crosses ten seconds comes too late, because this return precedes the loop's
    // condition.
    if (now - start > 10) {
      std::printf("no click arrived\n");
      return 1;
    }
    // Sleeps only for what the step left of the frame: after 4 ms of work, about 12.7 ms.
    PlatformSleep(kFrame - (PlatformSeconds() - now));
  }
  std::printf(clicked ? "clicked\n" : "closed\n");
  return clicked ? 0 : 1;
}
