/*
 * Ties timelines, menu input and audio to partners that may vanish, so these are looked up through
 * references or singletons and checked before use. The unpauser mirrors its director's pause and
 * play events in a flag, and that flag gates the input. Listener agents share one list in the
 * switcher, which chooses the enabled listener again after each entry or removal. The placed
 * effect borrows its clip and volume from SEPlayer but plays on its own source.
 */
#include "framework/sound/timeline_helpers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "framework/sound/se_player.h"

namespace CorvatApp {
namespace rx = engine::rx;

rx::Observable<rx::Unit> TimelineAnimationWaiter::WaitAnimation(engine::anim::TimelinePlayer& director) {
  director_ = &director;
  return director.Stopped();
}

void TimelineUnpauser::OnEnable() {
  engine::anim::TimelinePlayer* d = director.Get();
  if (!d) return;
  d->Paused().Subscribe(directorEvents, [this] {
    if (auto* own = director.Get()) engine::Log::Info("{} is now paused", own->Object().Name());
    directorPaused = true;
  });
  d->Played().Subscribe(directorEvents, [this] {
    if (auto* own = director.Get()) engine::Log::Info("{} is now playing", own->Object().Name());
    directorPaused = false;
  });
}

void TimelineUnpauser::OnDisable() {
  directorEvents.Clear();
}

void TimelineUnpauser::OnUpdate() {
  if (!directorPaused) return;
  auto* player = engine::input::InputSystem::Current().Mapping().GetPlayer(PlayerName);
  if (player && player->GetButtonDown(InputActionDecision)) Unpause();
}

// The flag is tested again because the bound operation calls this directly, past the check in
// OnUpdate. It drops only when the director reports that it is playing.
void TimelineUnpauser::Unpause() {
  if (!directorPaused) return;
  if (auto* d = director.Get()) d->Play();
}

void AudioListenerSwitcher::Entry(AudioListenerAgent& agent) {
  // Both OnStart and OnEnable enter the agent, so a repeat must not add it twice.
  if (std::none_of(agents.begin(), agents.end(), [&](const auto& a) { return a.Get() == &agent; }))
    agents.emplace_back(&agent);
  SwitchAgent();
}

void AudioListenerSwitcher::Remove(AudioListenerAgent& agent) {
  std::erase_if(agents, [&](const auto& a) { return a.Get() == &agent; });
  SwitchAgent();
}

void AudioListenerSwitcher::SwitchAgent() {
  // Empty references go first, since the loop below uses each one unchecked.
  std::erase_if(agents, [](const auto& a) { return !a; });
  AudioListenerAgent* kept = nullptr;
  for (const auto& ref : agents) {
    AudioListenerAgent* agent = ref.Get();
    if (auto* listener = agent->Listener()) listener->SetEnabled(false);
    // The strict comparison keeps the earlier entry on a tie: with priorities 0, 5 and 5 the
    // second agent wins.
    if (!kept || agent->Priority() > kept->Priority()) kept = agent;
  }
  if (kept) {
    if (auto* listener = kept->Listener()) listener->SetEnabled(true);
  }
}

void AudioListenerAgent::OnStart() {
  if (auto* switcher = AudioListenerSwitcher::Instance()) switcher->Entry(*this);
}

void AudioListenerAgent::OnEnable() {
  if (auto* switcher = AudioListenerSwitcher::Instance()) switcher->Entry(*this);
}

void AudioListenerAgent::OnDisable() {
  if (auto* switcher = AudioListenerSwitcher::Instance()) switcher->Remove(*this);
}

void PlacementSEPlayer::OnStart() {
  if (!AudioListenerSwitcher::Instance() || !SEPlayer::Instance()) return;
  StartRoutine(LoadAndPlay());
}

rx::Routine PlacementSEPlayer::LoadAndPlay() {
  // The load belongs to the player; this only watches for it, by a reference
  // that reads empty should the player go first.
  engine::Ref<SEPlayer> player(SEPlayer::Instance());
  if (SEPlayer* p = player.Get()) p->LoadAudioClip(fileName);
  while (player && !player->AudioClips().contains(fileName))
    co_await rx::NextFrame();
  SEPlayer* se = player.Get();
  auto* source = GetComponent<engine::AudioSource>();
  if (!se || !source) co_return;
  auto it = se->AudioClips().find(fileName);
  source->SetClip(it == se->AudioClips().end() ? nullptr : it->second);
  source->SetVolume(se->SEMasterVolume());
  source->Play();
  // The pool's rule, on this source: silent while the clock stands, written on change.
  float last = -1;
  // The first pass runs before any frame wait and the initial -1 forces a write, so a stopped
  // clock mutes the source in the same frame it starts.
  while (true) {
    se = SEPlayer::Instance();
    if (!se) co_return;
    float v = engine::Time::Scale() > 0 ? se->SEMasterVolume() : 0.0f;
    if (v != last) source->SetVolume(v);
    last = v;
    co_await rx::NextFrame();
  }
}

}  // namespace CorvatApp
