// The runner itself: it boots the game over the script's save folder, steps its
// frames, dispatches each line to its part, writes the state line, changes the
// save folder and takes pictures, and ends the run by what it found.

#include "runner.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/menu/message_dialog.h"
#include "framework/menu/navi/navi_frame.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/platform/platform.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/savedata_utility.h"
#include "framework/save/system_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/transition_screen.h"

namespace playtest {
namespace {

// "a.b.0.c" into the JSON; null when a step is missing.
const nlohmann::json* Walk(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* at = &root;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (at->is_object()) {
      auto it = at->find(part);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      char* end = nullptr;
      long i = std::strtol(part.c_str(), &end, 10);
      if (*end != 0 || i < 0 || static_cast<std::size_t>(i) >= at->size()) return nullptr;
      at = &(*at)[static_cast<std::size_t>(i)];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

}  // namespace

// Listeners run on the thread that logged, and the save worker logs too.
struct Runner::Listening {
  engine::Log::Listener listener;
  std::mutex mutex;
  std::vector<std::string> errorLines;
};

Runner::Runner(const Options& options) : options_(options), random_(options.seed) {
  // The platform drops pad events while the game has a window without the
  // focus, and the hidden window that `shot` opens never gets it: without
  // this, a script's pads went dead after its first picture. Read when the
  // platform's pads start, so before the game boots.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  engine::Log::SetOutputEnabled(options.development);
  errorsAtStart_ = engine::Log::ErrorCount();
  InstallPlatform();
  listening_ = std::make_unique<Listening>();
  listening_->listener = engine::Log::Listen([l = listening_.get()](const engine::LogMessage& m) {
    if (m.level != engine::LogLevel::Error) return;
    std::lock_guard lock(l->mutex);
    if (l->errorLines.size() < 20) l->errorLines.push_back(m.text);
  });
  Boot();
}

void Runner::Boot() {
  app::GameOptions g;
  g.development = options_.development;
  g.deterministic = true;
  g.seed = options_.seed;
  g.contentDir = options_.contentDir;
  g.savesDir = options_.savesDir;
  game_ = std::make_unique<app::Game>(g);
  game_->Engine().SetDrawing(false);
  // The surface is fixed by --size, whatever resolution the game asks for.
  engine::Screen::SetSurface(options_.width, options_.height, 96);
  engine::input::InputSystem::Current().SetScreenSize(options_.width, options_.height);
}

Runner::~Runner() {
  pads_.clear();
  display_.reset();
  game_.reset();
  listening_.reset();
  CorvatApp::Platform::InstallDefault();
}

void Runner::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (frameHook_) {
      frameHook_([this] { game_->Engine().StepFixed(); });
    } else {
      game_->Engine().StepFixed();
    }
    NoteTransition();
    NoteStandingGround();
  }
}

bool Runner::Settled(const std::string& scene) const {
  engine::World& w = game_->Engine().GetWorld();
  if (!w.ActiveScene() || w.ActiveScene()->Name() != scene || w.IsLoading()) return false;
  // A scene set is settled once the sequencer has finished and the transition uncovered it.
  if (auto* sequencer = CorvatApp::SceneSequencer::Instance(); sequencer && sequencer->IsLoading()) return false;
  auto* transition = CorvatApp::TransitionScreen::Instance();
  return !transition || transition->finished();
}

std::string Runner::StateJson() const {
  nlohmann::json state;
  engine::World& w = game_->Engine().GetWorld();
  nlohmann::json scenes = nlohmann::json::array();
  for (std::size_t i = 0; i < w.SceneCount(); ++i)
    scenes.push_back(w.SceneAt(i).Name());
  state["scenes"] = scenes;
  state["activeScene"] = w.ActiveScene() ? nlohmann::json(w.ActiveScene()->Name()) : nlohmann::json(nullptr);
  state["errors"] = engine::Log::ErrorCount() - errorsAtStart_;
  state["frame"] = engine::Time::FrameCount();
  state["transitions"] = transitionsSeen_;
  auto& input = engine::input::InputSystem::Current();
  state["input"] = {{"touches", input.GetTouches().TouchCount()}, {"pads", input.GetPads().All().size()}};
  // The slots as the last scan (and later saves) know them, and the live records.
  state["slots"] = nlohmann::json::array();
  state["game"] = nullptr;
  state["settings"] = nullptr;
  if (auto* global = CorvatApp::GlobalGameData::Instance(); global && global->SaveLoadManager()) {
    CorvatApp::SaveLoadManager& saves = *global->SaveLoadManager();
    for (const CorvatApp::SaveDataFileInfo& info : saves.FileInfos()) {
      state["slots"].push_back({{"exists", info.Exists},
                                {"broken", info.Broken},
                                // A file there that cannot be read; a slot without a file also counts as broken.
                                {"damaged", info.Exists && info.Broken},
                                {"totalStar", info.Summary.totalStar}});
    }
    state["game"] = nlohmann::json::parse(CorvatApp::SavedataUtility::ToJson(saves.LiveGameSaveData()));
    state["settings"] = nlohmann::json::parse(CorvatApp::SavedataUtility::ToJson(saves.LiveSystemSaveData()));
  }
  // The widget that keys and pads act on.
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  state["selected"] = selected ? nlohmann::json(selected->Name()) : nlohmann::json(nullptr);
  // The message of the dialog in front, by its text id.
  state["dialog"] = nullptr;
  if (auto* dialogs = CorvatApp::MessageDialogManager::Instance()) {
    if (auto id = dialogs->FrontDialogTextId()) state["dialog"] = *id;
  }
  // The font and outline the texts are drawn with now.
  state["font"] = nullptr;
  if (auto* fonts = CorvatApp::FontRepository::Instance()) {
    auto name = [](const engine::DataAsset* a) { return a ? nlohmann::json(a->AssetName()) : nlohmann::json(nullptr); };
    state["font"] = {{"name", name(fonts->rpFont.Value())},
                     {"outline", name(fonts->rpOutlineMat.Value())},
                     {"loading", fonts->IsRunning()}};
  }
  // The hint bar: the kinds asked for and the labels its slots show.
  state["hints"] = nullptr;
  if (auto* bar = CorvatApp::NaviFrameManager::Instance()) {
    nlohmann::json shown = nlohmann::json::array();
    for (auto* frame : w.FindObjectsOfType<CorvatApp::NaviFrame>()) {
      if (frame->IsShowingParts() && frame->Object().ActiveInHierarchy())
        shown.push_back({{"text", frame->FrameText()}, {"key", frame->CurrentKeyString()}});
    }
    state["hints"] = {{"bits", bar->CurrentNaviFrame()}, {"shown", shown}};
  }
  StageState(state);
  BoarState(state);
  MapState(state);
  ActionsState(state);
  DevState(state);
  PadState(state);
  OptionState(state);
  PresentationState(state);
  return state.dump();
}

bool Runner::Execute(const Line& line, std::string& failure) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  auto need = [&](std::size_t n) {
    if (w.size() == n + 1) return true;
    failure = "'" + cmd + "' takes " + std::to_string(n) + " argument(s)";
    return false;
  };
  if (cmd == "wait") {
    double s = 0;
    if (!need(1) || !ParseNumber(w[1], s, failure)) return false;
    if (s < 0) {
      failure = "a wait cannot be negative";
      return false;
    }
    StepFrames(static_cast<int>(std::lround(s * kFramesPerSecond)));
    return true;
  }
  if (cmd == "until") {
    if (w.size() == 3 && w[1] == "mode") return UntilMode(w[2], failure);
    if (w.size() == 3 && w[1] == "boars") return UntilBoars(w[2], failure);
    if (w.size() == 3 && w[1] == "lava") return UntilLava(w[2], failure);
    if (w.size() == 2 && w[1] == "ice") return UntilIce(failure);
    if (w.size() == 4 && w[1] == "pad") return PadLine(w, failure);
    if (w.size() == 3 && w[1] == "achievement") return AchieveLine(w, failure) && failure.empty();
    if (w.size() == 3 && w[1] == "sound") return PresentationLine(w, failure) && failure.empty();
    if (w.size() != 3 || w[1] != "scene") {
      failure =
          "usage: until scene NAME | until mode NAME | until boars warned|running|gone | "
          "until lava warning|burning|pool | until ice | until pad C WHAT | until achievement NAME | "
          "until sound CLIP";
      return false;
    }
    for (int i = 0; i < kUntilLimitFrames; ++i) {
      if (Settled(w[2])) return true;
      StepFrames(1);
    }
    failure = "scene " + w[2] + " did not settle within 600 s of game time";
    return false;
  }
  if (cmd == "start") {
    if (!need(0)) return false;
    return Start(failure);
  }
  if (cmd == "title") {
    // Back to the title list, as the menus' way back to the title asks for it.
    if (!need(0)) return false;
    auto* sequencer = CorvatApp::SceneSequencer::Instance();
    if (!sequencer) {
      failure = "there is no scene sequencer";
      return false;
    }
    sequencer->StartTitle();
    return true;
  }
  if (cmd == "language") {
    // The language a player would choose in the options, by its name in the
    // locale list (En, Fr, De, It, Es, pt, Ko, Zh_ch, Zh_tw).
    if (!need(1)) return false;
    auto* locale = CorvatApp::LocaleRepository::Instance();
    const CorvatApp::LocaleListData* list = locale ? locale->localeListData : nullptr;
    if (!list) {
      failure = "there is no language list";
      return false;
    }
    for (std::size_t i = 0; i < list->languages.size(); ++i) {
      if (list->languages[i] != w[1]) continue;
      // Through the settings, as the options screen does, so that applying
      // them later keeps it.
      if (auto* settings = CorvatApp::SystemDataRepository::Instance()) {
        settings->SetLanguageIndex(static_cast<int>(i));
      } else {
        locale->SetCurrentLanguageIndex(static_cast<int>(i));
      }
      return true;
    }
    failure = "no language is named '" + w[1] + "'";
    return false;
  }
  if (cmd == "add") {
    // add PATH: a screen added over the current set, as the button that opens it would.
    if (!need(1)) return false;
    CorvatApp::SceneSequencer::AddScene(w[1]);
    return true;
  }
  if (cmd == "show") {
    // show PATH...: changes to the scene set of those scenes, as a scene list names them.
    auto* sequencer = CorvatApp::SceneSequencer::Instance();
    if (w.size() < 2 || !sequencer) {
      failure = w.size() < 2 ? "usage: show SCENE_PATH..." : "there is no scene sequencer";
      return false;
    }
    auto list = std::make_unique<CorvatApp::SceneList>();
    list->scenePaths.assign(w.begin() + 1, w.end());
    sequencer->StartChangeScene(list.get(), true);
    lists_.push_back(std::move(list));
    return true;
  }
  if (cmd == "saves") {
    return Saves(w, failure);
  }
  if (cmd == "campaign") return CampaignLine(w, failure);
  if (cmd == "state") {
    std::printf("%s\n", StateJson().c_str());
    std::fflush(stdout);
    return true;
  }
  if (cmd == "expect") {
    if (w.size() < 3) {
      failure = "usage: expect PATH VALUE";
      return false;
    }
    // The value is the rest of the line after the path, which is looked for after the command word.
    const std::size_t pathAt = line.text.find(w[1], line.text.find(w[0]) + w[0].size());
    std::string valueText = line.text.substr(pathAt + w[1].size());
    valueText = valueText.substr(valueText.find_first_not_of(" \t"));
    if (auto hash = valueText.find(" #"); hash != std::string::npos) valueText = valueText.substr(0, hash);
    nlohmann::json want = nlohmann::json::parse(valueText, nullptr, false);
    if (want.is_discarded()) want = w[2];
    nlohmann::json state = nlohmann::json::parse(StateJson());
    const nlohmann::json* got = Walk(state, w[1]);
    if (!got) {
      failure = "the state has no " + w[1];
      return false;
    }
    if (*got != want) {
      failure = w[1] + " is " + got->dump() + ", expected " + want.dump();
      return false;
    }
    return true;
  }
  if (cmd == "label") {
    // label NAME TEXT: a visible text of that name shows exactly TEXT.
    if (!need(2)) return false;
    std::string shown;
    for (engine::ui::Text* t : game_->Engine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
      if (t->Object().Name() != w[1] || !t->Object().ActiveInHierarchy()) continue;
      if (t->text == w[2]) return true;
      shown += (shown.empty() ? "'" : ", '") + t->text + "'";
    }
    failure = shown.empty() ? "no visible text is named '" + w[1] + "'" : w[1] + " shows " + shown;
    return false;
  }
  if (cmd == "shot") {
    if (!need(1)) return false;
    return Shot(w[1], failure);
  }
  if (Input(w, failure)) return true;
  if (!failure.empty()) return false;
  if (StageLine(w, failure)) return true;
  if (MapLine(w, failure)) return true;
  if (OptionLine(w, failure)) return failure.empty();
  if (!failure.empty()) return false;
  if (OnScreenLine(w, failure)) return failure.empty();
  if (AchieveLine(w, failure)) return failure.empty();
  if (DevLine(w, failure)) return true;
  if (!failure.empty()) return false;
  if (PadLine(w, failure)) return true;
  if (!failure.empty()) return false;
  if (PresentationLine(w, failure)) return failure.empty();
  if (!failure.empty()) return false;
  if (cmd == "hints") {
    // hints KIND...: the hint bar offers exactly these kinds, as a screen would ask.
    using Kind = CorvatApp::NaviFrameManager::NaviFrameItemType;
    auto* bar = CorvatApp::NaviFrameManager::Instance();
    if (!bar) {
      failure = "there is no hint bar";
      return false;
    }
    int bits = 0;
    for (std::size_t i = 1; i < w.size(); ++i) {
      static const std::map<std::string, Kind> kinds{
          {"Back", Kind::Back}, {"Close", Kind::Close}, {"Avatar", Kind::Avatar}, {"SaveDelete", Kind::SaveDelete}};
      auto it = kinds.find(w[i]);
      if (it == kinds.end()) {
        failure = "no hint is named '" + w[i] + "'";
        return false;
      }
      bits |= static_cast<int>(it->second);
    }
    bar->RemoveNaviFrame(static_cast<Kind>(~bits));
    bar->SetNaviFrame(static_cast<Kind>(bits));
    StepFrames(1);
    return true;
  }
  if (cmd == "allow-errors") {
    allowErrors_ = true;
    return true;
  }
  failure = "unknown command '" + cmd + "'";
  return false;
}

