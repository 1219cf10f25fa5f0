#include "engine/debuggui/debug_gui.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine::debuggui {
namespace {

// The fonts that may carry the Japanese labels; the first found is used.
constexpr const char* kJapaneseFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};

DebugGuiHost::Impl* running = nullptr;
float fontSize = 13;

}  // namespace

struct DebugGuiHost::Impl final : RenderPass {
  ImGuiContext* context = nullptr;
  std::string japaneseFont;
  float builtSize = 0;
  bool frameOpen = false;
  bool rendered = false;  // the draw data holds a finished frame

  int OverlayOrder() const override { return 1000; }  // after the canvases

  void DrawOverlay(Renderer&) override {
    ImGui::SetCurrentContext(context);
    if (frameOpen) {
      ImGui::Render();
      frameOpen = false;
      rendered = true;
    }
    // A frame drawn again (a screenshot) shows the windows of the last one.
    if (!rendered) return;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The back-end asks for some desktop-only state, which an ES context
    // refuses; those errors must not reach whoever checks next.
    while (glGetError() != GL_NO_ERROR) {
    }
  }

  void BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig base;
    base.SizePixels = fontSize;
    io.Fonts->AddFontDefault(&base);
    if (!japaneseFont.empty()) {
      // Merged into the default font, so a label may mix both.
      ImFontConfig merge;
      merge.MergeMode = true;
      merge.FontNo = 0;  // the collection's Japanese face
      merge.OversampleH = 1;
      io.Fonts->AddFontFromFileTTF(japaneseFont.c_str(), fontSize, &merge, io.Fonts->GetGlyphRangesJapanese());
    }
    io.Fonts->Build();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    builtSize = fontSize;
  }
};

// The platform's events reach the windows as SDL queues them, before the
// input system takes them at the start of the frame.
static int WatchEvent(void* data, SDL_Event* e) {
  auto* impl = static_cast<DebugGuiHost::Impl*>(data);
  if (running != impl) return 0;
  ImGui::SetCurrentContext(impl->context);
  ImGui_ImplSDL2_ProcessEvent(e);
  return 0;
}

DebugGuiHost::DebugGuiHost() : impl_(std::make_unique<Impl>()) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  if (!window || !gl) throw std::runtime_error("debug windows need a window with a current OpenGL context");
  IMGUI_CHECKVERSION();
  impl_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl_->context);
  ImGui::GetIO().IniFilename = nullptr;  // no file is written beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, gl);
  ImGui_ImplOpenGL3_Init("#version 300 es");
  std::error_code ec;
  for (const char* path : kJapaneseFonts) {
    if (std::filesystem::exists(path, ec)) {
      impl_->japaneseFont = path;
      break;
    }
  }
  if (impl_->japaneseFont.empty()) Log::Warning("debug windows: no font with Japanese glyphs was found");
  SDL_AddEventWatch(WatchEvent, impl_.get());
  AddRenderPass(impl_.get());
  running = impl_.get();
}

DebugGuiHost::~DebugGuiHost() {
  RemoveRenderPass(impl_.get());
  SDL_DelEventWatch(WatchEvent, impl_.get());
  if (running == impl_.get()) running = nullptr;
  ImGui::SetCurrentContext(impl_->context);
  if (impl_->frameOpen) ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(impl_->context);
}

const std::string& DebugGuiHost::JapaneseFontPath() const {
  return impl_->japaneseFont;
}

void DebugGuiHost::Run(EnginePhase phase) {
  if (phase != EnginePhase::Input) return;
  ImGui::SetCurrentContext(impl_->context);
  // A frame that was not drawn (drawing off, minimised) is closed unseen.
  if (impl_->frameOpen) ImGui::EndFrame();
  impl_->rendered = false;
  if (impl_->builtSize != fontSize) impl_->BuildFonts();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  impl_->frameOpen = true;
}

bool Active() {
  return running && running->frameOpen;
}

bool Begin(const char* title, bool* open) {
  return Active() && ImGui::Begin(title, open);
}

void End() {
  if (Active()) ImGui::End();
}

void Label(std::string_view text) {
  if (Active()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool Button(const char* label) {
  return Active() && ImGui::Button(label);
}

bool Toggle(const char* label, bool& value) {
  return Active() && ImGui::Checkbox(label, &value);
}

bool Slider(const char* label, float& value, float min, float max) {
  return Active() && ImGui::SliderFloat(label, &value, min, max);
}

bool Slider(const char* label, int& value, int min, int max) {
  return Active() && ImGui::SliderInt(label, &value, min, max);
}

bool Input(const char* label, std::string& text) {
  if (!Active()) return false;
  // The string grows as the field asks.
  auto resize = [](ImGuiInputTextCallbackData* d) {
    if (d->EventFlag == ImGuiInputTextFlags_CallbackResize) {
      auto* s = static_cast<std::string*>(d->UserData);
      s->resize(static_cast<std::size_t>(d->BufTextLen));
      d->Buf = s->data();
    }
    return 0;
  };
  return ImGui::InputText(label, text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize, resize, &text);
}

void SetFontSize(float pixels) {
  fontSize = std::clamp(pixels, 6.0f, 96.0f);
}

float FontSize() {
  return fontSize;
}

}  // namespace engine::debuggui
