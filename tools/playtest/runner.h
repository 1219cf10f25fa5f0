#pragma once
// Runs a playtest script against the real game with the shipped content, with
// no display and no sound device, at 1/60 s a frame as fast as it can.
//
// Besides the lines of the design (wait, until scene, down/move/up, tap, key,
// pad, shot, state, expect, allow-errors):
//   start               from the title, presses on until the slot screen takes input
//   title               back to the title list, as the menus' way back asks for it
//   language NAME       the language by its name in the locale list, set as the options do
//   saves damage N      writes a damaged file into slot N of the run's own save folder
//   saves unwritable    puts a plain file where the run's save folder is
//   restart             quits the game and starts it again on the same save folder
//   option open         adds the option screen over the screen in front, as its buttons do
//   tap A/B/C           taps the widget whose path ends in A/B/C, where names repeat
//   until lava WHAT     on an underground stage, until a lava is announced
//                       (warning), has landed and burns (burning) or has left a pool (pool)
//   campaign N          a new game by touches alone until N stages are cleared (runner_campaign.cpp)
//   until achievement NAME, lure N, wither, feverbox withered|rank N   (runner_achieve.cpp)
//   bot casual|expert until fever   the bot plays until a fever starts, leaving withered crops alone
//
// In a stage, `state` adds the play's mode, score, stars, time left, fever
// and the cell grid drawn as rows, top row first (see bot/field_view.h); on
// a stage with an underground layer also `lava`: whether it is active and how
// many warnings, shadows, lavas, burning grounds and pools there are.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/game.h"
#include "engine/core/math.h"
#include "framework/scene_list.h"
#include "script.h"

namespace engine {
class Camera;
class Display;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::input {
class VirtualPad;
}
namespace engine::debuggui {
class DebugGuiHost;
}
namespace playtest::bot {
struct FieldView;
}

namespace playtest {

// Game time, as the runner steps it; an `until` line gives up after ten minutes of it.
inline constexpr int kFramesPerSecond = 60;
inline constexpr int kUntilLimitFrames = 600 * kFramesPerSecond;

// The screen's size in pixels, as the input sees it.
engine::Vec2 ScreenSize();

struct Options {
  std::uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  std::string savesDir;
  // The folder is the run's own, made for it and removed after it.
  bool temporarySaves = false;
  bool development = false;
  std::string contentDir;
};

// Whether a sprite stands up from the stages' ground: neither facing
// straight up or down (to a degree) nor hanging wholly below the ground's
// level, as the earth under a floating island's edge does. The stages' ground
// lies at height 0, its tiles and edges up to 0.05 above it. A camera that
// draws its ground first must see no such sprite on its ground's layers.
bool StandsUpFromGround(const engine::SpriteRenderer& s);

class Runner {
 public:
  explicit Runner(const Options& options);
  ~Runner();
  // The status the process ends with: 0 when every line passed and no
  // unexpected error was logged.
  int Run(const std::vector<Line>& lines);
  // The state line of `state`, as JSON text.
  std::string StateJson() const;
  // Runs around every frame the runner steps, given the step to take: a
  // measuring tool times the frames of a scripted play this way.
  using FrameHook = std::function<void(const std::function<void()>& step)>;
  void SetFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
  app::Game& Game() { return *game_; }

 private:
  bool Execute(const Line& line, std::string& failure);
  void StepFrames(int frames);
  bool Settled(const std::string& scene) const;
  bool Saves(const std::vector<std::string>& w, std::string& failure);
  // Draws the current frame on an offscreen context and writes it as a PNG.
  bool Shot(const std::string& path, std::string& failure);

  // ---- after every frame (runner_watch.cpp) ----
  // Notes the style of a move of the transition screen that starts.
  void NoteTransition();
  // Notes every sprite that a camera drawing its ground first would draw
  // under its shapes although it stands up from the ground (see
  // Camera::groundFirst and StandsUpFromGround).
  void NoteStandingGround();

  // ---- input lines (runner_input.cpp) ----
  // Where to tap the widget of that name, when it is visible and takes input.
  std::optional<engine::Vec2> WidgetTarget(const std::string& name) const;
  bool Input(const std::vector<std::string>& w, std::string& failure);
  bool Start(std::string& failure);
  bool SlotScreenTakesInput() const;
  engine::input::VirtualPad& PadAt(std::size_t index);

