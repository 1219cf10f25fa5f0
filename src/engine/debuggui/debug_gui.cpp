#include "engine/debuggui/debug_gui.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <algorithm>
#include <filesystem>
#include <map>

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
Skin skin;
Vec2 scale{1, 1};
// Clicks asked for between frames apply to the next frame only, so that a
// button whose label changed meanwhile is not pressed later by surprise.
std::vector<std::string> pendingClicks;
std::vector<std::string> frameClicks;

// Whether a button with this label (its shown part, before "##") was asked
// to report a click.
bool TakeClick(std::string_view label) {
  std::string_view shown = label.substr(0, label.find("##"));
  auto it = std::find(frameClicks.begin(), frameClicks.end(), shown);
  if (it == frameClicks.end()) return false;
  frameClicks.erase(it);
  return true;
}

}  // namespace

struct DebugGuiHost::Impl final : RenderPass {
  ImGuiContext* context = nullptr;
  bool drawing = false;
  bool added = false;        // render pass and event filter
  unsigned heldButtons = 0;  // pressed on a window, so kept from the game
  std::string japaneseFont;
  float builtSize = 0;
  bool frameOpen = false;
  bool imguiFrame = false;  // an ImGui frame is open within the frame
  bool rendered = false;    // the draw data holds a finished frame
  std::vector<DrawnItem> drawn;
  // The rectangles the windows were last given back, by id: a caller passing
  // the same one again leaves the window where the user put it.
  std::map<int, GuiRect> windowRects;

  int OverlayOrder() const override { return 1000; }  // after the canvases

  void DrawOverlay(Renderer&) override {
    if (!drawing) return;
    ImGui::SetCurrentContext(context);
    if (imguiFrame) {
      ImGui::Render();
      imguiFrame = false;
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

  float WantedFontSize() const { return std::max(skin.label, skin.button) * std::max(scale.y, 0.25f); }

  void BuildFonts() {
    float size = WantedFontSize();
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    if (!japaneseFont.empty()) {
      // The collection's Japanese face carries the Latin letters too, and
      // stays sharp at the debug skin's large sizes.
      ImFontConfig face;
      face.FontNo = 0;
      face.OversampleH = 1;
      io.Fonts->AddFontFromFileTTF(japaneseFont.c_str(), size, &face, io.Fonts->GetGlyphRangesJapanese());
    } else {
      ImFontConfig base;
      base.SizePixels = size;
      io.Fonts->AddFontDefault(&base);
    }
    io.Fonts->Build();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    // Paddings and rounding grow with the text, so large buttons keep their shape.
    ImGuiStyle fresh;
    ImGui::StyleColorsDark(&fresh);
    fresh.ScaleAllSizes(std::max(1.0f, size / 13.0f));
    ImGui::GetStyle() = fresh;
    builtSize = size;
  }

  void Start();
};

// The platform's events reach the windows as SDL queues them, before the
// input system takes them at the start of the frame. A press on a window is
// the window's alone: it (and its release) never reaches the game beneath.
static int FilterEvent(void* data, SDL_Event* e) {
  auto* impl = static_cast<DebugGuiHost::Impl*>(data);
  if (running != impl || !impl->drawing) return 1;
  ImGui::SetCurrentContext(impl->context);
  ImGui_ImplSDL2_ProcessEvent(e);
  const bool overWindow = ImGui::GetIO().WantCaptureMouse;
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
      if (!overWindow) return 1;
      impl->heldButtons |= 1u << (e->button.button & 31);
      return 0;
    case SDL_MOUSEBUTTONUP: {
      const unsigned bit = 1u << (e->button.button & 31);
      if (!(impl->heldButtons & bit)) return 1;
      impl->heldButtons &= ~bit;
      return 0;
    }
    case SDL_MOUSEWHEEL: return overWindow ? 0 : 1;
    default: return 1;
  }
}

void DebugGuiHost::Impl::Start() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  if (!window || !gl) throw std::runtime_error("debug windows need a window with a current OpenGL context");
  IMGUI_CHECKVERSION();
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGui::GetIO().IniFilename = nullptr;  // no file is written beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, gl);
  ImGui_ImplOpenGL3_Init("#version 300 es");
  std::error_code ec;
  for (const char* path : kJapaneseFonts) {
    if (std::filesystem::exists(path, ec)) {
      japaneseFont = path;
      break;
    }
  }
  if (japaneseFont.empty()) Log::Warning("debug windows: no font with Japanese glyphs was found");
  SDL_SetEventFilter(FilterEvent, this);
  AddRenderPass(this);
  added = true;
  drawing = true;
}

DebugGuiHost::DebugGuiHost() : impl_(std::make_unique<Impl>()) {
  if (SDL_GL_GetCurrentWindow() && SDL_GL_GetCurrentContext()) impl_->Start();
  running = impl_.get();
}

DebugGuiHost::~DebugGuiHost() {
  if (running == impl_.get()) running = nullptr;
  pendingClicks.clear();
  frameClicks.clear();
  if (!impl_->added) return;
  RemoveRenderPass(impl_.get());
  SDL_SetEventFilter(nullptr, nullptr);
  ImGui::SetCurrentContext(impl_->context);
  if (impl_->imguiFrame) ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(impl_->context);
}

bool DebugGuiHost::IsDrawing() const {
  return impl_->drawing;
}

void DebugGuiHost::StartDrawing() {
  if (!impl_->drawing) impl_->Start();
}

const std::string& DebugGuiHost::JapaneseFontPath() const {
  return impl_->japaneseFont;
}

