#include "engine/platform/display.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/input/input_system.h"

namespace engine {

struct Display::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

Display::Display(const DisplayOptions& options) : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(std::string("no usable display: ") + SDL_GetError());
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!impl_->window) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError("no usable display: " + why);
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError("the display offers no OpenGL ES 3.0: " + why);
  }
  SDL_GL_SetSwapInterval(1);
  SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
  if (Engine::Exists()) input::InputSystem::Current();
}

Display::~Display() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    HandleEvent(e);
}

void Display::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          Engine::Get().RaiseApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimised_) {
            minimised_ = false;
            Engine::Get().RaiseApplicationPause(false);
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: SDL_GL_GetDrawableSize(impl_->window, &width_, &height_); break;
        default: break;
      }
      break;
    default: break;
  }
}

void Display::Run(EnginePhase phase) {
  if (phase == EnginePhase::Input) {
    if (!Engine::Get().FindSystem<input::InputSystem>()) PumpEvents();
  } else if (phase == EnginePhase::Draw && !minimised_) {
    // The picture is drawn by the renderer; this is the frame's clear and present.
    glViewport(0, 0, width_, height_);
    glClearColor(0.53f, 0.75f, 0.42f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(impl_->window);
  }
}

double PlatformSeconds() {
  static const Uint64 start = SDL_GetPerformanceCounter();
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void PlatformSleep(double seconds) {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine
