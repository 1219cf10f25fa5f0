#pragma once
// The window and its drawing context, and the platform's events: quitting,
// focus and minimising (which pause the application). The input system
// takes the event queue and hands the window its events.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/screen.h"

union SDL_Event;

namespace engine {

class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DisplayOptions {
  std::string title = "Sproutling Fields";
  int width = 1280;
  int height = 720;
  bool hidden = false;  // an offscreen surface, for tests and playtest shots
};

class Renderer;

// Draws through its renderer on OpenGL ES 3.0, and applies the screen's
// display settings to the window.
class Display final : public EngineSystem, public ScreenHost {
 public:
  // Opens the window; throws DisplayError with a message for the player when
  // there is no usable display.
  explicit Display(const DisplayOptions& options);
  ~Display() override;

  void Run(EnginePhase phase) override;
  // A platform event, passed on by the input system, which takes the queue.
  void HandleEvent(const SDL_Event& e);
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Minimised() const { return minimised_; }
  Renderer& GetRenderer() { return *renderer_; }
  void ApplyDisplaySettings(const DisplaySettings& settings) override;

 private:
  void PumpEvents();
  void UpdateSurface();
  // Hands the screen the modes of the window's display.
  void ListResolutions();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Renderer> renderer_;
  int width_ = 0;
  int height_ = 0;
  bool quit_ = false;
  bool minimised_ = false;
};

// Seconds since an arbitrary start, from the platform's monotonic clock.
double PlatformSeconds();
void PlatformSleep(double seconds);
// Sleeps until just before `deadline` (PlatformSeconds), then yields to it.
void PlatformSleepUntil(double deadline);

}  // namespace engine
