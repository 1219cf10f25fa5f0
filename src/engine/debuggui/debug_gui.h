#pragma once
// Debug windows for development builds: a small immediate-mode interface that
// the game's debug screens call every frame. Without a running host (release
// builds, tests that add none) every call does nothing and reports no change.
//
//   if (debuggui::Begin("Stage")) {
//     debuggui::Label("score: 120");
//     if (debuggui::Button("Clear")) ClearStage();
//     debuggui::Toggle("Show grid", showGrid);
//   }
//   debuggui::End();
//
// Screens laid out on a fixed virtual screen place buttons and windows by
// rectangles in its units and set the scale to the real screen first:
//
//   debuggui::SetScale(real / virtual);
//   if (debuggui::Button({20, 20, 180, 70}, "Debug")) ...
//   rect = debuggui::Window(id, rect, "Title", [](int) { ... });
//   debuggui::ResetScale();
//
// Every call is also recorded, so that tests and playtest can read what was
// drawn and press a button by its label, with or without drawing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine::debuggui {

// A rectangle from the top left, in virtual units before the scale.
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GuiRect&) const = default;
};

// The text sizes of the styles, in virtual units.
struct Skin {
  float box = 13, button = 13, toggle = 13, label = 13, window = 13;
};

// Whether debug windows are being drawn or recorded this frame.
bool Active();

// A window; its contents follow only when Begin returns true. End is called
// either way. With `open`, the window has a close box that clears it.
bool Begin(const char* title, bool* open = nullptr);
void End();
void Label(std::string_view text);
bool Button(const char* label);
// These return true on the frame the value changes.
bool Toggle(const char* label, bool& value);
bool Slider(const char* label, float& value, float min, float max);
bool Slider(const char* label, int& value, int min, int max);
bool Input(const char* label, std::string& text);

// The scale from virtual units to pixels, per axis, about the top left; the
// text follows the vertical one.
void SetScale(Vec2 scale);
void ResetScale();
Vec2 Scale();

// A button at a rectangle of the screen.
bool Button(const GuiRect& rect, const char* label);
// A window that the user may drag; `content` draws what is inside with the
// window's id. Returns the window's rectangle after this frame, which the
// caller keeps and passes again, so that a dragged window stays put; a
// different rectangle moves it there.
GuiRect Window(int id, const GuiRect& rect, const char* title, const std::function<void(int)>& content);
// A button inside a window, as wide as the window allows up to maxSize.x and
// as high as its text up to maxSize.y (virtual units).
bool Button(const char* label, Vec2 maxSize);

void SetSkin(const Skin& skin);
const Skin& CurrentSkin();
// The text size in pixels, taken at the next frame (13 by default): the
// skin's sizes all at once.
void SetFontSize(float pixels);
float FontSize();

// What the windows drew in the frame being run (the last one, between frames).
struct DrawnItem {
  enum class Kind { Window, Label, Button };
  Kind kind;
  std::string text;
};
const std::vector<DrawnItem>& Drawn();
// The next button drawn with this label reports a click, as if pressed.
void Click(std::string label);

// Runs the windows in the engine: it starts a frame in the Input phase, after
// the input system has taken the platform's events, and draws over
// everything at the end of the Draw phase. Made while a window's OpenGL
// context is current it draws; made without one it only records, until
// StartDrawing is called with a context current.
class DebugGuiHost final : public EngineSystem {
 public:
  DebugGuiHost();
  ~DebugGuiHost() override;
  void Run(EnginePhase phase) override;

  bool IsDrawing() const;
  // Starts drawing with the current context, from the next frame on.
  void StartDrawing();

  // Where the Japanese glyphs come from, or empty when no font was found.
  const std::string& JapaneseFontPath() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::debuggui