void DebugGuiHost::Run(EnginePhase phase) {
  if (phase != EnginePhase::Input) return;
  impl_->drawn.clear();
  frameClicks = std::move(pendingClicks);
  pendingClicks.clear();
  impl_->frameOpen = true;
  if (!impl_->drawing) return;
  ImGui::SetCurrentContext(impl_->context);
  // A frame that was not drawn (drawing off, minimised) is closed unseen.
  if (impl_->imguiFrame) ImGui::EndFrame();
  impl_->rendered = false;
  if (impl_->builtSize != impl_->WantedFontSize()) impl_->BuildFonts();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  impl_->imguiFrame = true;
}

namespace {

bool Drawing() {
  return running && running->imguiFrame;
}

void Record(DrawnItem::Kind kind, std::string_view text) {
  // The part of an id after "##" is not shown.
  std::string_view shown = text.substr(0, text.find("##"));
  running->drawn.push_back({kind, std::string(shown)});
}

ImVec2 ToPixels(float x, float y) {
  return {x * scale.x, y * scale.y};
}

}  // namespace

bool Active() {
  return running && running->frameOpen;
}

bool Begin(const char* title, bool* open) {
  if (!Active()) return false;
  Record(DrawnItem::Kind::Window, title);
  return !Drawing() || ImGui::Begin(title, open);
}

void End() {
  if (Drawing()) ImGui::End();
}

void Label(std::string_view text) {
  if (!Active()) return;
  Record(DrawnItem::Kind::Label, text);
  if (Drawing()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool Button(const char* label) {
  if (!Active()) return false;
  Record(DrawnItem::Kind::Button, label);
  bool pressed = Drawing() && ImGui::Button(label);
  return TakeClick(label) || pressed;
}

bool Toggle(const char* label, bool& value) {
  return Drawing() && ImGui::Checkbox(label, &value);
}

bool Slider(const char* label, float& value, float min, float max) {
  return Drawing() && ImGui::SliderFloat(label, &value, min, max);
}

bool Slider(const char* label, int& value, int min, int max) {
  return Drawing() && ImGui::SliderInt(label, &value, min, max);
}

bool Input(const char* label, std::string& text) {
  if (!Drawing()) return false;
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

void SetScale(Vec2 s) {
  scale = s;
}

void ResetScale() {
  scale = {1, 1};
}

Vec2 Scale() {
  return scale;
}

bool Button(const GuiRect& rect, const char* label) {
  if (!Active()) return false;
  Record(DrawnItem::Kind::Button, label);
  bool pressed = false;
  if (Drawing()) {
    // Each placed button is a bare window of its own size, behind every real
    // window, so that only the button itself keeps the pointer from the game.
    ImGui::SetNextWindowPos(ToPixels(rect.x, rect.y));
    ImGui::SetNextWindowSize(ToPixels(rect.width, rect.height));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoScrollbar;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    std::string id = std::string("##placed ") + label;
    if (ImGui::Begin(id.c_str(), nullptr, flags)) {
      ImGui::SetWindowFontScale(skin.button * scale.y / running->builtSize);
      pressed = ImGui::Button(label, ToPixels(rect.width, rect.height));
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
  }
  return TakeClick(label) || pressed;
}

GuiRect Window(int id, const GuiRect& rect, const char* title, const std::function<void(int)>& content) {
  if (!Active()) return rect;
  Record(DrawnItem::Kind::Window, title);
  if (!Drawing()) {
    content(id);
    return rect;
  }
  DebugGuiHost::Impl& impl = *running;
  auto known = impl.windowRects.find(id);
  if (known == impl.windowRects.end() || !(known->second == rect)) {
    ImGui::SetNextWindowPos(ToPixels(rect.x, rect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ToPixels(rect.width, rect.height), ImGuiCond_Always);
  }
  std::string name = std::string(title) + "##" + std::to_string(id);
  GuiRect after = rect;
  if (ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
    // The title keeps its own size: the window's scale is the title's while
    // the next frame's Begin draws it, and the content's within.
    ImGui::SetWindowFontScale(skin.label * scale.y / impl.builtSize);
    content(id);
    ImGui::SetWindowFontScale(skin.window * scale.y / impl.builtSize);
    ImVec2 pos = ImGui::GetWindowPos();
    ImVec2 size = ImGui::GetWindowSize();
    after = {pos.x / scale.x, pos.y / scale.y, size.x / scale.x, size.y / scale.y};
  }
  ImGui::End();
  impl.windowRects[id] = after;
  return after;
}

bool Button(const char* label, Vec2 maxSize) {
  if (!Active()) return false;
  Record(DrawnItem::Kind::Button, label);
  bool pressed = false;
  if (Drawing()) {
    float width = std::min(ImGui::GetContentRegionAvail().x, maxSize.x * scale.x);
    float height = std::min(ImGui::GetFrameHeight(), maxSize.y * scale.y);
    pressed = ImGui::Button(label, {width, height});
  }
  return TakeClick(label) || pressed;
}

void SetSkin(const Skin& s) {
  skin = s;
}

const Skin& CurrentSkin() {
  return skin;
}

void SetFontSize(float pixels) {
  float size = std::clamp(pixels, 6.0f, 96.0f);
  skin = {size, size, size, size, size};
}

float FontSize() {
  return skin.label;
}

const std::vector<DrawnItem>& Drawn() {
  static const std::vector<DrawnItem> none;
  return running ? running->drawn : none;
}

void Click(std::string label) {
  pendingClicks.push_back(std::move(label));
}

}  // namespace engine::debuggui