  // ---- stage lines (runner_stage.cpp) ----
  bool StageLine(const std::vector<std::string>& w, std::string& failure);
  bool EnterStage(int number, std::string& failure);
  // The number of the stage at that asset path in the game's stage list; 0 when it is not listed.
  int StageNumberOf(const std::string& path) const;
  bool UntilMode(const std::string& name, std::string& failure);
  // Until some cell of the field is under whole ice.
  bool UntilIce(std::string& failure);
  bool DragLine(const std::vector<std::string>& w, std::string& failure);
  // Until the stage's time is up, or with `untilFever` until a fever starts,
  // leaving withered crops alone then.
  bool Bot(const std::string& skill, std::string& failure, bool untilFever = false);
  bool Monkey(double seconds, std::string& failure);
  // The bot's turn with the farm animals (runner_animals.cpp): true when it touched.
  bool CareForAnimals(const engine::Camera& camera, bool carrying);
  // Taps the balloon of one animal that shows its produce; false when none does.
  bool TapABalloon(const engine::Camera& camera);
  // Marks the cells the animals stand on, where the game puts nothing down.
  void MarkAnimals(bot::FieldView& view) const;
  // Pages the tips window on by its own button when it is in front; true when it tapped.
  bool CloseTipsInTheWay();
  // A tap of the screen point in pixels, and the drags the bot and `drag` make.
  void TapPixels(engine::Vec2 at);
  void DragPixels(engine::Vec2 from, engine::Vec2 to, int frames, const std::vector<int>& turns);
  std::optional<engine::Vec2> CenterIfTappable(const engine::SceneObject& object) const;
  // The stage's part of the state line; null fields outside a stage.
  void StageState(nlohmann::json& state) const;
  // ---- boar lines (runner_boar.cpp) ----
  bool UntilBoars(const std::string& what, std::string& failure);
  void BoarState(nlohmann::json& state) const;
  // ---- lava lines (runner_lava.cpp) ----
  bool UntilLava(const std::string& what, std::string& failure);
  void LavaState(nlohmann::json& state) const;

  // ---- world map lines (runner_map.cpp) ----
  bool MapLine(const std::vector<std::string>& w, std::string& failure);
  void MapState(nlohmann::json& state) const;
  // ---- development tool lines (runner_dev.cpp) ----
  bool DevLine(const std::vector<std::string>& w, std::string& failure);
  void DevState(nlohmann::json& state) const;
  engine::debuggui::DebugGuiHost& DebugGui();
  std::map<std::string, std::string> remembered_;  // the values `remember` noted, as JSON text, by path
  // ---- pad and keyboard character lines (runner_pad.cpp) ----
  bool PadLine(const std::vector<std::string>& w, std::string& failure);
  bool WalkCharacter(int character, const std::vector<std::string>& where, std::string& failure);
  void PadState(nlohmann::json& state) const;
  // ---- option lines (runner_options.cpp): true when the line was one of them ----
  bool OptionLine(const std::vector<std::string>& w, std::string& failure);
  void OptionState(nlohmann::json& state) const;
  // Makes the game anew over the same save folder, as quitting and starting it again would.
  void Boot();
  // ---- beach lines (runner_beach.cpp): true when the line was one of them ----
  bool BeachLine(const std::vector<std::string>& w, std::string& failure);
  void BeachState(nlohmann::json& state) const;
  // ---- the campaign by touches (runner_campaign.cpp) ----
  friend class Campaign;
  bool CampaignLine(const std::vector<std::string>& w, std::string& failure);
  // ---- lines for feats earned on purpose (runner_achieve.cpp): true when the line was one of them ----
  bool AchieveLine(const std::vector<std::string>& w, std::string& failure);
  bool Lure(int animals, std::string& failure);
  // One bale carried past the animals and set down beside them, on `at`.
  bool LureOnce(int animals, engine::Vec2i& at, std::string& failure);
  bool Wither(std::string& failure);
  bool FeverBox(const std::vector<std::string>& target, std::string& failure);
  // In a fever: a finger drags the fever box from its corner over `cell`, holds it there and lets go.
  bool SweepFeverBox(engine::Vec2i cell, std::string& failure);
  // ---- screens no game flow reaches (runner_onscreen.cpp) ----
  bool OnScreenLine(const std::vector<std::string>& w, std::string& failure);
  void ActionsState(nlohmann::json& state) const;
  // ---- what the game shows, sounds and opens (runner_presentation.cpp) ----
  // Puts a platform in place whose web addresses are noted instead of opened.
  void InstallPlatform();
  bool PresentationLine(const std::vector<std::string>& w, std::string& failure);
  void PresentationState(nlohmann::json& state) const;

  Options options_;
  // Scene sets the script changed to; the sequencer keeps pointing at the last.
  std::vector<std::unique_ptr<CorvatApp::SceneList>> lists_;
  std::unique_ptr<app::Game> game_;
  FrameHook frameHook_;
  std::vector<std::string> transitionsSeen_;
  std::vector<std::string> standingGround_;  // by object path, each once
  bool transitionMoving_ = false;
  std::uint64_t errorsAtStart_ = 0;
  bool allowErrors_ = false;
  // Swipes of the bot after which every whole-ice cell it swiped over was cracked.
  int iceCracks_ = 0;
  struct Listening;
  std::unique_ptr<Listening> listening_;
  std::vector<std::unique_ptr<engine::input::VirtualPad>> pads_;
  // Made at the first shot; the game's frames stay undrawn otherwise.
  std::unique_ptr<engine::Display> display_;
  // Every random choice of a run (the monkey's), from --seed.
  std::mt19937_64 random_;
  // The frame from which the bot feeds the next animal.
  std::uint64_t nextFeedFrame_ = 0;
  // What the installed platform notes and reports: the web addresses the
  // game asked to open, in order (no browser starts), and the platform it
  // claims to be, by its number (-1: the real one).
  struct PlatformNotes {
    std::vector<std::string> openedUrls;
    int claimedId = -1;
  };
  std::shared_ptr<PlatformNotes> platformNotes_ = std::make_shared<PlatformNotes>();
};

}  // namespace playtest
