/*
 * Gathers the build record, the frame rate and the memory figures and joins them into one text for
 * display. The record is parsed from a text file in the content directory, CalculateFPS counts
 * frames against real time, and FormatDebugInfo writes everything into a buffer its caller owns.
 * BuildInformationDrawer drives this: it destroys its object outside development builds, loads the
 * record once at start and then rebuilds the text every frame while the text component is enabled.
 * The key and pad checks in DebugInputHelper feed the toggle that enables it.
 */
#include "framework/debug/debug_overlay.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/content/database.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace CorvatApp {
namespace {
bool Development() {
  return engine::Engine::Get().IsDevelopment();
}
constexpr double kMegabyte = 1048576.0;

// A whole of 0 gives 0 instead of a division by zero; 256 of 1024 gives 25.0.
double Percent(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
}
}  // namespace

// Unknown keys and lines without a colon are skipped, and a repeated key overwrites the earlier
// value. A known key with an empty value still counts, so the result is then a record and not
// none.
std::optional<BuildInformation> BuildInformation::Parse(const std::string& text) {
  BuildInformation info;
  bool any = false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Only the first colon splits the line, so a value such as "10:30" keeps its own.
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    // For a value made of blanks alone the search finds nothing and the erase removes the whole
    // value.
    value.erase(0, value.find_first_not_of(" \t"));
    // The '\r' is left over when a file with CRLF line ends is read where only '\n' ends a line.
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
      value.pop_back();
    if (key == "branchName") {
      info.branchName = value;
    } else if (key == "revision") {
      info.revision = value;
    } else if (key == "date") {
      info.date = value;
    } else {
      continue;
    }
    any = true;
  }
  if (!any) return std::nullopt;
  return info;
}

