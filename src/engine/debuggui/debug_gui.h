#pragma once
// Debug windows for development builds: a small immediate-mode interface that
// the game's debug screens call every frame. Without a running host (release
// builds, tests, playtest) every call does nothing and reports no change.
//
//   if (debuggui::Begin("Stage")) {
//     debuggui::Label("score: 120");
//     if (debuggui::Button("Clear")) ClearStage();
//     debuggui::Toggle("Show grid", showGrid);
//   }
//   debuggui::End();

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine::debuggui {

// Whether debug windows are being shown this frame.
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

// The text size in pixels, taken at the next frame (13 by default).
void SetFontSize(float pixels);
float FontSize();

// Runs the windows in the engine: it starts a frame in the Input phase, after
// the input system has taken the platform's events, and draws over
// everything at the end of the Draw phase. It needs the window's OpenGL
// context to be current when made.
class DebugGuiHost final : public EngineSystem {
 public:
  DebugGuiHost();
  ~DebugGuiHost() override;
  void Run(EnginePhase phase) override;

  // Where the Japanese glyphs come from, or empty when no font was found.
  const std::string& JapaneseFontPath() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::debuggui