// Changes the save folder under the running game: `saves damage N` writes a
// damaged file into slot N, `saves unwritable` puts a plain file where the
// folder is, so that nothing can be written or created in it.
bool Runner::Saves(const std::vector<std::string>& w, std::string& failure) {
  namespace fs = std::filesystem;
  const fs::path folder = options_.savesDir;
  std::error_code ec;
  // A folder given by --saves may hold someone's real files.
  if (!options_.temporarySaves) {
    failure = "'saves' changes only the run's own folder; leave out --saves";
    return false;
  }
  if (w.size() == 3 && w[1] == "damage") {
    char* end = nullptr;
    long n = std::strtol(w[2].c_str(), &end, 10);
    if (*end != 0 || n < 0 || n >= CorvatApp::SaveLoadManager::SaveFileCount) {
      failure = "slots are numbered 0 to 2";
      return false;
    }
    fs::create_directories(folder, ec);
    std::ofstream out(folder / CorvatApp::SaveLoadManager::GetSaveFileName(static_cast<int>(n)),
                      std::ios::binary | std::ios::trunc);
    // A header that reads as a save, then bytes that decode to nothing.
    static const char kDamaged[] = "SAVE\x01\x00\x00\x00 this file was cut short and scribbled over";
    out.write(kDamaged, sizeof kDamaged - 1);
    if (!out) {
      failure = "cannot write into " + folder.string();
      return false;
    }
    return true;
  }
  if (w.size() == 2 && w[1] == "unwritable") {
    fs::remove_all(folder, ec);
    std::ofstream(folder) << "not a folder\n";
    if (!fs::is_regular_file(folder)) {
      failure = "cannot put a file in place of " + folder.string();
      return false;
    }
    return true;
  }
  failure = "usage: saves damage N | saves unwritable";
  return false;
}

