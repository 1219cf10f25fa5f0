#pragma once
// Held, pressed-this-frame and released-this-frame for a set of buttons that
// are fed by platform events. A press and its release that arrive within one
// frame still show the press for that frame; the release follows a frame later.

#include <cstdint>
#include <map>

namespace engine::input {

class ButtonStates {
 public:
  // Starts a frame: what was held becomes the previous state.
  void BeginFrame() {
    for (auto it = states_.begin(); it != states_.end();) {
      State& s = it->second;
      s.wasHeld = s.held;
      if (s.releaseLater) {
        s.held = false;
        s.releaseLater = false;
      }
      if (!s.held && !s.wasHeld) {
        it = states_.erase(it);
      } else {
        ++it;
      }
    }
  }
  void Press(std::int64_t id) {
    State& s = states_[id];
    s.held = true;
    s.releaseLater = false;
  }
  void Release(std::int64_t id) {
    auto it = states_.find(id);
    if (it == states_.end()) return;
    if (it->second.held && !it->second.wasHeld) {
      it->second.releaseLater = true;
    } else {
      it->second.held = false;
    }
  }
  void ReleaseAll() {
    for (auto& entry : states_)
      Release(entry.first);
  }

  bool Held(std::int64_t id) const {
    auto it = states_.find(id);
    return it != states_.end() && it->second.held;
  }
  bool Down(std::int64_t id) const {
    auto it = states_.find(id);
    return it != states_.end() && it->second.held && !it->second.wasHeld;
  }
  bool Up(std::int64_t id) const {
    auto it = states_.find(id);
    return it != states_.end() && !it->second.held && it->second.wasHeld;
  }
  bool AnyDown() const {
    for (auto& [id, s] : states_) {
      if (s.held && !s.wasHeld) return true;
    }
    return false;
  }
  // The first button, by id, that went down this frame; -1 when none did.
  std::int64_t FirstDown() const {
    for (auto& [id, s] : states_) {
      if (s.held && !s.wasHeld) return id;
    }
    return -1;
  }

 private:
  struct State {
    bool held = false;
    bool wasHeld = false;
    bool releaseLater = false;
  };
  std::map<std::int64_t, State> states_;
};

}  // namespace engine::input
