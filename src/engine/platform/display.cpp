#include "engine/platform/display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Keeps the GL driver's modules loaded until the process ends once a context
// has been made. Drivers keep state of their own for the process, some of it
// made while drawing; unloading them with the last window would drop the only
// pointers to it (the leak checker then counts it as ours), and every new
// window would load them again.
void KeepGlDriversLoaded() {
  static bool kept = false;
  if (kept) return;
  kept = true;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL_mesa") ||
                     std::strstr(name, "libGLX_mesa") || std::strstr(name, "libgallium"))) {
          // Marks the module as never to be unloaded; the handle stays with it.
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// Keeps the memory that the process frees for it to use again. A frame that
// draws a whole scene after still ones (the map once the avatar sets off,
// after frames that put back kept pixels) bins far more triangles than they
// did; the C library would have handed what it held back to the system in
// between, and the frame would fault every page of it in again, milliseconds
// of one frame. Fixing when memory goes back stops the library's own tuning
// of which blocks it maps apart, so that is fixed too, where its tuning would
// end: anything smaller comes from and returns to the kept memory, as a
// stage's pictures do while it loads. The peak is reached all the same.
void KeepFreedMemory() {
#if defined(__GLIBC__)
  constexpr int kKeptBytes = 256 << 20, kMappedApartFrom = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kMappedApartFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

}  // namespace

struct Display::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

Display::Display(const DisplayOptions& options) : impl_(std::make_unique<Impl>()) {
#if defined(__SANITIZE_ADDRESS__)
  // What the GL driver allocates while it starts is its own, kept until the
  // process ends; the leak checker is not to count it as ours.
  __lsan::ScopedDisabler driverAllocations;
#endif
  KeepFreedMemory();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(std::string("no usable display: ") + SDL_GetError());
  }
  // Without a real display the platform falls back to drawing off screen; a
  // window nobody can see is no window for a player.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options.hidden && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError("no usable display was found (is a desktop session running?)");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // The window has one sample a pixel: the renderer draws multisampled
  // frames into a target of its own, so anti-aliasing changes without a new window.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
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
  KeepGlDriversLoaded();
  SDL_GL_SetSwapInterval(Screen::Settings().vsync ? 1 : 0);
  UpdateSurface();
  ListResolutions();
  renderer_ = std::make_unique<Renderer>(MakeGlBackend());
  Screen::SetHost(this);
  // Phones and tablets are handheld; everything else takes a mouse as well as touches.
  const std::string platform = SDL_GetPlatform();
  Screen::SetDeviceType(platform == "Android" || platform == "iOS" || SDL_IsTablet() ? DeviceType::Handheld
                                                                                     : DeviceType::Desktop);
  // The input system takes the platform's events from here on and passes the window's on.
  if (Engine::Exists()) input::InputSystem::Current();
}

void Display::ListResolutions() {
  const int display = std::max(SDL_GetWindowDisplayIndex(impl_->window), 0);
  std::vector<Resolution> modes;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode mode{};
    // Drivers with no real display list a mode of no size.
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
      modes.push_back({mode.w, mode.h, mode.refresh_rate});
  }
  Screen::SetResolutions(std::move(modes));
}

void Display::UpdateSurface() {
  SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
  float dpi = 0;
  if (SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(impl_->window), 0), &dpi, nullptr, nullptr) != 0) dpi = 0;
  // On high-density screens the drawable has more pixels than the window.
  if (dpi > 1 && windowWidth > 0) dpi *= static_cast<float>(width_) / static_cast<float>(windowWidth);
  Screen::SetSurface(width_, height_, dpi);
}

void Display::ApplyDisplaySettings(const DisplaySettings& settings) {
  if (settings.fullScreen) {
    if (SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      Log::Warning("full screen is not available: {}", SDL_GetError());
  } else {
    SDL_SetWindowFullscreen(impl_->window, 0);
    SDL_SetWindowSize(impl_->window, settings.width, settings.height);
  }
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  UpdateSurface();
}

Display::~Display() {
  Screen::SetHost(nullptr);
  renderer_.reset();
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  // The video subsystem stays up for the next display of this process: the
  // GL driver it loaded keeps what it allocated until the process ends, and
  // unloading it would only make that look lost.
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
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSurface(); break;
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
    renderer_->Render();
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

void PlatformSleepUntil(double deadline) {
  // The thread's timed sleep wakes within a fraction of a millisecond: sleep
  // to half a millisecond short, then yield. Yielding for longer costs a menu
  // at rest a tenth of a core for nothing.
  for (;;) {
    double left = deadline - PlatformSeconds();
    if (left <= 0) return;
    if (left > 0.0005) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0005));
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace engine
