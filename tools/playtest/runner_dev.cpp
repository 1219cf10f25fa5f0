// The runner's lines for the development tools, and their part of the state
// line. The immediate-mode windows are recorded even when nothing is drawn,
// so a script presses their buttons by label.
//
//   gui LABEL          waits until a debug-window button with that label is
//                      drawn (the boot menu's, the host's, a window's) and
//                      presses it (fails after 600 s of game time)
//   gui-shows TEXT     fails unless the debug windows drew that text (a label
//                      or a button) in the last frame
//   text NAME TEXT     fails unless the text of the object of that name reads
//                      TEXT, in which \n stands for a line break
//   text-has NAME TEXT fails unless the text of the object of that name holds TEXT
//   remember PATH      notes the value at PATH of the state line
//   unchanged PATH     fails unless the value at PATH is still the one noted
//   changed PATH       fails unless the value at PATH differs from the one noted
//
// `state` adds `gui` (the texts the debug windows drew in the last frame, or
// null without the windows), `timeScale` (the clock's speed now and the
// requests), `debug` (the development switches and the stage number the
// stage holder holds), `sound` (the music's track, whether it plays, its
// current channel and both channels' volumes, and whether a sound effect
// plays), and where what they read is loaded `motion` (the motion test's
// character and clip, the states its model plays and the turntable's turn in
// degrees), `starEffect` (the star-gain effect of the star test or a stage:
// the stars asked for and flown, the stars the display shows and whether the
// arrival effect shows), `soundTest` (the effect list's scroll target and
// bar), `overlay` (whether the information overlay shows) and
// `achievements` (each achievement's unlock by its name, and the player the
// achievement test unlocks for).

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "framework/achievement/achievement_service.h"
#include "framework/debug/debug_overlay.h"
#include "framework/debug/motion_test.h"
#include "framework/debug/sound_test.h"
#include "framework/debug_game_data.h"
#include "framework/players/character/player_animation.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/time_scale_manager.h"
#include "runner.h"

namespace playtest {
namespace {

// To two places, so that a script can name what it expects.
double Round2(double v) {
  return std::round(v * 100) / 100;
}

std::string Rest(const std::vector<std::string>& w, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < w.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += w[i];
  }
  return s;
}

// "a.b.0" as the pointer "/a/b/0".
nlohmann::json::json_pointer Pointer(const std::string& path) {
  std::string pointer;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t dot = path.find('.', from);
    if (dot == std::string::npos) dot = path.size();
    pointer += "/" + path.substr(from, dot - from);
    from = dot + 1;
  }
  return nlohmann::json::json_pointer(pointer);
}

bool DrawnText(const std::string& text, engine::debuggui::DrawnItem::Kind* kind = nullptr) {
  for (const auto& item : engine::debuggui::Drawn()) {
    if (item.text != text) continue;
    if (kind && item.kind != *kind) continue;
    return true;
  }
  return false;
}

}  // namespace

engine::debuggui::DebugGuiHost& Runner::DebugGui() {
  auto* host = game_->Engine().FindSystem<engine::debuggui::DebugGuiHost>();
  if (host) return *host;
  // Recorded only until a shot makes a display to draw them on; the first
  // frame with it records what the screens draw.
  auto& added = game_->Engine().AddSystem(std::make_unique<engine::debuggui::DebugGuiHost>());
  StepFrames(1);
  return added;
}

bool Runner::DevLine(const std::vector<std::string>& w, std::string& failure) {
  const std::string& cmd = w[0];
  if (cmd == "gui") {
    if (w.size() < 2) {
      failure = "usage: gui LABEL";
      return false;
    }
    DebugGui();
    const std::string label = Rest(w, 1);
    auto button = engine::debuggui::DrawnItem::Kind::Button;
    for (int i = 0; i < kUntilLimitFrames; ++i) {
      if (DrawnText(label, &button)) {
        engine::debuggui::Click(label);
        // The press, then a frame that draws what it changed.
        StepFrames(2);
        return true;
      }
      StepFrames(1);
    }
    failure = "no debug button '" + label + "' was drawn within 600 s of game time";
    return false;
  }
  if (cmd == "gui-shows") {
    if (w.size() < 2) {
      failure = "usage: gui-shows TEXT";
      return false;
    }
    DebugGui();
    const std::string text = Rest(w, 1);
    if (DrawnText(text)) return true;
    failure = "the debug windows did not draw '" + text + "'; they drew:";
    for (const auto& item : engine::debuggui::Drawn())
      failure += " [" + item.text + "]";
    return false;
  }
  if (cmd == "text" || cmd == "text-has") {
    if (w.size() < 3) {
      failure = "usage: " + cmd + " NAME TEXT";
      return false;
    }
    const bool whole = cmd == "text";
    // "\n" in the script stands for a line break.
    std::string want = Rest(w, 2);
    for (std::size_t at = want.find("\\n"); at != std::string::npos; at = want.find("\\n", at + 1))
      want.replace(at, 2, "\n");
    std::string seen;
    for (auto* t : game_->Engine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
      if (t->Object().Name() != w[1] && !(t->Object().Parent() && t->Object().Parent()->Name() == w[1])) continue;
      if (whole ? t->text == want : t->text.find(want) != std::string::npos) return true;
      seen = t->text;
    }
    failure = "the text of '" + w[1] + "' is '" + seen + "', expected " + (whole ? "'" : "it to hold '") + want + "'";
    return false;
  }
  if (cmd == "remember" || cmd == "unchanged" || cmd == "changed") {
    if (w.size() != 2) {
      failure = "usage: " + cmd + " PATH";
      return false;
    }
    const nlohmann::json state = nlohmann::json::parse(StateJson());
    const auto pointer = Pointer(w[1]);
    if (!state.contains(pointer)) {
      failure = "the state has no " + w[1];
      return false;
    }
    const std::string now = state.at(pointer).dump();
    if (cmd == "remember") {
      remembered_[w[1]] = now;
      return true;
    }
    auto noted = remembered_.find(w[1]);
    if (noted == remembered_.end()) {
      failure = "nothing was remembered of " + w[1];
      return false;
    }
    if ((noted->second == now) == (cmd == "unchanged")) return true;
    failure = w[1] + " is " + now + (cmd == "unchanged" ? ", it was " : ", still as it was: ") + noted->second;
    return false;
  }
  return false;
}

