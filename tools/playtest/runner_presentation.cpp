// The runner's lines for what the game shows, sounds and opens beyond its
// rules: the clips that are playing, at what volume and whether they loop,
// the picture an image shows, the swoon stars that are up, and the web
// addresses the game asked to open. Under playtest no browser is started:
// the addresses are noted.
// The platform can also claim to be another one, for the scenes that are
// arranged per platform.

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/platform.h"
#include "framework/presentation/view_helpers.h"
#include "runner.h"

namespace playtest {
namespace {

// The desktop platform in all but opening addresses, which it only notes,
// and the platform it claims to be.
class NotingPlatform final : public CorvatApp::Platform {
 public:
  template <class Notes>
  explicit NotingPlatform(std::shared_ptr<Notes> notes)
      : desktop_(CorvatApp::Platform::MakeDesktop()),
        opened_(notes, &notes->openedUrls),
        claimed_(notes, &notes->claimedId) {}

  CorvatApp::RuntimePlatform Id() const override {
    return *claimed_ >= 0 ? static_cast<CorvatApp::RuntimePlatform>(*claimed_) : desktop_->Id();
  }
  std::string AppVersion() const override { return desktop_->AppVersion(); }
  std::string ObbDirectory() override { return desktop_->ObbDirectory(); }
  int VersionCode() override { return desktop_->VersionCode(); }
  std::string PackageName() override { return desktop_->PackageName(); }
  void OpenUrl(const std::string& url) override { opened_->push_back(url); }

 private:
  std::unique_ptr<CorvatApp::Platform> desktop_;
  std::shared_ptr<std::vector<std::string>> opened_;
  std::shared_ptr<int> claimed_;
};

struct PlayingClip {
  std::string clip;
  float volume = 0;
  bool loop = false;
};

std::vector<PlayingClip> PlayingClips(const engine::World& world) {
  std::vector<PlayingClip> playing;
  for (const engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>()) {
    if (s->IsPlaying() && s->Clip()) playing.push_back({s->Clip()->Name(), s->Volume(), s->Loop()});
  }
  return playing;
}

}  // namespace

void Runner::InstallPlatform() {
  CorvatApp::Platform::Install(std::make_unique<NotingPlatform>(platformNotes_));
}

bool Runner::PresentationLine(const std::vector<std::string>& w, std::string& failure) {
  const std::string& cmd = w[0];
  const engine::World& world = game_->Engine().GetWorld();
  if (cmd == "sound" || cmd == "silent") {
    // sound CLIP: some source plays that clip; silent CLIP: none does.
    if (w.size() != 2) {
      failure = "usage: " + cmd + " CLIP";
      return true;
    }
    std::string heard;
    bool found = false;
    for (const PlayingClip& p : PlayingClips(world)) {
      if (p.clip == w[1]) found = true;
      heard += (heard.empty() ? "" : ", ") + p.clip;
    }
    if (found != (cmd == "sound"))
      failure =
          w[1] + (found ? " is playing" : " is not playing") + "; playing: " + (heard.empty() ? "nothing" : heard);
    return true;
  }
  if (cmd == "until" && w.size() == 3 && w[1] == "sound") {
    // until sound CLIP: runs until some source plays that clip (at most 60 s).
    for (int frame = 0; frame < 60 * 60; ++frame) {
      for (const PlayingClip& p : PlayingClips(game_->Engine().GetWorld()))
        if (p.clip == w[2]) return true;
      StepFrames(1);
    }
    failure = w[2] + " did not start within 60 s of game time";
    return true;
  }
  if (cmd == "image") {
    // image NAME SPRITE: a visible image of that name shows the sprite of that
    // path (Art/...) or name.
    if (w.size() != 3) {
      failure = "usage: image NAME SPRITE";
      return true;
    }
    std::string shown;
    for (const engine::ui::Image* image : world.FindObjectsOfType<engine::ui::Image>()) {
      if (image->Object().Name() != w[1] || !image->Object().ActiveInHierarchy()) continue;
      const engine::Sprite* sprite = image->sprite;
      const std::string path = sprite ? sprite->AssetPath() : "none";
      if (sprite && (path == w[2] || sprite->AssetName() == w[2])) return true;
      shown += (shown.empty() ? "" : ", ") + path;
    }
    failure = shown.empty() ? "no visible image is named '" + w[1] + "'" : w[1] + " shows " + shown;
    return true;
  }
  if (cmd == "opened") {
    // opened URL: the game has asked to open that address.
    if (w.size() != 2) {
      failure = "usage: opened URL";
      return true;
    }
    for (const std::string& url : platformNotes_->openedUrls)
      if (url == w[1]) return true;
    failure = "the game did not ask to open " + w[1];
    return true;
  }
  if (cmd == "platform") {
    // platform NAME: from now on the game runs as on that platform
    // (LinuxPlayer, Android ...), for the scenes loaded after it.
    if (w.size() != 2) {
      failure = "usage: platform NAME";
      return true;
    }
    for (const auto& e : EnumNames(CorvatApp::RuntimePlatform{})) {
      if (e.name != w[1]) continue;
      platformNotes_->claimedId = static_cast<int>(e.value);
      return true;
    }
    failure = "no platform is named '" + w[1] + "'";
    return true;
  }
  if (cmd == "hidden") {
    // hidden NAME: no widget of that name is active in the loaded scenes.
    if (w.size() != 2) {
      failure = "usage: hidden NAME";
      return true;
    }
    for (const engine::ui::RectTransform* t : world.FindObjectsOfType<engine::ui::RectTransform>())
      if (t->Object().Name() == w[1]) failure = w[1] + " is shown";
    return true;
  }
  return false;
}

void Runner::PresentationState(nlohmann::json& state) const {
  const engine::World& world = game_->Engine().GetWorld();
  nlohmann::json sounds = nlohmann::json::array();
  for (const PlayingClip& p : PlayingClips(world))
    sounds.push_back({{"clip", p.clip}, {"volume", p.volume}, {"loop", p.loop}});
  state["sounds"] = sounds;
  state["openedUrls"] = platformNotes_->openedUrls;
  // The sets of swoon stars that are up over a stunned head.
  int swoons = 0;
  for (const CorvatApp::SwoonEffectInitializer* s : world.FindObjectsOfType<CorvatApp::SwoonEffectInitializer>())
    if (s->Object().ActiveInHierarchy()) ++swoons;
  state["swoons"] = swoons;
}

}  // namespace playtest