// No engine, no content database and no readable file all give none, which callers turn into a
// fallback text.
std::optional<BuildInformation> BuildInformation::Load() {
  if (!engine::Engine::Exists()) return std::nullopt;
  auto* db = engine::Engine::Get().FindSystem<engine::ContentDatabase>();
  if (!db) return std::nullopt;
  std::ifstream in(db->Directory() + "/" + ResourcePath + ".txt");
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

void CalculateFPS::OnStart() {
  fpsNextPeriod = static_cast<float>(engine::Time::RealSinceStartup()) + FpsMeasurePeriod;
  // Back from a pause the window starts afresh; the frames counted so far stay.
  engine::Engine::Get().ApplicationPause().Subscribe(Lifetime(), [this](bool paused) {
    if (!paused) fpsNextPeriod = static_cast<float>(engine::Time::RealSinceStartup()) + FpsMeasurePeriod;
  });
}

// A window that closes after 30 frames gives 30 / 0.5 = 60. Until the first window closes,
// Current() stays at 0.
void CalculateFPS::OnUpdate() {
  fpsAccumulator++;
  if (static_cast<float>(engine::Time::RealSinceStartup()) > fpsNextPeriod) {
    currentFps = static_cast<int>(static_cast<float>(fpsAccumulator) / FpsMeasurePeriod);
    fpsAccumulator = 0;
    // Moves on from the old deadline, not from the present time, so a frame that ends slightly
    // late does not shift the windows after it.
    fpsNextPeriod += FpsMeasurePeriod;
  }
}

bool DebugInputHelper::ToggleDebugText() {
  return engine::input::InputSystem::Current().GetKeyboard().GetKeyDown("F1");
}

bool DebugInputHelper::DevelopmentKeyDown() {
  if (!engine::Engine::Exists() || !engine::Engine::Get().IsDevelopment()) return false;
  const auto& keyboard = engine::input::InputSystem::Current().GetKeyboard();
  return keyboard.GetKeyDown("F1") || keyboard.GetKeyDown("F2") || keyboard.GetKeyDown("F3");
}

bool DebugInputHelper::ToggleDebugPadCombo() {
  auto* player = engine::input::InputSystem::Current().Mapping().GetPlayer("Player0");
  return player && player->GetButton("DebugKey L") && player->GetButtonDown("DebugKey Left");
}

void DebugInputHelper::OnToggle(engine::rx::Disposables& owner, const std::function<void()>& flip) {
  // Captures its own copy of the function, because the subscriptions live on after the caller's
  // argument is gone.
  auto call = [flip] { flip(); };
  engine::rx::EveryUpdate().Where([](const engine::rx::Unit&) { return ToggleDebugPadCombo(); }).Subscribe(owner, call);
  engine::rx::EveryUpdate().Where([](const engine::rx::Unit&) { return ToggleDebugText(); }).Subscribe(owner, call);
}

void FormatDebugInfo(std::string& out, bool showMemory, const engine::MemoryCounters& memory, const CalculateFPS* fps,
                     const std::string& buildInfoText) {
  out.clear();
  // The memory lines need both the flag and a development build; the frame rate and the build line
  // depend on neither.
  if (showMemory && Development()) {
    // With 52428800 of 104857600 bytes in use the line reads "heap: 50.0 / 100.0 MB (50.0%)".
    fmt::format_to(std::back_inserter(out), "heap: {:.1f} / {:.1f} MB ({:.1f}%)\n",
                   static_cast<double>(memory.heapInUse) / kMegabyte, static_cast<double>(memory.heapSize) / kMegabyte,
                   Percent(memory.heapInUse, memory.heapSize));
    fmt::format_to(std::back_inserter(out), "total: {:.1f} / {:.1f} MB ({:.1f}%)\n",
                   static_cast<double>(memory.totalAllocated) / kMegabyte,
                   static_cast<double>(memory.totalReserved) / kMegabyte,
                   Percent(memory.totalAllocated, memory.totalReserved));
  }
  if (fps) fmt::format_to(std::back_inserter(out), "{} FPS\n", fps->Current());
  out += buildInfoText;
}

void BuildInformationDrawer::OnCreate() {
  if (!Development()) {
    engine::World::Get().Destroy(Object());
    return;
  }
  // Climbs to the topmost ancestor, so the request to survive scene loads is made for the root of
  // the hierarchy and not for this object alone.
  engine::SceneObject* root = &Object();
  while (root->Parent())
    root = root->Parent();
  engine::World::Get().KeepAcrossLoads(*root);
}

void BuildInformationDrawer::OnStart() {
  buildInformation = BuildInformation::Load();
  // Composed once, since the record does not change while the program runs; UpdateText only
  // appends it.
  buildInfoText = buildInformation ? fmt::format("{} {} {}", buildInformation->date, buildInformation->branchName,
                                                 buildInformation->revision)
                                   : std::string("BuildInformation not find");
  calculateFPS = GetComponent<CalculateFPS>();
  // Hidden at first; the first toggle shows it.
  if (auto* t = text.Get()) t->SetEnabled(false);
  DebugInputHelper::OnToggle(Lifetime(), [this] {
    if (auto* t = text.Get()) t->SetEnabled(!t->Enabled());
  });
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] { UpdateText(); });
}

void BuildInformationDrawer::UpdateText() {
  auto* t = text.Get();
  // While the text is hidden, neither the memory counters are read nor anything formatted.
  if (!t || !t->Enabled()) return;
  FormatDebugInfo(stringBuilder, showMemory, engine::ReadMemoryCounters(), showFPS ? calculateFPS.Get() : nullptr,
                  buildInfoText);
  t->text = stringBuilder;
}

void BuildInformationDrawer::Describe(engine::Describer<BuildInformationDrawer>& d) {
  d.Field("text", &BuildInformationDrawer::text).Required();
  d.Field("showMemory", &BuildInformationDrawer::showMemory);
  d.Field("showFPS", &BuildInformationDrawer::showFPS);
}

}  // namespace CorvatApp