void Runner::DevState(nlohmann::json& state) const {
  state["gui"] = nullptr;
  if (game_->Engine().FindSystem<engine::debuggui::DebugGuiHost>()) {
    nlohmann::json drawn = nlohmann::json::array();
    for (const auto& item : engine::debuggui::Drawn())
      drawn.push_back(item.text);
    state["gui"] = drawn;
  }
  nlohmann::json requests = nlohmann::json::array();
  if (auto* t = CorvatApp::TimeScaleManager::Instance()) {
    // To four places, so that a script can name 0.7.
    for (float r : t->Requests())
      requests.push_back(std::round(static_cast<double>(r) * 10000) / 10000);
  }
  state["timeScale"] = {{"now", std::round(static_cast<double>(engine::Time::Scale()) * 10000) / 10000},
                        {"requests", requests}};
  state["sound"] = nullptr;
  if (auto* bgm = CorvatApp::BGMPlayer::Instance()) {
    nlohmann::json volumes = nlohmann::json::array();
    for (int i = 0; i < 2; ++i) {
      const engine::AudioSource* channel = bgm->Channel(i);
      volumes.push_back(channel && channel->IsPlaying() ? Round2(channel->Volume()) : 0.0);
    }
    const auto* se = CorvatApp::SEPlayer::Instance();
    const engine::AudioSource* shot = se ? se->OneShotSource() : nullptr;
    state["sound"] = {{"bgm", bgm->CurrentClipName()},
                      {"bgmPlaying", bgm->IsPlaying()},
                      {"bgmChannel", bgm->CurrentChannel()},
                      {"bgmVolumes", volumes},
                      {"sePlaying", shot && shot->IsPlaying()}};
  }
  engine::World& world = game_->Engine().GetWorld();
  state["motion"] = nullptr;
  if (auto* motion = world.FindObjectOfType<CorvatApp::MotionTestView>()) {
    nlohmann::json playing = nlohmann::json::array();
    std::string character;
    if (auto* player = motion->CurrentPlayer(); player && player->ClipData()) {
      character = player->Object().Name();
      auto* changer = player->AnimationChanger();
      const engine::anim::Animation* anim = changer ? changer->SimpleAnim() : nullptr;
      for (const auto& clip : player->ClipData()->ClipDataList())
        if (anim && anim->IsPlaying(clip.stateLabel)) playing.push_back(clip.stateLabel);
    }
    double turn = 0;
    if (auto* parent = motion->playersParent.Get()) turn = Round2(engine::QuatToEuler(parent->LocalRotation()).y);
    state["motion"] = {{"player", motion->PlayerIndex()},
                       {"clip", motion->ClipIndex()},
                       {"character", character},
                       {"playing", playing},
                       {"turn", turn}};
  }
  state["starEffect"] = nullptr;
  if (auto* effect = world.FindObjectOfType<CorvatApp::Harvest::RankStartEffect>(true)) {
    int shown = 0;
    for (auto* star : world.FindObjectsOfType<CorvatApp::Harvest::RankStarUI>())
      shown += star->IsShown();
    engine::SceneObject* arrival = effect->getEffectParent.Get();
    state["starEffect"] = {{"rank", effect->StarRank()},
                           {"flown", effect->CurrentStarRank()},
                           {"shownStars", shown},
                           {"arrivalShown", arrival && arrival->ActiveInHierarchy()}};
  }
  state["soundTest"] = nullptr;
  if (auto* test = world.FindObjectOfType<CorvatApp::SoundTestView>()) {
    state["soundTest"] = {{"seScrollTarget", Round2(test->SEScrollTarget())},
                          {"seBar", test->seScrollbar ? Round2(test->seScrollbar->Value()) : 1.0}};
  }
  state["overlay"] = nullptr;
  if (auto* drawer = world.FindObjectOfType<CorvatApp::BuildInformationDrawer>()) {
    const engine::ui::Text* text = drawer->text.Get();
    state["overlay"] = {{"shown", text && text->IsActiveAndEnabled()}};
  }
  state["achievements"] = nullptr;
  if (auto* service = CorvatApp::AchievementService::Instance()) {
    nlohmann::json unlocked = nlohmann::json::object();
    for (const auto& e : EnumNames(CorvatApp::AchievementID{}))
      unlocked[std::string(e.name)] = service->IsUnlocked(e.value);
    auto* test = world.FindObjectOfType<CorvatApp::AchievementTest>();
    state["achievements"] = {{"unlocked", unlocked}, {"player", test ? nlohmann::json(test->gamePlayerId) : nullptr}};
  }
  state["debug"] = nullptr;
  if (auto* d = CorvatApp::DebugGameData::Instance()) {
    auto* holder = CorvatApp::GameStageHolder::Instance();
    state["debug"] = {{"ignoreTimer", d->IsIgnoreTimer()},
                      {"stageSelectIndex", d->StageSelectSelectIndex()},
                      {"useStageSelectView", d->IsUseStageSelectView()},
                      {"heldStage", holder ? holder->CurrentStageIndex() : 0}};
  }
}

}  // namespace playtest