bool Runner::Shot(const std::string& path, std::string& failure) {
  if (!display_) {
    // A hidden window on the offscreen driver: a real context with no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      display_ =
          std::make_unique<engine::Display>(engine::DisplayOptions{"playtest", options_.width, options_.height, true});
    } catch (const engine::DisplayError& e) {
      failure = e.what();
      return false;
    }
    // The window must not follow the game's display settings.
    engine::Screen::SetHost(nullptr);
    // The debug windows draw from the next frame on.
    if (options_.development) {
      DebugGui().StartDrawing();
      StepFrames(1);
    }
  }
  engine::Screen::SetSurface(options_.width, options_.height, 96);
  engine::Renderer& renderer = display_->GetRenderer();
  renderer.Render();
  std::vector<std::uint8_t> pixels;
  if (!renderer.ReadPixels(pixels)) {
    failure = "the frame could not be read back";
    return false;
  }
  if (!engine::WritePng(path, options_.width, options_.height, pixels)) {
    failure = "cannot write " + path;
    return false;
  }
  return true;
}

int Runner::Run(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    std::string failure;
    bool ok;
    try {
      ok = Execute(line, failure);
    } catch (const std::exception& e) {
      ok = false;
      failure = e.what();
    }
    if (!ok) {
      std::fprintf(stderr, "playtest: line %d: %s\n  %s\n", line.number, line.text.c_str(), failure.c_str());
      return 1;
    }
  }
  if (!standingGround_.empty()) {
    std::fprintf(stderr, "playtest: %zu sprite(s) drawn under the stage's shapes stand up from its ground:\n",
                 standingGround_.size());
    for (const std::string& path : standingGround_)
      std::fprintf(stderr, "  %s\n", path.c_str());
    return 1;
  }
  std::uint64_t errors = engine::Log::ErrorCount() - errorsAtStart_;
  if (errors > 0 && !allowErrors_) {
    std::fprintf(stderr, "playtest: the game logged %llu error(s):\n", static_cast<unsigned long long>(errors));
    std::lock_guard lock(listening_->mutex);
    for (auto& e : listening_->errorLines)
      std::fprintf(stderr, "  %s\n", e.c_str());
    return 1;
  }
  return 0;
}

}  // namespace playtest
